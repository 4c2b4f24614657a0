/*
 * Draws the user's results as line graphs into the back buffer, for the window or for paper, and
 * turns clicks into a choice of week, value type or game. Load builds the sprites, labels and
 * button places once; after that the pointer handlers change a few selection fields and Draw
 * paints the whole page again from them. DrawPage clears the canvas, draws the header and then one
 * of two views, which fill a Graph and hand it to DrawGraph. The header has to come before the
 * overview, because it measures where the line under the programme day goes. Saving and printing
 * first redraw the page in its paper form, since both take their picture from the back buffer.
 */
#include "screens/stat_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/dialogs.h"
#include "media/language.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "platform/warn.h"
#include "profile/profile.h"
#include "profile/shown_date.h"
#include "screens/stat_export.h"

namespace {

// Colours are written as alpha, red, green, blue; the leading FF makes them opaque.
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGrey = 0xFF808080,
                   kBlue = 0xFF0000FF, kPurple = 0xFF800080;
constexpr int kLabelSize = 16, kHeaderSize = 18;
// The header, on the left: the date, the profile line (one line, or two for a long name), the
// programme day and the hint under it, all ending short of the week buttons (from x 428).
// Right of them the week buttons, "Choose a week:" under them and the legend under that.
constexpr float kHeaderLeft = 75, kDateY = 8, kProfileLineY = 33, kTallDateY = 3,
                kTallProfileLineY = 25, kDayGap = 5, kHintGap = 1;
// The on-screen profile line may be 428 - 10 - 75 = 343 pixels wide, so it ends 10 pixels short of
// the week buttons.
constexpr float kWeekButtonsX = 428, kHeaderGap = 10, kRightColumnEnd = 655;
constexpr float kChooseWeekY = 55, kLegendY = 78, kPaperRight = 790;
// Sprites that must not appear are parked here, far outside the 800 pixel wide page.
constexpr float kOffSurface = -1000;
constexpr float kIconWidth = 60, kIconHeight = 54;
// Markers are filled squares of this side, joined by lines of this width: large enough for
// older eyes on small graphs.
constexpr float kMarker = 10;
constexpr int kLineWidth = 3;
// The words under the buttons, and a game's name under its picture (between the graph's grid
// and the next graph's labels: from 121 to 209 pixels right of the graph's origin).
constexpr float kWordsGap = 2, kNameLeftMost = 121, kNameWidth = 88;
// The game view: the game's name right of its picture; each graph's legend right of its name.
constexpr float kViewNameGap = 10, kViewLegendX = 130;
// Five levels on a scale of ten give the item labels 2, 4, ..., 10. DrawGraph writes those as 2 *
// k, so this number, kItemScale and that formula must change together.
constexpr int kGridLevels = 5;
constexpr int kItemScale = 10;     // the item-count graphs go up to ten items

// The overview grid: the first graph's origin, the steps between graphs.
constexpr float kOverviewX = 100, kOverviewY = 135, kOverviewStepX = 240, kOverviewStepY = 170;
constexpr float kSmallWidth = 120, kSmallHeight = 100;
// Measured from the graph's origin: five days stand at 12, 36, 60, 84 and 108, inside the 120
// pixel axis.
constexpr float kSmallFirstPoint = 12, kSmallPointStep = 24;

// The game view: two graphs over all programme days.
constexpr float kViewX = 50, kViewPointsY = 145, kViewItemsY = 370;
constexpr float kViewWidth = 700, kViewHeight = 150, kViewGridEnd = 748;
// The first point is a page position, not an offset: 14 pixels right of the axis at x 50. A 25th
// day would stand at 64 + 24 * 28 = 736, still short of the grid's end at 748.
constexpr float kViewFirstPoint = 64, kViewPointStep = 28, kViewAxisLabelX = 760;
constexpr float kViewIconX = 428, kViewIconY = 28;

// Game g's graph in the overview, at its menu place.
float OverviewX(int g) {
  // The remainder of the menu place gives the column and, in OverviewY, the quotient gives the
  // row. The first column starts at x 100, the second at 340.
  return kOverviewX +
         kOverviewStepX * static_cast<float>(games::MenuPlace(g) % games::kGridColumns);
}
float OverviewY(int g) {
  return kOverviewY +
         kOverviewStepY * static_cast<float>(games::MenuPlace(g) / games::kGridColumns);
}

}  // namespace

// ---- labels ---------------------------------------------------------------------------------

