// The base of every scene: the interface the frame drives, the members it relies on, and the
// machinery the memory games share (round cycle, levels, scoring, chrome, sounds and speech,
// position sets, the debug line, the end-of-game hand-off).
//
// Screens derive from CGameBase too and pay for none of the game machinery: construction
// loads nothing, the chrome exists only once BuildChrome ran and the sound slots only once a
// scene opens or plays one. Screens use Init, Update (which steps the spoken introduction),
// StartIntroSpeech, ClickAllowed, ConfirmStop, the keyboard groups, ScreenKey and Text.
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
#include "game/main_window.h"
#include "game/position_set.h"
#include "game/scene.h"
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

class CGameBase : public CScene {
 public:
  using enum GamePhase;

  CGameBase();
  // A scene that called InitGame hands its result to the profile and saves it.
  ~CGameBase() override;
  CGameBase(const CGameBase&) = delete;
  CGameBase& operator=(const CGameBase&) = delete;

  // Stores the four borrowed pointers, loads what the scene shows and plays; returns 1.
  int Init(CCanvas* backCanvas, CCanvas* windowCanvas, CBackBuffer* backBuffer,
           CProfile* profile) override;
  // Once per pass: the next SceneId (SCENE_STAY to stay). The base steps the spoken
  // introduction and, once the chrome is built, the chrome's animations, the information
  // line and the round cycle: AdvanceField, the presentation step (PresentItem, then
  // EndPresentation) and UpdateRound. A scene that overrides it calls it first.
  SceneId Update() override;
  // The pointer shape for the pointer position; the base part covers the chrome.
  virtual void UpdatePointer();
  // Draws the whole back buffer and presents it; returns 1.
  int Draw() override = 0;
  // Once the chrome is built: ClickChrome, then ClickField, then ClickHelp.
  int OnMouseDown(int buttonState, uint32_t packedPosition) override;
  int OnMouseUp(int buttonState, uint32_t packedPosition) override;
  // Tool tips of the chrome, then UpdatePointer.
  int OnMouseMove(int buttonState, uint32_t packedPosition) override;
  // The game keys: Enter, Escape, Space, F1 and, in debug mode, the debug keys.
  int OnKeyDown(int key, int unused, uint32_t keyData) override;
  int OnKeyUp(int key, int unused, uint32_t keyData) override;
  virtual int NewRound() { return 1; }
  // A solved round. In a game that entered its level with EnterGame: CountSolvedRound, and
  // when the level rises RaiseLevel; failures start again unless RaiseLevel says otherwise.
  virtual void RoundSucceeded();
  // A failed round. In a game that entered its level with EnterGame: CountFailedRound, and
  // on the second failure in a row one item fewer, not below EnterGame's floor.
  virtual void RoundFailed();

  // Shows (1) or hides (any other value) the pointer whatever earlier calls did.
  void ShowPointer(int show);

  void SetMainWindow(WindowHandle window) override { mainWindow = window; }
  SceneId OwnSceneId() const { return sceneId; }

  // ---- read-only view of the game state (the frame's drivers and tests inspect it) ----
  const CKeyboardGroup& ItemGroup() const { return itemGroup; }
  // The item in the spotlight: the one given to SpotlightUntil while the presentation lasts and
  // its time has not run out; else null.
  const CSprite* Spotlit() const;
  GamePhase Phase() const { return phase; }
  int SequencePos() const { return sequencePos; }
  int Round() const { return round; }
  int RoundCount() const { return roundCount; }
  unsigned Items() const { return items; }
  unsigned Visible() const { return visible; }
  int Successes() const { return successes; }
  int Failures() const { return failures; }
  int SuccessesNeeded() const { return successesNeeded; }
  int Direction() const { return direction; }
  int SpokenDirection() const { return spokenDirection; }
  uint32_t PhaseDeadline() const { return phaseDeadline; }
  uint32_t AnswerDeadline() const { return answerDeadline; }
  const std::vector<int>& Sequence() const { return sequence; }
  bool InfoShown() const { return infoShown != 0; }
  bool IntroSpeechStarted() const { return introSpeechStarted != 0; }
  const CIntroSpeech* IntroSpeech() const { return introSpeech_.get(); }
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
  // The item the player should answer next, or null.
  const CSprite* ExpectedSprite() const { return ExpectedItem(); }
  bool AnswerMarkShown() const;
  const std::vector<PositionSet>& PositionSets(int n) const;
  // The captions of the scene's speech (null before it watched any), and where they stand.
  const CCaptions* Captions() const { return captions_.get(); }
  virtual CaptionPlace CaptionArea() const;
  // The game's rule in one line while it is shown (during the instruction and after the help
  // button), else empty.
  std::wstring ShownRule() const;

