#include "games/number_test.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "game/frame_flags.h"
#include "game/scene.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/canvas.h"
#include "media/label.h"
#include "media/language.h"
#include "media/text_file.h"
#include "media/text_ids.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/profile.h"
#include "profile/shown_date.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kStoppedColour = 0xFF004184;  // the back buffer when the user stops
constexpr int kPressedMs = 800;
constexpr float kGridLeft = 271, kGridTop = 185, kGridGap = 3;
constexpr int kResultFontSize = 24;  // bold, like the rule it replaces
// The result stands where the rule stood, over the buttons: the band below holds the captions.
constexpr float kResultTop = 136;
constexpr uint32_t kDigitStepMs = 1500;  // from the start of one digit to the next
constexpr uint32_t kFeedbackMs = 2000;
// The end screen waits for a click or a key, and goes back to the login by itself after this.
constexpr uint32_t kEndPauseMs = 60000;
constexpr int kTrialsPerSpan = 2;
constexpr uint32_t kRepeatPauseMs = 400;  // a second press of one button within it is dropped

// The end screen (its panel at (48, 14), 700 wide, the band below it from y 500).
constexpr uint32_t kInk = 0xFF1F2A44;
constexpr float kPanelX = 48, kPanelY = 14, kTextLeft = 90;
constexpr float kHeadingTop = 24, kMeaningTop = 62, kLinesTop = 92, kLineStep = 30, kLastTop = 205,
                kLastBottom = 237, kTextWidth = 620;
constexpr float kTableHeadTop = 245, kRowsTop = 284, kRowStep = 34;
constexpr float kColumnCentres[] = {0, 440, 575, 690};  // date (left-aligned), then centred
constexpr float kHintTop = 530;
constexpr int kHeadingSize = 28, kLineSize = 20, kTableSize = 18, kHintSize = 20;
constexpr int kBold = 1;
// Without sound: the rule over the buttons (between the loudspeaker of the background and the
// grid), the words right of the start button, the direction's word left of its sign.
constexpr float kRuleTop = kResultTop, kRuleWidth = 760, kStartWordsGap = 12, kDirectionWordGap = 8;
constexpr int kRuleSize = 20, kCueSize = 20;
// A tick or a cross stands on the top right corner of the digit answered, which stays readable.
constexpr float kMarkInset = 12;
// The group texts name the 16 series that count.
static_assert(CNumberTest::kCountedSeries == 16);