CSprite& CStatScreen::Labels::Get(const std::wstring& text, int size) {
  // The size is part of the key, so the same words in two sizes are two sprites.
  auto key = std::make_pair(size, text);
  auto found = sprites_.find(key);
  if (found != sprites_.end()) return *found->second;
  // Clearing destroys the sprites that earlier calls returned by reference. A caller may therefore
  // keep a reference only until the next Get with a text that might be new; asking again for a
  // text already held returns above and never clears.
  if (sprites_.size() > 1024) sprites_.clear();  // a bound, far above one page's labels
  auto sprite = std::make_unique<CSprite>();
  sprite->SetCanvas(canvas_);
  sprite->SetFont(size, 0);
  sprite->SetTextColour(kBlack);
  sprite->SetText(text);
  // The map owns the sprite through a pointer, so later insertions do not move it and the returned
  // reference survives them.
  return *sprites_.emplace(std::move(key), std::move(sprite)).first->second;
}

// The position is set anew at each call because the sprite is shared: the same word can be drawn
// at several places in one frame.
void CStatScreen::Labels::Left(const std::wstring& text, int size, float x, float y) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(x, y);
  s.DrawText();
}

void CStatScreen::Labels::CentredUnder(const std::wstring& text, int size, float centreX,
                                       float top) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(centreX - s.textWidth * 0.5f, top);
  s.DrawText();
}

// The text ends at `right` and its half height lies on `middle`, which lines grid labels up with
// their grid line whatever their width.
void CStatScreen::Labels::RightOfMiddle(const std::wstring& text, int size, float right,
                                        float middle) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(right - s.textWidth, middle - s.textHeight * 0.5f);
  s.DrawText();
}

// The text stands on `bottom`: its top is found by subtracting its measured height.
void CStatScreen::Labels::LeftAbove(const std::wstring& text, int size, float x, float bottom) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(x, bottom - s.textHeight);
  s.DrawText();
}

// ---- numbers ------------------------------------------------------------------------------

std::wstring CStatScreen::GridLabel(float value, wchar_t decimalSign) {
  // Written as "not greater than zero" so that NaN is caught together with zero; infinity is
  // caught by the second test.
  if (!(std::fabs(value) > 0) || !std::isfinite(value)) return L"0";
  // Round to two significant digits through the exponent form, then write the rounded value
  // with just the decimals those digits need.
  char scientific[32];
  // One digit after the point in exponent form is two significant digits: 0.84 becomes "8.4e-01"
  // and 123 becomes "1.2e+02".
  std::snprintf(scientific, sizeof scientific, "%.1e", static_cast<double>(value));
  const double rounded = std::strtod(scientific, nullptr);
  const char* e = std::strchr(scientific, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0;
  // The second significant digit sits 1 - exponent places after the point: 0.84 (exponent -1)
  // needs two decimals, 1.6 (exponent 0) one, and 120 (exponent 2) none.
  const int decimals = std::max(0, 1 - exponent);
  // Long enough for any float: the largest has 39 digits before the point, and the smallest needs
  // 46 decimals.
  char fixed[64];
  std::snprintf(fixed, sizeof fixed, "%.*f", decimals, rounded);
  std::string s = fixed;
  // Zeros are stripped only behind a decimal point; without this test "120" would shrink to "12".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    // A value such as "4.0" has become "4." by now, so the bare point goes too.
    if (s.back() == '.') s.pop_back();
  }
  std::wstring label(s.begin(), s.end());
  std::replace(label.begin(), label.end(), L'.', decimalSign);
  return label;
}

float CStatScreen::PointsScale(const std::vector<float>& values) {
  // Starting from zero keeps negative values, which mean no data, out of the result. The scale is
  // thus at least 1, so DrawGraph can divide by it, and the largest value stays below the top: 3.7
  // gives 4, and 4 gives 5.
  float largest = 0;
  for (float v : values) largest = std::max(largest, v);
  return std::floor(largest) + 1;
}

// ---- scene ------------------------------------------------------------------------------------

CStatScreen::CStatScreen() : CSceneBase(kStatScene) {}

