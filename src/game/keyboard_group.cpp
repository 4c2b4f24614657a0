/*
 * Keeps a list of borrowed sprites and the index of the current one, -1 while none is chosen.
 * Moving the pointer and clicking both go through Centre, which reads the list unchecked, so its
 * callers test the index first.
 */
#include "game/keyboard_group.h"

#include "media/sprite.h"
#include "platform/platform.h"

void CKeyboardGroup::Clear() {
  targets_.clear();
  current_ = -1;
}

CSprite* CKeyboardGroup::Target(int index) const {
  return Valid(index) ? targets_[static_cast<size_t>(index)] : nullptr;
}

void CKeyboardGroup::Select(int index, int move) {
  if (!Valid(index)) return;
  current_ = index;
  if (move) MovePointer();
}

void CKeyboardGroup::Next() {
  current_ += 1;
  // From -1 the first step lands on 0; an empty group also gets 0, which Valid then refuses.
  if (current_ >= Count()) current_ = 0;
  MovePointer();
}

void CKeyboardGroup::Centre(int& x, int& y) const {
  const CSprite* t = targets_[static_cast<size_t>(current_)];
  x = static_cast<int>(t->CentreX());
  y = static_cast<int>(t->CentreY());
}

void CKeyboardGroup::MovePointer() {
  if (!Valid(current_)) return;
  int x = 0, y = 0;
  Centre(x, y);
  // Client and picture coordinates coincide; without a window the same position is used.
  plat::WarpPointer(x, y);
}

void CKeyboardGroup::Click() {
  if (!Valid(current_) || !sender_) return;
  int x = 0, y = 0;
  Centre(x, y);
  sender_->SendClick(x, y);
}

void CKeyboardGroup::Remove(int index, int move) {
  if (!Valid(index)) return;
  targets_.erase(targets_.begin() + index);
  if (move) {
    current_ = 0;
    MovePointer();
  } else {
    current_ = -1;
  }
}
