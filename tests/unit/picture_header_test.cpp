// Pictures are measured by their header before they are decoded, and one beyond the limit is
// never decoded: a 2.6 MB photo of 27000 x 27000 pixels would take 2.9 GB.
#include "platform/picture_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/sprite.h"
#include "media_fixtures.h"
#include "platform/graphics.h"
#include "platform/testing.h"

namespace {

using plat::PictureKind;

// Gives the most significant byte first, as both formats store numbers: 640 is 0x280, so the bytes
// are 00 00 02 80. The braces build the string from a list of characters, so zero bytes count and
// the result is four bytes long for every value.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}
// Bits above the lowest 16 are dropped, so a value must be at most 65535 to come through whole.
std::string Be16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// A PNG's signature and header chunk (the rest of the file need not be there to measure it).
std::string PngHeader(uint32_t width, uint32_t height, uint32_t length = 13) {
  // The counts 8 and 5 give the literals' lengths; without the 5, the string would end at the
  // first \0. The whole is 29 bytes, with the width at offset 16 and the height at 20, so the case
  // cut to 20 bytes ends just before its height.
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(length) + "IHDR" + Be32(width) +
         Be32(height) + std::string("\x08\x02\0\0\0", 5);
}
// A JPEG segment: its marker, its length and `body`.
std::string Segment(uint8_t marker, const std::string& body) {
  // The length field counts its own two bytes but not the marker, hence the + 2: "JFIF" is stored
  // as 6. A body may thus have at most 65533 bytes.
  return std::string("\xFF") + static_cast<char>(marker) + Be16(static_cast<uint32_t>(body.size() + 2)) + body;
}
std::string Frame(uint8_t marker, uint32_t width, uint32_t height) {
  // The height comes before the width. The body is 6 bytes and the segment 10, so the case cut to
  // 6 bytes ends after the first byte of the height.
  return Segment(marker, std::string("\x08", 1) + Be16(height) + Be16(width) + std::string("\x03", 1));
}
// This marker has no length or body, so Segment cannot build it.
const std::string kSoi("\xFF\xD8", 2);

// Plays the file from memory. Both callbacks share `at`, which stays within the file's size, so
// the subtraction in `read` cannot wrap.
bool Measure(const std::string& file, plat::PictureHeader& header) {
  size_t at = 0;
  plat::PictureBytes bytes;
  bytes.read = [&](uint8_t* data, size_t size) {
    // Near the end fewer bytes than asked are given, and at the end 0; this is how a file cut
    // short shows itself.
    const size_t n = std::min(size, file.size() - at);
    std::memcpy(data, file.data() + at, n);
    at += n;
    return n;
  };
  bytes.skip = [&](size_t count) {
    // A skip past the end stops there and still reports success, so the reader finds out at its
    // next read.
    at = std::min(file.size(), at + count);
    return true;
  };
  return plat::ReadPictureHeader(bytes, header);
}

TEST(PictureHeader, TheSizeIsReadFromTheHeaderOfAPngOrAJpeg) {
  struct Case {
    const char* what;
    std::string file;
    bool read;
    PictureKind kind;
    int width, height;
  };
  // With its length field the segment counts 60006 bytes, close to the 65535 that 16 bits can
  // hold; the frame lies behind all of it.
  const std::string exif = Segment(0xE1, "Exif" + std::string(60000, 'x'));
  // A refused file must leave the kind Unknown and both sizes 0, not figures half read. In the
  // progressive case the frame loses its own FF and gets two instead, which makes one fill byte
  // before the marker.
  const Case cases[] = {
      {"png", PngHeader(640, 480), true, PictureKind::Png, 640, 480},
      {"a huge png", PngHeader(27000, 27000), true, PictureKind::Png, 27000, 27000},
      {"png of width 0", PngHeader(0, 10), false, PictureKind::Unknown, 0, 0},
      {"png beyond 2^31", PngHeader(0x80000000u, 1), false, PictureKind::Unknown, 0, 0},
      {"png with a damaged header chunk", PngHeader(10, 10, 12), false, PictureKind::Unknown, 0, 0},
      {"png cut short", PngHeader(10, 10).substr(0, 20), false, PictureKind::Unknown, 0, 0},
      {"jpeg", kSoi + Segment(0xE0, "JFIF") + Frame(0xC0, 800, 600), true, PictureKind::Jpeg,
       800, 600},
      {"progressive jpeg after a large exif, tables and fill bytes",
       kSoi + exif + Segment(0xDB, std::string(64, 'q')) + Segment(0xC4, std::string(30, 'h')) +
           "\xFF\xFF" + Frame(0xC2, 4032, 3024).substr(1),
       true, PictureKind::Jpeg, 4032, 3024},
      {"a huge jpeg", kSoi + Frame(0xC0, 30000, 30000), true, PictureKind::Jpeg, 30000, 30000},
      {"jpeg whose scan comes before any frame", kSoi + Segment(0xDA, "scan") + Frame(0xC0, 8, 8),
       false, PictureKind::Unknown, 0, 0},
      {"jpeg of height 0", kSoi + Frame(0xC0, 8, 0), false, PictureKind::Unknown, 0, 0},
      {"jpeg without a frame", kSoi + Segment(0xE0, "JFIF"), false, PictureKind::Unknown, 0, 0},
      {"jpeg frame cut short", kSoi + Frame(0xC0, 8, 8).substr(0, 6), false, PictureKind::Unknown,
       0, 0},
      {"gif", "GIF89a\x10\0\x10\0", false, PictureKind::Unknown, 0, 0},
      {"bmp", "BM" + std::string(60, '\0'), false, PictureKind::Unknown, 0, 0},
      {"empty", "", false, PictureKind::Unknown, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new header for each case, so that no figures of the case before can pass for this one's.
    plat::PictureHeader header;
    EXPECT_EQ(Measure(c.file, header), c.read);
    EXPECT_EQ(header.kind, c.kind);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
  }
}

TEST(PictureHeader, TheLimitHoldsAtSixteenMillionPixelsAndSixteenThousandASide) {
  struct Case {
    int width, height;
    bool within;
  };
  // 4096 x 4096 and 16384 x 1024 are both exactly 16777216 pixels and pass; one more column, 4097
  // x 4096, is 4096 pixels too many. 16385 x 1 has few pixels but fails on its side.
  for (const Case& c : {Case{800, 600, true}, Case{4608, 3456, true}, Case{4096, 4096, true},
                        Case{4097, 4096, false}, Case{16384, 1024, true}, Case{16385, 1, false},
                        Case{1, 16384, true}, Case{26000, 26000, false}, Case{0, 5, false}}) {
    EXPECT_EQ(plat::PictureWithinLimit(c.width, c.height), c.within) << c.width << "x" << c.height;
  }
}

// The loader: within the limit a picture is decoded as its header says (a JPEG named .png
// too); beyond it nothing is decoded and the caller learns the size; a header that cannot be
// read is no picture; a file whose pixels do not match its header is none either.
TEST(PictureHeader, OnlyPicturesWithinTheLimitAreDecoded) {
  // Declared first and so destroyed last, after the images and the canvas made below.
  media_test::HeadlessPlatform platform;
  ASSERT_TRUE(platform.ok());
  media_test::TempDir dir;
  ASSERT_TRUE(media_test::WriteSolidPng(dir.Path("at-limit.png"), 4096, 4096, 0xFF336699));
  const std::vector<uint32_t> grey(64 * 48, 0xFF808080);
  ASSERT_TRUE(plat::WriteJpeg(dir.Path("photo.png"), 64, 48, grey));
  // Only zeros follow the header, so the size reported for this file can come from nowhere but the
  // header.
  media_test::WriteBytes(dir.Path("huge.png"), [] {
    const std::string h = PngHeader(27000, 27000) + std::string(4096, '\0');
    return std::vector<uint8_t>(h.begin(), h.end());
  }());
  media_test::WriteBytes(dir.Path("huge.jpg"), [] {
    const std::string h = kSoi + Frame(0xC0, 20000, 20000) + std::string(4096, '\0');
    return std::vector<uint8_t>(h.begin(), h.end());
  }());
  // 64 x 64 passes the limit, so this file gets as far as decoding and fails there, with tooLarge
  // left false.
  media_test::WriteBytes(dir.Path("lying.png"), [] {
    const std::string h = PngHeader(64, 64) + std::string(100, '\0');
    return std::vector<uint8_t>(h.begin(), h.end());
  }());
  struct Case {
    const char* file;
    bool loads;
    bool tooLarge;
    int width, height;  // of the picture, or of the one too large
  };
  // Pictures are fitted into 50 x 50 with their proportions kept: 64 x 48 becomes 50 wide and 48 *
  // 50 / 64 = 37.5 high, rounded to 38.
  for (const Case& c : {Case{"at-limit.png", true, false, 50, 50},
                        Case{"photo.png", true, false, 50, 38},
                        Case{"huge.png", false, true, 27000, 27000},
                        Case{"huge.jpg", false, true, 20000, 20000},
                        Case{"lying.png", false, false, 0, 0}}) {
    SCOPED_TRACE(c.file);
    plat::PictureProblem problem;
    const auto image = plat::Image::Load(dir.Path(c.file), true, 50, 50, &problem);
    ASSERT_EQ(image != nullptr, c.loads);
    EXPECT_EQ(problem.tooLarge, c.tooLarge);
    if (image) {
      EXPECT_EQ(image->Width(), c.width);
      EXPECT_EQ(image->Height(), c.height);
    } else if (c.tooLarge) {
      // lying.png comes to neither branch, so its 0 x 0 is not compared.
      EXPECT_EQ(problem.width, c.width);
      EXPECT_EQ(problem.height, c.height);
    }
  }

  // A sprite names the picture too large in one line, and only once.
  CCanvas canvas{CCanvas::Target::BackBuffer};
  // Starts after the loads above: they met the same huge.png, and the sprite must still tell of
  // it.
  testing::internal::CaptureStderr();
  // Each pass makes a new sprite, so what was already told has to be remembered outside the
  // sprite.
  for (int i = 0; i < 2; ++i) {
    CSprite s;
    EXPECT_EQ(s.AddFrameWithin(dir.WPath("huge.png"), &canvas, 50, 50, 0), 0);
  }
  const std::string told = testing::internal::GetCapturedStderr();
  // The whole captured text is compared, so a second line, or any other output, fails the test.
  EXPECT_EQ(told, "quillmere: " + dir.Path("huge.png") +
                      " is a picture of 27000 x 27000 pixels, more than the 16777216 pixels (at "
                      "most 16384 on a side) a picture may have; it is not read\n");
}

}  // namespace
