// Sound devices: one decoded WAV or MP3 file each, played, looped, stopped and measured.
// The headless backend decodes the files for their true lengths but plays nothing; its playing
// state follows the clock, so scripted runs wait as long as real ones.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

using SoundId = int;  // -1: no device

// Opens a device for a file. kind is "wav" or "mp3" (the caller decides from the path); returns
// -1 when the file cannot be decoded.
SoundId SoundOpen(const std::string& path, const std::string& kind);
void SoundClose(SoundId id);
void SoundPlay(SoundId id, bool looped);  // from the current position
void SoundStop(SoundId id);
void SoundSeek(SoundId id, uint32_t ms);
bool SoundIsPlaying(SoundId id);
uint32_t SoundLengthMs(SoundId id);  // exact length of the decoded sound; 0 for no device

}  // namespace plat
