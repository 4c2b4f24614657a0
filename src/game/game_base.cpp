// The round cycle, levels, scoring, keys and the end-of-game hand-off.
#include "game/game_base.h"

#include <algorithm>
#include <exception>

#include "game/frame_flags.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/canvas.h"
#include "media/dialogs.h"
#include "media/language.h"
#include "platform/audio.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/profile.h"

namespace {

// The values named Margin are added to the length of the clip that plays; the others are whole
// waits counted from now.
constexpr uint32_t kStartClickMs = 1000;
constexpr uint32_t kInstructionMarginMs = 2000;
constexpr uint32_t kNoInstructionMs = 500;
constexpr uint32_t kAnswerTimeMs = 40000;
constexpr uint32_t kWrongMarginMs = 1000;
constexpr uint32_t kRewardMarginMs = 1500;
constexpr uint32_t kEndMusicMarginMs = 1000;
constexpr uint32_t kAnswerMarkMs = 1000;  // an answered item keeps its tick or cross this long

// Plays the next clip of a list and returns the length of exactly that clip, also when the
// list starts over (and is reshuffled) first.
uint32_t PlayNextClip(CSound& list) {
  list.PlayNext();
  return static_cast<uint32_t>(list.GetLength(list.GetPosition() - 1));
}

uint32_t Length(CSound& single) { return static_cast<uint32_t>(single.GetLength(0)); }

}  // namespace

CGameBase::CGameBase(SceneId id, GameStyle style) : CSceneBase(id), style_(std::move(style)) {
  // A game the scene table does not know as one would find no sounds, speech or progress of
  // its own, and ask for an answer with nothing shown: said once, plainly.
  if (!NamesGame(id)) {
    plat::Warn(
        "scene %d is no game of the scene table (src/media/scene_list.h): it has no "
        "folder of sounds and speech, and keeps no progress",
        id);
  }
}

CGameBase::~CGameBase() {
  // The games of the day, once they were given their profile.
  if (profile && games::IsTrained(Id())) {
    plat::SetCursor(plat::Cursor::Wait);
    // This runs whichever way the game was left, so a game stopped after two rounds counts as a
    // day and stores its level just like one played to the end.
    HandOffGame();
  }
}

void CGameBase::SetClickSender(CClickSender* sender) {
  CSceneBase::SetClickSender(sender);
  startGroup.SetClickSender(sender);
}

void CGameBase::Step() {
  if (Presented() && !soundNoticeGiven_) NoticeNoSound();
  if (chrome_) {
    chrome_->startButton.Advance();
    chrome_->showCorrect.Advance();
    if (infoShown) RebuildInfoLine();
    AdvanceField();
    // At most one presentation step runs in a pass, ahead of UpdateRound. When UpdateRound enters
    // PHASE_PRESENT, the first item therefore comes in a later pass at the earliest.
    if (phase_ == PHASE_PRESENT && PhaseDue()) PresentationStep();
    UpdateRound();
  }
}

void CGameBase::PointerPressed(int x, int y) {
  if (!chrome_) return;  // screens handle their clicks themselves
  if (ClickChrome(x, y)) return;
  if (ClickField(x, y)) ClickHelp(x, y);
}

bool CGameBase::ClickField(int, int) { return true; }

void CGameBase::PointerMoved(int x, int y) {
  if (chrome_) UpdateToolTip(x, y);
  UpdatePointer();
}

const std::vector<PositionSet>& CGameBase::PositionSets(int n) const {
  static const std::vector<PositionSet> kNone;
  if (n < 1 || n >= kPositionLists) return kNone;
  return positionSets_[static_cast<size_t>(n)];
}

// ---- building a game ----------------------------------------------------------------------

void CGameBase::EnterGame(unsigned floor, unsigned ceiling, unsigned zeroGives) {
  // Set before the profile is looked at, so the level rules also apply in a game without a
  // profile.
  levelFloor_ = floor;
  if (!profile) return;
  const size_t g = static_cast<size_t>(Id());
  if (g < profile->itemCount.size()) {
    int& stored = profile->itemCount[g];
    // stored refers into the profile, so this changes it at once. With floor 3 a stored 6 becomes
    // 5 and a stored 3 stays 3; a stored 0 becomes zeroGives, or 3 when that is 0 too.
    if (stored == 0 && zeroGives != 0)
      stored = static_cast<int>(zeroGives);
    else
      stored = std::max(stored - 1, static_cast<int>(floor));
    items = std::min(static_cast<unsigned>(stored), ceiling);
    direction = profile->direction[g] != 0 ? 1 : 0;
  }
  roundCount = profile->rounds;
  successesNeeded = SuccessesNeededAtEntry();
}

