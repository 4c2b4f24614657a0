// The letter blocks: the alternating series and its spread rule, the answer order (letters
// first, then numbers, each as heard), the labels of level "1", the level rules and what the
// direction changes.
#include "games/blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <numeric>
#include <string>
#include <vector>

#include "media/file_list.h"
#include "media/random.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "spoken_game_fixture.h"

namespace {

using Phase = GamePhase;
using game_test::Playing;

// The using-declarations make these two members of CGameBase public, so that a test can reach them
// from outside the class.
class BlocksProbe : public game_test::Open<CBlocks> {
 public:
  using CGameBase::Sounds;
  using CGameBase::items;
};
using BlocksRun = spoken_test::Run<BlocksProbe>;

// Indexed by the pair number that Sequence() holds for a letter: 3 stands for letters/k.wav. The
// order must stay that of the blocks, or Listen expects the wrong clip.
const char* const kLetterFiles[CBlocks::kPairs] = {"b", "g", "j", "k", "l", "m", "r", "t", "v"};

// The game starts one item below `stored`, so 5 gives four items, while 0 gives three. The lambda
// copies the pointer `level`, not its text, so pass a string literal.
std::function<void(CProfile&)> Level(const wchar_t* level, int stored, int direction = 0) {
  return [=](CProfile& p) {
    p.startLevel = level;
    p.itemCount[3] = stored;
    p.direction[3] = direction;
    p.rounds = 8;
  };
}

// The offset is about the middle of the 45 by 25 pixel area that a label covers.
void ClickLabel(BlocksRun& run, const CSprite& label) {
  run.Click(static_cast<int>(label.x) + 22, static_cast<int>(label.y) + 12);
}

// Starts the round and follows the presentation: the order heard, each item checked against
// the clip that plays for it.
std::vector<int> Listen(BlocksRun& run) {
  BlocksProbe& g = run.game();
  run.ClickStart();
  EXPECT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_PRESENT; }));
  // Copied while the series is still in the order heard; once the answer phase begins, Sequence()
  // gives the letters first.
  const std::vector<int> heard = g.Sequence();
  const std::vector<int> kinds = g.Kinds();
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(kinds[i], static_cast<int>(i % 2)) << "letter, number, letter, ...";
    EXPECT_TRUE(run.Until([&] { return g.SequencePos() == static_cast<int>(i) + 1; }));
    // Pair numbers count from 0 but the number clips from 1, so a heard 7 plays numbers/8.wav.
    const std::string clip =
        kinds[i] == CBlocks::kLetter
            ? std::string("speech/english/letters/") + kLetterFiles[heard[i]] + ".wav"
            : "speech/english/numbers/" + std::to_string(heard[i] + 1) + ".wav";
    EXPECT_TRUE(Playing(clip)) << clip;
    // The last item is followed by a longer pause, 1800 ms instead of 1500, before the answers
    // begin.
    EXPECT_EQ(g.PhaseDeadline(), run.Now() + (i + 1 < heard.size() ? 1500u : 1800u));
  }
  EXPECT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  return heard;
}

