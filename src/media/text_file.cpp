#include "media/text_file.h"

#include <cerrno>
#include <charconv>

#include "media/diagnostics.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/warn.h"

namespace {

// Windows-1252 bytes 0x80-0x9F. The five bytes the code page leaves undefined map to the C1
// control of the same value, so that every byte reads as a character and writes back as itself.
constexpr char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr uint8_t kAnsiDefaultChar = '?';
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One character into wide text: one unit where wide characters have 32 bits, and a character
// beyond 16 bits as its surrogate pair where they have 16 (Windows).
void AppendChar(std::wstring& text, char32_t c) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (c >= 0x10000) {
      c -= 0x10000;
      text.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
      return;
    }
  }
  text.push_back(static_cast<wchar_t>(c));
}

void ReportTooLargeOnce(const std::wstring& path) {
  plat::WarnOncePerKey(OnceKey("text file too large", path),
                       "%s is larger than any file of this program can be (%lld KB); it is not "
                       "read",
                       plat::ToUtf8(path).c_str(), kMaxTextFileBytes / 1024);
}

}  // namespace

char32_t AnsiToChar(uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kAnsiHigh[byte - 0x80];
  return byte;
}

// U+20AC is entry 0 of the table and gives 0x80. U+0080 is in neither the direct ranges nor the
// table, so it has no byte and the result is false.
bool CharToAnsi(char32_t c, uint8_t& byte) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    byte = static_cast<uint8_t>(c);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kAnsiHigh[i] == c) {
      byte = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

// ---- reading -------------------------------------------------------------------------------

CTextFileRead::CTextFileRead(const std::wstring& path) {
  fd_ = plat::OpenForReading(plat::ToUtf8(path), openError_, kMaxTextFileBytes);
  if (fd_ < 0) {
    eof_ = true;
    // Other open errors print nothing here; the caller finds them through GetOpenError.
    if (openError_ == EFBIG) ReportTooLargeOnce(path);
    return;
  }
  const uint8_t a = ReadByte();
  const uint8_t b = ReadByte();
  // ReadByte returns 0 both for a zero byte and at the end, so only eof_ tells whether two bytes
  // were really there.
  const bool two = !eof_;
  if (two && a == 0xFF && b == 0xFE) {
    encoding_ = kEncodingUtf16Le;
    return;
  }
  if (two && a == 0xFE && b == 0xFF) {
    encoding_ = kEncodingUtf16Be;
    return;
  }
  if (two && a == 0xEF && b == 0xBB) {
    const uint8_t c = ReadByte();
    if (!eof_ && c == 0xBF) {
      encoding_ = kEncodingUtf8;
      return;
    }
  }
  // No byte-order mark: Linux editors write UTF-8 without one. A file that is valid UTF-8 and
  // holds a character beyond ASCII is taken as UTF-8; any other stays Windows-1252.
  Rewind();
  encoding_ = IsUtf8WithoutMark() ? kEncodingUtf8 : kEncodingAnsi;
  // The scan has left the file at its end or in its middle; reading starts over with eof_ cleared.
  Rewind();
}

bool CTextFileRead::IsUtf8WithoutMark() {
  // The decoder's own rule: every sequence reads as a character, and one is beyond ASCII.
  bool beyondAscii = false;
  for (;;) {
    bool valid = true;
    const char32_t c = ReadUtf8(valid);
    if (eof_) return beyondAscii;
    if (!valid) return false;
    beyondAscii |= c >= 0x80;
  }
}

CTextFileRead::~CTextFileRead() { Close(); }

bool CTextFileRead::Close() {
  plat::CloseFile(fd_);
  fd_ = -1;
  return true;
}

void CTextFileRead::Rewind() {
  if (const int error = plat::RewindFile(fd_); error != 0) {
    Close();
    eof_ = true;
    throw CTextFileException(error);
  }
  bufferPos_ = -1;
  bufferLength_ = 0;
  eof_ = false;
  firstLine_ = true;
  hasPushedBack_ = false;
  backCount_ = 0;
}

uint8_t CTextFileRead::ReadByte() {
  if (backCount_ > 0) return back_[static_cast<size_t>(--backCount_)];
  if (eof_) return 0;
  if (bufferPos_ < 0 || bufferPos_ == kBufferSize - 1) {
    if (fd_ < 0) {
      eof_ = true;
      return 0;
    }
    // The whole buffer is filled unless the file ends first, so a short fill is the end.
    int error = 0;
    const long got = plat::ReadBytes(fd_, buffer_.data(), kBufferSize, error);
    if (got < 0) {
      Close();
      eof_ = true;
      throw CTextFileException(error);
    }
    bufferLength_ = static_cast<int>(got);
    bufferPos_ = -1;
  }
  ++bufferPos_;
  if (bufferPos_ >= bufferLength_) {
    eof_ = true;
    return 0;
  }
  return buffer_[static_cast<size_t>(bufferPos_)];
}

void CTextFileRead::UnreadByte(uint8_t b) {
  if (backCount_ < static_cast<int>(back_.size())) back_[static_cast<size_t>(backCount_++)] = b;
  eof_ = false;
}

bool CTextFileRead::MoreByte(uint8_t& b) {
  b = ReadByte();
  if (!eof_) return true;
  eof_ = false;  // the next read finds the end again
  return false;
}

// UTF-8, by one rule for the detection and the reading: a character is one to four bytes in
// their shortest form, up to U+10FFFF. A character beyond 16 bits written as its two UTF-16
// halves of three bytes each (as this program's writer does) is that one character too; a half
// on its own is none. Whatever breaks the rule reads as one U+FFFD for the bytes that began a
// character, and the byte that broke it starts the next one.
char32_t CTextFileRead::ReadUtf8(bool& valid) {
  valid = true;
  const uint8_t lead = ReadByte();
  if (lead < 0x80) return lead;
  valid = false;
  int more = 0;
  // The range of the first continuation byte rules out overlong forms and code points beyond
  // U+10FFFF.
  uint8_t low = 0x80, high = 0xBF;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return kReplacement;  // a stray continuation byte, or a byte no UTF-8 text holds
  }
  for (int i = 0; i < more; ++i) {
    uint8_t next = 0;
    if (!MoreByte(next)) return kReplacement;  // cut short by the end of the file
    if (next < low || next > high) {
      UnreadByte(next);
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  if (IsLowSurrogate(c)) return kReplacement;
  if (!IsHighSurrogate(c)) {
    valid = true;
    return c;
  }
  // The high half: the low half must follow, as ED B0..BF 80..BF.
  uint8_t half[3];
  int got = 0;
  bool fits = true;
  while (got < 3 && fits && MoreByte(half[got])) {
    const uint8_t b = half[got];
    fits = got == 0 ? b == 0xED : got == 1 ? (b >= 0xB0 && b <= 0xBF) : (b & 0xC0) == 0x80;
    ++got;
  }
  if (got == 3 && fits) {
    valid = true;
    const char32_t lowHalf = ((half[1] & 0x0F) << 6) | (half[2] & 0x3F);  // 0..0x3FF
    return 0x10000 + ((c - 0xD800) << 10) + lowHalf;
  }
  for (int i = got - 1; i >= 0; --i) UnreadByte(half[i]);  // read again after the U+FFFD
  return kReplacement;
}

// UTF-16 of either byte order: a surrogate pair is the one character it stands for, and a half
// on its own reads as U+FFFD.
char32_t CTextFileRead::ReadUtf16() {
  const bool bigEndian = encoding_ == kEncodingUtf16Be;
  const uint8_t a = ReadByte();
  const uint8_t b = ReadByte();
  const char32_t first = bigEndian ? (a << 8) | b : a | (b << 8);
  if (eof_ || (!IsHighSurrogate(first) && !IsLowSurrogate(first))) return first;
  if (IsLowSurrogate(first)) return kReplacement;
  uint8_t c = 0, d = 0;
  if (!MoreByte(c)) return kReplacement;
  if (!MoreByte(d)) {
    UnreadByte(c);
    return kReplacement;
  }
  const char32_t second = bigEndian ? (c << 8) | d : c | (d << 8);
  if (IsLowSurrogate(second)) return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  UnreadByte(d);  // a character of its own, read again
  UnreadByte(c);
  return kReplacement;
}

char32_t CTextFileRead::ReadChar() {
  if (hasPushedBack_) {
    hasPushedBack_ = false;
    return pushedBack_;
  }
  switch (encoding_) {
    case kEncodingUtf16Be:
    case kEncodingUtf16Le:
      return ReadUtf16();
    case kEncodingUtf8: {
      bool valid = true;
      return ReadUtf8(valid);
    }
    default:
      return AnsiToChar(ReadByte());
  }
}

bool CTextFileRead::ReadLine(std::wstring& line) {
  if (eof_) return false;
  char32_t ch = ReadChar();
  if (firstLine_) {
    firstLine_ = false;
  } else {
    // ch ended the previous line: step over CR, LF or CR LF.
    if (ch == U'\r') ch = ReadChar();
    if (ch == U'\n') ch = ReadChar();
  }
  line.clear();
  while (ch != U'\r' && ch != U'\n' && !eof_) {
    AppendChar(line, ch);
    ch = ReadChar();
  }
  pushedBack_ = ch;
  hasPushedBack_ = true;
  return true;
}

bool ReadAllLines(const std::wstring& path, std::vector<std::wstring>& lines) {
  try {
    CTextFileRead file(path);
    if (!file.IsOpen()) return false;
    std::vector<std::wstring> read;
    std::wstring line;
    while (file.ReadLine(line)) read.push_back(line);
    // Lines are gathered in a local vector and moved out only now, so an exception halfway leaves
    // the caller's list alone.
    lines = std::move(read);
    return true;
  } catch (const CTextFileException&) {
    return false;
  }
}

// ---- writing -------------------------------------------------------------------------------

CTextFileWrite::CTextFileWrite(const std::wstring& path, int encoding)
    : target_(plat::ToUtf8(path)), uncaught_(std::uncaught_exceptions()) {
  encoding_ = (encoding >= kEncodingAnsi && encoding <= kEncodingUtf8) ? encoding : kEncodingUtf8;
  fd_ = plat::CreateTempFor(target_, temp_, error_);
  if (fd_ < 0) return;
  // The mark only goes into the buffer here; it reaches the disk with the first Flush or at Close.
  switch (encoding_) {
    case kEncodingUtf16Be: PutByte(0xFE); PutByte(0xFF); break;
    case kEncodingUtf16Le: PutByte(0xFF); PutByte(0xFE); break;
    case kEncodingUtf8: PutByte(0xEF); PutByte(0xBB); PutByte(0xBF); break;
    default: break;
  }
}

CTextFileWrite::~CTextFileWrite() {
  if (fd_ < 0) return;
  // The count is compared with the one at construction, not with zero: a writer created while
  // another exception is already unwinding can still save normally.
  if (std::uncaught_exceptions() > uncaught_) {
    Fail(ECANCELED);  // the caller did not finish: keep the old file
  } else {
    // The result is lost here, so a caller that must report a failed save calls Close itself.
    Close();
  }
}

// Leaves the writer not open, with the buffered text dropped and the error kept for GetError.
// Since fd_ is then -1, the destructor does nothing more.
void CTextFileWrite::Fail(int error) {
  error_ = error;
  plat::DiscardTemp(fd_, temp_);
  fd_ = -1;
  temp_.clear();
  bufferPos_ = -1;
}

void CTextFileWrite::Flush() {
  const size_t size = static_cast<size_t>(bufferPos_ + 1);
  // Emptied before anything can throw, so a later PutByte never runs past the buffer.
  bufferPos_ = -1;
  // Reports the earlier failure again, or EBADF when the writer was finished without one.
  if (fd_ < 0) throw CTextFileException(error_ != 0 ? error_ : EBADF);
  if (size == 0) return;
  const int error = plat::WriteBytes(fd_, buffer_.data(), size);
  if (error != 0) {
    Fail(error);
    throw CTextFileException(error);
  }
}

void CTextFileWrite::PutByte(uint8_t b) {
  // Flushes only when one more byte has no room: the 1025th byte writes out the first 1024.
  if (bufferPos_ == kBufferSize - 1) Flush();
  buffer_[static_cast<size_t>(++bufferPos_)] = b;
}

void CTextFileWrite::PutUnit(uint32_t u) {
  switch (encoding_) {
    case kEncodingUtf16Be:
      PutByte(static_cast<uint8_t>(u >> 8));
      PutByte(static_cast<uint8_t>(u));
      break;
    case kEncodingUtf16Le:
      PutByte(static_cast<uint8_t>(u));
      PutByte(static_cast<uint8_t>(u >> 8));
      break;
    default:  // UTF-8, one code unit at a time
      if (u < 0x80) {
        PutByte(static_cast<uint8_t>(u));
      } else if (u < 0x800) {
        PutByte(static_cast<uint8_t>(0xC0 | (u >> 6)));
        PutByte(static_cast<uint8_t>(0x80 | (u & 0x3F)));
      } else {
        // U+20AC becomes E2 82 AC.
        PutByte(static_cast<uint8_t>(0xE0 | (u >> 12)));
        PutByte(static_cast<uint8_t>(0x80 | ((u >> 6) & 0x3F)));
        PutByte(static_cast<uint8_t>(0x80 | (u & 0x3F)));
      }
      break;
  }
}

void CTextFileWrite::PutChar(char32_t c) {
  if (encoding_ == kEncodingAnsi) {
    uint8_t b = 0;
    if (!CharToAnsi(c, b)) {
      b = kAnsiDefaultChar;
      // Stays set for the life of the writer, so DefaultUsed can be asked after all the text is
      // written.
      defaultUsed_ = true;
    }
    PutByte(b);
    return;
  }
  if (c > 0x10FFFF) c = kReplacement;
  if (c >= 0x10000) {
    // Beyond 16 bits: a surrogate pair, each unit encoded on its own (the reader joins them).
    c -= 0x10000;
    // U+1F600 leaves 0xF600 after the subtraction, hence D83D and DE00.
    PutUnit(0xD800 + (c >> 10));
    PutUnit(0xDC00 + (c & 0x3FF));
  } else {
    PutUnit(c);
  }
}

void CTextFileWrite::Write(const std::wstring& text) {
  for (wchar_t wc : text) PutChar(static_cast<char32_t>(wc));
}

void CTextFileWrite::Write(const wchar_t* text) {
  if (text == nullptr) return;
  for (; *text != L'\0'; ++text) PutChar(static_cast<char32_t>(*text));
}

void CTextFileWrite::WriteInt(int value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  // to_chars adds no terminating zero, so the loop ends at the pointer it returns.
  for (const char* p = digits; p != result.ptr; ++p) PutChar(static_cast<char32_t>(*p));
}

void CTextFileWrite::WriteEndOfLine() {
  PutChar(U'\r');
  PutChar(U'\n');
}

void CTextFileWrite::Discard() {
  if (fd_ >= 0) Fail(ECANCELED);
}

bool CTextFileWrite::Close() {
  // A second Close succeeds without doing anything. This also holds after HandOver, where the
  // rename is left to the caller.
  if (committed_) return true;
  if (fd_ < 0) {
    bufferPos_ = -1;
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  if (!WriteOutAndSync()) return false;
  const int fd = fd_;
  // Given up before the replacement, so that neither the destructor nor Discard touches the
  // descriptor again.
  fd_ = -1;
  if (const int e = plat::ReplaceWithTemp(fd, temp_, target_); e != 0) {
    error_ = e;  // the temporary file is gone already
    temp_.clear();
    return false;
  }
  // The rename is an entry in the folder, which needs its own sync to survive a power cut.
  // "data/a.txt" syncs "data", "a.txt" syncs "." and "/a.txt" syncs "/".
  const size_t slash = target_.rfind('/');
  plat::SyncFolder(slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash));
  temp_.clear();
  committed_ = true;
  return true;
}

bool CTextFileWrite::HandOver(int& handle, std::string& tempPath) {
  if (fd_ < 0) {
    bufferPos_ = -1;
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  if (!WriteOutAndSync()) return false;
  handle = fd_;
  tempPath = temp_;
  // The descriptor and the temporary file now belong to the caller; forgetting both keeps the
  // destructor from discarding them.
  fd_ = -1;
  temp_.clear();
  committed_ = true;
  return true;
}

// Needs an open file, which both callers check first. It returns false where Flush would throw,
// which lets the destructor go through Close. The sync comes before any rename, or a power cut
// could leave the target's name on incomplete contents.
bool CTextFileWrite::WriteOutAndSync() {
  int error = plat::WriteBytes(fd_, buffer_.data(), static_cast<size_t>(bufferPos_ + 1));
  bufferPos_ = -1;
  if (error == 0) error = plat::SyncTemp(fd_);
  if (error != 0) {
    Fail(error);
    return false;
  }
  return true;
}
