#include "screens/stat_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/language.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "platform/warn.h"
#include "profile/profile.h"
#include "profile/shown_date.h"
#include "screens/stat_export.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kGrey = 0xFF808080,
                   kBlue = 0xFF0000FF, kPurple = 0xFF800080;
constexpr int kLabelSize = 16, kHeaderSize = 18;
// The profile line of the header, and "Choose a week:" right of it, ending short of the week
// buttons (at x 428, their middle at y 41).
constexpr float kHeaderLeft = 75, kProfileLineY = 33, kWeekButtonsX = 428,
                kWeekButtonsMiddle = 41, kHeaderGap = 10;
constexpr float kOffSurface = -1000;
constexpr float kIconWidth = 60, kIconHeight = 54;
constexpr float kMarker = 6;       // markers are filled squares of this side
constexpr int kGridLevels = 5;
constexpr int kItemScale = 10;     // the item-count graphs go up to ten items

// The overview grid: the first graph's origin, the steps between graphs.
constexpr float kOverviewX = 100, kOverviewY = 135, kOverviewStepX = 240, kOverviewStepY = 170;
constexpr float kSmallWidth = 120, kSmallHeight = 100;
constexpr float kSmallFirstPoint = 12, kSmallPointStep = 24;

// The game view: two graphs over all programme days.
constexpr float kViewX = 50, kViewPointsY = 145, kViewItemsY = 370;
constexpr float kViewWidth = 700, kViewHeight = 150, kViewGridEnd = 748;
constexpr float kViewFirstPoint = 64, kViewPointStep = 28, kViewAxisLabelX = 760;
constexpr float kViewIconX = 428, kViewIconY = 28;

float OverviewX(int g) { return kOverviewX + kOverviewStepX * static_cast<float>((g - 1) % 3); }
float OverviewY(int g) { return kOverviewY + kOverviewStepY * static_cast<float>((g - 1) / 3); }

}  // namespace

// ---- labels ---------------------------------------------------------------------------------

CSprite& CStatScreen::Labels::Get(const std::wstring& text, int size) {
  auto key = std::make_pair(size, text);
  auto found = sprites_.find(key);
  if (found != sprites_.end()) return *found->second;
  if (sprites_.size() > 1024) sprites_.clear();  // a bound, far above one page's labels
  auto sprite = std::make_unique<CSprite>();
  sprite->SetCanvas(canvas_);
  sprite->SetFont(size, 0);
  sprite->SetTextColour(kBlack);
  sprite->SetText(text);
  return *sprites_.emplace(std::move(key), std::move(sprite)).first->second;
}

void CStatScreen::Labels::Left(const std::wstring& text, int size, float x, float y) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(x, y);
  s.DrawText();
}

void CStatScreen::Labels::CentredOn(const std::wstring& text, int size, float centreX,
                                    float centreY) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(centreX - s.textWidth * 0.5f, centreY - s.textHeight * 0.5f);
  s.DrawText();
}

void CStatScreen::Labels::CentredUnder(const std::wstring& text, int size, float centreX,
                                       float top) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(centreX - s.textWidth * 0.5f, top);
  s.DrawText();
}

void CStatScreen::Labels::RightOfMiddle(const std::wstring& text, int size, float right,
                                        float middle) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(right - s.textWidth, middle - s.textHeight * 0.5f);
  s.DrawText();
}

void CStatScreen::Labels::LeftAbove(const std::wstring& text, int size, float x, float bottom) {
  CSprite& s = Get(text, size);
  s.SetTextPosition(x, bottom - s.textHeight);
  s.DrawText();
}

// ---- numbers ------------------------------------------------------------------------------

