// Copying the profiles to another folder and fetching them from one: what is copied, what is
// left as it was, which names are refused and which profiles are asked about.
#include "profile/profile_transfer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data_folder.h"
#include "file_size_limit.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/number_test_results.h"
#include "profile/profile.h"
#include "profile/profile_files.h"
#include "profile_transfer_fixture.h"
#include "program_paths.h"

namespace fs = std::filesystem;

namespace {

using transfer_test::ProfileTransfer;
using transfer_test::Slurp;
using transfer_test::Wide;

// Whether the folder holds a file of exactly this name: where file names ignore case (Windows),
// "Eva.PRO" exists as soon as "Eva.pro" does.
bool HoldsFileNamed(const fs::path& folder, const std::string& name) {
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string() == name) return true;
  }
  return false;
}

// Copies of profiles in both directions: a profile is copied whole or not at all, whatever the
// letter case of its endings; the target's own files change only for a profile copied whole, a
// part the source lacks stays in the target, and the profiles not copied are named.
TEST_F(ProfileTransfer, AProfileIsCopiedWholeOrNotAtAllAndFailuresAreNamed) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  const std::string big(40000, '7');  // a statistics file larger than the full target takes
  struct Case {
    const char* what;
    bool import;  // fetching from a stick into the profile folder; else copying to the stick
    Files source, target;
    std::string unreadable;  // a source file that cannot be opened
    bool full;               // the target takes no file larger than 16 KB
    bool asked;              // the user is asked whether to replace (and says yes)
    int done;                // profiles copied whole
    std::vector<std::wstring> failed;  // the names of those not copied
    Files after;                       // target files afterwards ("-": missing)
    std::vector<std::wstring> refused = {};  // names that cannot be fetched here
  };
  const Case cases[] = {
      {"upper-case endings", true,
       {{"Eva.PRO", "stick pro"}, {"Eva.OPT", "stick opt"}, {"Eva.STA", "stick sta"}},
       {{"Eva.pro", "old pro"}, {"Eva.opt", "old opt"}, {"Eva.sta", "old sta"}}, "", false, true,
       1, {},
       {{"Eva.pro", "stick pro"}, {"Eva.opt", "stick opt"}, {"Eva.sta", "stick sta"},
        {"Eva.PRO", "-"}}},
      {"a part the source lacks", true, {{"Cara.pro", "new pro"}},
       {{"Cara.pro", "old pro"}, {"Cara.sta", "old sta"}}, "", false, true, 1, {},
       {{"Cara.pro", "new pro"}, {"Cara.sta", "old sta"}}},
      {"an unreadable part", true, {{"Bo.pro", "new pro"}, {"Bo.sta", "new sta"}, {"Di.pro", "di"}},
       {{"Bo.pro", "old pro"}, {"Bo.sta", "old sta"}}, "Bo.sta", false, true, 1, {L"Bo"},
       {{"Bo.pro", "old pro"}, {"Bo.sta", "old sta"}, {"Di.pro", "di"}}},
      {"a full profile folder", true, {{"Bo.pro", "new pro"}, {"Bo.sta", big}},
       {{"Bo.pro", "old pro"}, {"Bo.sta", "old sta"}}, "", true, true, 0, {L"Bo"},
       {{"Bo.pro", "old pro"}, {"Bo.sta", "old sta"}}},
      {"a name that only looks like one here", true, {{"eva.pro", "stick"}},
       {{"Eva.pro", "old pro"}}, "", false, false, 0, {},
       {{"Eva.pro", "old pro"}, {"eva.pro", "-"}}, {L"eva"}},
      {"a full stick", false, {{"Alma.pro", "alma"}, {"Alma.sta", big}, {"Bent.pro", "bent"}},
       {{"Alma.sta", "an earlier copy"}}, "", true, false, 1, {L"Alma"},
       {{"Alma.pro", "-"}, {"Alma.sta", "an earlier copy"}, {"Bent.pro", "bent"}}},
      {"an unreadable part here", false,
       {{"Alma.pro", "alma"}, {"Alma.opt", "alma opt"}, {"Bent.pro", "bent"}}, {}, "Alma.opt",
       false, false, 1, {L"Alma"}, {{"Alma.pro", "-"}, {"Bent.pro", "bent"}}},
      {"nothing copied", false, {{"Alma.pro", "alma"}, {"Alma.sta", big}}, {}, "", true, false,
       0, {L"Alma"}, {{"Alma.pro", "-"}}},
      {"upper-case endings here", false, {{"Dan.PRO", "dan"}, {"Dan.STA", "dan sta"}}, {}, "",
       false, false, 1, {}, {{"Dan.pro", "dan"}, {"Dan.sta", "dan sta"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& folder : {profiles_, stick_}) {
      ASSERT_TRUE(RemoveTree(folder));
      fs::create_directories(folder);
    }
    asked_.clear();
    const fs::path from = c.import ? stick_ : profiles_, to = c.import ? profiles_ : stick_;
    for (const auto& [file, bytes] : c.source) std::ofstream(from / file) << bytes;
    for (const auto& [file, bytes] : c.target) std::ofstream(to / file) << bytes;
    const fs::path refused = from / c.unreadable;
    plat::SetReadRefusal([&](const std::string& path) {
      return !c.unreadable.empty() && NamesPath(path, refused) ? EACCES : 0;
    });
    // A file size limit stands in for a full stick.
    std::optional<FileSizeLimit> limit;
    if (c.full) limit.emplace(16384);
    testing::internal::CaptureStderr();
    const ProfileCopies copies = c.import ? Import() : ExportProfiles(*profile_, Wide(stick_));
    testing::internal::GetCapturedStderr();
    limit.reset();
    plat::SetReadRefusal(nullptr);

    EXPECT_EQ(copies.done, c.done);
    EXPECT_EQ(copies.failed, c.failed);
    EXPECT_EQ(copies.refused, c.refused);
    EXPECT_EQ(!asked_.empty(), c.asked);
    for (const auto& [file, bytes] : c.after) {
      if (bytes == "-") {
        EXPECT_FALSE(HoldsFileNamed(to, file)) << file;
      } else {
        EXPECT_EQ(Slurp(to / file), bytes) << file;
      }
    }
    // Nothing of the program's own is left in the target: no journal, no temporary file, no
    // lock file.
    for (const auto& e : fs::directory_iterator(to)) {
      const std::string file = e.path().filename().string();
      EXPECT_NE(file.front(), '.') << file << " was left in the target";
    }
  }
}

// A fetch asks before it replaces a profile here and leaves it when the answer is no; a name
// that is no profile name is not fetched and is named on standard error; a profile here that
// another program has signed in is told about, not asked about, and stays as it was.
TEST_F(ProfileTransfer, AFetchAsksBeforeReplacingAndLeavesWhatIsInUseOrNoName) {
  std::ofstream(profiles_ / "Alma.pro") << "our Alma";
  std::ofstream(profiles_ / "Bent.pro") << "our Bent";
  std::ofstream(stick_ / "Alma.pro") << "Alma from elsewhere";
  std::ofstream(stick_ / "Bent.pro") << "Bent from elsewhere";
  std::ofstream(stick_ / "Cara.pro") << "Cara";
  std::ofstream(stick_ / " Dag.pro") << "not a profile name";
  plat::FileLock elsewhere;  // another program has Bent signed in
  int error = 0;
  ASSERT_EQ(elsewhere.Acquire((profiles_ / ".Bent.lock").string(), error),
            plat::FileLock::Outcome::Held);

  testing::internal::CaptureStderr();
  const ProfileCopies copies = Import(false);
  const std::string told = testing::internal::GetCapturedStderr();

  EXPECT_EQ(copies.done, 1);
  EXPECT_TRUE(copies.failed.empty());
  EXPECT_EQ(copies.refused, std::vector<std::wstring>{L" Dag"});
  EXPECT_EQ(asked_, std::vector<std::wstring>{L"Alma"});
  EXPECT_EQ(inUse_, std::vector<std::wstring>{L"Bent"});
  EXPECT_EQ(Slurp(profiles_ / "Alma.pro"), "our Alma");
  EXPECT_EQ(Slurp(profiles_ / "Bent.pro"), "our Bent");
  EXPECT_EQ(Slurp(profiles_ / "Cara.pro"), "Cara");
  EXPECT_FALSE(fs::exists(profiles_ / " Dag.pro"));
  EXPECT_NE(told.find("quillmere: \u201C Dag\u201D is not a name a profile may have here; not "
                      "fetched\n"),
            std::string::npos)
      << told;
}

// A profile of `day` (every game played to it), last played on `date`, saved in `folder`.
void SaveAt(CProfile& p, const fs::path& folder, const std::wstring& name, int day,
            const std::wstring& date, int points) {
  CProfile::SetFolderOverride(Wide(folder));
  p.ResetProfile(true, true, true);
  p.name = name;
  p.programmeDays = 15;
  p.dayCounter.fill(day);
  p.lastPlayDate = date;
  p.points = points;
  ASSERT_EQ(p.SaveProfile(true, true, true), 1);
}

// A day-1 copy on the stick fetched over the day-6 profile here: the question has both, the
// stick's is older; Yes keeps the one here beside the profiles before it is replaced.
TEST_F(ProfileTransfer, AnOlderCopyFetchedOverANewerOneIsToldAndTheReplacedOneKept) {
  SaveAt(*profile_, stick_, L"Alma", 1, L"2027-01-04", 96);
  SaveAt(*profile_, profiles_, L"Alma", 6, L"2027-01-11", 1177);
  const std::string ours = Slurp(profiles_ / "Alma.pro"), ourSta = Slurp(profiles_ / "Alma.sta");
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    asked_.clear();
    states_.clear();
    const ProfileCopies copies = Import(yes);
    ASSERT_EQ(states_.size(), 1u);
    const auto& [here, there] = states_[0];
    EXPECT_EQ(here.day, 6);
    EXPECT_EQ(here.programmeDays, 15);
    EXPECT_EQ(here.lastPlayed, L"2027-01-11");
    EXPECT_EQ(there.day, 1);
    EXPECT_EQ(there.lastPlayed, L"2027-01-04");
    EXPECT_TRUE(IsOlder(there, here));
    EXPECT_FALSE(IsOlder(here, there));
    EXPECT_EQ(copies.done, yes ? 1 : 0);
    EXPECT_EQ(fs::exists(profiles_ / "Alma.replaced1.pro.kept"), yes);
  }
  EXPECT_EQ(Slurp(profiles_ / "Alma.replaced1.pro.kept"), ours) << "kept, to be put back";
  EXPECT_EQ(Slurp(profiles_ / "Alma.replaced1.sta.kept"), ourSta);
  EXPECT_EQ(Slurp(profiles_ / "Alma.pro"), Slurp(stick_ / "Alma.pro"));
  EXPECT_EQ(ProfileNamesIn(Wide(profiles_) + L"/"), std::vector<std::wstring>{L"Alma"});
}

