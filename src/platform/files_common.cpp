/*
 * Makes and recognises temporary file names from one shared prefix, digit count and suffix, so
 * that every name built here passes the check. It also holds the process-wide refusal that
 * OpenForReading consults before opening a path.
 */
#include "platform/files_common.h"

#include <functional>
#include <utility>

#include "platform/files.h"
#include "platform/testing.h"

namespace plat {

namespace {

constexpr char kTempPrefix[] = ".~qm-";
constexpr char kTempSuffix[] = ".tmp";
constexpr size_t kTempDigits = 12;

std::function<int(const std::string&)>& ReadRefusal() {
  static std::function<int(const std::string&)> refusal;
  return refusal;
}

}  // namespace

std::string detail::TempFileName(uint64_t tag) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = kTempPrefix;
  // Highest digit first, from shift 44 down to 0; bits above the low 48 are dropped, so tag 0x1f
  // gives 00000000001f.
  for (int shift = 4 * (kTempDigits - 1); shift >= 0; shift -= 4) {
    name += kHex[(tag >> shift) & 0xF];
  }
  return name + kTempSuffix;
}

uint64_t detail::NextTempTag(uint64_t tag) {
  // Wraps modulo 2^64; odd factor and odd addend flip the lowest bit, so the next name always
  // differs.
  return tag * 6364136223846793005ull + 1442695040888963407ull;
}

int detail::ReadRefused(const std::string& path) { return ReadRefusal() ? ReadRefusal()(path) : 0; }

void SetReadRefusal(std::function<int(const std::string& path)> refusal) {
  ReadRefusal() = std::move(refusal);
}

bool IsTempFileName(const std::string& name) {
  // sizeof counts the closing NUL, hence the - 1: 5 + 12 + 4 makes 21 characters.
  const size_t prefix = sizeof kTempPrefix - 1, suffix = sizeof kTempSuffix - 1;
  if (name.size() != prefix + kTempDigits + suffix) return false;
  if (name.compare(0, prefix, kTempPrefix) != 0) return false;
  if (name.compare(prefix + kTempDigits, suffix, kTempSuffix) != 0) return false;
  for (size_t i = prefix; i < prefix + kTempDigits; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace plat
