/*
 * Lays out two centred lines of text once in Init, redraws them through the back buffer on each
 * Draw, and answers a click or Escape by noting the id of the next scene.
 */
#include "app/interim_scene.h"

#include "media/canvas.h"
#include "platform/platform.h"

CInterimScene::CInterimScene(SceneId id, std::wstring name, SceneId onClick, SceneId onEscape)
    : name_(std::move(name)), onClick_(onClick), onEscape_(onEscape) {
  // The first scene's -1 is stored as 0.
  sceneId = id < 0 ? 0 : id;
}

int CInterimScene::Init(CCanvas* back, CCanvas* window, CBackBuffer* buffer, CProfile* prof) {
  CGameBase::Init(back, window, buffer, prof);
  title_.SetCanvas(backCanvas);
  title_.SetFont(48, 1);
  title_.SetTextColour(0xFF1E3A5F);
  title_.SetText(name_);
  title_.CentreTextIn(plat::kPictureWidth);
  // Half the text height is taken off so that the title's middle, not its top, lies at y = 300;
  // the x from the centring just before is kept.
  title_.SetTextPosition(title_.textX, 300 - title_.textHeight * 0.5f);
  hint_.SetCanvas(backCanvas);
  hint_.SetFont(22, 0);
  hint_.SetTextColour(0xFF4A5A6A);
  hint_.SetText(L"Click or press Escape to go on");
  hint_.CentreTextIn(plat::kPictureWidth);
  hint_.SetTextPosition(hint_.textX, 360);
  return 1;
}

int CInterimScene::Draw() {
  backCanvas->Clear(0xFFF3EEDC);
  title_.DrawText();
  hint_.DrawText();
  // Both texts are complete in the back buffer before it is copied to the window.
  windowCanvas->DrawImage(*backBuffer, 0, 0, plat::kPictureWidth, plat::kPictureHeight);
  return 1;
}

int CInterimScene::OnMouseDown(int, uint32_t) {
  nextSceneId = onClick_;
  return 1;
}

int CInterimScene::OnKeyDown(int key, int, uint32_t) {
  if (key == plat::vk::Escape) nextSceneId = onEscape_;
  return 1;
}
