// The number test on the real app loop and the virtual clock: the digits spoken 1.5 s apart,
// answers judged digit by digit, the span progression with the practice span backwards, the
// stopping rule and the result class, the time-out that repeats the series, the digit keys,
// stopping, and series files that are missing or hold what no button can answer.
#include "games/number_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "data_folder.h"
#include "game/frame_flags.h"
#include "game/game_base.h"
#include "media/dialogs.h"
#include "media_fixtures.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/number_test_results.h"
#include "profile/profile.h"

namespace {

namespace fs = std::filesystem;
using Phase = GamePhase;

constexpr int kButton = 84;
constexpr uint32_t kInstructionMs = 1200, kYourTurnMs = 500, kRewardMs = 300;
constexpr uint32_t NumberMs(int digit) { return 400 + 10 * static_cast<uint32_t>(digit); }

class Probe : public CNumberTest {
 public:
  using CGameBase::direction;
  using CGameBase::items;
};

// A scene that stays, or (the first) leads on once to `next`.
class Stub : public CSceneBase {
 public:
  explicit Stub(SceneId id, SceneId next = SCENE_STAY) : CSceneBase(id), next_(next) {}
  void Draw() override {}

 protected:
  void Load() override {}
  void Step() override { SwitchTo(std::exchange(next_, SCENE_STAY)); }

 private:
  SceneId next_;
};

void Picture(const DataFolder& d, const std::string& rel, int w, int h, uint32_t argb) {
  fs::create_directories((d.Root() / rel).parent_path());
  media_test::WriteSolidPng((d.Root() / rel).string(), w, h, argb);
}
void Sound(const DataFolder& d, const std::string& rel, uint32_t ms) {
  fs::create_directories((d.Root() / rel).parent_path());
  media_test::WriteWav((d.Root() / rel).string(), ms);
}
bool Playing(const std::string& path) {
  const plat::SoundId id = plat::SoundFind(path);
  return id >= 0 && plat::SoundIsPlaying(id);
}

using Series = std::vector<std::vector<int>>;  // fw1a, fw1b, ..., fw4b, bw1a, ..., bw5b

// Every series of a direction and span: a run of distinct digits of that length.
Series StandardSeries() {
  Series all;
  for (int span = 2; span <= 5; ++span)
    for (int t = 0; t < 2; ++t) {
      std::vector<int> s;
      for (int i = 0; i < span; ++i) s.push_back((t * 4 + i * 2) % 9 + 1);
      all.push_back(s);
    }
  for (int span = 2; span <= 6; ++span)
    for (int t = 0; t < 2; ++t) {
      std::vector<int> s;
      for (int i = 0; i < span; ++i) s.push_back((t * 3 + span + i * 4) % 9 + 1);
      all.push_back(s);
    }
  return all;
}

void WriteSeries(const DataFolder& d, const Series& series) {
  size_t k = 0;
  for (const char* dir : {"fw", "bw"}) {
    const int spans = std::string(dir) == "fw" ? 4 : 5;
    for (int s = 1; s <= spans; ++s)
      for (const char* trial : {"a", "b"}) {
        if (k >= series.size()) return;
        std::vector<std::string> lines;
        for (int digit : series[k]) lines.push_back(std::to_string(digit));
        ++k;
        d.WriteLines("data/testnumbers/" + std::string(dir) + std::to_string(s) + trial + ".txt",
                     lines);
      }
  }
}

void WriteTestData(const DataFolder& d) {
  std::vector<std::string> texts(txt::kCount);
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = "Text " + std::to_string(i);
  texts[txt::kTitle] = "Quillmere";
  texts[txt::kNumberTestResult] = "Your result: group ";
  texts[txt::kOfThree] = " of 3";
  texts[txt::kStopQuestion] = "Stop the test?";
  d.WriteLines("data/lang/english.txt", texts);
  Picture(d, "gfx/numbertest/background.png", 800, 600, 0xFF203050);
  for (int digit = 1; digit <= 9; ++digit) {
    Picture(d, "gfx/numbertest/" + std::to_string(digit) + "a.png", kButton, kButton, 0xFFF0F0F0);
    Picture(d, "gfx/numbertest/" + std::to_string(digit) + "b.png", kButton, kButton, 0xFFF0C020);
  }
  Picture(d, "gfx/buttons/startbutton0.png", 74, 58, 0xFF208040);
  Picture(d, "gfx/buttons/startbutton1.png", 74, 58, 0xFF40B060);
  Picture(d, "gfx/buttons/stop.png", 60, 60, 0xFFC0C0C0);
  Sound(d, "sfx/start.wav", 250);
  Sound(d, "sfx/click.wav", 100);
  Sound(d, "sfx/correct.wav", 150);
  Sound(d, "sfx/wrong.wav", 400);
  Sound(d, "speech/english/numbertest/instructionf.wav", kInstructionMs);
  Sound(d, "speech/english/numbertest/instructionr.wav", kInstructionMs + 300);
  Sound(d, "speech/english/state/yourturn.wav", kYourTurnMs);
  Sound(d, "speech/english/rewards/reward1.wav", kRewardMs);
  for (int digit = 0; digit <= 9; ++digit)
    Sound(d, "speech/english/numbers/" + std::to_string(digit) + ".wav", NumberMs(digit));
  WriteSeries(d, StandardSeries());
}

// The app with the number test as scene 14 in a data folder of its own; every other scene is
// a stub. `prepare` sets up the profile before the test starts.
class TestRun {
 public:
  explicit TestRun(const std::function<void(const DataFolder&)>& changeData = {},
                   bool debug = false, const std::function<void(CProfile&)>& prepare = {}) {
    WriteTestData(data_);
    if (changeData) changeData(data_);
    fs::create_directories(data_.Root() / "profiles");
    App::Setup setup;
    setup.options.headless = true;
    setup.options.fast = true;
    setup.options.window = true;
    setup.options.debug = debug;
    setup.options.seed = 3;
    setup.options.profiles = (data_.Root() / "profiles").string() + "/";
    setup.firstScene = [] { return std::make_unique<Stub>(11, 14); };
    setup.scenes = [](SceneId id) -> std::unique_ptr<CSceneBase> {
      if (id == 14) return std::make_unique<Probe>();
      return std::make_unique<Stub>(id);
    };
    app_ = std::make_unique<App>(std::move(setup));
    EXPECT_TRUE(app_->Startup());
    if (prepare) prepare(*app_->Profile());
    app_->Pass();  // on to the number test
  }
  ~TestRun() {
    if (app_) app_->Shutdown();
  }
  TestRun(const TestRun&) = delete;
  TestRun& operator=(const TestRun&) = delete;

