#include "games/piano.h"

#include <algorithm>
#include <string>

#include "game/frame_flags.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/language.h"
#include "media/text_ids.h"
#include "platform/platform.h"
#include "profile/profile.h"

namespace {

constexpr unsigned kFloor = 3, kCeiling = 8;
constexpr unsigned kSwitchAt = 6;      // the level-up at six keys forwards turns to backwards
constexpr uint32_t kKeyStepMs = 1400;  // between the keys of a presentation
constexpr uint32_t kLastKeyMs = 800;   // after the last one
constexpr int kLabelSize = 24, kBold = 1;
constexpr int kHaloPx = 2;  // outline width around a note name

// Note names and their colours repeat every seven keys from F.
constexpr const wchar_t* kNames[7] = {L"F", L"G", L"A", L"H", L"C", L"D", L"E"};
constexpr uint32_t kColours[7] = {0xFF008000, 0xFFFF0000, 0xFFFFFF00, 0xFF0000FF,
                                  0xFF000000, 0xFF800080, 0xFFFFFFFF};
constexpr uint32_t kDarkHalo = 0xFF1F2A44, kLightHalo = 0xFFFFFFFF;

// Light letters (yellow, white) get a dark outline and dark ones a light outline, so every
// name reads on the ivory keys.
uint32_t HaloFor(uint32_t argb) {
  const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r * 299 + g * 587 + b * 114 > 160000 ? kDarkHalo : kLightHalo;
}

}  // namespace

CPiano::CPiano()
    : CGameBase(kPianoScene, {.rule = txt::kRulePiano, .ruleBackwards = txt::kRulePianoBackwards}) {
}

void CPiano::Load() {
  background.AddFrame(assets::piano::kBackground, backCanvas, 1, 0);

  const bool english = profile && profile->language.GetLanguageName() == L"english";
  for (int k = 0; k < kKeys; ++k) {
    const size_t i = static_cast<size_t>(k);
    CSprite& key = keys_[i];
    key.AddFrame(assets::piano::kKeys[i], backCanvas, 1, kLitMs);
    key.SetPosition(static_cast<float>(kImageX[i]), kKeyY);
    key.visible = 0;
    notes_[i].Open(assets::piano::kNotes[i]);

    // English names the sixth note of the scale B, other languages H.
    const std::wstring name = english && k % 7 == 3 ? L"B" : kNames[k % 7];
    const uint32_t colour = kColours[k % 7];
    for (CSprite* label : {&labels_[i], &halos_[i]}) {
      label->SetCanvas(backCanvas);
      label->SetFont(kLabelSize, kBold);
      label->SetTextColour(label == &labels_[i] ? colour : HaloFor(colour));
      label->SetText(name);
      label->SetTextPosition(static_cast<float>(kLabelCentreX[i]) - label->textWidth / 2, kLabelY);
    }
  }
  for (int k = kFirstKeyboardKey; k <= kLastKeyboardKey; ++k)
    itemGroup.Add(&keys_[static_cast<size_t>(k)]);
  keyMap_.AddFrame(assets::piano::kKeyMap, backCanvas, 0, 0);  // uncached: its pixels are read
  keyMap_.SetPosition(kMapX, kMapY);

  LoadSounds();
  LoadSpeech(true, false);
  PlayIntroMusic();
  EnterGame(kFloor, kCeiling);
  FinishLoad();
}

int CPiano::KeyAt(int x, int y) const {
  if (!keyMap_.HitTest(x, y)) return -1;
  const CImage* map = keyMap_.GetFramePicture(0);
  uint32_t colour = 0;
  if (!map || !map->Pixel(x, y, colour)) return -1;  // nothing to read there: no key
  const int k = static_cast<int>(colour & 0xFF);
  return k < kKeys ? k : -1;
}

int CPiano::ReadKey(int x, int y) {
  const CImage* map = keyMap_.GetFramePicture(0);
  uint32_t colour = 0;
  if (map && map->Pixel(x, y, colour)) lastColour_ = colour;
  return KeyAt(x, y);
}

