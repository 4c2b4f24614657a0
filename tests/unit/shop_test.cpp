// The shop game: garments on show and their places, the colour names and the curtain, the
// chosen frame, the five- and ten-garment sets, backwards answers and the level rules.
#include "games/shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media_fixtures.h"
#include "platform/graphics.h"
#include "signs_games_fixture.h"

namespace {

using signs_test::Entry;
using signs_test::Phase;

constexpr int kGarmentW = 100, kGarmentH = 130;
constexpr int kCurtainFrames = 4;
// Colour name c lasts 300 + 20 c ms, so a deadline tells which one was played.
constexpr uint32_t NameMs(int c) { return 300 + 20 * static_cast<uint32_t>(c); }

void WriteShopData(const DataFolder& d) {
  for (int c = 0; c < CShop::kGarments; ++c) {
    const std::string n = "0" + std::to_string(c);
    const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(c * 25) << 8 | 0x30u;
    game_test::Png(d, "gfx/shop/color" + n + "a.png", kGarmentW, kGarmentH, colour);
    game_test::Png(d, "gfx/shop/color" + n + "b.png", kGarmentW, kGarmentH, colour | 0xF00000u);
    game_test::Wav(d, "speech/english/shop/colors/color" + n + ".wav", NameMs(c));
  }
  for (int f = 0; f < kCurtainFrames; ++f)
    game_test::Png(d, "gfx/shop/curtain" + std::to_string(f) + ".png", 700, 240, 0xFF802020);
  game_test::Wav(d, "speech/english/shop/instructionf.wav", 1500);
  game_test::Wav(d, "speech/english/shop/instructionr.wav", 2500);
  // One set per file, so the round's colours are known; the two folders differ.
  game_test::PositionFile(d, "data/pos/shop/5pos/2clothes.txt", {1, 4});
  game_test::PositionFile(d, "data/pos/shop/5pos/3clothes.txt", {4, 1, 3});
  game_test::PositionFile(d, "data/pos/shop/5pos/4clothes.txt", {3, 0, 4, 1});
  game_test::PositionFile(d, "data/pos/shop/5pos/5clothes.txt", {2, 4, 0, 3, 1});
  game_test::PositionFile(d, "data/pos/shop/10pos/3clothes.txt", {9, 2, 7});
  game_test::PositionFile(d, "data/pos/shop/10pos/4clothes.txt", {8, 1, 6, 3});
  game_test::PositionFile(d, "data/pos/shop/10pos/5clothes.txt", {7, 0, 9, 2, 5});
  game_test::PositionFile(d, "data/pos/shop/10pos/6clothes.txt", {5, 9, 1, 8, 0, 6});
}

class ShopProbe : public game_test::Open<CShop> {
 public:
  using CGameBase::direction;
  using CGameBase::failures;
  using CGameBase::items;
  using CGameBase::successes;
  using CGameBase::successesNeeded;
  using CGameBase::visible;
};

using ShopRun = signs_test::SceneRun<ShopProbe, 8>;

int VisibleGarments(const CShop& g) {
  int n = 0;
  for (int c = 0; c < CShop::kGarments; ++c) n += g.Garment(c).visible ? 1 : 0;
  return n;
}

void Answer(ShopRun& run, const std::vector<int>& garments) {
  for (int c : garments) run.ClickOn(run.game().Garment(c));
}

TEST(Shop, FiveGarmentsShowAtLowLevelsWithSetsFromTheFiveGarmentFiles) {
  ShopRun run(WriteShopData, Entry(8, L"1", 3));
  ShopProbe& g = run.game();
  EXPECT_EQ(g.Visible(), 5u);
  EXPECT_EQ(VisibleGarments(g), 5);
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(g.Garment(c).visible) << c;
  EXPECT_EQ(g.ItemGroup().Count(), 5);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{4, 1, 3}));

  // Places from the garments' widths: 10 pixels apart and 3 lower, in two rows.
  const int xs[] = {175, 285, 395, 505, 615, 180, 290, 400, 510, 620};
  const int ys[] = {105, 108, 111, 114, 117, 240, 243, 246, 249, 252};
  for (int c = 0; c < CShop::kGarments; ++c) {
    EXPECT_EQ(g.PlaceOf(c).x, xs[c]) << c;
    EXPECT_EQ(g.PlaceOf(c).y, ys[c]) << c;
  }

  ASSERT_TRUE(run.StartAndWatch());
  // A hidden garment's place takes no click.
  run.Click(g.PlaceOf(9).x + 50, g.PlaceOf(9).y + 60);
  EXPECT_EQ(g.Phase(), Phase::PHASE_ANSWER);
  EXPECT_EQ(g.SequencePos(), 0);
  Answer(run, {4, 1, 3});
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(run.profile().points, 3);
}

