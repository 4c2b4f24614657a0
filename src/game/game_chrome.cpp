// The common frame around a game's field: building, drawing, tool tips, the pointer shape and
// the debug information line.
#include <algorithm>
#include <string>
#include <vector>

#include "game/game_base.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/canvas.h"
#include "media/language.h"
#include "media/tool_tip.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

// Builds the frame around a game's field once and then redraws it from the current phase, round
// and options. BuildChrome creates chrome_, which holds the shared sprites; the drawing methods do
// nothing while it is null, but UpdateToolTip and RebuildInfoLine need it to exist. UpdateToolTip
// decides whether the tip is visible, what it says and where it stands, and DrawChrome then draws
// it. The phase sign is brought up to date only when it is drawn, with shownSign_ remembering what
// it last showed. UpdatePointer stores the pointer position that HandOverVisible tests against.
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kInk = 0xFF1F2A44;
constexpr int kStartFrameMs = 500, kMarkerFrameMs = 500;
constexpr int kScoreFontSize = 20, kInfoFontSize = 10;
constexpr float kRoundLightsY = 581, kRoundLightGap = 10;
constexpr float kRoundLightsHitWidth = 170, kRoundLightsHitHeight = 10;
// The phase sign above the round lights (its left edge is GameStyle::phaseSignX); its words are
// written from 70 pixels right of that edge over 126, all in the largest of these sizes that
// fits the longest.
constexpr float kSignY = 507, kWordLeft = 70, kWordRoom = 126;
// The captions stand below the field (which ends at y 500) right of the sign's badge, over its
// word, and end above the score stone, the help button and the round lights (y 570 and below).
constexpr float kCaptionsRightOfSign = 68, kCaptionsTop = 500, kCaptionsBottom = 569,
                kCaptionsRight = 792;
constexpr int kCaptionLines = 2;
// The rule stays at least this long after the help button, also when its speech is short.
constexpr uint32_t kRuleAtLeastMs = 6000;
// Tried from left to right and the first that fits is kept, so the sizes must stay in descending
// order. When none fits, the last one remains.
constexpr int kWordSizes[] = {22, 20, 18};
constexpr int kBold = 1;
// The words of the signs, by sign: watch, listen, your turn, solved, failed.
constexpr unsigned kSignTexts[] = {txt::kSignWatch, txt::kSignListen, txt::kSignYourTurn,
                                   txt::kSignSolved, txt::kSignFailed};
// The light behind a playing item reaches this far beyond it, in parts of its size.
constexpr float kSpotlightSpread = 0.35f;

// Appends one frame, so repeated calls on the same sprite, as for directionSign and startButton,
// build up its frames in table order.
void LoadCached(CSprite& sprite, const std::wstring& path, CCanvas* canvas, int durationMs = 0) {
  sprite.AddFrame(path, canvas, 1, durationMs);
}

}  // namespace

