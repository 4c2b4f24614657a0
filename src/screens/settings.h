// The settings hub: switches the nine options on and off, resets them, shows the credits,
// leads to the statistics, the result screen and the game selection, and begins a new
// programme for the profile (behind a question; the programme so far is kept). The options are
// saved when the screen is left, whatever the way out.
#pragma once

#include <array>

#include "game/scene_base.h"
#include "media/label.h"
#include "media/sound.h"
#include "media/sprite.h"

class CMainSettingsMenu final : public CSceneBase {
 public:
  static constexpr int kButtons = 15;
  // Buttons 3 to 10 switch options 0 to 7, button 14 the spoken words shown (it stands after
  // the new programme's button, the fifteenth in the rows).
  static constexpr int kFirstSwitch = 3, kLastSwitch = 10, kShowWords = 14;

  CMainSettingsMenu();
  ~CMainSettingsMenu() override;

  void Draw() override;

  bool CreditsShown() const { return creditsShown_; }
  const CSprite& Button(int i) const { return buttons_[static_cast<size_t>(i)]; }
  const CSprite& Credits() const { return credits_; }
  // The fifteenth button, after the reset: a new programme.
  const CSprite& NewProgrammeButton() const { return newProgramme_; }
  // The words under each button, and under the new programme's.
  const CLabel& Words(int i) const { return words_[static_cast<size_t>(i)]; }
  const CLabel& NewProgrammeWords() const { return newProgrammeWords_; }

 protected:
  void Load() override;
  void Step() override;
  void PointerPressed(int x, int y) override;
  void PointerMoved(int x, int y) override;
  void KeyPressed(plat::Key key) override;

 private:
  void SaveOptions();
  void ShowCredits();
  void HideCredits();
  void ResetOptions();
  void BeginNewProgramme();
  // The option a button switches (buttons 3 to 10 and 14), or null.
  int* Switch(int button);

  CSprite offMark_, credits_;
  CSound click_;
  std::array<CSprite, kButtons> buttons_;
  CSprite newProgramme_;
  std::array<CLabel, kButtons> words_;
  CLabel newProgrammeWords_, backWords_;
  bool creditsShown_ = false;
};