int LeadingInt(const std::wstring& line) {
  const long v = std::wcstol(line.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

// This scene starts and draws the chrome's start and stop buttons itself (it shows no other
// part of the chrome); the base lends its chrome read-only, but the object is the scene's.
GameChrome* Editable(const GameChrome* chrome) { return const_cast<GameChrome*>(chrome); }

}  // namespace

// The digits are heard.
CNumberTest::CNumberTest()
    : CGameBase(kNumberTestScene, {.itemsHeard = true,
                                   .rule = txt::kRuleNumberTest,
                                   .ruleBackwards = txt::kRuleNumberTestBackwards}) {}

CNumberTest::~CNumberTest() {
  ShowPointer(1);
  plat::SetCursor(plat::Cursor::Arrow);
}

int CNumberTest::ResultClass(int total) {
  if (total >= 11) return 3;
  if (total >= 7) return 2;
  return 1;
}

void CNumberTest::Load() {
  background.AddFrame(assets::numbertest::kBackground, backCanvas, 1, 0);
  // A 3 x 3 grid from (271, 185), 3 pixels between the buttons: 1 2 3 / 4 5 6 / 7 8 9.
  float x = kGridLeft, y = kGridTop;
  for (int d = 1; d < kButtons; ++d) {
    CSprite& b = buttons_[static_cast<size_t>(d)];
    const auto& pictures = assets::numbertest::kButtons[static_cast<size_t>(d - 1)];
    b.AddFrame(pictures[0], backCanvas, 1, 0);
    const float w = b.width, h = b.height;  // a button has the size of its normal picture
    b.AddFrame(pictures[1], backCanvas, 1, kPressedMs);
    b.SetSize(w, h);
    b.tags[0] = d;
    b.visible = 0;
    b.SetPosition(x, y);
    x += b.width + kGridGap;
    if (d % 3 == 0) {
      x = kGridLeft;
      y = b.y + b.height + kGridGap;
    }
  }
  buttons_[0].visible = 0;

  // The test's own sounds, whatever the speech options say.
  GameSounds& s = Sounds();
  const std::wstring language = ChosenLanguageName();
  const std::wstring folder = GameFolder();
  const auto speech = [&language, &folder](assets::Path path) {
    return assets::ExpandPath(path, language, folder);
  };
  s.click.Open(assets::sounds::kStart);
  s.correct.Open(assets::sounds::kCorrect);
  s.wrong.Open(assets::sounds::kWrong);
  s.instructionForwards.Open(speech(assets::speech::kInstructionForwards));
  s.instructionBackwards.Open(speech(assets::speech::kInstructionBackwards));
  s.yourTurn.Open(speech(assets::speech::kYourTurn));
  s.reward.OpenAll(speech(assets::speech::kRewards));
  s.reward.Shuffle();
  s.numbers.OpenAll(speech(assets::speech::kNumbers));
  for (CSound* spoken :
       {&s.instructionForwards, &s.instructionBackwards, &s.yourTurn, &s.reward, &s.numbers})
    WatchCaptions(*spoken);

  resultsPanel_.AddFrame(assets::numbertest::kResults, backCanvas, 1, 0);
  resultsPanel_.SetPosition(kPanelX, kPanelY);
  // The result is kept for the profile the login screen gave the test to (one that could be
  // entered), when there was one; otherwise it is kept without a name.
  std::error_code ec;
  if (profile && !profile->numberTestFor.empty()) {
    const std::wstring pro = profile->profileFolder + profile->numberTestFor + L".pro";
    if (std::filesystem::exists(plat::ToPath(pro), ec)) subject_ = profile->numberTestFor;
  }

  items = kFirstSpan;
  direction = 0;
  spokenDirection = 1;  // so the first round speaks the forwards instruction
  BuildChrome();
  BuildStartGroup();
  if (const GameChrome* c = Chrome()) {
    startWords_.Set(backCanvas, Text(txt::kClickToStart), 220,
                    CLabel::Style{.size = kCueSize, .colour = kWhite});
    startWords_.PlaceRightOf(tooltip::HitArea(c->startButton), kStartWordsGap);
  }
  directionWord_.SetCanvas(backCanvas);
  directionWord_.SetFont(kCueSize, kBold);
  directionWord_.SetTextColour(kWhite);
  ShowDirectionWords();
  result_.SetCanvas(backCanvas);
  result_.SetFont(kResultFontSize, kBold);
  result_.SetTextColour(kWhite);
  result_.SetText(L"");
  PrepareInfoLine();
  if (gDebug) {
    scoreLine_.SetCanvas(backCanvas);
    SetScoreLineText();
  }
  for (int d = 1; d < kButtons; ++d) itemGroup.Add(&buttons_[static_cast<size_t>(d)]);
  NewRound();
}

void CNumberTest::NewRound() {
  if (finished_) {
    for (CSprite& b : buttons_) b.visible = 0;  // the end screen has no buttons to press
    EnterPhase(PHASE_GAME_END, Now() + kEndPauseMs);
    return;
  }
  if (GameChrome* c = Editable(Chrome())) c->startButton.StartAnimation(1, 0, 0, 0, 1, 0);
  ShowDirection();
  ShowDirectionWords();
  EnterPhase(PHASE_READY);
  for (CSprite& b : buttons_) b.visible = 0;
  LoadSeries();
  sequencePos = 0;
  if (sequence.empty()) {
    // Nothing to present: the test ends here with the result so far, which is not kept.
    finished_ = true;
    SetResultText();
    BuildEndScreen();
    EnterPhase(PHASE_GAME_END, Now() + kEndPauseMs);
    return;
  }
  startGroup.Select(0, 1);
}

void CNumberTest::LoadSeries() {
  sequence.clear();
  const std::wstring path = assets::numbertest::SeriesFile(direction, items, trial_);
  std::vector<std::wstring> lines;
  if (ReadAllLines(path, lines)) {
    // The line end after the last digit starts no line of its own.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (const std::wstring& line : lines) sequence.push_back(LeadingInt(line));
  }
  if (sequence.empty()) {
    plat::Warn("%s: no series to present; the test ends here", plat::ToUtf8(path).c_str());
  }
}

void CNumberTest::ShowDirectionWords() {
  if (direction == shownDirection_) return;
  shownDirection_ = direction;
  // The rule the captions show with the instruction, here for as long as the test lasts.
  rule_.Set(backCanvas, RuleText(), kRuleWidth, CLabel::Style{.size = kRuleSize, .colour = kWhite});
  rule_.CentreOn(400, kRuleTop);
  directionWord_.SetText(Text(direction == 1 ? txt::kBackwards : txt::kForwards));
  if (const GameChrome* c = Chrome()) {
    const CSprite& sign = c->directionSign;
    directionWord_.SetTextPosition(sign.x - kDirectionWordGap - directionWord_.textWidth,
                                   sign.CentreY() - directionWord_.textHeight * 0.5f);
  }
}

int CNumberTest::PhaseSign() const {
  if (finished_) return kNoSign;  // the result stands there
  if (Phase() == PHASE_ROUND_END) return lastSeriesRight_ ? kSignSolved : kSignFailed;
  return CGameBase::PhaseSign();
}

void CNumberTest::RecordSeries(bool correct) {
  lastSeriesRight_ = correct;
  // Backwards, the span of two is practice: it counts neither way, nor as a series remembered.
  const bool practice = direction == 1 && items == kFirstSpan;
  int& longest = longest_[direction == 1 ? 1 : 0];
  if (correct && !practice) longest = std::max(longest, static_cast<int>(items));
  trial_ += 1;
  if (!practice) {
    if (!correct)
      spanFailures_ += 1;
    else if (direction == 0)
      forwardScore_ += 1;
    else
      backwardScore_ += 1;
  }
  if (trial_ >= kTrialsPerSpan) {
    items += 1;
    trial_ = 0;
    if (spanFailures_ >= 2) {
      if (direction == 0) {
        direction = 1;
        items = kFirstSpan;
      } else {
        finished_ = true;
      }
    } else {
      if (items > kLongestForwards && direction == 0) {
        direction = 1;
        items = kFirstSpan;
      }
      if (items > kLongestBackwards && direction == 1) finished_ = true;
    }
    spanFailures_ = 0;
  }
  if (finished_) {
    SetResultText();
    KeepResult();
  }
  if (gDebug) SetScoreLineText();
}

void CNumberTest::KeepResult() {
  NumberTestResult r;
  number_test_results::StampNow(r);
  r.forwards = forwardScore_;
  r.backwards = backwardScore_;
  r.group = ResultClass(forwardScore_ + backwardScore_);
  r.longestForwards = longest_[0];
  r.longestBackwards = longest_[1];
  r.name = subject_;
  if (profile) number_test_results::Keep(profile->profileFolder, r);
  BuildEndScreen();
}

void CNumberTest::BuildEndScreen() {
  if (profile) {
    lastResults_ = number_test_results::LastOf(number_test_results::ReadAll(profile->profileFolder),
                                               subject_, kResultsShown);
  }
  endLabels_.clear();
  endTexts_.clear();
  const auto label = [this](const std::wstring& text, int size, int style, uint32_t colour, float x,
                            float y, bool centred) {
    auto s = std::make_unique<CSprite>();
    s->SetCanvas(backCanvas);
    s->SetFont(size, style);
    s->SetTextColour(colour);
    s->SetText(text);
    s->SetTextPosition(centred ? x - s->textWidth * 0.5f : x, y);
    endTexts_.push_back(text);
    endLabels_.push_back(std::move(s));
  };
  // A text that may need two lines: the group's meaning, the line that names the profile.
  const auto words = [this](CLabel& l, const std::wstring& text, int size, int style, float top) {
    l.Set(backCanvas, text, kTextWidth,
          CLabel::Style{
              .size = size, .bold = style, .colour = kInk, .centred = false, .breakWords = true});
    l.PlaceAt(kTextLeft, top);
    endTexts_.push_back(text);
  };
  const auto digits = [this](int n) {
    return n > 0 ? std::to_wstring(n) + Text(txt::kDigits) : Text(txt::kNoSeries);
  };
  label(result_.Text(), kHeadingSize, kBold, kInk, 400, kHeadingTop, true);
  // What the group means, in plain words.
  const unsigned meaning[] = {txt::kGroupMeans1, txt::kGroupMeans2, txt::kGroupMeans3};
  words(groupMeaning_, Text(meaning[ResultClass(forwardScore_ + backwardScore_) - 1]), kTableSize,
        0, kMeaningTop);
  const std::wstring lines[] = {
      Text(txt::kLongestForwards) + digits(longest_[0]),
      Text(txt::kLongestBackwards) + digits(longest_[1]),
      Text(txt::kSeriesRight) + std::to_wstring(forwardScore_ + backwardScore_) +
          Text(txt::kSeriesOf) + std::to_wstring(kCountedSeries),
  };
  const tooltip::Area meant = groupMeaning_.Box();
  float y = std::max(kLinesTop, meant.top + meant.height + 4);
  for (const std::wstring& line : lines) {
    label(line, kLineSize, 0, kInk, kTextLeft, y, false);
    y += kLineStep;
  }
  // The profile's name whole: on one line in the lines' size, or on two in smaller type.
  const std::wstring last = Text(txt::kLastResults) + (subject_.empty() ? L"" : L": " + subject_);
  words(lastResultsLine_, last, kLineSize, kBold, kLastTop);
  if (lastResultsLine_.LineCount() > 1) {
    lastResultsLine_.Set(backCanvas, last, kTextWidth,
                         CLabel::Style{.size = kTableSize - 2,
                                       .minSize = kTableSize - 6,
                                       .colour = kInk,
                                       .centred = false,
                                       .breakWords = true});
    lastResultsLine_.PlaceAt(kTextLeft, kLastBottom - lastResultsLine_.Height());
  }
  const unsigned heads[] = {txt::kDate, txt::kInOrderHeard, txt::kHeardBackwards, txt::kGroup};
  for (size_t c = 0; c < 4; ++c)
    label(Text(heads[c]), kTableSize, kBold, kInk, c == 0 ? kTextLeft : kColumnCentres[c],
          kTableHeadTop, c > 0);
  y = kRowsTop;
  for (const NumberTestResult& r : lastResults_) {
    const std::wstring cells[] = {
        (profile ? ShownDate(r.date, profile->language) : r.date) + L"  " + r.time,
        digits(r.longestForwards), digits(r.longestBackwards), std::to_wstring(r.group)};
    for (size_t c = 0; c < 4; ++c)
      label(cells[c], kTableSize, 0, kInk, c == 0 ? kTextLeft : kColumnCentres[c], y, c > 0);
    y += kRowStep;
  }
  label(Text(txt::kGoOn), kHintSize, 0, kWhite, 400, kHintTop, true);
}

std::vector<std::wstring> CNumberTest::EndScreenTexts() const { return endTexts_; }

void CNumberTest::SetResultText() {
  result_.SetText(profile ? profile->language.GetText(txt::kNumberTestResult) : L"");
  result_.AppendTextInt(ResultClass(forwardScore_ + backwardScore_));
  result_.AppendText(Text(txt::kOfThree) + L".");  // "group 2 of 3."

  result_.CentreTextIn(plat::kPictureWidth);
  result_.textY = kResultTop;
}

void CNumberTest::SetScoreLineText() {
  scoreLine_.SetText(L"Score: " + std::to_wstring(forwardScore_ + backwardScore_));
  scoreLine_.CentreTextIn(plat::kPictureWidth);
  scoreLine_.textY = static_cast<float>(plat::kPictureHeight) - scoreLine_.textHeight - 10;
}

void CNumberTest::AdvanceField() {
  for (CSprite& b : buttons_) b.Advance();
}

uint32_t CNumberTest::PresentItem(int at, bool last) {
  // The sound at the digit's place in the list speaks the digit.
  CSound& numbers = Sounds().numbers;
  const int digit = sequence[static_cast<size_t>(at)];
  numbers.Play(digit);
  return last ? static_cast<uint32_t>(numbers.GetLength(digit)) : kDigitStepMs;
}

void CNumberTest::EndPresentation() {
  for (CSprite& b : buttons_) b.visible = 1;
  FinishPresentation(true);
  ShowPointer(1);
}

void CNumberTest::Step() {
  CGameBase::Step();
  // The end pause leads back to the login, not to the menu.
  if (Phase() == PHASE_GAME_END && NextScene() == kMenuScene) SwitchTo(kLoginScene);
}

int CNumberTest::ClickTarget(int x, int y) const {
  const GameChrome* c = Chrome();
  if (c && Phase() == PHASE_READY) {
    if (c->stopButton.HitTest(x, y)) return kStopTarget;
    if (c->startButton.HitTest(x, y)) return kStartTarget;
  }
  for (int d = 1; d < kButtons; ++d) {
    const CSprite& b = buttons_[static_cast<size_t>(d)];
    if (Phase() == PHASE_ANSWER && b.visible && b.HitTest(x, y)) return d;
  }
  return kNoTarget;
}

bool CNumberTest::PressAllowed(int target) {
  // Only a repeat of the same button within the pause is dropped (an unsteady double click);
  // different digits typed or clicked quickly one after another are all answers.
  const uint32_t now = Now();
  if (target == lastTarget_ && now < lastPressTime_ + kRepeatPauseMs) return false;
  lastTarget_ = target;
  lastPressTime_ = now;
  return true;
}

void CNumberTest::PointerPressed(int x, int y) {
  if (OnEndScreen()) {
    SwitchTo(kLoginScene);
    return;
  }
  const int target = ClickTarget(x, y);
  if (target == kNoTarget || !PressAllowed(target)) return;
  if (target == kStopTarget) {
    // The stop button is there whatever the stop option says.
    if (ConfirmStop()) {
      backCanvas->Clear(kStoppedColour);
      SwitchTo(kLoginScene);
    }
    return;
  }
  if (target == kStartTarget) {
    StartPressed();
    return;
  }
  CSprite& b = buttons_[static_cast<size_t>(target)];
  if (sequencePos < SequenceLength() && b.Value() == sequence[static_cast<size_t>(sequencePos)]) {
    Sounds().correct.Play(0);
    sequencePos += 1;
    b.StartAnimation(0, 0, 0, 1, 1, 0);  // the pressed look for 800 ms
    MarkAnswerAt(b.x + b.width - kMarkInset, b.y + kMarkInset, true);  // and a tick
    if (sequencePos >= SequenceLength()) {
      RecordSeries(true);
      EnterPhase(PHASE_CORRECT, Now() + kFeedbackMs);
    }
  } else {
    // A wrong digit ends the series; the digits before it count for nothing.
    MarkAnswerAt(b.x + b.width - kMarkInset, b.y + kMarkInset, false);  // a cross
    RecordSeries(false);
    Sounds().wrong.Play(0);
    EnterPhase(PHASE_WRONG, Now() + kFeedbackMs);
  }
}

void CNumberTest::KeyPressed(plat::Key key) {
  // The digits of the numeric keypad answer as the digit keys do. A digit is held on its own:
  // the next one pressed before it is let go counts too.
  const int digit = std::max(plat::DigitOf(key), plat::KeypadDigitOf(key));
  if (digit > 0) {
    if (!FirstPress(key)) return;
    if (OnEndScreen()) {
      SwitchTo(kLoginScene);
    } else if (Phase() == PHASE_ANSWER) {
      const CSprite& b = buttons_[static_cast<size_t>(digit)];
      SendClick(static_cast<int>(b.x), static_cast<int>(b.y));
    }
    return;
  }
  if (!TakeKeyDown()) return;
  if (OnEndScreen()) {
    SwitchTo(kLoginScene);
    return;
  }
  if (key == plat::Key::Escape) {
    if (ConfirmStop()) {
      backCanvas->Clear(kStoppedColour);
      SwitchTo(kLoginScene);
    }
    return;
  }
  if (gDebug && (key == plat::Key::KeypadPlus || key == plat::Key::KeypadMinus)) {
    RecordSeries(key == plat::Key::KeypadPlus);
    NewRound();
    return;
  }
  GameKey(key);
}

void CNumberTest::UpdatePointer() {
  CGameBase::UpdatePointer();
  for (const CSprite& b : buttons_) {
    if (b.visible && b.FrameCount() > 0 && b.HitTest(pointerX, pointerY))
      plat::SetCursor(plat::Cursor::Hand);
  }
}

void CNumberTest::Draw() {
  background.Draw();
  if (OnEndScreen()) {
    resultsPanel_.Draw();
    for (auto& label : endLabels_) label->DrawText();
    groupMeaning_.Draw();
    lastResultsLine_.Draw();
    Present();
    return;
  }
  // What to do, for the eye as for the ear: the rule of the direction, the direction beside its
  // sign, the phase sign and a tick or a cross on the digit answered.
  if (!finished_) rule_.Draw();
  if (static_cast<int>(Phase()) >= static_cast<int>(PHASE_ANSWER)) {
    for (CSprite& b : buttons_) b.Draw();
  }
  DrawAnswerMark();
  GameChrome* c = Editable(Chrome());
  if (c) {
    c->directionSign.Draw();
    directionWord_.DrawText();
  }
  if (c && Phase() == PHASE_READY) {
    c->stopButton.Draw();
    c->startButton.Draw();
    startWords_.Draw();
  }
  DrawPhaseSign();
  if (finished_) result_.DrawText();
  if (gDebug && infoShown) {
    if (c) c->infoLine.DrawText();
    scoreLine_.DrawText();
  }
  Present();
}
