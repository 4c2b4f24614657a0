#include "games/sea.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame_flags.h"
#include "game/scene_ids.h"
#include "media/asset_table.h"
#include "media/language.h"
#include "media/random.h"
#include "media/text_ids.h"
#include "platform/platform.h"

namespace {

constexpr unsigned kFloor = 3, kCeiling = 10;
constexpr int kFrameMs = 500;  // each swimming frame, normal and lit
constexpr int kBubbleFrameMs = 400;
constexpr uint32_t kLitMs = 1400;  // a presented fish glows this long
constexpr uint32_t kAnsweredLitMs = 500;
constexpr uint32_t kFishStepMs = 1500;  // between the fish of a presentation, and after the last
constexpr float kDartSpeed = 300;       // a fish of a solved round leaves the tank this fast
constexpr float kBubbleRise = 20;       // pixels per second
constexpr float kScreenWidth = 800;

// A swimming speed in pixels per second, to the right (+1) or to the left (-1).
float SwimSpeed(int towards) { return static_cast<float>(towards * RandomInRange(30, 35)); }

}  // namespace

// The ring of the show-correct marker is an oval, the shape of a fish.
CSea::CSea()
    : CGameBase(kSeaScene,
                {.showCorrectFrames = assets::sea::kShowCorrect.pattern, .rule = txt::kRuleSea}) {}

void CSea::Load() {
  background.AddFrame(assets::sea::kBackground, backCanvas, 1, 0);
  for (int k = 0; k < kFish; ++k) {
    const size_t i = static_cast<size_t>(k);
    fish_[i].AddFrames(assets::sea::kFish[i].pattern, backCanvas, 1, kFrameMs);
    lit_[i].AddFrames(assets::sea::kLitFish[i].pattern, backCanvas, 1, kFrameMs);
  }
  bubbles_.AddFrames(assets::sea::kBubbles.pattern, backCanvas, 1, kBubbleFrameMs);
  bubbles_.StartAnimation(1, 0, 0, 0, 1, 0);

  LoadSounds(assets::sea::kBubbleSound);
  LoadSpeech(false, false);
  PlayIntroMusic();
  EnterGame(kFloor, kCeiling);
  // The tank's size by the training level, then large enough for the fish to remember.
  visible = StartLevelIs(L"3") ? 8 : StartLevelIs(L"2") ? 6 : 4;
  if (visible < items) {
    if (items > 4) visible = 6;
    if (items > 6) visible = 8;
    if (items > 8) visible = 10;
  }
  FinishLoad();
}

bool CSea::Clickable(int k) const {
  const CSprite& f = fish_[static_cast<size_t>(k)];
  return f.visible && f.FrameCount() > 0;
}

void CSea::NewRound() {
  if (!BeginNewRound()) return;
  for (int k = 0; k < kFish; ++k) {
    CSprite& f = fish_[static_cast<size_t>(k)];
    f.StopAnimation();
    f.SetFrame(kFacingRight);
    f.visible = 0;
    active_[static_cast<size_t>(k)] = false;
    f.SetPosition(static_cast<float>(kStartX[static_cast<size_t>(k)]),
                  static_cast<float>(kStartY[static_cast<size_t>(k)]));
    f.SetVelocity(SwimSpeed(1), 0);
    heading_[static_cast<size_t>(k)] = 1;
    f.Unfreeze();
    f.tags[0] = -1;
    lit_[static_cast<size_t>(k)].visible = 0;
  }
  const int inTank = std::min(static_cast<int>(visible), kFish);
  for (int k = 0; k < inTank; ++k) {
    fish_[static_cast<size_t>(k)].visible = 1;
    active_[static_cast<size_t>(k)] = true;
  }

  // The round's fish in a random order; a fish without a picture could never be clicked, so
  // it is left out of the sequence.
  std::vector<int> order;
  for (int k = 0; k < inTank; ++k) order.push_back(k);
  ShuffleEntries(order);
  sequence.clear();
  for (int k : order) {
    if (sequence.size() >= items) break;
    if (!Clickable(k)) continue;
    fish_[static_cast<size_t>(k)].tags[0] = k;
    sequence.push_back(k);
  }

  itemGroup.Clear();
  for (int k = 0; k < kFish; ++k)
    if (Clickable(k)) itemGroup.Add(&fish_[static_cast<size_t>(k)]);
  bubbles_.visible = 0;
}

void CSea::Turn(int k, int towards) {
  CSprite& f = fish_[static_cast<size_t>(k)];
  f.SetVelocity(0, 0);
  f.SetFrame(towards > 0 ? kTurningRight : kTurningLeft);
  f.StartAnimation(1, 0, 0, 0, 1, 0);
  heading_[static_cast<size_t>(k)] = towards;
}

float CSea::RoomAhead(int k) const {
  const CSprite& f = fish_[static_cast<size_t>(k)];
  float room = kScreenWidth;
  for (int j = 0; j < kFish; ++j) {
    const CSprite& o = fish_[static_cast<size_t>(j)];
    if (j == k || !o.visible || !active_[static_cast<size_t>(j)]) continue;
    if (!(f.y < o.y + o.height && o.y < f.y + f.height)) continue;  // other rows
    if (f.velocityX > 0 && o.x > f.x) room = std::min(room, o.x - (f.x + f.width));
    if (f.velocityX < 0 && o.x < f.x) room = std::min(room, f.x - (o.x + o.width));
  }
  return room;
}

