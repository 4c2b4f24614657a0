// The piano: the key map (a click between keys, a pixel that cannot be read), the note names
// and when they show, the presentation timing, the key's own note as the answer's sound, the
// switch to backwards and the level rules, the position files read every round.
#include "games/piano.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/position_set.h"
#include "media_fixtures.h"
#include "music_games_fixture.h"
#include "platform/testing.h"
#include "signs_games_fixture.h"
#include "platform/graphics.h"

namespace {

using Phase = GamePhase;
using game_test::Playing;

class PianoProbe : public game_test::Open<CPiano> {
 public:
  using CGameBase::direction;
  using CGameBase::failures;
  using CGameBase::Instruction;
  using CGameBase::items;
  using CGameBase::successes;
  using CGameBase::successesNeeded;
};
using PianoRun = music_test::Run<PianoProbe>;

constexpr SceneId kScene = 6;
constexpr int kKeyY = 380;  // a height where every key is clicked (below the black keys)

std::function<void(CProfile&)> Level(const wchar_t* level, int stored, int direction = 0,
                                     int help = 1) {
  return [=](CProfile& p) {
    p.startLevel = level;
    p.itemCount[kScene] = stored;
    p.direction[kScene] = direction;
    p.language.options[opt::pianoHelp] = help;
  };
}

// The middle of key k in the fixture's key map.
int KeyX(int k) { return music_test::KeyLeft(k) + 23; }

void ClickKey(PianoRun& run, int k) { run.Click(KeyX(k), kKeyY); }

TEST(Piano, TheKeyMapTellsTheKeyAndAClickBetweenKeysIsIgnored) {
  PianoRun run(kScene, Level(L"1", 0));
  PianoProbe& g = run.game();
  EXPECT_EQ(g.KeyAt(KeyX(0), kKeyY), 0);
  EXPECT_EQ(g.KeyAt(KeyX(13), 265), 13);
  EXPECT_EQ(g.KeyAt(music_test::KeyLeft(5), kKeyY), -1) << "between two keys";
  EXPECT_EQ(g.KeyAt(KeyX(5), 250), -1) << "above the map";
  EXPECT_EQ(g.KeyAt(KeyX(5), 450), -1) << "below the keys";

  run.PlayToAnswer();
  ASSERT_EQ(g.Sequence(), (std::vector<int>{5, 9, 4}));
  run.Click(music_test::KeyLeft(9), kKeyY);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  EXPECT_EQ(g.SequencePos(), 0);
  EXPECT_EQ(g.Failures(), 0);
  EXPECT_EQ(g.LastColour() & 0xFF, 255u);
  // The help button lies inside the map's rectangle, on no key: during the answer its click
  // ends there, unheard.
  run.WaitForNextClick();
  run.ClickHelp();
  EXPECT_FALSE(Playing("speech/english/piano/instructionf.wav"));
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);

  // The player's keys: each sounds its own note, not the common correct sound.
  for (int i = 0; i < 3; ++i) {
    run.WaitForNextClick();
    const int k = g.Sequence()[static_cast<size_t>(i)];
    ClickKey(run, k);
    EXPECT_EQ(g.SequencePos(), i + 1);
    EXPECT_TRUE(g.Lit(k));
    EXPECT_TRUE(Playing("sfx/piano/key0" + std::to_string(k) + ".wav"));
    EXPECT_FALSE(Playing("sfx/correct.wav"));
  }
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(run.profile().points, 3);

  // Outside the answer the help button works.
  run.UntilReady();
  run.ClickHelp();
  EXPECT_TRUE(Playing("speech/english/piano/instructionf.wav"));
}

TEST(Piano, APointWhosePixelCannotBeReadIsOnNoKey) {
  // A map smaller than the screen: its rectangle from (100, 260) reaches x 699, but its
  // pixels only x 599.
  PianoRun run(kScene, Level(L"1", 0), false,
               [](const DataFolder& d) { music_test::WriteKeyMap(d, 600, 400); });
  PianoProbe& g = run.game();
  EXPECT_EQ(g.KeyAt(KeyX(2), kKeyY), 2);
  EXPECT_EQ(g.KeyAt(KeyX(11), kKeyY), -1);
  run.PlayToAnswer();
  run.WaitForNextClick();
  ClickKey(run, 4);  // a wrong key, read: the round fails
  run.UntilReady();
  run.PlayToAnswer();
  const uint32_t before = g.LastColour();
  ClickKey(run, 11);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER) << "not taken for the key read before";
  EXPECT_EQ(g.LastColour(), before);
  EXPECT_EQ(g.Failures(), 1);
}

