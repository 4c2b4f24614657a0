// The real frame on the headless backend and the virtual clock, with a small data folder of
// its own, started at one of the shell screens: tests click, type, press keys and answer
// questions as a user would, and look at the scene and the files.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/scene_table.h"
#include "data_folder.h"
#include "game/game_base.h"
#include "game/scene_base.h"
#include "media/text_ids.h"
#include "media_fixtures.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace screens_test {

// Leads to a scene on its first pass, so that the scene is made by scene switching (with its
// main window), as in a real run.
class JumpScene : public CSceneBase {
 public:
  explicit JumpScene(const SceneId* to) : CSceneBase(kSplashScene), to_(to) {}
  void Draw() override {}

 protected:
  void Load() override {}
  void Step() override { SwitchTo(*to_); }

 private:
  const SceneId* to_;
};

struct ShellOptions {
  bool debug = false;   // the "debug" word
  bool splash = false;  // start with the real first scene instead of a jump to a screen
  std::string language = "english";
  std::function<void(const DataFolder&)> prepare = nullptr;  // more data, before the start
  // The program's own generated data (gfx, sfx, speech, data beside the built program) instead
  // of the small test data, in `language`; profiles are still kept in the test's folder.
  bool installedData = false;
  std::string record = "";  // a recording of the run is written here (--record)
};

// The folder of the built program, where the data generator puts the installation data; empty
// when the data has not been generated.
inline std::filesystem::path InstalledData() {
  const std::filesystem::path dir = QM_BINARY_DIR;
  return std::filesystem::exists(dir / "data/lang/english.txt") ? dir : std::filesystem::path();
}

class Shell {
 public:
  // Text n of the test language is "T<n>", except the guided profile's name.
  static constexpr const char* kGuidedName = "Guided tour";

