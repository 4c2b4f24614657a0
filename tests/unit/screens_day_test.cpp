// A whole training day on the program's own data, as a user would go through it: a new profile
// made on the new-profile screen, sign-in, the lamps game played to its end, back in the menu,
// the day ended, the program left; then the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "games/china.h"
#include "media/dialogs.h"
#include "media/edit_box.h"
#include "screens/login.h"
#include "screens/menu.h"
#include "screens/new_profile.h"
#include "screens/splash.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;
using screens_test::Shell;
using screens_test::ShellOptions;

namespace {

// The lines of a profile file, without the byte-order mark and the line ends.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
  return lines;
}

// Plays the lamps game as a player who always remembers: start each round, then click the lamps
// in the order asked for. Returns the number of rounds played.
int PlayLamps(Shell& sh) {
  int rounds = 0;
  for (int guard = 0; guard < 100000 && sh.As<CChina>(); ++guard) {
    CChina& game = *sh.As<CChina>();
    if (game.Phase() == CGameBase::PHASE_READY && game.Chrome()) {
      ++rounds;
      sh.ClickCentre(game.Chrome()->startButton);
    } else if (game.Phase() == CGameBase::PHASE_ANSWER) {
      const CSprite& lamp = game.Lamp(game.Sequence()[static_cast<size_t>(game.SequencePos())]);
      sh.Click(static_cast<int>(lamp.x) + 50, static_cast<int>(lamp.y) + 80);  // its glass
    } else {
      sh.Passes(1);
    }
  }
  return rounds;
}

TEST(TrainingDay, NewProfileSignInLampsEndOfDay) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  Shell sh("day", ShellOptions{.splash = true, .installedData = true});
  for (int i = 0; i < 1000 && !sh.As<CLogin>(); ++i) sh.Passes(1);
  CLogin* login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr) << "the splash leads to the login";
  EXPECT_EQ(login->EntryCount(), 0);

  sh.ClickCentre(login->HotAreaSprite(CLogin::kNewProfile));
  CNewProfile* form = sh.As<CNewProfile>();
  ASSERT_NE(form, nullptr);
  sh.Type("Eva");  // the name box has the focus
  sh.ClickCentre(form->ButtonSprite(CNewProfile::kWeeks3));
  sh.ClickCentre(form->ButtonSprite(CNewProfile::kCreate));
  login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->EntryCount(), 1);

  sh.ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  CMenu* menu = sh.As<CMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(sh.Profile().name, L"Eva");
  EXPECT_EQ(menu->BoxFrame(1), 0) << "the lamps are due";

  sh.ClickCentre(menu->GameBox(1));
  ASSERT_NE(sh.As<CChina>(), nullptr);
  EXPECT_EQ(PlayLamps(sh), 8);

  menu = sh.As<CMenu>();
  ASSERT_NE(menu, nullptr) << "the game ends in the menu";
  EXPECT_EQ(menu->BoxFrame(1), 1) << "played today";
  EXPECT_EQ(menu->BoxFrame(2), 0);

  // Eight games are still behind: the question, and Yes ends the day all the same.
  dialogs::QueueYesNoAnswer(true);
  sh.ClickCentre(menu->StopButton());
  ASSERT_NE(sh.As<CLogin>(), nullptr);
  dialogs::QueueYesNoAnswer(true);  // "Do you want to stop now?"
  sh.Key(plat::Key::Escape);
  EXPECT_FALSE(sh.Running());

  const fs::path folder = sh.ProfileFolder();
  const std::vector<std::string> pro = Lines(folder / "Eva.pro");
  ASSERT_EQ(pro.size(), 91u);
  EXPECT_EQ(pro[0], "Eva");
  EXPECT_EQ(pro[1], "") << "no password";
  EXPECT_EQ(pro[90], "15") << "three weeks";
  for (int g = 0; g <= 9; ++g) EXPECT_EQ(pro[static_cast<size_t>(58 + 3 * g)], "1") << g;
  EXPECT_GT(std::stoi(pro[88]), 0) << "points were earned";
  EXPECT_GE(std::stoi(pro[62]), 2) << "the item count the lamps reached";
  const std::vector<std::string> sta = Lines(folder / "Eva.sta");
  ASSERT_EQ(sta.size(), static_cast<size_t>(sta_file::kLines));
  int correct = 0;  // day 0, game 1: correct items forwards at every item count
  for (int n = 0; n < 10; ++n) correct += std::stoi(sta[static_cast<size_t>((10 + n) * 5)]);
  EXPECT_GT(correct, 8);
}

}  // namespace
