// What the frame and the scenes share about scenes: the ids that name them and each scene's
// facts, its folder name among them (game/scene_ids.h, from the scene table
// media/scene_list.h), and the interface through which the frame drives a scene. Which class
// each id makes is src/app/scene_table.h; every scene derives from CGameBase
// (game/game_base.h), which implements this interface.
#pragma once

#include <cstdint>

#include "game/main_window.h"
#include "game/scene_ids.h"

class CCanvas;
class CBackBuffer;
class CProfile;

// What the main loop calls on the scene it runs: Init once, then per pass the input handlers,
// Update and, while the scene stays, Draw.
class CScene {
 public:
  virtual ~CScene() = default;

  // Stores the four borrowed pointers, loads what the scene shows and plays; returns 1.
  virtual int Init(CCanvas* backCanvas, CCanvas* windowCanvas, CBackBuffer* backBuffer,
                   CProfile* profile) = 0;
  // The window the scene asks for the pointer and the keyboard focus.
  virtual void SetMainWindow(WindowHandle window) = 0;
  // Once per pass: the next SceneId (SCENE_STAY to stay).
  virtual SceneId Update() = 0;
  // Draws the whole back buffer and presents it; returns 1.
  virtual int Draw() = 0;
  // Pointer buttons and moves, at a packed position (game/main_window.h).
  virtual int OnMouseDown(int buttonState, uint32_t packedPosition) = 0;
  virtual int OnMouseUp(int buttonState, uint32_t packedPosition) = 0;
  virtual int OnMouseMove(int buttonState, uint32_t packedPosition) = 0;
  // Keys, by the key codes of platform/platform.h.
  virtual int OnKeyDown(int key, int unused, uint32_t keyData) = 0;
  virtual int OnKeyUp(int key, int unused, uint32_t keyData) = 0;
};