std::wstring CStatScreen::GridLabel(float value) {
  if (!(std::fabs(value) > 0) || !std::isfinite(value)) return L"0";
  // Round to two significant digits through the exponent form, then write the rounded value
  // with just the decimals those digits need.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.1e", static_cast<double>(value));
  const double rounded = std::strtod(scientific, nullptr);
  const char* e = std::strchr(scientific, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0;
  const int decimals = std::max(0, 1 - exponent);
  char fixed[64];
  std::snprintf(fixed, sizeof fixed, "%.*f", decimals, rounded);
  std::string s = fixed;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return std::wstring(s.begin(), s.end());
}

float CStatScreen::PointsScale(const std::vector<float>& values) {
  float largest = 0;
  for (float v : values) largest = std::max(largest, v);
  return std::floor(largest) + 1;
}

// ---- scene ------------------------------------------------------------------------------------

CStatScreen::CStatScreen() = default;  // the statistics screen keeps the base's own id

int CStatScreen::Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) {
  CGameBase::Init(back, window, buffer, prof);
  labels_.SetCanvas(backCanvas);
  if (profile) {
    // The line ends short of "Choose a week:"; a long name is shortened with "…".
    CSprite measure;
    measure.SetCanvas(backCanvas);
    measure.SetFont(kLabelSize, 0);
    measure.SetText(Text(txt::kChooseWeek));
    chooseWeekX_ = kWeekButtonsX - kHeaderGap - measure.textWidth;
    measure.SetTextWithin(Text(txt::kProfile), profile->name,
                          L" (" + Text(txt::kLevel) + L" " + profile->startLevel + L")",
                          chooseWeekX_ - kHeaderLeft - kHeaderGap);
    profileLine_ = measure.Text();
  }

  stopButton_.AddFrame(assets::buttons::kStop, backCanvas, 1, 0);
  stopButton_.SetPosition(10, 10);
  saveButton_.AddFrame(assets::buttons::kSave, backCanvas, 1, 0);
  saveButton_.SetPosition(800 - saveButton_.width - 10, 10);
  printButton_.AddFrame(assets::buttons::kPrint, backCanvas, 1, 0);
  printButton_.SetPosition(800 - 2 * printButton_.width - 20, 10);

  for (int g = 0; g < games::kSlots; ++g) {
    CSprite& icon = icons_[static_cast<size_t>(g)];
    icon.AddFrame(assets::kGameIcons[static_cast<size_t>(g)][0], backCanvas, 0, 0);
    icon.SetSize(kIconWidth, kIconHeight);
    icon.SetPosition(kOffSurface, kOffSurface);
    if (g >= 1) icon.SetPosition(OverviewX(g) + 125, OverviewY(g) - 15);
  }

  const int weeks = profile ? profile->programmeDays / CStatistics::kDaysPerWeek
                            : CStatistics::kWeeks;
  for (int i = 0; i < kWeekButtons; ++i) {
    CSprite& b = weekButtons_[static_cast<size_t>(i)];
    b.AddFrame(assets::buttons::kWeek[0], backCanvas, 1, 0);
    b.AddFrame(assets::buttons::kWeek[1], backCanvas, 1, 0);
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
  pointsButton.CentreTextOnSprite();
  itemsButton.CentreTextOnSprite();

  correctBar_.AddFrame(assets::stats::kCorrectBar, backCanvas, 1, 0);
  wrongBar_.AddFrame(assets::stats::kWrongBar, backCanvas, 1, 0);
  yesterday_.AddFrame(assets::stats::kYesterday, backCanvas, 1, 0);
  today_.AddFrame(assets::stats::kToday, backCanvas, 1, 0);
  Sounds().click.Open(assets::sounds::kClick);

  if (profile) profile->statistics.ComputeAggregates();
  StartIntroSpeech(kStatScene);
  if (profile && profile->LatestGameDay() >= 1)
    selectedWeek_ = std::min((profile->LatestGameDay() - 1) / CStatistics::kDaysPerWeek,
                             CStatistics::kWeeks - 1);
  return 1;
}

SceneId CStatScreen::Update() {
  CGameBase::Update();
  return nextSceneId;
}

int CStatScreen::Draw() {
  DrawPage();
  Present();
  return 1;
}

void CStatScreen::DrawPage() {
  backCanvas->Clear(kWhite);
  DrawHeader();
  if (selectedGame_ == 0) {
    DrawOverview();
  } else {
    DrawGameView();
  }
}

void CStatScreen::DrawHeader() {
  stopButton_.Draw();
  saveButton_.Draw();
  printButton_.Draw();
  if (profile) {
    labels_.Left(Text(txt::kProgressOn) + ShownDate(CProfile::TodayText(), profile->language),
                 kHeaderSize, 75, 8);
    labels_.Left(profileLine_, kLabelSize, kHeaderLeft, kProfileLineY);
    labels_.Left(Text(txt::kProgrammeDay) + std::to_wstring(profile->dayCounter[0]), kLabelSize,
                 75, 58);
  }
  backCanvas->FillRectangle(CBrush{kBlue}, 83, 88, kMarker, kMarker);
  labels_.Left(Text(txt::kForwards), kLabelSize, 93, 83);
  backCanvas->FillRectangle(CBrush{kPurple}, 222, 88, kMarker, kMarker);
  labels_.Left(Text(txt::kBackwards), kLabelSize, 232, 83);
  const float lineY = stopButton_.y + stopButton_.height + 34;
  backCanvas->DrawLine(CPen{kBlack, 1}, 0, lineY, 800, lineY);
}

void CStatScreen::DrawOverview() {
  labels_.RightOfMiddle(Text(txt::kChooseWeek), kLabelSize, kWeekButtonsX - kHeaderGap,
                        kWeekButtonsMiddle);
  const int chosenWeek = wholeProgramme_ ? kWholeProgramme : selectedWeek_;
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
  labels_.Left(Text(txt::kClickGame), kLabelSize, 220, 58);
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
    graph.scale = graph.points ? PointsScale(first.values) : static_cast<float>(kItemScale);
    graph.series.push_back(std::move(first));
    if (!graph.points) graph.series.push_back(std::move(second));
    DrawGraph(graph);
    icons_[gi].Draw();
  }
}

