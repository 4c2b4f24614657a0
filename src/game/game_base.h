// The base of the round games: the machinery the memory games share (round cycle, levels,
// scoring, chrome, sounds and speech, position sets, the debug line, the end-of-game
// hand-off), on the base every scene has (game/scene_base.h). The number test uses its round
// cycle too, and the brick game its sounds and pointer.
//
// How a memory game is written on this base, its hooks and their defaults: the section
// "Writing a game" of docs/DEVELOPING.md.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/keyboard_group.h"
#include "game/position_set.h"
#include "game/scene_base.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/captions.h"
#include "media/sound.h"
#include "media/sprite.h"

class CCanvas;
class CBackBuffer;
class CProfile;
class CIntroSpeech;

// Where the round cycle stands.
enum class GamePhase : int {
  PHASE_READY = 0,      // the start button is shown; the player starts the round
  PHASE_INSTRUCT = 1,   // the click sound, then the instruction when the direction is new
  PHASE_PRESENT = 2,    // the game shows the items one after another
  PHASE_ANSWER = 3,     // the player's turn
  PHASE_CORRECT = 4,    // the whole sequence was reproduced; a reward follows
  PHASE_WRONG = 5,      // a wrong item or the time ran out; wrong-speech follows
  PHASE_ROUND_END = 6,  // waiting for the feedback to end, then NewRound
  PHASE_GAME_END = 7,   // the end music, then the main menu
};

// The sound slots of a game: effects, music and speech, opened by LoadSounds and LoadSpeech
// (scenes with sounds of their own may open theirs into these slots).
struct GameSounds {
  CSound introMusic, endMusic, click, item, correct, wrong;
  CSound numbers, reward, instructionForwards, instructionBackwards, yourTurn, wrongSpeech;
};

// The common frame around a game's field, built by BuildChrome.
struct GameChrome {
  CSprite border, directionSign, helpButton, scoreStone, toolTip, roundLight, startButton,
      stopButton, showCorrect;
  // What the player is to do now, beside the field: a badge and a word (CGameBase::PhaseSign).
  CSprite phaseSign, phaseWord;
  // A tick or a cross at the item last answered, for a moment; the light behind an item that
  // plays.
  CSprite answerMark, spotlight;
  CSprite infoLine;  // the debug information line
};

// What a game chooses of the round cycle's look and pace, given to CGameBase with its id.
struct GameStyle {
  // The items are only heard (letters, numbers, colour names): the phase sign says listen
  // while they are presented, and a player who can neither hear nor read them is told so.
  bool itemsHeard = false;
  // The pause after the last answer of a round.
  uint32_t answerFeedbackMs = 2000;
  // The phase sign's left edge, right of the start button (further right in a game with an
  // item below the field); the captions stand right of its badge.
  float phaseSignX = 92;
  // The show-correct marker's frames: a game whose items are not round may name a ring of
  // their shape (the common ring is taken when this names no picture).
  std::wstring showCorrectFrames = assets::chrome::kShowCorrect;
  // The game's rule, shown during the instruction and after the help button: its text for
  // forwards, and for backwards where that differs (0: the forwards text). 0: no rule.
  unsigned rule = 0;
  unsigned ruleBackwards = 0;
};

class CGameBase : public CSceneBase {
 public:
  using enum GamePhase;

  explicit CGameBase(SceneId id, GameStyle style = {});
  // A game (1 to 9) that was given its profile hands its result to the profile and saves it.
  ~CGameBase() override;

  // The pointer shape for the pointer position; the base part covers the chrome.
  virtual void UpdatePointer();
  virtual void NewRound() {}
  // A solved round. In a game that entered its level with EnterGame: CountSolvedRound, and
  // when the level rises RaiseLevel; failures start again unless RaiseLevel says otherwise.
  virtual void RoundSucceeded();
  // A failed round. In a game that entered its level with EnterGame: CountFailedRound, and
  // on the second failure in a row one item fewer, not below EnterGame's floor.
  virtual void RoundFailed();

  // The start group clicks through it too.
  void SetClickSender(CClickSender* sender) override;