  const DataFolder& data() const { return data_; }
  Probe* current() { return dynamic_cast<Probe*>(app_->Scene()); }
  Probe& test() {
    Probe* p = current();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  SceneId SceneNow() const { return app_->Scene() ? static_cast<CSceneBase*>(app_->Scene())->Id() : -1; }
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) app_->Pass();
  }
  bool Until(const std::function<bool()>& done, int limit = 8000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      app_->Pass();
    }
    return done();
  }
  void Click(int x, int y) {
    Inject(plat::EventKind::MouseMove, x, y, plat::Key::None);
    Inject(plat::EventKind::MouseDown, x, y, plat::Key::None);
    Drain();
    Inject(plat::EventKind::MouseUp, x, y, plat::Key::None);
    Drain();
  }
  void KeyDown(plat::Key key) {
    Inject(plat::EventKind::KeyDown, 0, 0, key);
    Drain();
  }
  void KeyUp(plat::Key key) {
    Inject(plat::EventKind::KeyUp, 0, 0, key);
    Drain();
  }
  void Key(plat::Key key) {
    KeyDown(key);
    KeyUp(key);
  }
  void Drain() {
    for (int i = 0; i < 50 && plat::PendingInjected() > 0; ++i) app_->Pass();
  }
  void ClickStart() { Click(10 + 37, 511 + 29); }
  void ClickDigit(int digit) {
    const CSprite& b = test().Button(digit);
    Click(static_cast<int>(b.CentreX()), static_cast<int>(b.CentreY()));
    Pass(41);  // the next click is taken 400 ms later
  }
  // Start, then passes until the user's turn.
  void ToAnswer() {
    ClickStart();
    EXPECT_TRUE(Until([&] { return test().Phase() == Phase::PHASE_ANSWER; }));
  }
  // One series: its expected digits answered, or wrong at position `wrongAt`.
  void AnswerSeries(int wrongAt = -1) {
    ToAnswer();
    const std::vector<int> expected = test().Sequence();
    for (size_t i = 0; i < expected.size(); ++i) {
      if (static_cast<int>(i) == wrongAt) {
        ClickDigit(expected[i] % 9 + 1);
        break;
      }
      // A digit that no button has can only be answered wrongly.
      ClickDigit(expected[i] >= 1 && expected[i] <= 9 ? expected[i] : 9);
    }
    EXPECT_TRUE(Until([&] { return !current() || test().Phase() == Phase::PHASE_READY ||
                                   test().Phase() == Phase::PHASE_GAME_END; }));
  }

 private:
  static void Inject(plat::EventKind kind, int x, int y, plat::Key key) {
    plat::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.key = key;
    e.buttons = key == plat::Key::None ? 1 : 0;
    plat::InjectEvent(e);
  }

  DataFolder data_{"numbertest"};
  std::unique_ptr<App> app_;
};

