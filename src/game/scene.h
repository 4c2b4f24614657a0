// What the frame and the scenes share about scenes: the ids that name them and each scene's
// facts, its folder name among them (game/scene_ids.h, from the scene table
// media/scene_list.h), and the interface through which the frame drives a scene. Which class
// each id makes is src/app/scene_table.h; every scene derives from CSceneBase
// (game/scene_base.h), which implements this interface, the round games through CGameBase
// (game/game_base.h).
#pragma once

#include "game/click_sender.h"
#include "game/scene_ids.h"
#include "platform/platform.h"

class CCanvas;
class CBackBuffer;
class CProfile;

// The pointer on the picture: its button pressed or released, or the pointer moved, at a
// position in picture pixels.
struct PointerEvent {
  enum class Action { Press, Release, Move };
  Action action = Action::Move;
  int x = 0, y = 0;
};

// What the main loop calls on the scene it runs: Init once, then per pass the input, Update
// and, while the scene stays, Draw.
class CScene {
 public:
  virtual ~CScene() = default;

  // Stores the four borrowed pointers and loads what the scene shows and plays.
  virtual void Init(CCanvas* backCanvas, CCanvas* windowCanvas, CBackBuffer* backBuffer,
                    CProfile* profile) = 0;
  // What the scene sends its own clicks through; given before Init (the first scene gets
  // none).
  virtual void SetClickSender(CClickSender* sender) = 0;
  // Once per pass: the next SceneId (SCENE_STAY to stay).
  virtual SceneId Update() = 0;
  // Draws the whole back buffer and presents it.
  virtual void Draw() = 0;
  // The pointer on the picture (the backdrop around it reaches no scene).
  virtual void OnPointer(const PointerEvent& event) = 0;
  // A key went down (`down`) or up.
  virtual void OnKey(plat::Key key, bool down) = 0;
};
