/*
 * Each Step starts at most one clip; one of 2500 ms started at 10000 makes the next due at 13500.
 */
#include "game/intro_speech.h"

#include "platform/platform.h"

void CIntroSpeech::Step(uint32_t now) {
  if (clips_.IsSequenceDone()) return;
  if (now < nextStart_) {
    plat::NoteDue(nextStart_);
    return;
  }
  nextStart_ = now + static_cast<uint32_t>(clips_.GetCurrentLength()) + kPauseMs;
  clips_.PlayNext();
}

void CIntroSpeech::Stop() {
  clips_.StopAll();
  clips_.CloseAll();
}