TEST(NumberTest, TheButtonsStandInAThreeByThreeGridAndAppearForTheAnswer) {
  TestRun run;
  Probe& t = run.test();
  for (int digit = 1; digit <= 9; ++digit) {
    const CSprite& b = t.Button(digit);
    EXPECT_FLOAT_EQ(b.x, 271 + ((digit - 1) % 3) * (kButton + 3)) << digit;
    EXPECT_FLOAT_EQ(b.y, 185 + ((digit - 1) / 3) * (kButton + 3)) << digit;
    EXPECT_EQ(b.Value(), digit);
    EXPECT_EQ(b.visible, 0);
  }
  EXPECT_EQ(t.Phase(), Phase::PHASE_READY);
  EXPECT_EQ(t.Span(), 2u);
  EXPECT_EQ(t.Sequence(), StandardSeries()[0]);
  // The start button is the first stop of the keyboard: the pointer stands on it.
  int x = 0, y = 0;
  plat::PointerPosition(x, y);
  EXPECT_EQ(x, 10 + 37);
  EXPECT_EQ(y, 511 + 29);
}

TEST(NumberTest, TheDigitsAreSpokenOneAndAHalfSecondsApartAfterTheInstruction) {
  TestRun run;
  Probe& t = run.test();
  run.ClickStart();
  EXPECT_TRUE(Playing("sfx/start.wav"));
  EXPECT_EQ(t.Phase(), Phase::PHASE_INSTRUCT);
  ASSERT_TRUE(run.Until([&] { return t.Phase() == Phase::PHASE_PRESENT; }));
  EXPECT_TRUE(Playing("speech/english/numbertest/instructionf.wav"));
  // The first digit after the instruction and 2 s; the second 1.5 s after the first.
  const std::vector<int> series = t.Sequence();
  std::vector<uint32_t> starts;
  uint32_t answer = 0;
  while (t.Phase() != Phase::PHASE_ANSWER) {
    const int before = t.SequencePos();
    run.Pass();
    if (t.SequencePos() > before) starts.push_back(plat::Milliseconds());
    if (t.Phase() == Phase::PHASE_ANSWER) answer = plat::Milliseconds();
  }
  ASSERT_EQ(starts.size(), series.size());
  EXPECT_NEAR(static_cast<double>(starts[1] - starts[0]), 1500, 10);
  // The answer begins once the last digit's recording is over.
  EXPECT_NEAR(static_cast<double>(answer - starts.back()), NumberMs(series.back()), 20);
  EXPECT_TRUE(Playing("speech/english/state/yourturn.wav"));
  for (int digit = 1; digit <= 9; ++digit) EXPECT_EQ(t.Button(digit).visible, 1);
  EXPECT_TRUE(plat::CursorVisible());
}

