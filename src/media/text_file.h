// Line-oriented text files: every data file of the program that is not a picture or a sound.
//
// CTextFileRead reads a file in any of the four encodings below, detected from its byte-order
// mark (a file without one is UTF-8 when it is valid UTF-8 beyond ASCII, else Windows-1252),
// and hands out one line at a time as wide text (a line end is CR, LF or CR LF). A character
// beyond 16 bits (an emoji) is one character whatever the encoding: one wchar_t where those
// have 32 bits, its surrogate pair where they have 16. CTextFileWrite
// writes one in a chosen encoding; the program writes UTF-8 with a byte-order mark and CR LF.
// Encoding 0 stands for the 8-bit ANSI code page, which here is Windows-1252 (our own table):
// the program's texts are Western European.
//
// Saving is atomic: the writer fills a temporary file beside the target and renames it over the
// target only at Close, after flushing and syncing it. A crash, a full disk or a power cut leaves
// either the old file or the new one, never part of one. Close reports whether the file made it.
//
// Errors. A read or write that the system refuses throws CTextFileException with the error
// number, after closing the file. The rule for the whole program: the code that loads a file
// catches it, and a read that fails counts as a file that could not be opened (the loader keeps
// what it had and goes on); the code that saves a file catches it and reports the failed save.
// ReadAllLines below does the reading half of that for loaders that want every line at once.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

// The encodings of a text file (values as stored by callers).
constexpr int kEncodingAnsi = 0;      // Windows-1252, no byte-order mark
constexpr int kEncodingUtf16Be = 1;   // FE FF
constexpr int kEncodingUtf16Le = 2;   // FF FE
constexpr int kEncodingUtf8 = 3;      // EF BB BF

class CTextFileException : public std::exception {
 public:
  explicit CTextFileException(int error) : error_(error) {}
  int GetError() const { return error_; }  // the system error number (errno)
  const char* what() const noexcept override { return "text file read or write failed"; }

 private:
  int error_;
};

class CTextFileBase {
 public:
  CTextFileBase(const CTextFileBase&) = delete;
  CTextFileBase& operator=(const CTextFileBase&) = delete;

  // Closes the file; true when everything written (if anything) reached it.
  virtual bool Close() = 0;

  bool IsOpen() const { return fd_ >= 0; }
  bool IsEof() const { return eof_; }
  int GetEncoding() const { return encoding_; }

 protected:
  static constexpr int kBufferSize = 1024;

  CTextFileBase() = default;
  ~CTextFileBase() = default;  // not virtual: the classes are never deleted through the base

  int encoding_ = kEncodingAnsi;
  int fd_ = -1;
  bool eof_ = false;
  std::array<uint8_t, kBufferSize> buffer_{};
  int bufferPos_ = -1;     // index of the last byte taken or put; -1 = empty
  int bufferLength_ = 0;   // valid bytes in the read buffer
  bool defaultUsed_ = false;  // a character had no place in the ANSI code page
};

// The largest text file that is read: far beyond any file of the program (a statistics file,
// the largest, holds 12,500 short lines: some 40 KB, at most 150 KB). A larger one is refused
// before it costs memory, as a file that cannot be opened, and standard error says so.
constexpr long long kMaxTextFileBytes = 1 << 20;

class CTextFileRead : public CTextFileBase {
 public:
  // Opens an existing regular file for reading and detects its encoding. A file that cannot be
  // opened leaves the object not open and at end of file.
  explicit CTextFileRead(const std::wstring& path);
  ~CTextFileRead();

  // Why the file is not open (the system's error number: ENOENT when it is missing, EFBIG when
  // it is too large); 0 when it was opened.
  int GetOpenError() const { return openError_; }

  // The next line without its line end. False, leaving `line` unchanged, at end of file. A file
  // that ends with a line end yields one last, empty line; an empty file yields one empty line.
  // Throws CTextFileException when the system read fails.
  bool ReadLine(std::wstring& line);
  bool Close() override;

 private:
  uint8_t ReadByte();
  // A byte read again next (at most four at a time, read back in the reverse order).
  void UnreadByte(uint8_t b);
  // The next byte within a character: false at the end of the file, which the next ReadByte
  // then finds again (so the character read so far still counts).
  bool MoreByte(uint8_t& b);
  // One character of UTF-8 (`valid` false, and U+FFFD, where the bytes break the rule) or of
  // UTF-16, with a surrogate pair as the one character it stands for.
  char32_t ReadUtf8(bool& valid);
  char32_t ReadUtf16();
  char32_t ReadChar();
  void Rewind();
  // Reads on to the end: whether the bytes are UTF-8 by the rule ReadUtf8 reads them with, with
  // at least one character beyond ASCII.
  bool IsUtf8WithoutMark();

  int openError_ = 0;
  char32_t pushedBack_ = 0;
  bool hasPushedBack_ = false;
  bool firstLine_ = true;
  std::array<uint8_t, 4> back_{};
  int backCount_ = 0;
};

class CTextFileWrite : public CTextFileBase {
 public:
  // Starts writing `path` in the encoding: a temporary file beside it receives the text and the
  // byte-order mark. When it cannot be created the writer is not open (GetError says why).
  CTextFileWrite(const std::wstring& path, int encoding);
  // Closes as Close does, unless an exception is unwinding the caller: then the old file stays.
  ~CTextFileWrite();

  // Append text. Throws CTextFileException when a full buffer cannot be written out (also on a
  // writer that is not open); the target file is then left as it was.
  void Write(const std::wstring& text);
  void Write(const wchar_t* text);
  void WriteInt(int value);
  void WriteEndOfLine();

  // Writes out the buffer, syncs the file and renames it over the target. True when the target
  // now holds exactly what was written; false (target unchanged, GetError set) otherwise.
  bool Close() override;
  // Gives up: the temporary file goes and the target stays as it was.
  void Discard();
  // For files that replace their targets together: writes out the buffer and syncs the
  // temporary file, then hands it over (still open) instead of renaming it. The caller renames
  // it over the target (plat::ReplaceWithTemp) or discards it (plat::DiscardTemp); the writer
  // is done. False (nothing handed over, GetError set) when the file did not take it all.
  bool HandOver(int& handle, std::string& tempPath);

  int GetError() const { return error_; }
  bool DefaultUsed() const { return defaultUsed_; }  // text lost in the ANSI code page

 private:
  void PutByte(uint8_t b);
  void PutUnit(uint32_t unit);  // one UTF-16 code unit in encodings 1-3
  void PutChar(char32_t c);
  void Flush();                 // throws
  void Fail(int error);         // closes and removes the temporary file
  bool WriteOutAndSync();

  std::string target_;
  std::string temp_;
  int error_ = 0;
  bool committed_ = false;
  int uncaught_ = 0;
};

// Reads every line of a text file. False when it cannot be opened or a read fails; `lines` is
// then left untouched.
bool ReadAllLines(const std::wstring& path, std::vector<std::wstring>& lines);

// Windows-1252: the byte's character, and the byte of a character (false when it has none).
char32_t AnsiToChar(uint8_t byte);
bool CharToAnsi(char32_t c, uint8_t& byte);
