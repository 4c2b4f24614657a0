// The base of every scene: the interface the frame drives, and the members it relies on.
#pragma once

#include <cstdint>

#include "app/keyboard_group.h"
#include "app/main_window.h"

class CCanvas;
class CBackBuffer;
class CProfile;

using SceneId = int;
constexpr SceneId SCENE_STAY = 19;
constexpr int kSceneCount = 19;  // ids 0 .. 18 name scenes

class CGameBase {
 public:
  CGameBase() = default;
  virtual ~CGameBase() = default;
  CGameBase(const CGameBase&) = delete;
  CGameBase& operator=(const CGameBase&) = delete;

  // Stores the four borrowed pointers, loads what the scene shows and plays; returns 1.
  virtual int Init(CCanvas* backCanvas, CCanvas* windowCanvas, CBackBuffer* backBuffer,
                   CProfile* profile);
  // Once per pass: the next SceneId (SCENE_STAY to stay).
  virtual SceneId Update();
  virtual void UpdatePointer() {}
  // Draws the whole back buffer and presents it; returns 1.
  virtual int Draw() = 0;
  virtual int OnMouseDown(int buttonState, uint32_t packedPosition);
  virtual int OnMouseUp(int buttonState, uint32_t packedPosition);
  virtual int OnMouseMove(int buttonState, uint32_t packedPosition);
  virtual int OnKeyDown(int key, int unused, uint32_t keyData);
  virtual int OnKeyUp(int key, int unused, uint32_t keyData);
  virtual int NewRound() { return 1; }
  virtual void RoundSucceeded() {}
  virtual void RoundFailed() {}

  // Shows (1) or hides (any other value) the pointer whatever earlier calls did.
  void ShowPointer(int show);

  void SetMainWindow(WindowHandle window) { mainWindow = window; }
  SceneId OwnSceneId() const { return sceneId; }

 protected:
  CCanvas* backCanvas = nullptr;
  CCanvas* windowCanvas = nullptr;
  CBackBuffer* backBuffer = nullptr;
  WindowHandle mainWindow = nullptr;
  CProfile* profile = nullptr;
  SceneId sceneId = 0;
  SceneId nextSceneId = SCENE_STAY;
  int keyHeld = 0;
  CKeyboardGroup itemGroup;
  CKeyboardGroup startGroup;
};
