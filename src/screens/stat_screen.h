// The statistics screen: the user's progress as line graphs on a white page. The overview shows
// one small graph per game for a chosen week (or the whole programme, week by week); clicking a
// game's picture shows that game over all programme days. Two kinds of values: the average
// points per recorded event, and the largest item count reached forwards and backwards.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/scene_base.h"
#include "media/game_list.h"
#include "media/label.h"
#include "media/sound.h"
#include "media/sprite.h"

class CStatScreen final : public CSceneBase {
 public:
  static constexpr int kWeekButtons = 6;  // weeks 1-5 and the whole programme
  static constexpr int kWholeProgramme = 5;
  static constexpr int kPointsType = 1, kItemCountType = 0;

  CStatScreen();

  void Draw() override;

  // The grid label of a points graph: the value with two significant digits, in fixed
  // notation without trailing zeros (0.8, 1.6, 4, 12), with the given decimal sign.
  static std::wstring GridLabel(float value, wchar_t decimalSign = L'.');
  // The scale of a points graph: the integer part of the largest value + 1 (1 without data).
  static float PointsScale(const std::vector<float>& values);

  int SelectedGame() const { return selectedGame_; }  // 0: the overview
  int SelectedWeek() const { return selectedWeek_; }  // 0-4, or 5 for the whole programme
  bool WholeProgramme() const { return wholeProgramme_; }
  int GraphType() const { return graphType_; }
  const CSprite& WeekButton(int i) const { return weekButtons_[static_cast<size_t>(i)]; }
  const CSprite& TypeButton(int type) const { return typeButtons_[static_cast<size_t>(type)]; }
  const CSprite& GameIcon(int g) const { return icons_[static_cast<size_t>(g)]; }
  const CSprite& StopButton() const { return stopButton_; }
  const CSprite& SaveButton() const { return saveButton_; }
  const CSprite& PrintButton() const { return printButton_; }
  // The header's "Profile: name (level n)", the name whole: on screen on one or two lines, on
  // paper on one.
  const CLabel& ProfileWords() const { return profileWords_; }
  const CLabel& PaperProfileWords() const { return paperProfileWords_; }
  // The words under the stop, print and save buttons; under a game's picture its name; over
  // the week buttons what they are for.
  const CLabel& BackWords() const { return backWords_; }
  const CLabel& PrintWords() const { return printWords_; }
  const CLabel& SaveWords() const { return saveWords_; }
  const CLabel& GameName(int g) const { return iconNames_[static_cast<size_t>(g)]; }
  const CLabel& ChooseWeekWords() const { return chooseWeek_; }
  // The page as it is saved and printed: without the screen's buttons, their words and the
  // hint, with the whole name, the date and what the graphs show. The screen shows it again
  // at its next pass.
  void DrawPaperPage();

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;

 private:
  // Black labels, each text rendered once per size and kept for later frames.
  class Labels {
   public:
    void SetCanvas(CCanvas* canvas) { canvas_ = canvas; }
    CSprite& Get(const std::wstring& text, int size);
    void Left(const std::wstring& text, int size, float x, float y);
    void CentredUnder(const std::wstring& text, int size, float centreX, float top);
    void RightOfMiddle(const std::wstring& text, int size, float right, float middle);
    void LeftAbove(const std::wstring& text, int size, float x, float bottom);

   private:
    CCanvas* canvas_ = nullptr;
    std::map<std::pair<int, std::wstring>, std::unique_ptr<CSprite>> sprites_;
  };

  // One graph: its axes, grid, labels and series, as the two views lay them out.
  struct Series {
    std::vector<float> values;  // per point; negative: no data
    uint32_t colour;
  };
  struct Graph {
    float x, y;             // top of the vertical axis
    float width, height;    // axis lengths
    float gridEnd;          // right end of the grid lines
    float firstPoint, pointStep;
    std::vector<std::wstring> pointLabels;
    std::wstring valueLabel, pointAxisLabel;
    float pointAxisLabelX, pointAxisLabelY;
    float scale;
    bool points;  // points type (labels from the scale) or item-count type (2, 4, ..., 10)
    std::vector<Series> series;
  };

  void DrawPage(bool paper);
  void DrawHeader(bool paper);
  // The colours of the series the graphs show, with their names, from (x, y).
  void DrawLegend(float x, float y, bool points);
  void DrawOverview(bool paper);
  void DrawGameView(bool paper);
  void DrawGraph(const Graph& graph);
  void SavePage();
  void PrintPage();

  CSprite stopButton_, saveButton_, printButton_;
  CSound click_;
  std::array<CSprite, games::kSlots> icons_;
  std::array<CSprite, kWeekButtons> weekButtons_;
  std::array<CSprite, 2> typeButtons_;  // by graph type: 0 item counts, 1 points
  CSprite correctBar_, wrongBar_, yesterday_, today_;
  Labels labels_;
  std::wstring profileLine_;
  CLabel profileWords_, paperProfileWords_;
  CLabel backWords_, printWords_, saveWords_, chooseWeek_, viewName_;
  std::array<CLabel, games::kSlots> iconNames_;
  wchar_t decimalSign_ = L'.';
  float hintY_ = 80;  // the hint's line, under the programme day where the header put it
  int selectedGame_ = 0;
  int selectedWeek_ = 0;
  bool wholeProgramme_ = false;
  int graphType_ = kPointsType;
};