// Builds what the drawing and input code relies on. The profile may be missing: the buttons are
// still set up then, but the profile line stays unset and week 1 stays selected.
void CStatScreen::Load() {
  labels_.SetCanvas(backCanvas);
  if (profile) {
    // The level stays together on its line (a space that does not break).
    profileLine_ = Text(txt::kProfile) + profile->name + L" (" + Text(txt::kLevel) + L"\u00A0" +
                   profile->startLevel + L")";
    // The name whole: on screen up to the week buttons, on two lines where it needs them; on
    // paper across the page.
    // A name so long that even two lines do not hold it takes three, in smaller type.
    const CLabel::Style line{.size = kLabelSize,
                             .minSize = kLabelSize - 2,
                             .bold = 0,
                             .colour = kBlack,
                             .centred = false,
                             .breakWords = true};
    // The same line is laid out twice, 343 pixels wide for the screen and 790 - 75 = 715 for
    // paper, so switching between the two needs no new layout at draw time.
    profileWords_.Set(backCanvas, profileLine_, kWeekButtonsX - kHeaderGap - kHeaderLeft, line);
    paperProfileWords_.Set(backCanvas, profileLine_, kPaperRight - kHeaderLeft,
                           CLabel::Style{.size = kLabelSize,
                                         .bold = 0,
                                         .colour = kBlack,
                                         .maxLines = 3,
                                         .centred = false,
                                         .breakWords = true});
    // The language's sign is taken only when it is exactly one character; otherwise the point
    // remains.
    const std::wstring sign = Text(txt::kDecimalSign);
    if (sign.size() == 1) decimalSign_ = sign[0];
  }
  chooseWeek_.Set(backCanvas, Text(txt::kChooseWeek), kRightColumnEnd - kWeekButtonsX,
                  CLabel::Style{.size = kLabelSize, .bold = 0, .maxLines = 1, .centred = false});
  chooseWeek_.PlaceAt(kWeekButtonsX, kChooseWeekY);

  stopButton_.AddFrame(assets::buttons::kStop, backCanvas, 1, 0);
  stopButton_.SetPosition(10, 10);
  saveButton_.AddFrame(assets::buttons::kSave, backCanvas, 1, 0);
  saveButton_.SetPosition(800 - saveButton_.width - 10, 10);
  printButton_.AddFrame(assets::buttons::kPrint, backCanvas, 1, 0);
  // Counted from the right edge: two button widths and two gaps of 10, which puts it left of the
  // save button when both are equally wide.
  printButton_.SetPosition(800 - 2 * printButton_.width - 20, 10);
  // Each button says what it does, under it.
  for (auto [words, text, button] : {std::tuple{&backWords_, txt::kWordBack, &stopButton_},
                                     std::tuple{&printWords_, txt::kWordPrint, &printButton_},
                                     std::tuple{&saveWords_, txt::kWordSave, &saveButton_}}) {
    // The words may be 10 pixels wider than the button on either side. They are placed after the
    // buttons have their positions, because the place is taken from the button's area.
    words->Set(backCanvas, Text(text), button->width + 2 * kHeaderGap,
               CLabel::Style{.size = kLabelSize, .maxLines = 1});
    words->PlaceUnder(tooltip::HitArea(*button), kWordsGap);
  }

  for (int g = 0; g < games::kSlots; ++g) {
    CSprite& icon = icons_[static_cast<size_t>(g)];
    icon.AddFrame(assets::GameIcon(g, 0), backCanvas, 0, 0);
    icon.SetSize(kIconWidth, kIconHeight);
    // Slot 0 is no game, as selectedGame_ 0 means the overview, so its icon stays parked; the
    // others get their places just below.
    icon.SetPosition(kOffSurface, kOffSurface);
    if (g >= 1) {
      icon.SetPosition(OverviewX(g) + 125, OverviewY(g) - 15);
      // Its name under it, clear of its graph's grid on the left.
      CLabel& name = iconNames_[static_cast<size_t>(g)];
      // The games' names are consecutive texts, with game 1 at kFirstGameName.
      name.Set(backCanvas, Text(txt::kFirstGameName + static_cast<unsigned>(g - 1)), kNameWidth,
               CLabel::Style{.size = kLabelSize, .bold = 0});
      name.PlaceUnder(tooltip::HitArea(icon), kWordsGap);
      const float leftMost = OverviewX(g) + kNameLeftMost;
      // A wide name under its picture could reach into the graph. Its left edge is held at 121
      // pixels from the graph's origin, one past the grid's end at 120.
      if (name.Box().left < leftMost) name.PlaceAt(leftMost, name.Box().top);
    }
  }

  // Whole weeks only: 12 programme days give 2 weeks with 5 days each. Without a profile every
  // week counts as available.
  const int weeks = profile ? profile->programmeDays / CStatistics::kDaysPerWeek
                            : CStatistics::kWeeks;
  for (int i = 0; i < kWeekButtons; ++i) {
    CSprite& b = weekButtons_[static_cast<size_t>(i)];
    b.AddFrame(assets::buttons::kWeek[0], backCanvas, 1, 0);
    b.AddFrame(assets::buttons::kWeek[1], backCanvas, 1, 0);
    // Places go by index, so the whole-programme button keeps the last place even when weeks
    // before it are hidden.
    b.SetPosition(kWeekButtonsX + static_cast<float>(i) * (b.width + 5), 30);
    b.SetFont(kLabelSize, 0);
    b.SetTextColour(kBlack);
    b.SetText(i == kWholeProgramme ? Text(txt::kWholeProgramme) : std::to_wstring(i + 1));
    b.CentreTextOnSprite();
    if (i != kWholeProgramme && i >= weeks) {  // a week beyond the programme
      b.visible = 0;
      b.SetPosition(kOffSurface, kOffSurface);
    }
  }

  // The array index is the graph type itself, which lets the drawing and click loops use the type
  // directly.
  CSprite& pointsButton = typeButtons_[kPointsType];
  CSprite& itemsButton = typeButtons_[kItemCountType];
  for (CSprite* b : {&pointsButton, &itemsButton}) {
    b->AddFrame(assets::buttons::kStatType[0], backCanvas, 1, 0);
    b->AddFrame(assets::buttons::kStatType[1], backCanvas, 1, 0);
    b->SetFont(kLabelSize, 0);
    b->SetTextColour(kBlack);
  }
  pointsButton.SetPosition(428, 5);
  itemsButton.SetPosition(428 + pointsButton.width + 5, 5);
  pointsButton.SetText(Text(txt::kPoints));
  itemsButton.SetText(Text(txt::kItems));
  // The text is centred last, once the button's position and words are both set.
  pointsButton.CentreTextOnSprite();
  itemsButton.CentreTextOnSprite();

  correctBar_.AddFrame(assets::stats::kCorrectBar, backCanvas, 1, 0);
  wrongBar_.AddFrame(assets::stats::kWrongBar, backCanvas, 1, 0);
  yesterday_.AddFrame(assets::stats::kYesterday, backCanvas, 1, 0);
  today_.AddFrame(assets::stats::kToday, backCanvas, 1, 0);
  click_.Open(assets::sounds::kClick);

  // Done once here; the drawing code afterwards only reads the statistics.
  if (profile) profile->statistics.ComputeAggregates();
  StartIntroSpeech(kStatScene);
  // Opens on the week of the latest game day, counted from 1: day 5 gives index 0, day 7 gives (7
  // - 1) / 5 = 1. Later days are held at the last week, and without any game day the first week
  // stays.
  if (profile && profile->LatestGameDay() >= 1)
    selectedWeek_ = std::min((profile->LatestGameDay() - 1) / CStatistics::kDaysPerWeek,
                             CStatistics::kWeeks - 1);
}