  // ---- read-only view of the game state (the frame's drivers and tests inspect it; a
  // game's own test opens the rest, see tests/unit/game_fixture.h) ----
  // The item in the spotlight: the one given to SpotlightUntil while the presentation lasts and
  // its time has not run out; else null.
  const CSprite* Spotlit() const;
  GamePhase Phase() const { return phase_; }
  int SequencePos() const { return sequencePos; }
  int Round() const { return round; }
  unsigned Items() const { return items; }
  int Direction() const { return direction; }
  const std::vector<int>& Sequence() const { return sequence; }
  // Null until BuildChrome ran.
  const GameChrome* Chrome() const { return chrome_.get(); }
  // The frame of round light i (0-based): a round to come, the current round while it runs, a
  // solved or a failed round (the current one too once it is decided).
  static constexpr int kLightToCome = 0, kLightCurrent = 1, kLightSolved = 2, kLightFailed = 3;
  int RoundLightFrame(int i) const;
  // The phase sign's frame: listen while the instruction is spoken, then watch or listen
  // until the round's items have been shown, your turn while they are answered, solved or
  // failed until the next round; kNoSign before a round is started and after the last.
  static constexpr int kNoSign = -1, kSignWatch = 0, kSignListen = 1, kSignYourTurn = 2,
                       kSignSolved = 3, kSignFailed = 4;
  virtual int PhaseSign() const;
  // The answer mark shows (a tick when `right`) centred on (x, y) until the clock passes
  // `until`; `until` is 0 before the first answer and after a new round began.
  struct AnswerMarkState {
    bool right = false;
    float x = 0, y = 0;
    uint32_t until = 0;
  };
  const AnswerMarkState& AnswerMark() const { return answerMark_; }
  // The item the player should answer next, where the show-correct marker goes after a wrong
  // answer (each game says; null when none is due).
  virtual const CSprite* ExpectedItem() const { return nullptr; }
  bool AnswerMarkShown() const;
  const std::vector<PositionSet>& PositionSets(int n) const;
  // Below the field, right of the phase sign's badge, once the chrome is built.
  CaptionPlace CaptionArea() const override;
  // The game's rule in one line while it is shown (during the instruction and after the help
  // button), else empty.
  std::wstring ShownRule() const override;

 protected:
  // ---- the pass and the input ----
  // Once the chrome is built: the chrome's animations, the information line and the round
  // cycle: AdvanceField, the presentation step (PresentItem, then EndPresentation) and
  // UpdateRound. A scene that overrides it calls it first.
  void Step() override;
  // Once the chrome is built: ClickChrome, then ClickField, then ClickHelp.
  void PointerPressed(int x, int y) override;
  // The tool tips of the chrome, then UpdatePointer.
  void PointerMoved(int x, int y) override;
  // When TakeKeyDown lets it act: GameKey.
  void KeyPressed(plat::Key key) override;
  // The game keys: Enter, Escape, Space, F1 and, in debug mode, the debug keys.
  void GameKey(plat::Key key);

  // ---- building a game (Load, in this order) ----
  // Intro and end music, click, item sound, correct and wrong, for the game's folder. The
  // item sound is `itemSound`, or the click when that is null.
  void LoadSounds(const wchar_t* itemSound = nullptr);
  // Instruction(s), your-turn prompt, wrong speech, rewards and number speech.
  void LoadSpeech(bool hasBackwards, bool hasNumbers);
  // The game's folder in data paths (china, house, ...), empty outside the games 1 to 10.
  std::wstring GameFolder() const;
  // The intro music, when the option is on.
  void PlayIntroMusic();
  // The level at entry: the stored item count lowered by one, not below `floor` (a stored 0
  // gives `zeroGives` when that is not 0); the profile keeps that value, `items` is it capped
  // at `ceiling`. Then the stored direction, the profile's rounds and successesNeeded.
  void EnterGame(unsigned floor, unsigned ceiling, unsigned zeroGives = 0);
  // BuildChrome, the start group, the information line, NewRound, StartIntroSpeech(Id()).
  void FinishLoad();
  void BuildChrome();
  // The start button and, when the stop option is on, the stop button.
  void BuildStartGroup();
  void PrepareInfoLine();

  // ---- the hooks of the round cycle (Update runs them once the chrome is built) ----
  // The game's own animations, first in the cycle of each pass.
  virtual void AdvanceField() {}
  // Shows or plays item `at` of the sequence (the round's last when `last`); returns how long
  // after now the next step of the presentation is due.
  virtual uint32_t PresentItem(int at, bool last);
  // After the last item has been presented: FinishPresentation(true) unless the game says
  // otherwise.
  virtual void EndPresentation() { FinishPresentation(true); }
  // The answer time ran out: UpdateRound has just failed the round.
  virtual void AnswerTimedOut() {}
  // The start button was pressed (StartPressed has run).
  virtual void RoundStarted() {}
  // A click on the field that the chrome did not take: the answer (AnswerCorrect,
  // AnswerWrong) or, in debug mode, a try outside it. False ends the click there; otherwise
  // the help button is looked at next.
  virtual bool ClickField(int x, int y);