void CSea::Swim() {
  if (plat::ClockPast(litUntil_))
    for (CSprite& lit : lit_) lit.visible = 0;
  for (int k = 0; k < kFish; ++k) {
    CSprite& f = fish_[static_cast<size_t>(k)];
    CSprite& lit = lit_[static_cast<size_t>(k)];
    const float before = f.x;
    f.Advance();
    // Out of sight (a fish that darted away): it stays where it is.
    if (f.x + f.width < 0 || f.x > kScreenWidth) f.SetVelocity(0, 0);
    if (f.visible && active_[static_cast<size_t>(k)]) {
      if (f.velocityX != 0 && !f.IsFrozen() && RoomAhead(k) < kKeepApart) {
        f.x = before;  // this pass's stroke would bring it too close
        Turn(k, f.velocityX > 0 ? -1 : 1);
      }
      if (f.x < kLeftWall) {
        f.x = kLeftWall;
        Turn(k, 1);
      }
      if (f.x + f.width > kRightWall) {
        f.x = kRightWall - f.width;
        Turn(k, -1);
      }
      // A turn is done when the fish faces the way it turned to.
      const int towards = heading_[static_cast<size_t>(k)];
      if (f.velocityX == 0 && f.GetFrame() == (towards > 0 ? kFacingRight : kFacingLeft)) {
        f.SetVelocity(SwimSpeed(towards), 0);
        f.StopAnimation();
      }
    }
    lit.SetPosition(f.x, f.y);
    lit.SetFrame(f.GetFrame());
  }
  bubbles_.Advance();
}

void CSea::LightUp(int k, uint32_t until) {
  litUntil_ = until;
  lit_[static_cast<size_t>(k)].visible = 1;
}

void CSea::AdvanceField() { Swim(); }

uint32_t CSea::PresentItem(int at, bool) {
  const int k = sequence[static_cast<size_t>(at)];
  const CSprite& f = fish_[static_cast<size_t>(k)];
  LightUp(k, Now() + kLitMs);
  // The bubbles rise from the fish's mouth: at its front, or its middle while it turns.
  float bx = f.x + f.width * 0.5f;
  if (f.GetFrame() == kFacingRight) bx = f.x + f.width;
  if (f.GetFrame() == kFacingLeft) bx = f.x;
  bubbles_.SetPosition(bx - bubbles_.width * 0.5f, f.y + f.height / 4);
  bubbles_.SetVelocity(f.velocityX, -kBubbleRise);
  bubbles_.visible = 1;
  Sounds().item.Play(0);
  return kFishStepMs;
}

void CSea::EndPresentation() {
  bubbles_.visible = 0;
  FinishPresentation(false);
}

void CSea::AnswerTimedOut() { HoldStillForTheHint(); }

void CSea::HoldStillForTheHint() {
  if (!Option(opt::showCorrect)) return;
  for (CSprite& f : fish_) f.Freeze();
}

void CSea::DartAway() {
  for (int k = 0; k < kFish; ++k) {
    CSprite& f = fish_[static_cast<size_t>(k)];
    if (f.Value() < 0) continue;
    f.StopAnimation();
    if (f.velocityX > 0) {
      f.SetFrame(kFacingRight);
      f.SetVelocity(kDartSpeed, 0);
    } else {
      f.SetFrame(kFacingLeft);
      f.SetVelocity(-kDartSpeed, 0);
    }
    active_[static_cast<size_t>(k)] = false;
  }
}

bool CSea::ClickField(int x, int y) {
  if (Phase() == PHASE_ANSWER && sequencePos < SequenceLength()) {
    // Fish overlap while they swim: a click that hits the expected fish counts for it, even
    // when it hits another one too.
    const int expected = sequence[static_cast<size_t>(sequencePos)];
    bool matched = false;
    const CSprite* other = nullptr;  // the first other fish the click hit
    for (int k = 0; k < kFish && !matched; ++k) {
      const CSprite& f = fish_[static_cast<size_t>(k)];
      if (!Clickable(k) || !f.HitTest(x, y)) continue;
      if (f.Value() != expected) {
        if (!other) other = &f;
        continue;
      }
      matched = true;
      const bool complete = AnswerCorrect(f);
      LightUp(k, Now() + kAnsweredLitMs);
      if (complete) DartAway();
    }
    if (!matched && other) {
      AnswerWrong(*other);
      HoldStillForTheHint();
    }
  } else if (gDebug && Phase() != PHASE_ANSWER) {
    for (int k = 0; k < kFish; ++k)
      if (Clickable(k) && fish_[static_cast<size_t>(k)].HitTest(x, y))
        LightUp(k, Now() + kAnsweredLitMs);
  }
  return true;
}

const CSprite* CSea::ExpectedItem() const {
  if (sequencePos < 0 || sequencePos >= SequenceLength()) return nullptr;
  return &fish_[static_cast<size_t>(sequence[static_cast<size_t>(sequencePos)])];
}

bool CSea::RaiseLevel() {
  // A full tank grows first, so there is always a fish to spare.
  if ((items == 4 && visible == 4) || (items == 6 && visible == 6) || (items == 8 && visible == 8))
    visible += 2;
  items = std::min(items + 1, kCeiling);
  return true;
}

void CSea::UpdatePointer() {
  CGameBase::UpdatePointer();
  for (int k = 0; k < kFish; ++k)
    if (Clickable(k) && fish_[static_cast<size_t>(k)].HitTest(pointerX, pointerY))
      plat::SetCursor(plat::Cursor::Hand);
}

void CSea::Draw() {
  background.Draw();
  const bool outlines = gDebug && infoShown;
  for (int k = 0; k < kFish; ++k) {
    CSprite& f = fish_[static_cast<size_t>(k)];
    CSprite& lit = lit_[static_cast<size_t>(k)];
    if (!f.visible) continue;
    f.Draw();
    lit.Draw();
    if (outlines) {
      f.DrawOutline(0);
      if (lit.visible) lit.DrawOutline(0);
    }
  }
  bubbles_.Draw();
  DrawChrome();
  Present();
}
