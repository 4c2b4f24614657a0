// The base of every scene: the interface the frame drives, turned into the hooks a scene
// overrides, and what every scene has: its own id, the borrowed pointers, the scene it leads
// to, the keys held, a keyboard group, the click sender, the click pause, the captions of its
// speech and the guided profile's spoken introduction. The screens derive from it directly;
// the round games from CGameBase (game/game_base.h), which adds the round cycle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/keyboard_group.h"
#include "game/scene.h"
#include "game/scene_ids.h"
#include "media/captions.h"
#include "media/sprite.h"

class CCanvas;
class CBackBuffer;
class CProfile;
class CIntroSpeech;
class CSound;

class CSceneBase : public CScene {
 public:
  // The scene's own id (kSplashScene for the first scene, which no id leads to).
  explicit CSceneBase(SceneId id);
  ~CSceneBase() override;
  CSceneBase(const CSceneBase&) = delete;
  CSceneBase& operator=(const CSceneBase&) = delete;

  // Stores the four borrowed pointers, then Load.
  void Init(CCanvas* backCanvas, CCanvas* windowCanvas, CBackBuffer* backBuffer,
            CProfile* profile) final;
  // The keyboard group clicks through it too.
  void SetClickSender(CClickSender* sender) override;
  // Steps the spoken introduction, then Step; the scene SwitchTo named (SCENE_STAY to stay).
  SceneId Update() final;
  // A press of the pointer's button goes to PointerPressed, a move to PointerMoved; a release
  // does nothing.
  void OnPointer(const PointerEvent& event) final;
  // A key that goes down goes to KeyPressed; one that goes up is no longer held.
  void OnKey(plat::Key key, bool down) final;

  SceneId Id() const { return id_; }
  // The scene this pass leads to: SCENE_STAY until SwitchTo named another.
  SceneId NextScene() const { return next_; }
  // Shows (1) or hides (any other value) the pointer whatever earlier calls did.
  void ShowPointer(int show);
  // Space steps through it, Enter clicks its current item.
  const CKeyboardGroup& ItemGroup() const { return itemGroup; }
  // The guided profile's spoken introduction, once StartIntroSpeech started it; else null.
  const CIntroSpeech* IntroSpeech() const { return introSpeech_.get(); }
  // The captions of the scene's speech (null before it watched any), and where they stand.
  const CCaptions* Captions() const { return captions_.get(); }
  virtual CaptionPlace CaptionArea() const;
  // The rule shown over the captions, in one line; empty in a scene without one.
  virtual std::wstring ShownRule() const { return {}; }

 protected:
  // ---- the hooks ----
  // Loads what the scene shows and plays; the borrowed pointers are stored.
  virtual void Load() = 0;
  // The scene's own work of each pass, between the input and the drawing.
  virtual void Step() {}
  // A press of the pointer's button at (x, y), and a move of the pointer to (x, y).
  virtual void PointerPressed(int, int) {}
  virtual void PointerMoved(int, int) {}
  // A key went down; it is held until it goes up.
  virtual void KeyPressed(plat::Key) {}

  // ---- leaving ----
  // At the end of this pass the frame switches to `next` (SCENE_STAY: stay after all).
  void SwitchTo(SceneId next) { next_ = next; }
  // The stop question. True on Yes.
  bool AskStop();

  // ---- input ----
  // Whether this key-down acts: the first since the last key-up. A key held down, and any key
  // pressed while one is, acts no more until a key goes up. Notes a key held.
  bool TakeKeyDown();
  // Whether this key-down of `key` is its first since it was let go, noting it held. Each key is
  // held on its own (TakeKeyDown holds back every key while any is down).
  bool FirstPress(plat::Key key);
  // A screen's keys: Space steps itemGroup, Enter clicks its current item, Escape leads to
  // `escapeTo`. False for any other key.
  bool ScreenKey(plat::Key key, SceneId escapeTo);
  // The click pause: at most one accepted click per 400 ms.
  bool ClickAllowed();
  // A click at a picture position, sent through the click sender as a real one would be.
  void SendClick(int x, int y);

  // ---- what a scene reads ----
  uint32_t Now() const;
  // Text `number` of the profile's language; empty without a profile.
  std::wstring Text(unsigned number) const;
  bool Option(int index) const;
  // A key for plat::WarnOncePerKey that is reported once per scene object: a scene made
  // again reports again, as a new game on the same files does.
  std::string ReportKey(const std::wstring& what) const;

  // ---- speech and drawing ----
  // The spoken introduction of scene s for the guided profile; false when it does not apply.
  bool StartIntroSpeech(SceneId s);
  // Stops the spoken introduction, if it was started.
  void StopIntroSpeech();
  // Shows the words of the clips of `set` while they play (when the profile shows spoken
  // words, or `always`); the set lives as long as the scene or is forgotten first.
  void WatchCaptions(CSound& set, bool always = false);
  void ForgetCaptions(const CSound& set);
  // The scene's captions, made at the first call.
  CCaptions& OwnCaptions();
  // Draws the captions and the rule over the picture, then shows the back buffer.
  void Present();
  // Whether a picture of the scene has been shown.
  bool Presented() const { return presented_; }

  // ---- the members every scene draws and reads with (stored by Init) ----
  CCanvas* backCanvas = nullptr;
  CCanvas* windowCanvas = nullptr;
  CBackBuffer* backBuffer = nullptr;
  CProfile* profile = nullptr;
  CKeyboardGroup itemGroup;
  CSprite background;

 private:
  static unsigned NextSerial();

  const SceneId id_;
  SceneId next_ = SCENE_STAY;
  CClickSender* clickSender_ = nullptr;
  bool keyHeld_ = false;
  std::vector<plat::Key> heldKeys_;  // the keys FirstPress noted down and not yet let go
  uint32_t nextClickTime_ = 0;
  std::unique_ptr<CIntroSpeech> introSpeech_;
  std::unique_ptr<CCaptions> captions_;
  bool presented_ = false;
  const unsigned serial_;  // this scene object among those made in the run
};
