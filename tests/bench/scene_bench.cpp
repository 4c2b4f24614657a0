// Every scene on the generated data and the headless software renderer:
//   BM_ScenePass/<id>    the time of one pass (Update, then Draw with present), median and 99th
//                        percentile over 20 s of the scene's own clock (budget: 2 ms median,
//                        5 ms at the 99th percentile);
//   BM_ScenePassDrawn/<id>  the same with every frame drawn and shown in full (a frame the same
//                        as the one before is otherwise neither drawn nor shown): what a pass
//                        costs when the picture changes;
//   BM_SceneSwitch/<id>  the time of a scene switch into the scene: the old scene destroyed,
//                        the new one constructed and its Init run (budget: 100 ms).
// The data is the one generated beside this program (the build folder); without it the
// benchmarks are skipped. The profile is signed in on its first programme day.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_table.h"
#include "game/game_base.h"
#include "media/canvas.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/profile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSplash = kNoSceneId;  // the first scene, made directly
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The generated data beside the benchmark program, made the current folder.
bool EnterData() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !fs::is_directory(self.parent_path() / "data" / "lang", ec)) return false;
  fs::current_path(self.parent_path());
  return true;
}

// The platform, the frame's canvases and a signed-in profile, for one benchmark.
class Frame {
 public:
  Frame() {
    std::string pattern = (fs::temp_directory_path() / "qm_scene_bench_XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    CProfile::SetFolderOverride(plat::FromUtf8(folder_ + "/"));
    plat::Config config;
    config.headless = true;
    config.clock = plat::ClockMode::Virtual;
    up_ = plat::Init(config);
    back_.SetTextRenderingHint(TextRenderingHint::ClearTypeGridFit);
    profile_ = std::make_unique<CProfile>();
    profile_->ResetProfile(true, true, true);
    profile_->name = L"Bench";
    profile_->StartDay();
  }
  ~Frame() {
    profile_.reset();
    if (up_) plat::Shutdown();
    CProfile::SetFolderOverride(L"");
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  bool Up() const { return up_; }

  std::unique_ptr<CScene> Make(int id) {
    auto scene = id == kSplash ? CreateFirstScene() : CreateScene(id);
    if (scene) scene->Init(&back_, &window_, &buffer_, profile_.get());
    return scene;
  }

 private:
  std::string folder_;
  bool up_ = false;
  CBackBuffer buffer_;
  CCanvas back_{CCanvas::Target::BackBuffer};
  CCanvas window_{CCanvas::Target::Window};
  std::unique_ptr<CProfile> profile_;
};

std::string Name(int id) { return id == kSplash ? "splash" : SceneFolderName(id); }

// The data made the current folder and the platform up, labelled with the scene of the
// benchmark's argument; false (the benchmark skipped) when either is missing.
bool Prepare(benchmark::State& state, std::unique_ptr<Frame>& frame) {
  if (!EnterData()) {
    state.SkipWithError("no generated data beside the benchmark");
    return false;
  }
  frame = std::make_unique<Frame>();
  if (!frame->Up()) {
    state.SkipWithError("no headless platform");
    return false;
  }
  state.SetLabel(Name(static_cast<int>(state.range(0))));
  return true;
}

void ScenePass(benchmark::State& state, bool drawEveryFrame) {
  const int id = static_cast<int>(state.range(0));
  std::unique_ptr<Frame> frame;
  if (!Prepare(state, frame)) return;
  plat::DrawEveryFrame(drawEveryFrame);
  std::vector<double> passes;
  int switches = 0;
  for (auto _ : state) {
    auto scene = frame->Make(id);
    passes.clear();
    for (int i = 0; i < 2000; ++i) {
      const Clock::time_point start = Clock::now();
      plat::SampleClock();
      const SceneId next = scene->Update();
      if (next == SCENE_STAY) {
        scene->Draw();
        passes.push_back(Ms(Clock::now() - start));
      } else {
        scene = frame->Make(id);  // the scene ended on its own: it starts again
        ++switches;
      }
      plat::ClearInjected();
    }
  }
  plat::DrawEveryFrame(false);
  std::sort(passes.begin(), passes.end());
  if (passes.empty()) return;
  state.counters["median_ms"] = passes[passes.size() / 2];
  state.counters["p99_ms"] = passes[passes.size() * 99 / 100];
  state.counters["max_ms"] = passes.back();
  state.counters["restarts"] = switches;
}

void BM_ScenePass(benchmark::State& state) { ScenePass(state, false); }
void BM_ScenePassDrawn(benchmark::State& state) { ScenePass(state, true); }

void BM_SceneSwitch(benchmark::State& state) {
  const int id = static_cast<int>(state.range(0));
  std::unique_ptr<Frame> frame;
  if (!Prepare(state, frame)) return;
  // Into the scene from the menu, as the frame switches: the old scene goes first.
  std::vector<double> switches;
  for (auto _ : state) {
    auto old = frame->Make(0);
    plat::SampleClock();
    old->Update();
    old->Draw();
    const Clock::time_point start = Clock::now();
    old.reset();
    auto scene = frame->Make(id);
    switches.push_back(Ms(Clock::now() - start));
    benchmark::DoNotOptimize(scene.get());
  }
  std::sort(switches.begin(), switches.end());
  state.counters["median_ms"] = switches[switches.size() / 2];
  state.counters["max_ms"] = switches.back();
}

void Scenes(benchmark::internal::Benchmark* b) {
  for (const SceneFacts& scene : kScenes) b->Arg(scene.id);  // the splash first, then every id
}

BENCHMARK(BM_ScenePass)->Apply(Scenes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenePassDrawn)->Apply(Scenes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneSwitch)->Apply(Scenes)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
