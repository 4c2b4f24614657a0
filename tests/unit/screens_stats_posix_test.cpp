// Statistics screen tests of what only POSIX systems have: symbolic links, and a shell script
// standing in for the print service.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media_fixtures.h"
#include "platform/printing.h"
#include "platform/testing.h"
#include "screens/stat_export.h"
#include "screens/stat_screen.h"
#include "stats_screen_fixture.h"

namespace {

using namespace stats_test;

// The search for a free name ends: at the first free one, and at once, with the reason, when
// the folder cannot say whether a name is taken (once, every such error was taken for "taken"
// and the search never ended).
TEST(StatScreen, TheSearchForAFreeNameEndsAtAFreeNameOrAtAnError) {
  DataFolder d("stats_free_stem");
  const std::wstring folder = plat::FromUtf8(d.Root().string());
  const std::wstring stem = folder + L"/Alma 2024-05-06";
  std::error_code ec;
  EXPECT_EQ(stat_export::FreeStem(folder, L"Alma", L"2024-05-06", ec), stem);
  d.WriteBytes("Alma 2024-05-06.png", "");
  d.WriteBytes("Alma 2024-05-06 (2).csv", "");
  ::symlink("nowhere", (d.Root() / "Alma 2024-05-06 (3).png").c_str());  // dangling: taken
  ::symlink("loop", (d.Root() / "loop").c_str());  // a folder that cannot be searched
  EXPECT_EQ(stat_export::FreeStem(folder, L"Alma", L"2024-05-06", ec), stem + L" (4)");

  struct Case {
    std::wstring folder, name;
    std::errc error;
  } cases[] = {
      {folder, std::wstring(300, L'a'), std::errc::filename_too_long},
      {folder + L"/loop", L"Alma", std::errc::too_many_symbolic_link_levels},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stat_export::FreeStem(c.folder, c.name, L"2024-05-06", ec), std::nullopt);
    EXPECT_EQ(ec, std::make_error_code(c.error)) << ec.message();
  }
}

// A stand-in for lp that notes its arguments and a copy of the file it was given.
std::string FakeLp(const DataFolder& d, int exitCode, const std::string& message) {
  const std::string path = (d.Root() / "fake-lp").string();
  const std::string log = (d.Root() / "lp-args").string();
  const std::string copy = (d.Root() / "lp-copy").string();
  std::ofstream(path) << "#!/bin/sh\n"
                      << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log << "'\n"
                      << "for a in \"$@\"; do last=\"$a\"; done\n"
                      << "cp \"$last\" '" << copy << "'\n"
                      << "echo '" << message << "' >&2\n"
                      << "exit " << exitCode << "\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

TEST(StatScreen, PrintSendsThePageToThePrintServiceAndRemovesItsCopy) {
  Shell sh("stats_print", WithStatistics());
  SignIn(sh);
  sh.Go(kStats);
  TempFolder temp(sh.Data().Root() / "tmp");
  plat::SetPrintProgram(FakeLp(sh.Data(), 0, "request id is office-1 (1 file(s))"));
  testing::internal::CaptureStderr();
  sh.ClickCentre(sh.As<CStatScreen>()->PrintButton());
  const std::string told = testing::internal::GetCapturedStderr();
  plat::SetPrintProgram("");

  const std::string args = sh.Data().ReadBytes("lp-args");
  EXPECT_EQ(args.substr(0, args.find('\n', 3) + 1), "-t\nT0 - Alma\n");
  const std::string sent = args.substr(args.find('\n', 3) + 1);
  EXPECT_EQ(sent.rfind((sh.Data().Root() / "tmp").string(), 0), 0u) << sent;
  EXPECT_FALSE(std::filesystem::exists(sent.substr(0, sent.size() - 1))) << "removed after";
  EXPECT_EQ(sh.Data().ReadBytes("lp-copy").substr(1, 3), "PNG");
  EXPECT_NE(told.find("T31"), std::string::npos) << told;
}

TEST(StatScreen, PrintOutcomes) {
  DataFolder d("print_outcomes");
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  d.WriteBytes("page.png", "not really a picture");
  const std::string page = (d.Root() / "page.png").string();
  struct Case {
    int exitCode;
    const char* message;
    plat::PrintOutcome outcome;
  } cases[] = {
      {0, "request id is office-2", plat::PrintOutcome::Sent},
      {1, "lp: Error - no default destination available.", plat::PrintOutcome::NoPrinter},
      {1, "lp: Error - The printer or class does not exist.", plat::PrintOutcome::NoPrinter},
      {1, "lp: Error - paper jam.", plat::PrintOutcome::Failed},
  };
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    plat::SetPrintProgram(FakeLp(d, c.exitCode, c.message));
    EXPECT_EQ(plat::PrintFile(page, "T"), c.outcome) << c.message;
  }
  plat::SetPrintProgram((d.Root() / "no-such-program").string());
  EXPECT_EQ(plat::PrintFile(page, "T"), plat::PrintOutcome::NoPrinter);
  plat::SetPrintProgram("");
  EXPECT_EQ(plat::PrintFile(page, "T"), plat::PrintOutcome::NoPrinter)
      << "headless runs never print";
  testing::internal::GetCapturedStderr();
}

}  // namespace