TEST(Piano, KeysSoundEvery1400MsAndTheirNamesHideWhileLit) {
  PianoRun run(kScene, Level(L"1", 0));
  PianoProbe& g = run.game();
  for (int k = 0; k < CPiano::kKeys; ++k) EXPECT_TRUE(g.LabelShown(k));
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 1; }));
  const uint32_t first = run.Now();
  EXPECT_EQ(g.PhaseDeadline(), first + 1400);
  EXPECT_TRUE(Playing("sfx/piano/key05.wav"));
  run.Pass(2);
  EXPECT_TRUE(g.Lit(5));
  EXPECT_FALSE(g.LabelShown(5));
  EXPECT_TRUE(g.LabelShown(4));
  // The name is drawn beside the key, not on the lit key.
  const CSprite& label = g.Label(5);
  const int lx = static_cast<int>(label.textX + label.textWidth / 2);
  const int ly = static_cast<int>(label.textY + label.textHeight / 2);
  EXPECT_EQ(plat::ReadBackBufferPixel(lx, ly), music_test::kLitColour);
  ASSERT_TRUE(run.Until([&] { return !g.Lit(5); }));
  EXPECT_NEAR(static_cast<double>(run.Now() - first), 510.0, 20.0);
  EXPECT_TRUE(g.LabelShown(5));
  run.Pass(1);
  EXPECT_NE(plat::ReadBackBufferPixel(lx, ly), music_test::kLitColour);

  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 2; }));
  EXPECT_EQ(run.Now(), first + 1410);
  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 3; }));
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 800);
}

TEST(Piano, NamesFollowTheLanguageAndTheOption) {
  for (const char* language : {"english", "danish"}) {
    SCOPED_TRACE(language);
    PianoRun run(kScene, Level(L"1", 0), false, [language](const DataFolder& d) {
      d.WriteLines("data/lang.txt", {language});
      std::vector<std::string> texts(102, "Text");
      d.WriteLines(std::string("data/lang/") + language + ".txt", texts);
    });
    PianoProbe& g = run.game();
    const std::wstring sixth = std::string(language) == "english" ? L"B" : L"H";
    const std::wstring names[7] = {L"F", L"G", L"A", sixth, L"C", L"D", L"E"};
    for (int k = 0; k < CPiano::kKeys; ++k) {
      const CSprite& label = g.Label(k);
      EXPECT_EQ(label.Text(), names[k % 7]) << k;
      EXPECT_FLOAT_EQ(label.textX + label.textWidth / 2,
                      static_cast<float>(CPiano::kLabelCentreX[static_cast<size_t>(k)]));
      EXPECT_FLOAT_EQ(label.textY, 358.0f);
    }
  }
  PianoRun off(kScene, Level(L"1", 0, 0, 0));
  for (int k = 0; k < CPiano::kKeys; ++k) EXPECT_FALSE(off.game().LabelShown(k));
}

TEST(Piano, TheLevelRulesSwitchToBackwardsAtSixAndKeepThreeToEight) {
  struct Case {
    const wchar_t* level;
    unsigned items;
    int direction;
    bool solved;  // a level-up, or the second failure in a row
    unsigned itemsAfter;
    int directionAfter, failuresAfter;
  } cases[] = {
      {L"2", 6, 0, true, 3, 1, 1},   // forwards at six: backwards with three, failures kept
      {L"1", 6, 0, true, 2, 1, 1},   // two at level "1"
      {L"2", 5, 0, true, 6, 0, 0},
      {L"2", 6, 1, true, 7, 1, 0},   // backwards at six simply grows
      {L"3", 8, 1, true, 8, 1, 0},   // never above eight
      {L"2", 4, 1, false, 3, 1, 0},
      {L"2", 3, 0, false, 3, 0, 0},  // never below three
      {L"1", 2, 1, false, 3, 1, 0},  // backwards from two: back to three
  };
  PianoRun run(kScene, Level(L"1", 0));
  PianoProbe& g = run.game();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.level) + " " + std::to_string(c.items) +
                 (c.direction ? " backwards" : " forwards"));
    run.profile().startLevel = c.level;
    g.successesNeeded = 3;
    g.items = c.items;
    g.direction = c.direction;
    g.failures = 1;
    if (c.solved) {
      g.successes = g.successesNeeded - 1;
      g.RoundSucceeded();
      EXPECT_EQ(g.Successes(), 0);
    } else {
      g.RoundFailed();
    }
    EXPECT_EQ(g.Items(), c.itemsAfter);
    EXPECT_EQ(g.Direction(), c.directionAfter);
    EXPECT_EQ(g.Failures(), c.failuresAfter);
    if (c.directionAfter != c.direction) {
      EXPECT_EQ(g.Chrome()->directionSign.GetFrame(), 1);
    }
  }
}

