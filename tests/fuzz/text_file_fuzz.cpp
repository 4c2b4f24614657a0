// The text-file reader over any bytes, in all four encodings (the byte-order mark of the input
// chooses one). Checked against a plain reference decoder of the same rules, and by writing
// the lines back in every encoding and reading them again.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "media/text_file.h"
#include "platform/platform.h"

namespace {

// One UTF-8 character at bytes[i], by the reader's rule: one to four bytes in their shortest
// form up to U+10FFFF, or a character beyond 16 bits as two UTF-16 halves of three bytes each.
// Anything else is U+FFFD for the bytes up to the one that broke the rule (or the end).
struct Utf8Char {
  char32_t c = 0xFFFD;
  size_t length = 1;
  bool valid = false;
};
Utf8Char Utf8At(const std::string& bytes, size_t i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  const uint8_t b = byte(i);
  if (b < 0x80) return {b, 1, true};
  size_t need = 0;
  uint8_t low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    low = b == 0xE0 ? 0xA0 : 0x80;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    low = b == 0xF0 ? 0x90 : 0x80;
    high = b == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {};
  }
  char32_t c = b & (0x3F >> need);
  for (size_t k = 1; k <= need; ++k) {
    if (i + k >= bytes.size()) return {0xFFFD, k, false};
    const uint8_t cont = byte(i + k);
    if (cont < (k == 1 ? low : 0x80) || cont > (k == 1 ? high : 0xBF)) return {0xFFFD, k, false};
    c = c << 6 | (cont & 0x3F);
  }
  const size_t length = need + 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return {0xFFFD, length, false};
  if (c < 0xD800 || c > 0xDBFF) return {c, length, true};
  const size_t j = i + length;
  if (j + 3 <= bytes.size() && byte(j) == 0xED && byte(j + 1) >= 0xB0 && byte(j + 1) <= 0xBF &&
      (byte(j + 2) & 0xC0) == 0x80) {
    const char32_t lowHalf = (byte(j + 1) & 0x0F) << 6 | (byte(j + 2) & 0x3F);
    return {0x10000 + ((c - 0xD800) << 10) + lowHalf, length + 3, true};
  }
  return {0xFFFD, length, false};
}

// Whether bytes are UTF-8 by that rule throughout, with at least one character beyond ASCII.
bool IsUtf8BeyondAscii(const std::string& bytes, size_t from) {
  bool beyond = false;
  for (size_t i = from; i < bytes.size();) {
    const Utf8Char ch = Utf8At(bytes, i);
    if (!ch.valid) return false;
    beyond |= ch.c >= 0x80;
    i += ch.length;
  }
  return beyond;
}

// The reader's rules, written as plainly as possible over the whole byte string.
std::vector<std::wstring> Reference(const std::string& bytes, int& encoding) {
  size_t at = 0;
  encoding = kEncodingAnsi;
  auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
    encoding = kEncodingUtf16Le;
    at = 2;
  } else if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
    encoding = kEncodingUtf16Be;
    at = 2;
  } else if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
    encoding = kEncodingUtf8;
    at = 3;
  } else if (IsUtf8BeyondAscii(bytes, 0)) {
    encoding = kEncodingUtf8;  // without a mark, but UTF-8 by its bytes
  }
  // Characters up to the end; a UTF-16 unit cut short by the end of the file is not one.
  std::vector<char32_t> chars;
  const auto unit = [&](size_t i) -> char32_t {
    return encoding == kEncodingUtf16Le ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1);
  };
  while (at < bytes.size()) {
    const size_t left = bytes.size() - at;
    if (encoding == kEncodingUtf16Le || encoding == kEncodingUtf16Be) {
      if (left < 2) break;
      const char32_t u = unit(at);
      at += 2;
      if (u >= 0xDC00 && u <= 0xDFFF) {
        chars.push_back(0xFFFD);  // a low half alone
      } else if (u >= 0xD800 && u <= 0xDBFF) {
        if (bytes.size() - at >= 2 && unit(at) >= 0xDC00 && unit(at) <= 0xDFFF) {
          chars.push_back(0x10000 + ((u - 0xD800) << 10) + (unit(at) - 0xDC00));
          at += 2;
        } else {
          chars.push_back(0xFFFD);  // a high half alone
        }
      } else {
        chars.push_back(u);
      }
    } else if (encoding == kEncodingUtf8) {
      const Utf8Char ch = Utf8At(bytes, at);
      chars.push_back(ch.c);
      at += ch.length;
    } else {
      chars.push_back(AnsiToChar(byte(at)));
      at += 1;
    }
  }
  // Lines end at CR, LF or CR LF; the text after the last line end is one more line.
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back().push_back(static_cast<wchar_t>(c));  // 32-bit wide characters here
  }
  return lines;
}

