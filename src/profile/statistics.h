// The results history of one profile: per programme day, game and item count, the correct
// items and failed rounds in each direction and the points they earned, kept in the profile's
// .sta file; and the day and week aggregates the statistics screen draws.
#pragma once

#include <array>

#include "media/game_list.h"
#include "profile/file_layouts.h"

class CTextFileRead;
class CTextFileWrite;

class CStatistics {
 public:
  static constexpr int kDays = 25;   // programme day index: day 1 is 0
  static constexpr int kGames = games::kSlots;  // by the game's SceneId; 0 is never used
  static constexpr int kItems = 11;  // the item count the game asked for: 0 .. 10
  static constexpr int kWeeks = 5;   // week w covers days 5w .. 5w + 4
  static constexpr int kDaysPerWeek = 5;
  static constexpr float kEmpty = -1.0f;

  using Counts = std::array<std::array<std::array<int, kItems>, kGames>, kDays>;
  using DayTable = std::array<std::array<float, kGames>, kDays>;
  using WeekTable = std::array<std::array<float, kGames>, kWeeks>;

  CStatistics() { Reset(); }

  // One correct item: counts it in its direction and adds n (+5 backwards) to the points.
  // Indexes outside 0..24 / 0..9 / 0..10 are ignored.
  void RecordCorrectItem(int day, int game, int items, bool backwards);
  void RecordFailedRound(int day, int game, int items, bool backwards);
  // Fills the aggregate tables from the counts; the same counts give the same tables.
  void ComputeAggregates();
  // Every count 0, every aggregate empty (-1).
  void Reset();

  // The sta_file::kLines lines of a .sta file (profile/file_layouts.h).
  void WriteTo(CTextFileWrite& file) const;
  // Reads a .sta file: lines that are missing or hold no number read as 0, negative values as
  // 0. The counts change only when the whole file was read; a CTextFileException propagates.
  // Returns the number of lines the file held (of the sta_file::kLines read).
  int ReadFrom(CTextFileRead& file);
  // Whether a file that held `lines` lines is whole: in the present form, or in the original
  // one without the cells of 10 items (which then read as 0).
  static bool IsWhole(int lines);

  Counts correctForward{}, correctBackward{}, failedForward{}, failedBackward{}, itemPoints{};

  DayTable dayAverage{}, dayMaxForward{}, dayMaxBackward{};
  WeekTable weekMaxForward{}, weekMaxBackward{}, weekAverage{};
};

// The file keeps every cell of the tables, and nothing else.
static_assert(CStatistics::kDays == sta_file::kDays &&
              CStatistics::kGames == sta_file::kGameSlots &&
              CStatistics::kItems == sta_file::kItems);
