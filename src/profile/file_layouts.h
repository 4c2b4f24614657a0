// The line layouts of a profile's three files, <name>.pro, <name>.opt and <name>.sta: one
// value a line, at fixed line numbers that other versions of the program read and write too.
//
// The layouts are the files' own. They do not follow the game list or the option switches
// by themselves: the checks at the end of each namespace tie those to the lines, so a change
// to the game list that would move a line or leave a game without one fails to compile until
// the layout is changed on purpose (and then every version must agree on it).
#pragma once

#include <iterator>

#include "media/game_list.h"
#include "media/language.h"

// <name>.pro: the profile's fields, 91 lines (line numbers count from 1).
namespace pro_file {
inline constexpr int kNameLine = 1;  // written, never read: the file's name is the profile's
inline constexpr int kPasswordLine = 2;
inline constexpr int kStartLevelLine = 3;
inline constexpr int kGenderLine = 4;
inline constexpr int kSpareTextLine = 5;
inline constexpr int kLastPlayDateLine = 6;
inline constexpr int kRewardDateLine = 7;
// Lines 8 to 57, for the programme days i = 0 .. 24: the date, then the reward game's score.
inline constexpr int kDays = 25;
constexpr int DayDateLine(int i) { return 8 + 2 * i; }
constexpr int RewardScoreLine(int i) { return 9 + 2 * i; }
inline constexpr int kSpareNumberLine = 58;
// Lines 59 to 88, for the game slots g = 0 .. 9 (0 is the programme's own, 1 to 9 the trained
// games): the day counter, the item count, the direction.
inline constexpr int kGameSlots = 10;
constexpr int DayCounterLine(int g) { return 59 + 3 * g; }
constexpr int ItemCountLine(int g) { return 60 + 3 * g; }
constexpr int DirectionLine(int g) { return 61 + 3 * g; }
inline constexpr int kPointsLine = 89;
// The lines every version writes; the two after them came later and may be missing.
inline constexpr int kFixedLines = 89;
inline constexpr int kRoundsLine = 90;
inline constexpr int kProgrammeDaysLine = 91;
inline constexpr int kLines = 91;

static_assert(DayDateLine(0) == kRewardDateLine + 1 &&
                  RewardScoreLine(kDays - 1) + 1 == kSpareNumberLine,
              "the days' lines lie between the reward date and the spare number");
static_assert(DayCounterLine(0) == kSpareNumberLine + 1 &&
                  DirectionLine(kGameSlots - 1) + 1 == kPointsLine,
              "the games' lines lie between the spare number and the points");
static_assert(kPointsLine == kFixedLines && kRoundsLine == kFixedLines + 1 &&
              kProgrammeDaysLine == kLines);
// The file keeps a triple for each slot of the game list, and nothing else in those lines.
static_assert(games::kSlots == kGameSlots,
              "the .pro keeps ten game slots: another game list needs another .pro layout");
}  // namespace pro_file

// <name>.opt: the option switches. The first 18 lines are switches 0 .. 17, the lines every
// reader knows; the switches added since follow them in this order, and a file without them
// (an older one) leaves them as they are. A reader that knows only the 18 lines reads past the
// rest.
namespace opt_file {
inline constexpr int kFirstLines = 18;
inline constexpr int kLater[] = {opt::showWords};
inline constexpr int kLines = kFirstLines + static_cast<int>(std::size(kLater));  // as written

// Switches 8 .. 17 are the games' switches, one for each slot of the game list; the switch
// after them is not stored.
static_assert(opt::gameEnabled(0) == 8 && opt::gameEnabled(games::kSlots) == kFirstLines,
              "the .opt keeps ten game switches: another game list needs another .opt layout");
static_assert(opt::menuMusicPending == kFirstLines, "the first switch that is not stored");
}  // namespace opt_file

// <name>.sta: the statistics, groups of five values for each programme day d, game slot g and
// item count n (correct forwards, correct backwards, failed forwards, failed backwards,
// points), d outermost, then g, then n:
//
//   lines 1 .. 12,500        n = 0 .. 9: group (d * 100 + g * 10 + n)
//   lines 12,501 .. 13,750   n = 10:     group (d * 10 + g)
//
// The first block is the file's original form, which readers that know only 0 .. 9 still take
// as a whole file; the cells of 10 items follow it in the same order and form. A file in the
// original form ends after the first block, so its cells of 10 items read as 0.
namespace sta_file {
inline constexpr int kDays = 25;
inline constexpr int kGameSlots = 10;
inline constexpr int kFirstItems = 10;  // the item counts 0 .. 9 of the first block
inline constexpr int kItems = 11;       // and 10 after it
inline constexpr int kValues = 5;       // a group's lines
inline constexpr int kFirstLines = kDays * kGameSlots * kFirstItems * kValues;
inline constexpr int kLines = kDays * kGameSlots * kItems * kValues;

static_assert(kFirstLines == 12500 && kLines == 13750);
static_assert(games::kSlots == kGameSlots,
              "the .sta keeps ten game slots: another game list needs another .sta layout");
}  // namespace sta_file
