// Words for every sound: the captions of the speech (the words each clip was made from, shown
// while it plays, in a place that covers no control), each game's rule in one line, and the
// games whose items are only heard played with the sound off by reading them.
#include "media/captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "games/blocks.h"
#include "games/house.h"
#include "games/shop.h"
#include "media/dialogs.h"
#include "media/sound.h"
#include "media/tool_tip.h"
#include "media_fixtures.h"
#include "platform/audio.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "screens/login.h"
#include "screens/menu.h"
#include "screens/select_game.h"
#include "screens/settings.h"
#include "screens/stat_screen.h"
#include "screens_fixture.h"
#include "signs_games_fixture.h"

namespace fs = std::filesystem;

namespace {

using Phase = GamePhase;
using screens_test::InstalledData;
using screens_test::Shell;
using screens_test::ShellOptions;

// ---- pages ----------------------------------------------------------------------------------

float TenPerCharacter(const std::wstring& s) { return 10.0f * static_cast<float>(s.size()); }

// Both halves share one set of pages: first the breaking of the words into lines and pages, then
// the page for a moment of the clip. The measuring function charges 10 a character whatever the
// letter, so every break can be worked out by hand, without a font.
TEST(CaptionPages, PagesHoldTheWordsInOrderAndEachShowsForItsShareOfTheClip) {
  const std::wstring words = L"one two three four five six seven eight nine ten";
  // A width of 100 holds ten characters, spaces included: "three four" is exactly ten and stays on
  // one line, while "one two three" would be thirteen and breaks before "three". That gives six
  // lines, two to a page.
  const std::vector<CaptionPage> pages = PageCaption(words, 2, 100, TenPerCharacter);
  // Lines of at most ten characters, two to a page.
  const std::vector<CaptionPage> expected = {
      {L"one two", L"three four"}, {L"five six", L"seven"}, {L"eight nine", L"ten"}};
  EXPECT_EQ(pages, expected);

  // Shares by characters (and one for each page): 18, 14 and 14 of 46.
  EXPECT_EQ(PageAt(pages, 0, 4600), 0u);
  // A clip of 4600 ms makes each of the 46 parts 100 ms long, so the first page ends at 18 x 100 =
  // 1800 and the second at (18 + 14) x 100 = 3200. A page owns its first moment and not its last:
  // 1799 is still page 0, 1800 is page 1.
  EXPECT_EQ(PageAt(pages, 1799, 4600), 0u);
  EXPECT_EQ(PageAt(pages, 1800, 4600), 1u);
  EXPECT_EQ(PageAt(pages, 3199, 4600), 1u);
  EXPECT_EQ(PageAt(pages, 3200, 4600), 2u);
  EXPECT_EQ(PageAt(pages, 4600, 4600), 2u);
  EXPECT_EQ(PageAt(pages, 9000, 4600), 2u) << "past the end: the last page";
  // With a length of 0 there is no share to work out, so the first page is expected whatever the
  // position.
  EXPECT_EQ(PageAt(pages, 1000, 0), 0u) << "a clip of no length";

  EXPECT_EQ(PageCaption(L"short", 2, 100, TenPerCharacter).size(), 1u);
  EXPECT_EQ(PageAt(PageCaption(L"short", 2, 100, TenPerCharacter), 50, 100), 0u);
  // Empty words give no page at all, not one blank page, so a caller must look for an empty result
  // before it indexes the pages.
  EXPECT_TRUE(PageCaption(L"", 2, 100, TenPerCharacter).empty());
  // One line a page at the least.
  EXPECT_EQ(PageCaption(words, 0, 100, TenPerCharacter).size(), 6u);
}

// A panel holds no more lines than its place asks for and its height holds.
TEST(CaptionPages, APanelShowsNoMoreLinesThanItsHeightHolds) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  media_test::TempDir dir;
  media_test::WriteWav(dir.Path("long.wav"), 5000);
  // The words lie beside the clip under the same name with .txt for .wav. Binary mode writes the
  // line ending as it stands here on every system.
  std::ofstream(dir.Path("long.txt"), std::ios::binary)
      << "On the left are the names of the profiles. Click on your own name, and a yellow frame "
         "goes around it. Then click the green arrow at the top right.\r\n";
  CSound clip;
  clip.Open(dir.WPath("long.wav"));
  clip.Play(0);
  CCaptions c;
  c.Watch(clip);
  CCanvas canvas(CCanvas::Target::BackBuffer);
  // The place asks for three lines each time and only the height changes: 84 holds all three, 71
  // only two, and 20 still shows one, so a low panel never goes without words. The text is long
  // enough to fill three lines at this width.
  for (const auto& [height, lines] : {std::pair{84.0f, 3u}, {71.0f, 2u}, {20.0f, 1u}}) {
    c.Draw(canvas, {20, 6, 500, height, 3}, L"", true);
    EXPECT_EQ(c.ShownLines().size(), lines) << height;
  }
  clip.StopAll();
}

// ---- every clip has the words it was made from ----------------------------------------------