TEST(Piano, TheLevelAtEntry) {
  struct Case {
    int stored;
    unsigned items;
    int storedAfter;
  } cases[] = {{0, 3, 3}, {3, 3, 3}, {6, 5, 5}, {12, 8, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PianoRun run(kScene, Level(L"1", c.stored));
    EXPECT_EQ(run.game().Items(), c.items);
    EXPECT_EQ(run.game().Sequence().size(), c.items);
    EXPECT_EQ(run.profile().itemCount[kScene], c.storedAfter);
  }
}

TEST(Piano, BackwardsIsAnsweredInReverseAndSpaceVisitsKeysFourToEleven) {
  PianoRun run(kScene, Level(L"2", 0, 1));
  PianoProbe& g = run.game();
  const CKeyboardGroup& group = g.ItemGroup();
  ASSERT_EQ(group.Count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(group.Target(i), &g.Key(4 + i));

  run.PlayToAnswer();
  EXPECT_EQ(g.SpokenDirection(), 1);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{4, 9, 5}));
  for (int k : {4, 9, 5}) {
    run.WaitForNextClick();
    ClickKey(run, k);
  }
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(run.profile().statistics.correctBackward[0][kScene][3], 3);
}

TEST(Piano, ThePositionFileIsReadEveryRound) {
  PianoRun run(kScene, Level(L"1", 0), true);
  PianoProbe& g = run.game();
  ASSERT_EQ(g.Sequence(), (std::vector<int>{5, 9, 4}));
  music_test::PositionFile(run.data(), "data/pos/piano/12pos/3keys.txt", {11, 10, 6});
  run.Key(plat::Key::KeypadMinus);  // a failed round; three keys again
  EXPECT_EQ(g.Items(), 3u);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{11, 10, 6}));
  // A file that names no key gives keys of the keyboard group at random.
  music_test::PositionFile(run.data(), "data/pos/piano/12pos/3keys.txt", {20, -1, 14});
  run.Key(plat::Key::KeypadMinus);
  ASSERT_EQ(g.Sequence().size(), 3u);
  for (int k : g.Sequence()) EXPECT_TRUE(k >= 4 && k <= 11) << k;
}

TEST(Piano, ADebugClickOutsideTheAnswerPlaysAKeyWithoutJudgement) {
  for (bool debug : {false, true}) {
    PianoRun run(kScene, Level(L"1", 0), debug);
    PianoProbe& g = run.game();
    ClickKey(run, 12);
    EXPECT_EQ(g.Lit(12), debug);
    EXPECT_EQ(Playing("sfx/piano/key12.wav"), debug);
    EXPECT_EQ(g.Phase(), Phase::PHASE_READY);
    EXPECT_EQ(g.Failures(), 0);
  }
}

// ---- from the menu, on the program's own data ---------------------------------------------------

TEST(Piano, IsPlayedFromTheMenuToItsEndOnTheProgramsOwnData) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  screens_test::Shell sh("pianoday", screens_test::ShellOptions{.splash = true, .installedData = true});
  CMenu* menu = signs_test::SignInNewProfile(sh, "Ole");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->BoxFrame(6), 0) << "the game is due";
  sh.ClickCentre(menu->GameBox(6));
  ASSERT_NE(sh.As<CPiano>(), nullptr);
  // A player who always remembers clicks the middle of the expected key.
  const int rounds = signs_test::PlayToTheEnd<CPiano>(sh, [](const CPiano& g) -> const CSprite& {
    return g.Key(g.Sequence()[static_cast<size_t>(g.SequencePos())]);
  });
  EXPECT_EQ(rounds, sh.Profile().rounds);
  menu = sh.As<CMenu>();
  ASSERT_NE(menu, nullptr) << "the game ends in the menu";
  EXPECT_EQ(menu->BoxFrame(6), 1) << "played today";
  // Every round solved from three at level 1: up one after every third round.
  EXPECT_EQ(sh.Profile().itemCount[6], 5);
  EXPECT_EQ(sh.Profile().dayCounter[6], 1);
}

// ---- the generated data -----------------------------------------------------------------------

std::string Generated(const std::string& rel) { return std::string(QM_BINARY_DIR) + "/" + rel; }

