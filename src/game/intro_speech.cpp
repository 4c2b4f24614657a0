#include "game/intro_speech.h"

void CIntroSpeech::Step(uint32_t now) {
  if (now < nextStart_ || clips_.IsSequenceDone()) return;
  nextStart_ = now + static_cast<uint32_t>(clips_.GetCurrentLength()) + kPauseMs;
  clips_.PlayNext();
}

void CIntroSpeech::Stop() {
  clips_.StopAll();
  clips_.CloseAll();
}
