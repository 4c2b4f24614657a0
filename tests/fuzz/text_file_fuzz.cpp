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

// Whether bytes are UTF-8 by the standard's own definition, with at least one character
// beyond ASCII: each sequence decoded, then its code point checked for the shortest form, for
// surrogates and for the range.
bool IsUtf8BeyondAscii(const std::string& bytes, size_t from) {
  bool beyond = false;
  for (size_t i = from; i < bytes.size();) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    const size_t length = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0) return false;
    char32_t c = b & (0x7F >> length);
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto cont = static_cast<uint8_t>(bytes[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = c << 6 | (cont & 0x3F);
    }
    const char32_t shortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < shortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    beyond = true;
    i += length;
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
  // Characters up to the end; a character cut short by the end of the file is not one.
  std::vector<char32_t> chars;
  while (at < bytes.size()) {
    const size_t left = bytes.size() - at;
    if (encoding == kEncodingUtf16Le || encoding == kEncodingUtf16Be) {
      if (left < 2) break;
      chars.push_back(encoding == kEncodingUtf16Le ? byte(at) | byte(at + 1) << 8
                                                   : byte(at) << 8 | byte(at + 1));
      at += 2;
    } else if (encoding == kEncodingUtf8) {
      const char32_t b = byte(at);
      if (b < 0x80) {
        chars.push_back(b);
        at += 1;
      } else if ((b & 0xE0) == 0xC0) {
        if (left < 2) break;
        chars.push_back((b & 0x1F) << 6 | (byte(at + 1) & 0x3F));
        at += 2;
      } else if ((b & 0xF0) == 0xE0) {
        if (left < 3) break;
        chars.push_back((b & 0x0F) << 12 | (byte(at + 1) & 0x3F) << 6 | (byte(at + 2) & 0x3F));
        at += 3;
      } else {
        chars.push_back(0xFFFD);
        at += 1;
      }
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
    std::wstring& line = lines.back();
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    if (low && !line.empty() && line.back() >= 0xD800 && line.back() <= 0xDBFF) {
      line.back() = static_cast<wchar_t>(0x10000 + ((line.back() - 0xD800) << 10) + (c - 0xDC00));
    } else {
      line.push_back(static_cast<wchar_t>(c));
    }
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