// Reads roundCount and style_ for positions, so both must be set before the call. A second call
// destroys the earlier GameChrome, and pointers to its sprites die with it.
void CGameBase::BuildChrome() {
  chrome_ = std::make_unique<GameChrome>();
  GameChrome& c = *chrome_;
  CCanvas* canvas = backCanvas;

  LoadCached(c.border, assets::chrome::BorderPath(Id()), canvas);
  c.border.SetPosition(0, 0);

  for (assets::Path sign : assets::kDirection) LoadCached(c.directionSign, sign, canvas);
  c.directionSign.SetPosition(720, 580);
  ShowDirection();

  LoadCached(c.helpButton, assets::buttons::kHelpSmall, canvas);
  c.helpButton.SetPosition(760, 570);

  LoadCached(c.scoreStone, assets::chrome::kScoreStone, canvas);
  // The height is known only once the frame is loaded. The stone is centred on y 586: one 40 high
  // would get its top at 566.
  c.scoreStone.SetPosition(90, 586 - c.scoreStone.height * 0.5f);
  c.scoreStone.SetCanvas(canvas);
  c.scoreStone.SetFont(kScoreFontSize, 0);
  c.scoreStone.SetTextColour(kBlack);
  // Without a profile the stone gets no number. The text is set before it is centred, since the
  // centring depends on its size.
  if (profile) {
    c.scoreStone.SetTextInt(profile->points);
    c.scoreStone.CentreTextOnSprite();
  }

  tooltip::SetUp(c.toolTip, canvas, L"");
  c.toolTip.visible = 0;

  c.roundLight.AddFrames(assets::chrome::kRoundLights, canvas, 1, 0);
  const float n = static_cast<float>(roundCount);
  // Centres the row on x 400, counting one gap per lamp, the last included. With 5 lamps 24 wide
  // the row is 120 + 50 = 170, so x0 is 400 - 85 = 315.
  const float x0 = 400 - (n * c.roundLight.width + n * kRoundLightGap) / 2;
  c.roundLight.SetPosition(x0, kRoundLightsY);
  // This one sprite stands for the whole row, so its hit box is made wide enough for a row instead
  // of a single lamp. The size is fixed and does not follow roundCount.
  c.roundLight.SetHitBox(0, 0, kRoundLightsHitWidth, kRoundLightsHitHeight);

  for (assets::Path frame : assets::buttons::kStart)
    LoadCached(c.startButton, frame, canvas, kStartFrameMs);
  c.startButton.SetPosition(10, 511);

  LoadCached(c.stopButton, assets::buttons::kStop, canvas);
  c.stopButton.SetPosition(10, 10);
  c.stopButton.SetOutlineColour(kRed);
  c.stopButton.SetOutlineMargin(10);

  c.phaseSign.AddFrames(assets::chrome::kPhaseSigns, canvas, 1, 0);
  c.phaseSign.SetPosition(style_.phaseSignX, kSignY);
  c.phaseWord.SetCanvas(canvas);
  c.phaseWord.SetTextColour(kInk);
  // Measures every sign's words at each size, so that all signs share one font. If the longest is
  // 130 wide at 22 and 119 at 20, size 20 is kept and 18 is not tried.
  for (int size : kWordSizes) {
    c.phaseWord.SetFont(size, kBold);
    bool fits = true;
    for (unsigned text : kSignTexts) {
      c.phaseWord.SetText(Text(text));
      fits = fits && c.phaseWord.textWidth <= kWordRoom;
    }
    if (fits) break;
  }
  // Measuring has left the last of kSignTexts in phaseWord. Resetting shownSign_ makes
  // RefreshPhaseSign set the frame, words and position afresh for the first sign shown.
  shownSign_ = kNoSign;
  c.answerMark.AddFrames(assets::chrome::kAnswerMarks, canvas, 1, 0);
  c.spotlight.AddFrame(assets::chrome::kSpotlight, canvas, 0, 0);  // drawn scaled

  // A game's own marker frames come first; the common ones are added only when the style yields no
  // frame. The animation is started only if either gave one.
  c.showCorrect.AddFrames(style_.showCorrectFrames, canvas, 1, kMarkerFrameMs);
  if (c.showCorrect.FrameCount() == 0)
    c.showCorrect.AddFrames(assets::chrome::kShowCorrect, canvas, 1, kMarkerFrameMs);
  if (c.showCorrect.FrameCount() > 0) c.showCorrect.StartAnimation(1, 0, 0, 0, 1, 0);
}

void CGameBase::PrepareInfoLine() {
  if (!chrome_) return;
  CSprite& info = chrome_->infoLine;
  info.SetCanvas(backCanvas);
  info.SetFont(kInfoFontSize, 0);
  info.SetTextColour(kWhite);
  info.SetTextPosition(250, 2);
  info.SetText(L"Info");
}

// Draws from back to front, so whatever comes later covers what came before.
void CGameBase::DrawChrome() {
  if (!chrome_) return;
  GameChrome& c = *chrome_;
  c.border.Draw();
  c.directionSign.Draw();
  c.helpButton.Draw();
  if (Option(opt::showScore)) {
    c.scoreStone.Draw();
    c.scoreStone.DrawText();
  }
  // The lamps and buttons drawn below would cover the tip where they meet it, which is one reason
  // why UpdateToolTip hands their areas to tooltip::Place.
  if (c.toolTip.visible) tooltip::Draw(c.toolTip);
  CSprite& light = c.roundLight;
  // One sprite draws every lamp, with light.x as the left end of the row. With x 315 and width 24
  // the step is 34, so lamp 2 is drawn at 383.
  const float step = light.width + kRoundLightGap;
  for (int i = 0; i < roundCount; ++i) {
    light.SetFrame(RoundLightFrame(i));
    light.DrawAt(light.x + static_cast<float>(i) * step, light.y);
  }
  DrawPhaseSign();
  // UpdatePointer and UpdateToolTip test the same phase and useStop option. Keep the three in
  // step, or the pointer and tips will react to buttons that are not drawn.
  if (phase_ == PHASE_READY) {
    if (Option(opt::useStop)) {
      c.stopButton.Draw();
      c.stopButton.DrawHoverOutline();
    }
    c.startButton.Draw();
  }
  if (Option(opt::showCorrect) && phase_ == PHASE_WRONG) c.showCorrect.Draw();
  DrawAnswerMark();
  if (infoShown) c.infoLine.DrawText();
}