TEST(Shop, EntryShowsTenGarmentsAboveFiveColoursOrAtLevelThree) {
  struct Case {
    const wchar_t* level;
    int stored;
    unsigned items, visible;
    int storedAfter;
    std::vector<int> sequence;
  } cases[] = {
      {L"1", 0, 3, 5, 3, {4, 1, 3}},       {L"2", 2, 3, 5, 3, {4, 1, 3}},
      {L"1", 6, 5, 5, 5, {2, 4, 0, 3, 1}},  // five colours keep five garments
      {L"2", 7, 6, 10, 6, {5, 9, 1, 8, 0, 6}}, {L"3", 0, 3, 10, 3, {9, 2, 7}},
      {L"1", 12, 10, 10, 11, {}},          // at most ten
  };
  for (const Case& c : cases) {
    ShopRun run(WriteShopData, [&](CProfile& p) {
      p.startLevel = c.level;
      p.itemCount[8] = c.stored;
      p.rounds = 8;
    });
    ShopProbe& g = run.game();
    EXPECT_EQ(g.Items(), c.items) << c.stored;
    EXPECT_EQ(g.Visible(), c.visible) << c.stored;
    EXPECT_EQ(VisibleGarments(g), static_cast<int>(c.visible)) << c.stored;
    EXPECT_EQ(run.profile().itemCount[8], c.storedAfter) << c.stored;
    if (!c.sequence.empty()) {
      EXPECT_EQ(g.Sequence(), c.sequence) << c.stored;
    }
    EXPECT_EQ(g.Sequence().size(), c.items) << c.stored;  // no file for ten: at random
  }
}

TEST(Shop, TheCurtainOpensHalfASecondAfterTheLastNameAndTheAnswerWaitsForIt) {
  ShopRun run(WriteShopData, Entry(8, L"1", 3));
  ShopProbe& g = run.game();
  const CSprite& curtain = g.Curtain();
  EXPECT_TRUE(curtain.visible);
  EXPECT_EQ(curtain.GetFrame(), 0);
  EXPECT_EQ(g.ColourNames().Count(), 10);

  // The names follow 1500 ms apart; the phase waits for the last one's length.
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 1; }));
  EXPECT_EQ(g.PhaseDeadline(), run.Now() + 1500);
  ASSERT_TRUE(run.Until([&] { return g.SequencePos() == 3; }));
  const uint32_t lastName = run.Now();
  EXPECT_EQ(g.PhaseDeadline(), lastName + NameMs(3));

  // Closed until the name has ended and 500 ms more, then one frame each 300 ms, then hidden.
  ASSERT_TRUE(run.Until([&] { return curtain.GetFrame() != 0; }));
  EXPECT_NEAR(static_cast<double>(run.Now() - lastName), NameMs(3) + 500.0, 20.0);
  EXPECT_EQ(g.Phase(), Phase::PHASE_PRESENT);
  ASSERT_TRUE(run.Until([&] { return !curtain.visible; }));
  const uint32_t hidden = run.Now();
  EXPECT_NEAR(static_cast<double>(hidden - lastName), NameMs(3) + 500.0 + 3 * 300.0, 40.0);
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  EXPECT_LE(run.Now() - hidden, 310u);  // looked for every 300 ms
  EXPECT_EQ(g.AnswerDeadline(), run.Now() + 40000);

  // A chosen garment keeps its chosen frame for the rest of the round.
  run.ClickOn(g.Garment(4));
  run.Pass(100);
  EXPECT_EQ(g.Garment(4).GetFrame(), 1);
  Answer(run, {1, 3});
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(g.Garment(1).GetFrame(), 1);

  // The next round: every garment back on its first frame, the curtain closed again.
  ASSERT_TRUE(run.NextRound());
  for (int c = 0; c < CShop::kGarments; ++c) EXPECT_EQ(g.Garment(c).GetFrame(), 0) << c;
  EXPECT_TRUE(curtain.visible);
  ASSERT_TRUE(run.Until([&] { return curtain.GetFrame() == 0 && curtain.IsAnimationStopped(); }));
  EXPECT_TRUE(curtain.visible);
}

