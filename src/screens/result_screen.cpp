/*
 * Shows the results of one programme day: the games ranked by right answers and by gain over the
 * day before, the points, and the balls those points buy. Load sets up the sprites, selects the
 * latest day played and ends by building the rankings. When a day arrow changes selectedDay_,
 * SetDayTitle and ComputeRankings must both run again, because Draw paints from their stored texts
 * and lists. startAllowed_ is settled once in Load and decides whether the start button is drawn,
 * animated and clickable. Days are zero-based indices here, with one added for display.
 */
#include "screens/result_screen.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "game/ball_purchase.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/canvas.h"
#include "media/label.h"
#include "media/language.h"
#include "media/tool_tip.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000;
// Index of day 25, the furthest day that can be selected; day 1 is index 0.
constexpr int kLastDayIndex = 24;
constexpr int kStartFrameMs = 500;
constexpr float kIconSide = 75;
constexpr float kBallsX = 305, kBallsY = 509, kBallStep = 24;

// Text sizes (the day arrows' hover texts are tool tips).
constexpr int kTitleSize = 18, kHeadingSize = 20, kValueSize = 28, kFigureSize = 32, kLineSize = 18;
constexpr int kMinFigureSize = 16, kUnitSize = 16, kPointsFigureSize = 28;
constexpr float kFigureBoxWidth = 70, kFigureBoxHeight = 55;
constexpr int kBold = 1;
// The most-improved panel (from x 375, 240 wide, 320 high from y 48) says on the first day
// what it will show.
constexpr float kImprovedPanelX = 375, kImprovedPanelWidth = 240, kImprovedPanelMiddle = 208;
constexpr float kNoteWidth = 200;
// A day arrow that leads nowhere is veiled in the title panel's colour.
constexpr uint32_t kArrowVeil = 0xC0FFFAEF;

// Places a text centred in a box.
void CentreInBox(CSprite& s, float x, float y, float w, float h) {
  // Uses the measured text size, so the text must be set first. A text 110 wide in a box 190 wide
  // at x 155 starts at 155 + 40 = 195; one wider than its box sticks out equally on both sides.
  s.SetTextPosition(x + (w - s.textWidth) * 0.5f, y + (h - s.textHeight) * 0.5f);
}

void SetUpText(CSprite& s, CCanvas* canvas, int size, int style) {
  s.SetCanvas(canvas);
  s.SetFont(size, style);
  s.SetTextColour(kBlack);
}

}  // namespace

CResultScreen::CResultScreen() : CSceneBase(kResultScene) {}

