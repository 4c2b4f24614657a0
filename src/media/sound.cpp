/*
 * Plays sets of sound files through the platform's devices. A set stores paths and aliases but no
 * device ids: Device looks the id up again for each command, so a device closed through another
 * set is simply not found and the command does nothing. Play, PlayLooped, Seek and GetLength check
 * the index first, and the last lookup leaves its result in lastError_.
 */
#include "media/sound.h"

#include "media/diagnostics.h"
#include "media/file_list.h"
#include "media/random.h"
#include "platform/audio.h"
#include "platform/platform.h"

CSound::~CSound() {
  StopAll();
  CloseAll();
}

// Does not check the index, so callers check it or loop below Count(). A lookup that succeeds
// clears an earlier error.
int CSound::Device(int index) {
  const plat::SoundId id = plat::SoundFind(files_[index].alias);
  lastError_ = id < 0 ? kErrorNoDevice : kNoError;
  return id;
}

void CSound::Open(const std::wstring& path) {
  // The device type comes from the last four characters, compared case-sensitively.
  const std::wstring ending = path.size() >= 4 ? path.substr(path.size() - 4) : path;
  std::string kind;
  if (ending == L".wav") {
    kind = "wav";
    deviceType_ = L"Waveaudio";
  } else if (ending == L".mp3") {
    kind = "mp3";
    deviceType_ = L"mpegvideo";
  } else {
    deviceType_ = ending;
  }
  std::string alias = plat::ToUtf8(path);
  if (plat::SoundFind(alias) >= 0) {
    lastError_ = kErrorAliasInUse;  // shared with the set that opened it
  } else if (plat::SoundOpen(alias, kind) < 0) {
    lastError_ = kErrorCannotOpen;
    ReportNotLoadedOnce(path, "sound");
  } else {
    lastError_ = kNoError;
  }
  if (CFileList::Exists(path)) files_.push_back(File{path, std::move(alias)});
}

void CSound::OpenAll(const std::wstring& pattern) {
  CFileList list;
  list.Fill(pattern);
  for (int i = 0; i < list.Count(); ++i) Open(list.Get(i));
}

void CSound::OpenRandom(const std::wstring& pattern) {
  CFileList list;
  list.Fill(pattern);
  list.Shuffle();
  if (list.Count() > 0) Open(list.Get(0));
}

void CSound::Play(int index) {
  if (!InRange(index)) return;
  Seek(0, index);
  const int id = Device(index);
  if (id >= 0) plat::SoundPlay(id, false);
}

void CSound::PlayLooped() {
  if (!InRange(position_)) return;
  Seek(0, position_);
  const int id = Device(position_);
  if (id >= 0) plat::SoundPlay(id, true);
}

// The position is tested before playing and advanced after it. With 3 files it stands at 3 after
// the last one, so IsSequenceDone gives 1 until the next call wraps to 0.
void CSound::PlayNext() {
  if (position_ >= Count() || position_ < 0) {
    if (shuffled_) ShuffleEntries(files_);
    position_ = 0;
  }
  Play(position_);
  ++position_;
}

void CSound::Shuffle() {
  shuffled_ = true;
  ShuffleEntries(files_);
}

void CSound::Seek(int ms, int index) {
  if (!InRange(index)) return;
  const int id = Device(index);
  if (id >= 0) plat::SoundSeek(id, ms > 0 ? static_cast<uint32_t>(ms) : 0);
}

int CSound::StopAll() {
  for (int i = 0; i < Count(); ++i) {
    const int id = Device(i);
    if (id >= 0) plat::SoundStop(id);
  }
  return Count();
}

void CSound::CloseAll() {
  for (int i = 0; i < Count(); ++i) {
    const int id = Device(i);
    if (id >= 0) plat::SoundClose(id);
  }
  files_.clear();
  position_ = 0;
}

int CSound::IsPlaying(int startIndex) {
  const int n = Count();
  // The start only sets where the search begins: with 3 files and start 2 the order is 2, 0, 1. An
  // empty set skips the loop, so there is no division by zero.
  if (startIndex >= n || startIndex < 0) startIndex = 0;
  for (int k = 0; k < n; ++k) {
    const int id = Device((startIndex + k) % n);
    if (id >= 0 && plat::SoundIsPlaying(id)) return 1;
  }
  return 0;
}

int CSound::GetLength(int index) {
  if (!InRange(index)) return 0;
  const int id = Device(index);
  return id >= 0 ? static_cast<int>(plat::SoundLengthMs(id)) : 0;
}
