/*
 * Keeps numbered copies of a profile's parts and starts a new programme once the old one is kept.
 * Keep asks Numbers which numbers are taken, and Numbers gets them by parsing the folder's file
 * names with NumberOf, so the names on the disk are the only record. 0 means failure or no match
 * throughout, which is why copies count from 1. BeginNewProgramme saves, keeps, clears and saves
 * again, in that order: nothing is cleared before the copy is committed.
 */
#include "profile/kept_copies.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/warn.h"
#include "profile/profile.h"
#include "profile/profile_files.h"

namespace fs = std::filesystem;

namespace kept {

namespace {

constexpr const wchar_t* kEnding = L".kept";

std::wstring Stem(const std::wstring& name, const std::wstring& label, int number) {
  return name + L"." + label + std::to_wstring(number);
}

// The number of a kept part's file name of the profile `name` and the label, or 0.
int NumberOf(const std::wstring& file, const std::wstring& name, const std::wstring& label) {
  const std::wstring prefix = name + L"." + label;
  const std::wstring ending = kEnding;
  // The length test leaves at least one character between prefix and ending, so the two cannot
  // overlap. For the profile Eva and the label "programme", "Eva.programme1.pro.kept" leaves
  // "1.pro": number 1, part ".pro".
  if (file.size() <= prefix.size() + ending.size() || file.compare(0, prefix.size(), prefix) != 0 ||
      file.compare(file.size() - ending.size(), ending.size(), ending) != 0) {
    return 0;
  }
  size_t at = prefix.size();
  int number = 0;
  // The bound keeps the number from overflowing. In "1234567.pro" the loop stops at 123456, and
  // the remaining "7.pro" is no part, so the file does not count.
  while (at < file.size() && std::iswdigit(file[at]) && number < 100000)
    number = number * 10 + (file[at++] - L'0');
  const std::wstring part = file.substr(at, file.size() - ending.size() - at);
  const bool isPart = std::any_of(kProfileParts.begin(), kProfileParts.end(),
                                  [&](const wchar_t* p) { return part == p; });
  // A name without digits after the label, such as "Eva.programme.pro.kept", fails the first test.
  return at > prefix.size() && isPart ? number : 0;
}

}  // namespace

std::wstring PartPath(const std::wstring& folder, const std::wstring& name,
                      const std::wstring& label, int number, const std::wstring& ending) {
  // No separator is added, so a folder that is not empty must end in one.
  return folder + Stem(name, label, number) + ending + kEnding;
}

std::vector<int> Numbers(const std::wstring& folder, const std::wstring& name,
                         const std::wstring& label) {
  std::vector<int> numbers;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : plat::ToPath(folder), ec);
  if (ec) return numbers;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const int n = NumberOf(plat::FromPath(it->path().filename()), name, label);
    // One copy has a file for each part, all with the same number, which is listed once.
    if (n > 0 && std::find(numbers.begin(), numbers.end(), n) == numbers.end())
      numbers.push_back(n);
  }
  // Keep takes the last entry as the highest number, so the order matters.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

int Keep(const std::wstring& folder, const std::wstring& name, const std::wstring& label) {
  const std::vector<int> taken = Numbers(folder, name, label);
  // Gaps are not filled: after copies 1 and 3 the next is 4.
  const int number = taken.empty() ? 1 : taken.back() + 1;
  // The copy's parts are written together (the part set of its own stem), so that a copy is
  // whole or not there.
  CPartSet set(folder, Stem(name, label, number));
  int copied = 0;
  for (const wchar_t* ending : kProfileParts) {
    const std::wstring from = FindProfilePart(folder, name, ending);
    // A part the profile does not have is no error; only having none at all is.
    if (from.empty()) continue;
    if (const int error = set.Copy(std::wstring(ending) + kEnding, from); error != 0) {
      plat::Warn("could not keep a copy of %s: %s", plat::ToUtf8(from).c_str(),
                 std::strerror(error));
      return 0;
    }
    ++copied;
  }
  if (copied == 0) return 0;
  if (const int error = set.Commit(false); error != 0) {
    plat::Warn("could not keep a copy of the profile %s in %s: %s", plat::ToUtf8(name).c_str(),
               plat::ToUtf8(folder).c_str(), std::strerror(error));
    return 0;
  }
  return number;
}

int BeginNewProgramme(CProfile& profile) {
  // What is on the disk is what is kept: the profile as it stands now.
  if (!profile.SaveProfile(true, true, true)) return 0;
  // Up to here the programme in memory is not cleared, so a failed copy needs no undoing.
  const int number = Keep(profile.profileFolder, profile.name, kProgramme);
  if (number == 0) return 0;
  profile.dayCounter.fill(0);
  profile.dayDates.fill(L"-");
  profile.lastPlayDate = L"-";
  profile.rewardDate = L"-";
  profile.rewardScores.fill(0);
  profile.statistics.Reset();
  // Comes after the clearing, so that the day starts on a plan with no day begun.
  profile.StartDay();
  if (!profile.SaveProfile(true, false, true)) {
    // The old programme is still the one on the disk: so it is in memory too.
    profile.ResetProfile(false, false, true);
    // The copy made above stays on the disk, so a later attempt takes the next number.
    profile.LoadProfile(true, false, true);
    return 0;
  }
  return number;
}

}  // namespace kept