uint32_t Blue(const plat::Image& map, int x, int y) {
  uint32_t c = 0;
  EXPECT_TRUE(map.Pixel(x, y, c)) << x << "," << y;
  return c & 0xFF;
}

TEST(PianoData, TheKeyMapTheKeyboardAndTheLitKeysShareOneGeometry) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  auto map = plat::Image::Load(Generated("gfx/piano/hitarea.png"), true);
  auto room = plat::Image::Load(Generated("gfx/piano/background.png"), true);
  ASSERT_TRUE(map && room);
  ASSERT_EQ(map->Width(), 800);
  ASSERT_EQ(map->Height(), 600);
  EXPECT_GT(Blue(*map, 775, 585), 13u) << "the help button is on no key";
  EXPECT_GT(Blue(*map, 400, 200), 13u);

  // Every key pixel of the map is an ivory key face of the picture; every other pixel of the
  // keyboard is dark (the gaps and the black keys).
  for (int y = 260; y < 410; ++y) {
    for (int x = 100; x < 760; ++x) {
      uint32_t c = 0;
      ASSERT_TRUE(room->Pixel(x, y, c));
      const uint32_t low = std::min({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF});
      if (Blue(*map, x, y) <= 13) {
        ASSERT_GT(low, 200u) << "key face at " << x << "," << y;
      } else {
        ASSERT_LT(low, 100u) << "gap or black key at " << x << "," << y;
      }
    }
  }
  for (int k = 0; k < CPiano::kKeys; ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    const int cx = CPiano::kLabelCentreX[static_cast<size_t>(k)];
    const int ix = CPiano::kImageX[static_cast<size_t>(k)];
    for (int y = 358; y < 386; ++y)  // the note name stands on its own key
      for (int x = cx - 8; x <= cx + 8; ++x) ASSERT_EQ(Blue(*map, x, y), static_cast<uint32_t>(k));
    // The lit picture paints exactly its key, and is centred on it.
    const std::string two = (k < 10 ? "0" : "") + std::to_string(k);
    auto lit = plat::Image::Load(Generated("gfx/piano/key" + two + ".png"), true);
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->Width(), 2 * (cx - ix));
    EXPECT_EQ(lit->Height(), 150);
    for (int y = 0; y < lit->Height(); ++y) {
      for (int x = 0; x < lit->Width(); ++x) {
        uint32_t c = 0;
        ASSERT_TRUE(lit->Pixel(x, y, c));
        const bool painted = (c >> 24) != 0;
        const bool onKey = x + ix < 800 && Blue(*map, x + ix, y + 260) == static_cast<uint32_t>(k);
        ASSERT_EQ(painted, onKey) << x << "," << y;
      }
    }
    // Space puts the pointer on the lit picture's centre: on the key itself.
    if (k >= CPiano::kFirstKeyboardKey && k <= CPiano::kLastKeyboardKey) {
      EXPECT_EQ(Blue(*map, ix + lit->Width() / 2, 260 + 75), static_cast<uint32_t>(k));
    }
  }
}

TEST(PianoData, NotesFadeBeforeTheNextKeyAndEveryCountHasMelodiesOfTheKeyboardKeys) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  for (int k = 0; k < CPiano::kKeys; ++k) {
    const std::string two = (k < 10 ? "0" : "") + std::to_string(k);
    const plat::SoundId note = plat::SoundOpen(Generated("sfx/piano/key" + two + ".wav"), "wav");
    ASSERT_GE(note, 0) << k;
    EXPECT_GE(plat::SoundLengthMs(note), 1000u) << k;
    EXPECT_LE(plat::SoundLengthMs(note), 1400u) << k;
    plat::SoundClose(note);
  }
  for (int n = 2; n <= 8; ++n) {
    SCOPED_TRACE(std::to_string(n) + " keys");
    std::vector<PositionSet> sets;
    ASSERT_TRUE(ReadPositionSets(
        plat::FromUtf8(Generated("data/pos/piano/12pos/" + std::to_string(n) + "keys.txt")), n,
        sets));
    EXPECT_GE(sets.size(), 30u);
    EXPECT_EQ(std::set<PositionSet>(sets.begin(), sets.end()).size(), sets.size());
    for (const PositionSet& set : sets) {
      ASSERT_EQ(set.size(), static_cast<size_t>(n));
      EXPECT_EQ(std::set<int>(set.begin(), set.end()).size(), set.size());
      for (int k : set) EXPECT_TRUE(k >= 4 && k <= 11) << k;
    }
  }
}

}  // namespace
