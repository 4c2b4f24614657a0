/*
 * Tests a name's length, its ends and then each character, refusing it at the first broken rule.
 */
#include "profile/profile_name.h"

#include <cstdint>

bool IsValidProfileName(const std::wstring& name) {
  if (name.empty() || name.size() > kMaxProfileNameLength) return false;
  if (name == L"." || name == L"..") return false;
  if (name.front() == L' ' || name.back() == L' ') return false;
  for (wchar_t wc : name) {
    // Where wchar_t is signed, a negative value becomes a huge one here and fails the 0x10FFFF
    // limit.
    const auto c = static_cast<uint32_t>(wc);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;    // control characters
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;  // not a character
    switch (c) {
      case L'/': case L'\\': case L':': case L'*': case L'?':
      case L'"': case L'<': case L'>': case L'|':
        return false;
      default:
        break;
    }
  }
  return true;
}
