// The glyphs game: the round's glyphs in the field, the extra glyph in the answer, the way back
// to the field, backwards answers, and the level rules.
#include "games/egypt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "media_fixtures.h"
#include "platform/graphics.h"
#include "signs_games_fixture.h"

namespace {

using signs_test::Entry;
using signs_test::Phase;

constexpr int kGlyphW = 70, kGlyphH = 64;

void WriteEgyptData(const DataFolder& d) {
  for (int g = 0; g < CEgypt::kGlyphs; ++g) {
    const std::string stem = std::string("gfx/egypt/glyph") + (g < 10 ? "0" : "") + std::to_string(g);
    const uint32_t colour = 0xFF000000u | static_cast<uint32_t>(g * 20) << 16 | 0x4000u;
    game_test::Png(d, stem + "a.png", kGlyphW, kGlyphH, colour);
    game_test::Png(d, stem + "b.png", kGlyphW, kGlyphH, colour | 0xF0u);
  }
  game_test::Wav(d, "speech/english/egypt/instructionf.wav", 1500);
  game_test::Wav(d, "speech/english/egypt/instructionr.wav", 2500);
}

class EgyptProbe : public game_test::Open<CEgypt> {
 public:
  using CGameBase::direction;
  using CGameBase::failures;
  using CGameBase::items;
  using CGameBase::successes;
  using CGameBase::successesNeeded;
};

using EgyptRun = signs_test::SceneRun<EgyptProbe, 7>;

std::pair<int, int> At(const CSprite& s) { return {static_cast<int>(s.x), static_cast<int>(s.y)}; }

template <typename Places>
std::set<std::pair<int, int>> PlaceSet(const Places& places) {
  std::set<std::pair<int, int>> out;
  for (const auto& p : places) out.insert({p.x, p.y});
  return out;
}

TEST(Egypt, SevenGlyphsLightInTheFieldThenEightFillTheAnswerRowsAndGoBackWhenAnswered) {
  EgyptRun run(WriteEgyptData, Entry(7, L"1", 7));
  EgyptProbe& g = run.game();
  ASSERT_EQ(g.Items(), 7u);
  ASSERT_EQ(g.Phase(), Phase::PHASE_READY);

  // Seven different glyphs stand at seven different show places; the extra one is hidden.
  const std::vector<int> shown = g.Sequence();
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 7u);
  const int extra = g.ExtraGlyph();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), extra), 0);
  EXPECT_FALSE(g.Glyph(extra).visible);
  const auto field = PlaceSet(CEgypt::kShowPlaceTable);
  std::set<std::pair<int, int>> used;
  for (int j = 0; j < 7; ++j) {
    const CSprite& glyph = g.Glyph(shown[static_cast<size_t>(j)]);
    EXPECT_TRUE(glyph.visible);
    EXPECT_EQ(g.ShowIndex(shown[static_cast<size_t>(j)]), j);
    EXPECT_TRUE(field.count(At(glyph)));
    used.insert(At(glyph));
  }
  EXPECT_EQ(used.size(), 7u);

  // One glyph lights every 1500 ms, also after the last one.
  run.ClickStart();
  for (int k = 1; k <= 7; ++k) {
    ASSERT_TRUE(run.Until([&] { return g.SequencePos() == k; }));
    EXPECT_EQ(g.PhaseDeadline(), run.Now() + 1500) << k;
    run.Pass(2);
    EXPECT_EQ(g.Glyph(shown[static_cast<size_t>(k - 1)]).GetFrame(), 1) << k;
  }
  const uint32_t last = run.Now();
  ASSERT_TRUE(run.Until([&] { return g.Phase() == Phase::PHASE_ANSWER; }));
  EXPECT_GE(run.Now() - last, 1480u);

  // All eight answer places are used: the seven glyphs in their order, then the extra one.
  std::vector<int> expected = shown;
  expected.push_back(extra);
  EXPECT_EQ(g.Sequence(), expected);
  std::set<std::pair<int, int>> answerPlaces;
  for (int glyph : expected) {
    EXPECT_TRUE(g.Glyph(glyph).visible);
    answerPlaces.insert(At(g.Glyph(glyph)));
  }
  EXPECT_EQ(answerPlaces, PlaceSet(CEgypt::kAnswerPlaceTable));

  // Space visits them as they stand on screen, row by row, not in the order to be answered.
  const CKeyboardGroup& group = g.ItemGroup();
  ASSERT_EQ(group.Count(), 8);
  for (int i = 0; i < 8; ++i) {
    const CEgypt::Place& p = CEgypt::kAnswerPlaceTable[static_cast<size_t>(i)];
    EXPECT_EQ(At(*group.Target(i)), std::make_pair(p.x, p.y)) << i;
  }

  // Each glyph answered in order lights and goes back to its own show place; the round is
  // complete after the seventh, with the extra glyph left over.
  uint32_t answeredAt = 0;
  for (int j = 0; j < 7; ++j) {
    const CSprite& glyph = g.Glyph(shown[static_cast<size_t>(j)]);
    run.ClickOn(glyph);
    answeredAt = run.Now();
    EXPECT_EQ(g.SequencePos(), j + 1);
    const CEgypt::Place& home = g.ShowPlaces()[static_cast<size_t>(j)];
    EXPECT_EQ(At(glyph), std::make_pair(home.x, home.y)) << j;
    run.Pass(2);
    EXPECT_EQ(glyph.GetFrame(), 1) << j;
  }
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(g.PhaseDeadline(), answeredAt + 2000);
  EXPECT_EQ(g.Successes(), 1);
  EXPECT_EQ(run.profile().points, 7);
  EXPECT_EQ(run.profile().statistics.correctForward[0][7][7], 7);
  EXPECT_TRUE(g.Glyph(extra).visible);

  // The next round starts from the field again, with the extra glyph hidden.
  ASSERT_TRUE(run.NextRound());
  EXPECT_EQ(g.Sequence().size(), 7u);
  EXPECT_FALSE(g.Glyph(g.ExtraGlyph()).visible);
  EXPECT_EQ(g.ItemGroup().Count(), 0);
}

