// Profile names: a name is the base name of the profile's files, so it must be a plain file
// name on every system the profiles may travel to.
#pragma once

#include <string>
#include <vector>

constexpr size_t kMaxProfileNameLength = 64;
// The longest file of a profile is its lock, "." + name + ".lock" (six bytes more than the
// name); file systems take names of at most 255 bytes in UTF-8.
constexpr size_t kMaxProfileNameBytes = 255 - 6;

// Not empty, at most 64 characters, none of / \ : * ? " < > |, no control characters (nor
// anything that is not a character), not "." or "..", no space at either end. The rule for
// every file the program reads or writes under a name. A new name, also one fetched from
// another folder, is held to the stricter rule below.
bool IsValidProfileName(const std::wstring& name);

// Why a name cannot be that of a new profile. Beyond IsValidProfileName, a new name must fit
// the file system's limit in all its files, hold nothing invisible, and be a name Windows can
// store, since profiles travel on sticks and shares.
enum class NameProblem {
  kNone,
  kEmpty,
  kTooManyLetters,    // more than 64 characters
  kTooLongForFiles,   // more than kMaxProfileNameBytes in UTF-8
  kCharacters,        // a character no file name can hold, or a space at either end
  kInvisible,         // a control, zero-width, direction or other invisible character
  kReserved,          // a device name of Windows (con, prn, aux, nul, com1, lpt1, ...)
  kEndsWithPoint,     // Windows drops a point at the end
  kStartsWithPoint,   // a hidden file, which file managers and copy tools pass over
};
NameProblem NewProfileNameProblem(const std::wstring& name);

// A name as a message or a list can show it: every control or invisible character as "?", and
// the whole in quotation marks when that changed it or when it begins or ends with a space of
// any kind, so that nothing of it is hidden and nothing breaks the lines around it.
std::wstring ShownName(const std::wstring& name);

// The form in which names are compared for looking the same: Latin letters with marks as the
// letter followed by its marks (the canonical decomposition, marks in their canonical order),
// every letter small, every kind of space a plain one. "Åse" typed as one letter and as A with a
// combining ring compare equal, and so do "Åse" and "åse".
std::wstring ComparableName(const std::wstring& name);
// The same with capitals and small letters kept apart: the form in which two names read the
// same on the screen ("Åse" as one letter and as A with a ring do; "Bo" and "bo" do not).
std::wstring ReadableForm(const std::wstring& name);
// The first of `names` that looks the same as `name` (by ComparableName) without being it;
// empty when there is none.
std::wstring FindLookAlike(const std::vector<std::wstring>& names, const std::wstring& name);
