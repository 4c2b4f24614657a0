// Copying every profile of the profile folder to another folder (a stick, a shared disk), and
// fetching the profiles of such a folder into the profile folder. A profile travels with all
// its parts (kProfileParts) and is copied whole or not at all (CopyProfile). The questions on
// the way are the caller's to ask (the login asks the user); the file work, the checks of the
// names and the locks are done here.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CProfile;

// What a copy of profiles did: how many were copied whole, and the names of those that were
// not (nothing of them changed in the target): those that could not be copied, those whose
// names cannot be used there, and those left alone as another program has them signed in
// there (an export's; a fetch tells those as it meets them).
struct ProfileCopies {
  int done = 0;
  std::vector<std::wstring> failed;
  std::vector<std::wstring> refused;
  std::vector<std::wstring> inUse;
};

// Copies every profile of `profile`'s folder into `folder`, each under its lock there and
// with the same save-together scheme as the program's own saves (a journal, completed by the
// next copy into that folder, the next fetch from it or a start there, should the program end
// in the middle): the folder always holds whole profiles. What an earlier copy left unfinished
// there is completed first. A profile that another program has signed in there is left alone
// (ProfileCopies::inUse). A name read from a folder listing holds no '/', so every target lies
// in that folder. The number test results of the profiles copied go with them, into the
// folder's number test file (those it holds already once).
ProfileCopies ExportProfiles(const CProfile& profile, const std::wstring& folder);

// Where a copy of a profile stands in its programme, read from its .pro file: the programme
// day of its length, and the date it was last played on ("-" when never).
struct ProgrammeState {
  int day = 0, programmeDays = 0;
  int latestGameDay = 0;  // the latest day on which one of its games was played
  std::wstring lastPlayed = L"-";
};
ProgrammeState ProgrammeStateOf(const std::wstring& folder, const std::wstring& name);
// Whether copy `a` is older than copy `b`: last played on an earlier date, or on the same date
// (or neither dated) with fewer days played.
bool IsOlder(const ProgrammeState& a, const ProgrammeState& b);

// What a fetch asks on the way.
struct ImportQuestions {
  // The profile `name` is signed in by another program, so it is not replaced; told.
  std::function<void(const std::wstring& name)> inUse;
  // Whether the profile `name`, which the profile folder holds already (`here`), is to be
  // replaced by the copy in the chosen folder (`there`).
  std::function<bool(const std::wstring& name, const ProgrammeState& here,
                     const ProgrammeState& there)>
      replace;
};

// Copies the profiles of `folder` into `profile`'s folder (made when missing); nothing when
// both are the same folder. What a copy into `folder` left unfinished is completed first, and
// a profile there whose copy cannot be completed is not fetched (failed). Every name fetched
// is held to the rules of a new profile's name (NewProfileNameProblem; nor a name whose bytes
// are no UTF-8); a name refused by them, one that only looks like the name of another profile
// here, and names there that only look like one another (BO, Bo and bo: every one of them) are
// not fetched (ProfileCopies::refused; standard error says why). A fetch, like an export,
// leaves no lock file it made.
// A profile here that another program has signed in is left alone, and kept from being signed
// in while its files are copied; one that would be replaced is only after `ask.replace`, and is
// kept beside the profiles first (kept::kReplaced), so that a wrong answer can be undone. Every
// part the folder holds is copied, or none: a part it lacks stays here as it is. The number
// test results of the profiles fetched come with them into the number test file here (those
// it holds already once).
ProfileCopies ImportProfiles(const CProfile& profile, const std::wstring& folder,
                             const ImportQuestions& ask);