TEST(Egypt, TheExtraGlyphIsWrongAtAnyPoint) {
  // First of all, after two of four glyphs, and last, when it is the only other glyph left.
  for (int answered : {0, 2, 3}) {
    EgyptRun run(WriteEgyptData, Entry(7, L"2", 4));
    EgyptProbe& g = run.game();
    ASSERT_TRUE(run.StartAndWatch());
    const std::vector<int> seq = g.Sequence();
    for (int j = 0; j < answered; ++j) run.ClickOn(g.Glyph(seq[static_cast<size_t>(j)]));
    ASSERT_EQ(g.Phase(), Phase::PHASE_ANSWER) << answered;
    run.ClickOn(g.Glyph(g.ExtraGlyph()));
    EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG) << answered;
    EXPECT_EQ(g.Failures(), 1) << answered;
    EXPECT_EQ(run.profile().points, answered);
    EXPECT_EQ(run.profile().statistics.failedForward[0][7][4], 1) << answered;
    // The marker shows the glyph that was expected.
    const CSprite& marker = g.Chrome()->showCorrect;
    const CSprite& expected = g.Glyph(seq[static_cast<size_t>(answered)]);
    EXPECT_FLOAT_EQ(marker.CentreX(), expected.CentreX()) << answered;
    EXPECT_FLOAT_EQ(marker.CentreY(), expected.CentreY()) << answered;
  }
}

TEST(Egypt, BackwardsExpectsTheLastLitGlyphFirstAndTheExtraGlyphStaysLast) {
  EgyptRun run(WriteEgyptData, Entry(7, L"1", 3, 1));
  EgyptProbe& g = run.game();
  ASSERT_EQ(g.Direction(), 1);
  EXPECT_EQ(g.Chrome()->directionSign.GetFrame(), 1);
  const std::vector<int> shown = g.Sequence();
  ASSERT_TRUE(run.StartAndWatch());
  EXPECT_EQ(g.SpokenDirection(), 1);
  const std::vector<int> expected = {shown[2], shown[1], shown[0], g.ExtraGlyph()};
  EXPECT_EQ(g.Sequence(), expected);

  // In the order shown the first click is already wrong.
  run.ClickOn(g.Glyph(shown[0]));
  EXPECT_EQ(g.Phase(), Phase::PHASE_WRONG);
  ASSERT_TRUE(run.NextRound());

  const std::vector<int> next = g.Sequence();
  ASSERT_TRUE(run.StartAndWatch());
  for (int j = 2; j >= 0; --j) run.ClickOn(g.Glyph(next[static_cast<size_t>(j)]));
  EXPECT_EQ(g.Phase(), Phase::PHASE_CORRECT);
  // Backwards items earn n + 5 day points each.
  EXPECT_EQ(run.profile().statistics.correctBackward[0][7][3], 3);
  EXPECT_EQ(run.profile().statistics.itemPoints[0][7][3], 3 * (3 + 5));
}

TEST(Egypt, LevelsRiseToSevenThenTurnBackwardsAtTwo) {
  struct Case {
    const wchar_t* level;
    unsigned items;
    int direction;
    const char* rounds;  // S solved, F failed
    unsigned itemsAfter;
    int directionAfter, failuresAfter;
  } cases[] = {
      {L"1", 7, 0, "SSS", 2, 1, 0}, {L"2", 7, 0, "SSS", 2, 1, 0}, {L"3", 7, 0, "SS", 2, 1, 0},
      {L"1", 7, 1, "SSS", 7, 1, 0},  // backwards the count stays at seven
      {L"1", 4, 0, "SSS", 5, 0, 0},  {L"3", 6, 0, "SS", 7, 0, 0},
      {L"1", 4, 0, "FF", 3, 0, 0},   {L"1", 2, 0, "FFFF", 2, 0, 0},  // not below two
  };
  EgyptRun run(WriteEgyptData, Entry(7, L"1", 3));
  EgyptProbe& g = run.game();
  for (const Case& c : cases) {
    run.profile().startLevel = c.level;
    g.items = c.items;
    g.direction = c.direction;
    g.successes = g.failures = 0;
    g.successesNeeded = c.level[0] == L'3' ? 2 : 3;
    for (const char* r = c.rounds; *r; ++r) (*r == 'S') ? g.RoundSucceeded() : g.RoundFailed();
    const std::string name = std::string(c.rounds) + " from " + std::to_string(c.items) + " at " +
                             static_cast<char>(c.level[0]);
    EXPECT_EQ(g.Items(), c.itemsAfter) << name;
    EXPECT_EQ(g.Direction(), c.directionAfter) << name;
    EXPECT_EQ(g.Failures(), c.failuresAfter) << name;
    if (c.directionAfter == 1 && c.direction == 0) {
      EXPECT_EQ(g.Chrome()->directionSign.GetFrame(), 1) << name;
      EXPECT_EQ(g.Successes(), 0) << name;
    }
  }
}