// The chrome comes first: the start group takes the addresses of its buttons, and a NewRound that
// uses BeginNewRound animates the start button and leaves the game in PHASE_READY.
void CGameBase::FinishLoad() {
  BuildChrome();
  BuildStartGroup();
  PrepareInfoLine();
  NewRound();
  StartIntroSpeech(Id());
}

void CGameBase::BuildStartGroup() {
  startGroup.Clear();
  if (!chrome_) return;
  startGroup.Add(&chrome_->startButton);
  if (Option(opt::useStop)) startGroup.Add(&chrome_->stopButton);
}

// ---- the round cycle ----------------------------------------------------------------------

bool CGameBase::PhaseDue() const { return plat::ClockPast(phaseDeadline_); }

uint32_t CGameBase::PresentItem(int, bool) { return 0; }

void CGameBase::PresentationStep() {
  // Three items take four steps: one PresentItem each, and a last one, due after the third item's
  // wait, that ends the presentation. sequencePos moves on only after PresentItem, so inside the
  // hook it still equals the item's index.
  if (sequencePos < SequenceLength()) {
    const int at = sequencePos;
    const uint32_t wait = PresentItem(at, at + 1 >= SequenceLength());
    sequencePos = at + 1;
    SetPhaseDue(Now() + wait);
  } else {
    EndPresentation();
  }
}

void CGameBase::UpdateRound() {
  const uint32_t now = Now();
  GameSounds& s = Sounds();
  switch (phase_) {
    case PHASE_INSTRUCT:
      if (!PhaseDue()) break;
      // spokenDirection starts at -1, so the first round plays the instruction; later rounds play
      // it only after a change of direction. A 5000 ms clip puts the first item 7000 ms from now.
      if (direction != spokenDirection) {
        spokenDirection = direction;
        CSound& instruction = Instruction();
        instructionUntil_ = now + Length(instruction);
        EnterPhase(PHASE_PRESENT, instructionUntil_ + kInstructionMarginMs);
        instruction.Play(0);
        ShowRuleFor(Length(instruction));
      } else {
        EnterPhase(PHASE_PRESENT, now + kNoInstructionMs);
      }
      break;
    case PHASE_ANSWER:
      // The answer time has a deadline of its own; FinishPresentation has set phaseDeadline_ to
      // the end of the your-turn prompt.
      if (!plat::ClockPast(answerDeadline)) break;
      RoundFailed();
      if (const CSprite* expected = ExpectedItem()) PlaceShowCorrect(*expected);
      EnterPhase(PHASE_WRONG, now + Length(s.wrong) + kWrongMarginMs);
      s.wrong.Play(0);
      AnswerTimedOut();
      break;
    case PHASE_CORRECT:
      if (!PhaseDue()) break;
      EnterPhase(PHASE_ROUND_END, now + PlayNextClip(s.reward) + kRewardMarginMs);
      break;
    case PHASE_WRONG:
      if (!PhaseDue()) break;
      // In the last round EnterPhase gets no time and keeps the deadline that has just passed, so
      // PHASE_ROUND_END is due in the next pass and NewRound can go on to the game's end.
      if (round < roundCount)
        EnterPhase(PHASE_ROUND_END, now + PlayNextClip(s.wrongSpeech) + kWrongMarginMs);
      else
        EnterPhase(PHASE_ROUND_END);  // the end music follows at once
      break;
    case PHASE_ROUND_END:
      if (PhaseDue()) NewRound();
      break;
    case PHASE_GAME_END:
      if (PhaseDue()) SwitchTo(kMenuScene);
      break;
    default:  // PHASE_READY waits for the player; PHASE_PRESENT is the game's own
      break;
  }
}

void CGameBase::StartPressed() {
  GameSounds& s = Sounds();
  s.introMusic.StopAll();
  Instruction().StopAll();
  StopIntroSpeech();
  ruleUntil_ = 0;  // the rule the help button showed goes with its speech
  s.click.Play(0);
  EnterPhase(PHASE_INSTRUCT, Now() + kStartClickMs);
  RoundStarted();
}

