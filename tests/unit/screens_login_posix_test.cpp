// The login with what only POSIX systems have: named pipes in the profile folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
