// A high-resolution pass timer: the duration of each pass and the passes per second.
//
// Every timer reads the clock sample of the current pass, so all sprites of a pass see the same
// time. The frame's pacing timer reads the counter afresh instead (fresh = true), since it must
// measure the real length of a pass (the frame resumes it after its sleep, see PaceAfterPass).
#pragma once

#include <cstdint>

class CFrameTimer {
 public:
  explicit CFrameTimer(bool fresh = false) : fresh_(fresh) {}

  void Reset();
  void Start();
  void Tick();
  void Resume();

  float Delta() const { return delta_; }
  float Total() const { return total_; }
  int WholeSeconds() const { return wholeSeconds_; }
  float AverageRate() const { return averageRate_; }
  float FramesPerSecond() const { return framesPerSecond_; }

  // The two accumulators that all timers share (tests reset them).
  static void ResetShared();

 private:
  uint64_t ReadCounter() const;
  uint32_t ReadTicks() const;

  bool fresh_;
  int usesCounter_ = 0;
  float delta_ = 0;
  int ticks_ = 0;
  float total_ = 0;
  int wholeSeconds_ = 0;
  float averageRate_ = 0;
  uint64_t counterNow_ = 0, counterLast_ = 0, counterStart_ = 0, counterFrequency_ = 0;
  uint32_t ticksNow_ = 0, ticksLast_ = 0, ticksStart_ = 0;
  float framesPerSecond_ = 0;
};
