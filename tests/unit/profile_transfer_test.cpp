// Copying the profiles to another folder and fetching them from one: what is copied, what is
// left as it was, which names are refused and which profiles are asked about.
#include "profile/profile_transfer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data_folder.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/number_test_results.h"
#include "profile/profile.h"
#include "profile/profile_files.h"
#include "profile/profile_name.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring Wide(const fs::path& p) { return plat::FromUtf8(p.string()); }

// The system lets the locks of a killed process go a moment after it has been waited for (its
// files are closed by a worker): waits until every temporary file in `folder` is free again,
// at most a second.
void WaitForTheLocksOfTheDead(const fs::path& folder) {
  for (int tries = 0; tries < 1000; ++tries) {
    bool held = false;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (!plat::IsTempFileName(e.path().filename().string())) continue;
      const int fd = ::open(e.path().c_str(), O_RDONLY | O_NONBLOCK);
      if (fd < 0) continue;
      held |= plat::TryReadLockHandle(fd) != 0;
      ::close(fd);
    }
    if (!held) return;
    ::usleep(1000);
  }
}

// A data folder whose profile folder is profiles/, and a stick beside it.
class ProfileTransfer : public ::testing::Test {
 protected:
  ProfileTransfer() {
    data_.WriteLines("data/lang/english.txt", {"Quillmere"});
    fs::create_directories(profiles_);
    fs::create_directories(stick_);
    CProfile::SetFolderOverride(Wide(profiles_));
    profile_ = std::make_unique<CProfile>();
  }
  ~ProfileTransfer() override { CProfile::SetFolderOverride(L""); }

  // A fetch that records the questions and answers `replace` to each.
  ProfileCopies Import(bool replace = true) {
    ImportQuestions ask;
    ask.inUse = [this](const std::wstring& name) { inUse_.push_back(name); };
    ask.replace = [this, replace](const std::wstring& name, const ProgrammeState& here,
                                  const ProgrammeState& there) {
      asked_.push_back(name);
      states_.emplace_back(here, there);
      return replace;
    };
    return ImportProfiles(*profile_, Wide(stick_), ask);
  }

