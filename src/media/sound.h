// A set of sound files (WAV or MP3): one effect, a piece of music, or a folder of
// interchangeable phrases, played, looped, stopped and measured by index.
//
// Each file is a sound device whose alias is its path, shared by the whole program: a path
// opened by a second set drives the same device, and closing it in one set closes it for both.
// Missing or damaged files are silent and last 0 ms; standard error names each of them once
// per run.
//
// A clip of speech has its words in a text file beside it (x.wav and x.txt, written by the data
// build from the words the clip was voiced from): Open reads them, and a scene shows them as the
// clip's caption while it plays (CCaptions).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The words of a clip of speech: x.txt beside x.wav, its lines joined by spaces; empty for
// another file or one without words.
std::wstring CaptionOf(const std::wstring& clipPath);

class CSound {
 public:
  // Last error values (0 = success).
  static constexpr int kNoError = 0;
  static constexpr int kErrorCannotOpen = 1;  // unknown ending, or not a sound
  static constexpr int kErrorAliasInUse = 2;  // the path is already open
  static constexpr int kErrorNoDevice = 3;    // a command for a path that has no device

  CSound() = default;
  ~CSound();
  CSound(const CSound&) = delete;
  CSound& operator=(const CSound&) = delete;

  // Opens the file as a device and adds the path when the file exists (even if it cannot be
  // opened, so indexes keep to the files on disk), with its words when a WAV file has them.
  void Open(const std::wstring& path);
  void OpenAll(const std::wstring& pattern);     // every match, in file-list order
  void OpenRandom(const std::wstring& pattern);  // one match chosen at random
  void Play(int index);                          // from the start; returns at once
  void PlayLooped();                             // the file at the position, until stopped
  void PlayNext();                               // the next file; reshuffles on wrap if shuffled
  void Shuffle();
  void Seek(int ms, int index);
  int StopAll();  // returns the number of files
  void CloseAll();
  int IsPlaying(int startIndex);
  int GetLength(int index);  // in ms; 0 out of range or without a device
  int GetCurrentLength() { return GetLength(position_); }
  int IsSequenceDone() const { return position_ >= Count() ? 1 : 0; }
  int Count() const { return static_cast<int>(files_.size()); }

  int GetPosition() const { return position_; }
  void SetPosition(int position) { position_ = position; }
  // The path of a file; empty out of range.
  std::wstring GetFile(int index) const { return InRange(index) ? files_[index].path : L""; }
  int LastError() const { return lastError_; }
  // The words a file speaks (its caption); empty for a sound without words or out of range.
  const std::wstring& Caption(int index) const;
  // The file that the last Play or PlayLooped started (-1 before one, and after CloseAll and
  // Shuffle), and the clock when it started.
  int LastPlayed() const { return lastPlayed_; }
  uint32_t LastStarted() const { return lastStarted_; }
  // True while file `index` plays; `playedMs` is then how far it has played, `lengthMs` its
  // length.
  bool PlayingNow(int index, uint32_t& playedMs, uint32_t& lengthMs);
  const std::wstring& DeviceType() const { return deviceType_; }

 private:
  struct File {
    std::wstring path;
    std::string alias;     // the path in UTF-8
    std::wstring caption;  // the words it speaks, if any
  };
  bool InRange(int index) const { return index >= 0 && index < Count(); }
  int Device(int index);  // the device of a file, or -1 (recording the error)

  std::vector<File> files_;
  int position_ = 0;
  int lastError_ = kNoError;
  std::wstring deviceType_;
  bool shuffled_ = false;
  int lastPlayed_ = -1;
  uint32_t lastStarted_ = 0;
};
