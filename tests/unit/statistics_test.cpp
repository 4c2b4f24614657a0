/*
 * Checks how practice results are counted per day, game and number of items, summed up by day and
 * week, and stored as text lines. Each test fills a CStatistics through the Record calls, by
 * setting its arrays directly or from a file, then looks at single cells. Day and week figures are
 * derived, so the tests run ComputeAggregates or Reset before looking at them. The file tests work
 * in a DataFolder and tie each cell to a fixed line index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data_folder.h"
#include "media/text_file.h"
#include "profile/statistics.h"

namespace {

// Leaves the derived day and week figures out, so only the recorded counts decide.
bool SameCounts(const CStatistics& a, const CStatistics& b) {
  return a.correctForward == b.correctForward && a.correctBackward == b.correctBackward &&
         a.failedForward == b.failedForward && a.failedBackward == b.failedBackward &&
         a.itemPoints == b.itemPoints;
}

// The last argument of both Record calls selects backwards. A correct item earns its number of
// items, plus 5 when backwards: 4 + 5 = 9, then 4 more forwards makes 13.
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
  // 10 items, the ceiling of the fish, shop and safari games, are counted too.
  s->RecordCorrectItem(2, 5, 10, true);
  s->RecordFailedRound(2, 5, 10, false);
  EXPECT_EQ(s->correctBackward[2][5][10], 1);
  EXPECT_EQ(s->itemPoints[2][5][10], 15);
  EXPECT_EQ(s->failedForward[2][5][10], 1);

  // Each triple below is one step outside one range: days 0 to 24, games 0 to 9, at most 10 items.
  // Both calls must drop it, and comparing with this copy also shows a write that landed in some
  // other cell.
  auto before = std::make_unique<CStatistics>(*s);
  for (auto [d, g, n] : {std::tuple{25, 1, 1}, {-1, 1, 1}, {0, 10, 1}, {0, -1, 1}, {0, 1, 11},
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
  // Only correct items set a maximum: the failed round of 4 does not lift it above 3. A direction,
  // game or day without results holds -1, which keeps it apart from a real 0.
  EXPECT_FLOAT_EQ(s->dayMaxForward[3][2], 3.0f);
  EXPECT_FLOAT_EQ(s->dayMaxBackward[3][2], -1.0f);
  EXPECT_FLOAT_EQ(s->dayAverage[3][2], 2.0f);  // (3 + 3) / 3 events
  EXPECT_FLOAT_EQ(s->dayAverage[3][1], -1.0f);
  EXPECT_FLOAT_EQ(s->dayMaxForward[4][2], -1.0f);

  // Backwards items count for the backwards maximum and earn 5 more.
  s->RecordCorrectItem(3, 2, 2, true);
  s->ComputeAggregates();
  EXPECT_FLOAT_EQ(s->dayMaxBackward[3][2], 2.0f);
  // Three correct items and one failed round make four events. The failed round adds to the
  // divisor but brings no points.
  EXPECT_FLOAT_EQ(s->dayAverage[3][2], (3 + 3 + 7) / 4.0f);

  // A round at 10 items is the day's largest and counts in its average.
  s->RecordCorrectItem(3, 2, 10, false);
  s->RecordFailedRound(3, 2, 10, true);
  s->ComputeAggregates();
  EXPECT_FLOAT_EQ(s->dayMaxForward[3][2], 10.0f);
  EXPECT_FLOAT_EQ(s->weekMaxForward[0][2], 10.0f);
  EXPECT_FLOAT_EQ(s->dayAverage[3][2], (3 + 3 + 7 + 10) / 6.0f);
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
  // The week is averaged over its events, not over its days: 4 points from one event on day 7 and
  // 5 + 5 from two on day 9 give 14 / 3. The mean of the daily averages 4 and 5 would be 4.5.
  EXPECT_FLOAT_EQ(s->weekAverage[1][5], (4 + 10) / 3.0f);
  EXPECT_FLOAT_EQ(s->weekAverage[2][5], -1.0f);
  EXPECT_FLOAT_EQ(s->weekMaxForward[4][5], -1.0f);

  // A second run over unchanged counts must give equal figures, which fails if sums or maxima
  // carry over from the first.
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
  // Fifty cells at the largest int add up to about 1.07e11, for points and events alike, so the
  // sums need more than 32 bits. Their quotient is still 1.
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

// Lays out a full file with "0" on each line except the given indices. An index is not checked and
// must lie in 0 to kLines - 1; if one is given twice, the later value stays.
std::vector<std::string> StaLines(const std::vector<std::pair<int, std::string>>& changes) {
  std::vector<std::string> lines(sta_file::kLines, "0");
  for (const auto& [index, value] : changes) lines[static_cast<size_t>(index)] = value;
  return lines;
}

TEST(Statistics, FileOrderAndWriteThenReadGiveIdenticalCounts) {
  DataFolder folder("statistics");
  auto s = std::make_unique<CStatistics>();
  int v = 1;
  // Gives each of these cells its own number, so swapped days, games or items would show.
  for (auto& day : s->correctForward)
    for (auto& game : day)
      for (int n = 0; n < sta_file::kFirstItems; ++n) game[static_cast<size_t>(n)] = v++;
  s->correctBackward[24][9][9] = 7;
  s->failedForward[1][2][3] = 11;
  s->failedBackward[0][0][1] = 12;
  s->itemPoints[3][4][8] = 192;      // more than three rounds of eight items
  s->itemPoints[0][0][0] = 1000000;  // no upper bound
  s->correctForward[2][5][10] = 21;   // 10 items
  s->failedBackward[24][9][10] = 22;
  s->itemPoints[24][9][10] = 23;
  {
    CTextFileWrite file(L"x.sta", kEncodingUtf8);
    s->WriteTo(file);
    ASSERT_TRUE(file.Close());
  }
  std::vector<std::wstring> lines;
  ASSERT_TRUE(ReadAllLines(L"x.sta", lines));
  ASSERT_EQ(lines.size(), static_cast<size_t>(sta_file::kLines) + 1);  // final line end
  // A cell takes five lines: correct forward, correct backward, failed forward, failed backward,
  // points. Day 1, game 2, 3 items starts at index 123 * 5 = 615 and holds 124, as the numbering
  // above began at 1.
  const auto group = [](int d, int g, int n) { return static_cast<size_t>((d * 100 + g * 10 + n) * 5); };
  EXPECT_EQ(lines[group(1, 2, 3) + 0], L"124");
  EXPECT_EQ(lines[group(24, 9, 9) + 1], L"7");
  EXPECT_EQ(lines[group(1, 2, 3) + 2], L"11");
  EXPECT_EQ(lines[group(0, 0, 1) + 3], L"12");
  EXPECT_EQ(lines[group(3, 4, 8) + 4], L"192");
  // The cells of 10 items follow the original 12,500 lines, in the same order.
  const auto tenItems = [](int d, int g) {
    return static_cast<size_t>(sta_file::kFirstLines + (d * 10 + g) * 5);
  };
  EXPECT_EQ(sta_file::kFirstLines, 12500);
  EXPECT_EQ(lines[tenItems(2, 5) + 0], L"21");
  EXPECT_EQ(lines[tenItems(24, 9) + 3], L"22");
  // The last group starts at 12500 + 249 * 5 = 13745, and its points line is four further on, at
  // 13749.
  EXPECT_EQ(lines[static_cast<size_t>(sta_file::kLines) - 1], L"23");

  auto read = std::make_unique<CStatistics>();
  CTextFileRead file(L"x.sta");
  read->ReadFrom(file);
  EXPECT_TRUE(SameCounts(*read, *s));
}

TEST(Statistics, AFileOfTheOriginal12500LinesReadsWithNothingAtTenItems) {
  DataFolder folder("statsoriginal");
  // Index 12499 is 2499 * 5 + 4, the points of day 24, game 9, 9 items.
  std::vector<std::string> lines = StaLines({{0, "3"}, {sta_file::kFirstLines - 1, "44"}});
  lines.resize(sta_file::kFirstLines);
  for (bool finalLineEnd : {true, false}) {
    SCOPED_TRACE(finalLineEnd);
    std::string bytes = "\xEF\xBB\xBF";
    for (size_t i = 0; i < lines.size(); ++i) {
      bytes += lines[i];
      if (finalLineEnd || i + 1 < lines.size()) bytes += "\r\n";
    }
    folder.WriteBytes("old.sta", bytes);
    auto s = std::make_unique<CStatistics>();
    s->correctForward[0][1][10] = 9;  // what a previous profile left: the file's 0 replaces it
    CTextFileRead file(L"old.sta");
    const int read = s->ReadFrom(file);
    EXPECT_TRUE(CStatistics::IsWhole(read)) << read;
    EXPECT_EQ(s->correctForward[0][0][0], 3);
    EXPECT_EQ(s->itemPoints[24][9][9], 44);
    EXPECT_EQ(s->correctForward[0][1][10], 0);
  }
  // Only the two full lengths count as whole: one line less than the shorter, or a length between
  // them, is a file cut off.
  EXPECT_FALSE(CStatistics::IsWhole(sta_file::kFirstLines - 1));
  EXPECT_FALSE(CStatistics::IsWhole(sta_file::kFirstLines + 100));
  EXPECT_TRUE(CStatistics::IsWhole(sta_file::kLines));
}

TEST(Statistics, DamagedFilesReadIntoRange) {
  DataFolder folder("statsdamaged");
  // Negative values read as 0, text as 0; a short file leaves the rest at 0.
  std::vector<std::string> lines = StaLines({{0, "-5"}, {1, "abc"}, {2, " 42x"}, {4, "-1"},
                                             {9, "2147483648000"}});
  // A hundred lines hold 20 cells, games 0 and 1 of day 0. The cell set below belongs at index
  // 1011 * 5 = 5055.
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
