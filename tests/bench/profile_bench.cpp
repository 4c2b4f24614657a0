// Loading and saving a whole profile (.pro, .opt and .sta) in a temporary profile folder.
// Saves are atomic and synced to the disk, so the figures include the file system's sync.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "profile/profile.h"

namespace {

class ProfileFolder {
 public:
  ProfileFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm_bench_XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    CProfile::SetFolderOverride(plat::FromUtf8(root_ + "/"));
  }
  ~ProfileFolder() {
    CProfile::SetFolderOverride(L"");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::string root_;
};

// A profile at the end of a five-week programme: every day, game and item count has results.
std::unique_ptr<CProfile> FullProfile() {
  auto p = std::make_unique<CProfile>();
  p->name = L"Benchmark";
  p->SetPassword(L"a password");
  for (int i = 0; i < 25; ++i) {
    p->dayDates[static_cast<size_t>(i)] = L"06/" + std::to_wstring(i + 1) + L"/25";
    p->rewardScores[static_cast<size_t>(i)] = 1000 + 37 * i;
  }
  for (size_t g = 0; g < 10; ++g) {
    p->dayCounter[g] = 25;
    p->itemCount[g] = 7;
    p->direction[g] = 1;
  }
  p->points = 12345;
  for (int d = 0; d < 25; ++d)
    for (int g = 1; g < 10; ++g)
      for (int n = 0; n < 10; ++n) {
        for (int r = 0; r < (d + g + n) % 12; ++r) p->statistics.RecordCorrectItem(d, g, n, r % 2);
        p->statistics.RecordFailedRound(d, g, n, n % 2);
      }
  return p;
}

void BM_SaveProfile(benchmark::State& state) {
  ProfileFolder folder;
  auto p = FullProfile();
  for (auto _ : state) {
    if (!p->SaveProfile(true, true, true)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly();

void BM_LoadProfile(benchmark::State& state) {
  ProfileFolder folder;
  auto saved = FullProfile();
  if (!saved->SaveProfile(true, true, true)) state.SkipWithError("save failed");
  auto p = std::make_unique<CProfile>();
  for (auto _ : state) {
    // What signing in does.
    p->name = L"Benchmark";
    p->ResetProfile(false, true, true);
    p->LoadProfile(true, true, true);
    benchmark::DoNotOptimize(p->statistics.itemPoints[24][9][9]);
  }
  if (p->statistics.itemPoints != saved->statistics.itemPoints || p->points != saved->points) {
    state.SkipWithError("load gave different data");
  }
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly();

}  // namespace
