// One frame of a typical game screen on the headless software renderer: a full-screen cached
// background, 20 animated sprites and 10 text labels drawn to the back buffer and presented.
// Budget: a median of at most 1.5 ms per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "media/canvas.h"
#include "media/sprite.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// Fills a checkerboard of 8-pixel squares by XORing every other square with 0x202020: from base
// 0xFF3060A0, pixel (0,0) keeps the base and (8,0) becomes 0xFF104080. The XOR leaves the top byte
// alone, so without `alpha` the base's own opacity stands.
bool WritePicture(const std::string& path, int w, int h, uint32_t base, bool alpha) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t c = base ^ static_cast<uint32_t>(((x / 8 + y / 8) % 2) * 0x202020);
      if (alpha) {
        // A round piece with a soft edge on a transparent ground.
        const int dx = x - w / 2, dy = y - h / 2, r2 = dx * dx + dy * dy, R = w / 2;
        // Compares squared distances, which avoids a root per pixel. At w = 64, R is 32: r2 from
        // 1024 up is transparent, 841 to 1023 half opaque, and below that solid.
        const int a = r2 >= R * R ? 0 : (r2 >= (R - 3) * (R - 3) ? 128 : 255);
        c = (c & 0x00FFFFFFu) | static_cast<uint32_t>(a) << 24;
      }
      px[static_cast<size_t>(y) * w + x] = c;
    }
  }
  return plat::WritePng(path, w, h, px);
}

void BM_RenderFrame(benchmark::State& state) {
  plat::Config config;
  config.headless = true;
  // On the virtual clock the pieces' movement follows the number of passes, not how long a frame
  // takes to render.
  config.clock = plat::ClockMode::Virtual;
  if (!plat::Init(config)) {
    state.SkipWithError("no headless platform");
    return;
  }
  // The process id keeps benchmark runs going on at the same time out of each other's pictures.
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("qm-bench-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  bool ok = WritePicture(dir + "/background.png", 800, 600, 0xFF3060A0, false);
  for (int f = 0; f < 4; ++f) {
    // Once one write has failed, `ok &&` skips the rest. The added step changes only green and
    // blue: frame 3 gets 0xFFC070B0.
    ok = ok && WritePicture(dir + "/piece" + std::to_string(f) + ".png", 64, 64,
                            0xFFC04020 + static_cast<uint32_t>(f) * 0x1030, true);
  }
  if (!ok) {
    state.SkipWithError("cannot write the pictures");
    plat::Shutdown();
    return;
  }

  {
    // The canvases and sprites live in this inner block so that they are destroyed before the
    // graphics and the platform shut down below.
    CCanvas back(CCanvas::Target::BackBuffer);
    CCanvas window(CCanvas::Target::Window);
    CBackBuffer backBuffer;
    back.SetTextRenderingHint(TextRenderingHint::ClearTypeGridFit);

    CSprite background;
    background.AddFrame(plat::FromUtf8(dir + "/background.png"), &back, 1, 0);
    std::array<CSprite, 20> pieces;
    for (size_t i = 0; i < pieces.size(); ++i) {
      CSprite& p = pieces[i];
      p.AddFrames(plat::FromUtf8(dir + "/piece*.png"), &back, 1, 80);
      // Five columns by four rows: piece 19 starts at (630, 430), so all 64-pixel pieces begin
      // inside the 800 by 600 background.
      p.SetPosition(static_cast<float>(30 + (i % 5) * 150), static_cast<float>(40 + (i / 5) * 130));
      p.SetVelocity(static_cast<float>(i % 3) * 5.0f, 3.0f);
      p.StartAnimation(1, 0, static_cast<int>(i % 2), 0, 1, 0);
    }
    std::array<CSprite, 10> labels;
    for (size_t i = 0; i < labels.size(); ++i) {
      CSprite& l = labels[i];
      l.SetCanvas(&back);
      if (i % 2) {
        l.SetupLabel(L"Label number " + std::to_wstring(i), 16);
      } else {
        l.SetFont(26, 1);
        l.SetTextColour(0xFFFFFFFF);
        l.SetTextInt(static_cast<int>(i) * 111);
      }
      // Even labels stand at x = 20 and odd ones at 420, climbing from y = 520 to 70.
      l.SetTextPosition(20.0f + static_cast<float>(i % 2) * 400,
                        520.0f - static_cast<float>(i) * 50);
    }

    for (auto _ : state) {
      plat::SampleClock();
      // Drawn first, as it would cover the pieces and labels.
      background.Draw();
      for (CSprite& p : pieces) {
        p.Advance();
        p.Draw();
      }
      for (CSprite& l : labels) {
        l.DrawTextBox();
        l.DrawText();
      }
      window.Present(backBuffer);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  plat::GraphicsShutdown();
  plat::Shutdown();
}
// Each repetition runs the whole function again, but only the loop over `state` is timed. The
// aggregates include the median that the budget refers to.
BENCHMARK(BM_RenderFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
