// The first scene of every run: a picture, the title in the run's language and a notice line,
// with the intro music, for about six seconds; then the login screen. Escape asks whether to
// stop: Yes ends the program, No lets the splash go on to the login.
#pragma once

#include <cstdint>

#include "game/game_base.h"
#include "media/sprite.h"

class CSplash final : public CGameBase {
 public:
  CSplash();

  int Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) override;
  SceneId Update() override;
  int Draw() override;
  int OnKeyDown(int key, int unused, uint32_t keyData) override;

  int Stage() const { return stage_; }
  uint32_t Deadline() const { return deadline_; }
  const CSprite& Title() const { return title_; }
  const CSprite& Notice() const { return notice_; }

 private:
  uint32_t WaitMs() const;

  CSprite title_;
  CSprite notice_;
  uint32_t deadline_ = 0;
  int stage_ = 0;
};
