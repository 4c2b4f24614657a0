/*
 * Plays a list of sound files by driving platform devices looked up by alias. Opening a path
 * creates its device and adds an entry to files_; later commands take an index, check it and turn
 * it into a device through Device. No device id is stored, so a device closed through another set
 * is simply not found. position_ drives sequential playing, while lastPlayed_ and lastStarted_
 * record the latest start.
 */
#include "media/sound.h"

#include "media/diagnostics.h"
#include "media/file_list.h"
#include "media/random.h"
#include "media/text_file.h"
#include "platform/audio.h"
#include "platform/platform.h"

std::wstring CaptionOf(const std::wstring& path) {
  constexpr std::wstring_view kWav = L".wav";
  // The size test comes first because the subtraction would wrap round for a shorter path.
  if (path.size() <= kWav.size() || path.compare(path.size() - kWav.size(), kWav.size(), kWav) != 0)
    return {};
  std::vector<std::wstring> lines;
  if (!ReadAllLines(path.substr(0, path.size() - kWav.size()) + L".txt", lines)) return {};
  std::wstring words;
  for (const std::wstring& line : lines) {
    const size_t first = line.find_first_not_of(L" \t");
    // Blank lines add nothing, so "  Go ", "" and "left" give "Go left".
    if (first == std::wstring::npos) continue;
    const size_t last = line.find_last_not_of(L" \t");
    if (!words.empty()) words += L' ';
    words += line.substr(first, last - first + 1);
  }
  return words;
}

CSound::~CSound() {
  StopAll();
  CloseAll();
}

int CSound::Device(int index) {
  // The index is used unchecked, so callers test it or loop within Count. Every lookup overwrites
  // lastError_.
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
  // Last, because it moves the alias away. A path opened twice gets two entries that drive one
  // device.
  if (CFileList::Exists(path)) files_.push_back(File{path, std::move(alias), CaptionOf(path)});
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
  lastPlayed_ = index;
  lastStarted_ = plat::Milliseconds();
  Seek(0, index);
  const int id = Device(index);
  if (id >= 0) plat::SoundPlay(id, false);
}

void CSound::PlayLooped() {
  if (!InRange(position_)) return;
  lastPlayed_ = position_;
  lastStarted_ = plat::Milliseconds();
  Seek(0, position_);
  const int id = Device(position_);
  if (id >= 0) plat::SoundPlay(id, true);
}

void CSound::PlayNext() {
  // The wrap waits for the call after the last file: with three files, the third call leaves
  // position_ at 3, so IsSequenceDone gives 1, and the fourth starts again at 0.
  if (position_ >= Count() || position_ < 0) {
    if (shuffled_) ShuffleEntries(files_);
    position_ = 0;
  }
  Play(position_);
  ++position_;
}

void CSound::Shuffle() {
  shuffled_ = true;
  // The remembered index would now name another file.
  lastPlayed_ = -1;
  ShuffleEntries(files_);
}

void CSound::Seek(int ms, int index) {
  if (!InRange(index)) return;
  const int id = Device(index);
  // A negative time becomes 0; cast directly, it would turn into a huge unsigned one.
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
  lastPlayed_ = -1;
}

int CSound::IsPlaying(int startIndex) {
  const int n = Count();
  if (startIndex >= n || startIndex < 0) startIndex = 0;
  for (int k = 0; k < n; ++k) {
    // Only the search order depends on startIndex: from 2 of 3 files it tries 2, 0, 1, and any
    // playing file gives 1.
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

const std::wstring& CSound::Caption(int index) const {
  // Static, so the returned reference outlives the call.
  static const std::wstring kNone;
  return InRange(index) ? files_[static_cast<size_t>(index)].caption : kNone;
}

bool CSound::PlayingNow(int index, uint32_t& playedMs, uint32_t& lengthMs) {
  if (!InRange(index)) return false;
  const int id = Device(index);
  if (id < 0 || !plat::SoundIsPlaying(id)) return false;
  playedMs = plat::SoundPositionMs(id);
  lengthMs = plat::SoundLengthMs(id);
  return true;
}