void CGameBase::NoticeNoSound() {
  // Set first, so the check is made once per game even when it finds nothing to tell.
  soundNoticeGiven_ = true;
  if (!chrome_ || !style_.itemsHeard || !profile) return;
  if (Option(opt::showWords) || plat::AudioHeard()) return;
  dialogs::Tell(Text(txt::kTitle), Text(txt::kNeedsSoundOrWords), false);
}

int CGameBase::Day() const {
  if (!profile || !games::IsTrained(Id())) return 0;
  return profile->dayCounter[static_cast<size_t>(Id())];
}

void CGameBase::ScoreItem() {
  if (!profile) return;
  profile->statistics.RecordCorrectItem(Day(), Id(), static_cast<int>(items), direction == 1);
}

void CGameBase::AddPoint() {
  if (!profile) return;
  if (profile->points < CProfile::kMaxPoints) profile->points += 1;
  if (chrome_) {
    chrome_->scoreStone.SetTextInt(profile->points);
    chrome_->scoreStone.CentreTextOnSprite();
  }
}

bool CGameBase::ConfirmStop() { return phase_ == PHASE_READY && AskStop(); }

bool CGameBase::BeginNewRound() {
  round += 1;
  // With 10 rounds the eleventh call ends the game. round then stays at 11, so RoundLightFrame
  // shows none of the ten lights as current.
  if (round > roundCount) {
    GameSounds& s = Sounds();
    EnterPhase(PHASE_GAME_END, Now() + Length(s.endMusic) + kEndMusicMarginMs);
    s.endMusic.Play(0);
    return false;
  }
  if (chrome_) chrome_->startButton.StartAnimation(1, 0, 0, 0, 1, 0);
  answerMark_.until = 0;
  EnterPhase(PHASE_READY);
  sequencePos = 0;
  return true;
}

void CGameBase::FinishPresentation(bool reverseWhenBackwards) {
  // Answers move sequencePos up from 0 in both directions, so for backwards the order itself is
  // turned: 4 7 2 becomes 2 7 4.
  if (reverseWhenBackwards && direction == 1) std::reverse(sequence.begin(), sequence.end());
  const uint32_t now = Now();
  CSound& prompt = Sounds().yourTurn;
  EnterPhase(PHASE_ANSWER, now + Length(prompt));
  // The 40 seconds count from here and include the prompt: a prompt of 1500 ms leaves 38500 ms
  // after it.
  answerDeadline = now + kAnswerTimeMs;
  prompt.Play(0);
  sequencePos = 0;
}

// ---- answer handling ----------------------------------------------------------------------

bool CGameBase::ClickChrome(int x, int y) {
  // A click that is not allowed yet counts as taken, so neither the field nor the help button sees
  // it.
  if (!ClickAllowed()) return true;
  if (!chrome_) return false;
  // The stop button takes the click in every phase, but ConfirmStop asks its question in
  // PHASE_READY only, so during a round the click does nothing.
  if (Option(opt::useStop) && chrome_->stopButton.HitTest(x, y)) {
    if (ConfirmStop()) SwitchTo(kMenuScene);
    return true;
  }
  if (chrome_->startButton.HitTest(x, y) && phase_ == PHASE_READY) {
    StartPressed();
    return true;
  }
  return false;
}

bool CGameBase::AnswerCorrect(const CSprite& item) {
  Sounds().correct.Play(0);
  MarkAnswer(item, true);
  return ItemAnsweredRight(SequenceLength());
}

bool CGameBase::ItemAnsweredRight(int toAnswer) {
  // Scored before RoundSucceeded, which may raise items: the last item of a round is recorded at
  // the level it was played at.
  ScoreItem();
  AddPoint();
  sequencePos += 1;
  if (sequencePos < toAnswer) return false;
  RoundSucceeded();
  EnterPhase(PHASE_CORRECT, Now() + style_.answerFeedbackMs);
  return true;
}

void CGameBase::AnswerWrong(const CSprite& item) {
  RoundFailed();
  Sounds().wrong.Play(0);
  MarkAnswer(item, false);
  if (const CSprite* expected = ExpectedItem()) PlaceShowCorrect(*expected);
  EnterPhase(PHASE_WRONG, Now() + style_.answerFeedbackMs);
}

