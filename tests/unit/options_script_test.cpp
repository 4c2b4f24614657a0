/*
 * Three readers of text are tested here: the command line, the script of commands, and the
 * recording of a run. Each hands back a result with an error text that is empty on success, so a
 * test asserts that first and only then looks at the values. Relative paths in the first two are
 * joined to a start folder that the test passes in. Most input is given inline; the manual page
 * comes from the source tree, and the recording is written to the temporary folder and read back
 * from there.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/recording.h"
#include "app/script.h"
#include "platform/platform.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The third row shows that a word also counts inside a longer one: "xdebugx" turns debug on.
TEST(CommandLineWords, AreCaseSensitiveSubstringsOfTheWholeLine) {
  struct Case {
    std::vector<std::string> args;
    bool debug, window, fullfps, notopfreq;
  } cases[] = {
      {{"/home/a/windows/quillmere"}, false, true, false, false},  // inside the program's path
      {{"/home/a/Window/quillmere"}, false, false, false, false},  // capital W does not count
      {{"q", "fullfps", "xdebugx", "window"}, true, true, true, false},
      {{"q", "notopfreq"}, false, false, false, true},
  };
  for (const auto& c : cases) {
    const Options o = ParseOptions(c.args, "/start").options;
    EXPECT_EQ(o.debug, c.debug) << c.args[0];
    EXPECT_EQ(o.window, c.window) << c.args[0];
    EXPECT_EQ(o.fullfps, c.fullfps) << c.args[0];
    EXPECT_EQ(o.notopfreq, c.notopfreq) << c.args[0];
  }
}

// A relative path gets the start folder in front, an absolute one keeps its own root, and the
// profiles folder comes back with a closing slash.
TEST(CommandLineOptions, PathsAreTakenFromTheStartFolder) {
  const ParsedOptions p = ParseOptions(
      {"q", "--script", "s.txt", "--profiles", "/abs/p", "--seed", "42", "--headless", "--fast"},
      "/start");
  ASSERT_TRUE(p.error.empty()) << p.error;
  EXPECT_EQ(p.options.script, "/start/s.txt");
  EXPECT_EQ(p.options.profiles, "/abs/p/");
  // The seed is optional, so its presence is asserted before it is dereferenced; without one the
  // test stops here.
  ASSERT_TRUE(p.options.seed.has_value());
  EXPECT_EQ(*p.options.seed, 42u);
  EXPECT_TRUE(p.options.headless && p.options.fast);
  // Three kinds of refusal: a value that is not a number, an option whose argument is missing, and
  // an unknown option.
  EXPECT_FALSE(ParseOptions({"q", "--seed", "x1"}, "/").error.empty());
  EXPECT_FALSE(ParseOptions({"q", "--script"}, "/").error.empty());
  EXPECT_FALSE(ParseOptions({"q", "--bogus"}, "/").error.empty());
}

// Both requests come back through the error field, as the plain words "version" and "help". A
// caller has to look for those two before it treats the text as a failure.
TEST(CommandLineOptions, HelpAndVersionAskForNothingElse) {
  EXPECT_EQ(ParseOptions({"q", "--version"}, "/").error, "version");
  EXPECT_EQ(ParseOptions({"q", "--headless", "--help"}, "/").error, "help");
}

// The manual page explains every word and option of the usage text, with the same argument,
// and nothing the program does not take (but --help and --version, which the usage text leaves
// out).
TEST(CommandLineOptions, TheManualPageExplainsEveryWordAndOptionOfTheUsageText) {
  std::map<std::string, std::string> usage;  // word or option -> its argument
  const std::string text = UsageText();
  // The text between a pair of brackets is split at white space: "[--seed N]" would give the name
  // "--seed" and the argument "N". With a single word the second read fails and the argument stays
  // empty.
  for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
    const size_t close = text.find(']', open);
    ASSERT_NE(close, std::string::npos) << text;
    std::istringstream item(text.substr(open + 1, close - open - 1));
    std::string name, argument;
    item >> name >> argument;
    usage[name] = argument;
  }
  // A floor on the number of items, so that a change in the bracket layout is noticed here and not
  // as a puzzling difference between the maps.
  ASSERT_GE(usage.size(), 13u) << text;
  usage["--help"] = "";
  usage["--version"] = "";

  std::ifstream in(std::string(QM_SOURCE_DIR) + "/packaging/quillmere.6.in");
  ASSERT_TRUE(in);
  // The entries of its WORDS and OPTIONS sections: a line ".TP", then ".B name" or
  // ".BI name " ARGUMENT"", where the page writes each minus as backslash-minus.
  std::map<std::string, std::string> page;
  std::string line, previous;
  while (std::getline(in, line)) {
    // Bold text elsewhere on the page is no entry; only the line directly after ".TP" counts.
    if (previous == ".TP" && (line.rfind(".B ", 0) == 0 || line.rfind(".BI ", 0) == 0)) {
      std::istringstream entry(line);
      std::string macro, name, argument;
      entry >> macro >> name;
      // Dropping the backslashes turns "\-\-seed" into "--seed", the spelling of the usage text.
      for (size_t at = name.find("\\-"); at != std::string::npos; at = name.find("\\-", at))
        name.erase(at, 1);
      // The rest of the line loses its quotes and then its leading spaces. For a name without
      // argument nothing is left: the search finds no other character and the erase clears the
      // string.
      std::getline(entry, argument);
      argument.erase(std::remove(argument.begin(), argument.end(), '"'), argument.end());
      argument.erase(0, argument.find_first_not_of(' '));
      page[name] = argument;
    }
    previous = line;
  }
  // Comparing whole maps catches a missing entry, a surplus one and a differing argument at once.
  EXPECT_EQ(page, usage);
}

TEST(Script, ParsesEveryCommand) {
  const ParsedScript s = ParseScript(
      "# a comment\n\nwait 500\nmove 10 20\nclick 799 599\nkey KP_Plus\nkey F12\nkey Q\n"
      "type Anna Berg\nanswer yes\nchoose cancel\nchoose out\nshot a.png\n",
      "/start");
  ASSERT_TRUE(s.error.empty()) << s.error;
  // The comment and the blank line leave no entry, so "wait 500" is entry 0.
  ASSERT_EQ(s.lines.size(), 11u);
  EXPECT_EQ(s.lines[0].ms, 500u);
  EXPECT_EQ(s.lines[2].x, 799);
  EXPECT_EQ(s.lines[3].key, plat::Key::KeypadPlus);
  EXPECT_EQ(s.lines[4].key, plat::Key::F12);
  EXPECT_EQ(s.lines[5].key, plat::Key::Q);
  EXPECT_EQ(s.lines[6].text, "Anna Berg");
  EXPECT_TRUE(s.lines[7].yes);
  EXPECT_FALSE(s.lines[8].path.has_value());
  EXPECT_EQ(*s.lines[9].path, "/start/out");
  EXPECT_EQ(*s.lines[10].path, "/start/a.png");
}

TEST(Script, AByteOrderMarkAndWindowsLineEndsAreRead) {
  const ParsedScript s = ParseScript("\xEF\xBB\xBFwait 500\r\nkey Q\r\ntype \xC3\x85sa\r\n", "/");
  ASSERT_TRUE(s.error.empty()) << s.error;
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].ms, 500u);
  EXPECT_EQ(s.lines[1].key, plat::Key::Q);
  // The letter's two UTF-8 bytes are kept as they are, and no carriage return clings to the text.
  EXPECT_EQ(s.lines[2].text, "\xC3\x85sa");
  EXPECT_FALSE(ParseScript("wait 1\n\xEF\xBB\xBFwait 1\n", "/").error.empty())
      << "only at the start";
}

TEST(Script, ABadLineIsNamed) {
  const char* bad[] = {"wait", "wait -1", "move 800 0", "click 1", "key Foo", "answer maybe",
                       "shot", "jump 1 2", "type"};
  for (const char* line : bad) {
    const ParsedScript s = ParseScript(std::string("wait 1\n") + line + "\n", "/");
    EXPECT_EQ(s.error.rfind("line 2:", 0), 0u) << line << " -> " << s.error;
  }
}

TEST(Recording, ReadsBackWhatWasWritten) {
  const std::string path = ::testing::TempDir() + "/qm_recording.txt";
  {
    // The inner block destroys the recorder before the same file is opened for reading.
    CRecorder r;
    ASSERT_TRUE(r.Open(path, 99));
    r.Pass(0, 10010, 10010000);
    plat::Event e;
    e.kind = plat::EventKind::Text;
    e.text = "Åsa B";
    r.EventTaken(0, e);
    r.Pass(1, 10020, 10020000);
    r.Dialog("answer", "yes");
    r.Dialog("choose", "cancel");
    r.Dialog("choose", "/tmp/out dir");
    r.Close(2);
  }
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  const Recording rec = ReadRecording(ss.str());
  ASSERT_TRUE(rec.error.empty()) << rec.error;
  EXPECT_EQ(rec.seed, 99u);
  ASSERT_EQ(rec.passes.size(), 2u);
  EXPECT_EQ(rec.passes[1].ms, 10020u);
  // Events are looked up by the number of the pass in which they were taken, here 0.
  ASSERT_EQ(rec.events.count(0), 1u);
  EXPECT_EQ(rec.events.at(0).text, "Åsa B");
  // Answers and choices come from the same Dialog call but are read into separate lists, each in
  // its written order. "cancel" becomes a choice without a path, and the space in the folder name
  // survives.
  ASSERT_EQ(rec.answers.size(), 1u);
  ASSERT_EQ(rec.choices.size(), 2u);
  EXPECT_FALSE(rec.choices[0].has_value());
  EXPECT_EQ(*rec.choices[1], "/tmp/out dir");
  EXPECT_FALSE(ReadRecording("something else\n").error.empty());
  EXPECT_FALSE(ReadRecording("quillmere-recording 1\np 5 1 1\n").error.empty());
}

}  // namespace