  // ---- the round cycle ----
  // The current phase step may proceed: the clock is past the phase's deadline.
  bool PhaseDue() const;
  uint32_t PhaseDeadline() const { return phaseDeadline_; }
  // The round cycle goes on to `next`, whose step is due at `dueAt` (PhaseDue); without a
  // time the deadline stays as it was.
  void EnterPhase(GamePhase next, uint32_t dueAt) {
    phase_ = next;
    phaseDeadline_ = dueAt;
  }
  void EnterPhase(GamePhase next) { phase_ = next; }
  // The current phase's step is due at `dueAt` instead.
  void SetPhaseDue(uint32_t dueAt) { phaseDeadline_ = dueAt; }
  int SequenceLength() const { return static_cast<int>(sequence.size()); }
  // The feedback and hand-over steps of the round cycle, after the presentation step.
  void UpdateRound();
  void StartPressed();
  // One correctly recalled item: statistics and day points.
  void ScoreItem();
  // One point to the profile, shown on the score stone.
  void AddPoint();
  // The stop question (AskStop); asked only in PHASE_READY. True on Yes.
  bool ConfirmStop();
  // The common frame of NewRound: round += 1; after the last round the end music and
  // PHASE_GAME_END (false); otherwise the start button animates, PHASE_READY and sequencePos 0
  // (true), and the game builds its round.
  bool BeginNewRound();
  // The end of a presentation: reversed when backwards (if asked), the your-turn prompt, the
  // 40 s answer time, PHASE_ANSWER.
  void FinishPresentation(bool reverseWhenBackwards);

  // ---- answer handling (each game's ClickField) ----
  // The debounce, the stop button and the start button; true when the click ends there.
  bool ClickChrome(int x, int y);
  // A matching item: the correct sound, a tick on the item, then ItemAnsweredRight for the
  // whole sequence. True when the round is complete.
  bool AnswerCorrect(const CSprite& item);
  // The count of an item answered in order, after the game's own feedback: scored, a point,
  // sequencePos + 1; once `toAnswer` items are answered RoundSucceeded and PHASE_CORRECT for
  // the feedback time. True when the round is complete.
  bool ItemAnsweredRight(int toAnswer);
  // A wrong item: RoundFailed, the wrong sound, a cross on the item, the marker on
  // ExpectedItem(), PHASE_WRONG.
  void AnswerWrong(const CSprite& item);
  // The tick (right) or the cross at an answered item, centred on it, for a moment. Games that
  // judge an answer themselves call it; AnswerCorrect and AnswerWrong do.
  void MarkAnswer(const CSprite& item, bool right);
  // The same mark centred on (x, y): where an item's own face must stay readable (the number
  // test marks a digit at its corner).
  void MarkAnswerAt(float x, float y, bool right);
  // The help button plays the instruction of the current direction.
  void ClickHelp(int x, int y);
  void PlaceShowCorrect(const CSprite& item);

  // ---- levels ----
  // The game's level-up, when CountSolvedRound says the level rises: more items, a larger
  // field or the other direction. False keeps the failures counted (a turn to backwards).
  virtual bool RaiseLevel() { return true; }
  // RoundSucceeded's common core: the round's light shows it solved; true when the level rises
  // now (successes starts again and successesNeeded is set anew). The caller raises the level
  // and clears failures.
  bool CountSolvedRound();
  // RoundFailed's common core: records the failed round, shows it on the round's light and
  // counts it; true on the second failure in a row (the counters start again with a shorter
  // way back). The caller then lowers the level.
  bool CountFailedRound();
  // A level-up at `count` items forwards turns the game backwards with a short sequence: 2
  // items at level "1", else 3, shown on the direction sign. True when it turned; the caller
  // then leaves failures counted.
  bool TurnBackwardsAt(unsigned count);
  // successesNeeded for the profile's level: 3 for "1" and "2", 2 for "3", else 0.
  int SuccessesNeededAtEntry() const;
  bool StartLevelIs(const wchar_t* level) const;
  // The direction sign shows the current direction.
  void ShowDirection();
  // The day of this game: dayCounter[g] for games 1 to 9, else 0.
  int Day() const;