// The order matters in several places: buttons are positioned before the tips are placed around
// them, the unit is measured before the figure above it, and the day and the value sprites' fonts
// are ready before ComputeRankings fills them.
void CResultScreen::Load() {
  const CLanguage* language = profile ? &profile->language : nullptr;
  // Without a profile each text looked up here is empty, so the screen can still be built.
  auto text = [language](unsigned n) { return language ? language->GetText(n) : std::wstring(); };

  background.AddFrame(assets::results::kBackground, backCanvas, 1, 0);
  stopButton_.AddFrame(assets::buttons::kStop, backCanvas, 1, 0);
  stopButton_.SetPosition(10, 10);
  for (assets::Path frame : assets::buttons::kStart)
    startButton_.AddFrame(frame, backCanvas, 1, kStartFrameMs);
  startButton_.SetPosition(800 - startButton_.width - 10, 600 - startButton_.height - 10);

  dayBack_.AddFrame(assets::kDirection[1], backCanvas, 1, 0);
  dayBack_.SetPosition(245 - dayBack_.width * 0.5f, 20);
  dayForward_.AddFrame(assets::kDirection[0], backCanvas, 1, 0);
  dayForward_.SetPosition(485 - dayForward_.width * 0.5f, 20);
  // Each arrow's tip outside the title, on the side it points to, clear of the buttons.
  static constexpr tooltip::Side kBackSides[] = {tooltip::Side::Left, tooltip::Side::Below,
                                                 tooltip::Side::Right, tooltip::Side::Above};
  static constexpr tooltip::Side kForwardSides[] = {tooltip::Side::Right, tooltip::Side::Below,
                                                    tooltip::Side::Left, tooltip::Side::Above};
  for (auto [arrow, other, tip] : {std::tuple{&dayBack_, &dayForward_, txt::kDayBefore},
                                   std::tuple{&dayForward_, &dayBack_, txt::kNextDay}}) {
    // The tip's text is held by the arrow's own sprite, beside its picture: Draw paints the
    // picture with the sprite's Draw and the words with tooltip::Draw.
    tooltip::SetUp(*arrow, backCanvas, text(tip));
    const tooltip::Area others[] = {tooltip::HitArea(*other), tooltip::HitArea(stopButton_),
                                    tooltip::HitArea(startButton_)};
    if (arrow == &dayBack_)
      tooltip::Place(*arrow, tooltip::HitArea(*arrow), others, kBackSides);
    else
      tooltip::Place(*arrow, tooltip::HitArea(*arrow), others, kForwardSides);
  }

  star_.AddFrame(assets::results::kStar, backCanvas, 1, 0);
  ball_.AddFrame(assets::results::kBall, backCanvas, 1, 0);
  // Indexed by the game number itself, without subtracting games::kFirst, so that DrawRanking can
  // use a ranking's game number directly.
  for (size_t g = 0; g < icons_.size(); ++g) {
    icons_[g].AddFrame(assets::GameIcon(static_cast<int>(g), 0), backCanvas, 0, 0);
    icons_[g].SetSize(kIconSide, kIconSide);
  }

  SetUpText(heading1_, backCanvas, kHeadingSize, kBold);
  heading1_.SetText(text(txt::kBestToday));
  CentreInBox(heading1_, 155, 55, 190, 30);
  SetUpText(heading2_, backCanvas, kHeadingSize, kBold);
  heading2_.SetText(text(txt::kMostImproved));
  CentreInBox(heading2_, 390, 55, 190, 30);
  for (auto* values : {&dayValues_, &improvementValues_})
    for (CSprite& v : *values) SetUpText(v, backCanvas, kValueSize, kBold);

  // The unit under a value is the same word in both panels, so one sprite per row serves both and
  // DrawRanking gives it a place at each drawing.
  for (CSprite& unit : units_) {
    SetUpText(unit, backCanvas, kUnitSize, 0);
    unit.SetText(text(txt::kRightUnit));
  }
  improvedNote_.Set(backCanvas, text(txt::kImprovedFromDayTwo), kNoteWidth,
                    CLabel::Style{.bold = 0, .maxLines = 4});
  improvedNote_.CentreOn(kImprovedPanelX + kImprovedPanelWidth * 0.5f,
                         kImprovedPanelMiddle - improvedNote_.Height() * 0.5f);

  const int points = profile ? profile->points : 0;
  // The figure as large as its box allows, and its unit under it.
  SetUpText(pointsUnit_, backCanvas, kUnitSize, 0);
  pointsUnit_.SetText(text(txt::kPoints));
  // Tries 28, 26, 24 and so on down to 16 and stops at the first size whose width fits. If even 16
  // is too wide, the figure stays at 16 and overhangs the box evenly.
  for (int size = kPointsFigureSize; size >= kMinFigureSize; size -= 2) {
    SetUpText(pointsFigure_, backCanvas, size, kBold);
    pointsFigure_.SetTextInt(points);
    if (pointsFigure_.textWidth <= kFigureBoxWidth) break;
  }
  // The unit's height is taken off the box first: with a unit 20 high, the figure is centred in
  // the upper 35 of the 55.
  CentreInBox(pointsFigure_, 150, 470, kFigureBoxWidth, kFigureBoxHeight - pointsUnit_.textHeight);
  pointsUnit_.SetTextPosition(150 + (kFigureBoxWidth - pointsUnit_.textWidth) * 0.5f,
                              pointsFigure_.textY + pointsFigure_.textHeight - 4);

  SetUpText(dayTitle_, backCanvas, kTitleSize, kBold);
  SetUpText(pointsLine_, backCanvas, kLineSize, 0);
  pointsLine_.SetText(text(txt::kYourPoints) + L" " + std::to_wstring(points) + L" = ");
  pointsLine_.SetTextPosition(305, 450);

  click_.Open(assets::sounds::kClick);

  // LatestGameDay counts from 1, so day 7 becomes index 6. The clamp turns 0, when no day has been
  // played, into the first day, and keeps a higher count within the programme.
  lastDay_ = profile ? std::clamp(profile->LatestGameDay() - 1, 0, kLastDayIndex) : 0;
  selectedDay_ = lastDay_;
  SetDayTitle();

  // The brick game starts when the menu offers the day's reward, and only with points.
  startAllowed_ = profile && profile->RewardDue() && points > 0;
  // The balls the brick game will give; without points there is nothing to start it with. When
  // it cannot start now, the line says why instead of promising balls.
  balls_ = points > 0 ? reward::BuyBalls(points).balls : 0;
  SetUpText(ballsLine_, backCanvas, kLineSize, 0);
  ballsLine_.SetText(std::to_wstring(balls_) + L" " + text(balls_ == 1 ? txt::kBall : txt::kBalls));
  // With no points this is skipped, and the two lines read as a plain sum with 0 balls. Otherwise
  // the reasons are tried in order: a brick game already played today is named even when the
  // programme is also complete.
  if (profile && !startAllowed_ && points > 0) {
    const unsigned why = profile->RewardPlayedToday()   ? txt::kBrickPlayedToday
                         : profile->ProgrammeComplete() ? txt::kProgrammeCompleteShort
                                                        : txt::kBrickAfterGames;
    // Draw paints one ball for each of balls_, so zero leaves the row empty under the reason.
    balls_ = 0;
    ballsLine_.SetText(text(why));
    pointsLine_.SetText(text(txt::kYourPoints) + L" " + std::to_wstring(points));
  }
  ballsLine_.SetTextPosition(305, 480);

  itemGroup.Add(&stopButton_);
  itemGroup.Add(&dayBack_);
  itemGroup.Add(&dayForward_);
  if (startAllowed_) {
    startButton_.StartAnimation(1, 0, 0, 0, 1, 0);
    itemGroup.Add(&startButton_);
  }
  ComputeRankings();
}

