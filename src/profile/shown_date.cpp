#include "profile/shown_date.h"

#include <cwchar>

#include "media/language.h"
#include "media/text_ids.h"
#include "profile/date_text.h"

namespace {

// Puts `value` in the place of every `field` in `text`.
void Fill(std::wstring& text, const std::wstring& field, const std::wstring& value) {
  for (size_t at = text.find(field); at != std::wstring::npos;
       at = text.find(field, at + value.size())) {
    text.replace(at, field.size(), value);
  }
}

}  // namespace

std::wstring ShownDate(const std::wstring& storedDate, const CLanguage& language) {
  if (!IsStoredDate(storedDate)) return storedDate;
  const int year = static_cast<int>(std::wcstol(storedDate.c_str(), nullptr, 10));
  const int month = static_cast<int>(std::wcstol(storedDate.c_str() + 5, nullptr, 10));
  const int day = static_cast<int>(std::wcstol(storedDate.c_str() + 8, nullptr, 10));
  std::wstring shown = language.GetText(txt::kDateForm);
  const std::wstring monthName = language.GetText(txt::kJanuary + static_cast<unsigned>(month - 1));
  // A language file without the form, or without the month, leaves the stored form.
  if (shown.find(L"{day}") == std::wstring::npos || monthName.empty() ||
      language.TextCount() <= txt::kDecember) {
    return storedDate;
  }
  Fill(shown, L"{day}", std::to_wstring(day));
  Fill(shown, L"{month}", monthName);
  Fill(shown, L"{year}", std::to_wstring(year));
  return shown;
}
