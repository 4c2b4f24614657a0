// The size of a picture, read from its file's header before anything is decoded, and the limit
// the program holds every picture to. Portable code (no system calls): the loader hands it the
// bytes of the file.
//
// The limit: at most 16384 pixels on a side and 16,777,216 pixels in all (4096 x 4096). The
// program's own pictures are at most 800 x 600; a profile photo straight from a camera of 16
// million pixels (4608 x 3456) fits, and takes at most 64 MB while it is decoded, before it is
// made as small as it is shown. A larger picture is not decoded at all: one of 27000 x 27000
// pixels would take 2.9 GB (more than the decoders can count) from a file of 2.6 MB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat {

inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;

enum class PictureKind { Unknown, Png, Jpeg };

struct PictureHeader {
  PictureKind kind = PictureKind::Unknown;
  int width = 0, height = 0;
};

// The bytes of a file from its start: `read` fills up to `size` bytes and returns how many it
// gave (fewer only at the end of the file), `skip` passes over `count` bytes (false when it
// cannot).
struct PictureBytes {
  std::function<size_t(uint8_t* data, size_t size)> read;
  std::function<bool(size_t count)> skip;
};

// Reads the kind and size of a PNG or JPEG file from its header. False when the header is not
// that of either, is damaged or cut short, or gives a size of 0: such a file is not a picture
// the program reads.
bool ReadPictureHeader(const PictureBytes& bytes, PictureHeader& header);

// Whether a picture of this size is within the limit above.
bool PictureWithinLimit(int width, int height);

}  // namespace plat
