// Shared by the fuzz targets: a scratch folder of this process (in memory where the system has
// one) for the files a reader must open, and a few checks that abort with a message, so the
// fuzzer and the replay runner both see a failed property as a crash.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

// The scratch folder, made on first use and removed when the process ends.
inline const std::filesystem::path& Scratch() {
  struct Folder {
    std::filesystem::path dir;
    Folder() {
      // In memory where the system has it; QM_FUZZ_SCRATCH chooses another base.
      std::error_code ec;
      const char* chosen = std::getenv("QM_FUZZ_SCRATCH");
      std::filesystem::path base = chosen && *chosen ? chosen : "/dev/shm";
      if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
      dir = base / ("qm-fuzz-" + std::to_string(::getpid()));
      std::filesystem::remove_all(dir, ec);
      std::filesystem::create_directories(dir);
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::current_path("/", ec);
      std::filesystem::remove_all(dir, ec);
    }
  };
  static const Folder folder;
  return folder.dir;
}

// Writes the bytes to a file below the scratch folder (making its folders); returns its path.
inline std::string WriteScratch(const std::string& relative, const uint8_t* data, size_t size) {
  const std::filesystem::path path = Scratch() / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
  return path.string();
}

inline std::string WriteScratch(const std::string& relative, std::string_view bytes) {
  return WriteScratch(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

[[noreturn]] inline void Fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "fuzz: %s:%d: property failed: %s\n", file, line, what);
  std::abort();
}

// Splits an input into pieces at a separator line, so that one input can describe several
// files; the fuzzer learns the separator from the seeds.
inline std::string_view Piece(std::string_view all, size_t index) {
  constexpr std::string_view kSeparator = "\n=====\n";
  for (size_t i = 0; i < index; ++i) {
    const size_t at = all.find(kSeparator);
    if (at == std::string_view::npos) return {};
    all.remove_prefix(at + kSeparator.size());
  }
  return all.substr(0, all.find(kSeparator));
}

}  // namespace fuzz

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : ::fuzz::Fail(__FILE__, __LINE__, #condition))
