// The piano game: a keyboard of fourteen white keys (F to E over two octaves); some keys light
// up and sound one after another, and the player plays them back in the same order, or, from
// the level-up at six keys on, in the reverse order. The keys can carry their note names.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_base.h"
#include "media/sound.h"
#include "media/sprite.h"

class CPiano : public CGameBase {
 public:
  static constexpr int kKeys = 14;
  static constexpr int kFirstKeyboardKey = 4, kLastKeyboardKey = 11;  // reached by Space
  static constexpr int kKeyY = 260;      // top of the lit key pictures
  static constexpr int kLabelY = 358;    // top of the note names
  static constexpr int kLitMs = 500;     // a key stays lit this long
  // Left edge of each key's lit picture, and the centre of its note name.
  static constexpr std::array<int, kKeys> kImageX = {100, 145, 190, 240, 285, 330, 380,
                                                     425, 470, 510, 550, 580, 625, 665};
  static constexpr std::array<int, kKeys> kLabelCentreX = {128, 173, 220, 267, 313, 360, 407,
                                                           453, 500, 546, 593, 640, 688, 732};
  // Where the key map lies; a point outside its picture from here is on no key.
  static constexpr int kMapX = 100, kMapY = 260;

  CPiano();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  // The key under a screen point by the key map, or -1 for none (outside the map, a pixel
  // that cannot be read, or a map value above 13).
  int KeyAt(int x, int y) const;
  const CSprite& Key(int k) const { return keys_[static_cast<size_t>(k)]; }
  const CSprite& Label(int k) const { return labels_[static_cast<size_t>(k)]; }
  bool Lit(int k) const { return keys_[static_cast<size_t>(k)].visible != 0; }
  // Whether Draw shows key k's note name now.
  bool LabelShown(int k) const;
  // The colour the last click read from the key map.
  uint32_t LastColour() const { return lastColour_; }

 protected:
  void Load() override;
  bool RaiseLevel() override;
  bool ClickField(int x, int y) override;
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  const CSprite* ExpectedItem() const override;

 private:
  // The key map's reading for a click: the key, remembering the colour read.
  int ReadKey(int x, int y);
  void LightKey(int k);

  std::array<CSprite, kKeys> keys_;        // the lit pictures, shown only while a key sounds
  std::array<CSound, kKeys> notes_;
  std::array<CSprite, kKeys> labels_;      // the note names
  std::array<CSprite, kKeys> halos_;       // the same names in the outline colour
  CSprite keyMap_;                         // never drawn: its blue values are key indexes
  uint32_t lastColour_ = 0xFF000000;
};