// Nothing on the page moves by itself; what it shows changes through the input handlers.
void CStatScreen::Step() {
}

void CStatScreen::Draw() {
  DrawPage(false);
  Present();
}

// Leaves the paper page in the back buffer without presenting it, so the window keeps its picture
// until the next Draw.
void CStatScreen::DrawPaperPage() { DrawPage(true); }

void CStatScreen::DrawPage(bool paper) {
  backCanvas->Clear(kWhite);
  // Must run before DrawOverview, which places its hint or its paper caption at the hintY_ set
  // here.
  DrawHeader(paper);
  if (selectedGame_ == 0) {
    DrawOverview(paper);
  } else {
    DrawGameView(paper);
  }
}

void CStatScreen::DrawHeader(bool paper) {
  if (!paper) {
    for (CSprite* button : {&stopButton_, &saveButton_, &printButton_}) button->Draw();
    for (CLabel* words : {&backWords_, &saveWords_, &printWords_}) words->Draw();
  }
  if (profile) {
    // A name on two lines moves the lines above and below it closer.
    CLabel& profileWords = paper ? paperProfileWords_ : profileWords_;
    // Applies to paper as well, where a very long name can also break into several lines.
    const bool tall = profileWords.LineCount() > 1;
    labels_.Left(Text(txt::kProgressOn) + ShownDate(CProfile::TodayText(), profile->language),
                 kHeaderSize, kHeaderLeft, tall ? kTallDateY : kDateY);
    profileWords.PlaceAt(kHeaderLeft, tall ? kTallProfileLineY : kProfileLineY);
    profileWords.Draw();
    const tooltip::Area box = profileWords.Box();
    CSprite& day =
        labels_.Get(Text(txt::kProgrammeDay) + std::to_wstring(profile->dayCounter[0]), kLabelSize);
    // The programme day follows the real height of the profile line; the extra gap is dropped for
    // a tall name to save room above the separating line.
    const float dayY = box.top + box.height + (tall ? 0 : kDayGap);
    day.SetTextPosition(kHeaderLeft, dayY);
    day.DrawText();
    hintY_ = dayY + day.textHeight + kHintGap;
  }
  // The game view has no legend up here because it draws one beside each of its graphs.
  if (selectedGame_ == 0) DrawLegend(kWeekButtonsX, kLegendY, graphType_ == kPointsType);
  // DrawOverview uses the same sum to decide whether the hint still fits above this line, so the
  // two must stay equal.
  const float lineY = stopButton_.y + stopButton_.height + 34;
  backCanvas->DrawLine(CPen{kBlack, 1}, 0, lineY, 800, lineY);
}