bool CPiano::LabelShown(int k) const { return Option(opt::pianoHelp) && !Lit(k); }

void CPiano::LightKey(int k) {
  keys_[static_cast<size_t>(k)].StartAnimation(0, 1, 0, 1, 1, 0);  // lit once, then hidden
  notes_[static_cast<size_t>(k)].Play(0);
}

void CPiano::NewRound() {
  if (!BeginNewRound()) return;
  for (CSprite& key : keys_) {
    key.StopAnimation();
    key.visible = 0;
    key.SetFrame(0);
  }
  // The file is read again every round, so the melodies of a count can be edited while the
  // game runs.
  const assets::PositionFiles& field = assets::piano::kPositions;
  const PositionSet* set = ChoosePositionSet(field, true);
  sequence.clear();
  if (set) {
    for (int k : *set)
      if (k >= 0 && k < kKeys) sequence.push_back(k);  // a broken entry names no key: skipped
  }
  if (sequence.empty()) {
    // No melody for this count: distinct keys of those Space can reach, at random.
    for (int p : UsablePlaces(nullptr, items, kLastKeyboardKey - kFirstKeyboardKey + 1))
      sequence.push_back(kFirstKeyboardKey + p);
  }
}

void CPiano::AdvanceField() {
  for (CSprite& key : keys_) key.Advance();
}

uint32_t CPiano::PresentItem(int at, bool last) {
  LightKey(sequence[static_cast<size_t>(at)]);
  return last ? kLastKeyMs : kKeyStepMs;
}

bool CPiano::ClickField(int x, int y) {
  if (keyMap_.HitTest(x, y)) {
    if (Phase() == PHASE_ANSWER && sequencePos < SequenceLength()) {
      const int k = ReadKey(x, y);
      if (k < 0) return false;  // between the keys: the click ends here
      if (k == sequence[static_cast<size_t>(sequencePos)]) {
        // The key's own note stands in for the common correct sound.
        LightKey(k);
        MarkAnswer(keys_[static_cast<size_t>(k)], true);
        ItemAnsweredRight(SequenceLength());
      } else {
        AnswerWrong(keys_[static_cast<size_t>(k)]);
      }
    } else if (Phase() != PHASE_ANSWER && gDebug) {
      const int k = ReadKey(x, y);
      if (k >= 0) LightKey(k);  // try a key outside the answer, without judgement
    }
  }
  return true;
}

const CSprite* CPiano::ExpectedItem() const {
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  const int k = sequence[static_cast<size_t>(sequencePos)];
  return k >= 0 && k < kKeys ? &keys_[static_cast<size_t>(k)] : nullptr;
}

bool CPiano::RaiseLevel() {
  // Six keys forwards: on to backwards with a short melody; failures stay counted.
  if (TurnBackwardsAt(kSwitchAt)) return false;
  items = std::min(items + 1, kCeiling);
  return true;
}

void CPiano::UpdatePointer() {
  CGameBase::UpdatePointer();
  if (KeyAt(pointerX, pointerY) >= 0) plat::SetCursor(plat::Cursor::Hand);
}

void CPiano::Draw() {
  background.Draw();
  for (CSprite& key : keys_) key.Draw();
  for (int k = 0; k < kKeys; ++k) {
    if (!LabelShown(k)) continue;
    const size_t i = static_cast<size_t>(k);
    CSprite& halo = halos_[i];
    for (int dy = -kHaloPx; dy <= kHaloPx; dy += kHaloPx)
      for (int dx = -kHaloPx; dx <= kHaloPx; dx += kHaloPx)
        if (dx != 0 || dy != 0)
          halo.DrawTextAt(halo.textX + static_cast<float>(dx), halo.textY + static_cast<float>(dy));
    labels_[i].DrawText();
  }
  DrawChrome();
  Present();
}
