// The first scene of every run: a picture, the title in the run's language and a notice line,
// with the intro music, for about six seconds; then the login screen. Escape asks whether to
// stop: Yes ends the program, No lets the splash go on to the login.
#pragma once

#include <cstdint>

#include "game/scene_base.h"
#include "media/sound.h"
#include "media/sprite.h"

class CSplash final : public CSceneBase {
 public:
  CSplash();

  void Draw() override;

  const CSprite& Title() const { return title_; }
  const CSprite& Notice() const { return notice_; }

 protected:
  void Load() override;
  void Step() override;
  void KeyPressed(plat::Key key) override;

 private:
  uint32_t WaitMs() const;

  CSprite title_;
  CSprite notice_;
  CSound music_;
  uint32_t deadline_ = 0;
  int stage_ = 0;
};