TEST(Shop, RisingFromFourToFiveColoursBringsAllTenGarments) {
  ShopRun run(WriteShopData, Entry(8, L"1", 4));
  ShopProbe& g = run.game();
  ASSERT_EQ(g.Visible(), 5u);
  ASSERT_EQ(g.Sequence(), (std::vector<int>{3, 0, 4, 1}));
  g.successes = 2;  // one more solved round rises
  ASSERT_TRUE(run.StartAndWatch());
  Answer(run, {3, 0, 4, 1});
  EXPECT_EQ(g.Items(), 5u);
  EXPECT_EQ(g.Visible(), 10u);
  ASSERT_TRUE(run.NextRound());
  EXPECT_EQ(VisibleGarments(g), 10);
  EXPECT_EQ(g.ItemGroup().Count(), 10);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{7, 0, 9, 2, 5}));
}

TEST(Shop, SixColoursForwardsTurnBackwardsAmongFiveGarments) {
  ShopRun run(WriteShopData, Entry(8, L"2", 6));
  ShopProbe& g = run.game();
  ASSERT_EQ(g.Visible(), 10u);
  g.successes = 2;
  g.failures = 1;  // left as it is by the switch
  ASSERT_TRUE(run.StartAndWatch());
  Answer(run, {5, 9, 1, 8, 0, 6});
  EXPECT_EQ(g.Direction(), 1);
  EXPECT_EQ(g.Items(), 3u);
  EXPECT_EQ(g.Visible(), 5u);
  EXPECT_EQ(g.Failures(), 1);
  EXPECT_EQ(g.Chrome()->directionSign.GetFrame(), 1);

  // The count changed: the sets come from the five-garment folder again.
  ASSERT_TRUE(run.NextRound());
  EXPECT_EQ(VisibleGarments(g), 5);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{4, 1, 3}));
  ASSERT_TRUE(run.StartAndWatch());
  EXPECT_EQ(g.SpokenDirection(), 1);
  EXPECT_EQ(g.Sequence(), (std::vector<int>{3, 1, 4}));  // the last name first
  Answer(run, {3, 1, 4});
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(run.profile().statistics.itemPoints[0][8][3], 3 * (3 + 5));
}

TEST(Shop, LevelRules) {
  struct Case {
    const wchar_t* level;
    unsigned items, visible;
    int direction;
    const char* rounds;  // S solved, F failed
    unsigned itemsAfter, visibleAfter;
    int directionAfter;
  } cases[] = {
      {L"1", 6, 10, 0, "SSS", 2, 5, 1},   {L"3", 6, 10, 0, "SS", 3, 5, 1},
      {L"2", 6, 10, 1, "SSS", 7, 10, 1},  // backwards it goes on rising
      {L"1", 10, 10, 1, "SSS", 10, 10, 1}, {L"1", 3, 5, 0, "SSS", 4, 5, 0},
      {L"1", 4, 5, 1, "SSS", 5, 10, 1},   {L"1", 5, 10, 0, "FF", 4, 10, 0},  // not lowered
      {L"1", 3, 5, 0, "FFFF", 3, 5, 0},    // floor three
  };
  ShopRun run(WriteShopData, Entry(8, L"1", 3));
  ShopProbe& g = run.game();
  for (const Case& c : cases) {
    run.profile().startLevel = c.level;
    g.items = c.items;
    g.visible = c.visible;
    g.direction = c.direction;
    g.successes = g.failures = 0;
    g.successesNeeded = c.level[0] == L'3' ? 2 : 3;
    for (const char* r = c.rounds; *r; ++r) (*r == 'S') ? g.RoundSucceeded() : g.RoundFailed();
    const std::string name = std::string(c.rounds) + " from " + std::to_string(c.items) + " at " +
                             static_cast<char>(c.level[0]);
    EXPECT_EQ(g.Items(), c.itemsAfter) << name;
    EXPECT_EQ(g.Visible(), c.visibleAfter) << name;
    EXPECT_EQ(g.Direction(), c.directionAfter) << name;
  }
  EXPECT_GT(run.profile().statistics.failedForward[0][8][5], 0);
}

TEST(Shop, ARoundEndedByTheDebugKeyWhileTheCurtainOpensStartsClosedAgain) {
  ShopRun run(WriteShopData, Entry(8, L"1", 3), true);
  ShopProbe& g = run.game();
  const CSprite& curtain = g.Curtain();
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return curtain.GetFrame() == 2; }));
  run.Key(plat::Key::KeypadPlus);  // solved as far as the debug key goes
  ASSERT_EQ(g.Round(), 2);
  ASSERT_TRUE(run.Until([&] { return curtain.IsAnimationStopped(); }));
  EXPECT_TRUE(curtain.visible);
  EXPECT_EQ(curtain.GetFrame(), 0);
}