TEST(NumberTest, APerfectRunScoresEightAndEightAndEndsInClassThree) {
  TestRun run;
  std::vector<std::pair<int, unsigned>> rounds;  // direction and span of each series
  while (run.current() && run.test().Phase() == Phase::PHASE_READY) {
    rounds.emplace_back(run.test().Direction(), run.test().Span());
    const bool last = rounds.size() == 18;
    run.AnswerSeries();
    if (last) break;
  }
  Probe& t = run.test();
  ASSERT_EQ(rounds.size(), 18u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(rounds[i], std::make_pair(0, 2 + unsigned(i / 2)));
  for (size_t i = 8; i < 18; ++i)
    EXPECT_EQ(rounds[i], std::make_pair(1, 2 + unsigned((i - 8) / 2)));
  EXPECT_EQ(t.ForwardScore(), 8);
  EXPECT_EQ(t.BackwardScore(), 8);
  EXPECT_TRUE(t.Finished());
  EXPECT_EQ(t.ResultText(), L"Your result: group 3 of 3.");
  EXPECT_EQ(t.Phase(), Phase::PHASE_GAME_END);
  EXPECT_EQ(t.LongestSeries(0), 5);
  EXPECT_EQ(t.LongestSeries(1), 6);
  // The end screen stays until the user clicks (or a minute has passed).
  run.Pass(1000);
  EXPECT_EQ(run.SceneNow(), 14);
  run.Click(400, 300);
  EXPECT_EQ(run.SceneNow(), 11);
}

TEST(NumberTest, TheSpanRisesAfterTwoSeriesAndTwoFailuresEndADirection) {
  // Recorded with the debug keys: + a series repeated, - a series failed.
  struct Case {
    const char* keys;
    int direction;
    unsigned span;
    int forward, backward;
    bool finished;
  };
  const Case cases[] = {
      {"--", 1, 2, 0, 0, false},          // both forwards at span 2 failed: backwards at once
      {"+-", 0, 3, 1, 0, false},          // one failure: the span still rises
      {"-+-+-+-+", 1, 2, 4, 0, false},    // a failure at each span: forwards to its end
      {"++++++++", 1, 2, 8, 0, false},    // forwards done after span 5
      {"----", 1, 3, 0, 0, false},        // both failed at backwards span 2: only practice
      {"------", 1, 4, 0, 0, true},       // both failed at backwards span 3: the end
      {"--++++", 1, 4, 0, 2, false},      // backwards span 2 counts nothing
      {"--++++++++++", 1, 7, 0, 8, true}, // backwards past span 6: the end
  };
  for (const Case& c : cases) {
    TestRun run({}, true);
    Probe& t = run.test();
    for (const char* k = c.keys; *k; ++k) run.Key(*k == '+' ? plat::Key::KeypadPlus : plat::Key::KeypadMinus);
    EXPECT_EQ(t.Direction(), c.direction) << c.keys;
    EXPECT_EQ(t.Span(), c.span) << c.keys;
    EXPECT_EQ(t.ForwardScore(), c.forward) << c.keys;
    EXPECT_EQ(t.BackwardScore(), c.backward) << c.keys;
    EXPECT_EQ(t.Finished(), c.finished) << c.keys;
    EXPECT_EQ(t.Phase(), c.finished ? Phase::PHASE_GAME_END : Phase::PHASE_READY) << c.keys;
    EXPECT_EQ(t.ScoreLine().Text(), L"Score: " + std::to_wstring(c.forward + c.backward));
  }
}

TEST(NumberTest, TheClassFollowsTheTotal) {
  struct Case {
    int total, cls;
  };
  for (const Case c : {Case{0, 1}, Case{6, 1}, Case{7, 2}, Case{10, 2}, Case{11, 3}, Case{16, 3}})
    EXPECT_EQ(CNumberTest::ResultClass(c.total), c.cls) << c.total;
  EXPECT_EQ(assets::numbertest::SeriesFile(0, 2, 0), L"data/testnumbers/fw1a.txt");
  EXPECT_EQ(assets::numbertest::SeriesFile(1, 6, 1), L"data/testnumbers/bw5b.txt");
  // Seven forwards (one failure at span 5), then both backward series at span 3 failed.
  TestRun run({}, true);
  for (const char* k = "+++++++---"; *k; ++k)
    run.Key(*k == '+' ? plat::Key::KeypadPlus : plat::Key::KeypadMinus);
  run.Key(plat::Key::KeypadMinus);
  run.Key(plat::Key::KeypadMinus);
  EXPECT_TRUE(run.test().Finished());
  EXPECT_EQ(run.test().ResultText(), L"Your result: group 2 of 3.");
}

TEST(NumberTest, AWrongDigitEndsTheSeriesAndTheDigitsBeforeItCountForNothing) {
  TestRun run([](const DataFolder& d) { WriteSeries(d, {{4, 8}, {3, 7}, {5, 9, 2}}); });
  Probe& t = run.test();
  run.AnswerSeries(1);  // 4 right, then a wrong digit
  EXPECT_EQ(t.ForwardScore(), 0);
  EXPECT_EQ(t.SpanFailures(), 1);
  EXPECT_EQ(t.Trial(), 1);
  EXPECT_EQ(t.Sequence(), (std::vector<int>{3, 7}));
  // The second series right: span 3 follows.
  run.AnswerSeries();
  EXPECT_EQ(t.ForwardScore(), 1);
  EXPECT_EQ(t.Span(), 3u);
  EXPECT_EQ(t.Sequence(), (std::vector<int>{5, 9, 2}));
}

TEST(NumberTest, TheAnswerTimeOutChangesNothingAndRepeatsTheSeries) {
  TestRun run;
  Probe& t = run.test();
  run.ToAnswer();
  const std::vector<int> series = t.Sequence();
  run.ClickDigit(series[0]);  // one right digit, then nothing more
  ASSERT_TRUE(run.Until([&] { return t.Phase() == Phase::PHASE_WRONG; }, 4100));
  EXPECT_TRUE(Playing("sfx/wrong.wav"));
  ASSERT_TRUE(run.Until([&] { return t.Phase() == Phase::PHASE_READY; }));
  EXPECT_EQ(t.Trial(), 0);
  EXPECT_EQ(t.SpanFailures(), 0);
  EXPECT_EQ(t.ForwardScore(), 0);
  EXPECT_EQ(t.Span(), 2u);
  EXPECT_EQ(t.Sequence(), series);
}

TEST(NumberTest, DigitKeysAnswerAsTheirButtonsAndAHeldKeyAnswersOnce) {
  TestRun run([](const DataFolder& d) { WriteSeries(d, {{5, 2}}); });
  Probe& t = run.test();
  run.ToAnswer();
  run.KeyDown(plat::Key::Digit5);
  EXPECT_EQ(t.SequencePos(), 1);
  EXPECT_EQ(t.Button(5).GetFrame(), 1);  // the pressed look
  run.Pass(45);
  run.KeyDown(plat::Key::Digit5);  // still held: no second answer (it would be wrong)
  EXPECT_EQ(t.SequencePos(), 1);
  EXPECT_EQ(t.Phase(), Phase::PHASE_ANSWER);
  run.KeyUp(plat::Key::Digit5);
  run.Pass(40);
  EXPECT_EQ(t.Button(5).GetFrame(), 0);  // back to normal after 800 ms
  run.Key(plat::Key::Digit2);
  EXPECT_EQ(t.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(t.ForwardScore(), 1);
}

TEST(NumberTest, ADigitPressedBeforeTheLastIsLetGoCounts) {
  TestRun run([](const DataFolder& d) { WriteSeries(d, {{5, 2}}); });
  Probe& t = run.test();
  run.ToAnswer();
  run.KeyDown(plat::Key::Digit5);
  run.KeyDown(plat::Key::Digit2);  // 5 is still down
  EXPECT_EQ(t.Phase(), Phase::PHASE_CORRECT);
  EXPECT_EQ(t.ForwardScore(), 1);
}

TEST(NumberTest, ThePracticeSpanCountsForNothing) {
  // Only the backwards practice (two digits) right: no series remembered backwards, on the end
  // screen, in the file and for a line an earlier version wrote with its 2.
  TestRun run(
      [](const DataFolder& d) {
        d.WriteLines("profiles/numbertest.txt", {"2024-03-01\t09:30\t1\t0\t0\t0\t2\tAlma"});
      },
      true,
      [](CProfile& p) {
        p.name = p.numberTestFor = L"Alma";
        ASSERT_EQ(p.SaveProfile(true, false, true), 1);
      });
  Probe& t = run.test();
  for (const char* k = "--++--"; *k; ++k) run.Key(*k == '+' ? plat::Key::KeypadPlus : plat::Key::KeypadMinus);
  ASSERT_TRUE(t.Finished());
  EXPECT_EQ(t.LongestSeries(1), 0);
  EXPECT_EQ(t.EndScreenTexts()[3], L"Text 126Text 128");
  const std::vector<NumberTestResult> kept =
      number_test_results::ReadAll(plat::FromUtf8(run.data().Root().string() + "/profiles/"));
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].longestBackwards, 0) << "the earlier practice-only line";
  EXPECT_EQ(kept[1].longestBackwards, 0);
  EXPECT_NE(run.data().ReadBytes("profiles/numbertest.txt").find("\t0\t0\t0\t0\tAlma\r\n"),
            std::string::npos);
}

