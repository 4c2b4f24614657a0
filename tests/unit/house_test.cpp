// The windows game: the field and direction set by the training level, the spoken numbers and
// the opening and closing of the windows on the virtual clock, the digit keys, the choice of
// position sets and the level rules.
#include "games/house.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/position_set.h"
#include "media/file_list.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "spoken_game_fixture.h"

namespace {

using Phase = GamePhase;
using game_test::Playing;

// Lifts base members that tests need into public reach. Visible(), SuccessesNeeded(),
// PhaseDeadline() and the other round counters come from Open, so the tests can follow the level
// rules and the timing without waiting for them to show on screen.
class HouseProbe : public game_test::Open<CHouse> {
 public:
  using CGameBase::Sounds;
  using CGameBase::direction;
  using CGameBase::items;
  using CGameBase::visible;
};
using HouseRun = spoken_test::Run<HouseProbe>;

// The sets of the test data: the first n of these slots, one set per file.
const std::vector<int> kSixSlots = {4, 0, 2, 5, 1, 3};
// Both lists are permutations, so the first n slots are distinct. They start differently, so a
// sequence also tells which field's folder was read: three items give windows 5, 1, 3 on six
// windows and 9, 3, 7 on nine.
const std::vector<int> kNineSlots = {8, 2, 6, 0, 4, 7, 1, 5, 3};

// The windows (slot + 1) of the test set for n items on a field.
std::vector<int> Windows(const std::vector<int>& slots, int n) {
  std::vector<int> w;
  // Position files count slots from 0 and the game counts windows from 1, so slots 4, 0, 2 become
  // windows 5, 1, 3.
  for (int i = 0; i < n; ++i) w.push_back(slots[static_cast<size_t>(i)] + 1);
  return w;
}

void WritePositions(const DataFolder& d) {
  for (int n = 3; n <= 6; ++n) {
    game_test::PositionFile(d, "data/pos/house/6pos/" + std::to_string(n) + "windows.txt",
                            std::vector<int>(kSixSlots.begin(), kSixSlots.begin() + n));
  }
  // Counts 3 to 6 exist in both folders on purpose: only the chosen field, not the item count,
  // decides which of the two files is used.
  for (int n = 3; n <= 9; ++n) {
    game_test::PositionFile(d, "data/pos/house/9pos/" + std::to_string(n) + "windows.txt",
                            std::vector<int>(kNineSlots.begin(), kNineSlots.begin() + n));
  }
}

// A profile at `level` whose windows game starts with `items` (stored one more).
std::function<void(CProfile&)> Level(const wchar_t* level, int items, int storedDirection = 0) {
  // Captures by value because the harness calls this after Level has returned. The level pointer
  // itself is copied, not its text, so pass a string literal.
  return [=](CProfile& p) {
    p.startLevel = level;
    p.itemCount[2] = items + 1;
    p.direction[2] = storedDirection;
    p.rounds = 8;
  };
}

// Clicks the middle of a 74 by 80 window. It does not itself wait for the debounce, so tests call
// WaitForNextClick between two clicks.
void ClickWindow(HouseRun& run, int k) {
  const CSprite& w = run.game().Window(k);
  run.Click(static_cast<int>(w.x) + 37, static_cast<int>(w.y) + 40);
}

// How many pixels of window k on the back buffer have exactly this colour.
int PixelsOfColour(const CSprite& w, uint32_t argb) {
  // Reads what was last drawn, so let a pass run after a change of state. The match is exact and
  // blended edges of a digit do not count, which is why tests on numbers ask for more than 20
  // pixels instead of a fixed count.
  int count = 0;
  for (int y = static_cast<int>(w.y); y < static_cast<int>(w.y) + 80; ++y)
    for (int x = static_cast<int>(w.x); x < static_cast<int>(w.x) + 74; ++x)
      if (plat::ReadBackBufferPixel(x, y) == argb) ++count;
  return count;
}

// Each row stores the direction opposite to the one expected, so a game that obeyed the stored
// value would fail in all four.
TEST(House, TheLevelSetsFieldAndDirectionOverTheStoredDirection) {
  struct Case {
    const wchar_t* level;
    int items, storedDirection;
    unsigned visible;
    int direction, successesNeeded;
    std::vector<int> sequence;
  } cases[] = {
      {L"1", 4, 1, 6, 0, 3, Windows(kSixSlots, 4)},   // six windows, forwards, from 6pos
      {L"1", 7, 1, 9, 0, 3, Windows(kNineSlots, 7)},  // seven items need the nine windows
      {L"2", 4, 0, 9, 1, 3, Windows(kNineSlots, 4)},  // always backwards
      {L"3", 4, 0, 9, 1, 2, Windows(kNineSlots, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.level) + " with " + std::to_string(c.items));
    HouseRun run(2, Level(c.level, c.items, c.storedDirection), WritePositions);
    HouseProbe& g = run.game();
    EXPECT_EQ(g.Items(), static_cast<unsigned>(c.items));
    EXPECT_EQ(g.Visible(), c.visible);
    EXPECT_EQ(g.Direction(), c.direction);
    EXPECT_EQ(g.SuccessesNeeded(), c.successesNeeded);
    // Before the answer the sequence is in the order heard, even in the backwards rows; it is
    // turned round only for answering.
    EXPECT_EQ(g.Sequence(), c.sequence);
    EXPECT_EQ(g.ItemGroup().Count(), static_cast<int>(c.visible));
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(g.Window(k).visible, k <= static_cast<int>(c.visible));
    EXPECT_EQ(g.Chrome()->directionSign.GetFrame(), c.direction);

    // Leaving keeps the direction the level set, and the item count one below the stored one.
    ASSERT_TRUE(run.app().SwitchScene(0));
    // From here only the profile is read, because the game behind g is no longer the current
    // scene.
    EXPECT_EQ(run.profile().direction[2], c.direction);
    EXPECT_EQ(run.profile().itemCount[2], c.items);
    EXPECT_EQ(run.profile().dayCounter[2], 1);
  }
}

TEST(House, LevelOneMovesToTheNineWindowHouseAtSevenItems) {
  HouseRun run(2, Level(L"1", 6), WritePositions);
  HouseProbe& g = run.game();
  ASSERT_EQ(g.Visible(), 6u);
  EXPECT_EQ(g.Sequence(), Windows(kSixSlots, 6));
  // Level 1 needs three successes to go up. Calling the rule directly saves playing three rounds.
  for (int i = 0; i < 3; ++i) g.RoundSucceeded();
  EXPECT_EQ(g.Items(), 7u);
  EXPECT_EQ(g.Visible(), 9u);
  g.NewRound();
  EXPECT_EQ(g.Sequence(), Windows(kNineSlots, 7));
  EXPECT_EQ(g.ItemGroup().Count(), 9);
  // Going down again keeps the nine windows.
  g.RoundFailed();
  // Two failures bring the count from 7 back to 6. A profile starting at 6 gets six windows, but
  // this one keeps nine, so the field depends on the path taken and not on the count alone; the
  // next sequence is 9, 3, 7, 1, 5, 8.
  g.RoundFailed();
  EXPECT_EQ(g.Items(), 6u);
  EXPECT_EQ(g.Visible(), 9u);
  g.NewRound();
  EXPECT_EQ(g.Sequence(), Windows(kNineSlots, 6));
}

TEST(House, LevelsStayBetweenThreeAndNine) {
  {
    // The inner block ends this run, and shuts its app down, before the second one starts. Level 3
    // needs two successes, so four would raise the count twice if 9 were not the ceiling.
    HouseRun top(2, Level(L"3", 9), WritePositions);
    for (int i = 0; i < 4; ++i) top.game().RoundSucceeded();
    EXPECT_EQ(top.game().Items(), 9u);
  }
  HouseRun bottom(2, Level(L"2", 2), WritePositions);  // a stored 3 is lowered to the floor
  EXPECT_EQ(bottom.game().Items(), 3u);
  for (int i = 0; i < 4; ++i) bottom.game().RoundFailed();
  EXPECT_EQ(bottom.game().Items(), 3u);
  // Failures at the floor are still counted: all four land in the entry for game 2 with 3 items,
  // on the backward side because level 2 plays backwards.
  EXPECT_EQ(bottom.profile().statistics.failedBackward[0][2][3], 4);
}

TEST(House, NumbersAreSpokenThenTheWindowsOpenAndCloseAfterTheReward) {
  HouseRun run(2, Level(L"1", 3), WritePositions);
  HouseProbe& g = run.game();
  const std::vector<int> heard = Windows(kSixSlots, 3);  // 5, 1, 3
  ASSERT_EQ(g.Sequence(), heard);
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_PRESENT; }));
  // Until tests its condition before each pass, so when it returns, Now() is still the time of the
  // pass that changed the phase, and deadlines can be compared exactly.
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + spoken_test::kHouseInstructionMs + 2000);

  // Number clip k speaks k; 1500 ms between the numbers, 1800 after the last.
  for (int i = 0; i < 3; ++i) {
    // Taken before waiting, because the step that speaks the number also replaces the deadline
    // with the next one.
    const uint32_t due = g.PhaseDeadline();
    ASSERT_TRUE(run.Until([&] { return g.SequencePos() == i + 1; }));
    // A step comes 10 ms past its deadline, not on it. The same 10 ms turns 1500 into 1510 in the
    // feedback checks below.
    EXPECT_EQ(run.Now(), due + 10);
    EXPECT_TRUE(Playing("speech/english/numbers/" + std::to_string(heard[i]) + ".wav"));
    EXPECT_EQ(g.PhaseDeadline(), run.Now() + (i < 2 ? 1500 : 1800));
    EXPECT_EQ(g.WindowPicture().GetFrame(), 0);
    EXPECT_FALSE(g.NumbersShown());
  }
  run.Pass();
  const CSprite& w1 = g.Window(1);
  // All 5920 pixels have the colour of the first frame; a single pixel of a number would lower the
  // count.
  EXPECT_EQ(PixelsOfColour(w1, spoken_test::WindowFrameColour(0)), 74 * 80)
      << "a closed window shows no number";

  // The windows open when the answer begins; the numbers show from the fourth frame on.
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  EXPECT_EQ(g.Sequence(), heard);  // forwards
  const uint32_t opened = run.Now();
  ASSERT_TRUE(run.Until([&] { return g.NumbersShown(); }));
  EXPECT_EQ(g.WindowPicture().GetFrame(), 3);
  // Frame 3 is three frame changes after frame 0, so 750 ms means about 250 ms a frame.
  EXPECT_NEAR(static_cast<double>(run.Now() - opened), 750.0, 20.0);
  ASSERT_TRUE(run.Until([&] { return g.WindowPicture().IsOnLastFrame() != 0; }));
  // One more pass makes sure the last frame and its numbers are on the back buffer before pixels
  // are read.
  run.Pass();
  EXPECT_GT(PixelsOfColour(w1, 0xFF000000), 20) << "the open window shows its number in black";

  ClickWindow(run, heard[0]);
  run.WaitForNextClick();
  ClickWindow(run, heard[1]);
  run.Pass();
  // The second answer is window 1, whose number was black a moment ago. Window 3 is still to be
  // answered and must not be blue yet.
  EXPECT_GT(PixelsOfColour(g.Window(heard[1]), 0xFF1A56C4), 20) << "answered numbers are blue";
  EXPECT_EQ(PixelsOfColour(g.Window(heard[2]), 0xFF1A56C4), 0);
  run.WaitForNextClick();
  ClickWindow(run, heard[2]);
  ASSERT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  const uint32_t answered = run.Now();
  EXPECT_EQ(g.PhaseDeadline(), answered + 1500);
  // Reads 3 after a single solved round of three answers, so this entry does not count rounds.
  EXPECT_EQ(run.profile().statistics.correctForward[0][2][3], 3);

  // 1500 ms later the windows close; the reward follows 1500 ms after that.
  ASSERT_TRUE(run.Until([&] { return g.WindowPicture().IsAnimating() && g.PhaseDeadline() != answered + 1500; }));
  // Closing is a step inside the correct phase, so the phase cannot reveal it; the replaced
  // deadline does. The reward then comes at 1510 + 1510 = 3020 ms after the last answer.
  EXPECT_EQ(run.Now(), answered + 1510);
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 1500);
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  const uint32_t closing = run.Now();
  ASSERT_TRUE(run.Until([&] { return g.Phase() != Phase::PHASE_CORRECT; }));
  EXPECT_EQ(run.Now(), closing + 1510);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ROUND_END);
  EXPECT_EQ(g.WindowPicture().GetFrame(), 0);
  EXPECT_FALSE(g.NumbersShown());
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_READY; }));
  EXPECT_EQ(g.Round(), 2);
  // The answered colour must not carry over into the new round.
  EXPECT_EQ(PixelsOfColour(g.Window(heard[2]), 0xFF1A56C4), 0);
}

