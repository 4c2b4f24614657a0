// The animal game: the field's size by level, the presentation timing, the answer rule with
// distractors and absent animals, the growth of the field, and broken position files.
#include "games/safari.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game_fixture.h"

namespace {

using Phase = GamePhase;

// The using-declarations make these members public, so a test can put the field into any state and
// read an animal's sound without playing up to that point.
class SafariProbe : public game_test::Open<CSafari> {
 public:
  using CGameBase::items;
  using CGameBase::successes;
  using CGameBase::successesNeeded;
  using CGameBase::visible;
  using CSafari::AnimalSound;
};

// The index is the animal's number everywhere in these tests: it picks the picture and sound
// files, the entry in kFrames and the value written to position files. Reordering one table
// without the other gives an animal the wrong number of pictures.
const char* const kNames[CSafari::kAnimals] = {"parrot", "buffalo", "elephant", "lion",  "zebra",
                                               "monkey", "flamingo", "wasp",    "snake", "frog"};
// Frames per animal in the test data (the durations' table implies at least these).
constexpr int kFrames[CSafari::kAnimals] = {3, 2, 4, 2, 5, 2, 2, 3, 3, 2};
constexpr int kW = 80, kH = 60;

// Every animal, one small picture per frame; sounds of different lengths; position files with
// one set each for 3 to 10 animals (so the sequence is known), unless `positions` replaces them.
void WriteSafariData(const DataFolder& d) {
  game_test::Png(d, "gfx/safari/background.jpg", 800, 600, 0xFFD0B060);
  for (int k = 0; k < CSafari::kAnimals; ++k) {
    // Each frame gets a colour of its own, because k * 16 leaves room for 16 frames per animal:
    // frame 1 of the lion (k = 3) is 3 * 16 + 1 = 49, or 0xFF000031.
    for (int f = 0; f < kFrames[k]; ++f)
      game_test::Png(d, "gfx/safari/" + std::string(kNames[k]) + std::to_string(f) + ".png", kW,
                     kH, 0xFF000000u + static_cast<uint32_t>(k * 16 + f));
    std::filesystem::create_directories(d.Root() / "sfx/safari");
    // The size argument grows with k, from 20 for the parrot to 65 for the frog, so a deadline
    // taken from the wrong animal's sound shows up. Tests read the real length back with
    // GetLength.
    media_test::WriteSilentMp3((d.Root() / ("sfx/safari/" + std::string(kNames[k]) + ".mp3")).string(),
                               20 + 5 * k);
  }
  game_test::Wav(d, "speech/english/safari/instructionf.wav", 1100);
  for (int n = 3; n <= 10; ++n) {
    std::vector<int> set;  // 0, 3, 6, 9, 2, 5, 8, 1, 4, 7: distinct
    // Steps of 3 round a ring of 10 meet every number once before repeating, since 3 and 10 share
    // no factor; that is why even the set of 10 has no duplicates.
    for (int i = 0; i < n; ++i) set.push_back((i * 3) % 10);
    game_test::PositionFile(d, "data/pos/safari/10pos/" + std::to_string(n) + "animals.txt", set);
  }
}

using SafariRun = game_test::GameHarness<SafariProbe>;

// Slot 9 of itemCount belongs to this game, matching scene 9 in the harness below. The lambda
// keeps only the pointer to the level text, so pass a literal or something else that outlives the
// run.
std::function<void(CProfile&)> Level(const wchar_t* level, int stored, int showCorrect = 1) {
  return [=](CProfile& p) {
    p.startLevel = level;
    p.itemCount[9] = stored;
    p.rounds = 10;
    p.language.options[opt::showCorrect] = showCorrect;
  };
}

// One running game per test. The extra step comes after the standard data is written, so it can
// overwrite a single position file and leave the rest usable. The fixed seed makes the draws
// repeat from run to run.
struct Safari {
  explicit Safari(const std::function<void(CProfile&)>& prepare, bool debug = false,
                  const std::function<void(const DataFolder&)>& extra = {})
      : run({.scene = 9,
             .data =
                 [extra](const DataFolder& d) {
                   WriteSafariData(d);
                   if (extra) extra(d);
                 },
             .prepare = prepare,
             .debug = debug,
             .seed = 7,
             .folderTag = "animals"}) {}
  SafariProbe& g() { return run.game(); }
  // Clicks the middle of the animal's place whether or not it is shown; the test of absent animals
  // depends on that.
  void ClickAnimal(int k) {
    const CSprite& a = g().Animal(k);
    run.Click(static_cast<int>(a.CentreX()), static_cast<int>(a.CentreY()));
  }
  SafariRun run;
};

// Adds up the flags, which is a head count as long as a shown animal's flag is exactly 1.
int Shown(const SafariProbe& g) {
  int n = 0;
  for (int k = 0; k < CSafari::kAnimals; ++k) n += g.Animal(k).visible;
  return n;
}

TEST(Safari, TheFieldAtEntryFollowsTheLevelAndTheItemCount) {
  struct Case {
    const wchar_t* level;
    int stored;
    unsigned items, visible;
  };
  // The sequence length is the stored count less one, held between 3 and 10. The field starts at
  // 6, 8 or 10 by level and grows in twos until the sequence fits: level 1 with 8 stored gives 7
  // items, too many for 6, so 8 animals stand.
  const Case cases[] = {
      {L"1", 0, 3, 6},  {L"2", 0, 3, 8},  {L"3", 0, 3, 10}, {L"1", 9, 8, 8},
      {L"1", 8, 7, 8},  {L"2", 10, 9, 10}, {L"1", 12, 10, 10}, {L"1", 7, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << plat::ToUtf8(c.level) << " stored " << c.stored);
    Safari s(Level(c.level, c.stored));
    SafariProbe& g = s.g();
    EXPECT_EQ(g.Items(), c.items);
    EXPECT_EQ(g.Visible(), c.visible);
    // The profile's count has the lower bound but not the cap of 10: 12 stored becomes 11 here,
    // while the game plays 10 items.
    EXPECT_EQ(s.run.profile().itemCount[9], std::max(c.stored - 1, 3));
    ASSERT_EQ(g.Sequence().size(), c.items);
    // The sequence comes from the position file; distractors fill the field up to `visible`.
    for (size_t i = 0; i < g.Sequence().size(); ++i) {
      EXPECT_EQ(g.Sequence()[i], static_cast<int>((i * 3) % 10));
      EXPECT_EQ(g.Animal(g.Sequence()[i]).visible, 1);
    }
    EXPECT_EQ(Shown(g), static_cast<int>(c.visible));
    // The group holds the distractors too, not just the sequence.
    EXPECT_EQ(g.ItemGroup().Count(), static_cast<int>(c.visible));
    // Every animal stands at its own place.
    EXPECT_EQ(g.Animal(9).x, 185);
    EXPECT_EQ(g.Animal(9).y, 490);
  }
}

TEST(Safari, TheFieldGrowsAtSixOfSixAndEightOfEightAndStopsAtTen) {
  Safari s(Level(L"1", 0));
  SafariProbe& g = s.g();
  struct Step {
    unsigned items, visible, itemsAfter, visibleAfter;
  };
  // The field grows only when the longer sequence would no longer fit: 5 of 6 becomes 6 of 6, but
  // 6 of 6 becomes 7 of 8. At 10 of 10 nothing changes.
  for (const Step st : {Step{3, 6, 4, 6}, Step{5, 6, 6, 6}, Step{6, 6, 7, 8}, Step{7, 8, 8, 8},
                        Step{8, 8, 9, 10}, Step{9, 10, 10, 10}, Step{10, 10, 10, 10}}) {
    g.items = st.items;
    g.visible = st.visible;
    // One success short of the number needed, so the single call that follows completes the step
    // up.
    g.successes = g.successesNeeded - 1;
    g.RoundSucceeded();
    EXPECT_EQ(g.Items(), st.itemsAfter) << st.items << "/" << st.visible;
    EXPECT_EQ(g.Visible(), st.visibleAfter) << st.items << "/" << st.visible;
  }
  // Down after two failures in a row, never below 3; the field stays.
  g.items = 4;
  g.RoundFailed();
  g.RoundFailed();
  EXPECT_EQ(g.Items(), 3u);
  g.RoundFailed();
  g.RoundFailed();
  EXPECT_EQ(g.Items(), 3u);
  EXPECT_EQ(g.Visible(), 10u);
  // Four failures in all, counted under the sequence length; the sum covers both lengths played, 4
  // and 3.
  EXPECT_EQ(s.run.profile().statistics.failedForward[0][9][3] +
                s.run.profile().statistics.failedForward[0][9][4],
            4);
}

TEST(Safari, AnimalsActEvery1400msAndTheTurnComesAfterTheLastSound) {
  Safari s(Level(L"1", 0));
  SafariProbe& g = s.g();
  const std::vector<int> seq = g.Sequence();  // 0, 3, 6
  ASSERT_EQ(seq.size(), 3u);
  // The changed frame durations: the parrot's frames last 100, 300, 200 ms.
  s.run.ClickStart();
  ASSERT_TRUE(s.run.Until([&] { return g.SequencePos() == 1; }));
  const uint32_t first = s.run.Now();
  // The deadline is set when the animal begins, not when its sound or movement ends.
  EXPECT_EQ(g.PhaseDeadline(), first + 1400);
  EXPECT_TRUE(g.Animal(seq[0]).IsAnimating() && !g.Animal(seq[0]).IsAnimationStopped());
  // The animal that acts stands in a spotlight for its sound, at least 1.2 s.
  EXPECT_EQ(g.Playing(), &g.Animal(seq[0]));
  ASSERT_TRUE(s.run.Until([&] { return g.Animal(0).GetFrame() == 1; }));
  EXPECT_NEAR(static_cast<double>(s.run.Now() - first), 110.0, 15.0);
  ASSERT_TRUE(s.run.Until([&] { return g.Animal(0).GetFrame() == 2; }));
  EXPECT_NEAR(static_cast<double>(s.run.Now() - first), 410.0, 15.0);
  ASSERT_TRUE(s.run.Until([&] { return g.Animal(0).IsAnimationStopped() != 0; }));
  EXPECT_EQ(g.Animal(0).GetFrame(), 0);  // back on its first frame
  EXPECT_NEAR(static_cast<double>(s.run.Now() - first), 610.0, 15.0);
  // The parrot's movement is over after about 610 ms, yet it keeps the spotlight until 1200 ms.
  EXPECT_EQ(g.Playing(), &g.Animal(seq[0]));
  ASSERT_TRUE(s.run.Until([&] { return g.Playing() == nullptr; }));
  EXPECT_EQ(s.run.Now(), first + 1200);

  ASSERT_TRUE(s.run.Until([&] { return g.SequencePos() == 3; }));
  // Each change comes 10 ms past its 1400 ms deadline, so the third animal begins 2 * 1410 = 2820
  // ms after the first.
  EXPECT_EQ(s.run.Now(), first + 2 * 1410);
  const uint32_t soundMs = static_cast<uint32_t>(g.AnimalSound(seq[2]).GetLength(0));
  EXPECT_GT(soundMs, 300u);
  // The last animal does not use the 1400 ms interval: the turn waits for its whole sound and one
  // second more.
  EXPECT_EQ(g.PhaseDeadline(), s.run.Now() + soundMs + 1000);
  EXPECT_EQ(g.AnimalSound(seq[2]).IsPlaying(0), 1);
  EXPECT_EQ(g.Playing(), &g.Animal(seq[2]));
  const uint32_t last = s.run.Now();
  ASSERT_TRUE(s.run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  EXPECT_GT(s.run.Now(), last + soundMs + 1000);
  EXPECT_LE(s.run.Now(), last + soundMs + 1010);
  EXPECT_EQ(g.Playing(), nullptr) << "none while answered";
  EXPECT_EQ(g.Sequence(), seq);  // always forwards
}

TEST(Safari, AbsentAnimalsAreNothingAndADistractorIsWrong) {
  Safari s(Level(L"1", 0));
  SafariProbe& g = s.g();
  const std::vector<int> seq = g.Sequence();
  int absent = -1, distractor = -1;
  // At level 1 three animals are in the sequence and six are shown, which leaves three distractors
  // and four absent animals to choose from.
  for (int k = 0; k < CSafari::kAnimals; ++k) {
    const bool inSeq = std::find(seq.begin(), seq.end(), k) != seq.end();
    if (!g.Animal(k).visible && absent < 0) absent = k;
    if (g.Animal(k).visible && !inSeq && distractor < 0) distractor = k;
  }
  ASSERT_GE(absent, 0);
  ASSERT_GE(distractor, 0);
  ASSERT_TRUE(s.run.StartAndWatch());

  // The place of an animal that is not on the field is background.
  s.ClickAnimal(absent);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  EXPECT_EQ(g.SequencePos(), 0);
  EXPECT_EQ(g.Failures(), 0);

  // A correct animal acts again and stays; then a distractor is a wrong answer.
  s.run.WaitForNextClick();
  s.ClickAnimal(seq[0]);
  EXPECT_EQ(g.SequencePos(), 1);
  EXPECT_EQ(g.Animal(seq[0]).visible, 1);
  EXPECT_TRUE(g.Animal(seq[0]).IsAnimating() && !g.Animal(seq[0]).IsAnimationStopped());
  // Counted under game 9 and a sequence length of 3.
  EXPECT_EQ(s.run.profile().statistics.correctForward[0][9][3], 1);
  s.run.WaitForNextClick();
  s.ClickAnimal(distractor);
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_EQ(g.Failures(), 1);
  // The marker stands on the animal that was due, seq[1], not on the distractor that was clicked.
  // Level turns it on through showCorrect, which is 1 by default.
  const CSprite& marker = g.Chrome()->showCorrect;
  EXPECT_FLOAT_EQ(marker.CentreX(), g.Animal(seq[1]).CentreX());
  EXPECT_FLOAT_EQ(marker.CentreY(), g.Animal(seq[1]).CentreY());
}

TEST(Safari, ASolvedRoundLeavesTheFieldAndBuildsTheNext) {
  Safari s(Level(L"3", 0));
  SafariProbe& g = s.g();
  EXPECT_EQ(Shown(g), 10);
  ASSERT_TRUE(s.run.StartAndWatch());
  // Loops over a copy, because a solved round leads to a new sequence and the loop must not depend
  // on the game's own vector.
  for (int k : std::vector<int>(g.Sequence())) {
    s.run.WaitForNextClick();
    s.ClickAnimal(k);
  }
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  // Animals answered correctly stay on the field.
  EXPECT_EQ(Shown(g), 10);
  ASSERT_TRUE(s.run.Until([&] { return g.Phase() == Phase::PHASE_READY; }));
  EXPECT_EQ(g.Round(), 2);
  EXPECT_EQ(Shown(g), 10);
}

TEST(Safari, EntriesThatNameNoAnimalAreNeverUsed) {
  Safari s(Level(L"1", 0), false, [](const DataFolder& d) {
    // 12 and -1 are outside 0 to 9 and the 4 repeats, so the file yields one usable animal. The
    // sequence must still have three different ones, with 4 among them.
    d.WriteLines("data/pos/safari/10pos/3animals.txt", {"12", "4", "-1", "4", "4", "4"});
  });
  SafariProbe& g = s.g();
  const std::vector<int> seq = g.Sequence();
  ASSERT_EQ(seq.size(), 3u);
  EXPECT_EQ(std::set<int>(seq.begin(), seq.end()).size(), 3u);
  EXPECT_NE(std::find(seq.begin(), seq.end(), 4), seq.end());
  for (int k : seq) {
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 10);
  }
  EXPECT_EQ(Shown(g), 6);
}

TEST(Safari, DebugClicksPlayAnAnimalWithoutJudgement) {
  Safari s(Level(L"1", 0), /*debug=*/true);
  SafariProbe& g = s.g();
  // The second animal of the sequence, clicked before the start: in an ordinary answer it would be
  // out of turn, but here it just acts and sounds while the phase stays READY.
  const int k = g.Sequence()[1];
  s.ClickAnimal(k);
  EXPECT_EQ(g.Phase(), Phase::PHASE_READY);
  EXPECT_TRUE(g.Animal(k).IsAnimating() && !g.Animal(k).IsAnimationStopped());
  EXPECT_EQ(g.AnimalSound(k).IsPlaying(0), 1);
}

}  // namespace
