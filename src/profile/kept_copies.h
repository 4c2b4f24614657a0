// Copies of a profile's parts that the program keeps beside the profiles, so that nothing a
// player did is lost: the programme played so far when a new one begins (label "programme"),
// and the profile that a fetch from another folder replaced (label "replaced").
//
// Copy k of a label is the set of files <name>.<label><k><ending>.kept in the profile folder,
// for instance Eva.programme1.pro.kept, Eva.programme1.sta.kept and Eva.replaced2.pro.kept,
// each a byte-for-byte copy of the part it was made from. No such name ends in a profile
// part's ending, so the login, the export and the import never take one for a profile; putting
// one back is renaming its files to <name><ending>.
#pragma once

#include <string>
#include <vector>

class CProfile;

namespace kept {

inline constexpr const wchar_t* kProgramme = L"programme";
inline constexpr const wchar_t* kReplaced = L"replaced";

// The file of one part of copy `number`: folder + name + "." + label + number + ending + ".kept".
std::wstring PartPath(const std::wstring& folder, const std::wstring& name,
                      const std::wstring& label, int number, const std::wstring& ending);

// Copies the parts of the profile `name` in `folder` (every profile part it has) under the
// next free number of `label`, all of them or none. The number, or 0 when nothing could be
// kept (standard error says why).
int Keep(const std::wstring& folder, const std::wstring& name, const std::wstring& label);

// The numbers of the copies kept under `label`, lowest first.
std::vector<int> Numbers(const std::wstring& folder, const std::wstring& name,
                         const std::wstring& label);

// Begins a new programme for the signed-in profile: the programme so far is saved and kept
// (label kProgramme), then the plan starts again at day 1 today, with the same length, rounds,
// options and points and the games' levels (item counts and directions) as reached; the day
// counters and dates, the brick game's scores and the statistics begin anew. The number of the
// kept programme, or 0 when it could not be kept or the new one not saved (the profile is then
// as it was, on disk and in memory).
int BeginNewProgramme(CProfile& profile);

}  // namespace kept
