// Dates as the screens show them: in words, in the form and with the month names of the user's
// language ("4 January 2027", "4. januar 2027"), the same whatever locale the program was
// started in, as the stored form is.
#pragma once

#include <string>

class CLanguage;

// A stored date (yyyy-mm-dd) in words. A text that is no stored date (the "-" of a day not yet
// begun) is shown as it is, and so is every date when the language lacks the texts of the form.
std::wstring ShownDate(const std::wstring& storedDate, const CLanguage& language);
