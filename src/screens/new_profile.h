// The new-profile screen: a name, an optional password, a picture (man or woman) and the
// training plan (level, rounds per game, weeks), written into the shared profile and saved.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/scene_base.h"
#include "media/edit_box.h"
#include "media/label.h"
#include "media/sprite.h"

class CNewProfile final : public CSceneBase {
 public:
  static constexpr int kButtons = 13;
  enum Button {
    kLevel1 = 0, kLevel2 = 1, kLevel3 = 2,
    kRounds8 = 3, kRounds9 = 4, kRounds10 = 5,
    kWeeks3 = 6, kWeeks4 = 7, kWeeks5 = 8,
    kBoy = 9, kGirl = 10,
    kCancel = 11, kCreate = 12,
  };

  CNewProfile();

  void Draw() override;

  const CSprite& ButtonSprite(int i) const { return buttons_[static_cast<size_t>(i)]; }
  const CSprite& Tip(int i) const { return tips_[static_cast<size_t>(i)]; }
  CEditBox* NameBox() const { return nameBox_.get(); }
  CEditBox* PasswordBox() const { return passwordBox_.get(); }
  // The words over the cancel and create buttons.
  const CLabel& CancelWords() const { return cancelWords_; }
  const CLabel& CreateWords() const { return createWords_; }

  // Why a name cannot be a profile name (a language text number), or 0 when it can.
  static unsigned NameProblem(const std::wstring& name);

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;

 private:
  void Choose(int first, int count, int chosen);
  void Create();

  CSprite backdrop_;  // the landscape, so that nothing of the login shows around the form
  std::array<CSprite, kButtons> buttons_;
  std::array<CSprite, kButtons> tips_;
  CSprite nameLabel_, passwordLabel_;
  CLabel cancelWords_, createWords_;
  std::unique_ptr<CEditBox> nameBox_, passwordBox_;
};