TEST(Blocks, LettersAreAnsweredFirstThenNumbersEachInTheOrderHeard) {
  for (int items : {3, 4}) {
    SCOPED_TRACE(std::to_string(items) + " items");
    BlocksRun run(3, Level(L"2", items + 1));
    BlocksProbe& g = run.game();
    ASSERT_EQ(g.Items(), static_cast<unsigned>(items));
    const std::vector<int> heard = Listen(run);
    ASSERT_EQ(heard.size(), static_cast<size_t>(items));

    // For example K, 8, B, 6 heard (3, 7, 0, 5) is answered K, B, 8, 6.
    std::vector<int> expected, kinds;
    // Letters sit at the even places of the series and numbers at the odd ones.
    for (size_t i = 0; i < heard.size(); i += 2) expected.push_back(heard[i]);
    for (size_t i = 1; i < heard.size(); i += 2) expected.push_back(heard[i]);
    // An odd count has one letter more: three items make two letters and one number, four make two
    // of each.
    for (size_t i = 0; i < heard.size(); ++i) kinds.push_back(i < (heard.size() + 1) / 2 ? 0 : 1);
    EXPECT_EQ(g.Sequence(), expected);
    EXPECT_EQ(g.Kinds(), kinds);
    EXPECT_EQ(g.PhaseDeadline(), run.Now() + game_test::kYourTurnMs);

    for (size_t i = 0; i < expected.size(); ++i) {
      // A letter and a number can share an index, so the kind has to choose which label is
      // clicked.
      const CSprite& label = kinds[i] == 0 ? g.LetterBlock(expected[i]) : g.NumberTag(expected[i]);
      ClickLabel(run, label);
      EXPECT_EQ(g.SequencePos(), static_cast<int>(i) + 1);
      run.WaitForNextClick();
      int blue = 0;
      // Counts the pixels of exactly the answered colour within the label; a low threshold keeps
      // the check independent of the shapes of the characters.
      for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y) + 25; ++y)
        for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x) + 45; ++x)
          blue += plat::ReadBackBufferPixel(x, y) == 0xFF1A56C4;
      EXPECT_GT(blue, 10) << "an answered label turns blue";
    }
    EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
    // Each right click counts once, under the number of items in the round, so a faultless round
    // of four leaves 4 at index 4.
    EXPECT_EQ(run.profile().statistics.correctForward[0][3][items], items);
  }
}

// As letters and numbers alternate, two places apart means the next item of the same kind. The
// rule thus keeps adjacent letters, or adjacent numbers, from following one another within their
// kind.
TEST(Blocks, ASeriesNeverHasNeighboursTwoPlacesApart) {
  EXPECT_FALSE(CBlocks::SpreadEnough({4, 0, 5, 1, 8}));  // 4 and 5 two places apart
  EXPECT_FALSE(CBlocks::SpreadEnough({0, 3, 6, 2, 5}));  // 3 and 2
  EXPECT_TRUE(CBlocks::SpreadEnough({4, 0, 6, 8, 1}));   // 4 and 6 differ by 2
  EXPECT_TRUE(CBlocks::SpreadEnough({0, 1, 2, 3}));      // neighbours side by side are fine
  // A fixed seed makes the 400 trials the same in every run.
  SeedRandom(7);
  // The two pair counts in play: six on level "1", nine on level "2".
  for (int count : {6, 9}) {
    for (int trial = 0; trial < 200; ++trial) {
      std::vector<int> order = CBlocks::SpreadOrder(count);
      EXPECT_TRUE(CBlocks::SpreadEnough(order));
      // Sorting comes after the spread check because it destroys the order; it shows that each
      // index from 0 to count - 1 occurs exactly once.
      std::sort(order.begin(), order.end());
      std::vector<int> all(static_cast<size_t>(count));
      std::iota(all.begin(), all.end(), 0);
      ASSERT_EQ(order, all);
    }
  }
  // With fewer than three entries nothing is two places apart, so only the length is checked.
  for (int count : {0, 1, 2}) EXPECT_EQ(CBlocks::SpreadOrder(count).size(), size_t(count));
}

// Both labels carry the same index d, so a comparison of the index without the kind would accept
// this click.
TEST(Blocks, TheNumberTagOfTheExpectedLetterIsWrong) {
  BlocksRun run(3, Level(L"3", 5));
  BlocksProbe& g = run.game();
  Listen(run);
  const int d = g.Sequence()[0];
  ClickLabel(run, g.NumberTag(d));
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 2000);
  EXPECT_EQ(run.profile().points, 0);
  EXPECT_EQ(run.profile().statistics.failedForward[0][3][4], 1);
  // After the mistake the marker is centred on the block that should have been clicked.
  const CSprite& marker = g.Chrome()->showCorrect;
  EXPECT_FLOAT_EQ(marker.CentreX(), g.LetterBlock(d).CentreX());
  EXPECT_FLOAT_EQ(marker.CentreY(), g.LetterBlock(d).CentreY());
}

