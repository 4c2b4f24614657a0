// Number series of the number test: the input holds up to eighteen series files separated by a
// line "=====" (fw1a, fw1b, ... fw4b, then bw1a ... bw5b; files without a piece of their own get
// the first piece). The test is then taken on the headless platform and the virtual clock: the
// start button pressed, and the digits answered, mostly right and sometimes wrong.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "game/click_sender.h"
#include "games/number_test.h"
#include "media/canvas.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/profile.h"

namespace {

// Clicks the test sends itself (the digit keys) reach it as clicks.
struct Clicks : CClickSender {
  CGameBase* scene = nullptr;
  void SendClick(int x, int y) override {
    if (scene) scene->OnPointer({PointerEvent::Action::Press, x, y});
  }
};

struct World {
  CBackBuffer buffer;
  CCanvas back{CCanvas::Target::BackBuffer};
  CCanvas window{CCanvas::Target::Window};
  std::unique_ptr<CProfile> profile;
  Clicks clicks;
};

World* world = nullptr;

void Picture(const std::string& rel, int w, int h, uint32_t argb) {
  const std::filesystem::path path = fuzz::Scratch() / rel;
  std::filesystem::create_directories(path.parent_path());
  FUZZ_CHECK(plat::WritePng(path.string(), w, h, std::vector<uint32_t>(size_t(w) * h, argb)));
}

void Click(CGameBase& scene, float x, float y) {
  scene.OnPointer({PointerEvent::Action::Press, static_cast<int>(x), static_cast<int>(y)});
  scene.OnPointer({PointerEvent::Action::Release, static_cast<int>(x), static_cast<int>(y)});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::current_path(fuzz::Scratch());
  for (int d = 1; d <= 9; ++d) {
    Picture("gfx/numbertest/" + std::to_string(d) + "a.png", 80, 80, 0xFF3060A0);
    Picture("gfx/numbertest/" + std::to_string(d) + "b.png", 80, 80, 0xFF60A0E0);
  }
  Picture("gfx/buttons/startbutton0.png", 60, 60, 0xFF20A040);
  Picture("gfx/buttons/startbutton1.png", 60, 60, 0xFF40C060);
  Picture("gfx/buttons/stop.png", 60, 60, 0xFFC02020);
  std::filesystem::create_directories(fuzz::Scratch() / "profiles");
  CProfile::SetFolderOverride(plat::FromUtf8((fuzz::Scratch() / "profiles").string()));

  plat::Config config;
  config.headless = true;
  config.clock = plat::ClockMode::Virtual;
  config.virtualStepMs = 50;  // a longer test in fewer passes
  FUZZ_CHECK(plat::Init(config));
  static World w;
  w.profile = std::make_unique<CProfile>();
  world = &w;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  for (int direction = 0; direction < 2; ++direction) {
    for (unsigned span = 2; span <= (direction ? 6u : 5u); ++span) {
      for (int trial = 0; trial < 2; ++trial) {
        const size_t index = direction * 8 + (span - 2) * 2 + static_cast<size_t>(trial);
        std::string_view piece = fuzz::Piece(all, index);
        if (index > 0 && piece.empty()) piece = fuzz::Piece(all, 0);
        fuzz::WriteScratch(plat::ToUtf8(assets::numbertest::SeriesFile(direction, span, trial)),
                           piece);
      }
    }
  }

  // Each input starts without the results that earlier tests kept.
  std::error_code ec;
  std::filesystem::remove(fuzz::Scratch() / "profiles/numbertest.txt", ec);
  auto test = std::make_unique<CNumberTest>();
  world->clicks.scene = test.get();
  test->SetClickSender(&world->clicks);
  test->Init(&world->back, &world->window, &world->buffer, world->profile.get());
  for (int pass = 0; pass < 1200; ++pass) {
    plat::SampleClock();
    if (pass % 7 == 0) {
      if (test->Phase() == CGameBase::PHASE_READY) {
        Click(*test, 30, 530);  // the start button
      } else if (test->Phase() == CGameBase::PHASE_ANSWER) {
        const auto& sequence = test->Sequence();
        const size_t at = static_cast<size_t>(test->SequencePos());
        int digit = at < sequence.size() ? sequence[at] : 1;
        if (pass % 91 == 0 || digit < 1 || digit > 9) digit = 1 + pass % 9;  // now and then wrong
        if (pass % 2) {
          test->OnKey(plat::DigitKey(digit), true);
          test->OnKey(plat::DigitKey(digit), false);
        } else {
          const CSprite& b = test->Button(digit);
          Click(*test, b.x + 5, b.y + 5);
        }
      }
    }
    plat::ClearInjected();
    if (test->Update() != SCENE_STAY) break;
    if (pass % 20 == 0) test->Draw();
  }
  test.reset();
  world->clicks.scene = nullptr;
  return 0;
}