  explicit Shell(const std::string& tag, ShellOptions options = {}) : data_(tag) {
    if (options.installedData) {
      for (const char* part : {"gfx", "sfx", "speech"})
        LinkFolder(InstalledData() / part, data_.Root() / part);
      // The data's folders as built, in the language asked for.
      std::filesystem::create_directories(data_.Root() / "data");
      for (const auto& entry : std::filesystem::directory_iterator(InstalledData() / "data")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "profiles")
          LinkFolder(entry.path(), data_.Root() / "data" / name);
      }
      data_.WriteLines("data/lang.txt", {options.language});
    } else {
      WriteData(options.language);
    }
    if (options.prepare) options.prepare(data_);
    App::Setup setup;
    setup.options.headless = true;
    setup.options.fast = true;
    setup.options.window = true;
    setup.options.debug = options.debug;
    setup.options.seed = 1;
    setup.options.profiles = ProfileFolder();
    setup.options.record = options.record;
    // Every scene comes from the program's table; the fixture notes which id was asked for.
    setup.scenes = [this](SceneId id) {
      lastId_ = id;
      return CreateScene(id);
    };
    if (!options.splash) {
      setup.firstScene = [this] { return std::make_unique<JumpScene>(&start_); };
    }
    app_ = std::make_unique<App>(std::move(setup));
    started_ = app_->Startup();
    EXPECT_TRUE(started_);
  }
  ~Shell() { Stop(); }
  // Ends the run as closing the window would (the recording, if any, is then complete).
  void Stop() {
    if (started_) app_->Shutdown();
    started_ = false;
    CProfile::SetFolderOverride(L"");
  }

  // Leaves the first scene for a screen, once (after the profile was prepared, where a test
  // needs that).
  void Go(SceneId id) {
    start_ = id;
    app_->Pass();
    EXPECT_EQ(dynamic_cast<JumpScene*>(app_->Scene()), nullptr);
  }

  App& Frame() { return *app_; }
  CProfile& Profile() { return *app_->Profile(); }
  CSceneBase* Scene() { return static_cast<CSceneBase*>(app_->Scene()); }
  // The current scene when it is a round game, else null.
  CGameBase* Game() { return dynamic_cast<CGameBase*>(app_->Scene()); }
  template <class T>
  T* As() {
    return dynamic_cast<T*>(app_->Scene());
  }
  // The id of the scene made by the last scene switch; -1 before the first switch and when
  // there is no scene.
  SceneId CurrentId() { return Scene() ? lastId_ : -1; }
  bool Running() const { return app_->Running(); }

  std::string ProfileFolder() const { return data_.Root().string() + "/profiles/"; }
  const DataFolder& Data() const { return data_; }

  // One event in a pass of its own, and then whatever the scene queued in turn (a pointer
  // moved by the keyboard yields a mouse move).
  void Send(const plat::Event& e) {
    plat::InjectEvent(e);
    do {
      app_->Pass();
    } while (plat::PendingInjected() > 0 && app_->Running());
  }
  void Passes(int n) {
    for (int i = 0; i < n && app_->Running(); ++i) app_->Pass();
  }
  void Wait(int ms) { Passes(ms / 10); }
  void Move(int x, int y) {
    plat::Event e;
    e.kind = plat::EventKind::MouseMove;
    e.x = x;
    e.y = y;
    Send(e);
  }
  // A click after the screens' click pause (400 ms) has passed.
  void Click(int x, int y) {
    Wait(410);
    Move(x, y);
    plat::Event e;
    e.kind = plat::EventKind::MouseDown;
    e.x = x;
    e.y = y;
    e.buttons = 1;
    Send(e);
    e.kind = plat::EventKind::MouseUp;
    Send(e);
  }
  void ClickCentre(const CSprite& s) {
    Click(static_cast<int>(s.x + s.width / 2), static_cast<int>(s.y + s.height / 2));
  }
  void Key(plat::Key vk) {
    plat::Event e;
    e.kind = plat::EventKind::KeyDown;
    e.key = vk;
    Send(e);
    e.kind = plat::EventKind::KeyUp;
    Send(e);
  }
  void Type(const std::string& utf8) {
    plat::Event e;
    e.kind = plat::EventKind::Text;
    e.text = utf8;
    Send(e);
  }

  // Writes a profile's .pro file (and an empty .sta) as the program would.
  void WriteProfile(const std::wstring& name, const std::wstring& password = L"") {
    CProfile& p = Profile();
    const std::wstring keep = p.name;
    p.name = name;
    ASSERT_TRUE(p.SetPassword(password));
    ASSERT_EQ(p.SaveProfile(true, false, true), 1);
    p.name = keep;
    p.password.clear();
  }

  static std::wstring T(unsigned n) { return L"T" + std::to_wstring(n); }

 private:
  void WriteData(const std::string& language) {
    std::vector<std::string> lines;
    for (unsigned n = 0; n < txt::kCount; ++n)
      lines.push_back(n == txt::kGuidedProfile ? kGuidedName : "T" + std::to_string(n));
    std::string lowered = language;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    data_.WriteLines("data/lang.txt", {language});
    data_.WriteLines("data/lang/" + lowered + ".txt", lines);
    const auto png = [this](const std::string& path, int w, int h, uint32_t argb) {
      std::filesystem::create_directories((data_.Root() / path).parent_path());
      ASSERT_TRUE(media_test::WriteSolidPng((data_.Root() / path).string(), w, h, argb));
    };
    png("gfx/login/window.png", 390, 410, 0xFFF0F0F0);
    png("gfx/login/default.png", 50, 50, 0xFF8080FF);
    png("gfx/login/selected.png", 270, 54, 0xFFFFE080);
    png("gfx/login/end.png", 70, 40, 0xFFFF8080);
    png("gfx/login/saveas.png", 70, 40, 0xFF80FF80);
    png("gfx/login/password.png", 400, 150, 0xFFF0F0F0);
    png("gfx/newprofile/background.png", 400, 300, 0xFFF0F0F0);
    for (const char* stem : {"lev1btn", "lev2btn", "lev3btn", "8rounds", "9rounds", "10rounds",
                             "3weeks", "4weeks", "5weeks", "boybtn", "girlbtn"}) {
      png(std::string("gfx/newprofile/") + stem + "0.png", 55, 55, 0xFFC0C0C0);
      png(std::string("gfx/newprofile/") + stem + "1.png", 55, 55, 0xFF40C040);
    }
    // One brick, so that the reward game has a level to open.
    data_.WriteLines("data/breakout/week1/01.bro", {"", "0", "0", "98", "102"});
    png("gfx/breakout/brick0.jpg", 76, 32, 0xFFC04040);
    png("gfx/menu/background.jpg", 800, 600, 0xFF206020);  // a PNG under that name decodes too
    png("gfx/menu/box.png", 80, 90, 0xFFFFD700);
    png("gfx/buttons/stop.png", 55, 55, 0xFFFF0000);
    png("gfx/buttons/options.png", 55, 55, 0xFF0000FF);
    for (int g = 1; g <= 9; ++g) {
      const std::string stem = "gfx/menu/game0" + std::to_string(g);
      png(stem + "a.png", 180, 180, 0xFF00FF00);
      png(stem + "b.png", 180, 180, 0xFF808080);
      png(stem + "c.png", 180, 180, 0xFFFFFF00);
    }
  }

  DataFolder data_;
  std::unique_ptr<App> app_;
  bool started_ = false;
  SceneId start_ = SCENE_STAY;
  SceneId lastId_ = -1;
};

}  // namespace screens_test
