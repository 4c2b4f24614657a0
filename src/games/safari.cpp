#include "games/safari.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame_flags.h"
#include "game/position_set.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/random.h"
#include "media/text_ids.h"
#include "platform/platform.h"

namespace {

constexpr unsigned kFloor = 3, kCeiling = 10;
constexpr uint32_t kAnimalStepMs = 1400;    // between the animals of a presentation
constexpr uint32_t kAfterLastMs = 1000;     // after the last animal's sound
constexpr uint32_t kMinSpotlightMs = 1200;  // an animal stays in the light at least this long

// Each animal's frame durations and place, in the order of assets::safari (its frames and call).
struct AnimalSpec {
  int defaultMs;
  std::array<std::pair<int, int>, 2> changed;  // (frame, ms); a frame of -1 changes nothing
  int x, y;
};

constexpr std::array<AnimalSpec, CSafari::kAnimals> kSpecs = {{
    {200, {{{0, 100}, {1, 300}}}, 100, 55},   // parrot
    {0, {{{1, 500}, {-1, 0}}}, 335, 80},      // buffalo
    {100, {{{2, 700}, {-1, 0}}}, 550, 35},    // elephant
    {0, {{{1, 500}, {-1, 0}}}, 100, 205},     // lion
    {100, {{{2, 300}, {4, 200}}}, 330, 190},  // zebra
    {400, {{{-1, 0}, {-1, 0}}}, 585, 230},    // monkey
    {300, {{{-1, 0}, {-1, 0}}}, 90, 315},     // flamingo
    {100, {{{-1, 0}, {-1, 0}}}, 305, 350},    // wasp
    {100, {{{-1, 0}, {-1, 0}}}, 565, 345},    // snake
    {300, {{{-1, 0}, {-1, 0}}}, 185, 490},    // frog
}};

}  // namespace

// The phase sign right of the frog's pond, which reaches x 296 below the field.
CSafari::CSafari() : CGameBase(kSafariScene, {.phaseSignX = 300, .rule = txt::kRuleSafari}) {}

void CSafari::Load() {
  background.AddFrame(assets::safari::kBackground, backCanvas, 1, 0);
  for (int k = 0; k < kAnimals; ++k) {
    const AnimalSpec& animalInfo = kSpecs[static_cast<size_t>(k)];
    CSprite& animal = animals_[static_cast<size_t>(k)];
    animal.AddFrames(assets::safari::kAnimals[static_cast<size_t>(k)].pattern, backCanvas, 1,
                     animalInfo.defaultMs);
    for (const auto& [frame, ms] : animalInfo.changed)
      if (frame >= 0) animal.SetFrameDuration(frame, ms);
    animal.SetPosition(static_cast<float>(animalInfo.x), static_cast<float>(animalInfo.y));
    sounds_[static_cast<size_t>(k)].Open(assets::safari::kCalls[static_cast<size_t>(k)]);
  }

  LoadSounds();
  LoadSpeech(false, false);
  PlayIntroMusic();
  EnterGame(kFloor, kCeiling);
  // The field's size by the training level, then large enough for the animals to remember.
  visible = StartLevelIs(L"3") ? 10 : StartLevelIs(L"2") ? 8 : 6;
  if (visible < items) visible = items < 9 ? 8 : 10;
  FinishLoad();
}

void CSafari::NewRound() {
  if (!BeginNewRound()) return;
  for (CSprite& animal : animals_) {
    animal.StopAnimation();
    animal.SetFrame(0);
    animal.visible = 0;
  }

  // The set names animals; an entry that names none, or one named twice, is replaced by
  // another animal (see UsablePlaces), so a broken file never indexes past the ten.
  const assets::PositionFiles& field = assets::safari::kPositions;
  const PositionSet* set = ChoosePositionSet(field);
  sequence = UsablePlaces(set, set ? set->size() : items, kAnimals);
  for (int k : sequence) animals_[static_cast<size_t>(k)].visible = 1;

  // Distractors up to the field's size, from the animals not in the sequence.
  const size_t shown = sequence.size();
  if (visible > shown) {
    std::vector<int> others;
    for (int k = 0; k < kAnimals; ++k)
      if (!animals_[static_cast<size_t>(k)].visible) others.push_back(k);
    ShuffleEntries(others);
    const size_t extra = std::min<size_t>(visible - shown, others.size());
    for (size_t i = 0; i < extra; ++i) animals_[static_cast<size_t>(others[i])].visible = 1;
  }

  itemGroup.Clear();
  for (CSprite& animal : animals_)
    if (animal.visible) itemGroup.Add(&animal);
}

void CSafari::Act(int k) { animals_[static_cast<size_t>(k)].StartAnimation(0, 0, 0, 1, 1, 0); }

void CSafari::AdvanceField() {
  for (CSprite& animal : animals_) animal.Advance();
}

uint32_t CSafari::PresentItem(int at, bool last) {
  const int k = sequence[static_cast<size_t>(at)];
  Act(k);
  CSound& sound = sounds_[static_cast<size_t>(k)];
  sound.Play(0);
  SpotlightUntil(animals_[static_cast<size_t>(k)],
                 Now() + std::clamp(static_cast<uint32_t>(std::max(sound.GetLength(0), 0)),
                                    kMinSpotlightMs, kAnimalStepMs));
  return last ? static_cast<uint32_t>(sound.GetLength(0)) + kAfterLastMs : kAnimalStepMs;
}

void CSafari::EndPresentation() { FinishPresentation(false); }

bool CSafari::ClickField(int x, int y) {
  const bool answering = Phase() == PHASE_ANSWER;
  for (int k = 0; k < kAnimals; ++k) {
    CSprite& animal = animals_[static_cast<size_t>(k)];
    if (!animal.visible || animal.FrameCount() == 0 || !animal.HitTest(x, y)) continue;
    if (answering && Phase() == PHASE_ANSWER && sequencePos < SequenceLength()) {
      if (k == sequence[static_cast<size_t>(sequencePos)]) {
        AnswerCorrect(animal);
        Act(k);
      } else {
        AnswerWrong(animal);
      }
    } else if (gDebug && !answering) {
      Act(k);
      sounds_[static_cast<size_t>(k)].Play(0);
    }
  }
  return true;
}

const CSprite* CSafari::Playing() const { return Spotlit(); }

const CSprite* CSafari::ExpectedItem() const {
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  return &animals_[static_cast<size_t>(sequence[static_cast<size_t>(sequencePos)])];
}

bool CSafari::RaiseLevel() {
  // A field without distractors grows first.
  if ((items == 6 && visible == 6) || (items == 8 && visible == 8)) visible += 2;
  items = std::min({items + 1, visible, kCeiling});
  return true;
}

void CSafari::UpdatePointer() {
  CGameBase::UpdatePointer();
  for (const CSprite& animal : animals_)
    if (animal.visible && animal.FrameCount() > 0 && animal.HitTest(pointerX, pointerY))
      plat::SetCursor(plat::Cursor::Hand);
}

void CSafari::Draw() {
  background.Draw();
  const bool outlines = gDebug && infoShown;
  DrawSpotlight();
  for (CSprite& animal : animals_) {
    animal.Draw();
    if (outlines && animal.visible) animal.DrawOutline(0);
  }
  DrawChrome();
  Present();
}