TEST(NumberTest, DigitsInQuickSuccessionAllCountAndOnlyARepeatOfOneButtonIsDropped) {
  enum class Way { Keys, Keypad, Clicks };
  for (const Way way : {Way::Keys, Way::Keypad, Way::Clicks}) {
    for (const uint32_t gapMs : {150u, 600u}) {
      SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << " gap " << gapMs);
      TestRun run([](const DataFolder& d) { WriteSeries(d, {{5, 2}}); });
      Probe& t = run.test();
      run.ToAnswer();
      std::vector<uint32_t> at;
      const auto press = [&](int digit) {
        at.push_back(plat::Milliseconds());
        if (way == Way::Keys) run.Key(plat::DigitKey(digit));
        if (way == Way::Keypad) run.Key(plat::KeypadKey(digit));
        if (way == Way::Clicks) {
          const CSprite& b = t.Button(digit);
          run.Click(static_cast<int>(b.CentreX()), static_cast<int>(b.CentreY()));
        }
      };
      press(5);
      EXPECT_EQ(t.SequencePos(), 1);
      run.Pass(static_cast<int>(gapMs / 10) - 2);
      press(2);
      EXPECT_NEAR(static_cast<double>(at[1] - at[0]), gapMs, 10);
      EXPECT_EQ(t.Phase(), Phase::PHASE_CORRECT) << "the right answer, judged right";
      EXPECT_EQ(t.ForwardScore(), 1);
    }
  }
  // A shaky double click on one button answers once.
  TestRun run([](const DataFolder& d) { WriteSeries(d, {{5, 2}}); });
  Probe& t = run.test();
  run.ToAnswer();
  const CSprite& five = t.Button(5);
  run.Click(static_cast<int>(five.CentreX()), static_cast<int>(five.CentreY()));
  run.Pass(10);
  run.Click(static_cast<int>(five.CentreX()), static_cast<int>(five.CentreY()));
  EXPECT_EQ(t.SequencePos(), 1);
  EXPECT_EQ(t.Phase(), Phase::PHASE_ANSWER);
  run.Key(plat::Key::Digit2);
  EXPECT_EQ(t.Phase(), Phase::PHASE_CORRECT);
}

