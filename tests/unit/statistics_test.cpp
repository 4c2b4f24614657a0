#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data_folder.h"
#include "media/text_file.h"
#include "profile/statistics.h"

namespace {

bool SameCounts(const CStatistics& a, const CStatistics& b) {
  return a.correctForward == b.correctForward && a.correctBackward == b.correctBackward &&
         a.failedForward == b.failedForward && a.failedBackward == b.failedBackward &&
         a.itemPoints == b.itemPoints;
}

TEST(Statistics, RecordsCountItemsAndPointsWithinBounds) {
  auto s = std::make_unique<CStatistics>();
  s->RecordCorrectItem(0, 1, 4, true);
  EXPECT_EQ(s->correctBackward[0][1][4], 1);
  EXPECT_EQ(s->itemPoints[0][1][4], 9);
  s->RecordCorrectItem(0, 1, 4, false);
  EXPECT_EQ(s->correctForward[0][1][4], 1);
  EXPECT_EQ(s->itemPoints[0][1][4], 13);
  s->RecordFailedRound(24, 9, 9, false);
  s->RecordFailedRound(24, 9, 9, true);
  EXPECT_EQ(s->failedForward[24][9][9], 1);
  EXPECT_EQ(s->failedBackward[24][9][9], 1);

  auto before = std::make_unique<CStatistics>(*s);
  for (auto [d, g, n] : {std::tuple{25, 1, 1}, {-1, 1, 1}, {0, 10, 1}, {0, -1, 1}, {0, 1, 10},
                         {0, 1, -1}}) {
    s->RecordCorrectItem(d, g, n, false);
    s->RecordFailedRound(d, g, n, true);
  }
  EXPECT_TRUE(SameCounts(*s, *before));
}

TEST(Statistics, DayAggregates) {
  auto s = std::make_unique<CStatistics>();
  s->RecordCorrectItem(3, 2, 3, false);
  s->RecordCorrectItem(3, 2, 3, false);
  s->RecordFailedRound(3, 2, 4, false);
  s->ComputeAggregates();
  EXPECT_FLOAT_EQ(s->dayMaxForward[3][2], 3.0f);
  EXPECT_FLOAT_EQ(s->dayMaxBackward[3][2], -1.0f);
  EXPECT_FLOAT_EQ(s->dayAverage[3][2], 2.0f);  // (3 + 3) / 3 events
  EXPECT_FLOAT_EQ(s->dayAverage[3][1], -1.0f);
  EXPECT_FLOAT_EQ(s->dayMaxForward[4][2], -1.0f);

  // Backwards items count for the backwards maximum and earn 5 more.
  s->RecordCorrectItem(3, 2, 2, true);
  s->ComputeAggregates();
  EXPECT_FLOAT_EQ(s->dayMaxBackward[3][2], 2.0f);
  EXPECT_FLOAT_EQ(s->dayAverage[3][2], (3 + 3 + 7) / 4.0f);
}

TEST(Statistics, WeekAggregatesAndRepeatability) {
  auto s = std::make_unique<CStatistics>();
  s->RecordCorrectItem(2, 5, 6, false);  // only day 2 of week 0 has results
  s->RecordCorrectItem(7, 5, 4, false);  // week 1: days 5-9
  s->RecordCorrectItem(9, 5, 5, true);
  s->RecordFailedRound(9, 5, 5, true);
  s->ComputeAggregates();
  EXPECT_FLOAT_EQ(s->weekMaxForward[0][5], 6.0f);
  EXPECT_FLOAT_EQ(s->weekMaxBackward[0][5], -1.0f);
  EXPECT_FLOAT_EQ(s->weekAverage[0][5], 6.0f);
  EXPECT_FLOAT_EQ(s->weekMaxForward[1][5], 4.0f);
  EXPECT_FLOAT_EQ(s->weekMaxBackward[1][5], 5.0f);
  EXPECT_FLOAT_EQ(s->weekAverage[1][5], (4 + 10) / 3.0f);
  EXPECT_FLOAT_EQ(s->weekAverage[2][5], -1.0f);
  EXPECT_FLOAT_EQ(s->weekMaxForward[4][5], -1.0f);

  auto first = std::make_unique<CStatistics>(*s);
  s->ComputeAggregates();
  EXPECT_EQ(s->dayAverage, first->dayAverage);
  EXPECT_EQ(s->dayMaxForward, first->dayMaxForward);
  EXPECT_EQ(s->weekAverage, first->weekAverage);
  EXPECT_EQ(s->weekMaxBackward, first->weekMaxBackward);

  s->Reset();
  EXPECT_TRUE(SameCounts(*s, CStatistics()));
  EXPECT_FLOAT_EQ(s->dayMaxForward[2][5], -1.0f);
  EXPECT_FLOAT_EQ(s->weekAverage[0][5], -1.0f);
}

TEST(Statistics, HugeCountsNeitherWrapNorOverflowTheAverages) {
  auto s = std::make_unique<CStatistics>();
  for (int d = 0; d < 5; ++d) {
    for (int n = 0; n < 10; ++n) {
      s->correctForward[d][1][n] = 2147483647;
      s->itemPoints[d][1][n] = 2147483647;
    }
  }
  s->RecordCorrectItem(0, 1, 9, false);
  EXPECT_EQ(s->correctForward[0][1][9], 2147483647);
  EXPECT_EQ(s->itemPoints[0][1][9], 2147483647);
  s->ComputeAggregates();
  EXPECT_FLOAT_EQ(s->weekAverage[0][1], 1.0f);
}

std::vector<std::string> StaLines(const std::vector<std::pair<int, std::string>>& changes) {
  std::vector<std::string> lines(CStatistics::kLines, "0");
  for (const auto& [index, value] : changes) lines[static_cast<size_t>(index)] = value;
  return lines;
}

TEST(Statistics, FileOrderAndWriteThenReadGiveIdenticalCounts) {
  DataFolder folder("statistics");
  auto s = std::make_unique<CStatistics>();
  int v = 1;
  for (auto& day : s->correctForward)
    for (auto& game : day)
      for (int& c : game) c = v++;
  s->correctBackward[24][9][9] = 7;
  s->failedForward[1][2][3] = 11;
  s->failedBackward[0][0][1] = 12;
  s->itemPoints[3][4][8] = 192;      // more than three rounds of eight items
  s->itemPoints[0][0][0] = 1000000;  // no upper bound
  {
    CTextFileWrite file(L"x.sta", kEncodingUtf8);
    s->WriteTo(file);
    ASSERT_TRUE(file.Close());
  }
  std::vector<std::wstring> lines;
  ASSERT_TRUE(ReadAllLines(L"x.sta", lines));
  ASSERT_EQ(lines.size(), static_cast<size_t>(CStatistics::kLines) + 1);  // final line end
  const auto group = [](int d, int g, int n) { return static_cast<size_t>((d * 100 + g * 10 + n) * 5); };
  EXPECT_EQ(lines[group(1, 2, 3) + 0], L"124");
  EXPECT_EQ(lines[group(24, 9, 9) + 1], L"7");
  EXPECT_EQ(lines[group(1, 2, 3) + 2], L"11");
  EXPECT_EQ(lines[group(0, 0, 1) + 3], L"12");
  EXPECT_EQ(lines[group(3, 4, 8) + 4], L"192");

  auto read = std::make_unique<CStatistics>();
  CTextFileRead file(L"x.sta");
  read->ReadFrom(file);
  EXPECT_TRUE(SameCounts(*read, *s));
}

TEST(Statistics, DamagedFilesReadIntoRange) {
  DataFolder folder("statsdamaged");
  // Negative values read as 0, text as 0; a short file leaves the rest at 0.
  std::vector<std::string> lines = StaLines({{0, "-5"}, {1, "abc"}, {2, " 42x"}, {4, "-1"},
                                             {9, "2147483648000"}});
  lines.resize(100);
  folder.WriteLines("d.sta", lines);
  auto s = std::make_unique<CStatistics>();
  s->correctForward[10][1][1] = 5;  // beyond the file's end: becomes 0
  CTextFileRead file(L"d.sta");
  s->ReadFrom(file);
  EXPECT_EQ(s->correctForward[0][0][0], 0);
  EXPECT_EQ(s->correctBackward[0][0][0], 0);
  EXPECT_EQ(s->failedForward[0][0][0], 42);
  EXPECT_EQ(s->itemPoints[0][0][0], 0);
  EXPECT_EQ(s->itemPoints[0][0][1], 2147483647);
  EXPECT_EQ(s->correctForward[10][1][1], 0);
}

}  // namespace