 protected:
  // ---- building a game (Init, in this order) ----
  // Stores the pointers, gives itemGroup the main window, and arranges the end-of-game
  // hand-off when the scene is destroyed (games 1 to 9).
  void InitGame(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof);
  // Intro and end music, click, item sound, correct and wrong, for the game's folder. The
  // item sound is `itemSound`, or the click when that is null.
  void LoadSounds(const wchar_t* itemSound = nullptr);
  // Instruction(s), your-turn prompt, wrong speech, rewards and number speech.
  void LoadSpeech(bool hasBackwards, bool hasNumbers);
  // The game's folder in data paths (china, house, ...), empty outside the games 1 to 10.
  std::wstring GameFolder() const;
  // A key for plat::WarnOncePerKey that is reported once per scene object: a scene made
  // again reports again, as a new game on the same files does.
  std::string ReportKey(const std::wstring& what) const;
  // The intro music, when the option is on.
  void PlayIntroMusic();
  // The level at entry: the stored item count lowered by one, not below `floor` (a stored 0
  // gives `zeroGives` when that is not 0); the profile keeps that value, `items` is it capped
  // at `ceiling`. Then the stored direction, the profile's rounds and successesNeeded.
  void EnterGame(unsigned floor, unsigned ceiling, unsigned zeroGives = 0);
  // BuildChrome, the start group, the information line, NewRound, StartIntroSpeech(sceneId);
  // returns 1 (Init's result).
  int FinishGameInit();
  void BuildChrome();
  // The start button and, when the stop option is on, the stop button.
  void BuildStartGroup();
  void PrepareInfoLine();
  // The spoken introduction of scene s for the guided profile; false when it does not apply.
  bool StartIntroSpeech(SceneId s);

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
  uint32_t Now() const;
  // The current phase step may proceed: the clock is past phaseDeadline.
  bool PhaseDue() const;
  int SequenceLength() const { return static_cast<int>(sequence.size()); }
  // The feedback and hand-over steps of the round cycle, after the presentation step.
  void UpdateRound();
  void StartPressed();
  // Mouse-down debounce: at most one accepted click per 400 ms.
  bool ClickAllowed();
  // One correctly recalled item: statistics and day points.
  void ScoreItem();
  // One point to the profile, shown on the score stone.
  void AddPoint();
  // The stop question; asked only in PHASE_READY. True on Yes.
  bool ConfirmStop();
  // The stop question in any phase (the brick game asks it while the ball flies). True on Yes.
  bool AskStop();
  // The common frame of NewRound: round += 1; after the last round the end music and
  // PHASE_GAME_END (false); otherwise the start button animates and PHASE_READY (true), and
  // the game builds its round.
  bool BeginNewRound();
  // The end of a presentation: reversed when backwards (if asked), the your-turn prompt, the
  // 40 s answer time, PHASE_ANSWER.
  void FinishPresentation(bool reverseWhenBackwards);

  // ---- answer handling (each game's OnMouseDown) ----
  // The debounce, the stop button and the start button. A value: the click ends with it.
  std::optional<int> ClickChrome(int x, int y);
  // A matching item: scored, a point, the correct sound, a tick on the item, sequencePos + 1;
  // when the sequence is complete RoundSucceeded and PHASE_CORRECT. True when the round is
  // complete.
  bool AnswerCorrect(const CSprite& item);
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
  // The item the player should answer next (the show-correct marker goes there).
  virtual const CSprite* ExpectedItem() const { return nullptr; }
  void PlaceShowCorrect(const CSprite& item);
  // Feedback time after the last answer of a round (the windows game uses 1500).
  uint32_t answerFeedbackMs = 2000;
  // The sign shown while the items are presented: kSignWatch, or kSignListen in the games
  // whose items are only heard (they tell a player who can neither hear nor read them so).
  int presentationSign = kSignWatch;
  // The phase sign's left edge, right of the start button (further right in a game with an
  // item below the field); the captions stand right of its badge.
  float phaseSignX = 92;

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
  // Text `number` of the profile's language; empty without a profile.
  std::wstring Text(unsigned number) const;
  // The direction sign shows the current direction.
  void ShowDirection();
  // The day of this game: dayCounter[g] for games 1 to 9, else 0.
  int Day() const;
  bool Option(int index) const;

  // ---- position sets ----
  // Reads list n from folder + n + file; false (list unchanged) when it cannot be read.
  bool LoadPositionSets(int n, const std::wstring& folder, const std::wstring& file);
  // Reads list `items` again when `reload`, shuffles it and returns its first set; null when
  // the list is empty (the file that lacks it has then been named on stderr once).
  const PositionSet* ChoosePositionSet(const assets::PositionFiles& field, bool reload);