TEST(House, AfterAWrongClickTheWindowsCloseAndTheWrongSpeechFollows) {
  HouseRun run(2, Level(L"2", 3), WritePositions);
  HouseProbe& g = run.game();
  const std::vector<int> heard = Windows(kNineSlots, 3);  // 9, 3, 7
  run.PlayToAnswer();
  // Heard 9, 3, 7, so the answer order is 7, 3, 9 and a click on 9 is wrong.
  EXPECT_EQ(g.Sequence(), std::vector<int>(heard.rbegin(), heard.rend()));  // backwards
  // Waiting until the windows are fully open lets the later IsAnimating check mean closing and not
  // the end of the opening.
  ASSERT_TRUE(run.Until([&] { return g.WindowPicture().IsOnLastFrame() != 0; }));
  ClickWindow(run, heard[0]);  // the first heard is the last to answer
  ASSERT_EQ(g.Phase(), Phase::PHASE_WRONG);
  const uint32_t clicked = run.Now();
  EXPECT_EQ(g.PhaseDeadline(), clicked + 1500);
  const CSprite& marker = g.Chrome()->showCorrect;
  // The marker goes to window 7, which was expected, not to window 9, which was clicked.
  EXPECT_FLOAT_EQ(marker.CentreX(), g.Window(heard[2]).CentreX());
  EXPECT_FLOAT_EQ(marker.CentreY(), g.Window(heard[2]).CentreY());

  ASSERT_TRUE(run.Until([&] { return g.PhaseDeadline() != clicked + 1500; }));
  EXPECT_EQ(run.Now(), clicked + 1510);
  EXPECT_TRUE(g.WindowPicture().IsAnimating());
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  ASSERT_TRUE(run.Until([&] { return g.Phase() != Phase::PHASE_WRONG; }));
  EXPECT_EQ(run.Now(), clicked + 3020);
  EXPECT_TRUE(g.Sounds().wrongSpeech.IsPlaying(0));
  EXPECT_EQ(g.WindowPicture().GetFrame(), 0);
}

