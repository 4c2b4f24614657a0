/*
 * Runs CFileList and WildcardMatch through their cases, the list against real files in a scratch
 * folder. The fixture makes that folder current before its tests, so they can pass relative
 * patterns, and puts the old one back afterwards. The matcher cases at the end touch no files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "media/file_list.h"
#include "media/random.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

class FileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    root = fs::temp_directory_path() / ("qm_filelist_" + std::to_string(::getpid()));
    RemoveTree(root);
    fs::create_directories(root / "anim" / "c.png");  // a folder that matches the pattern
    for (const char* n : {"b.png", "A.png", "fish10.png", "fish2.png", "fish1.png", "x.txt"}) {
      std::ofstream(root / "anim" / n) << "x";
    }
    old = fs::current_path();
    fs::current_path(root);
  }
  void TearDown() override {
    // Step out before the tree goes: with its current folder deleted, the process would fail at
    // current_path() in the next SetUp.
    fs::current_path(old);
    RemoveTree(root);
  }
  fs::path root, old;
};

TEST_F(FileListTest, OrderIsCaseInsensitiveCharacterByCharacterAndFoldersAreSkipped) {
  CFileList list;
  EXPECT_EQ(list.Fill(L"anim/*.png"), 1);
  // Five of the six files end in .png; x.txt does not match, and the folder c.png matches but is
  // not listed.
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Get(0), L"anim/A.png");
  EXPECT_EQ(list.Get(1), L"anim/b.png");
  EXPECT_EQ(list.Get(2), L"anim/fish1.png");
  EXPECT_EQ(list.Get(3), L"anim/fish10.png");  // before fish2, as a name comparison gives
  EXPECT_EQ(list.Get(4), L"anim/fish2.png");
  EXPECT_EQ(list.GetFileName(1), L"b.png");
  EXPECT_EQ(list.Get(list.Count()), L"");
  EXPECT_EQ(list.GetFileName(-1), L"");
}

TEST_F(FileListTest, PatternWithoutFolderGivesBareNames) {
  fs::current_path(root / "anim");
  CFileList list;
  EXPECT_EQ(list.Fill(L"fish?.png"), 1);
  // A ? stands for exactly one character, so fish10.png stays out.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(0), L"fish1.png");
  EXPECT_EQ(list.Get(1), L"fish2.png");
}

TEST_F(FileListTest, NoMatchOrMissingFolderGivesAnEmptyList) {
  CFileList list;
  // This entry is there so that the count of 0 shows Fill dropping earlier entries even when
  // nothing matches.
  list.AddFile(L"anim/b.png");
  EXPECT_EQ(list.Fill(L"anim/*.wav"), 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Fill(L"nothere/*.png"), 0);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(FileListTest, ExistsFindsFilesFoldersAndPatterns) {
  EXPECT_EQ(CFileList::Exists(L"anim/b.png"), 1);
  EXPECT_EQ(CFileList::Exists(L"anim/B.PNG"), 1);  // names match whatever their case
  EXPECT_EQ(CFileList::Exists(L"anim/c.png"), 1);  // a folder counts
  EXPECT_EQ(CFileList::Exists(L"anim/*.txt"), 1);
  EXPECT_EQ(CFileList::Exists(L"anim/zz*"), 0);
  CFileList list;
  EXPECT_EQ(list.AddFile(L"anim/c.png"), 1);
  EXPECT_EQ(list.AddFile(L"anim/none.png"), 0);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(FileListTest, ShuffleKeepsEveryEntry) {
  CFileList list;
  list.Fill(L"anim/*");
  std::vector<std::wstring> before = list.Paths();
  SeedRandom(7);
  list.Shuffle();
  std::vector<std::wstring> after = list.Paths();
  // Sorting both copies takes the order out of the comparison, so a lost or doubled entry still
  // fails.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

TEST(WildcardMatch, Cases) {
  // The whole name has to match: "*.png" rejects a.pngx, and "*a*b" rejects xaxx for want of a
  // final b.
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool match;
  } cases[] = {
      {L"*.png", L"a.png", true},    {L"*.png", L"a.PNG", true},  {L"*.png", L"a.pngx", false},
      {L"a?c", L"abc", true},        {L"a?c", L"ac", false},      {L"*", L"", true},
      {L"bubble*.png", L"bubble12.png", true}, {L"*a*b", L"xaxxb", true}, {L"*a*b", L"xaxx", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match);
  }
}

}  // namespace
