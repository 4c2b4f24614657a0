// Data and helpers for the settings, game selection, result and statistics screens: solid
// pictures of the real sizes, in colours that tell them apart on the back buffer, a click sound
// of known length, and a writer of prepared statistics files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_folder.h"
#include "media/text_file.h"
#include "media_fixtures.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "profile/statistics.h"

namespace extra_screens_test {

constexpr uint32_t kOffMarkColour = 0xFFE01010, kButtonColour = 0xFF30A0E0,
                   kTipFill = 0xFFFFFFE1, kStatBlue = 0xFF0000FF, kStatPurple = 0xFF800080,
                   kGrey = 0xFF808080, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// Game g's picture in the rankings (frame a), one colour per game.
inline uint32_t IconColour(int g) {
  return 0xFF000000u | (static_cast<uint32_t>(20 * g) << 16) | (static_cast<uint32_t>(200 - 15 * g) << 8) | 0x40u;
}

inline void Png(const DataFolder& d, const std::string& rel, int w, int h, uint32_t argb) {
  std::filesystem::create_directories((d.Root() / rel).parent_path());
  ASSERT_TRUE(media_test::WriteSolidPng((d.Root() / rel).string(), w, h, argb));
}

// Everything the four screens load, beside what the shell fixture writes.
inline void WriteScreensData(const DataFolder& d) {
  Png(d, "gfx/buttons/stop.png", 60, 60, 0xFFC02020);
  for (const char* name :
       {"stat", "results", "menumusic", "intromusic", "rewardspeech", "readyspeech", "usestop",
        "showcorrect", "pianohelp", "showscore", "selgame", "about", "reset", "showwords"})
    Png(d, std::string("gfx/buttons/") + name + ".png", 60, 60, kButtonColour);
  Png(d, "gfx/settings/general.jpg", 800, 600, 0xFFD0E0F0);
  Png(d, "gfx/settings/offbtn.png", 60, 60, kOffMarkColour);
  Png(d, "gfx/settings/credits.jpg", 800, 600, 0xFFF8F0E0);

  Png(d, "gfx/results/background.jpg", 800, 600, 0xFFA0C8F0);
  Png(d, "gfx/results/star.png", 40, 40, 0xFFFFC000);
  Png(d, "gfx/breakout/ball00.png", 20, 20, 0xFF6080FF);
  Png(d, "gfx/buttons/startbutton0.png", 130, 58, 0xFF208040);
  Png(d, "gfx/buttons/startbutton1.png", 130, 58, 0xFF40B060);
  Png(d, "gfx/interface/fwdir.png", 38, 20, 0xFF2060C0);
  Png(d, "gfx/interface/bwdir.png", 38, 20, 0xFF8030A0);
  for (int g = 0; g <= 9; ++g)
    Png(d, "gfx/menu/game0" + std::to_string(g) + "a.png", 180, 180, IconColour(g));

  Png(d, "gfx/buttons/save.png", 60, 60, 0xFF606060);
  Png(d, "gfx/buttons/print.png", 60, 60, 0xFF707070);
  Png(d, "gfx/buttons/weekbtn0.png", 30, 22, 0xFFE0E0E0);
  Png(d, "gfx/buttons/weekbtn1.png", 30, 22, 0xFFF0B040);
  Png(d, "gfx/buttons/stattype0.png", 100, 22, 0xFFE0E0E0);
  Png(d, "gfx/buttons/stattype1.png", 100, 22, 0xFFF0B040);
  for (const char* name : {"correctbar", "wrongbar", "yesterday", "today"})
    Png(d, std::string("gfx/stat/") + name + ".png", 20, 20, 0xFF40A040);

  std::filesystem::create_directories(d.Root() / "sfx");
  media_test::WriteWav((d.Root() / "sfx/click.wav").string(), 100);
}

// The RGB of a back-buffer pixel (the alpha of the buffer is not part of the picture).
inline uint32_t Pixel(int x, int y) { return plat::ReadBackBufferPixel(x, y) & 0xFFFFFFu; }
inline uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

// Pixels of one colour in a column, from y0 to y1 inclusive.
inline int CountInColumn(int x, int y0, int y1, uint32_t argb) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) n += Pixel(x, y) == Rgb(argb) ? 1 : 0;
  return n;
}

inline bool ClickPlaying() {
  return plat::SoundIsPlaying(plat::SoundFind("sfx/click.wav"));
}

// A .sta file as the program writes it, from counts set by `fill`.
inline void WriteStatistics(const DataFolder& d, const std::string& rel,
                            const std::function<void(CStatistics&)>& fill) {
  CStatistics s;
  fill(s);
  std::filesystem::create_directories((d.Root() / rel).parent_path());
  CTextFileWrite file(plat::FromUtf8((d.Root() / rel).string()), kEncodingUtf8);
  s.WriteTo(file);
  ASSERT_TRUE(file.Close()) << rel;
}

}  // namespace extra_screens_test