void CStatScreen::DrawGameView() {
  if (!profile) return;
  // The game's picture where the overview has its choices, so the page says what it shows.
  icons_[static_cast<size_t>(selectedGame_)].DrawAt(kViewIconX, kViewIconY);
  const CStatistics& s = profile->statistics;
  const auto gi = static_cast<size_t>(selectedGame_);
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

  Graph points = graph;
  points.y = kViewPointsY;
  points.points = true;
  points.valueLabel = Text(txt::kPoints);
  points.pointAxisLabelY = kViewPointsY + kViewHeight - 10;
  std::vector<float> all;
  for (int d = 0; d < CStatistics::kDays; ++d) all.push_back(s.dayAverage[static_cast<size_t>(d)][gi]);
  points.scale = PointsScale(all);
  all.resize(static_cast<size_t>(days));
  points.series.push_back({all, kBlue});
  DrawGraph(points);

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
}

void CStatScreen::DrawGraph(const Graph& graph) {
  const CPen black{kBlack, 1}, grey{kGrey, 1};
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
    const std::wstring label =
        graph.points ? GridLabel(static_cast<float>(k) * 20.0f / 100.0f * graph.scale)
                     : std::to_wstring(2 * k);
    labels_.RightOfMiddle(label, kLabelSize, x - 5, ly);
  }

  for (size_t j = 0; j < graph.pointLabels.size(); ++j) {
    const float px = graph.firstPoint + graph.pointStep * static_cast<float>(j);
    labels_.CentredUnder(graph.pointLabels[j], kLabelSize, px, base + 2);
  }

  for (const Series& series : graph.series) {
    const CPen pen{series.colour, 1};
    const CBrush brush{series.colour};
    bool havePrevious = false;
    float previousX = 0, previousY = 0;
    for (size_t j = 0; j < series.values.size(); ++j) {
      const float v = series.values[j];
      if (v < 0) continue;  // no data: the line jumps to the next value
      const float px = graph.firstPoint + graph.pointStep * static_cast<float>(j);
      const float py = base - v / graph.scale * graph.height;
      if (havePrevious) backCanvas->DrawLine(pen, previousX, previousY, px, py);
      backCanvas->FillRectangle(brush, px - kMarker / 2, py - kMarker / 2, kMarker, kMarker);
      havePrevious = true;
      previousX = px;
      previousY = py;
    }
  }
}

// ---- input --------------------------------------------------------------------------------------