void CGameBase::DrawPhaseSign() {
  if (!chrome_) return;
  RefreshPhaseSign();
  if (shownSign_ == kNoSign) return;
  chrome_->phaseSign.Draw();
  chrome_->phaseWord.DrawText();
}

// answerMark_ holds the centre of the mark, hence the half sizes taken off. Frame 0 means right
// and frame 1 wrong, so kAnswerMarks must keep that order.
void CGameBase::DrawAnswerMark() {
  if (!chrome_ || !AnswerMarkShown()) return;
  CSprite& mark = chrome_->answerMark;
  mark.SetFrame(answerMark_.right ? 0 : 1);
  mark.DrawAt(answerMark_.x - mark.width * 0.5f, answerMark_.y - mark.height * 0.5f);
}

// Does its work only when the sign changes. The sign number picks both the frame and the entry of
// kSignTexts, so the two tables must have the same order, and kNoSign has to leave before it is
// used as an index.
void CGameBase::RefreshPhaseSign() {
  const int sign = PhaseSign();
  if (sign == shownSign_) return;
  shownSign_ = sign;
  if (sign == kNoSign) return;
  GameChrome& c = *chrome_;
  c.phaseSign.SetFrame(sign);
  CSprite& word = c.phaseWord;
  word.SetText(Text(kSignTexts[sign]));
  // The text must be set first, because its height is used here. With a sign 60 high and a word 24
  // high, y is 507 + 30 - 12 = 525.
  word.SetTextPosition(style_.phaseSignX + kWordLeft,
                       kSignY + c.phaseSign.height * 0.5f - word.textHeight * 0.5f);
}

// Gives null outside the present phase, without a chosen item or once its time is up. The result
// points to the item's own sprite, which must therefore outlive its spotlight.
const CSprite* CGameBase::Spotlit() const {
  if (phase_ != PHASE_PRESENT || !spotlit_ || plat::ClockReached(spotlitUntil_)) return nullptr;
  return spotlit_;
}

// DrawChrome does not call this. The light lies behind the item only if it is drawn before the
// item.
void CGameBase::DrawSpotlight() {
  const CSprite* lit = Spotlit();
  if (!chrome_ || !lit) return;
  const CSprite& item = *lit;
  CSprite& light = chrome_->spotlight;
  // The spread counts on both sides, a factor of 1.7: an item 100 wide gets a light 170 wide, 35
  // beyond each edge.
  const float w = item.width * (1 + 2 * kSpotlightSpread);
  const float h = item.height * (1 + 2 * kSpotlightSpread);
  light.SetSize(w, h);
  light.DrawAt(item.CentreX() - w * 0.5f, item.CentreY() - h * 0.5f);
}

CaptionPlace CGameBase::CaptionArea() const {
  if (!chrome_) return CSceneBase::CaptionArea();
  const float left = style_.phaseSignX + kCaptionsRightOfSign;
  // With phaseSignX at 20, left is 88 and the area is 704 wide and 69 high.
  return {left, kCaptionsTop, kCaptionsRight - left, kCaptionsBottom - kCaptionsTop, kCaptionLines};
}

// The backwards rule is used only in direction 1 and only if the style has one; otherwise the
// ordinary rule serves both directions. Text number 0 means no rule and gives an empty string.
std::wstring CGameBase::RuleText() const {
  const unsigned text = direction == 1 && style_.ruleBackwards ? style_.ruleBackwards : style_.rule;
  return text ? Text(text) : std::wstring();
}

void CGameBase::ShowRuleFor(uint32_t lengthMs) {
  // A speech of 2500 ms still keeps the rule for 6000 ms, while one of 9000 ms keeps it for 9000.
  ruleUntil_ = Now() + std::max(lengthMs, kRuleAtLeastMs);
  OwnCaptions();  // so that Present draws the rule, also where no clip has words
}

std::wstring CGameBase::ShownRule() const {
  // Zero means that no rule has been asked for, so it is tested before the clock.
  if (ruleUntil_ == 0 || plat::ClockReached(ruleUntil_)) return {};
  return RuleText();
}

