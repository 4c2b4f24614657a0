// Sound devices on SDL_mixer. A file is decoded in full into one chunk at the mixer's format,
// so its length is exact; playing from an offset plays the chunk's tail.
//
// Decoding waits until the sound is first needed: a scene opens dozens of clips (all its
// speech) and plays a few of them, and decoding and resampling them all made every scene
// switch slow. A WAV file of PCM or of whole IMA ADPCM blocks (the speech) tells its exact
// length in its header (its rate divides the mixer's, so resampling keeps the length), so it
// is decoded only when it is heard; headless it never is. Other files (MP3) are decoded when
// they are first played or measured. An MP3 (music, up to half a minute) that is heard is
// decoded on a thread of its own when it is first played, and its channel starts in the pass
// that finds it decoded: a scene that starts its music in Init does not wait 20 ms or more for
// the decoder before its first picture.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <map>
#include <unordered_map>

#include "platform/platform.h"
#include "platform/sdl_state.h"
#include "platform/testing.h"
#include "platform/warn.h"

namespace plat {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 2048;  // 46 ms: the mixer wakes 22 times a second
constexpr int kMixChannels = 64;  // sounds that can play at once; grows on demand

enum class Output { Closed, Heard, Silent, None };

struct Device {
  std::string alias;
  bool decodeTried = false;    // the file has been decoded (or that failed), or is being
  bool mp3 = false;
  std::future<Mix_Chunk*> decoding;  // the decode running on another thread
  bool startWhenDecoded = false;     // a play waits for that decode to start its channel
  bool lengthKnown = false;    // lengthMs holds the sound's length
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
  bool playsWaiting = false;  // some play may wait for its decode (AudioPass looks then)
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

uint32_t ChunkLengthMs(const Mix_Chunk& chunk) {
  const AudioState& a = A();
  const uint64_t frames = chunk.alen / static_cast<uint64_t>(a.frameBytes);
  return static_cast<uint32_t>(frames * 1000 / static_cast<uint64_t>(a.frequency));
}

Mix_Chunk* DecodeFile(const std::string& path) {
  return Mix_LoadWAV_RW(detail::OpenDataFile(path), 1);
}

void Decoded(Device& d, Mix_Chunk* chunk) {
  d.chunk = chunk;
  d.lengthMs = chunk ? ChunkLengthMs(*chunk) : 0;
  d.lengthKnown = true;
}

// Decodes the device's file, once, or waits for the decode running; a file that cannot be
// decoded lasts 0 ms.
void Decode(Device& d) {
  if (d.decoding.valid()) {
    Decoded(d, d.decoding.get());
    return;
  }
  if (d.decodeTried) return;
  d.decodeTried = true;
  Decoded(d, DecodeFile(d.alias));
}

void DecodeInBackground(Device& d) {
  if (d.decodeTried) return;
  d.decodeTried = true;
  d.decoding = std::async(std::launch::async, DecodeFile, d.alias);
}

void KnowLength(Device& d) {
  if (!d.lengthKnown) Decode(d);
}

uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

constexpr uint32_t kFormatPcm = 1;
constexpr uint32_t kFormatImaAdpcm = 0x11;

// The length of a WAV file from its header, when decoding it at the mixer's rate keeps it
// exactly: one or two channels at a rate that divides the mixer's, of PCM samples of 8 or 16
// bits, or of IMA ADPCM in whole blocks (a block of 4-bit samples with its header: the decoder
// gives the samples the blocks hold, and a sample count the file gives, its fact chunk, agrees
// with them). The frames are those the file really holds, should it end before its header
// says. Any other file is measured by decoding it.
bool WavHeaderLength(const std::string& path, int mixerRate, uint32_t& lengthMs) {
  SDL_RWops* f = detail::OpenDataFile(path);
  if (!f) return false;
  const Sint64 size = SDL_RWsize(f);
  uint8_t head[12];
  bool ok = SDL_RWread(f, head, 1, 12) == 12 && std::memcmp(head, "RIFF", 4) == 0 &&
            std::memcmp(head + 8, "WAVE", 4) == 0;
  uint32_t format = 0, rate = 0, channels = 0, bits = 0, block = 0, samplesPerBlock = 0;
  bool formatRead = false, factRead = false;
  uint32_t factFrames = 0;
  while (ok) {
    uint8_t chunk[8];
    if (SDL_RWread(f, chunk, 1, 8) != 8) {
      ok = false;
      break;
    }
    const uint32_t length = Le(chunk + 4, 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[20] = {};
      const uint32_t read = length >= 20 ? 20 : 16;
      if (length < 16 || SDL_RWread(f, fmt, 1, read) != read) {
        ok = false;
        break;
      }
      formatRead = true;
      format = Le(fmt, 2);
      channels = Le(fmt + 2, 2);
      rate = Le(fmt + 4, 4);
      block = Le(fmt + 12, 2);
      bits = Le(fmt + 14, 2);
      if (read == 20 && Le(fmt + 16, 2) >= 2) samplesPerBlock = Le(fmt + 18, 2);
      if (SDL_RWseek(f, length - read + (length & 1), RW_SEEK_CUR) < 0) ok = false;
    } else if (std::memcmp(chunk, "fact", 4) == 0 && length >= 4) {
      uint8_t fact[4];
      if (SDL_RWread(f, fact, 1, 4) != 4) {
        ok = false;
        break;
      }
      factRead = true;
      factFrames = Le(fact, 4);
      if (SDL_RWseek(f, length - 4 + (length & 1), RW_SEEK_CUR) < 0) ok = false;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      ok = formatRead && (channels == 1 || channels == 2) && rate > 0 &&
           rate <= static_cast<uint32_t>(mixerRate) && mixerRate % rate == 0;
      const Sint64 there = size - SDL_RWtell(f);
      const uint64_t bytes = std::min<uint64_t>(length, there > 0 ? static_cast<uint64_t>(there) : 0);
      uint64_t frames = 0;
      if (ok && format == kFormatPcm) {
        ok = (bits == 8 || bits == 16) && block == channels * bits / 8;
        if (ok) frames = bytes / block;
      } else if (ok && format == kFormatImaAdpcm) {
        // A block: per channel a header of 4 bytes with the first sample, then 4-bit samples.
        ok = bits == 4 && block > 4 * channels && block % (4 * channels) == 0 &&
             samplesPerBlock == (block - 4 * channels) * 2 / channels + 1 && bytes % block == 0;
        if (ok) frames = bytes / block * samplesPerBlock;
        if (ok && factRead) ok = factFrames == frames;
      } else {
        ok = false;
      }
      if (ok) lengthMs = static_cast<uint32_t>(frames * 1000 / rate);
      break;
    } else if (SDL_RWseek(f, length + (length & 1), RW_SEEK_CUR) < 0) {
      ok = false;
    }
  }
  SDL_RWclose(f);
  return ok;
}

// An MP3 file begins with an ID3 tag or an MPEG audio frame.
bool LooksLikeMp3(const std::string& path) {
  SDL_RWops* f = detail::OpenDataFile(path);
  if (!f) return false;
  uint8_t head[3] = {};
  const bool read = SDL_RWread(f, head, 1, 3) == 3;
  SDL_RWclose(f);
  return read && ((std::memcmp(head, "ID3", 3) == 0) || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0));
}

// Milliseconds since the play started, as the clock of this pass says.
uint32_t Elapsed(const Device& d) { return Milliseconds() - d.startClock; }

uint32_t PositionNow(const Device& d) {
  const uint32_t at = d.startPosition + Elapsed(d);
  if (d.looped) return d.lengthMs ? at % d.lengthMs : 0;
  return std::min(at, d.lengthMs);
}

void StartChannel(Device& d);

// A play that waits for its decode: its channel starts once the decode has finished, from where
// the play started.
void StartWhenDecoded(Device& d) {
  if (!d.startWhenDecoded) return;
  if (d.decoding.valid() &&
      d.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  Decode(d);
  d.startWhenDecoded = false;
  d.positionMs = d.startPosition;
  if (d.positionMs >= d.lengthMs && !d.looped) {
    d.playing = false;
    d.positionMs = d.lengthMs;
    return;
  }
  StartChannel(d);
}

bool StillPlaying(Device& d) {
  if (!d.playing) return false;
  bool on = false;
  if (d.startWhenDecoded) {
    StartWhenDecoded(d);
    if (d.startWhenDecoded) return true;
    if (!d.playing) return false;
  }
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
  if (d.startWhenDecoded) {  // the play never reached the mixer: it stops where the clock is
    Decode(d);
    d.startWhenDecoded = false;
    d.positionMs = PositionNow(d);
    d.playing = false;
    d.channel = -1;
    return;
  }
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
  if (!d.chunk || d.positionMs == 0) return d.chunk;
  const AudioState& a = A();
  const uint64_t frames = static_cast<uint64_t>(d.positionMs) * a.frequency / 1000;
  const uint64_t offset = frames * a.frameBytes;
  if (offset >= d.chunk->alen) return nullptr;
  d.tail = Mix_QuickLoad_RAW(d.chunk->abuf + offset, static_cast<Uint32>(d.chunk->alen - offset));
  return d.tail;
}

void StartChannel(Device& d) {
  // A looped play from an offset repeats the part after the offset.
  Mix_Chunk* chunk = ChunkFromPosition(d);
  int channel = chunk ? Mix_PlayChannel(-1, chunk, d.looped ? -1 : 0) : -1;
  if (chunk && channel < 0) {
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_PlayChannel(-1, chunk, d.looped ? -1 : 0);
  }
  d.channel = channel;
  d.playingChunk = chunk;
  if (channel < 0) d.playing = false;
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
    if (!ok) Warn("no sound: %s", Mix_GetError());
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

bool AudioIsSilent() { return !AudioHeard(); }

bool AudioHeard() { return A().output == Output::Heard; }

SoundId SoundOpen(const std::string& path, const std::string& kind) {
  if (kind != "wav" && kind != "mp3") return -1;
  AudioState& a = A();
  if (a.aliases.count(path)) return -1;
  if (a.output == Output::Closed) AudioInit();
  if (a.output == Output::None || a.output == Output::Closed) return -1;
  Device d;
  d.alias = path;
  d.mp3 = kind == "mp3";
  if (kind == "wav" && WavHeaderLength(path, a.frequency, d.lengthMs)) {
    d.lengthKnown = true;
  } else if (kind != "mp3" || !LooksLikeMp3(path)) {
    // Anything else is decoded now, so a file that cannot be decoded opens no device.
    Decode(d);
    if (!d.chunk) return -1;
  }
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
  if (d->decoding.valid()) Decode(*d);
  if (d->tail) Mix_FreeChunk(d->tail);
  if (d->chunk) Mix_FreeChunk(d->chunk);
  A().aliases.erase(d->alias);
  A().devices.erase(id);
}

void SoundPlay(SoundId id, bool looped) {
  Device* d = Find(id);
  if (!d) return;
  Halt(*d);
  const bool heard = A().output == Output::Heard;
  if (heard && d->mp3) DecodeInBackground(*d);
  if (!d->decoding.valid()) {
    KnowLength(*d);
    if (heard) Decode(*d);
  }
  // A play waiting for its decode starts at 0 (a position elsewhere made the length known).
  if (d->lengthKnown && d->positionMs >= d->lengthMs) {
    if (!looped) return;  // at the end: nothing left to play
    d->positionMs = 0;
  }
  d->looped = looped;
  d->startClock = Milliseconds();
  d->startPosition = d->positionMs;
  d->playing = true;
  d->channel = -1;
  d->playingChunk = nullptr;
  if (!heard) return;
  if (d->decoding.valid()) {
    d->startWhenDecoded = true;
    A().playsWaiting = true;
    return;
  }
  StartChannel(*d);
}

void AudioPass() {
  AudioState& a = A();
  if (!a.playsWaiting) return;
  a.playsWaiting = false;
  for (auto& [id, d] : a.devices) {
    StartWhenDecoded(d);
    a.playsWaiting |= d.startWhenDecoded;
  }
}

void SoundStop(SoundId id) {
  if (Device* d = Find(id)) Halt(*d);
}

void SoundSeek(SoundId id, uint32_t ms) {
  Device* d = Find(id);
  if (!d) return;
  Halt(*d);
  if (ms > 0) KnowLength(*d);  // back to the start needs no length
  d->positionMs = d->lengthKnown ? std::min(ms, d->lengthMs) : 0;
}

bool SoundIsPlaying(SoundId id) {
  Device* d = Find(id);
  return d && StillPlaying(*d);
}

uint32_t SoundLengthMs(SoundId id) {
  Device* d = Find(id);
  if (!d) return 0;
  KnowLength(*d);
  return d->lengthMs;
}

uint32_t SoundPositionMs(SoundId id) {
  Device* d = Find(id);
  if (!d) return 0;
  return StillPlaying(*d) ? PositionNow(*d) : d->positionMs;
}

int SoundOpenCount() { return static_cast<int>(A().devices.size()); }

bool AnySoundToEnd() {
  for (auto& [id, d] : A().devices) {
    if ((!d.looped || d.startWhenDecoded) && StillPlaying(d)) return true;
  }
  return false;
}

bool WavLengthFromHeader(const std::string& path, uint32_t& lengthMs) {
  return WavHeaderLength(path, A().frequency, lengthMs);
}

}  // namespace plat
