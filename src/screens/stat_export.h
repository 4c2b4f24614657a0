// Keeping the statistics page outside the program: the page on screen as a PNG picture and the
// profile's results as a CSV table, saved side by side under fresh names.
#pragma once

#include <optional>
#include <string>
#include <system_error>

class CProfile;

namespace stat_export {

// "<name> <yyyy-mm-dd>" in the folder, or "<name> <yyyy-mm-dd> (2)", (3), ...: the first stem
// for which neither the .png nor the .csv file exists, so no earlier export is overwritten.
// Nothing, with `ec` set, when the folder cannot tell whether a name is taken (it cannot be
// searched, or the names are too long for it).
std::optional<std::wstring> FreeStem(const std::wstring& folder, const std::wstring& name,
                                     const std::wstring& isoDate, std::error_code& ec);

// The results as CSV (UTF-8 with a byte-order mark, CR LF), every word in the user's language:
// a header of column names, then one row per day, game, item count and direction that has
// results: day (1-based), the game's name, items, direction (the words for forwards and
// backwards), correct items, failed rounds, points; then the programmes the profile finished
// before this one, each after an empty line and a line "<finished programme>,<number>,<first
// date>,<last date played>", in the same form; then, after an empty line, the profile's number
// test results with a header of their own: date, time, group, series right forwards and
// backwards, longest series forwards and backwards. True when the file was written.
bool WriteResultsCsv(const CProfile& profile, const std::wstring& path);

// Saves the back buffer as it is now and the results into `folder` (made when missing) under a
// fresh stem. True with both paths set, or false with `error` saying what failed.
bool SavePageAndResults(const CProfile& profile, const std::wstring& folder, std::wstring& png,
                        std::wstring& csv, std::string& error);

}  // namespace stat_export