// The manuscripts of the data build, "key: text" a line: the shared one and every game's.
std::map<std::string, std::string> Manuscript(const std::string& language) {
  // Reads each manuscript into one map from key to text. A key that comes again replaces the
  // earlier text, so keys have to be unique across the shared manuscript and those of the games.
  std::map<std::string, std::string> entries;
  const fs::path assets = fs::path(QM_SOURCE_DIR) / "assets";
  std::vector<fs::path> files = {assets / "speech" / (language + ".txt")};
  // The games are found by looking into every folder of the assets, so a new game's manuscript
  // joins the test without a change here. A folder with none in this language is passed over.
  for (const auto& folder : fs::directory_iterator(assets)) {
    const fs::path file = folder.path() / "speech" / (language + ".txt");
    if (fs::exists(file)) files.push_back(file);
  }
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // The file is read in binary, so a Windows line ending leaves its carriage return on the
      // line; left there, it would become part of the text and no caption would match.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line[first] == '#') continue;
      // Only the first colon divides the line, so the text may hold colons of its own: "a: b: c"
      // gives the key "a" and the text "b: c".
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const auto trim = [](std::string s) {
        // For a string of blanks only, the first erase is given npos and empties it; the second
        // search then also returns npos, and npos + 1 wraps to 0, which is a valid place to erase
        // from in an empty string.
        s.erase(0, s.find_first_not_of(" \t"));
        s.erase(s.find_last_not_of(" \t") + 1);
        return s;
      };
      std::string text = trim(line.substr(colon + 1));
      // One pair of outer quotes is dropped after the trimming, so blanks inside the quotes are
      // kept. The size check keeps a lone quote mark from being taken for both ends.
      if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
      entries[trim(line.substr(0, colon))] = text;
    }
  }
  return entries;
}

