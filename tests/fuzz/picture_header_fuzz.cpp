// The picture reader over any bytes: the header is measured, and a picture within the limit is
// decoded to exactly the size its header gives; one beyond the limit, or without a header that
// reads, is never decoded.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/graphics.h"
#include "platform/picture_header.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plat::Config config;
  config.headless = true;
  config.clock = plat::ClockMode::Virtual;
  FUZZ_CHECK(plat::Init(config));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t at = 0;
  plat::PictureBytes bytes;
  bytes.read = [&](uint8_t* out, size_t n) {
    n = std::min(n, size - at);
    if (n > 0) std::memcpy(out, data + at, n);
    at += n;
    return n;
  };
  bytes.skip = [&](size_t n) {
    at = n > size - at ? size : at + n;
    return true;
  };
  plat::PictureHeader header;
  const bool read = plat::ReadPictureHeader(bytes, header);
  FUZZ_CHECK(at <= size);
  if (read) {
    FUZZ_CHECK(header.kind != plat::PictureKind::Unknown);
    FUZZ_CHECK(header.width > 0 && header.height > 0);
  }

  // Pictures within the limit are decoded up to a million pixels here, so that each input
  // stays quick; beyond the limit nothing may be decoded at all.
  const bool within = read && plat::PictureWithinLimit(header.width, header.height);
  if (within && static_cast<long long>(header.width) * header.height > (1 << 20)) return 0;
  const std::string path = fuzz::WriteScratch("picture", data, size);
  plat::PictureProblem problem;
  const auto image = plat::Image::Load(path, true, 0, 0, &problem);
  if (image) {
    FUZZ_CHECK(within);
    FUZZ_CHECK(image->Width() == header.width && image->Height() == header.height);
  }
  FUZZ_CHECK(problem.tooLarge == (read && !within));
  return 0;
}