void CGameBase::MarkAnswer(const CSprite& item, bool right) {
  MarkAnswerAt(item.CentreX(), item.CentreY(), right);
}

void CGameBase::MarkAnswerAt(float x, float y, bool right) {
  answerMark_ = {right, x, y, Now() + kAnswerMarkMs};
}

bool CGameBase::AnswerMarkShown() const {
  return answerMark_.until != 0 && !plat::ClockReached(answerMark_.until);
}

void CGameBase::ClickHelp(int x, int y) {
  if (!chrome_ || !chrome_->helpButton.HitTest(x, y)) return;
  CSound& instruction = Instruction();
  instruction.Play(0);
  ShowRuleFor(Length(instruction));
}

void CGameBase::PlaceShowCorrect(const CSprite& item) {
  if (!chrome_) return;
  CSprite& marker = chrome_->showCorrect;
  marker.SetPosition(item.CentreX() - marker.width * 0.5f, item.CentreY() - marker.height * 0.5f);
}

// ---- levels -------------------------------------------------------------------------------

bool CGameBase::StartLevelIs(const wchar_t* level) const {
  return profile && profile->startLevel == level;
}

int CGameBase::SuccessesNeededAtEntry() const {
  if (StartLevelIs(L"1") || StartLevelIs(L"2")) return 3;
  if (StartLevelIs(L"3")) return 2;
  // With 0 the count in CountSolvedRound never matches, since successes is already 1 or more when
  // compared; these rules then raise the level only after CountFailedRound has set a new target.
  return 0;
}

void CGameBase::MarkRound(RoundOutcome outcome) {
  if (round < 1) return;
  const auto i = static_cast<size_t>(round - 1);
  // A debug key can pass over rounds; the entries filled in for them stay Open.
  if (outcomes_.size() <= i) outcomes_.resize(i + 1, RoundOutcome::Open);
  outcomes_[i] = outcome;
}

int CGameBase::RoundLightFrame(int i) const {
  if (i > round - 1) return kLightToCome;
  const auto at = static_cast<size_t>(i);
  const RoundOutcome outcome = at < outcomes_.size() ? outcomes_[at] : RoundOutcome::Open;
  if (outcome == RoundOutcome::Failed) return kLightFailed;
  if (outcome == RoundOutcome::Solved) return kLightSolved;
  // Undecided: the round under way, or one the debug keys passed over.
  return i == round - 1 ? kLightCurrent : kLightSolved;
}

CGameBase::RoundOutcome CGameBase::CurrentOutcome() const {
  const auto i = static_cast<size_t>(round - 1);
  return round >= 1 && i < outcomes_.size() ? outcomes_[i] : RoundOutcome::Open;
}

int CGameBase::PhaseSign() const {
  switch (phase_) {
    case PHASE_INSTRUCT:  // the instruction follows when the direction is new
      return direction != spokenDirection ? kSignListen : PresentationSign();
    case PHASE_PRESENT:
      // The margin after the instruction already shows the presentation sign, as instructionUntil_
      // marks the end of the clip and not the phase's deadline.
      return !plat::ClockReached(instructionUntil_) ? kSignListen : PresentationSign();
    case PHASE_ANSWER:
      return kSignYourTurn;
    case PHASE_CORRECT:
      return kSignSolved;
    case PHASE_WRONG:
      return kSignFailed;
    case PHASE_ROUND_END:
      // The feedback of the round: how it went (a debug key may end one undecided).
      return CurrentOutcome() == RoundOutcome::Failed ? kSignFailed : kSignSolved;
    default:  // before the start of a round and after the game
      return kNoSign;
  }
}

void CGameBase::RoundSucceeded() {
  if (!levelFloor_) return;
  // Failures stay counted in one case only: the level rises and RaiseLevel returns false. A solved
  // round that raises nothing clears them too.
  if (CountSolvedRound() && !RaiseLevel()) return;
  failures = 0;
}

void CGameBase::RoundFailed() {
  // With floor 3, 5 items become 4 and 3 stay 3. The larger value is taken before subtracting, so
  // the unsigned count cannot wrap below 0. CountFailedRound has by then recorded the round with
  // the old count.
  if (levelFloor_ && CountFailedRound()) items = std::max(items, *levelFloor_ + 1) - 1;
}

