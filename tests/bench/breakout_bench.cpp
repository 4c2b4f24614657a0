// The brick game on the generated data, headless and unpaced:
// - BM_BreakOutPass: one pass of the main loop (update and draw) of the fullest level, with a
//   player who keeps the pad under the ball; reported as passes per second.
// - BM_BreakOutPathAtTwoRates: the ball's path over five seconds of its clock at 100 and at
//   1000 passes a second; the run fails when the two part by more than kMaxApart pixels.
// Both run in the program's folder (the data lies beside the program).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/frame_flags.h"
#include "games/breakout.h"
#include "media/canvas.h"
#include "media/random.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

namespace fs = std::filesystem;

constexpr float kMaxApart = 2.0f;

fs::path ProgramFolder() { return fs::canonical("/proc/self/exe").parent_path(); }

// The game on the headless platform, in `folder`, on a virtual clock of `stepMs` a pass.
class Session {
 public:
  Session(const fs::path& folder, int day, uint32_t stepMs) {
    previous_ = fs::current_path();
    fs::current_path(folder);
    profiles_ = fs::temp_directory_path() / ("qm-bench-profiles-" + std::to_string(getpid()));
    fs::create_directories(profiles_);
    CProfile::SetFolderOverride(plat::FromUtf8(profiles_.string()));
    plat::Config config;
    config.headless = true;
    config.clock = plat::ClockMode::Virtual;
    config.virtualStepMs = stepMs;
    ok_ = plat::Init(config);
    profile_ = std::make_unique<CProfile>();
    profile_->name = L"Bench";
    profile_->dayCounter[1] = day;
    game_ = std::make_unique<CBreakOut>();
    if (ok_) game_->Init(&back_, &window_, &buffer_, profile_.get());
  }
  ~Session() {
    game_.reset();
    profile_.reset();
    if (ok_) plat::Shutdown();
    CProfile::SetFolderOverride(L"");
    std::error_code ec;
    fs::remove_all(profiles_, ec);
    fs::current_path(previous_, ec);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Ok() const { return ok_ && game_->PlayPhase() == BrickPhase::OnPad; }
  CBreakOut& game() { return *game_; }
  void MovePointer(int x) {
    plat::WarpPointer(x, 300);
    plat::ClearInjected();
    game_->OnPointer({PointerEvent::Action::Move, x, 300});
  }
  void Launch() { game_->OnPointer({PointerEvent::Action::Press, 400, 300}); }
  void Pass(bool draw) {
    plat::SampleClock();
    game_->Update();
    if (draw) game_->Draw();
    plat::ClearInjected();
  }

 private:
  fs::path previous_, profiles_;
  bool ok_ = false;
  CCanvas back_{CCanvas::Target::BackBuffer};
  CCanvas window_{CCanvas::Target::Window};
  CBackBuffer buffer_;
  std::unique_ptr<CProfile> profile_;
  std::unique_ptr<CBreakOut> game_;
};

void BM_BreakOutPass(benchmark::State& state) {
  // Week 5 (day 21), and its fullest level, the last.
  Session s(ProgramFolder(), 21, 10);
  if (!s.Ok()) {
    state.SkipWithError("no generated data beside the program");
    return;
  }
  gDebug = 1;
  for (int i = 0; i < 4; ++i) s.game().OnKey(plat::Key::KeypadPlus, true);
  gDebug = 0;
  CRandom player(5);
  int offset = 0;
  float lastVy = 0;
  for (auto _ : state) {
    if (s.game().PlayPhase() != BrickPhase::InPlay &&
        s.game().PlayPhase() != BrickPhase::LevelDone) {
      s.Launch();
    }
    const CSprite* target = nullptr;
    for (const auto& b : s.game().Balls()) {
      const CSprite& sp = b->sprite;
      if (sp.visible && (!target || (sp.velocityY > 0 && sp.y > target->y))) target = &sp;
    }
    if (target) {
      if (target->velocityY > 0 && lastVy <= 0) offset = player.Next() % 80 - 40;
      lastVy = target->velocityY;
      s.MovePointer(static_cast<int>(target->CentreX()) - offset);
    }
    s.Pass(true);
  }
  state.counters["passes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bricks_left"] = s.game().AliveBricks();
}
BENCHMARK(BM_BreakOutPass)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A copy of the program's folder in which week 1 has one level, with its one brick in a
// corner out of the ball's way: the path depends on the clock alone.
fs::path OpenFieldFolder() {
  const fs::path dir = fs::temp_directory_path() / ("qm-bench-field-" + std::to_string(getpid()));
  fs::create_directories(dir / "data/breakout/week1");
  const fs::path program = ProgramFolder();
  std::error_code ec;
  for (const char* link : {"gfx", "sfx"}) fs::create_directory_symlink(program / link, dir / link, ec);
  fs::create_directory_symlink(program / "data/lang", dir / "data/lang", ec);
  fs::copy_file(program / "data/lang.txt", dir / "data/lang.txt",
                fs::copy_options::overwrite_existing, ec);
  FILE* f = std::fopen((dir / "data/breakout/week1/01.bro").c_str(), "wb");
  if (f) {
    std::fputs("week1.jpg\r\n0\r\n0\r\n0\r\n300\r\n", f);
    std::fclose(f);
  }
  return dir;
}

std::vector<std::pair<float, float>> Path(const fs::path& folder, uint32_t stepMs) {
  Session s(folder, 1, stepMs);
  std::vector<std::pair<float, float>> path;
  if (!s.Ok()) return path;
  s.MovePointer(400);
  s.Launch();
  const uint32_t start = plat::Milliseconds();
  for (uint32_t t = 100; t <= 5000; t += 100) {
    while (plat::Milliseconds() - start < t) s.Pass(false);
    const CSprite& ball = s.game().Balls().front()->sprite;
    path.emplace_back(ball.x, ball.y);
  }
  return path;
}

void BM_BreakOutPathAtTwoRates(benchmark::State& state) {
  const fs::path folder = OpenFieldFolder();
  float apart = 0;
  for (auto _ : state) {
    const auto slow = Path(folder, 10), fast = Path(folder, 1);
    if (slow.empty() || slow.size() != fast.size()) {
      state.SkipWithError("no generated data beside the program");
      break;
    }
    for (size_t i = 0; i < slow.size(); ++i) {
      apart = std::max(apart, std::hypot(slow[i].first - fast[i].first,
                                         slow[i].second - fast[i].second));
    }
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  state.counters["max_apart_px"] = apart;
  if (apart > kMaxApart) state.SkipWithError("the paths at 100 and 1000 passes a second differ");
}
BENCHMARK(BM_BreakOutPathAtTwoRates)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
