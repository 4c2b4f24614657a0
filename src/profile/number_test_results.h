// The results of the number test (the digit-span test), kept in a file of their own in the
// profile folder: every finished test adds one line, so that a result is still there after
// the test's end screen has gone.
//
// The file is numbertest.txt beside the profiles, a text file in the program's form (UTF-8
// with a byte-order mark, CR LF line ends, replaced atomically when a result is added). Each
// line is one result, oldest first, its fields separated by a tab:
//
//   date      the day of the test, yyyy-mm-dd
//   time      the time it ended, hh:mm (24 hours)
//   group     the result class, 1 to 3
//   forwards  the series repeated correctly in the order heard (0 to 8)
//   backwards the series repeated correctly backwards, the practice span of two not counted
//             (0 to 8)
//   longest forwards   the most digits of a series repeated correctly in the order heard (0:
//                      none)
//   longest backwards  the same backwards, the practice span of two not counted (0: none);
//                      earlier versions counted it, so a 2 reads as 0
//   name      the profile the test was taken for on the login screen (one that could be
//             entered); empty for a test kept without a name; the rest of the line
//
// A line that does not read so is left in the file as it is and skipped when reading.
#pragma once

#include <string>
#include <vector>

struct NumberTestResult {
  std::wstring date;  // yyyy-mm-dd
  std::wstring time;  // hh:mm
  int group = 1;
  int forwards = 0, backwards = 0;
  int longestForwards = 0, longestBackwards = 0;
  std::wstring name;

  bool operator==(const NumberTestResult&) const = default;
};

namespace number_test_results {

// The file in a profile folder (which ends in '/').
std::wstring FilePath(const std::wstring& profileFolder);

// One result as a line of the file, and back; false for a line that is not a result.
std::wstring ToLine(const NumberTestResult& result);
bool FromLine(const std::wstring& line, NumberTestResult& result);

// Every result in the folder's file, oldest first; none when there is no file.
std::vector<NumberTestResult> ReadAll(const std::wstring& profileFolder);

// Adds a result at the end of the file, keeping every line that is there. False, with the file
// left as it was, when the file exists but cannot be read or when it cannot be written.
bool Keep(const std::wstring& profileFolder, const NumberTestResult& result);

// Adds to the folder's file the results it does not hold yet (a result equal in every field to
// one there is not added again), keeping every line that is there. False, with the file left as
// it was, when the file exists but cannot be read or when it cannot be written.
bool Merge(const std::wstring& profileFolder, const std::vector<NumberTestResult>& results);

// The last `count` results of the profile `name` (empty: the tests taken without a profile),
// newest first.
std::vector<NumberTestResult> LastOf(const std::vector<NumberTestResult>& all,
                                     const std::wstring& name, size_t count);

// Sets the result's date (TodayDateText) and time to now (local time).
void StampNow(NumberTestResult& result);

}  // namespace number_test_results