  // ---- screens ----
  // Whether this key-down of `key` is its first since it was let go, noting it held. Each key is
  // held on its own (keyHeld holds back every key while any is down).
  bool FirstPress(int key);
  // A screen's keys: Space steps itemGroup, Enter clicks its current item, Escape leads to
  // `escapeTo`. False for any other key.
  bool ScreenKey(int key, SceneId escapeTo);

  // ---- sounds and drawing ----
  GameSounds& Sounds();
  // Shows the words of the clips of `set` while they play (when the profile shows spoken
  // words, or `always`); the set lives as long as the scene or is forgotten first.
  void WatchCaptions(CSound& set, bool always = false);
  void ForgetCaptions(const CSound& set);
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
  // Draws the captions and the rule over the picture, then shows the back buffer.
  void Present();
  // The pointer position read by the last UpdatePointer.
  int pointerX = 0, pointerY = 0;
  // The hand pointer when the pointer is over a visible one of `items` (games' UpdatePointer).
  void HandOverVisible(std::span<const CSprite> items);

  // ---- the members the frame relies on ----
  CCanvas* backCanvas = nullptr;
  CCanvas* windowCanvas = nullptr;
  CBackBuffer* backBuffer = nullptr;
  WindowHandle mainWindow = nullptr;
  CProfile* profile = nullptr;
  SceneId sceneId = 0;
  SceneId nextSceneId = SCENE_STAY;
  int keyHeld = 0;
  std::vector<int> heldKeys_;  // the keys FirstPress noted down and not yet let go
  CKeyboardGroup itemGroup;
  CKeyboardGroup startGroup;

  // ---- game state ----
  GamePhase phase = PHASE_READY;
  int sequencePos = 0;      // PRESENT: items shown; ANSWER: items answered correctly
  int round = 0;            // 1-based once NewRound has run
  int roundCount = 0;
  unsigned items = 0;       // items to remember this round
  int successes = 0;        // rounds solved since the last change of level
  int failures = 0;         // failed rounds in a row
  int successesNeeded = 0;
  unsigned visible = 0;     // items on the field, for games whose field grows
  int direction = 0;        // 0 forwards, 1 backwards
  int spokenDirection = -1; // the direction whose instruction was last played
  uint32_t phaseDeadline = 0;
  uint32_t answerDeadline = 0;
  uint32_t nextClickTime = 0;
  int introSpeechStarted = 0;
  int infoShown = 0;
  std::vector<int> sequence;  // the round's items in presentation order
  CSprite background;
  // The show-correct marker's frames, read by BuildChrome: a game whose items are not round
  // may name a ring of their shape (the common ring, assets::chrome::kShowCorrect, is taken
  // when that names no picture).
  std::wstring showCorrectFrames;

 private:
  enum class RoundOutcome : uint8_t { Open, Solved, Failed };
  // How the current round went, for its light.
  void MarkRound(RoundOutcome outcome);

  // One step of PHASE_PRESENT: the next item, or the end of the presentation.
  void PresentationStep();
  static unsigned NextSerial();

  const CSprite* spotlit_ = nullptr;  // the item SpotlightUntil named last, until spotlitUntil_
  uint32_t spotlitUntil_ = 0;
  void HandOffGame();
  void DebugKey(int key);
  void RebuildInfoLine();
  void UpdateToolTip(int x, int y);
  // The phase sign's picture and word for the current phase.
  void RefreshPhaseSign();
  RoundOutcome CurrentOutcome() const;
  // A click at a position, sent through the main window as a real one would be.
  void SimulateClick(int x, int y);

  static constexpr int kPositionLists = 13;  // list n for n = 1 .. 12
  std::array<std::vector<PositionSet>, kPositionLists> positionSets_;
  std::vector<RoundOutcome> outcomes_;  // by round, from round 1
  // The lowest item count, set by EnterGame; the level rules apply only when it is set.
  std::optional<unsigned> levelFloor_;
  AnswerMarkState answerMark_;
  uint32_t instructionUntil_ = 0;  // the end of the instruction spoken at a round's start
  int shownSign_ = kNoSign;  // the sign whose word the chrome holds
  std::unique_ptr<GameChrome> chrome_;
  std::unique_ptr<GameSounds> sounds_;
  std::unique_ptr<CIntroSpeech> introSpeech_;
  std::unique_ptr<CCaptions> captions_;
  uint32_t ruleUntil_ = 0;  // the rule is shown until then
  bool presented_ = false;  // a picture of the scene has been shown
  bool soundNoticeGiven_ = false;
  // A game whose items are only heard, entered with neither sound nor spoken words, says so.
  void NoticeNoSound();
  bool handOff_ = false;
  const unsigned serial_;  // this scene object among those made in the run
};