// Lays its entries out in a row. The lambda holds x by reference and moves it on after each entry;
// as x is a copy of the caller's value, the caller sees no change.
void CStatScreen::DrawLegend(float x, float y, bool points) {
  const auto entry = [&](uint32_t colour, unsigned text) {
    // This reference stays valid through the Left call below, which looks up the same text and
    // size and so inserts nothing.
    CSprite& words = labels_.Get(Text(text), kLabelSize);
    backCanvas->FillRectangle(CBrush{colour}, x, y + (words.textHeight - kMarker) * 0.5f, kMarker,
                              kMarker);
    labels_.Left(Text(text), kLabelSize, x + kMarker + 5, y);
    // The next entry starts after the marker, its gap, the words and 20 pixels: words 80 wide move
    // x by 10 + 5 + 80 + 20 = 115.
    x += kMarker + 5 + words.textWidth + 2 * kHeaderGap;
  };
  if (points) {
    entry(kBlue, txt::kAveragePoints);
  } else {
    entry(kBlue, txt::kForwards);
    entry(kPurple, txt::kBackwards);
  }
}

void CStatScreen::DrawOverview(bool paper) {
  // The whole programme is a separate flag, so selectedWeek_ keeps its value meanwhile; here the
  // two are folded into one button index.
  const int chosenWeek = wholeProgramme_ ? kWholeProgramme : selectedWeek_;
  if (paper) {
    // What the graphs show, where the screen has its buttons' hint.
    const std::wstring week = wholeProgramme_
                                  ? Text(txt::kWholeProgrammeShown)
                                  : Text(txt::kWeek) + L" " + std::to_wstring(selectedWeek_ + 1);
    labels_.Left(week + L" \u00B7 " + Text(graphType_ == kPointsType ? txt::kPoints : txt::kItems),
                 kLabelSize, kHeaderLeft, hintY_);
  } else {
    chooseWeek_.Draw();
    for (int i = 0; i < kWeekButtons; ++i) {
      CSprite& b = weekButtons_[static_cast<size_t>(i)];
      if (!b.visible) continue;
      b.SetFrame(i == chosenWeek ? 1 : 0);
      b.Draw();
      b.DrawText();
    }
    for (int type : {kPointsType, kItemCountType}) {
      CSprite& b = typeButtons_[static_cast<size_t>(type)];
      b.SetFrame(type == graphType_ ? 1 : 0);
      b.Draw();
      b.DrawText();
    }
    // Under the programme day, where it fits above the line (a name on three lines leaves
    // no room for it).
    CSprite& hint = labels_.Get(Text(txt::kClickGame), kLabelSize);
    if (hintY_ + hint.textHeight <= stopButton_.y + stopButton_.height + 34) {
      hint.SetTextPosition(kHeaderLeft, hintY_);
      hint.DrawText();
    }
  }
  // Without a profile the page still has its buttons, but no graphs, pictures or names.
  if (!profile) return;

  const CStatistics& s = profile->statistics;
  const int w = selectedWeek_;
  // A week shows its five days; the whole programme its own weeks, no more.
  const int points = wholeProgramme_ ? std::clamp(profile->programmeDays / CStatistics::kDaysPerWeek,
                                                  1, CStatistics::kWeeks)
                                     : CStatistics::kDaysPerWeek;
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    const auto gi = static_cast<size_t>(g);
    Graph graph{};
    graph.x = OverviewX(g);
    graph.y = OverviewY(g);
    graph.width = kSmallWidth;
    graph.height = kSmallHeight;
    graph.gridEnd = graph.x + kSmallWidth;
    // Five points (the days of a week) stand 24 apart; fewer weeks share the axis as widely.
    graph.pointStep = points == CStatistics::kDaysPerWeek ? kSmallPointStep
                                                          : kSmallWidth / static_cast<float>(points);
    // Fewer or more than five points are centred in equal shares of the axis: three weeks give a
    // step of 40 and points at 20, 60 and 100.
    graph.firstPoint = points == CStatistics::kDaysPerWeek ? graph.x + kSmallFirstPoint
                                                           : graph.x + graph.pointStep * 0.5f;
    graph.points = graphType_ == kPointsType;
    graph.valueLabel = Text(graph.points ? txt::kPoints : txt::kItems);
    graph.pointAxisLabel = Text(wholeProgramme_ ? txt::kWeek : txt::kDay);
    graph.pointAxisLabelX = graph.x + 130;
    graph.pointAxisLabelY = graph.y + 90;
    Series first{{}, kBlue}, second{{}, kPurple};
    for (int j = 0; j < points; ++j) {
      const auto ji = static_cast<size_t>(j);
      // Index of the day within the programme, from 0; its label is one higher. Week index 1 with
      // j 2 is day index 7, labelled "8".
      const auto di = static_cast<size_t>(CStatistics::kDaysPerWeek * w + j);
      graph.pointLabels.push_back(
          std::to_wstring(wholeProgramme_ ? j + 1 : CStatistics::kDaysPerWeek * w + j + 1));
      if (graph.points) {
        first.values.push_back(wholeProgramme_ ? s.weekAverage[ji][gi] : s.dayAverage[di][gi]);
      } else {
        first.values.push_back(wholeProgramme_ ? s.weekMaxForward[ji][gi]
                                               : s.dayMaxForward[di][gi]);
        second.values.push_back(wholeProgramme_ ? s.weekMaxBackward[ji][gi]
                                                : s.dayMaxBackward[di][gi]);
      }
    }
    // Worked out before the values are moved away below. Each points graph has a scale of its own,
    // so equal heights in two games need not mean equal points; item graphs share the fixed scale
    // of ten.
    graph.scale = graph.points ? PointsScale(first.values) : static_cast<float>(kItemScale);
    graph.series.push_back(std::move(first));
    // Points have a single series; the backward values exist only for item counts.
    if (!graph.points) graph.series.push_back(std::move(second));
    DrawGraph(graph);
    icons_[gi].Draw();
    iconNames_[gi].Draw();
  }
}