void CResultScreen::SetDayTitle() {
  const std::wstring day = Text(txt::kDay);
  dayTitle_.SetText(day + L" " + std::to_wstring(selectedDay_ + 1));
  dayTitle_.SetTextPosition(360 - dayTitle_.textWidth * 0.5f, 15);
}

// Adds up one game's right answers of one day, forward and backward, over its items. A day or game
// outside the statistics, or no profile, counts as 0.
int CResultScreen::DaySum(int d, int g) const {
  if (!profile || d < 0 || d >= CStatistics::kDays || g < 0 || g >= CStatistics::kGames) return 0;
  const CStatistics& s = profile->statistics;
  const auto di = static_cast<size_t>(d), gi = static_cast<size_t>(g);
  long long sum = 0;
  for (size_t n = 0; n < static_cast<size_t>(CStatistics::kItems); ++n)
    sum += static_cast<long long>(s.correctForward[di][gi][n]) + s.correctBackward[di][gi][n];
  // The limit keeps the result within an int and also makes the difference of two days fit: at
  // most 2,000,000,000, below the int maximum of 2,147,483,647.
  return static_cast<int>(std::clamp<long long>(sum, -1000000000LL, 1000000000LL));
}

// Rebuilds both lists from the selected day and writes the figures of the first kShown rows. With
// 12 right today and 9 the day before, a game enters the first list with 12 and the second with 3,
// shown as "+3"; the reverse gives "-3".
void CResultScreen::ComputeRankings() {
  dayRanking_.clear();
  improvementRanking_.clear();
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    const int today = DaySum(selectedDay_, g);
    dayRanking_.emplace_back(g, today);
    // The first day has no day before, so its own sum stands in; Draw shows the note instead of
    // this list on that day.
    improvementRanking_.emplace_back(
        g, selectedDay_ == 0 ? today : today - DaySum(selectedDay_ - 1, g));
  }
  const auto larger = [](const auto& a, const auto& b) { return a.second > b.second; };
  // A stable sort leaves games with equal figures in the order of their numbers, so ties do not
  // change places between visits.
  std::stable_sort(dayRanking_.begin(), dayRanking_.end(), larger);
  std::stable_sort(improvementRanking_.begin(), improvementRanking_.end(), larger);
  for (int i = 0; i < kShown; ++i) {
    const auto ii = static_cast<size_t>(i);
    dayValues_[ii].SetTextInt(dayRanking_[ii].second);
    // A gain has its sign: "+3" more right than the day before.
    const int gain = improvementRanking_[ii].second;
    improvementValues_[ii].SetText((gain > 0 ? L"+" : L"") + std::to_wstring(gain));
  }
}

void CResultScreen::Step() { startButton_.Advance(); }