// The number test results go with the profiles both ways, each once.
TEST_F(ProfileTransfer, NumberTestResultsTravelWithTheirProfilesWithoutDuplicates) {
  SaveAt(*profile_, profiles_, L"Alma", 3, L"2027-01-06", 0);
  SaveAt(*profile_, profiles_, L"Cara", 2, L"2027-01-05", 0);
  CProfile::SetFolderOverride(Wide(profiles_));
  const std::string alma = "2027-01-05\t10:00\t2\t6\t3\t4\t3\tAlma",
                    cara = "2027-01-05\t11:00\t1\t3\t0\t2\t0\tCara",
                    visitor = "2027-01-05\t12:00\t1\t2\t0\t2\t0\t";
  data_.WriteLines("profiles/numbertest.txt", {alma, visitor, cara});
  const auto lines = [](const fs::path& folder) {
    std::vector<std::wstring> all;
    for (const NumberTestResult& r : number_test_results::ReadAll(Wide(folder) + L"/"))
      all.push_back(number_test_results::ToLine(r));
    return all;
  };
  const std::vector<std::wstring> both = {plat::FromUtf8(alma), plat::FromUtf8(cara)};
  for (int round = 0; round < 2; ++round) {
    const ProfileCopies out = ExportProfiles(*profile_, Wide(stick_));
    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(lines(stick_), both) << "the profiles' results, a visitor's not, each once";
  }
  // Fetched into another computer's empty folder, and fetched once more: each result once.
  const fs::path other = data_.Root() / "other";
  CProfile::SetFolderOverride(Wide(other));
  auto there = std::make_unique<CProfile>();
  ImportQuestions yes{[](const std::wstring&) {},
                      [](const std::wstring&, const ProgrammeState&, const ProgrammeState&) {
                        return true;
                      }};
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ImportProfiles(*there, Wide(stick_), yes).done, 2);
    EXPECT_EQ(lines(other), both);
  }
}

