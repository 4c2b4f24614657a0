// Test helpers for pictures and sounds: a headless platform on the virtual clock, a temporary
// folder, and picture and sound files written at run time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "temp_folder.h"

namespace media_test {

// The headless platform (offscreen software renderer, silent audio, virtual clock).
class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(uint32_t stepMs = 10) {
    plat::Config config;
    config.headless = true;
    config.clock = plat::ClockMode::Virtual;
    config.virtualStepMs = stepMs;
    ok_ = plat::Init(config);
    if (ok_) plat::AudioInit();
  }
  ~HeadlessPlatform() {
    if (!ok_) return;
    plat::AudioShutdown();
    plat::GraphicsShutdown();
    plat::Shutdown();
  }
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() : path_(MakeTempFolder("qm-media-").generic_string()) {}
  ~TempDir() {
    if (!path_.empty()) RemoveTree(path_);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder, or a file in it, with '/' separators.
  std::string Path(const std::string& name = "") const {
    return name.empty() ? path_ : path_ + "/" + name;
  }
  std::wstring WPath(const std::string& name = "") const { return plat::FromUtf8(Path(name)); }

 private:
  std::string path_;
};

// A PNG whose pixel (x, y) is colour(x, y), ARGB.
inline bool WritePng(const std::string& path, int width, int height,
                     const std::function<uint32_t(int, int)>& colour) {
  std::vector<uint32_t> px(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) px[static_cast<size_t>(y) * width + x] = colour(x, y);
  return plat::WritePng(path, width, height, px);
}

inline bool WriteSolidPng(const std::string& path, int width, int height, uint32_t argb) {
  return WritePng(path, width, height, [argb](int, int) { return argb; });
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline void PutLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 16-bit PCM WAV file of the given length holding a quiet square wave.
inline void WriteWav(const std::string& path, uint32_t ms, uint32_t rate = 44100,
                     uint16_t channels = 1) {
  const uint32_t frames = static_cast<uint32_t>(uint64_t{ms} * rate / 1000);
  const uint32_t dataBytes = frames * channels * 2;
  std::vector<uint8_t> b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  PutLe(b, 36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);  // PCM
  PutLe(b, channels, 2);
  PutLe(b, rate, 4);
  PutLe(b, rate * channels * 2, 4);
  PutLe(b, channels * 2u, 2);
  PutLe(b, 16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutLe(b, dataBytes, 4);
  for (uint32_t f = 0; f < frames; ++f)
    for (uint16_t c = 0; c < channels; ++c) PutLe(b, (f / 50) % 2 ? 0x0400u : 0xFC00u, 2);
  WriteBytes(path, b);
}

// An MP3 file of silent MPEG-1 layer III frames (44.1 kHz, 128 kbit/s, mono); each frame holds
// 1152 samples.
inline void WriteSilentMp3(const std::string& path, int frames) {
  constexpr int kFrameBytes = 144 * 128000 / 44100;  // 417, no padding
  std::vector<uint8_t> b;
  for (int f = 0; f < frames; ++f) {
    const size_t start = b.size();
    b.insert(b.end(), {0xFF, 0xFB, 0x90, 0xC0});
    b.resize(start + kFrameBytes, 0);
  }
  WriteBytes(path, b);
}

}  // namespace media_test