  // ---- position sets ----
  // Reads list n from folder + n + file; false (list unchanged) when it cannot be read.
  bool LoadPositionSets(int n, const std::wstring& folder, const std::wstring& file);
  // Reads list `items` again (every round when `everyRound`, else when the count is not the
  // last round's), shuffles it and returns its first set; null when the list is empty (the
  // file that lacks it has then been named on stderr once). Called before the round's
  // sequence is made.
  const PositionSet* ChoosePositionSet(const assets::PositionFiles& field, bool everyRound = false);

  // ---- sounds and drawing ----
  GameSounds& Sounds();
  // The game's rule for the current direction, from the language file; empty for a scene
  // without one.
  virtual std::wstring RuleText() const;
  // The rule is shown from now until `lengthMs` have passed, and for a few seconds at least.
  void ShowRuleFor(uint32_t lengthMs);
  // The instruction of the current direction.
  CSound& Instruction();
  // The chrome in the documented order; games call it after drawing their field.
  void DrawChrome();
  // Parts of the chrome, for a scene that draws only some of it (the number test): the phase
  // sign with its word, and the answer mark.
  void DrawPhaseSign();
  void DrawAnswerMark();
  // An item that plays from now until `until`, during the presentation: it gets the spotlight.
  void SpotlightUntil(const CSprite& item, uint32_t until) {
    spotlit_ = &item;
    spotlitUntil_ = until;
  }
  // The light behind the item that plays (Spotlit), so that it stands out from the others;
  // drawn by the game before the item itself.
  void DrawSpotlight();
  // The pointer position read by the last UpdatePointer.
  int pointerX = 0, pointerY = 0;
  // The hand pointer when the pointer is over a visible one of `items` (games' UpdatePointer).
  void HandOverVisible(std::span<const CSprite> items);

  // The start button and, with the stop option, the stop button, for Space and Enter before a
  // round (itemGroup holds the items during the answer).
  CKeyboardGroup startGroup;

  // ---- game state ----
  int sequencePos = 0;  // PRESENT: items shown; ANSWER: items answered correctly
  int round = 0;        // 1-based once NewRound has run
  int roundCount = 0;
  unsigned items = 0;  // items to remember this round
  int successes = 0;   // rounds solved since the last change of level
  int failures = 0;    // failed rounds in a row
  int successesNeeded = 0;
  unsigned visible = 0;      // items on the field, for games whose field grows
  int direction = 0;         // 0 forwards, 1 backwards
  int spokenDirection = -1;  // the direction whose instruction was last played
  uint32_t answerDeadline = 0;
  int infoShown = 0;
  std::vector<int> sequence;  // the round's items in presentation order

 private:
  enum class RoundOutcome : uint8_t { Open, Solved, Failed };
  GamePhase phase_ = PHASE_READY;
  uint32_t phaseDeadline_ = 0;  // when the current phase's step is due (PhaseDue)
  // The sign while the items are presented: watch, or listen when they are only heard.
  int PresentationSign() const { return style_.itemsHeard ? kSignListen : kSignWatch; }
  // How the current round went, for its light.
  void MarkRound(RoundOutcome outcome);

  // One step of PHASE_PRESENT: the next item, or the end of the presentation.
  void PresentationStep();

  const CSprite* spotlit_ = nullptr;  // the item SpotlightUntil named last, until spotlitUntil_
  uint32_t spotlitUntil_ = 0;
  void HandOffGame();
  void DebugKey(plat::Key key);
  void RebuildInfoLine();
  void UpdateToolTip(int x, int y);
  // The phase sign's picture and word for the current phase.
  void RefreshPhaseSign();
  RoundOutcome CurrentOutcome() const;

  static constexpr int kPositionLists = 13;  // list n for n = 1 .. 12
  std::array<std::vector<PositionSet>, kPositionLists> positionSets_;
  std::vector<RoundOutcome> outcomes_;  // by round, from round 1
  // The lowest item count, set by EnterGame; the level rules apply only when it is set.
  std::optional<unsigned> levelFloor_;
  AnswerMarkState answerMark_;
  uint32_t instructionUntil_ = 0;  // the end of the instruction spoken at a round's start
  int shownSign_ = kNoSign;        // the sign whose word the chrome holds
  std::unique_ptr<GameChrome> chrome_;
  const GameStyle style_;
  std::unique_ptr<GameSounds> sounds_;
  uint32_t ruleUntil_ = 0;  // the rule is shown until then
  bool soundNoticeGiven_ = false;
  // A game whose items are only heard, entered with neither sound nor spoken words, says so.
  void NoticeNoSound();
};
