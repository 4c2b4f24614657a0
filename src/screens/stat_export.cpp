#include "screens/stat_export.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "media/game_list.h"
#include "media/text_file.h"
#include "platform/paths.h"
#include "profile/number_test_results.h"
#include "platform/platform.h"
#include "profile/date_text.h"
#include "profile/kept_copies.h"
#include "profile/profile.h"

namespace stat_export {

namespace {

constexpr int kBackwardsBonus = 5;  // a backwards item earns its item count + 5 points

using plat::ToPath;

// Whether a name is taken: yes, no, or nothing when the folder cannot say (it cannot be
// searched, the name is too long): then no name can be known to be free.
std::optional<bool> Taken(const std::wstring& path, std::error_code& ec) {
  // The link itself is examined, not its target, so a link pointing nowhere still counts as a
  // taken name.
  const std::filesystem::file_status st = std::filesystem::symlink_status(ToPath(path), ec);
  if (st.type() == std::filesystem::file_type::not_found) {
    // A missing file may be reported through ec too, but here it is the good answer, so the caller
    // must not see it as an error.
    ec.clear();
    return false;
  }
  if (ec) return std::nullopt;
  return true;
}

// A field of the table, quoted when it holds a separator, a quote or a line end.
std::wstring Field(const std::wstring& text) {
  if (text.find_first_of(L",\"\r\n") == std::wstring::npos) return text;
  std::wstring quoted = L"\"";
  for (wchar_t c : text) {
    // A quote inside a quoted field is doubled: the text 5" wide, long becomes "5"" wide, long".
    if (c == L'"') quoted += L'"';
    quoted += c;
  }
  return quoted + L"\"";
}

// The profile's number test results, oldest first, as a second table after an empty line.
void WriteNumberTestResults(CTextFileWrite& file, const CProfile& profile) {
  const std::vector<NumberTestResult> all = number_test_results::ReadAll(profile.profileFolder);
  std::vector<NumberTestResult> results =
      number_test_results::LastOf(all, profile.name, all.size());
  if (results.empty()) return;
  std::reverse(results.begin(), results.end());
  file.WriteEndOfLine();
  file.Write(profile.language.GetText(txt::kNumberTestColumns));
  file.WriteEndOfLine();
  for (const NumberTestResult& r : results) {
    file.Write(Field(r.date) + L"," + Field(r.time));
    for (int n : {r.group, r.forwards, r.backwards, r.longestForwards, r.longestBackwards}) {
      file.Write(L",");
      file.WriteInt(n);
    }
    file.WriteEndOfLine();
  }
}

}  // namespace

std::optional<std::wstring> FreeStem(const std::wstring& folder, const std::wstring& name,
                                     const std::wstring& isoDate, std::error_code& ec) {
  const std::wstring base = folder + L"/" + name + L" " + isoDate;
  std::wstring stem = base;
  // The first round tests the plain stem; n only names the next candidate, which is why it starts
  // at 2. With X.png and X (2).csv present, the result is X (3).
  for (int n = 2;; ++n) {
    const std::optional<bool> png = Taken(stem + L".png", ec);
    if (!png) return std::nullopt;
    // A taken picture name already rules the stem out, so the table name is looked up only when
    // the picture name is free.
    const std::optional<bool> csv = *png ? png : Taken(stem + L".csv", ec);
    if (!csv) return std::nullopt;
    if (!*csv) return stem;
    stem = base + L" (" + std::to_wstring(n) + L")";
  }
}

namespace {

// The words the table is written in, in the user's language: the column names, the games'
// names and the directions.
struct TableWords {
  std::wstring columns, finished;
  std::array<std::wstring, games::kCount> games;  // game g at g - games::kFirst
  std::wstring directions[2];
};

TableWords WordsOf(const CLanguage& language) {
  TableWords words;
  words.columns = language.GetText(txt::kResultsColumns);
  words.finished = Field(language.GetText(txt::kFinishedProgramme));
  for (int g = games::kFirst; g <= games::kLast; ++g)
    words.games[static_cast<size_t>(g - games::kFirst)] =
        Field(language.GetText(txt::kFirstGameName + static_cast<unsigned>(g - games::kFirst)));
  words.directions[0] = Field(language.GetText(txt::kForwards));
  words.directions[1] = Field(language.GetText(txt::kBackwards));
  return words;
}

// The table's rows of one programme's statistics: one per day, game, item count and direction
// that has results.
void WriteStatisticsRows(CTextFileWrite& file, const CStatistics& s, const TableWords& words) {
  file.Write(words.columns);
  file.WriteEndOfLine();
  for (int d = 0; d < CStatistics::kDays; ++d) {
    for (int g = games::kFirst; g <= games::kLast; ++g) {
      for (int n = 0; n < CStatistics::kItems; ++n) {
        const auto di = static_cast<size_t>(d), gi = static_cast<size_t>(g),
                   ni = static_cast<size_t>(n);
        const int correct[2] = {s.correctForward[di][gi][ni], s.correctBackward[di][gi][ni]};
        const int failed[2] = {s.failedForward[di][gi][ni], s.failedBackward[di][gi][ni]};
        // The record keeps one points total for both directions; the backwards items earned
        // n + 5 each, the forwards ones the rest.
        const int total = s.itemPoints[di][gi][ni];
        const long long backwardsEarned =
            static_cast<long long>(correct[1]) * (n + kBackwardsBonus);
        const int backwards =
            static_cast<int>(std::clamp<long long>(backwardsEarned, 0, std::max(total, 0)));
        const int points[2] = {total - backwards, backwards};
        for (int dir = 0; dir < 2; ++dir) {
          if (correct[dir] == 0 && failed[dir] == 0) continue;
          file.WriteInt(d + 1);
          file.Write(L",");
          file.Write(words.games[static_cast<size_t>(g - games::kFirst)]);
          file.Write(L",");
          file.WriteInt(n);
          file.Write(L",");
          file.Write(words.directions[dir]);
          file.Write(L",");
          file.WriteInt(correct[dir]);
          file.Write(L",");
          file.WriteInt(failed[dir]);
          file.Write(L",");
          file.WriteInt(points[dir]);
          file.WriteEndOfLine();
        }
      }
    }
  }
}

// The programmes the profile finished before its present one (kept beside it when a new one
// began), oldest first, each after an empty line and a line naming it with its first and last
// dates: "finished programme,<number>,<first day's date>,<last date played>".
void WriteFinishedProgrammes(CTextFileWrite& file, const CProfile& profile,
                             const TableWords& words) {
  const std::wstring& folder = profile.profileFolder;
  for (int k : kept::Numbers(folder, profile.name, kept::kProgramme)) {
    CStatistics statistics;
    try {
      CTextFileRead sta(kept::PartPath(folder, profile.name, kept::kProgramme, k, L".sta"));
      if (!sta.IsOpen() || !CStatistics::IsWhole(statistics.ReadFrom(sta))) continue;
    } catch (const CTextFileException&) {
      continue;
    }
    std::vector<std::wstring> pro;
    ReadAllLines(kept::PartPath(folder, profile.name, kept::kProgramme, k, L".pro"), pro);
    const auto line = [&pro](size_t number) {
      return number <= pro.size() ? ReadStoredDate(pro[number - 1]) : std::wstring(L"-");
    };
    file.WriteEndOfLine();
    file.Write(words.finished + L"," + std::to_wstring(k) + L"," + Field(line(10)) + L"," +
               Field(line(6)));
    file.WriteEndOfLine();
    WriteStatisticsRows(file, statistics, words);
  }
}

}  // namespace

bool WriteResultsCsv(const CProfile& profile, const std::wstring& path) {
  // The column names, the games' names and the directions in the user's language.
  const TableWords words = WordsOf(profile.language);
  try {
    CTextFileWrite file(path, kEncodingUtf8);
    if (!file.IsOpen()) return false;
    WriteStatisticsRows(file, profile.statistics, words);
    WriteFinishedProgrammes(file, profile, words);
    WriteNumberTestResults(file, profile);
    return file.Close();
  } catch (const std::exception&) {
    return false;
  }
}

bool SavePageAndResults(const CProfile& profile, const std::wstring& folder, std::wstring& png,
                        std::wstring& csv, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(ToPath(folder), ec);
  // The second test catches a path that exists but is not a folder.
  if (ec || !std::filesystem::is_directory(ToPath(folder), ec)) {
    error = "the folder " + plat::ToUtf8(folder) + " cannot be made";
    return false;
  }
  const std::optional<std::wstring> free = FreeStem(folder, profile.name, TodayDateText(), ec);
  if (!free) {
    error = "no free name can be found in " + plat::ToUtf8(folder) + ": " + ec.message();
    return false;
  }
  const std::wstring& stem = *free;
  png = stem + L".png";
  csv = stem + L".csv";
  if (!plat::SaveBackBufferPng(plat::ToUtf8(png))) {
    error = "the picture " + plat::ToUtf8(png) + " cannot be written";
    // Removes what a failed save may have left, so the name is free for the next try. The outcome
    // goes to ec and is ignored, as the error text is already set.
    std::filesystem::remove(ToPath(png), ec);
    return false;
  }
  if (!WriteResultsCsv(profile, csv)) {
    error = "the table " + plat::ToUtf8(csv) + " cannot be written";
    std::filesystem::remove(ToPath(png), ec);
    return false;
  }
  return true;
}

}  // namespace stat_export
