#include "profile/password.h"

#include <sodium.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

constexpr const wchar_t* kHashPrefix = L"$argon2id$";

// UTF-8 bytes of a password, wiped when they go. Sized once, so no stray copy is left behind
// by a growing buffer.
class SecretBytes {
 public:
  explicit SecretBytes(const std::wstring& text)
      : capacity_(text.size() * 4 + 1), bytes_(std::make_unique<char[]>(capacity_)) {
    auto put = [this](uint32_t b) { bytes_[size_++] = static_cast<char>(b); };
    for (size_t i = 0; i < text.size(); ++i) {
      uint32_t c = static_cast<uint32_t>(text[i]);
      // Where wide text is UTF-16, a surrogate pair is one character (the same bytes as the
      // character where wide text holds code points).
      if constexpr (sizeof(wchar_t) == 2) {
        c &= 0xFFFF;
        const uint32_t next = i + 1 < text.size() ? static_cast<uint32_t>(text[i + 1]) & 0xFFFF : 0;
        if (c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
          ++i;
        }
      }
      if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
      if (c < 0x80) {
        put(c);
      } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
      } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
      }
    }
  }
  ~SecretBytes() { sodium_memzero(bytes_.get(), capacity_); }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;

  const char* data() const { return bytes_.get(); }
  size_t size() const { return size_; }

 private:
  size_t capacity_;
  size_t size_ = 0;
  std::unique_ptr<char[]> bytes_;
};

// sodium_init gives 1 when the library is already set up, so repeated calls are fine.
bool SodiumReady() { return sodium_init() >= 0; }

// The hash text as bytes; empty when it holds anything but printable ASCII.
std::string HashBytes(const std::wstring& stored) {
  std::string out;
  out.reserve(stored.size());
  for (wchar_t c : stored) {
    if (c < 0x21 || c > 0x7E) return {};
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

bool IsPasswordHash(const std::wstring& stored) {
  // rfind from position 0 tests only the start of the text. crypto_pwhash_STRBYTES counts the
  // terminating zero, hence >=.
  if (stored.rfind(kHashPrefix, 0) != 0 || stored.size() >= crypto_pwhash_STRBYTES) return false;
  if (!SodiumReady()) return false;
  const std::string bytes = HashBytes(stored);
  // -1 means the text is not a valid hash string of the algorithm.
  return !bytes.empty() &&
         crypto_pwhash_str_needs_rehash(bytes.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool IsPasswordHashTooCostly(const std::wstring& stored) {
  if (!IsPasswordHash(stored)) return false;
  // The parameters of "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$salt$hash".
  const std::string bytes = HashBytes(stored);
  unsigned long long memoryKiB = 0, passes = 0, lanes = 0;
  const size_t at = bytes.find("$m=");
  if (at == std::string::npos ||
      std::sscanf(bytes.c_str() + at, "$m=%llu,t=%llu,p=%llu$", &memoryKiB, &passes, &lanes) != 3) {
    return true;  // a form that cannot be read is no hash this program wrote
  }
  constexpr unsigned long long kOwnMemoryKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
  constexpr unsigned long long kOwnPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  constexpr unsigned long long kMargin = 4;
  // The product is computed only once both factors are within their limits, so it cannot overflow.
  // It also catches pairs that pass singly: with 65536 KiB and 2 passes as the own setting, 262144
  // KiB and 8 passes each just fit, but their product is four times the limit.
  return memoryKiB > kMargin * kOwnMemoryKiB || passes > kMargin * kOwnPasses ||
         memoryKiB * passes > kMargin * kOwnMemoryKiB * kOwnPasses || lanes > kMargin;
}

std::wstring HashPassword(const std::wstring& plain) {
  if (plain.empty() || !SodiumReady()) return {};
  const SecretBytes secret(plain);
  // The salt differs on every call, so two hashes of one password are not equal; compare through
  // VerifyPassword.
  char hash[crypto_pwhash_STRBYTES] = {};
  if (crypto_pwhash_str_alg(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return {};
  }
  std::wstring out;
  for (const char* p = hash; *p != '\0'; ++p) out += static_cast<wchar_t>(*p);
  return out;
}

bool VerifyPassword(const std::wstring& stored, const std::wstring& typed) {
  if (stored.empty()) return typed.empty();
  if (!SodiumReady()) return false;
  const SecretBytes secret(typed);
  if (IsPasswordHash(stored)) {
    // Must come before the verification, which would spend the memory and time the hash text asks
    // for.
    if (IsPasswordHashTooCostly(stored)) return false;
    const std::string hash = HashBytes(stored);
    return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
  }
  // A clear text from an older file.
  const SecretBytes expected(stored);
  // The sizes are compared first because sodium_memcmp reads the same number of bytes from both
  // buffers.
  return expected.size() == secret.size() &&
         sodium_memcmp(expected.data(), secret.data(), secret.size()) == 0;
}