TEST(NumberTest, StopLeadsToTheLoginWhateverTheStopOption) {
  for (const bool escape : {false, true}) {
    TestRun run({}, false, [](CProfile& p) { p.language.options[opt::useStop] = 0; });
    const auto stop = [&] {
      if (escape) {
        run.Key(plat::Key::Escape);
      } else {
        run.Pass(41);  // the click debounce
        run.Click(40, 40);
      }
    };
    dialogs::QueueYesNoAnswer(false);
    stop();
    run.Pass();
    EXPECT_EQ(run.SceneNow(), 14);
    EXPECT_EQ(run.test().Phase(), Phase::PHASE_READY);
    dialogs::QueueYesNoAnswer(true);
    stop();
    EXPECT_EQ(run.SceneNow(), 11) << escape;
    EXPECT_EQ(plat::ReadBackBufferPixel(400, 300), 0xFF004184u);  // left in the test's blue
  }
}

TEST(NumberTest, AMissingSeriesEndsTheTestAndADigitNoButtonHasFailsTheSeries) {
  TestRun run([](const DataFolder& d) {
    RemoveTree(d.Root() / "data/testnumbers");
    WriteSeries(d, {{4, 0}, {2, 6}, {3, 7, 1}});
    d.WriteLines("data/testnumbers/fw2b.txt", {});  // an empty file
  });
  Probe& t = run.test();
  run.AnswerSeries();  // 4, then a 0 that no button answers: failed
  EXPECT_EQ(t.SpanFailures(), 1);
  run.AnswerSeries();
  run.AnswerSeries();
  EXPECT_EQ(t.ForwardScore(), 2);
  // fw2b holds no digit: the test ends with what it has.
  EXPECT_TRUE(t.Finished());
  EXPECT_EQ(t.Phase(), Phase::PHASE_GAME_END);
  EXPECT_EQ(t.ResultText(), L"Your result: group 1 of 3.");
  // A test cut short by its data is not kept; the end screen goes by itself after a minute.
  EXPECT_FALSE(fs::exists(run.data().Root() / "profiles/numbertest.txt"));
  run.Pass(5990);
  EXPECT_EQ(run.SceneNow(), 14);
  run.Pass(20);
  EXPECT_EQ(run.SceneNow(), 11);
}