void CResultScreen::DrawRanking(const Ranking& ranking, std::array<CSprite, kShown>& values,
                                float iconX, float valueX) {
  for (int i = 0; i < kShown; ++i) {
    const auto ii = static_cast<size_t>(i);
    CSprite& icon = icons_[static_cast<size_t>(ranking[ii].first)];
    // With icons 75 high and a gap of 5, the rows start at y 110, 190, 270 and so on.
    const float iconY = 110 + static_cast<float>(i) * (icon.height + 5);
    icon.DrawAt(iconX, iconY);
    const float centreY = iconY + icon.height * 0.5f;
    // The figure and its unit under it, together centred on the icon.
    CSprite& value = values[ii];
    CSprite& unit = units_[ii];
    const float top = centreY - (value.textHeight + unit.textHeight) * 0.5f;
    value.SetTextPosition(valueX, top);
    value.DrawText();
    // Drawn 4 higher than the value's text box ends, to bring the unit closer to its figure.
    unit.DrawTextAt(valueX, top + value.textHeight - 4);
    if (i == 0) star_.DrawAt(iconX - star_.width + 2, centreY - star_.height * 0.5f);
  }
}

void CResultScreen::Draw() {
  background.Draw();
  stopButton_.Draw();
  if (startAllowed_) startButton_.Draw();  // no button that would do nothing
  dayBack_.Draw();
  dayForward_.Draw();
  heading1_.DrawText();
  DrawRanking(dayRanking_, dayValues_, 190, 280);
  if (selectedDay_ > 0) {
    heading2_.DrawText();
    DrawRanking(improvementRanking_, improvementValues_, 420, 510);
  } else {
    improvedNote_.Draw();  // the panel says what it will show
  }
  // An arrow that leads to no day looks faded.
  if (!CanGoBack())
    backCanvas->FillRectangle(CBrush{kArrowVeil}, dayBack_.x, dayBack_.y, dayBack_.width,
                              dayBack_.height);
  if (!CanGoForward())
    backCanvas->FillRectangle(CBrush{kArrowVeil}, dayForward_.x, dayForward_.y, dayForward_.width,
                              dayForward_.height);
  // The balls in a row under the line that counts them, inside the points panel.
  for (int k = 0; k < balls_; ++k)
    ball_.DrawAt(kBallsX + kBallStep * static_cast<float>(k), kBallsY);
  pointsFigure_.DrawText();
  pointsUnit_.DrawText();
  dayTitle_.DrawText();
  pointsLine_.DrawText();
  ballsLine_.DrawText();
  // The arrows' hover texts last, so that nothing covers them; a faded arrow has none.
  if (dayBack_.hover && CanGoBack()) tooltip::Draw(dayBack_);
  if (dayForward_.hover && CanGoForward()) tooltip::Draw(dayForward_);
  Present();
}

void CResultScreen::PointerMoved(int x, int y) {
  bool hand = stopButton_.HitTest(x, y) || (startAllowed_ && startButton_.HitTest(x, y));
  // The hit test stands first in each condition so that it runs even for an arrow that leads
  // nowhere or when the hand is already decided. Skipping it would leave an old hover state, which
  // Draw reads to show the tips.
  hand = (dayBack_.HitTestHover(x, y) && CanGoBack()) || hand;
  hand = (dayForward_.HitTestHover(x, y) && CanGoForward()) || hand;
  plat::SetCursor(hand ? plat::Cursor::Hand : plat::Cursor::Arrow);
}

void CResultScreen::PointerPressed(int x, int y) {
  if (stopButton_.HitTest(x, y)) {
    SwitchTo(kMenuScene);
    return;
  }
  if (startAllowed_ && startButton_.HitTest(x, y)) {
    SwitchTo(kBreakOutScene);
    return;
  }
  int day = selectedDay_;
  if (dayBack_.HitTest(x, y)) day -= 1;
  if (dayForward_.HitTest(x, y)) day += 1;
  // A step past either end comes back to the current day, so a faded arrow does nothing and makes
  // no sound. With lastDay_ 6 and day 6 selected, forward gives 7, which is cut back to 6.
  day = std::min(std::clamp(day, 0, kLastDayIndex), lastDay_);
  if (day != selectedDay_) {
    selectedDay_ = day;
    click_.Play(0);
    SetDayTitle();
    ComputeRankings();
  }
}

void CResultScreen::KeyPressed(plat::Key key) { ScreenKey(key, kMenuScene); }