int CStatScreen::OnMouseMove(int, uint32_t packedPosition) {
  const int x = PackedX(packedPosition), y = PackedY(packedPosition);
  bool hand = stopButton_.HitTest(x, y) || saveButton_.HitTest(x, y) || printButton_.HitTest(x, y);
  if (selectedGame_ == 0) {
    for (const CSprite& b : typeButtons_) hand = hand || b.HitTest(x, y);
    for (const CSprite& b : weekButtons_) hand = hand || (b.visible && b.HitTest(x, y));
    for (int g = games::kFirst; g <= games::kLast; ++g)
      hand = hand || icons_[static_cast<size_t>(g)].HitTest(x, y);
  }
  plat::SetCursor(hand ? plat::Cursor::Hand : plat::Cursor::Arrow);
  return 1;
}

int CStatScreen::OnMouseDown(int, uint32_t packedPosition) {
  const int x = PackedX(packedPosition), y = PackedY(packedPosition);
  CSound& click = Sounds().click;
  if (stopButton_.HitTest(x, y)) {
    click.Play(0);
    if (selectedGame_ != 0) {
      selectedGame_ = 0;
    } else {
      nextSceneId = kSettingsScene;
    }
    return 1;
  }
  if (saveButton_.HitTest(x, y)) {
    click.Play(0);
    SavePage();
    return 1;
  }
  if (printButton_.HitTest(x, y)) {
    click.Play(0);
    PrintPage();
    return 1;
  }
  if (selectedGame_ != 0) return 1;
  for (int type : {kPointsType, kItemCountType}) {
    if (typeButtons_[static_cast<size_t>(type)].HitTest(x, y)) {
      graphType_ = type;
      click.Play(0);
      return 1;
    }
  }
  for (int i = 0; i < kWeekButtons; ++i) {
    const CSprite& b = weekButtons_[static_cast<size_t>(i)];
    if (b.visible && b.HitTest(x, y)) {
      if (i == kWholeProgramme) {
        wholeProgramme_ = true;
      } else {
        selectedWeek_ = i;
        wholeProgramme_ = false;
      }
      return 1;
    }
  }
  for (int g = games::kFirst; g <= games::kLast; ++g) {
    if (icons_[static_cast<size_t>(g)].HitTest(x, y)) {
      selectedGame_ = g;
      return 1;
    }
  }
  return 1;
}

int CStatScreen::OnKeyDown(int key, int, uint32_t) {
  if (key == plat::vk::Escape) nextSceneId = kSettingsScene;
  return 1;
}

// ---- keeping the page -----------------------------------------------------------------------

void CStatScreen::SavePage() {
  if (!profile) return;
  DrawPage();  // the page itself, whatever the window shows now
  const std::wstring title = Text(txt::kTitle);
  const std::optional<std::wstring> documents = plat::DocumentsFolder();
  if (!documents) {
    plat::Warn("no documents folder is known; the page was not saved");
    plat::Tell(title, Text(txt::kPageNotSaved), true);
    return;
  }
  const std::wstring folder = *documents + L"/" + title;
  std::wstring png, csv;
  std::string error;
  if (stat_export::SavePageAndResults(*profile, folder, png, csv, error)) {
    plat::Tell(title, Text(txt::kPageSaved) + L"\n" + png + L"\n" + csv, false);
  } else {
    plat::Warn("the statistics page was not saved: %s", error.c_str());
    plat::Tell(title, Text(txt::kPageNotSaved) + L"\n" + folder, true);
  }
}

void CStatScreen::PrintPage() {
  if (!profile) return;
  DrawPage();
  const std::wstring title = Text(txt::kTitle);
  switch (plat::PrintBackBuffer(plat::ToUtf8(title + L" - " + profile->name))) {
    case plat::PrintOutcome::Sent:
      plat::Tell(title, Text(txt::kPagePrinted), false);
      break;
    case plat::PrintOutcome::NoPrinter:
      plat::Tell(title, Text(txt::kNoPrinter), false);
      break;
    case plat::PrintOutcome::Failed:
      plat::Tell(title, Text(txt::kPageNotPrinted), true);
      break;
  }
}
