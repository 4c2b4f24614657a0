#include "profile/date_text.h"

#include <ctime>
#include <cwchar>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/locales.h"

namespace {

// The numbers of a date text and its shape: the text with every run of digits replaced by one
// 'n' ("14-03-2025" has the numbers 14, 3, 2025 of 2, 2 and 4 digits and the shape "n-n-n").
struct DateParts {
  std::vector<long> numbers;
  std::vector<size_t> digits;
  std::wstring shape;
};

DateParts Split(const std::wstring& text) {
  DateParts parts;
  for (size_t i = 0; i < text.size();) {
    if (text[i] < L'0' || text[i] > L'9') {
      parts.shape += text[i++];
      continue;
    }
    size_t end = i;
    long value = 0;
    for (; end < text.size() && text[end] >= L'0' && text[end] <= L'9'; ++end) {
      if (value < 100000) value = value * 10 + (text[end] - L'0');
    }
    parts.numbers.push_back(value);
    parts.digits.push_back(end - i);
    parts.shape += L'n';
    i = end;
  }
  return parts;
}

bool IsLeapYear(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool IsDate(long y, long m, long d) {
  static constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  const long last = kDaysIn[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
  return d <= last;
}

std::wstring IsoText(long y, long m, long d) {
  wchar_t text[16] = {};
  std::swprintf(text, 16, L"%04ld-%02ld-%02ld", y, m, d);
  return text;
}

// How a locale writes its date ("%x"), learnt from the text it makes of 3 February 2001: the
// shape, and whether the day comes before the month. Nothing when the locale is not installed
// or its date is not three numbers with the year last.
struct LocaleForm {
  std::wstring shape;
  bool dayFirst = false;
};

std::optional<LocaleForm> FormOf(const char* localeName) {
  DateParts parts;
  try {
    std::wostringstream out;
    out.imbue(std::locale(localeName));
    std::tm sample{};
    sample.tm_year = 2001 - 1900;
    sample.tm_mon = 1;
    sample.tm_mday = 3;
    out << std::put_time(&sample, L"%x");
    parts = Split(out.str());
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  if (parts.numbers.size() != 3 || parts.numbers[2] % 100 != 1) return std::nullopt;
  const long first = parts.numbers[0], second = parts.numbers[1];
  if (!((first == 3 && second == 2) || (first == 2 && second == 3))) return std::nullopt;
  return LocaleForm{parts.shape, first == 3};
}

// Whether the day comes first in a date of the shape given whose first two numbers are both
// possible months.
bool DayFirst(const std::wstring& shape) {
  // A locale that is not installed gave the earlier program the C library's dates.
  const std::optional<LocaleForm> c = FormOf("C");
  std::optional<LocaleForm> environment = FormOf(plat::DateLocaleName().c_str());
  if (!environment) environment = c;
  if (environment && environment->shape == shape) return environment->dayFirst;
  if (c && c->shape == shape) return c->dayFirst;
  return shape.find(L'/') == std::wstring::npos;
}

std::function<std::wstring()>& TodaySource() {
  static std::function<std::wstring()> source;
  return source;
}

}  // namespace

void SetTodaySource(std::function<std::wstring()> source) { TodaySource() = std::move(source); }

bool IsStoredDate(const std::wstring& text) {
  const DateParts parts = Split(text);
  return text.size() == 10 && parts.shape == L"n-n-n" && parts.digits[0] == 4 &&
         parts.digits[1] == 2 && parts.digits[2] == 2 &&
         IsDate(parts.numbers[0], parts.numbers[1], parts.numbers[2]);
}

std::wstring TodayDateText() {
  if (TodaySource()) return TodaySource()();
  const std::tm local = plat::LocalTimeNow();
  return IsoText(local.tm_year + 1900L, local.tm_mon + 1L, local.tm_mday);
}

std::wstring ReadStoredDate(const std::wstring& text) {
  const DateParts parts = Split(text);
  if (parts.numbers.size() != 3) return text;
  const std::vector<long>& n = parts.numbers;
  long y = 0, m = 0, d = 0;
  if (parts.digits[0] == 4) {
    y = n[0];
    m = n[1];
    d = n[2];
  } else {
    if (parts.digits[2] == 4) {
      y = n[2];
    } else if (parts.digits[2] == 2) {
      y = 2000 + n[2];
    } else {
      return text;
    }
    bool dayFirst = false;
    if (n[0] > 12 && n[1] <= 12) {
      dayFirst = true;
    } else if (n[1] > 12 && n[0] <= 12) {
      dayFirst = false;
    } else {
      dayFirst = DayFirst(parts.shape);
    }
    d = dayFirst ? n[0] : n[1];
    m = dayFirst ? n[1] : n[0];
  }
  if (!IsDate(y, m, d)) return text;
  return IsoText(y, m, d);
}