// Screen and paper look the same here, so the argument is not used.
void CStatScreen::DrawGameView(bool) {
  if (!profile) return;
  // The game's picture and name where the overview has its choices, so the page says what it
  // shows.
  icons_[static_cast<size_t>(selectedGame_)].DrawAt(kViewIconX, kViewIconY);
  // The name was set and placed when the game's picture was clicked.
  viewName_.Draw();
  const CStatistics& s = profile->statistics;
  const auto gi = static_cast<size_t>(selectedGame_);
  // Held within the statistics' own length, because this count indexes the day arrays below.
  const int days = std::clamp(profile->programmeDays, 0, CStatistics::kDays);

  Graph graph{};
  graph.x = kViewX;
  graph.width = kViewWidth;
  graph.height = kViewHeight;
  graph.gridEnd = kViewGridEnd;
  graph.firstPoint = kViewFirstPoint;
  graph.pointStep = kViewPointStep;
  graph.pointAxisLabel = Text(txt::kDay);
  graph.pointAxisLabelX = kViewAxisLabelX;
  for (int d = 0; d < days; ++d) graph.pointLabels.push_back(std::to_wstring(d + 1));

  // Both graphs start as copies of the common layout, so what is set in `graph` applies to each.
  Graph points = graph;
  points.y = kViewPointsY;
  points.points = true;
  points.valueLabel = Text(txt::kPoints);
  points.pointAxisLabelY = kViewPointsY + kViewHeight - 10;
  std::vector<float> all;
  // The scale is taken over all days the statistics hold, and only then is the list cut to the
  // programme's days. Cutting first could change the scale.
  for (int d = 0; d < CStatistics::kDays; ++d) all.push_back(s.dayAverage[static_cast<size_t>(d)][gi]);
  points.scale = PointsScale(all);
  all.resize(static_cast<size_t>(days));
  points.series.push_back({all, kBlue});
  DrawGraph(points);
  // The top is found just as LeftAbove finds it for the value label, so the legend stands level
  // with that label.
  DrawLegend(kViewX + kViewLegendX,
             points.y - 10 - labels_.Get(points.valueLabel, kLabelSize).textHeight, true);

  Graph items = graph;
  items.y = kViewItemsY;
  items.points = false;
  items.valueLabel = Text(txt::kItems);
  items.pointAxisLabelY = kViewItemsY + kViewHeight - 10;
  items.scale = static_cast<float>(kItemScale);
  Series forwards{{}, kBlue}, backwards{{}, kPurple};
  for (int d = 0; d < days; ++d) {
    forwards.values.push_back(s.dayMaxForward[static_cast<size_t>(d)][gi]);
    backwards.values.push_back(s.dayMaxBackward[static_cast<size_t>(d)][gi]);
  }
  items.series.push_back(std::move(forwards));
  items.series.push_back(std::move(backwards));
  DrawGraph(items);
  DrawLegend(kViewX + kViewLegendX,
             items.y - 10 - labels_.Get(items.valueLabel, kLabelSize).textHeight, false);
}

