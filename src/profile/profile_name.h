// Profile names: a name is the base name of the profile's files, so it must be a plain file
// name on every system the profiles may travel to.
#pragma once

#include <string>

constexpr size_t kMaxProfileNameLength = 64;

// Not empty, at most 64 characters, none of / \ : * ? " < > |, no control characters (nor
// anything that is not a character), not "." or "..", no space at either end.
bool IsValidProfileName(const std::wstring& name);
