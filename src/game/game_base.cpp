#include "game/game_base.h"

#include "platform/platform.h"

int CGameBase::Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) {
  backCanvas = back;
  windowCanvas = window;
  backBuffer = buffer;
  profile = prof;
  return 1;
}

SceneId CGameBase::Update() { return nextSceneId; }

int CGameBase::OnMouseDown(int, uint32_t) { return 1; }
int CGameBase::OnMouseUp(int, uint32_t) { return 1; }
int CGameBase::OnMouseMove(int, uint32_t) {
  UpdatePointer();
  return 1;
}
int CGameBase::OnKeyDown(int, int, uint32_t) { return 1; }
int CGameBase::OnKeyUp(int, int, uint32_t) {
  keyHeld = 0;
  return 1;
}

void CGameBase::ShowPointer(int show) {
  if (show == 1) {
    while (plat::ShowCursorStep(true) < 0) {
    }
  } else {
    while (plat::ShowCursorStep(false) >= 0) {
    }
  }
}