TEST(NumberTest, TheResultIsKeptWithItsDateAndProfileShownAndExplained) {
  const std::string earlier = "2024-03-01\t09:30\t1\t4\t2\t3\t4\tAlma";
  TestRun run(
      [&](const DataFolder& d) {
        d.WriteLines("profiles/numbertest.txt",
                     {earlier, "not a result", "2024-03-02\t10:00\t3\t8\t8\t5\t6\tBent"});
      },
      true,
      [](CProfile& p) {
        p.name = L"Alma";  // the test given to Alma on the login screen, with a profile file
        p.numberTestFor = L"Alma";
        ASSERT_EQ(p.SaveProfile(true, false, true), 1);
      });
  Probe& t = run.test();
  EXPECT_EQ(t.Subject(), L"Alma");
  // Seven forwards (the longest five digits), nothing backwards after the practice span.
  for (const char* k = "+++++++-----"; *k; ++k)
    run.Key(*k == '+' ? plat::Key::KeypadPlus : plat::Key::KeypadMinus);
  ASSERT_TRUE(t.Finished());

  NumberTestResult now;
  number_test_results::StampNow(now);
  const std::string kept = run.data().ReadBytes("profiles/numbertest.txt");
  EXPECT_EQ(kept, "\xEF\xBB\xBF" + earlier + "\r\nnot a result\r\n" +
                      "2024-03-02\t10:00\t3\t8\t8\t5\t6\tBent\r\n" +
                      plat::ToUtf8(now.date) + "\t" + plat::ToUtf8(now.time) +
                      "\t2\t7\t0\t5\t0\tAlma\r\n")
      << "earlier lines kept as they are, the new result last";

  // The end screen: the result in plain words and Alma's last results, the newest first.
  ASSERT_EQ(t.LastResults().size(), 2u);
  EXPECT_EQ(t.LastResults()[0].group, 2);
  EXPECT_EQ(t.LastResults()[1].date, L"2024-03-01");
  const std::vector<std::wstring> texts = t.EndScreenTexts();
  const std::vector<std::wstring> expected = {
      L"Your result: group 2 of 3.",
      L"Text 395",  // what group 2 means
      L"Text 125"
      L"5"
      L"Text 127",
      L"Text 126"
      L"Text 128",
      L"Text 129"
      L"7"
      L"Text 130"
      L"16",
      L"Text 131: Alma",
      L"Text 132",
      L"Text 133",
      L"Text 134",
      L"Text 135",
      // (The test's language has no texts for dates in words: the stored form is shown.)
      now.date + L"  " + now.time,
      L"5Text 127",
      L"Text 128",
      L"2",
      L"2024-03-01  09:30",
      L"3Text 127",
      L"4Text 127",
      L"1",
      L"Text 136",
  };
  EXPECT_EQ(texts, expected);
  run.Pass(2);
  // The digit buttons are gone from the end screen; a key leads back to the login.
  EXPECT_NE(plat::ReadBackBufferPixel(300, 300), 0xFFF0F0F0u);
  run.Key(plat::Key::Enter);
  EXPECT_EQ(run.SceneNow(), 11);
}

