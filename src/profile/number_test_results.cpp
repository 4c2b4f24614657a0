/*
 * Stores number test results as lines of a text file and reads them back. ToLine and FromLine
 * convert between a result and its line; ReadAll uses the second to load the file. Keep and Merge
 * both go through Add, which reads the whole file, appends to its lines and writes everything
 * again. Add carries the raw lines along, not the parsed results, so lines FromLine rejects
 * survive the rewrite.
 */
#include "profile/number_test_results.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>

#include "media/text_file.h"
#include "platform/locales.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/date_text.h"

namespace number_test_results {

namespace {

constexpr wchar_t kSeparator = L'\t';
// With date and time in front, a line needs 2 + 5 = 7 tabs before the name.
constexpr size_t kNumberFields = 5;  // group, forwards, backwards, longest forwards, backwards
constexpr int kLargestNumber = 99;
constexpr int kFirstCountedBackwards = 3;

// A field that is a plain decimal number from 0 to 99.
bool ReadNumber(const std::wstring& field, int& value) {
  // Two characters at most, so the value cannot overflow; "07" reads as 7, while a sign or a space
  // fails the digit test below.
  if (field.empty() || field.size() > 2) return false;
  value = 0;
  for (wchar_t c : field) {
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + (c - L'0');
  }
  return value <= kLargestNumber;
}

std::wstring Formatted(const std::tm& t, const wchar_t* format) {
  wchar_t text[64] = {};
  const size_t length = std::wcsftime(text, 64, format, &t);
  // wcsftime returns 0 when the text does not fit, which gives an empty string here.
  return std::wstring(text, length);
}

}  // namespace

std::wstring FilePath(const std::wstring& profileFolder) {
  return profileFolder + L"numbertest.txt";
}

std::wstring ToLine(const NumberTestResult& r) {
  // Only the name is cleaned below; date and time go in as they are and must hold no tab or line
  // end.
  std::wstring line = r.date + kSeparator + r.time;
  for (int n : {r.group, r.forwards, r.backwards, r.longestForwards, r.longestBackwards})
    line += kSeparator + std::to_wstring(n);
  // Tabs and line ends cannot be part of a field; a profile name never holds them.
  std::wstring name = r.name;
  std::replace_if(
      name.begin(), name.end(), [](wchar_t c) { return c < L' '; }, L' ');
  return line + kSeparator + name;
}

bool FromLine(const std::wstring& line, NumberTestResult& r) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  // Date, time and the numbers; the name is the rest of the line.
  while (fields.size() < 2 + kNumberFields) {
    const size_t tab = line.find(kSeparator, start);
    // Each of the seven fields must end in a tab, so a result without a name still has its last
    // tab.
    if (tab == std::wstring::npos) return false;
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  // Filled apart from r, so that r is unchanged when the line is rejected halfway.
  NumberTestResult read;
  read.date = fields[0];
  read.time = fields[1];
  int* numbers[kNumberFields] = {&read.group, &read.forwards, &read.backwards,
                                 &read.longestForwards, &read.longestBackwards};
  for (size_t i = 0; i < kNumberFields; ++i)
    if (!ReadNumber(fields[2 + i], *numbers[i])) return false;
  // The date only has to be there, its form is not checked, and the time may even be empty.
  if (read.date.empty() || read.group < 1 || read.group > 3) return false;
  // Backwards, two digits are the practice span, which counts for nothing.
  if (read.longestBackwards < kFirstCountedBackwards) read.longestBackwards = 0;
  // Start is now just past the seventh tab; further tabs would become part of the name.
  read.name = line.substr(start);
  r = read;
  return true;
}

std::vector<NumberTestResult> ReadAll(const std::wstring& profileFolder) {
  std::vector<NumberTestResult> results;
  std::vector<std::wstring> lines;
  // A file that is missing or cannot be read gives an empty list, with no warning from here.
  if (!ReadAllLines(FilePath(profileFolder), lines)) return results;
  size_t skipped = 0;
  for (const std::wstring& line : lines) {
    NumberTestResult r;
    if (FromLine(line, r)) {
      results.push_back(r);
    } else if (!line.empty()) {
      ++skipped;
    }
  }
  if (skipped > 0) {
    plat::Warn("%s: %zu lines that are not number test results skipped",
               plat::ToUtf8(FilePath(profileFolder)).c_str(), skipped);
  }
  return results;
}

namespace {

// Adds results at the end of the folder's file, keeping every line that is there; with
// `newOnly`, only those that equal none of its results.
bool Add(const std::wstring& profileFolder, const std::vector<NumberTestResult>& results,
         bool newOnly) {
  const std::wstring path = FilePath(profileFolder);
  std::vector<std::wstring> lines;
  std::error_code ec;
  const bool exists = std::filesystem::exists(plat::ToPath(path), ec);
  // An error from exists leaves it open whether there is a file, so it is treated as one that must
  // be read first. Only a file known to be absent starts from no lines.
  if ((exists || ec) && !ReadAllLines(path, lines)) {
    // Writing now would lose the results already there.
    plat::Warn("%s cannot be read; the number test's results are not kept",
               plat::ToUtf8(path).c_str());
    return false;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::vector<NumberTestResult> known;
  for (const std::wstring& line : lines) {
    NumberTestResult r;
    if (FromLine(line, r)) known.push_back(r);
  }
  const size_t before = lines.size();
  for (const NumberTestResult& result : results) {
    if (newOnly && std::find(known.begin(), known.end(), result) != known.end()) continue;
    // Added to the known ones too, so with newOnly a result that occurs twice in the input is
    // written once.
    known.push_back(result);
    lines.push_back(ToLine(result));
  }
  // Nothing new means success without touching the file.
  if (lines.size() == before) return true;
  std::filesystem::create_directories(plat::ToPath(profileFolder), ec);
  try {
    CTextFileWrite file(path, kEncodingUtf8);
    for (const std::wstring& line : lines) {
      file.Write(line);
      file.WriteEndOfLine();
    }
    // Success counts only once Close reports it; a false return and an exception both end in the
    // warning below.
    if (file.Close()) return true;
  } catch (const std::exception&) {
  }
  plat::Warn("%s cannot be written; the number test's results are not kept",
             plat::ToUtf8(path).c_str());
  return false;
}

}  // namespace

bool Keep(const std::wstring& profileFolder, const NumberTestResult& result) {
  // Without newOnly, two tests with equal values in the same minute stay two lines.
  return Add(profileFolder, {result}, false);
}

bool Merge(const std::wstring& profileFolder, const std::vector<NumberTestResult>& results) {
  return Add(profileFolder, results, true);
}

std::vector<NumberTestResult> LastOf(const std::vector<NumberTestResult>& all,
                                     const std::wstring& name, size_t count) {
  std::vector<NumberTestResult> last;
  // Walks from the end, where the newest lines are. For Eva, Bo, Eva, Eva and a count of 2, asking
  // for Eva gives the fourth result, then the third.
  for (auto it = all.rbegin(); it != all.rend() && last.size() < count; ++it)
    if (it->name == name) last.push_back(*it);
  return last;
}

void StampNow(NumberTestResult& result) {
  const std::tm local = plat::LocalTimeNow();
  // The date follows a source set with SetTodaySource, while the time is taken from the local
  // clock.
  result.date = TodayDateText();
  result.time = Formatted(local, L"%H:%M");
}

}  // namespace number_test_results
