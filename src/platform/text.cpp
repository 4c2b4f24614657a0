// UTF-8 <-> wide text at the platform boundary, also as file-system paths. Where wchar_t has 32
// bits (Linux) a wide string holds one code point per character; where it has 16 (Windows) it
// is UTF-16, and a character beyond the Basic Multilingual Plane is a surrogate pair.
#include <filesystem>
#include <string>
#include <type_traits>

#include "platform/paths.h"
#include "platform/platform.h"

namespace plat {

namespace {

// Fixed at compile time: the decoding loops join surrogate pairs, and AppendWide makes them, only
// where wchar_t has 16 bits.
constexpr bool kUtf16 = sizeof(wchar_t) == 2;
using NativeChar = std::filesystem::path::value_type;

bool IsHighSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Does not check its input: the caller must have replaced surrogates and values above 0x10FFFF.
// U+00E9 takes the two-byte branch: 0xC0 | 3 gives C3, and 0x80 | 0x29 gives A9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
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

// With 16-bit wchar_t, U+1F600 becomes 0xF600 after the subtraction; its upper ten bits, 0x3D,
// give D83D and its lower ten, 0x200, give DE00.
void AppendWide(std::wstring& out, uint32_t c) {
  if (kUtf16 && c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (c >> 10));
    out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<wchar_t>(c);
  }
}

}  // namespace

std::string ToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if constexpr (kUtf16) {
      c &= 0xFFFF;
      if (IsHighSurrogate(c) && i + 1 < text.size() &&
          IsLowSurrogate(static_cast<uint32_t>(text[i + 1]) & 0xFFFF)) {
        // Undoes AppendWide's split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The low
        // half is then stepped over, or it would be read again as a lone one.
        c = 0x10000 + ((c - 0xD800) << 10) + ((static_cast<uint32_t>(text[i + 1]) & 0xFFFF) - 0xDC00);
        ++i;
      }
    }
    // A lone surrogate half, or a value beyond Unicode, has no UTF-8 form.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    AppendUtf8(out, c);
  }
  return out;
}

// Never fails: malformed input turns into U+FFFD and decoding goes on. A valid sequence such as E2
// 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
std::wstring FromUtf8(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  // False past the end of the text, so a sequence cut short there fails its branch and nothing
  // beyond the string is read.
  auto cont = [&](size_t k) {
    return k < n && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
  };
  while (i < n) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // These defaults stand when no branch below matches: a stray continuation byte or a broken
    // sequence gives one U+FFFD and moves on by a single byte, so valid text right after it is
    // still decoded.
    uint32_t c = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
      c = ((b & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
      len = 2;
      // An overlong form is refused but consumed whole: C0 80 would decode to 0, and gives one
      // U+FFFD for both bytes.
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
    AppendWide(out, c);
    i += len;
  }
  return out;
}

// Joins surrogate pairs as ToUtf8 does, but passes a lone half or an out-of-range value through
// unchanged instead of replacing it.
std::u32string CodePoints(const std::wstring& text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if constexpr (kUtf16) {
      c &= 0xFFFF;
      if (IsHighSurrogate(c) && i + 1 < text.size() &&
          IsLowSurrogate(static_cast<uint32_t>(text[i + 1]) & 0xFFFF)) {
        c = 0x10000 + ((c - 0xD800) << 10) + ((static_cast<uint32_t>(text[i + 1]) & 0xFFFF) - 0xDC00);
        ++i;
      }
    }
    out += static_cast<char32_t>(c);
  }
  return out;
}

// Counts code points, not what a reader sees as characters: a surrogate pair is one, while a
// letter followed by a combining accent is two.
size_t CharacterCount(const std::wstring& text) { return CodePoints(text).size(); }

// The system's own form of a path from wide text and back: UTF-16 as it is where paths are wide,
// UTF-8 where they are bytes. (Templates, so that only the branch of this system is compiled.)
template <typename Native>
std::basic_string<Native> NativeFromWide(const std::wstring& text) {
  if constexpr (std::is_same_v<Native, wchar_t>) {
    return text;
  } else {
    return ToUtf8(text);
  }
}

template <typename Native>
std::wstring WideFromNative(const std::basic_string<Native>& text) {
  if constexpr (std::is_same_v<Native, wchar_t>) {
    return text;
  } else {
    return FromUtf8(text);
  }
}

std::filesystem::path ToPath(const std::wstring& text) {
  return std::filesystem::path(NativeFromWide<NativeChar>(text));
}

std::wstring FromPath(const std::filesystem::path& path) {
  return WideFromNative<NativeChar>(path.native());
}

// Drops trailing separators, so that "pics/" becomes "pics" and filename() gives the folder's
// name. A bare root such as "/" has no relative part and stays as it is.
std::filesystem::path FolderPath(const std::wstring& folder) {
  std::filesystem::path path = ToPath(folder);
  while (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
  return path;
}

namespace {

// Where paths are bytes, this avoids the detour through wide text, which would turn a file name
// that is not valid UTF-8 into one with U+FFFD, and so into another file's name.
template <typename Native>
std::basic_string<Native> NativeFromUtf8(const std::string& text) {
  if constexpr (std::is_same_v<Native, char>) {
    return text;  // byte for byte, as the system has it
  } else {
    return NativeFromWide<Native>(FromUtf8(text));
  }
}

// The reverse of NativeFromUtf8, equally exact where paths are bytes; there the result may
// therefore not be valid UTF-8.
template <typename Native>
std::string Utf8FromNative(const std::basic_string<Native>& text) {
  if constexpr (std::is_same_v<Native, char>) {
    return text;
  } else {
    return ToUtf8(WideFromNative<Native>(text));
  }
}

}  // namespace

std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(NativeFromUtf8<NativeChar>(text));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  return Utf8FromNative<NativeChar>(path.native());
}

// Differs from Utf8FromPath in the separators: the generic form has forward slashes, so a Windows
// path a\b comes out as a/b.
std::string GenericUtf8FromPath(const std::filesystem::path& path) {
  return Utf8FromNative<NativeChar>(path.generic_string<NativeChar>());
}

}  // namespace plat