// The stored 9 becomes 8 in the profile, yet the round has only 6 items, since this level has just
// six pairs to draw from.
TEST(Blocks, LevelOnePlaysSixPairsAndNeverRisesAboveSix) {
  BlocksRun run(3, Level(L"1", 9));
  BlocksProbe& g = run.game();
  EXPECT_EQ(g.PairsInPlay(), 6);
  EXPECT_EQ(g.Items(), 6u);
  EXPECT_EQ(run.profile().itemCount[3], 8);  // the stored level is only lowered by one
  // Six letter blocks and six number tags can be reached by keyboard.
  EXPECT_EQ(g.ItemGroup().Count(), 12);
  EXPECT_FLOAT_EQ(g.LetterBlock(0).x, 230);
  EXPECT_FLOAT_EQ(g.LetterBlock(0).y, 205);
  EXPECT_FLOAT_EQ(g.NumberTag(0).x, 500);
  EXPECT_FLOAT_EQ(g.NumberTag(0).y, 181);
  // The three unused pairs are parked left of the picture.
  for (int i = 6; i < 9; ++i) {
    EXPECT_FLOAT_EQ(g.LetterBlock(i).x, -200);
    EXPECT_FLOAT_EQ(g.NumberTag(i).x, -200);
  }
  // Rounds are completed directly, without playing them; eight successes in a row would raise the
  // item count if nothing held it at six.
  for (int round = 0; round < 8; ++round) {
    for (int d : g.Sequence()) EXPECT_LT(d, 6);
    g.RoundSucceeded();
    g.NewRound();
  }
  EXPECT_EQ(g.Items(), 6u);
  // The background can be read back only after a pass has drawn it.
  run.Pass();
  EXPECT_EQ(plat::ReadBackBufferPixel(400, 450), 0xFFC0E0F0u) << "the level 1 background";
}

TEST(Blocks, TheDirectionChoosesOnlyTheInstructionAndTheStatistics) {
  BlocksRun run(3, Level(L"2", 0, 1));
  BlocksProbe& g = run.game();
  EXPECT_EQ(g.Items(), 3u);  // never played: three items
  EXPECT_EQ(g.Direction(), 1);
  EXPECT_EQ(g.PairsInPlay(), 9);
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_PRESENT; }));
  EXPECT_TRUE(Playing("speech/english/blocks/instructionr.wav"));
  const std::vector<int> heard = g.Sequence();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  // Letter, number, letter at places 0, 1, 2 becomes 0, 2, 1, just as in the forward direction.
  EXPECT_EQ(g.Sequence(), (std::vector<int>{heard[0], heard[2], heard[1]}));  // not reversed
  ClickLabel(run, g.LetterBlock(heard[0]));
  EXPECT_EQ(run.profile().statistics.correctBackward[0][3][3], 1);
  EXPECT_EQ(run.profile().statistics.itemPoints[0][3][3], 8);  // 3 + 5 backwards
  // Failed rounds do not take the count below three.
  for (int i = 0; i < 2; ++i) g.RoundFailed();
  EXPECT_EQ(g.Items(), 3u);
  // `g` belongs to the scene being left, so only the profile is read from here on; its stored 0
  // has become 3.
  ASSERT_TRUE(run.app().SwitchScene(0));
  EXPECT_EQ(run.profile().direction[3], 1);
  EXPECT_EQ(run.profile().itemCount[3], 3);
}

// A clip is found by its place in the file list, so each language's folder has to list its files
// in the order of kLetters, in lower case and with none extra or absent.
TEST(BlocksData, TheLetterClipsAreListedInTheOrderOfTheBlocks) {
  for (const char* language : {"english", "danish"}) {
    CFileList clips;
    clips.Fill(plat::FromUtf8(std::string(QM_BINARY_DIR "/speech/") + language + "/letters/*.wav"));
    ASSERT_EQ(clips.Count(), CBlocks::kPairs) << language;
    for (int i = 0; i < CBlocks::kPairs; ++i)
      EXPECT_EQ(clips.GetFileName(i), std::wstring(1, static_cast<wchar_t>(std::towlower(
                                          static_cast<wint_t>(CBlocks::kLetters[i])))) +
                                          L".wav")
          << language;
  }
}

}  // namespace
