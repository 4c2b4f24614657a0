// Brick-game levels: any bytes as the first level file of week 1, then the level played for a
// while on the headless platform and the virtual clock: the ball launched, the pad following
// it, every pass updated and every tenth drawn. Bricks may lie anywhere, far off the field too.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "games/breakout.h"
#include "media/canvas.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/profile.h"

namespace {

struct World {
  CBackBuffer buffer;
  CCanvas back{CCanvas::Target::BackBuffer};
  CCanvas window{CCanvas::Target::Window};
  std::unique_ptr<CProfile> profile;
};

World* world = nullptr;

void Picture(const std::string& rel, int w, int h, uint32_t argb) {
  const std::filesystem::path path = fuzz::Scratch() / rel;
  std::filesystem::create_directories(path.parent_path());
  FUZZ_CHECK(plat::WritePng(path.string(), w, h, std::vector<uint32_t>(size_t(w) * h, argb)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::current_path(fuzz::Scratch());
  // The game's pictures, small; two brick types and a background. No sounds: they last 0 ms.
  Picture("gfx/breakout/ball00.png", 16, 16, 0xFFFFFFFF);
  Picture("gfx/breakout/ball01.png", 16, 16, 0xFFFFD000);
  Picture("gfx/breakout/padnormal.png", 100, 20, 0xFFE0A000);
  Picture("gfx/breakout/padsmall.png", 60, 20, 0xFFE0A000);
  Picture("gfx/breakout/padlarge.png", 160, 20, 0xFFE0A000);
  for (int n = 1; n <= 6; ++n)
    Picture("gfx/breakout/glyph" + std::to_string(n) + ".png", 30, 30, 0xFF20A040);
  Picture("gfx/breakout/brick0.jpg", 60, 24, 0xFFD03020);
  Picture("gfx/breakout/brick1.jpg", 60, 24, 0xFF2050D0);
  Picture("gfx/breakout/back.png", 80, 60, 0xFF102040);
  Picture("gfx/breakout/lowborder.png", 800, 50, 0xFF202020);
  Picture("gfx/breakout/scoreframe.png", 150, 40, 0xFFF0E8D0);
  Picture("gfx/buttons/stop.png", 60, 60, 0xFFC0C0C0);
  std::filesystem::create_directories(fuzz::Scratch() / "profiles");
  CProfile::SetFolderOverride(plat::FromUtf8((fuzz::Scratch() / "profiles").string()));

  plat::Config config;
  config.headless = true;
  config.clock = plat::ClockMode::Virtual;
  config.virtualStepMs = 40;  // a longer game in fewer passes
  FUZZ_CHECK(plat::Init(config));
  static World w;
  w.profile = std::make_unique<CProfile>();
  w.profile->name = L"fuzz";
  world = &w;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteScratch("data/breakout/week1/01.bro", data, size);
  CProfile& profile = *world->profile;
  profile.ResetProfile(true, true, true);
  profile.name = L"fuzz";
  profile.points = 500;  // a few spare balls
  // The game's question before it ends early is answered no; nothing else asks.
  auto game = std::make_unique<CBreakOut>();
  game->Init(&world->back, &world->window, &world->buffer, &profile);
  for (int pass = 0; pass < 400; ++pass) {
    plat::SampleClock();
    // The pad follows the first ball; a click launches it (again after a lost ball).
    int x = 400;
    if (!game->Balls().empty()) x = static_cast<int>(game->Balls().front()->sprite.CentreX());
    x = std::clamp(x, 0, plat::kPictureWidth - 1);
    game->OnPointer({PointerEvent::Action::Move, x, 500});
    if (pass % 50 == 0) game->OnPointer({PointerEvent::Action::Press, x, 500});
    plat::ClearInjected();
    if (game->Update() != SCENE_STAY) break;
    if (pass % 10 == 0) game->Draw();
  }
  game.reset();
  return 0;
}
