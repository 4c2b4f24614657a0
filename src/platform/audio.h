// Sound devices: one decoded WAV or MP3 file each, played, looped, stopped and measured.
// Files are decoded when first needed (a PCM WAV file's header gives its length). The headless
// backend gives the true lengths but plays nothing; its playing state follows the clock, so
// scripted runs wait as long as real ones.
//
// A device is known by its alias, the file's path as the caller gave it: one path can be open
// only once at a time, and every holder of the path drives the same device.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

using SoundId = int;  // -1: no device

// Opens the sound output: the audio device, or (headless, or when no device can be opened) a
// silent decoder on SDL's dummy driver. Safe to call again. Returns false when not even files
// can be decoded; every sound then stays silent and lasts 0 ms.
bool AudioInit();
// Closes every device and the output. Call before SDL goes (plat::Shutdown).
void AudioShutdown();

// Opens a device for a file under the path as alias. kind is "wav" or "mp3" (the caller
// decides from the path); returns -1 when the kind is neither, the file cannot be decoded, or
// the alias is already open (see SoundFind).
SoundId SoundOpen(const std::string& path, const std::string& kind);
// The device open under an alias, or -1.
SoundId SoundFind(const std::string& alias);
void SoundClose(SoundId id);
void SoundPlay(SoundId id, bool looped);  // from the current position
void SoundStop(SoundId id);               // the position stays where playing stopped
void SoundSeek(SoundId id, uint32_t ms);  // stops, and moves the position
bool SoundIsPlaying(SoundId id);
uint32_t SoundLengthMs(SoundId id);  // exact length of the decoded sound; 0 for no device
// Where the sound stands, in ms from its start: while it plays, as far as it has played by
// this pass's clock (the headless and silent outputs likewise); else where the next play starts.
uint32_t SoundPositionMs(SoundId id);
// True when sounds are heard: an audio device is open (not headless, and one could be opened).
bool AudioHeard();
// A play that ends by itself is on, or a play waits for its decode: something may be waiting
// for that end, or the play is to start soon. Looped plays that are on end only when stopped.
bool AnySoundToEnd();
// Once per pass (with the clock sample): plays whose decode has finished start.
void AudioPass();

}  // namespace plat