TEST(Shop, IsPlayedFromTheMenuToItsEndOnTheProgramsOwnData) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  screens_test::Shell sh("shopday", screens_test::ShellOptions{.splash = true, .installedData = true});
  CMenu* menu = signs_test::SignInNewProfile(sh, "Ole");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->BoxFrame(8), 0) << "the shop is due";
  sh.ClickCentre(menu->GameBox(8));
  CShop* shop = sh.As<CShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->ColourNames().Count(), 10) << "a name for every garment";
  const int rounds = signs_test::PlayToTheEnd<CShop>(sh, [](const CShop& g) -> const CSprite& {
    return g.Garment(g.Sequence()[static_cast<size_t>(g.SequencePos())]);
  });
  EXPECT_EQ(rounds, sh.Profile().rounds);
  menu = sh.As<CMenu>();
  ASSERT_NE(menu, nullptr) << "the game ends in the menu";
  EXPECT_EQ(menu->BoxFrame(8), 1) << "played today";
  // Every round solved from three colours at level 1: up one after every third round.
  EXPECT_EQ(sh.Profile().itemCount[8], 5);
  EXPECT_EQ(sh.Profile().dayCounter[8], 1);
}

// ---- the generated data ------------------------------------------------------------------------

std::unique_ptr<plat::Image> LoadData(const std::string& rel) {
  return plat::Image::Load(std::string(QM_BINARY_DIR) + "/" + rel, true);
}

TEST(ShopData, TheClosedCurtainHidesEveryColourAndNoClickMeetsTwoGarments) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  auto curtain = LoadData("gfx/shop/curtain0.png");
  ASSERT_NE(curtain, nullptr);
  constexpr int kCurtainX = 50, kCurtainY = 160;
  std::unique_ptr<plat::Image> garments[CShop::kGarments];
  for (int c = 0; c < CShop::kGarments; ++c) {
    garments[c] = LoadData("gfx/shop/color0" + std::to_string(c) + "a.png");
    ASSERT_NE(garments[c], nullptr) << c;
  }
  const int w = garments[0]->Width(), h = garments[0]->Height();
  // Places as the game computes them from the widths.
  int px[CShop::kGarments], py[CShop::kGarments];
  for (int c = 0; c < CShop::kGarments; ++c) {
    EXPECT_EQ(garments[c]->Width(), w);
    EXPECT_EQ(garments[c]->Height(), h);
    const int k = c % 5;
    px[c] = (c < 5 ? 175 : 180) + k * (w + 10);
    py[c] = (c < 5 ? 105 : 240) + k * 3;
  }
  // Hit rectangles never overlap: a click judges one garment at most.
  for (int a = 0; a < CShop::kGarments; ++a)
    for (int b = a + 1; b < CShop::kGarments; ++b) {
      const bool apart = px[a] + w <= px[b] || px[b] + w <= px[a] || py[a] + h <= py[b] ||
                         py[b] + h <= py[a];
      EXPECT_TRUE(apart) << a << " and " << b;
    }
  EXPECT_LE(px[4] + w, 790);
  EXPECT_LE(py[9] + h, 500);
  // Below the curtain's top every painted pixel of a garment is under closed curtain; above
  // it a garment shows exactly what garment 0 shows there (the hanger), so no colour leaks.
  for (int c = 0; c < CShop::kGarments; ++c) {
    int leaks = 0, uncovered = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t g = 0, ref = 0, cover = 0;
        ASSERT_TRUE(garments[c]->Pixel(x, y, g));
        if ((g >> 24) == 0) continue;
        const int sx = px[c] + x, sy = py[c] + y;
        if (sy < kCurtainY) {
          garments[0]->Pixel(x, y, ref);
          leaks += g != ref ? 1 : 0;
        } else if (!curtain->Pixel(sx - kCurtainX, sy - kCurtainY, cover) || (cover >> 24) != 0xFF) {
          uncovered += 1;
        }
      }
    EXPECT_EQ(leaks, 0) << "garment " << c << " shows colour above the curtain";
    EXPECT_EQ(uncovered, 0) << "garment " << c << " is not under the closed curtain";
  }
}

}  // namespace