// Paints the axes, grid and labels first and the series last, so lines and markers lie over the
// grid. Positions come from the caller; only the heights of grid levels and values are worked out
// here.
void CStatScreen::DrawGraph(const Graph& graph) {
  const CPen black{kBlack, 1}, grey{kGrey, 1};
  // The base is the height of value zero; y grows downwards, so larger values are subtracted from
  // it.
  const float x = graph.x, y = graph.y, base = graph.y + graph.height;
  backCanvas->DrawLine(black, x, y, x, base);
  backCanvas->DrawLine(black, x, base, x + graph.width, base);
  labels_.Left(graph.pointAxisLabel, kLabelSize, graph.pointAxisLabelX, graph.pointAxisLabelY);
  labels_.LeftAbove(graph.valueLabel, kLabelSize, x, y - 10);

  const float levelStep = graph.height / kGridLevels;
  for (int k = 1; k <= kGridLevels; ++k) {
    const float ly = base - levelStep * static_cast<float>(k);
    backCanvas->DrawLine(black, x, ly, x + 2, ly);
    backCanvas->DrawLine(grey, x + 2, ly, graph.gridEnd, ly);
    // Level k stands for k fifths of the scale: a scale of 4 gives 0.8, 1.6, 2.4, 3.2 and 4.
    const std::wstring label =
        graph.points ? GridLabel(static_cast<float>(k) * 20.0f / 100.0f * graph.scale, decimalSign_)
                     : std::to_wstring(2 * k);
    labels_.RightOfMiddle(label, kLabelSize, x - 5, ly);
  }

  for (size_t j = 0; j < graph.pointLabels.size(); ++j) {
    // The same formula places the markers below, which keeps each label under its point.
    const float px = graph.firstPoint + graph.pointStep * static_cast<float>(j);
    labels_.CentredUnder(graph.pointLabels[j], kLabelSize, px, base + 2);
  }

  // Series are painted in order, so where two values coincide the later one covers the earlier.
  for (const Series& series : graph.series) {
    const CPen pen{series.colour, kLineWidth};
    const CBrush brush{series.colour};
    // Reset for each series, so no line joins one series to the next.
    bool havePrevious = false;
    float previousX = 0, previousY = 0;
    for (size_t j = 0; j < series.values.size(); ++j) {
      const float v = series.values[j];
      if (v < 0) continue;  // no data: the line jumps to the next value
      const float px = graph.firstPoint + graph.pointStep * static_cast<float>(j);
      // The value's share of the scale becomes its share of the axis: 5 on a scale of 10 and a
      // height of 100 lies 50 pixels above the base. Zero is a real value and sits on the base
      // line.
      const float py = base - v / graph.scale * graph.height;
      // The first value has nothing to join to, so a series with a single value shows as one
      // marker.
      if (havePrevious) backCanvas->DrawLine(pen, previousX, previousY, px, py);
      backCanvas->FillRectangle(brush, px - kMarker / 2, py - kMarker / 2, kMarker, kMarker);
      havePrevious = true;
      previousX = px;
      previousY = py;
    }
  }
}

// ---- input --------------------------------------------------------------------------------------

void CStatScreen::PointerMoved(int x, int y) {
  bool hand = stopButton_.HitTest(x, y) || saveButton_.HitTest(x, y) || printButton_.HitTest(x, y);
  // The choices below exist only in the overview. In the game view the icons keep their overview
  // places, so without this test the hand would appear over nothing.
  if (selectedGame_ == 0) {
    for (const CSprite& b : typeButtons_) hand = hand || b.HitTest(x, y);
    for (const CSprite& b : weekButtons_) hand = hand || (b.visible && b.HitTest(x, y));
    for (int g = games::kFirst; g <= games::kLast; ++g)
      hand = hand || icons_[static_cast<size_t>(g)].HitTest(x, y);
  }
  plat::SetCursor(hand ? plat::Cursor::Hand : plat::Cursor::Arrow);
}

