// The login with what only POSIX systems have (Wine makes no symbolic links): named pipes and
// links in the profile folder, a link in the folder an export copies to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "media/dialogs.h"
#include "platform/file_lock.h"
#include "platform/platform.h"
#include "posix_fixtures.h"
#include "profile/number_test_results.h"
#include "screens/login.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;
using screens_test::Shell;

namespace {

constexpr SceneId kLogin = 11;

// A pipe under the name of any file the program opens in the profile folder (a lock, a
// journal, a temporary file, a part, a photo, the number test's results) never holds the
// program up: each is opened without waiting and used only when it is a regular file.
TEST(LoginPipes, NoFileInTheProfileFolderHoldsTheProgramUp) {
  for (const char* name : {".Alma.lock", ".Alma.save", ".~qm-00000000000a.tmp", "Alma.opt",
                           "Alma.sta", "Alma.png", "numbertest.txt", "Bent.pro"}) {
    SCOPED_TRACE(name);
    Shell sh("login_pipes");
    sh.WriteProfile(L"Alma");
    const fs::path pipe = fs::path(sh.ProfileFolder()) / name;
    fs::remove(pipe);
    ASSERT_TRUE(MakePipe(pipe));
    const std::wstring folder = plat::FromUtf8(sh.ProfileFolder());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] {
      sh.Profile().CompleteInterruptedSaves();
      sh.Go(kLogin);
      sh.ClickCentre(sh.As<CLogin>()->HotAreaSprite(CLogin::kSignIn));
      number_test_results::ReadAll(folder);
      number_test_results::Keep(folder, NumberTestResult{});
    }));
    testing::internal::GetCapturedStderr();
  }
}

// A link in place of a profile's lock file is replaced by a lock file of the program's own, and
// what it pointed at is not made.
TEST(LoginLinks, ALinkInPlaceOfTheLockFileIsReplaced) {
  Shell sh("login_lock_link");
  sh.WriteProfile(L"Alma");
  const fs::path lock = fs::path(sh.ProfileFolder()) / ".Alma.lock";
  fs::create_symlink(sh.Data().Root() / "nowhere", lock);
  sh.Go(kLogin);
  sh.ClickCentre(sh.As<CLogin>()->HotAreaSprite(CLogin::kSignIn));
  EXPECT_EQ(sh.CurrentId(), 0) << "signed in";
  EXPECT_EQ(sh.Profile().name, L"Alma");
  EXPECT_FALSE(fs::exists(sh.Data().Root() / "nowhere"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
  plat::FileLock other;
  int error = 0;
  EXPECT_EQ(other.Acquire(lock.string(), error), plat::FileLock::Outcome::Taken);
}

// A link in the folder an export copies to is replaced by the copy; what it pointed at stays.
TEST(LoginLinks, ExportReplacesALinkInTheFolderAndLeavesWhatItPointedAt) {
  Shell sh("login_export_link");
  sh.WriteProfile(L"Alma");
  const fs::path folder = sh.Data().Root() / "elsewhere", outside = sh.Data().Root() / "outside.txt";
  fs::create_directories(folder);
  std::ofstream(outside) << "keep me";
  fs::create_symlink(outside, folder / "Alma.pro");
  sh.Go(kLogin);
  dialogs::QueueFolderChoice(folder.string());
  testing::internal::CaptureStderr();
  sh.ClickCentre(sh.As<CLogin>()->ExportButton());
  testing::internal::GetCapturedStderr();
  const auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "Alma.pro")));
  EXPECT_EQ(slurp(folder / "Alma.pro"), slurp(fs::path(sh.ProfileFolder()) / "Alma.pro"));
  EXPECT_EQ(slurp(outside), "keep me");
}

}  // namespace
