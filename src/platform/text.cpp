// UTF-8 <-> wide text at the platform boundary, also as file-system paths. Wide strings hold one
// code point per character.
#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "platform/platform.h"

namespace plat {

std::string ToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    uint32_t c = static_cast<uint32_t>(wc);
    // Surrogates and values past 0x10FFFF have no UTF-8 form; U+FFFD takes their place, so the
    // output is valid UTF-8 for every input.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // For example, U+20AC gives 0xE2 0x82 0xAC: the top 4 bits, then two groups of 6.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Never fails: a byte that starts no complete sequence becomes one U+FFFD and is skipped alone, so
// decoding picks up again at the next byte.
std::wstring FromUtf8(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  // The bounds test comes first, so a sequence cut off by the end of the text is not read past it.
  auto cont = [&](size_t k) {
    return k < n && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
  };
  while (i < n) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    uint32_t c = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
      c = ((b & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
      len = 2;
      // Overlong forms are refused but still consumed whole: 0xC1 0x81 would decode to 0x41, and
      // gives a single U+FFFD instead.
      if (c < 0x80) c = 0xFFFD;
    } else if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
      c = ((b & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
      len = 3;
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    } else if ((b & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      c = ((b & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) |
          (text[i + 3] & 0x3Fu);
      len = 4;
      if (c < 0x10000 || c > 0x10FFFF) c = 0xFFFD;
    }
    out += static_cast<wchar_t>(c);
    i += len;
  }
  return out;
}

std::filesystem::path ToPath(const std::wstring& text) {
  return std::filesystem::path(ToUtf8(text));
}

// Bytes that are not UTF-8 turn into U+FFFD here, so ToPath returns the same path only for names
// in valid UTF-8.
std::wstring FromPath(const std::filesystem::path& path) { return FromUtf8(path.string()); }

}  // namespace plat