// Checks both ways: each manuscript line has a clip with its words, and each clip has a manuscript
// line. A clip added without words fails as surely as a line that was never spoken.
TEST(Captions, EveryClipOfEveryLanguageHasTheWordsOfItsManuscript) {
  if (InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  for (const std::string language : {"english", "danish"}) {
    const std::map<std::string, std::string> manuscript = Manuscript(language);
    // The loop below would pass without checking anything if the manuscripts were not found or not
    // parsed, so a fair number of entries is demanded first.
    EXPECT_GT(manuscript.size(), 100u) << language;
    const fs::path speech = InstalledData() / "speech" / language;
    for (const auto& [key, text] : manuscript) {
      const fs::path clip = speech / (key + ".wav");
      ASSERT_TRUE(fs::exists(clip)) << clip;
      EXPECT_EQ(CaptionOf(plat::FromUtf8(clip.generic_string())), plat::FromUtf8(text))
          << language << " " << key;
    }
    // A set of clips holds the same words, each clip its own.
    CSound numbers;
    // Opening by wildcard has to put the clips in the order of their digits, since clip d is
    // compared with the entry "numbers/d" below.
    numbers.OpenAll(plat::FromUtf8((speech / "numbers").generic_string()) + L"/*.wav");
    ASSERT_EQ(numbers.Count(), 10) << language;
    for (int d = 0; d < numbers.Count(); ++d) {
      EXPECT_EQ(numbers.Caption(d), plat::FromUtf8(manuscript.at("numbers/" + std::to_string(d))))
          << language << " " << d;
    }
    // No clip is without its words: every clip comes from a manuscript line.
    std::set<std::string> clips;
    // The second direction: the key is rebuilt from the clip's path, relative to the language's
    // folder and without its extension, so "numbers/3.wav" becomes "numbers/3".
    for (const auto& e : fs::recursive_directory_iterator(speech)) {
      if (e.path().extension() != ".wav") continue;
      // The manuscript's keys name the clips with '/' on every system.
      const std::string key =
          plat::GenericUtf8FromPath(fs::relative(e.path(), speech).replace_extension());
      EXPECT_TRUE(manuscript.count(key)) << language << ": " << key << " has no words";
      clips.insert(key);
    }
    EXPECT_EQ(clips.size(), manuscript.size()) << language;
  }
  // The set of numbers closes with each turn of the loop, and looking up the words of a clip must
  // not leave a sound open either.
  EXPECT_EQ(plat::SoundOpenCount(), 0);
}

// ---- a caption lives and ends with its clip; the rule ----------------------------------------

// The lamps game on small data, its instruction and prompt with words beside them, and rules.
void WithWordsAndRules(const DataFolder& d) {
  // The two instructions carry different words, the one ending in f for forwards and the one
  // ending in r for backwards, so the test can tell from the caption alone which clip is playing.
  d.WriteLines("speech/english/china/instructionf.txt", {"Look at the lamps."});
  d.WriteLines("speech/english/china/instructionr.txt", {"Now backwards."});
  d.WriteLines("speech/english/state/yourturn.txt", {"Your turn."});
  std::vector<std::string> texts(txt::kCount);
  // Every text gets a filler with its own number, so a rule taken from the wrong place in the list
  // shows up as "Text 12" or the like instead of as an empty line.
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = "Text " + std::to_string(i);
  texts[txt::kTitle] = "Quillmere";
  texts[txt::kRuleChina] = "Click the lamps in order.";
  texts[txt::kRuleChinaBackwards] = "Click the lamps backwards.";
  d.WriteLines("data/lang/english.txt", texts);
}

// The texts in the order the panel holds them, the rule before the words, so a comparison checks
// the order as well as the content.
std::vector<std::wstring> LineTexts(const CCaptions& c) {
  std::vector<std::wstring> lines;
  for (const CCaptions::ShownLine& line : c.ShownLines()) lines.push_back(line.text);
  return lines;
}

// Follows one captions object through a round: silence, rule and words together, rule alone, words
// alone, and then the help with the switch for spoken words off and on again.
TEST(Captions, TheWordsShowWhileTheClipPlaysAndTheRuleDuringTheInstruction) {
  game_test::GameRun run(game_test::Level(L"1", 2), false, WithWordsAndRules);
  game_test::ChinaProbe& g = run.game();
  run.Pass();
  ASSERT_NE(g.Captions(), nullptr) << "the game's speech is watched";
  EXPECT_TRUE(g.Captions()->ShownLines().empty()) << "nothing is said before the start";

  run.ClickStart();
  ASSERT_TRUE(
      run.Until([&] { return game_test::Playing("speech/english/china/instructionf.wav"); }));
  // The clip has only just begun; this pass lets the captions take notice of it and draw before
  // they are looked at.
  run.Pass();
  ASSERT_NE(g.Captions(), nullptr);
  // The reference is kept to the end of the test, so the game has to hold on to the same captions
  // from phase to phase.
  const CCaptions& c = *g.Captions();
  EXPECT_EQ(g.ShownRule(), L"Click the lamps in order.");
  EXPECT_EQ(LineTexts(c),
            (std::vector<std::wstring>{L"Click the lamps in order.", L"Look at the lamps."}));
  EXPECT_TRUE(c.ShownLines()[0].rule);
  EXPECT_EQ(c.ShownPlace(), g.CaptionArea());

  // The words go with the clip (1.5 s), the rule stays a few seconds more, then both are gone.
  const uint32_t started = run.Now();
  // The words are checked before each pass, while the clip is known to be playing; checking after
  // the pass could meet a clip that has just ended.
  while (game_test::Playing("speech/english/china/instructionf.wav")) {
    EXPECT_EQ(c.ShownWords(), L"Look at the lamps.");
    run.Pass();
  }
  run.Pass();
  EXPECT_NEAR(static_cast<double>(run.Now() - started), game_test::kInstructionForwardsMs, 30);
  EXPECT_EQ(c.ShownWords(), L"");
  EXPECT_EQ(LineTexts(c), std::vector<std::wstring>{L"Click the lamps in order."});
  ASSERT_TRUE(run.Until([&] { return c.ShownLines().empty(); }));
  // Counted from the start of the clip and not from its end: with a clip of 1500 ms, the rule
  // stands alone for about 4500 ms.
  EXPECT_NEAR(static_cast<double>(run.Now() - started), 6000, 30) << "the rule's few seconds";
  // When no line is left the place shrinks to a width of 0, which the tests further down use as
  // the sign that no panel is shown.
  EXPECT_EQ(c.ShownPlace().width, 0);

  // A short caption alone stands large.
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  run.Pass();
  ASSERT_EQ(LineTexts(c), std::vector<std::wstring>{L"Your turn."});
  EXPECT_EQ(c.ShownLines()[0].px, CCaptions::kLargeTextPx);

  // With spoken words switched off the help shows the rule alone, in the current direction.
  run.profile().language.options[opt::showWords] = 0;
  run.WaitForNextClick();
  run.ClickHelp();
  run.Pass();
  EXPECT_TRUE(game_test::Playing("speech/english/china/instructionf.wav"));
  EXPECT_EQ(LineTexts(c), std::vector<std::wstring>{L"Click the lamps in order."});
  // The direction is set straight on the game in the middle of a round; the next help has to pick
  // both the rule and the instruction by it.
  g.direction = 1;
  run.WaitForNextClick();
  run.ClickHelp();
  run.Pass();
  EXPECT_EQ(LineTexts(c), std::vector<std::wstring>{L"Click the lamps backwards."});
  // Turned on while the instruction is already playing: the words must appear on the very next
  // pass, without another click on the help, so the switch cannot be looked at only when a clip
  // starts.
  run.profile().language.options[opt::showWords] = 1;
  run.Pass();
  EXPECT_EQ(LineTexts(c),
            (std::vector<std::wstring>{L"Click the lamps backwards.", L"Now backwards."}));
}

// ---- where the captions stand, on the program's own data ------------------------------------

struct Box {
  float left = 0, top = 0, width = 0, height = 0;
};
// A control is measured by the area that takes the mouse, so a panel over any clickable part of it
// counts as covering it.
Box BoxOf(const CSprite& s) {
  const tooltip::Area a = tooltip::HitArea(s);
  return {a.left, a.top, a.width, a.height};
}
Box BoxOf(const CaptionPlace& p) { return {p.x, p.y, p.width, p.height}; }
// The comparisons are strict, so boxes that merely touch do not overlap: one from 0 to 10 and one
// starting at 10 are clear of each other.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The relative luminance of an RGB colour, and the contrast of two (WCAG's measures).
double Luminance(uint32_t rgb) {
  // Takes the lowest byte only, which is why red and green are shifted down first. The stored
  // value is turned into linear light, with a straight line for the very dark values where the
  // power curve does not hold.
  const auto channel = [](uint32_t v) {
    const double c = static_cast<double>(v & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}
// The lighter colour always goes on top, so the order of the arguments does not matter. The result
// runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Fractions of a coordinate are cut off and the top byte is masked away, so the result compares
// directly with a plain RGB value.
uint32_t Pixel(float x, float y) {
  return plat::ReadBackBufferPixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFFu;
}

// The panel as the picture shows it: paper inside, its words dark on it at 7:1 and more.
void ExpectPanelDrawn(const CCaptions& c, const std::string& where) {
  // Checks the panel from the pixels of the picture and from the lines it reports. It must run
  // while the panel is on the back buffer, since a later pass may draw something else there.
  const CaptionPlace p = c.ShownPlace();
  // Without a panel the pixel reads below would mean nothing. The assertion leaves only this
  // helper, so the calling test carries on after a failure here.
  ASSERT_GT(p.width, 0) << where;
  const uint32_t paper = CCaptions::kPaper & 0xFFFFFFu;
  // Read near the lower left corner, because the top of the panel carries the tint of the rule
  // when one is shown.
  EXPECT_EQ(Pixel(p.x + 3, p.y + p.height - 4), paper) << where << ": the paper";
  uint32_t darkest = paper;
  // Looks for the darkest pixel inside, keeping off the rim. The smoothed edges of letters are
  // paler than their strokes, so only the darkest one tells the true colour of the ink.
  for (float y = p.y + 2; y < p.y + p.height - 2; y += 1) {
    for (float x = p.x + 4; x < p.x + p.width - 4; x += 1) {
      const uint32_t here = Pixel(x, y);
      if (Luminance(here) < Luminance(darkest)) darkest = here;
    }
  }
  EXPECT_GE(Contrast(darkest, paper), 7.0) << where << ": the words on the paper";
  // Compares one colour channel, picked by the shift, and allows a difference of 2 for rounding in
  // the drawing: 0x20 and 0x22 are near, 0x20 and 0x23 are not.
  const auto near = [](uint32_t a, uint32_t b, int shift) {
    return std::abs(static_cast<int>((a >> shift) & 0xFF) -
                    static_cast<int>((b >> shift) & 0xFF)) <= 2;
  };
  const uint32_t ink = CCaptions::kInk & 0xFFFFFFu;
  EXPECT_TRUE(near(darkest, ink, 16) && near(darkest, ink, 8) && near(darkest, ink, 0))
      << where << ": the words in full ink, " << std::hex << darkest;
  for (const CCaptions::ShownLine& line : c.ShownLines())
    EXPECT_GE(line.px, 20) << where << ": " << plat::ToUtf8(line.text);
  EXPECT_LE(static_cast<int>(c.ShownLines().size()), p.lines) << where;
  // Each line is reckoned at 1.2 times its text size, so two lines of 20 need 48 of the panel's
  // height.
  float block = 0;
  for (const CCaptions::ShownLine& line : c.ShownLines()) block += 1.2f * line.px;
  EXPECT_LE(block, p.height) << where << ": the lines inside the panel";
  EXPECT_GE(p.x, 0);
  EXPECT_GE(p.y, 0);
  // The shadow reaches 3 beyond the panel to the right and below, so on a picture of 800 by 600
  // the panel itself has to end by 797 and 597.
  EXPECT_LE(p.x + p.width + 3, 800.0f) << where << ": the panel and its shadow on the picture";
  EXPECT_LE(p.y + p.height + 3, 600.0f) << where;
}

struct PlaceCase {
  SceneId game;
  const char* language;
  // Zero means none, and the check of the backwards rule is then left out for that game.
  unsigned backwardsRule = 0;  // the game's rule backwards, if it has one of its own
};

class CaptionPlaceInEveryGame : public ::testing::TestWithParam<PlaceCase> {};

// A new player starts each game and reads its instruction: the rule in one line above the words
// while they are spoken, below the field, clear of every control and item, and the words gone
// when the clip ends.
TEST_P(CaptionPlaceInEveryGame, TheInstructionIsReadBelowTheFieldAndCoversNoControl) {
  if (InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  const PlaceCase pc = GetParam();
  Shell sh(std::string("capplace") + pc.language + std::to_string(pc.game),
           ShellOptions{.splash = true, .language = pc.language, .installedData = true});
  CMenu* menu = signs_test::SignInNewProfile(sh, "Ida");
  ASSERT_NE(menu, nullptr);
  sh.ClickCentre(menu->GameBox(pc.game));
  CGameBase* game = sh.Game();
  ASSERT_TRUE(game && game->Id() == pc.game && game->Chrome());
  const GameChrome& chrome = *game->Chrome();
  const float helpX = chrome.helpButton.CentreX(), helpY = chrome.helpButton.CentreY();
  // Taken before any caption is up, to be compared with the same spots once the panel stands; a
  // panel or shadow drawn over them would change the colour.
  const uint32_t help = Pixel(helpX, helpY);
  const uint32_t direction = Pixel(chrome.directionSign.CentreX(), chrome.directionSign.CentreY());

  sh.ClickCentre(chrome.startButton);
  // The sign says listen before the instruction begins, and while it is read.
  const float badgeX = chrome.phaseSign.x + 32, badgeY = chrome.phaseSign.y + 32;
  ASSERT_EQ(game->PhaseSign(), CGameBase::kSignListen);
  const uint32_t badge = Pixel(badgeX, badgeY);
  const std::string instruction =
      "speech/" + std::string(pc.language) + "/" + SceneFolderName(pc.game) + "/instructionf.wav";
  for (int i = 0; i < 500 && !game_test::Playing(instruction); ++i) sh.Passes(1);
  ASSERT_TRUE(game_test::Playing(instruction));
  sh.Passes(1);
  ASSERT_NE(game->Captions(), nullptr);
  const CCaptions& c = *game->Captions();
  const std::string where = std::string(pc.language) + " game " + std::to_string(pc.game);
  ExpectPanelDrawn(c, where);
  ASSERT_EQ(c.ShownLines().size(), 2u) << where << ": the rule and a line of the words";
  EXPECT_TRUE(c.ShownLines()[0].rule);
  EXPECT_EQ(c.ShownLines()[0].text, game->ShownRule()) << where << ": the rule in one line";
  EXPECT_FALSE(game->ShownRule().empty());
  if (pc.backwardsRule != 0) {  // backwards, in one line too
    // These captions watch no clip, so only the rule is drawn, in the place the game gives. It is
    // tried this way because a new player's instruction brings up only the forwards rule.
    CCaptions other;
    CCanvas canvas(CCanvas::Target::BackBuffer);
    const std::wstring rule = sh.Profile().language.GetText(pc.backwardsRule);
    other.Draw(canvas, game->CaptionArea(), rule, true);
    ASSERT_EQ(other.ShownLines().size(), 1u) << where << ": " << plat::ToUtf8(rule);
    EXPECT_GE(other.ShownLines()[0].px, 20);
  }
  const CaptionPlace p = c.ShownPlace();
  EXPECT_EQ(Pixel(p.x + 3, p.y + 3), CCaptions::kRuleTint & 0xFFFFFFu) << where;

  // Below the field, and clear of every control and every item.
  EXPECT_GE(p.y, 500) << where << ": the field ends at y 500";
  const Box panel = BoxOf(p);
  // Of the sign only its badge has to stay clear. The round lights are taken as one box, a light's
  // width and a gap of 10 for each round, so a panel between two lights counts as covering them
  // too.
  std::vector<std::pair<const char*, Box>> controls = {
      {"start", BoxOf(chrome.startButton)},
      {"stop", BoxOf(chrome.stopButton)},
      {"help", BoxOf(chrome.helpButton)},
      {"direction", BoxOf(chrome.directionSign)},
      {"score", BoxOf(chrome.scoreStone)},
      {"sign's badge", {chrome.phaseSign.x, chrome.phaseSign.y, 64, 64}},
      {"round lights",
       {chrome.roundLight.x, chrome.roundLight.y,
        sh.Profile().rounds * (chrome.roundLight.width + 10), chrome.roundLight.height}}};
  // Items that are hidden at this moment are left out, as there is nothing on the picture to
  // cover.
  for (int i = 0; i < game->ItemGroup().Count(); ++i)
    if (const CSprite* item = game->ItemGroup().Target(i); item && item->visible)
      controls.push_back({"an item", BoxOf(*item)});
  for (const auto& [name, box] : controls)
    EXPECT_FALSE(Overlap(panel, box)) << where << ": the captions cover the " << name;
  EXPECT_EQ(Pixel(helpX, helpY), help) << where << ": the help button as it was";
  EXPECT_EQ(Pixel(chrome.directionSign.CentreX(), chrome.directionSign.CentreY()), direction);
  EXPECT_EQ(Pixel(badgeX, badgeY), badge) << where << ": the badge shows beside the captions";

  // The words live as long as the instruction plays.
  int passes = 0;
  // No further pass runs between the end of this loop and the check after it, so the pass in which
  // the clip stops must already take the words away.
  for (; passes < 5000 && game_test::Playing(instruction); ++passes) {
    EXPECT_FALSE(c.ShownWords().empty()) << where;
    sh.Passes(1);
  }
  ASSERT_LT(passes, 5000);
  EXPECT_EQ(c.ShownWords(), L"") << where << ": gone with the clip";
}

INSTANTIATE_TEST_SUITE_P(
    Games, CaptionPlaceInEveryGame,
    ::testing::Values(PlaceCase{1, "english", txt::kRuleChinaBackwards},
                      PlaceCase{2, "english", txt::kRuleHouseBackwards}, PlaceCase{3, "english"},
                      PlaceCase{4, "english"}, PlaceCase{5, "english"},
                      PlaceCase{6, "english", txt::kRulePianoBackwards},
                      PlaceCase{7, "english", txt::kRuleEgyptBackwards},
                      PlaceCase{8, "english", txt::kRuleShopBackwards}, PlaceCase{9, "english"},
                      PlaceCase{1, "danish", txt::kRuleChinaBackwards},
                      PlaceCase{2, "danish", txt::kRuleHouseBackwards}, PlaceCase{3, "danish"},
                      PlaceCase{4, "danish"}, PlaceCase{5, "danish"},
                      PlaceCase{6, "danish", txt::kRulePianoBackwards},
                      PlaceCase{7, "danish", txt::kRuleEgyptBackwards},
                      PlaceCase{8, "danish", txt::kRuleShopBackwards}, PlaceCase{9, "danish"}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) {
      // Gives names such as "english1" and "danish9". GoogleTest accepts only letters, digits and
      // underscores here, and every name in the suite has to be different.
      return std::string(info.param.language) + std::to_string(info.param.game);
    });

class CaptionPlaceOnTheShell : public ::testing::TestWithParam<const char*> {};

// Waits until the scene shows captions; the captions, or null.
const CCaptions* Shown(Shell& sh) {
  // The scene is asked for afresh on each turn, since a pass may replace it. The captions returned
  // belong to that scene, so callers use them only until they click on to the next one.
  for (int i = 0; i < 500; ++i) {
    const CSceneBase* scene = sh.Scene();
    if (scene && scene->Captions() && scene->Captions()->ShownPlace().width > 0)
      return scene->Captions();
    sh.Passes(1);
  }
  return nullptr;
}

void ExpectClear(const CCaptions& c, const std::vector<const CSprite*>& controls,
                 const std::string& where) {
  const Box panel = BoxOf(c.ShownPlace());
  for (const CSprite* control : controls)
    EXPECT_FALSE(Overlap(panel, BoxOf(*control)))
        << where << ": a control at " << control->x << ", " << control->y;
}

// The login's help is read above its window, whatever the switch; the guided tour's words on
// the menu stand over the line of the day, between its buttons, and on the settings, the
// statistics and the game selection below their buttons.
TEST_P(CaptionPlaceOnTheShell, TheLoginsHelpAndTheMenusTourCoverNoControl) {
  // One walk through five scenes: the login, the menu, the settings, the statistics and the game
  // selection. Each click depends on the scene before it, so every new scene is asserted before
  // its controls are used.
  if (InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  const std::string language = GetParam();
  Shell sh("capshell" + language,
           ShellOptions{.splash = true, .language = language, .installedData = true});
  for (int i = 0; i < 1000 && !sh.As<CLogin>(); ++i) sh.Passes(1);
  CLogin* login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  // Turned off on purpose: the help on the login has to show its words all the same. It is turned
  // on again before the tour begins.
  sh.Profile().language.options[opt::showWords] = 0;
  sh.ClickCentre(login->HotAreaSprite(CLogin::kHelp));
  ASSERT_NE(login->Help(), nullptr);
  ASSERT_NE(login->Captions(), nullptr);
  const CCaptions& c = *login->Captions();
  ASSERT_GT(c.ShownPlace().width, 0) << "the help's words show at once";
  ExpectPanelDrawn(c, language + " login");
  EXPECT_EQ(c.ShownWords(), login->Help()->Clips().Caption(0)) << "its first clip's words";
  const Box panel = BoxOf(c.ShownPlace());
  std::vector<Box> controls = {BoxOf(login->PageBack()), BoxOf(login->PageForward()),
                               BoxOf(login->EndButton()), BoxOf(login->ExportButton())};
  for (int i = 0; i < CLogin::kHotAreas; ++i) controls.push_back(BoxOf(login->HotAreaSprite(i)));
  for (const Box& box : controls) {
    EXPECT_FALSE(Overlap(panel, box)) << language << " login";
    // Stricter than not overlapping: the lower edge of the panel must lie above the top of each
    // control, so the panel cannot stand beside or below one either.
    EXPECT_LT(panel.top + panel.height, box.top) << "above every button and the words under it";
  }
  sh.Profile().language.options[opt::showWords] = 1;

  // The guided tour on the menu.
  sh.ClickCentre(login->HotAreaSprite(CLogin::kNewProfile));
  // The name typed for the new profile comes from the texts of the current language, so the same
  // steps bring up the tour in both languages.
  sh.Type(plat::ToUtf8(sh.Profile().language.GetText(txt::kGuidedProfile)));
  auto* form = sh.As<CNewProfile>();
  ASSERT_NE(form, nullptr);
  sh.ClickCentre(form->ButtonSprite(CNewProfile::kCreate));
  // Creating the profile leads back to the login, so its pointer is fetched again; the one from
  // before the form may belong to a scene that is gone.
  login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  sh.ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  CMenu* menu = sh.As<CMenu>();
  ASSERT_NE(menu, nullptr);
  const CCaptions* c2 = Shown(sh);
  ASSERT_NE(c2, nullptr);
  ExpectPanelDrawn(*c2, language + " menu");
  std::vector<const CSprite*> controls2 = {&menu->StopButton(), &menu->OptionsButton()};
  for (int g = games::kFirst; g <= games::kLast; ++g) controls2.push_back(&menu->GameBox(g));
  ExpectClear(*c2, controls2, language + " menu");

  sh.ClickCentre(menu->OptionsButton());
  auto* settings = sh.As<CMainSettingsMenu>();
  ASSERT_NE(settings, nullptr);
  const CCaptions* c3 = Shown(sh);
  ASSERT_NE(c3, nullptr);
  ExpectPanelDrawn(*c3, language + " settings");
  std::vector<const CSprite*> buttons;
  for (int i = 0; i < CMainSettingsMenu::kButtons; ++i) buttons.push_back(&settings->Button(i));
  ExpectClear(*c3, buttons, language + " settings");

  sh.ClickCentre(settings->Button(1));
  auto* stats = sh.As<CStatScreen>();
  ASSERT_NE(stats, nullptr);
  const CCaptions* c4 = Shown(sh);
  ASSERT_NE(c4, nullptr);
  ExpectPanelDrawn(*c4, language + " statistics");
  std::vector<const CSprite*> statControls = {&stats->StopButton(), &stats->SaveButton(),
                                              &stats->PrintButton(), &stats->TypeButton(0),
                                              &stats->TypeButton(1)};
  for (int i = 0; i < CStatScreen::kWeekButtons; ++i) statControls.push_back(&stats->WeekButton(i));
  for (int g = games::kFirst; g <= games::kLast; ++g) statControls.push_back(&stats->GameIcon(g));
  ExpectClear(*c4, statControls, language + " statistics");

  sh.ClickCentre(stats->StopButton());
  settings = sh.As<CMainSettingsMenu>();
  ASSERT_NE(settings, nullptr);
  sh.ClickCentre(settings->Button(11));
  auto* selection = sh.As<CSelectGame>();
  ASSERT_NE(selection, nullptr);
  const CCaptions* c5 = Shown(sh);
  ASSERT_NE(c5, nullptr);
  ExpectPanelDrawn(*c5, language + " game selection");
  std::vector<const CSprite*> boxes = {&selection->StopButton()};
  for (int g = games::kFirst; g <= games::kLast; ++g) boxes.push_back(&selection->GameBox(g));
  ExpectClear(*c5, boxes, language + " game selection");
  // The words under the controls are no part of the sprites checked above, so their boxes are
  // tested separately; a panel could otherwise hide a name while leaving its button clear.
  std::vector<tooltip::Area> words = {selection->BackWords().Box()};
  for (int g = games::kFirst; g <= games::kLast; ++g) words.push_back(selection->Name(g).Box());
  for (const tooltip::Area& a : words)
    EXPECT_FALSE(Overlap(BoxOf(c5->ShownPlace()), {a.left, a.top, a.width, a.height}))
        << language << " game selection: the words under a control";
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionPlaceOnTheShell, ::testing::Values("english", "danish"));

// ---- the games whose items are heard, played with the sound off ------------------------------

// What a player reads for each item, in the English words of the speech.
const std::vector<std::wstring> kNumberWords = {L"Zero.", L"One.", L"Two.",   L"Three.", L"Four.",
                                                L"Five.", L"Six.", L"Seven.", L"Eight.", L"Nine."};
// The place in the list is the number of the garment, and the full stops are part of the caption,
// so both the order and the spelling have to match the speech exactly.
const std::vector<std::wstring> kColourWords = {L"Red.",   L"Blue.",  L"Green.",  L"Yellow.",
                                                L"Black.", L"White.", L"Orange.", L"Purple.",
                                                L"Pink.",  L"Brown."};

// Only an exact match counts; a word that is not in the list gives -1, which the readers turn into
// a null item.
int IndexOf(const std::vector<std::wstring>& words, const std::wstring& word) {
  const auto at = std::find(words.begin(), words.end(), word);
  return at == words.end() ? -1 : static_cast<int>(at - words.begin());
}

// The item a word names, in the order the game asks them back; null for a word of no item.
using Reader =
    std::function<std::vector<const CSprite*>(CGameBase&, const std::vector<std::wstring>&)>;

// Windows are counted from 1, so "Zero." and any unknown word become null and fail the test later.
// In the backwards direction the list is turned round: hearing three, one, five means clicking
// five, one, three.
std::vector<const CSprite*> ReadWindows(CGameBase& g, const std::vector<std::wstring>& words) {
  auto& house = dynamic_cast<CHouse&>(g);
  std::vector<const CSprite*> order;
  for (const std::wstring& w : words) {
    const int k = IndexOf(kNumberWords, w);
    order.push_back(k >= 1 && k <= CHouse::kWindows ? &house.Window(k) : nullptr);
  }
  if (g.Direction() == 1) std::reverse(order.begin(), order.end());
  return order;
}

// Letters and numbers are heard in turns but asked back in two groups, all letters first, each
// group in the order heard: "B.", "Two.", "A.", "One." becomes the blocks B and A, then the tags
// for 2 and 1.
std::vector<const CSprite*> ReadBlocks(CGameBase& g, const std::vector<std::wstring>& words) {
  auto& blocks = dynamic_cast<CBlocks&>(g);
  std::vector<const CSprite*> letters, numbers;
  for (const std::wstring& w : words) {
    if (const int n = IndexOf(kNumberWords, w); n >= 1) {
      numbers.push_back(&blocks.NumberTag(n - 1));
      continue;
    }
    // Stays null if no letter fits, and the null is kept in the list, so an unknown word is
    // reported instead of quietly shortening the answer.
    const CSprite* found = nullptr;
    for (int i = 0; i < CBlocks::kPairs; ++i)
      if (std::wstring(1, CBlocks::kLetters[i]) + L"." == w) found = &blocks.LetterBlock(i);
    letters.push_back(found);
  }
  letters.insert(letters.end(), numbers.begin(), numbers.end());
  return letters;
}

// Like the windows, but garments are counted from 0, so the first colour is a valid item here.
std::vector<const CSprite*> ReadColours(CGameBase& g, const std::vector<std::wstring>& words) {
  auto& shop = dynamic_cast<CShop&>(g);
  std::vector<const CSprite*> order;
  for (const std::wstring& w : words) {
    const int c = IndexOf(kColourWords, w);
    order.push_back(c >= 0 ? &shop.Garment(c) : nullptr);
  }
  if (g.Direction() == 1) std::reverse(order.begin(), order.end());
  return order;
}

// The words of item `item` of a round, presented at `position`.
using Said = std::function<std::wstring(int position, int item)>;

std::wstring SaidNumber(int, int window) { return kNumberWords[static_cast<size_t>(window)]; }
std::wstring SaidLetterOrNumber(int position, int pair) {
  // A pair is presented as a letter at an even position and as a number at an odd one, and its
  // number is one more than its index: pair 2 at position 1 is said as "Three.".
  if (position % 2 == 1) return kNumberWords[static_cast<size_t>(pair + 1)];
  return std::wstring(1, CBlocks::kLetters[pair]) + L".";
}
std::wstring SaidColour(int, int garment) { return kColourWords[static_cast<size_t>(garment)]; }

// The two functions work in opposite directions: said gives the words expected for what the game
// presented, while read finds what to click from the words alone, without a look at the game's own
// sequence.
struct HeardCase {
  SceneId game;
  Reader read;
  Said said;
};

class HeardGameWithTheSoundOff : public ::testing::TestWithParam<HeardCase> {};

// A whole game, with no sound to hear: every item shows as its words while it is spoken, one at
// a time, in the order of the round, and clicking what was read wins every round.
TEST_P(HeardGameWithTheSoundOff, TheItemsAreReadOneAtATimeAndEveryRoundIsWon) {
  if (InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  const HeardCase hc = GetParam();
  Shell sh("capheard" + std::to_string(hc.game),
           ShellOptions{.splash = true, .installedData = true});
  ASSERT_FALSE(plat::AudioHeard()) << "no sound is heard";
  CMenu* menu = signs_test::SignInNewProfile(sh, "Ida");
  ASSERT_NE(menu, nullptr);
  sh.ClickCentre(menu->GameBox(hc.game));
  ASSERT_EQ(sh.CurrentId(), hc.game);

  int solved = 0, rounds = 0;
  std::vector<std::wstring> read;  // the words read this round, one per item
  std::vector<int> presented;      // the round's items as presented
  std::wstring last;
  // Each turn looks at the phase once and either starts the round, answers it or lets one pass go
  // by. The loop ends when the game leaves its scene; the limit only stops a game that never does.
  for (int guard = 0; guard < 300000 && sh.CurrentId() == hc.game; ++guard) {
    CGameBase* game = sh.Game();
    const Phase phase = game->Phase();
    if (phase == Phase::PHASE_READY && game->Chrome()) {
      // The click has to take the game out of the ready phase at once, or the next turn would
      // count the same round again.
      ++rounds;
      read.clear();
      sh.ClickCentre(game->Chrome()->startButton);
      continue;
    }
    const std::wstring shown = game->Captions() ? game->Captions()->ShownWords() : L"";
    // The position is above 0 only once the first item is out, so an instruction or other words
    // shown before it are not taken for an item.
    if (phase == Phase::PHASE_PRESENT && game->SequencePos() > 0) {
      if (game->SequencePos() == 1) presented = game->Sequence();
      // A new item's words each time words appear, after none: one at a time.
      if (!shown.empty() && last.empty()) read.push_back(shown);
    }
    // Kept up on every pass, since a new item is known by words following an empty caption. If two
    // items came without a gap, they would be read as one and the count below would fail.
    last = shown;
    if (phase == Phase::PHASE_ANSWER) {
      ASSERT_EQ(read.size(), game->Items()) << "round " << rounds << ": one word per item";
      for (size_t i = 0; i < read.size() && i < presented.size(); ++i)
        EXPECT_EQ(read[i], hc.said(static_cast<int>(i), presented[i])) << "in the order said";
      // The clicks come from the words that were read and nothing else, so winning the round
      // proves that the captions alone are enough to play.
      const std::vector<const CSprite*> order = hc.read(*game, read);
      for (const CSprite* item : order) {
        ASSERT_NE(item, nullptr) << "a word of no item";
        sh.ClickCentre(*item);
      }
      EXPECT_EQ(game->Phase(), Phase::PHASE_CORRECT) << "round " << rounds;
      solved += game->Phase() == Phase::PHASE_CORRECT;
      read.clear();
      // Forgets the caption of this round, so the first item of the next one is again seen as
      // words after none.
      last.clear();
      continue;
    }
    sh.Passes(1);
  }
  EXPECT_EQ(sh.CurrentId(), kMenuScene) << "the game has ended";
  EXPECT_EQ(rounds, 8);
  EXPECT_EQ(solved, 8) << "every round won by reading";
}

INSTANTIATE_TEST_SUITE_P(Games, HeardGameWithTheSoundOff,
                         ::testing::Values(HeardCase{kHouseScene, ReadWindows, SaidNumber},
                                           HeardCase{kBlocksScene, ReadBlocks, SaidLetterOrNumber},
                                           HeardCase{kShopScene, ReadColours, SaidColour}),
                         [](const ::testing::TestParamInfo<HeardCase>& info) {
                           // The folder name of the game serves as the name of the test case, so a
                           // failure names the game instead of a number.
                           return std::string(SceneFolderName(info.param.game));
                         });

// With neither sound nor spoken words, a game whose items are only heard says so as it opens; a
// game that shows its items, or one with its words shown, does not.
TEST(Captions, AHeardGameSaysWhenItCanBeNeitherHeardNorRead) {
  if (InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  struct Case {
    SceneId game;
    bool words;
    bool told;
  } cases[] = {{kShopScene, false, true}, {kShopScene, true, false}, {kChinaScene, false, false}};
  for (const Case& c : cases) {
    int panels = 0;
    // The watcher is called with the buttons of a panel; only a panel with a single button is
    // counted, so questions with several choices do not pass for the message.
    dialogs::WatchQuestions([&](const std::vector<dialogs::PanelButton>& buttons) {
      panels += buttons.size() == 1 ? 1 : 0;  // a message: its one button
    });
    {
      Shell sh("capnotice", ShellOptions{.splash = true, .installedData = true});
      CMenu* menu = signs_test::SignInNewProfile(sh, "Ida");
      ASSERT_NE(menu, nullptr);
      sh.Profile().language.options[opt::showWords] = c.words ? 1 : 0;
      // Set back to 0 after signing in, so a message shown on the way to the menu is not put down
      // to the game.
      panels = 0;
      sh.ClickCentre(menu->GameBox(c.game));
      sh.Passes(5);
      EXPECT_EQ(sh.CurrentId(), c.game);
      EXPECT_EQ(panels > 0, c.told) << "game " << c.game << ", words " << c.words;
    }
    // The watcher refers to the counter of this case, which ends with the loop body, so it is
    // taken off before the next case begins and after the shell has closed.
    dialogs::WatchQuestions(nullptr);
  }
}

}  // namespace