TEST(House, DigitKeysClickTheirWindowsOnlyInTheAnswer) {
  HouseRun run(2, Level(L"1", 3), WritePositions);
  HouseProbe& g = run.game();
  ASSERT_EQ(g.Sequence(), (std::vector<int>{5, 1, 3}));
  // Window 5 is the right first answer, so an early press that counted would be a correct one; the
  // sequence must still start from its first item later.
  run.Key(plat::Key::Digit5);  // no effect before the answer
  EXPECT_EQ(g.Phase(), Phase::PHASE_READY);
  run.PlayToAnswer();

  run.Key(plat::Key::Digit8);  // window 8 is not in the six-window house
  // A digit without a window is ignored rather than judged wrong.
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  EXPECT_EQ(g.SequencePos(), 0);
  run.WaitForNextClick();
  run.Key(plat::Key::Digit5);  // as a click on window 5
  EXPECT_EQ(g.SequencePos(), 1);
  EXPECT_EQ(run.profile().points, 1);
  run.WaitForNextClick();
  // Window 1 is the one expected now, so a keypad press that counted would move the position to 2.
  run.Key(plat::Key::Keypad1);  // the numeric pad is not a window key
  EXPECT_EQ(g.SequencePos(), 1);
  run.Key(plat::Key::Digit3);  // 1 was expected
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  EXPECT_FLOAT_EQ(g.Chrome()->showCorrect.CentreX(), g.Window(1).CentreX());
}

