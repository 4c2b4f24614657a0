// Sound devices on SDL_mixer. Every file is decoded in full into one chunk at the mixer's
// format, so its length is exact; playing from an offset plays the chunk's tail.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "platform/platform.h"
#include "platform/sdl_state.h"

namespace plat {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 64;  // sounds that can play at once; grows on demand

enum class Output { Closed, Heard, Silent, None };

struct Device {
  std::string alias;
  Mix_Chunk* chunk = nullptr;  // the whole decoded sound
  Mix_Chunk* tail = nullptr;   // the part after the position, for playing from an offset
  uint32_t lengthMs = 0;
  uint32_t positionMs = 0;  // where the next play starts
  bool playing = false;     // a play was started and has not been seen to end
  bool looped = false;
  uint32_t startClock = 0;  // clock and position when the play started
  uint32_t startPosition = 0;
  int channel = -1;  // mixer channel of the play (heard output)
  Mix_Chunk* playingChunk = nullptr;
};

struct AudioState {
  Output output = Output::Closed;
  int frequency = kFrequency;
  int frameBytes = 4;
  std::map<SoundId, Device> devices;
  std::unordered_map<std::string, SoundId> aliases;
  SoundId nextId = 1;
};

AudioState& A() {
  static AudioState state;
  return state;
}

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts to the device, and the mixer's own format (the
  // one lengths are computed from) is always the one asked for.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkSize, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

Device* Find(SoundId id) {
  auto it = A().devices.find(id);
  return it == A().devices.end() ? nullptr : &it->second;
}

// Milliseconds since the play started, as the clock of this pass says.
uint32_t Elapsed(const Device& d) { return Milliseconds() - d.startClock; }

uint32_t PositionNow(const Device& d) {
  const uint32_t at = d.startPosition + Elapsed(d);
  if (d.looped) return d.lengthMs ? at % d.lengthMs : 0;
  return std::min(at, d.lengthMs);
}

bool StillPlaying(Device& d) {
  if (!d.playing) return false;
  bool on = false;
  if (A().output == Output::Heard) {
    on = d.channel >= 0 && Mix_Playing(d.channel) && Mix_GetChunk(d.channel) == d.playingChunk;
  } else {
    on = d.looped ? d.lengthMs > 0 : Elapsed(d) < d.lengthMs - d.startPosition;
  }
  if (!on) {
    d.playing = false;
    d.channel = -1;
    d.positionMs = d.looped ? 0 : d.lengthMs;
  }
  return on;
}

void Halt(Device& d) {
  if (!StillPlaying(d)) return;
  d.positionMs = PositionNow(d);
  if (A().output == Output::Heard && d.channel >= 0 && Mix_GetChunk(d.channel) == d.playingChunk) {
    Mix_HaltChannel(d.channel);
  }
  d.playing = false;
  d.channel = -1;
}

// The chunk that plays from the device's position; null when nothing is left to play.
Mix_Chunk* ChunkFromPosition(Device& d) {
  if (d.tail) {
    Mix_FreeChunk(d.tail);
    d.tail = nullptr;
  }
  if (d.positionMs == 0) return d.chunk;
  const AudioState& a = A();
  const uint64_t frames = static_cast<uint64_t>(d.positionMs) * a.frequency / 1000;
  const uint64_t offset = frames * a.frameBytes;
  if (offset >= d.chunk->alen) return nullptr;
  d.tail = Mix_QuickLoad_RAW(d.chunk->abuf + offset, static_cast<Uint32>(d.chunk->alen - offset));
  return d.tail;
}

}  // namespace

bool AudioInit() {
  AudioState& a = A();
  if (a.output != Output::Closed) return a.output != Output::None;
  if (!IsHeadless() && OpenMixer()) {
    a.output = Output::Heard;
  } else {
    // Headless, or no device: decode on the dummy driver so lengths stay true.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool ok = OpenMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    a.output = ok ? Output::Silent : Output::None;
    if (!ok) std::fprintf(stderr, "quillmere: no sound: %s\n", Mix_GetError());
  }
  detail::S().audioOpen = a.output == Output::Heard;
  if (a.output == Output::None) return false;
  Mix_Init(MIX_INIT_MP3);
  int frequency = kFrequency, channels = kOutputChannels;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&frequency, &format, &channels);
  a.frequency = frequency;
  a.frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  Mix_AllocateChannels(kMixChannels);
  return true;
}

void AudioShutdown() {
  AudioState& a = A();
  if (a.output == Output::Closed) return;
  while (!a.devices.empty()) SoundClose(a.devices.begin()->first);
  if (a.output != Output::None) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  a.output = Output::Closed;
  detail::S().audioOpen = false;
}

bool AudioIsSilent() { return A().output != Output::Heard; }

SoundId SoundOpen(const std::string& path, const std::string& kind) {
  if (kind != "wav" && kind != "mp3") return -1;
  AudioState& a = A();
  if (a.aliases.count(path)) return -1;
  if (a.output == Output::Closed) AudioInit();
  if (a.output == Output::None || a.output == Output::Closed) return -1;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!chunk) return -1;
  Device d;
  d.alias = path;
  d.chunk = chunk;
  const uint64_t frames = chunk->alen / static_cast<uint64_t>(a.frameBytes);
  d.lengthMs = static_cast<uint32_t>(frames * 1000 / static_cast<uint64_t>(a.frequency));
  const SoundId id = a.nextId++;
  a.devices.emplace(id, std::move(d));
  a.aliases.emplace(path, id);
  return id;
}

SoundId SoundFind(const std::string& alias) {
  const auto& aliases = A().aliases;
  auto it = aliases.find(alias);
  return it == aliases.end() ? -1 : it->second;
}

void SoundClose(SoundId id) {
  Device* d = Find(id);
  if (!d) return;
  Halt(*d);
  if (d->tail) Mix_FreeChunk(d->tail);
  if (d->chunk) Mix_FreeChunk(d->chunk);
  A().aliases.erase(d->alias);
  A().devices.erase(id);
}

void SoundPlay(SoundId id, bool looped) {
  Device* d = Find(id);
  if (!d) return;
  Halt(*d);
  if (d->positionMs >= d->lengthMs) {
    if (!looped) return;  // at the end: nothing left to play
    d->positionMs = 0;
  }
  d->looped = looped;
  d->startClock = Milliseconds();
  d->startPosition = d->positionMs;
  d->playing = true;
  if (A().output != Output::Heard) return;
  // A looped play from an offset repeats the part after the offset.
  Mix_Chunk* chunk = ChunkFromPosition(*d);
  int channel = chunk ? Mix_PlayChannel(-1, chunk, looped ? -1 : 0) : -1;
  if (chunk && channel < 0) {
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_PlayChannel(-1, chunk, looped ? -1 : 0);
  }
  d->channel = channel;
  d->playingChunk = chunk;
  if (channel < 0) d->playing = false;
}

void SoundStop(SoundId id) {
  if (Device* d = Find(id)) Halt(*d);
}

void SoundSeek(SoundId id, uint32_t ms) {
  Device* d = Find(id);
  if (!d) return;
  Halt(*d);
  d->positionMs = std::min(ms, d->lengthMs);
}

bool SoundIsPlaying(SoundId id) {
  Device* d = Find(id);
  return d && StillPlaying(*d);
}

uint32_t SoundLengthMs(SoundId id) {
  const Device* d = Find(id);
  return d ? d->lengthMs : 0;
}

int SoundOpenCount() { return static_cast<int>(A().devices.size()); }

}  // namespace plat
