#include "platform/picture_header.h"

#include <cstring>

namespace plat {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// A JPEG's markers before its frame header: at most this many segments, and this many stray
// bytes between them (which decoders pass over), before the header counts as damaged.
constexpr int kMaxJpegSegments = 1 << 16;
constexpr int kMaxJpegStrayBytes = 1 << 16;

bool ReadExactly(const PictureBytes& bytes, uint8_t* data, size_t size) {
  return bytes.read(data, size) == size;
}

uint32_t BigEndian(const uint8_t* p, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | p[i];
  return value;
}

bool SetSize(PictureHeader& header, PictureKind kind, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
  header.kind = kind;
  header.width = static_cast<int>(width);
  header.height = static_cast<int>(height);
  return true;
}

// After the PNG signature: the first chunk is the header (IHDR) with the width and height.
bool ReadPng(const PictureBytes& bytes, PictureHeader& header) {
  uint8_t chunk[16];
  if (!ReadExactly(bytes, chunk, sizeof chunk)) return false;
  if (BigEndian(chunk, 4) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
  return SetSize(header, PictureKind::Png, BigEndian(chunk + 8, 4), BigEndian(chunk + 12, 4));
}

// After the start marker: segments until the frame header (any of SOF0 to SOF15 but DHT, JPG
// and DAC), which holds the height and the width.
bool ReadJpeg(const PictureBytes& bytes, PictureHeader& header) {
  int stray = 0;
  for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
    uint8_t b = 0;
    if (!ReadExactly(bytes, &b, 1)) return false;
    if (b != 0xFF) {
      if (++stray > kMaxJpegStrayBytes) return false;
      continue;
    }
    uint8_t marker = 0xFF;
    while (marker == 0xFF) {  // fill bytes
      if (!ReadExactly(bytes, &marker, 1)) return false;
    }
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;  // no frame before
    uint8_t length[2];
    if (!ReadExactly(bytes, length, 2)) return false;
    const uint32_t size = BigEndian(length, 2);
    if (size < 2) return false;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (!frame) {
      if (!bytes.skip(size - 2)) return false;
      continue;
    }
    uint8_t start[5];  // precision, height, width
    if (size < 2 + sizeof start || !ReadExactly(bytes, start, sizeof start)) return false;
    return SetSize(header, PictureKind::Jpeg, BigEndian(start + 3, 2), BigEndian(start + 1, 2));
  }
  return false;
}

}  // namespace

bool ReadPictureHeader(const PictureBytes& bytes, PictureHeader& header) {
  header = PictureHeader{};
  uint8_t start[8];
  if (!ReadExactly(bytes, start, 2)) return false;
  if (start[0] == 0xFF && start[1] == 0xD8) return ReadJpeg(bytes, header);
  if (!ReadExactly(bytes, start + 2, 6) || std::memcmp(start, kPngSignature, 8) != 0) return false;
  return ReadPng(bytes, header);
}

bool PictureWithinLimit(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<long long>(width) * height <= kMaxPicturePixels;
}

}  // namespace plat