TEST(House, TwoDigitsPressedTogetherBothCount) {
  HouseRun run(2, Level(L"1", 3), WritePositions);
  HouseProbe& g = run.game();
  ASSERT_EQ(g.Sequence(), (std::vector<int>{5, 1, 3}));
  run.PlayToAnswer();
  // KeyDown sends no release and runs passes until the press is taken, so 5 is still held when 1
  // arrives. There is no debounce wait between the two.
  run.KeyDown(plat::Key::Digit5);
  run.KeyDown(plat::Key::Digit1);  // before 5 is let go
  EXPECT_EQ(g.SequencePos(), 2);
  // Window 3 is expected by now, so a repeated 1 that counted would end the round as wrong;
  // position and phase are both checked for that.
  run.KeyDown(plat::Key::Digit1);  // a key still held answers once
  EXPECT_EQ(g.SequencePos(), 2);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  run.KeyUp(plat::Key::Digit5);
  run.KeyDown(plat::Key::Digit3);
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
}

TEST(House, WithoutWindowPicturesTheFeedbackStillProceeds) {
  // The positions are written first and the pictures removed last, all before the app starts and
  // loads them.
  HouseRun run(2, Level(L"1", 3), [](const DataFolder& d) {
    WritePositions(d);
    for (int f = 0; f < spoken_test::kWindowFrames; ++f)
      std::filesystem::remove(d.Root() / ("gfx/house/window" + std::to_string(f) + ".png"));
  });
  HouseProbe& g = run.game();
  run.PlayToAnswer();
  // The sequence is 5, 1, 3, so window 6 is wrong whichever answer is due.
  ClickWindow(run, 6);
  ASSERT_EQ(g.Phase(), Phase::PHASE_WRONG);
  const uint32_t clicked = run.Now();
  ASSERT_TRUE(run.Until([&] { return g.Phase() != Phase::PHASE_WRONG; }));
  // The same 3020 ms as with pictures: one wait before closing and one after. A second closing
  // step would add another 1510 ms.
  EXPECT_EQ(run.Now(), clicked + 3020);  // the closing step ran once
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_READY; }));
  EXPECT_EQ(g.Round(), 2);
}

