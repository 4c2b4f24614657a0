// The password entry: asks for the password of the profile that was just loaded; the right one
// leads to the menu, going back to the login screen.
#pragma once

#include <memory>

#include "game/scene_base.h"
#include "media/edit_box.h"
#include "media/label.h"
#include "media/sprite.h"

class CEnterPassword final : public CSceneBase {
 public:
  CEnterPassword();

  void Draw() override;

  CEditBox* Box() const { return box_.get(); }
  const CSprite& BackArea() const { return backArea_; }
  const CSprite& OkArea() const { return okArea_; }
  // The message under the box after a wrong password, until the next one is typed; from the
  // second wrong try on it looks different and counts the tries.
  bool WrongShown() const { return wrongShown_; }
  const CLabel& WrongMessage() const { return wrong_; }
  int WrongTries() const { return wrongTries_; }
  // Whose password is asked for, over the dialog.
  const CLabel& ProfileName() const { return name_; }

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;

 private:
  void Confirm();
  void SayWrong();

  CSprite backdrop_;  // the landscape, so that nothing of the login shows around the dialog
  CSprite backArea_, okArea_;
  CSprite backTip_, okTip_;
  CSprite prompt_;
  CLabel wrong_, name_;
  bool wrongShown_ = false;
  int wrongTries_ = 0;
  float wrongTop_ = 0;
  std::unique_ptr<CEditBox> box_;
};