// The first area hit takes the click and the rest is skipped. What changes here is mostly state,
// which the next Draw shows.
void CStatScreen::PointerPressed(int x, int y) {
  if (stopButton_.HitTest(x, y)) {
    click_.Play(0);
    // Goes back one level: from a game to the overview, and from the overview to the settings.
    if (selectedGame_ != 0) {
      selectedGame_ = 0;
    } else {
      SwitchTo(kSettingsScene);
    }
    return;
  }
  if (saveButton_.HitTest(x, y)) {
    click_.Play(0);
    SavePage();
    return;
  }
  if (printButton_.HitTest(x, y)) {
    click_.Play(0);
    PrintPage();
    return;
  }
  // In a game's view only the three buttons above react; the overview's areas are not on the page.
  if (selectedGame_ != 0) return;
  for (int type : {kPointsType, kItemCountType}) {
    if (typeButtons_[static_cast<size_t>(type)].HitTest(x, y)) {
      graphType_ = type;
      click_.Play(0);
      return;
    }
  }
  for (int i = 0; i < kWeekButtons; ++i) {
    const CSprite& b = weekButtons_[static_cast<size_t>(i)];
    if (b.visible && b.HitTest(x, y)) {
      // Only the flag is set, so the week chosen before remains stored.
      if (i == kWholeProgramme) {
        wholeProgramme_ = true;
      } else {
        selectedWeek_ = i;
        wholeProgramme_ = false;
      }
      return;
    }
  }
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    if (icons_[static_cast<size_t>(g)].HitTest(x, y)) {
      selectedGame_ = g;
      // The name gets what is left of the right column beside the picture: 655 - 428 - 60 - 10 =
      // 157 pixels.
      viewName_.Set(backCanvas, Text(txt::kFirstGameName + static_cast<unsigned>(g - 1)),
                    kRightColumnEnd - kViewIconX - kIconWidth - kViewNameGap,
                    CLabel::Style{.size = kHeaderSize, .maxLines = 1, .centred = false});
      // Centred on the picture's height: a name 20 pixels high starts at 28 + (54 - 20) / 2 = 45.
      viewName_.PlaceAt(kViewIconX + kIconWidth + kViewNameGap,
                        kViewIconY + (kIconHeight - viewName_.Height()) * 0.5f);
      return;
    }
  }
}

void CStatScreen::KeyPressed(plat::Key key) {
  // Leaves for the settings from either view, unlike the stop button, which first closes a game's
  // view.
  if (key == plat::Key::Escape) SwitchTo(kSettingsScene);
}

// ---- keeping the page -----------------------------------------------------------------------

void CStatScreen::SavePage() {
  if (!profile) return;
  // Has to come before SavePageAndResults, which stores the back buffer as it finds it.
  DrawPaperPage();  // the page itself, whatever the window shows now
  const std::wstring title = Text(txt::kTitle);
  const std::optional<std::wstring> documents = plat::DocumentsFolder();
  if (!documents) {
    plat::Warn("no documents folder is known; the page was not saved");
    dialogs::Tell(title, Text(txt::kPageNotSaved), true);
    return;
  }
  const std::wstring folder = *documents + L"/" + title;
  std::wstring png, csv;
  std::string error;
  if (stat_export::SavePageAndResults(*profile, folder, png, csv, error)) {
    dialogs::Tell(title, Text(txt::kPageSaved) + L"\n" + png + L"\n" + csv, false);
  } else {
    // The detailed error goes to the warning; the user is shown the folder that was tried.
    plat::Warn("the statistics page was not saved: %s", error.c_str());
    dialogs::Tell(title, Text(txt::kPageNotSaved) + L"\n" + folder, true);
  }
}

void CStatScreen::PrintPage() {
  if (!profile) return;
  DrawPaperPage();
  const std::wstring title = Text(txt::kTitle);
  // Prints the back buffer, hence the paper page drawn just before; the text passed along joins
  // the title and the profile's name.
  switch (plat::PrintBackBuffer(plat::ToUtf8(title + L" - " + profile->name))) {
    case plat::PrintOutcome::Sent:
      dialogs::Tell(title, Text(txt::kPagePrinted), false);
      break;
    case plat::PrintOutcome::NoPrinter:
      // A missing printer is told with the same flag as success; only a failed print passes true.
      dialogs::Tell(title, Text(txt::kNoPrinter), false);
      break;
    case plat::PrintOutcome::Failed:
      dialogs::Tell(title, Text(txt::kPageNotPrinted), true);
      break;
  }
}