TEST(House, SetsNamingWindowsThatCannotBeClickedAreNeverUsed) {
  // Six windows: window 7 (slot 6) and slot -1 name none the player can click.
  {
    HouseRun run(2, Level(L"1", 3), [](const DataFolder& d) {
      WritePositions(d);
      // Three lines make a set here: 6, 0, 1 and -1, 3, 4 each hold an unusable slot, which leaves
      // 2, 1, 0, that is windows 3, 2, 1.
      d.WriteLines("data/pos/house/6pos/3windows.txt",
                   {"6", "0", "1", "2", "1", "0", "-1", "3", "4"});
    });
    HouseProbe& g = run.game();
    // Six rounds are more than the three sets in the file, so an unusable set left in the rotation
    // would come up.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(g.Sequence(), (std::vector<int>{3, 2, 1}));
      g.NewRound();
    }
  }

  // Capture starts before the run is built, so that a message written while the game loads is
  // caught too.
  testing::internal::CaptureStderr();
  HouseRun none(2, Level(L"1", 3), [](const DataFolder& d) {
    WritePositions(d);
    d.WriteLines("data/pos/house/6pos/3windows.txt", {"6", "7", "8"});
  });
  for (int i = 0; i < 6; ++i) {
    const std::vector<int>& s = none.game().Sequence();
    ASSERT_EQ(s.size(), 3u);
    // No set in the file is usable, so the replacement cannot be predicted; only its size,
    // distinctness and range are checked.
    EXPECT_EQ(std::set<int>(s.begin(), s.end()).size(), 3u);
    for (int k : s) EXPECT_TRUE(k >= 1 && k <= 6) << k;
    none.game().NewRound();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string path = "data/pos/house/6pos/3windows.txt";
  EXPECT_NE(err.find(path), std::string::npos) << err;
  // First and last occurrence being the same means the file is named once over all the rounds. The
  // check above is needed with it, since two failed searches would also be equal.
  EXPECT_EQ(err.find(path), err.rfind(path)) << err;
}

