// The number test: a digit-span test. The program speaks a series of digits and the user
// repeats it on nine digit buttons, first in the order heard (forwards), later in reverse
// order (backwards). The span starts at two digits and grows after every two series; a
// direction ends after two failed series at one span or after its longest span (5 forwards,
// 6 backwards). At the end the screen shows a result class 1, 2 or 3; nothing is stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/game_base.h"
#include "media/language.h"
#include "media/sprite.h"

class CNumberTest : public CGameBase {
 public:
  static constexpr int kButtons = 10;  // entry 0 has no picture and is never hit
  static constexpr unsigned kFirstSpan = 2;
  static constexpr unsigned kLongestForwards = 5, kLongestBackwards = 6;

  CNumberTest();
  ~CNumberTest() override;

  int Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) override;
  SceneId Update() override;
  void UpdatePointer() override;
  int Draw() override;
  int OnMouseDown(int buttonState, uint32_t packedPosition) override;
  int OnKeyDown(int key, int unused, uint32_t keyData) override;
  int NewRound() override;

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
  // The series file for a direction, span and trial: data/testnumbers/fw1a.txt and so on.
  static std::wstring SeriesPath(int direction, unsigned span, int trial);
  // The class of a total of correct series: 1 up to 6, 2 from 7 to 10, 3 from 11.
  static int ResultClass(int total);

 protected:
  // Counts a judged series and applies the span progression and the stopping rule.
  void RecordSeries(bool correct);
  void LoadSeries();
  void SetResultText();
  void SetScoreLineText();

 private:
  static constexpr int kNoTarget = -1, kStartTarget = 10, kStopTarget = 11;
  // What a click there would press: a digit 1-9, the start or stop button, or nothing.
  int ClickTarget(int x, int y) const;
  // The press debounce; true when the press counts.
  bool PressAllowed(int target);

  // Only for the name of the language, which names the speech folder.
  CLanguage language_;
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
};