// With the sound off the test says what to do and how it went: its rule and the direction, a
// labelled start, the phase sign (listen, your turn, then right or not), and a tick or a cross
// at the corner of the digit answered.
TEST(NumberTest, TheTestCanBeFollowedWithoutSound) {
  TestRun run;
  Probe& t = run.test();
  run.Pass(2);
  EXPECT_EQ(t.Rule().Text(), L"Text " + std::to_wstring(txt::kRuleNumberTest));
  EXPECT_EQ(t.DirectionWord().Text(), L"Text 35");
  EXPECT_EQ(t.StartWords().Text(), L"Text 392");
  ASSERT_NE(t.Chrome(), nullptr);
  EXPECT_FALSE(tooltip::Overlap(t.StartWords().Box(), tooltip::HitArea(t.Chrome()->startButton)));
  EXPECT_LT(t.Rule().Box().top + t.Rule().Box().height, t.Button(1).y) << "over the buttons";
  EXPECT_EQ(t.PhaseSign(), CGameBase::kNoSign);
  run.ClickStart();
  ASSERT_TRUE(run.Until([&] { return t.Phase() == Phase::PHASE_PRESENT; }));
  EXPECT_EQ(t.PhaseSign(), CGameBase::kSignListen) << "the instruction, then the digits";
  ASSERT_TRUE(run.Until([&] { return t.Phase() == Phase::PHASE_ANSWER; }));
  EXPECT_EQ(t.PhaseSign(), CGameBase::kSignYourTurn);
  const std::vector<int> expected = t.Sequence();
  run.ClickDigit(expected[0]);
  const CSprite& right = t.Button(expected[0]);
  EXPECT_TRUE(t.AnswerMarkShown());
  EXPECT_TRUE(t.AnswerMark().right);
  EXPECT_GT(t.AnswerMark().x, right.CentreX()) << "at the corner: the digit stays readable";
  EXPECT_LT(t.AnswerMark().y, right.CentreY());
  const int wrong = expected[1] % 9 + 1;
  run.ClickDigit(wrong);
  EXPECT_FALSE(t.AnswerMark().right);
  EXPECT_GT(t.AnswerMark().x, t.Button(wrong).CentreX());
  EXPECT_EQ(t.PhaseSign(), CGameBase::kSignFailed);
  ASSERT_TRUE(run.Until([&] { return t.Phase() == Phase::PHASE_ROUND_END; }));
  EXPECT_EQ(t.PhaseSign(), CGameBase::kSignFailed) << "until the next series";
  ASSERT_TRUE(run.Until([&] { return t.Phase() == Phase::PHASE_READY; }));
  EXPECT_EQ(t.PhaseSign(), CGameBase::kNoSign);
  // Backwards, the rule and the word say so.
  t.direction = 1;
  t.NewRound();
  EXPECT_EQ(t.Rule().Text(), L"Text " + std::to_wstring(txt::kRuleNumberTestBackwards));
  EXPECT_EQ(t.DirectionWord().Text(), L"Text 36");
  EXPECT_EQ(t.Chrome()->directionSign.GetFrame(), 1);
}

// A name as long as a name may be stays inside the end screen's panel, over the table.
TEST(NumberTest, TheEndScreenNamesAProfileWhole) {
  const std::wstring name = L"Margrethe Kristiansen-Holmgaard von Rosenstjerne-Bille Ahlefeld";
  TestRun run({}, true, [&name](CProfile& p) {
    p.name = p.numberTestFor = name;
    ASSERT_EQ(p.SaveProfile(true, false, true), 1);
  });
  Probe& t = run.test();
  EXPECT_EQ(t.Subject(), name);
  for (int i = 0; i < 6; ++i) run.Key(plat::Key::KeypadMinus);  // two spans failed each way
  ASSERT_TRUE(t.Finished());
  run.Pass(2);
  const CLabel& line = t.LastResultsLine();
  std::wstring shown;
  for (int i = 0; i < line.LineCount(); ++i) shown += (i ? L" " : L"") + line.Line(i);
  EXPECT_EQ(shown, L"Text 131: " + name);
  EXPECT_GE(line.Size(), 14);
  EXPECT_LE(line.Box().left + line.Box().width, 740) << "inside the panel";
  EXPECT_LE(line.Box().top + line.Box().height, 240) << "over the table's headings";
}

}  // namespace
