// Keyboard navigation of on-screen buttons: Space moves the real pointer to the next target,
// Enter clicks the current one exactly as a mouse click at its centre would.
#pragma once

#include <vector>

#include "game/click_sender.h"

class CSprite;

class CKeyboardGroup {
 public:
  // What Click sends its click through.
  void SetClickSender(CClickSender* sender) { sender_ = sender; }
  void Add(CSprite* target) { targets_.push_back(target); }
  void Clear();
  void Select(int index, int move);
  void Next();
  void MovePointer();
  void Click();
  void Remove(int index, int move);
  void RemoveCurrent(int move) { Remove(current_, move); }

  int Current() const { return current_; }
  int Count() const { return static_cast<int>(targets_.size()); }
  CSprite* Target(int index) const;

 private:
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  void Centre(int& x, int& y) const;

  std::vector<CSprite*> targets_;  // not owned
  int current_ = -1;
  CClickSender* sender_ = nullptr;
};