// The profile folder itself is no folder to fetch from, named with or without a separator at
// its end; a fetch into a profile folder not made yet makes it.
TEST_F(ProfileTransfer, AFetchFromTheProfileFolderDoesNothingAndAMissingOneIsMade) {
  std::ofstream(profiles_ / "Alma.pro") << "our Alma";
  for (const std::wstring& chosen : {Wide(profiles_), Wide(profiles_ / "")}) {
    SCOPED_TRACE(plat::ToUtf8(chosen));
    bool asked = false;
    const ProfileCopies same =
        ImportProfiles(*profile_, chosen,
                       {[](const std::wstring&) {},
                        [&asked](const std::wstring&, const ProgrammeState&,
                                 const ProgrammeState&) { return asked = true; }});
    EXPECT_EQ(same.done, 0);
    EXPECT_TRUE(same.failed.empty());
    EXPECT_FALSE(asked);
    EXPECT_EQ(Slurp(profiles_ / "Alma.pro"), "our Alma");
    EXPECT_EQ(std::distance(fs::directory_iterator(profiles_), fs::directory_iterator()), 1)
        << "no copy kept, nothing written";
  }

  ASSERT_TRUE(RemoveTree(profiles_));
  std::ofstream(stick_ / "Cara.pro") << "Cara";
  EXPECT_EQ(Import().done, 1);
  EXPECT_EQ(Slurp(profiles_ / "Cara.pro"), "Cara");
}

}  // namespace
