/*
 * Keeps a profile's results as counts per day, game and item number, and derives the day and week
 * tables from them. The two Record methods add to the count tables, WriteTo and ReadFrom move
 * those tables to and from a text file with one number per line, and ComputeAggregates turns them
 * into averages and maxima. Neither recording nor reading touches the aggregates, so
 * ComputeAggregates has to run afterwards for them to follow the counts.
 */
#include "profile/statistics.h"

#include <climits>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>

#include "media/text_file.h"

namespace {

constexpr int kBackwardsBonus = 5;

// A negative index turns into a huge unsigned value, so one comparison per index rejects both ends
// of the range.
bool InRange(int day, int game, int items) {
  return static_cast<unsigned>(day) < CStatistics::kDays &&
         static_cast<unsigned>(game) < CStatistics::kGames &&
         static_cast<unsigned>(items) < CStatistics::kItems;
}

// Counts never wrap, however long a file's values have been growing.
void Add(int& count, int amount) { count = count > INT_MAX - amount ? INT_MAX : count + amount; }

// wcstol yields 0 for text without a number and saturates on overflow, so every line gives a value
// from 0 to INT_MAX.
int ParseCount(const std::wstring& line) {
  const long value = std::wcstol(line.c_str(), nullptr, 10);
  if (value < 0) return 0;
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

void CStatistics::RecordCorrectItem(int day, int game, int items, bool backwards) {
  if (!InRange(day, game, items)) return;
  Add((backwards ? correctBackward : correctForward)[day][game][items], 1);
  // Seven items repeated backwards earn 7 + 5 = 12 points, forwards 7.
  Add(itemPoints[day][game][items], items + (backwards ? kBackwardsBonus : 0));
}

void CStatistics::RecordFailedRound(int day, int game, int items, bool backwards) {
  if (!InRange(day, game, items)) return;
  Add((backwards ? failedBackward : failedForward)[day][game][items], 1);
}

void CStatistics::ComputeAggregates() {
  // Sums are 64-bit: a damaged file may hold counts near the top of the int range.
  std::array<std::array<int64_t, kGames>, kDays> events{}, points{};
  std::array<std::array<int, kGames>, kDays> maxForward{}, maxBackward{};  // -1: none found
  for (int d = 0; d < kDays; ++d) {
    for (int g = 0; g < kGames; ++g) {
      int64_t e = 0, p = 0;
      int mf = -1, mb = -1;
      for (int n = 0; n < kItems; ++n) {
        // The first operand is widened so that the whole sum is done in 64 bits. Failed rounds
        // count as events but earn no points, so they pull the average down: two correct items of
        // 4 and one failed round give 8 / 3, about 2.67.
        e += int64_t{correctForward[d][g][n]} + correctBackward[d][g][n] + failedForward[d][g][n] +
             failedBackward[d][g][n];
        p += itemPoints[d][g][n];
        // n rises, so the last hit is the largest item count; a hit at 0 items stays distinct from
        // -1.
        if (correctForward[d][g][n] > 0) mf = n;
        if (correctBackward[d][g][n] > 0) mb = n;
      }
      events[d][g] = e;
      points[d][g] = p;
      maxForward[d][g] = mf;
      maxBackward[d][g] = mb;
      dayAverage[d][g] = e > 0 ? static_cast<float>(p) / static_cast<float>(e) : kEmpty;
      if (mf >= 0) dayMaxForward[d][g] = static_cast<float>(mf);
      if (mb >= 0) dayMaxBackward[d][g] = static_cast<float>(mb);
    }
  }
  for (int w = 0; w < kWeeks; ++w) {
    for (int g = 0; g < kGames; ++g) {
      int64_t e = 0, p = 0;
      int mf = -1, mb = -1;
      for (int d = w * kDaysPerWeek; d < (w + 1) * kDaysPerWeek; ++d) {
        e += events[d][g];
        // The week divides its total points by its total events rather than averaging the day
        // averages, so busier days weigh more.
        p += points[d][g];
        if (maxForward[d][g] > mf) mf = maxForward[d][g];
        if (maxBackward[d][g] > mb) mb = maxBackward[d][g];
      }
      weekMaxForward[w][g] = mf >= 0 ? static_cast<float>(mf) : kEmpty;
      weekMaxBackward[w][g] = mb >= 0 ? static_cast<float>(mb) : kEmpty;
      weekAverage[w][g] = e > 0 ? static_cast<float>(p) / static_cast<float>(e) : kEmpty;
    }
  }
}

void CStatistics::Reset() {
  for (Counts* c : {&correctForward, &correctBackward, &failedForward, &failedBackward,
                    &itemPoints}) {
    for (auto& day : *c)
      for (auto& game : day) game.fill(0);
  }
  // Empty is -1 because 0 is a possible result.
  for (DayTable* t : {&dayAverage, &dayMaxForward, &dayMaxBackward})
    for (auto& row : *t) row.fill(kEmpty);
  for (WeekTable* t : {&weekMaxForward, &weekMaxBackward, &weekAverage})
    for (auto& row : *t) row.fill(kEmpty);
}

// The .sta file, as profile/file_layouts.h lays it out: the cells of 0 .. 9 items, then those
// of 10 items, each block day by day, game slot by game slot.
void CStatistics::WriteTo(CTextFileWrite& file) const {
  // The order of cells and of the five values within each must match ReadFrom, as the lines carry
  // no labels.
  const auto block = [&](int firstItems, int endItems) {
    for (int d = 0; d < sta_file::kDays; ++d) {
      for (int g = 0; g < sta_file::kGameSlots; ++g) {
        for (int n = firstItems; n < endItems; ++n) {
          for (int value : {correctForward[d][g][n], correctBackward[d][g][n],
                            failedForward[d][g][n], failedBackward[d][g][n],
                            itemPoints[d][g][n]}) {
            file.WriteInt(value);
            file.WriteEndOfLine();
          }
        }
      }
    }
  };
  block(0, sta_file::kFirstItems);
  block(sta_file::kFirstItems, sta_file::kItems);
}

int CStatistics::ReadFrom(CTextFileRead& file) {
  struct Tables {
    Counts cf{}, cb{}, ff{}, fb{}, ip{};
  };
  // Filled apart from the members, so an exception midway leaves the current counts intact; the
  // heap keeps five full tables off the stack.
  auto read = std::make_unique<Tables>();
  std::wstring line;
  int lines = 0;
  auto next = [&]() {
    // Past the end of the file each remaining cell gets 0 and is not counted.
    if (!file.ReadLine(line)) return 0;
    ++lines;
    return ParseCount(line);
  };
  const auto block = [&](int firstItems, int endItems) {
    for (int d = 0; d < sta_file::kDays; ++d) {
      for (int g = 0; g < sta_file::kGameSlots; ++g) {
        for (int n = firstItems; n < endItems; ++n) {
          read->cf[d][g][n] = next();
          read->cb[d][g][n] = next();
          read->ff[d][g][n] = next();
          read->fb[d][g][n] = next();
          read->ip[d][g][n] = next();
        }
      }
    }
  };
  block(0, sta_file::kFirstItems);
  block(sta_file::kFirstItems, sta_file::kItems);
  correctForward = read->cf;
  correctBackward = read->cb;
  failedForward = read->ff;
  failedBackward = read->fb;
  itemPoints = read->ip;
  return lines;
}

// Takes the result of ReadFrom; a file cut off anywhere else, such as partway through the cells of
// 10 items, is not whole.
bool CStatistics::IsWhole(int lines) {
  // A file that ends with a line end yields one last, empty line.
  return lines >= sta_file::kLines || lines == sta_file::kFirstLines ||
         lines == sta_file::kFirstLines + 1;
}