void CGameBase::UpdateToolTip(int x, int y) {
  GameChrome& c = *chrome_;
  CSprite& tip = c.toolTip;
  // Hidden first, so that each early return below leaves no tip. The words come from the profile's
  // language, hence no tip without a profile.
  tip.visible = 0;
  if (!profile) return;
  // The controls on the screen, those with a tip first; a tip covers none of the others.
  struct Control {
    const CSprite* sprite;
    unsigned text;  // 0: no tip
  };
  std::vector<Control> controls;
  if (Option(opt::showScore)) controls.push_back({&c.scoreStone, txt::kTipScore});
  controls.push_back({&c.roundLight, txt::kTipRounds});
  controls.push_back({&c.directionSign, txt::kTipDirection});
  controls.push_back({&c.helpButton, txt::kTipHelp});
  if (phase_ == PHASE_READY) {
    controls.push_back({&c.startButton, 0});
    if (Option(opt::useStop)) controls.push_back({&c.stopButton, 0});
  }
  for (int i = 0; i < itemGroup.Count(); ++i)
    if (const CSprite* item = itemGroup.Target(i); item && item->visible)
      controls.push_back({item, 0});

  // Where two controls with a tip overlap, the later one explains itself.
  size_t over = controls.size();
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i].text && controls[i].sprite->HitTest(x, y)) over = i;
  // The list's size serves as the mark for no control hit.
  if (over == controls.size()) return;
  std::vector<tooltip::Area> others;
  for (size_t i = 0; i < controls.size(); ++i)
    if (i != over) others.push_back(tooltip::HitArea(*controls[i].sprite));
  // Nor the captions, while they are shown.
  if (Captions() && Captions()->ShownPlace().width > 0) {
    const CaptionPlace& p = Captions()->ShownPlace();
    others.push_back({p.x, p.y, p.width, p.height});
  }
  static constexpr tooltip::Side kSides[] = {tooltip::Side::Above, tooltip::Side::Right,
                                             tooltip::Side::Left, tooltip::Side::Below};
  // The words go in before Place, so that the tip is placed with the text it will show.
  tip.SetText(profile->language.GetText(controls[over].text));
  tooltip::Place(tip, tooltip::HitArea(*controls[over].sprite), others, kSides);
  tip.visible = 1;
}

void CGameBase::UpdatePointer() {
  // Stored before the chrome test, so that screens without chrome also get a fresh position.
  plat::PointerPosition(pointerX, pointerY);
  if (!chrome_) return;  // screens set their own pointer shapes
  GameChrome& c = *chrome_;
  // Each call starts again from the arrow, and a hit below turns it into a hand.
  plat::SetCursor(plat::Cursor::Arrow);
  if (phase_ == PHASE_READY) {
    if (Option(opt::useStop) && c.stopButton.HitTestHover(pointerX, pointerY))
      plat::SetCursor(plat::Cursor::Hand);
    if (c.startButton.HitTest(pointerX, pointerY)) plat::SetCursor(plat::Cursor::Hand);
  }
  if (c.helpButton.HitTest(pointerX, pointerY)) plat::SetCursor(plat::Cursor::Hand);
}

// Must run after UpdatePointer in the same pass, which refreshes the position and would otherwise
// set the arrow again.
void CGameBase::HandOverVisible(std::span<const CSprite> items) {
  for (const CSprite& item : items)
    if (item.visible && item.HitTest(pointerX, pointerY)) plat::SetCursor(plat::Cursor::Hand);
}

void CGameBase::RebuildInfoLine() {
  CSprite& info = chrome_->infoLine;
  info.Advance();
  // The info sprite is borrowed to format the frame rate: its text is read back into fps and
  // replaced by the full line at the end.
  info.SetTextToFrameRate();
  const std::wstring fps = info.Text();

  const int d = Day();
  const int g = Id();
  int points = 0;
  // Both indexes are checked before the casts, since a negative number would become a huge size_t.
  // Outside the table the points stay 0.
  if (profile && g >= 0 && g < CStatistics::kGames && d >= 0 && d < CStatistics::kDays) {
    for (int n = 0; n < CStatistics::kItems; ++n)
      points +=
          profile->statistics
              .itemPoints[static_cast<size_t>(d)][static_cast<size_t>(g)][static_cast<size_t>(n)];
  }
  std::wstring list;
  for (size_t i = 0; i < sequence.size(); ++i) {
    if (i > 0) list += L",";
    list += std::to_wstring(sequence[i]);
  }
  const std::wstring level = profile ? profile->startLevel : std::wstring();
  const std::wstring text =
      L"Dag: " + std::to_wstring(d) + L"   Svårighetsgrad: " + level + L"   Omgång: " +
      std::to_wstring(round) + L" / " + std::to_wstring(roundCount) + L"   Antal: " +
      std::to_wstring(items) + L"   Synliga: " + std::to_wstring(visible) + L"   Riktning: " +
      (direction == 0 ? L"Framåt" : L"Bakåt") + L"   Rätt: " + std::to_wstring(successes) + L" / " +
      std::to_wstring(successesNeeded) + L"   Fel: " + std::to_wstring(failures) + L" / " +
      std::to_wstring(2) + L"   Spelpoäng: " + std::to_wstring(points) + L"   FPS: " + fps +
      L"  (" + list + L")";
  info.SetText(text);
  // Centred again on every rebuild, because the width changes with the numbers.
  info.CentreTextIn(plat::kPictureWidth);
}
