// The glyphs game: a few picture signs stand in a square field and light up one after another;
// then they move to a row area at random places, together with one sign that did not light up,
// and the player clicks them in the order in which they lit up (backwards from the level-up at
// seven signs on). Each sign answered correctly goes back to its place in the field.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/game_base.h"
#include "media/sprite.h"

class CEgypt : public CGameBase {
 public:
  static constexpr int kGlyphs = 11;
  static constexpr int kShowPlaces = 9;
  static constexpr int kAnswerPlaces = 8;

  struct Place {
    int x = 0, y = 0;
  };
  // Where the round's glyphs stand and light up, and where they stand while the player
  // answers, in their fixed order (each round uses them in a shuffled order).
  static constexpr std::array<Place, kShowPlaces> kShowPlaceTable = {{
      {243, 230}, {242, 303}, {243, 377}, {362, 230}, {362, 303},
      {362, 375}, {483, 228}, {488, 303}, {488, 376},
  }};
  static constexpr std::array<Place, kAnswerPlaces> kAnswerPlaceTable = {{
      {240, 80}, {320, 80}, {400, 80}, {480, 80}, {240, 150}, {320, 150}, {400, 150}, {480, 150},
  }};

  CEgypt();

  void UpdatePointer() override;
  void Draw() override;
  void NewRound() override;

  const CSprite& Glyph(int g) const { return glyphs_[static_cast<size_t>(g)]; }
  // The glyph that joins the answer without having lit up.
  int ExtraGlyph() const { return extra_; }
  // The round's show place of glyph g (its place in the presentation order), or -1.
  int ShowIndex(int g) const { return showIndex_[static_cast<size_t>(g)]; }
  // The show places in this round's order.
  const std::vector<Place>& ShowPlaces() const { return showPlaces_; }

 protected:
  void Load() override;
  bool RaiseLevel() override;
  bool ClickField(int x, int y) override;
  void AdvanceField() override;
  uint32_t PresentItem(int at, bool last) override;
  // The answer field: the glyphs shown and one more, in new places.
  void EndPresentation() override;
  const CSprite* ExpectedItem() const override;

 private:
  // The end of the presentation: the extra glyph joins, every glyph of the round moves to an
  // answer place, and Space visits them in on-screen order.
  void LayOutAnswer();
  void Answer(int g);

  std::array<CSprite, kGlyphs> glyphs_;
  std::array<int, kGlyphs> showIndex_{};
  std::vector<Place> showPlaces_;
  std::vector<Place> answerPlaces_;
  int extra_ = -1;
};
