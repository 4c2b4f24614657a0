// The date texts of the day programme (the last play date, the reward date, the dates on which
// the programme days began).
//
// The program writes one fixed form, the ISO date "2025-03-14", whatever the locale it was
// started in, so that one calendar day is one programme day however the program is started (a
// desktop in Danish, a terminal or an autostart entry in the C locale). Profiles written by
// earlier versions hold the C library's locale date ("%x") of the locale the program ran in,
// for example "03/14/25" (C), "03/14/2025" (en_US) or "14-03-2025" (da_DK); ReadStoredDate
// reads those as the dates they are.
#pragma once

#include <functional>
#include <string>

// Today's local date in the stored form.
std::wstring TodayDateText();

// Where TodayDateText takes today from: the system's local date, unless another source is set
// (tests that play a programme over several days); an empty source restores the system's.
void SetTodaySource(std::function<std::wstring()> source);

// Whether a text is a date in the stored form (yyyy-mm-dd, a real day of the calendar). Two
// such texts compare as their dates do.
bool IsStoredDate(const std::wstring& text);

// A stored date text in the stored form of today's program. An ISO date stays as it is; a date
// in an older locale form becomes the same date in ISO form; anything else (the "-" of a day
// not yet begun, a text that is no date) stays as it is.
//
// The older forms give day, month and year as three numbers. A number of four digits first is
// the year, then month and day; otherwise the year comes last (two digits are 20xx), and the
// first two numbers are day and month in one order or the other. A number above 12 tells which
// is the day; otherwise the order is that of the locale that wrote the text: the locale of the
// environment (which the program used for its dates) when the text has the form that locale
// writes, else the C library's own form when it has that one, else by its separator: month
// first with "/", day first with "-" or ".".
std::wstring ReadStoredDate(const std::wstring& text);