TEST(Egypt, EntryStartsOneBelowTheStoredCountButAtLeastTwo) {
  struct Case {
    int stored;
    unsigned items;
    int storedAfter;
  } cases[] = {{0, 2, 2}, {1, 2, 2}, {2, 2, 2}, {3, 2, 2}, {6, 5, 5}, {8, 7, 7}, {10, 7, 9}};
  for (const Case& c : cases) {
    EgyptRun run(WriteEgyptData, [&](CProfile& p) {
      p.startLevel = L"2";
      p.itemCount[7] = c.stored;
      p.direction[7] = 1;
      p.rounds = 10;
    });
    EgyptProbe& g = run.game();
    EXPECT_EQ(g.Items(), c.items) << c.stored;
    EXPECT_EQ(run.profile().itemCount[7], c.storedAfter) << c.stored;
    EXPECT_EQ(g.Sequence().size(), c.items) << c.stored;
    EXPECT_EQ(g.Direction(), 1);
    EXPECT_EQ(g.RoundCount(), 10);
    EXPECT_EQ(g.SuccessesNeeded(), 3);
  }
}

TEST(Egypt, IsPlayedFromTheMenuToItsEndOnTheProgramsOwnData) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  screens_test::Shell sh("egyptday", screens_test::ShellOptions{.splash = true, .installedData = true});
  CMenu* menu = signs_test::SignInNewProfile(sh, "Ida");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->BoxFrame(7), 0) << "the glyphs are due";
  sh.ClickCentre(menu->GameBox(7));
  ASSERT_NE(sh.As<CEgypt>(), nullptr);
  const int rounds = signs_test::PlayToTheEnd<CEgypt>(sh, [](const CEgypt& g) -> const CSprite& {
    return g.Glyph(g.Sequence()[static_cast<size_t>(g.SequencePos())]);
  });
  EXPECT_EQ(rounds, sh.Profile().rounds);
  menu = sh.As<CMenu>();
  ASSERT_NE(menu, nullptr) << "the game ends in the menu";
  EXPECT_EQ(menu->BoxFrame(7), 1) << "played today";
  // Every round solved from two glyphs at level 1: up one after every third round.
  EXPECT_EQ(sh.Profile().itemCount[7], 4);
  EXPECT_EQ(sh.Profile().dayCounter[7], 1);
  EXPECT_GT(sh.Profile().statistics.correctForward[0][7][2], 0);
}

// ---- the generated data ------------------------------------------------------------------------

TEST(EgyptData, GlyphsFitTheirPlacesWithoutTouching) {
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  for (int g = 0; g < CEgypt::kGlyphs; ++g) {
    for (const char* frame : {"a", "b"}) {
      const std::string rel = std::string("gfx/egypt/glyph") + (g < 10 ? "0" : "") +
                              std::to_string(g) + frame + ".png";
      auto image = plat::Image::Load(std::string(QM_BINARY_DIR) + "/" + rel, false);
      ASSERT_NE(image, nullptr) << rel;
      const int w = image->Width(), h = image->Height();
      // Neighbouring places of each table stay apart by at least two pixels.
      for (const auto* table : {&CEgypt::kShowPlaceTable[0], &CEgypt::kAnswerPlaceTable[0]}) {
        const int n = table == &CEgypt::kShowPlaceTable[0] ? CEgypt::kShowPlaces : CEgypt::kAnswerPlaces;
        for (int a = 0; a < n; ++a)
          for (int b = a + 1; b < n; ++b) {
            const CEgypt::Place& p = table[a];
            const CEgypt::Place& q = table[b];
            const bool apart = p.x + w + 2 <= q.x || q.x + w + 2 <= p.x || p.y + h + 2 <= q.y ||
                               q.y + h + 2 <= p.y;
            EXPECT_TRUE(apart) << rel << ": places " << a << " and " << b;
          }
      }
      // The answer rows stay clear of the field below, and everything above the frame.
      EXPECT_LE(150 + h, 228) << rel;
      EXPECT_LE(377 + h, 500) << rel;
    }
  }
}

}  // namespace
