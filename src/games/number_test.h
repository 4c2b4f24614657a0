// The number test: a digit-span test. The program speaks a series of digits and the user
// repeats it on nine digit buttons, first in the order heard (forwards), later in reverse
// order (backwards). The span starts at two digits and grows after every two series; a
// direction ends after two failed series at one span or after its longest span (5 forwards,
// 6 backwards). At the end the test shows a result class 1, 2 or 3, explains it (the longest
// series remembered each way) and keeps it in the profile folder's number test file, with
// the profile chosen on the login screen; its end screen lists that profile's last results
// until the user clicks or presses a key, or a minute has passed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/game_base.h"
#include "media/asset_table.h"
#include "media/label.h"
#include "media/sprite.h"
#include "profile/number_test_results.h"

class CNumberTest : public CGameBase {
 public:
  static constexpr int kButtons = 10;  // entry 0 has no picture and is never hit
  // The spans of the series, as the data holds them.
  static constexpr unsigned kFirstSpan = assets::numbertest::kFirstSpan;
  static constexpr unsigned kLongestForwards = assets::numbertest::kLongestForwards;
  static constexpr unsigned kLongestBackwards = assets::numbertest::kLongestBackwards;

  CNumberTest();
  ~CNumberTest() override;

  void UpdatePointer() override;
  // The base's sign, but after a series it shows how that series went (the test has no
  // rounds of its own); none once the result is there.
  int PhaseSign() const override;
  void Draw() override;
  void NewRound() override;

  // ---- read-only view (tests and drivers) ----
  unsigned Span() const { return items; }
  int Trial() const { return trial_; }
  int SpanFailures() const { return spanFailures_; }
  int ForwardScore() const { return forwardScore_; }
  int BackwardScore() const { return backwardScore_; }
  bool Finished() const { return finished_; }
  const std::wstring& ResultText() const { return result_.Text(); }
  const CSprite& Button(int digit) const { return buttons_[static_cast<size_t>(digit)]; }
  const CSprite& ScoreLine() const { return scoreLine_; }
  // The class of a total of correct series: 1 up to 6, 2 from 7 to 10, 3 from 11.
  static int ResultClass(int total);
  // The series that count towards the total: spans 2-5 forwards and 3-6 backwards, two each.
  static constexpr int kCountedSeries =
      2 * static_cast<int>(kLongestForwards - kFirstSpan + 1) +
      2 * static_cast<int>(kLongestBackwards - kFirstSpan);
  // The most digits of a series repeated correctly so far in a direction (0: none yet).
  int LongestSeries(int dir) const { return longest_[dir == 1 ? 1 : 0]; }
  // The profile the result is kept for (chosen on the login screen), or empty.
  const std::wstring& Subject() const { return subject_; }
  // The results the end screen lists: the subject's last ones, newest first.
  const std::vector<NumberTestResult>& LastResults() const { return lastResults_; }
  // Every text of the end screen, top to bottom (empty until the test has ended).
  std::vector<std::wstring> EndScreenTexts() const;
  // What the screen says without sound: the rule of the direction (over the buttons), the
  // words at the start button, the direction beside its sign; the end screen's line that names
  // the profile.
  const CLabel& Rule() const { return rule_; }
  const CLabel& StartWords() const { return startWords_; }
  const CSprite& DirectionWord() const { return directionWord_; }
  const CLabel& LastResultsLine() const { return lastResultsLine_; }
  static constexpr size_t kResultsShown = 5;

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void KeyPressed(plat::Key key) override;
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  // The buttons show for the answer.
  void EndPresentation() override;
  void AnswerTimedOut() override { lastSeriesRight_ = false; }
  // The rule and the direction's word for the current direction.
  void ShowDirectionWords();
  // Counts a judged series and applies the span progression and the stopping rule.
  void RecordSeries(bool correct);
  void LoadSeries();
  void SetResultText();
  void SetScoreLineText();
  // The end of the test by its stopping rule: the result is kept, the end screen made.
  void KeepResult();
  void BuildEndScreen();
  bool OnEndScreen() const { return finished_ && Phase() == PHASE_GAME_END; }

 private:
  static constexpr int kNoTarget = -1, kStartTarget = 10, kStopTarget = 11;
  // What a click there would press: a digit 1-9, the start or stop button, or nothing.
  int ClickTarget(int x, int y) const;
  // The press debounce; true when the press counts.
  bool PressAllowed(int target);

  std::array<CSprite, kButtons> buttons_;
  CSprite result_;
  CSprite scoreLine_;
  int trial_ = 0;
  int spanFailures_ = 0;
  int forwardScore_ = 0;
  int backwardScore_ = 0;
  bool finished_ = false;
  int lastTarget_ = kNoTarget;
  uint32_t lastPressTime_ = 0;
  std::array<int, 2> longest_{};  // by direction
  std::wstring subject_;
  std::vector<NumberTestResult> lastResults_;
  CSprite resultsPanel_;
  std::vector<std::unique_ptr<CSprite>> endLabels_;  // the panel's texts and the hint below
  std::vector<std::wstring> endTexts_;               // every text of the end screen, top to bottom
  CLabel groupMeaning_;                              // what the group means
  CLabel lastResultsLine_;                           // "Last results: <name>", the name whole
  CLabel rule_, startWords_;
  CSprite directionWord_;
  int shownDirection_ = -1;  // the direction the rule and the word were made for
  bool lastSeriesRight_ = false;
};
