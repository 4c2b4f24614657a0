// A scene whose class is not built yet: it shows its folder name on a plain background and
// leaves on a click or Escape.
#pragma once

#include <string>

#include "game/game_base.h"
#include "media/sprite.h"

class CInterimScene final : public CGameBase {
 public:
  // id: the scene's own id (-1 for the first scene); next: where a click or Escape leads.
  CInterimScene(SceneId id, std::wstring name, SceneId onClick, SceneId onEscape);

  int Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) override;
  int Draw() override;
  int OnMouseDown(int buttonState, uint32_t packedPosition) override;
  int OnKeyDown(int key, int unused, uint32_t keyData) override;

 private:
  std::wstring name_;
  SceneId onClick_, onEscape_;
  CSprite title_;
  CSprite hint_;
};