bool CGameBase::CountSolvedRound() {
  MarkRound(RoundOutcome::Solved);
  successes += 1;
  if (successes != successesNeeded) return false;
  successes = 0;
  successesNeeded = StartLevelIs(L"3") ? 2 : 3;
  return true;
}

bool CGameBase::CountFailedRound() {
  MarkRound(RoundOutcome::Failed);
  if (profile) {
    profile->statistics.RecordFailedRound(Day(), Id(), static_cast<int>(items), direction == 1);
  }
  failures += 1;
  // The first failure in a row leaves successes as it was; only the second lowers the level.
  if (failures <= 1) return false;
  successesNeeded = 2;
  // Reads successes before it is cleared below. At start level "2", two solved rounds followed by
  // two failed ones leave a single round to win the level back.
  if (StartLevelIs(L"2") && successes > 1) successesNeeded = 1;
  if (StartLevelIs(L"3")) successesNeeded = 1;
  failures = 0;
  successes = 0;
  return true;
}

bool CGameBase::TurnBackwardsAt(unsigned count) {
  if (items != count || direction != 0) return false;
  // The next round speaks the instruction again, because direction then differs from
  // spokenDirection.
  direction = 1;
  items = StartLevelIs(L"1") ? 2 : 3;
  ShowDirection();
  return true;
}

void CGameBase::ShowDirection() {
  if (chrome_) chrome_->directionSign.SetFrame(direction);
}

// ---- keys ---------------------------------------------------------------------------------

void CGameBase::KeyPressed(plat::Key key) {
  if (TakeKeyDown()) GameKey(key);
}

void CGameBase::GameKey(plat::Key key) {
  switch (key) {
    case plat::Key::Enter:
      if (phase_ != PHASE_READY) {
        itemGroup.Click();
      } else if (chrome_ && chrome_->stopButton.hover) {
        startGroup.Click();
      } else if (chrome_) {
        // One pixel inside the corner, so the hit test finds the button; the key then passes the
        // same checks in ClickChrome as a press of the pointer.
        SendClick(static_cast<int>(chrome_->startButton.x) + 1,
                      static_cast<int>(chrome_->startButton.y) + 1);
      }
      break;
    case plat::Key::Escape:
      if (ConfirmStop()) SwitchTo(kMenuScene);
      break;
    case plat::Key::Space:
      if (phase_ == PHASE_ANSWER)
        itemGroup.Next();
      else if (phase_ == PHASE_READY)
        startGroup.Next();
      break;
    case plat::Key::F1:
      if (chrome_) {
        SendClick(static_cast<int>(chrome_->helpButton.x) + 1,
                      static_cast<int>(chrome_->helpButton.y) + 1);
      }
      break;
    default:
      if (gDebug) DebugKey(key);
      break;
  }
}

void CGameBase::DebugKey(plat::Key key) {
  switch (key) {
    case plat::Key::I:
      infoShown = infoShown ? 0 : 1;
      break;
    case plat::Key::Left:
      if (round > 0) round -= 1;
      break;
    case plat::Key::Right:
      if (round < roundCount) round += 1;
      break;
    case plat::Key::KeypadPlus:  // as if the round were solved, without the feedback clips
      for (unsigned i = 0; i < items; ++i) {
        ScoreItem();
        AddPoint();
      }
      RoundSucceeded();
      NewRound();
      break;
    case plat::Key::KeypadMinus:  // as if the round were failed
      RoundFailed();
      NewRound();
      break;
    default:
      break;
  }
}

// ---- the end of a game --------------------------------------------------------------------

void CGameBase::HandOffGame() {
  if (!profile) return;
  const size_t g = static_cast<size_t>(Id());
  // Day() has given the old value throughout the game, so all its rounds are recorded under one
  // day; the next game gets the new one.
  profile->dayCounter[g] += 1;
  // EnterGame lowers this by one at the next start: a game left at 6 items begins again at 5,
  // within floor and ceiling.
  profile->itemCount[g] = static_cast<int>(items);
  profile->direction[g] = direction;
  // HandOffGame runs from the destructor, where an exception that got out would end the program.
  try {
    profile->SaveProfile(true, false, true);
  } catch (const std::exception& e) {
    plat::Warn("the game's result could not be saved: %s", e.what());
  }
}
