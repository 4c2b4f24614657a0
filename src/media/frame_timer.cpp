/*
 * Measures passes from the platform counter, or from milliseconds when the counter frequency is
 * zero. Start picks the clock and takes the first reading, then each Tick turns the distance from
 * the last reading into seconds.
 */
#include "media/frame_timer.h"

#include "platform/platform.h"

namespace {
float gSharedSeconds = 0;
int gSharedTicks = 0;
}  // namespace

void CFrameTimer::ResetShared() {
  gSharedSeconds = 0;
  gSharedTicks = 0;
}

uint64_t CFrameTimer::ReadCounter() const { return fresh_ ? plat::CounterNow() : plat::Counter(); }

uint32_t CFrameTimer::ReadTicks() const {
  return fresh_ ? static_cast<uint32_t>(plat::CounterNow() * 1000 / plat::CounterFrequency())
                : plat::Milliseconds();
}

void CFrameTimer::Reset() {
  usesCounter_ = 0;
  ticks_ = 0;
  counterNow_ = counterLast_ = counterStart_ = counterFrequency_ = 0;
  ticksNow_ = ticksLast_ = ticksStart_ = 0;
}

// ticks_ is cleared by Reset, not here, so a timer that has run needs Reset first, or averageRate_
// would divide old passes by new time.
void CFrameTimer::Start() {
  counterFrequency_ = plat::CounterFrequency();
  if (counterFrequency_ != 0) {
    usesCounter_ = 1;
    counterNow_ = counterLast_ = counterStart_ = ReadCounter();
  } else {
    ticksNow_ = ticksLast_ = ticksStart_ = ReadTicks();
  }
  delta_ = 0;
  total_ = 0;
  wholeSeconds_ = 0;
  averageRate_ = 0;
  framesPerSecond_ = 0;
}

void CFrameTimer::Tick() {
  ++ticks_;
  if (usesCounter_) {
    counterNow_ = ReadCounter();
    delta_ = static_cast<float>(static_cast<double>(counterNow_ - counterLast_) /
                                static_cast<double>(counterFrequency_));
    // Taken from the start reading, not from total_, so it also counts time that Resume skips.
    wholeSeconds_ = static_cast<int>((counterNow_ - counterStart_) / counterFrequency_);
    counterLast_ = counterNow_;
  } else {
    ticksNow_ = ReadTicks();
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms,
    // or 0.032 s.
    delta_ = static_cast<float>(static_cast<uint32_t>(ticksNow_ - ticksLast_)) / 1000.0f;
    wholeSeconds_ = static_cast<int>(static_cast<uint32_t>(ticksNow_ - ticksStart_) / 1000);
    ticksLast_ = ticksNow_;
  }
  total_ += delta_;
  gSharedSeconds += delta_;
  gSharedTicks += 1;
  // Two timers with passes of 0.25 s fill the shared second after four ticks, giving 4 / 1.0 = 4
  // per second. Only the timer whose tick completes it updates its rates.
  if (gSharedSeconds >= 1.0f) {
    framesPerSecond_ = static_cast<float>(gSharedTicks) / gSharedSeconds;
    gSharedSeconds = 0;
    gSharedTicks = 0;
    averageRate_ = total_ > 0 ? static_cast<float>(ticks_) / total_ : 0;
  }
}

// Moves the last reading to now, which keeps the time since the last Tick out of the next delta_
// and total_.
void CFrameTimer::Resume() {
  if (usesCounter_) {
    counterLast_ = ReadCounter();
  } else {
    ticksNow_ = ticksLast_ = ReadTicks();
  }
}
