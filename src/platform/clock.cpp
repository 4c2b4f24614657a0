// The clock: real, virtual or played, sampled once per pass of the main loop; and the moments
// the program waits for.
#include <chrono>
#include <optional>
#include <thread>

#include "platform/audio.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

namespace plat {

using detail::S;

namespace {

constexpr uint32_t kVirtualStartMs = 10000;  // a virtual clock starts here, well away from 0
struct ClockState {
  uint32_t ms = kVirtualStartMs;
  uint64_t counter = uint64_t{kVirtualStartMs} * 1000;
  std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
} gClock;
std::optional<uint32_t> gDue;  // the earliest moment noted since the last TakeDue

uint64_t RealMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - gClock.origin)
                                   .count()) +
         uint64_t{kVirtualStartMs} * 1000;
}

}  // namespace

void detail::ResetClock() {
  gClock = ClockState{};
  gDue.reset();
}

void SampleClock() {
  switch (S().config.clock) {
    case ClockMode::Real: {
      gClock.counter = RealMicros();
      gClock.ms = static_cast<uint32_t>(gClock.counter / 1000);
      break;
    }
    case ClockMode::Virtual:
      gClock.ms += S().config.virtualStepMs;
      gClock.counter = uint64_t{gClock.ms} * 1000;
      break;
    case ClockMode::Played:
      break;
  }
  if (S().audioOpen) AudioPass();  // a new pass: music decoded meanwhile starts playing
}

void ForceClock(uint32_t ms, uint64_t counter) {
  gClock.ms = ms;
  gClock.counter = counter;
}

uint32_t Milliseconds() { return gClock.ms; }
uint64_t Counter() { return gClock.counter; }
uint64_t CounterFrequency() { return 1000000; }
uint64_t CounterNow() {
  return S().config.clock == ClockMode::Real ? RealMicros() : gClock.counter;
}
void Sleep(uint32_t ms) {
  if (S().config.clock == ClockMode::Real && ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void NoteDue(uint32_t moment) {
  if (!gDue || moment < *gDue) gDue = moment;
}

bool ClockPast(uint32_t deadline) {
  if (gClock.ms > deadline) return true;
  NoteDue(deadline + 1);
  return false;
}

bool ClockReached(uint32_t moment) {
  if (gClock.ms >= moment) return true;
  NoteDue(moment);
  return false;
}

std::optional<uint32_t> TakeDue() {
  const std::optional<uint32_t> due = gDue;
  gDue.reset();
  return due;
}

}  // namespace plat