std::vector<std::wstring> ReadWithReader(const std::string& path, int& encoding) {
  CTextFileRead file(plat::FromUtf8(path));
  FUZZ_CHECK(file.IsOpen());
  encoding = file.GetEncoding();
  std::vector<std::wstring> lines;
  std::wstring line = L"untouched";
  while (file.ReadLine(line)) {
    lines.push_back(line);
    FUZZ_CHECK(lines.size() <= 1 + 1024 * 1024);  // more lines than bytes: a loop
  }
  FUZZ_CHECK(file.IsEof());
  // At the end the out text is left alone.
  FUZZ_CHECK(lines.empty() || line == lines.back());
  return lines;
}

// Writes the lines in an encoding and reads them back.
void RoundTrip(const std::vector<std::wstring>& lines, int encoding) {
  const std::string path = (fuzz::Scratch() / "written.txt").string();
  {
    CTextFileWrite out(plat::FromUtf8(path), encoding);
    FUZZ_CHECK(out.IsOpen());
    for (const std::wstring& l : lines) {
      out.Write(l);
      out.WriteEndOfLine();
    }
    FUZZ_CHECK(out.Close());
  }
  // Without a byte-order mark, text that begins like one is read as that encoding, and text
  // whose bytes are UTF-8 beyond ASCII is read as UTF-8: the format cannot tell them apart.
  if (encoding == kEncodingAnsi && !lines.empty()) {
    const std::wstring& first = lines.front();
    for (const wchar_t* mark : {L"\u00FF\u00FE", L"\u00FE\u00FF", L"\u00EF\u00BB\u00BF"}) {
      if (first.rfind(mark, 0) == 0) return;
    }
    std::ifstream in(path, std::ios::binary);
    if (IsUtf8BeyondAscii(std::string(std::istreambuf_iterator<char>(in), {}), 0)) return;
  }
  int read = -1;
  const std::vector<std::wstring> back = ReadWithReader(path, read);
  FUZZ_CHECK(read == encoding);
  // Every line, then the empty line after the last line end.
  FUZZ_CHECK(back.size() == lines.size() + 1);
  FUZZ_CHECK(back.back().empty());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::wstring expected = lines[i];
    if (encoding == kEncodingAnsi) {
      for (wchar_t& c : expected) {
        uint8_t b = 0;
        if (!CharToAnsi(static_cast<char32_t>(c), b)) c = L'?';
      }
    }
    FUZZ_CHECK(back[i] == expected);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WriteScratch("input.txt", data, size);

  int encoding = -1, expectedEncoding = -1;
  const std::vector<std::wstring> lines = ReadWithReader(path, encoding);
  const std::vector<std::wstring> expected = Reference(bytes, expectedEncoding);
  FUZZ_CHECK(encoding == expectedEncoding);
  FUZZ_CHECK(lines == expected);

  std::vector<std::wstring> all;
  FUZZ_CHECK(ReadAllLines(plat::FromUtf8(path), all));
  FUZZ_CHECK(all == lines);

  // What the program writes it must read back. Lines hold characters, not stray surrogates
  // (a character beyond 16 bits is written as a pair, which the reader joins again).
  std::vector<std::wstring> clean;
  for (const std::wstring& l : lines) {
    std::wstring c;
    for (wchar_t ch : l) {
      const auto u = static_cast<uint32_t>(ch);
      if ((u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) continue;
      c.push_back(ch);
    }
    clean.push_back(c);
  }
  for (int e : {kEncodingAnsi, kEncodingUtf16Be, kEncodingUtf16Le, kEncodingUtf8}) {
    RoundTrip(clean, e);
  }
  return 0;
}