// ---- the generated data -----------------------------------------------------------------------

std::wstring Built(const std::string& rel) { return plat::FromUtf8(QM_BINARY_DIR "/" + rel); }

TEST(HouseData, EveryReachableCountHasManySetsOfDistinctUsableWindows) {
  struct Field {
    const char* folder;
    int windows, first, last;
  } fields[] = {{"6pos", 6, 3, 6}, {"9pos", 9, 3, 9}};
  // Six windows serve 3 to 6 items. Nine serve 3 to 9, because levels 2 and 3 use them from the
  // start and level 1 keeps them when its count falls.
  for (const Field& f : fields) {
    for (int n = f.first; n <= f.last; ++n) {
      const std::string file =
          "data/pos/house/" + std::string(f.folder) + "/" + std::to_string(n) + "windows.txt";
      std::vector<PositionSet> sets;
      ASSERT_TRUE(ReadPositionSets(Built(file), n, sets)) << file;
      EXPECT_GE(sets.size(), 20u) << file;
      // A std::set drops equal entries, so equal sizes mean that no set occurs twice in the file.
      EXPECT_EQ(std::set<PositionSet>(sets.begin(), sets.end()).size(), sets.size()) << file;
      for (const PositionSet& set : sets) {
        ASSERT_EQ(set.size(), static_cast<size_t>(n)) << file;
        EXPECT_EQ(std::set<int>(set.begin(), set.end()).size(), set.size()) << file;
        for (int slot : set) EXPECT_TRUE(slot >= 0 && slot < f.windows) << file << ": " << slot;
      }
    }
  }
}

TEST(HouseData, TheOpeningFramesAreWindowSizedAndInOrder) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  CFileList frames;
  frames.Fill(Built("gfx/house/window*.png"));
  ASSERT_EQ(frames.Count(), spoken_test::kWindowFrames);
  for (int f = 0; f < frames.Count(); ++f) {
    // The place in the list serves as the frame number, so the names must come out in counting
    // order or the opening would play out of order.
    EXPECT_EQ(frames.GetFileName(f), L"window" + std::to_wstring(f) + L".png");
    auto image = plat::Image::Load(plat::ToUtf8(frames.Get(f)), true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), CHouse::kWindowWidth);
    EXPECT_EQ(image->Height(), CHouse::kWindowHeight);
  }
  // The middle of an open window, where its number is written, is plain and light.
  auto open = plat::Image::Load(plat::ToUtf8(frames.Get(frames.Count() - 1)), true);
  ASSERT_NE(open, nullptr);
  for (int y = 25; y <= 55; y += 5) {
    for (int x = 20; x <= 52; x += 4) {
      uint32_t argb = 0;
      ASSERT_TRUE(open->Pixel(x, y, argb));
      // Weighted brightness from 0 to 255, with green counting most and alpha left out. White
      // gives 255, while the blue of answered numbers, 0xFF1A56C4, gives 79, so a background above
      // 200 keeps both black and blue digits readable.
      const int luma = (static_cast<int>((argb >> 16) & 0xFF) * 3 +
                        static_cast<int>((argb >> 8) & 0xFF) * 6 + static_cast<int>(argb & 0xFF)) /
                       10;
      EXPECT_GT(luma, 200) << x << "," << y;
    }
  }
}

}  // namespace