  DataFolder data_{"transfer"};
  const fs::path profiles_ = data_.Root() / "profiles", stick_ = data_.Root() / "stick";
  std::unique_ptr<CProfile> profile_;
  std::vector<std::wstring> asked_, inUse_;
  std::vector<std::pair<ProgrammeState, ProgrammeState>> states_;  // here, there
};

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
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
    asked_.clear();
    const fs::path from = c.import ? stick_ : profiles_, to = c.import ? profiles_ : stick_;
    for (const auto& [file, bytes] : c.source) std::ofstream(from / file) << bytes;
    for (const auto& [file, bytes] : c.target) std::ofstream(to / file) << bytes;
    const std::string refused = (from / c.unreadable).string();
    plat::SetReadRefusal([&](const std::string& path) { return path == refused ? EACCES : 0; });

    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
    if (c.full) {
      rlimit small = saved;
      small.rlim_cur = 16384;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    testing::internal::CaptureStderr();
    const ProfileCopies copies = c.import ? Import() : ExportProfiles(*profile_, Wide(stick_));
    testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    plat::SetReadRefusal(nullptr);

    EXPECT_EQ(copies.done, c.done);
    EXPECT_EQ(copies.failed, c.failed);
    EXPECT_EQ(copies.refused, c.refused);
    EXPECT_EQ(!asked_.empty(), c.asked);
    for (const auto& [file, bytes] : c.after) {
      if (bytes == "-") {
        EXPECT_FALSE(fs::exists(to / file)) << file;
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

// Every name fetched is held to the rules of a new profile's name; names there that only look
// like one another are all refused, by name; and a name not fetched leaves no file here, not
// even a lock file. Names are shown so that nothing of them is hidden.
TEST_F(ProfileTransfer, ANameFetchedIsHeldToTheRulesOfANewName) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // on the stick, each holding "x"
    std::vector<std::wstring> fetched, refused;
    std::wstring shown;  // how the first refused name is shown
  };
  const Case cases[] = {
      {"a plain name", {"Bo.pro"}, {L"Bo"}, {}, L""},
      {"case twins", {"BO.pro", "Bo.pro", "bo.PRO"}, {}, {L"BO", L"Bo", L"bo"}, L"BO"},
      {"twins by their marks", {"\xC3\x85se.pro", "A\xCC\x8Ase.pro", "Ida.pro"}, {L"Ida"},
       {L"A\u030Ase", L"\u00C5se"}, L"A\u030Ase"},
      {"device names", {"con.pro", "NUL.pro", "com1.pro"}, {}, {L"NUL", L"com1", L"con"}, L"NUL"},
      {"bytes that are no UTF-8", {"\xFF\xFE" "bad.pro"}, {}, {L"\uFFFD\uFFFD" L"bad"},
       L"\uFFFD\uFFFD" L"bad"},
      {"a space at the edge", {" Dag.pro"}, {}, {L" Dag"}, L"\u201C Dag\u201D"},
      {"a line break", {"Eva\nBo.pro"}, {}, {L"Eva\nBo"}, L"\u201C" L"Eva?Bo\u201D"},
      {"an invisible character", {"E\xE2\x80\x8Bva.pro"}, {}, {L"E\u200Bva"},
       L"\u201C" L"E?va\u201D"},
      {"a full stop first", {".Annb.pro"}, {}, {L".Annb"}, L".Annb"},
      {"a full stop last", {"Eva..pro"}, {}, {L"Eva."}, L"Eva."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& folder : {profiles_, stick_}) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
    for (const std::string& file : c.files) std::ofstream(stick_ / file) << "x";
    testing::internal::CaptureStderr();
    const ProfileCopies copies = Import();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(copies.done, static_cast<int>(c.fetched.size()));
    std::vector<std::wstring> refused = copies.refused;
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(refused, c.refused);
    std::vector<std::wstring> here;
    for (const auto& e : fs::directory_iterator(profiles_)) {
      here.push_back(Wide(e.path().filename()));
    }
    std::sort(here.begin(), here.end());
    std::vector<std::wstring> expected;
    for (const std::wstring& name : c.fetched) expected.push_back(name + L".pro");
    EXPECT_EQ(here, expected) << "only the profiles fetched, and no lock file";
    if (!c.refused.empty()) {
      EXPECT_EQ(ShownName(c.refused.front()), c.shown);
    }
  }
}

// An export leaves a profile that another program has signed in on the target alone and names
// it; a kill at any moment of an export leaves the target holding, once the next copy into it
// has completed what was left (as it does first), every profile whole as one export wrote it,
// and nothing of the program's own.
TEST_F(ProfileTransfer, AnExportRespectsTheLockThereAndLeavesOnlyWholeProfiles) {
  const auto write = [&](int version) {
    for (const char* part : {"Alma.pro", "Alma.opt", "Alma.sta", "Alma.png", "Bent.pro",
                             "Bent.sta"}) {
      std::ofstream(profiles_ / part) << version << " " << part << std::string(20000, '.');
    }
  };
  write(1);
  std::ofstream(stick_ / "Bent.pro") << "the stick's Bent";
  {
    plat::FileLock elsewhere;  // Bent is signed in from the stick by another program
    int error = 0;
    ASSERT_EQ(elsewhere.Acquire((stick_ / ".Bent.lock").string(), error),
              plat::FileLock::Outcome::Held);
    const ProfileCopies copies = ExportProfiles(*profile_, Wide(stick_));
    EXPECT_EQ(copies.done, 1);
    EXPECT_EQ(copies.inUse, std::vector<std::wstring>{L"Bent"});
    EXPECT_EQ(Slurp(stick_ / "Bent.pro"), "the stick's Bent");
    EXPECT_FALSE(fs::exists(stick_ / "Bent.sta"));
  }
  // Which export wrote the parts of a profile on the stick; -1 when they disagree.
  const auto versionOf = [&](const char* name, std::vector<std::string> parts) {
    int version = 0;
    for (const std::string& part : parts) {
      const int v = std::atoi(Slurp(stick_ / (name + part)).c_str());
      if (version != 0 && v != version) return -1;
      version = v;
    }
    return version;
  };
  // Kills come within a few exports' time of the child's start (measured first), while the
  // child exports over and over, each time a new version of every part.
  const auto started = std::chrono::steady_clock::now();
  for (int k = 2; k <= 4; ++k) {
    write(k);
    ASSERT_EQ(ExportProfiles(*profile_, Wide(stick_)).done, 2);
  }
  const auto exportUs = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - started).count() / 3;
  std::mt19937 random(20260104);
  std::uniform_int_distribution<int> delayUs(0, static_cast<int>(std::max<long long>(15000, 4 * exportUs)));
  int renaming = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    const int base = (round + 1) * 1000;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (int k = base;; ++k) {
        write(k);
        ExportProfiles(*profile_, Wide(stick_));
      }
    }
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    WaitForTheLocksOfTheDead(stick_);
    renaming += fs::exists(stick_ / ".Alma.save") || fs::exists(stick_ / ".Bent.save");
    testing::internal::CaptureStderr();
    CompleteInterruptedSavesIn(Wide(stick_) + L"/");  // as the next copy into it does first
    testing::internal::GetCapturedStderr();
    for (const auto& [name, parts] :
         {std::pair{"Alma", std::vector<std::string>{".pro", ".opt", ".sta", ".png"}},
          std::pair{"Bent", std::vector<std::string>{".pro", ".sta"}}}) {
      ASSERT_GT(versionOf(name, parts), 0) << name << " is not whole";
    }
    // No journal and no temporary file; the lock files of a killed copy may stay (they are the
    // program's own, and no copy takes them along).
    for (const auto& e : fs::directory_iterator(stick_)) {
      const std::string file = e.path().filename().string();
      EXPECT_TRUE(file.front() != '.' || file.ends_with(".lock")) << file << " was left";
    }
  }
  EXPECT_GT(renaming, 0) << "no kill came while the files were being replaced";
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

// The profile folder itself is no folder to fetch from; a fetch into a profile folder not made
// yet makes it.
TEST_F(ProfileTransfer, AFetchFromTheProfileFolderDoesNothingAndAMissingOneIsMade) {
  std::ofstream(profiles_ / "Alma.pro") << "our Alma";
  const ProfileCopies same =
      ImportProfiles(*profile_, Wide(profiles_),
                     {[](const std::wstring&) {},
                      [](const std::wstring&, const ProgrammeState&, const ProgrammeState&) {
                        return true;
                      }});
  EXPECT_EQ(same.done, 0);
  EXPECT_TRUE(same.failed.empty());

  fs::remove_all(profiles_);
  std::ofstream(stick_ / "Cara.pro") << "Cara";
  EXPECT_EQ(Import().done, 1);
  EXPECT_EQ(Slurp(profiles_ / "Cara.pro"), "Cara");
}

}  // namespace
