// Pictures: decoded through SDL_image (made smaller as they are read when a box asks for it)
// and kept as textures of the renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/picture_header.h"
#include "platform/sdl_state.h"

namespace plat {

using detail::MakeImage;
using detail::S;

namespace {

// The decoders are set up at the first call only; the static flag makes later calls return at
// once.
bool ImgReady() {
  static bool ready = false;
  if (!ready) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    ready = true;
  }
  return ready;
}

// The size of a picture made as large as fits in maxWidth x maxHeight, keeping its
// proportions, when it is larger; a box of 0 (either side) leaves every size as it is.
void FitWithin(int maxWidth, int maxHeight, int& width, int& height) {
  if (maxWidth <= 0 || maxHeight <= 0 || (width <= maxWidth && height <= maxHeight)) return;
  const double scale =
      std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
  width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, maxWidth);
  height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, maxHeight);
}

// The picture made smaller to width x height (ARGB8888): each pixel of the result is the
// average of the pixels that fall on it, colours weighted by their opacity. One source row is
// converted at a time, so a large photo costs no second copy of itself.
SDL_Surface* Shrink(SDL_Surface* raw, int width, int height) {
  SDL_Surface* converted = nullptr;
  // Palettes and colour keys need the whole conversion (they are small pictures, or rare).
  if (SDL_ISPIXELFORMAT_INDEXED(raw->format->format) || SDL_HasColorKey(raw) || SDL_MUSTLOCK(raw)) {
    converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return nullptr;
    raw = converted;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    if (converted) SDL_FreeSurface(converted);
    return nullptr;
  }
  const int sw = raw->w, sh = raw->h;
  std::vector<int> column(static_cast<size_t>(sw));
  for (int x = 0; x < sw; ++x) {
    column[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * width / sw);
  }
  struct Sum {
    uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
  };
  std::vector<Sum> sums(static_cast<size_t>(width));
  const auto emit = [&](int y) {
    auto* px = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                           static_cast<ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < width; ++x) {
      Sum& t = sums[static_cast<size_t>(x)];
      uint32_t v = 0;
      if (t.a > 0) {
        v = static_cast<uint32_t>(t.a / t.n) << 24 | static_cast<uint32_t>(t.r / t.a) << 16 |
            static_cast<uint32_t>(t.g / t.a) << 8 | static_cast<uint32_t>(t.b / t.a);
      }
      px[x] = v;
      t = Sum{};
    }
  };
  std::vector<uint32_t> row(static_cast<size_t>(sw));
  int current = 0;
  bool ok = true;
  for (int y = 0; y < sh && ok; ++y) {
    const int target = static_cast<int>(static_cast<long long>(y) * height / sh);
    if (target != current) {
      emit(current);
      current = target;
    }
    const void* src =
        static_cast<const uint8_t*>(raw->pixels) + static_cast<ptrdiff_t>(y) * raw->pitch;
    ok = SDL_ConvertPixels(sw, 1, raw->format->format, src, raw->pitch, SDL_PIXELFORMAT_ARGB8888,
                           row.data(), sw * 4) == 0;
    for (int x = 0; x < sw && ok; ++x) {
      const uint32_t p = row[static_cast<size_t>(x)];
      const uint32_t a = p >> 24;
      Sum& t = sums[static_cast<size_t>(column[static_cast<size_t>(x)])];
      t.a += a;
      t.r += ((p >> 16) & 0xFF) * a;
      t.g += ((p >> 8) & 0xFF) * a;
      t.b += (p & 0xFF) * a;
      t.n += 1;
    }
  }
  if (ok) emit(current);
  if (converted) SDL_FreeSurface(converted);
  if (!ok) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

// A file for the decoders in which every byte past the end reads as 0. The PNG decoder's
// reader ignores a short read and would find the bytes of the last read again, over and over
// (a chunk that claims more than the file holds loops for ever); zeros end it, as a damaged
// file. The JPEG decoder ends itself at the end of its data.
SDL_RWops* EndingInZeros(SDL_RWops* file) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_RWclose(file);
    return nullptr;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = file;
  rw->size = [](SDL_RWops* context) -> Sint64 {
    return SDL_RWsize(static_cast<SDL_RWops*>(context->hidden.unknown.data1));
  };
  rw->seek = [](SDL_RWops* context, Sint64 offset, int whence) -> Sint64 {
    return SDL_RWseek(static_cast<SDL_RWops*>(context->hidden.unknown.data1), offset, whence);
  };
  rw->read = [](SDL_RWops* context, void* data, size_t size, size_t count) -> size_t {
    SDL_RWops* file = static_cast<SDL_RWops*>(context->hidden.unknown.data1);
    const size_t got = SDL_RWread(file, data, size, count);
    if (got < count) {
      std::memset(static_cast<uint8_t*>(data) + got * size, 0, (count - got) * size);
    }
    return got;
  };
  rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* context) -> int {
    const int result = SDL_RWclose(static_cast<SDL_RWops*>(context->hidden.unknown.data1));
    SDL_FreeRW(context);
    return result;
  };
  return rw;
}

// Whether every chunk of a PNG file fits in the file, from the signature to the end chunk. The
// PNG decoder sets aside what a chunk's length claims before it reads the chunk (a 300-byte
// file whose text chunk claims 1.6 GB takes 1.6 GB), so a file whose chunks claim more than it
// holds is damaged and never decoded. The file is left where it was.
bool ChunksFitTheFile(SDL_RWops* file) {
  const Sint64 size = SDL_RWsize(file);
  if (size < 0) return false;
  Sint64 at = 8;  // past the signature
  bool fits = false;
  while (at + 12 <= size) {
    uint8_t head[8];
    if (SDL_RWseek(file, at, RW_SEEK_SET) != at || SDL_RWread(file, head, 1, 8) != 8) break;
    const uint32_t length = (uint32_t{head[0]} << 24) | (uint32_t{head[1]} << 16) |
                            (uint32_t{head[2]} << 8) | uint32_t{head[3]};
    if (length > 0x7FFFFFFFu || length > static_cast<uint64_t>(size - at - 12)) break;
    at += 12 + static_cast<Sint64>(length);
    if (std::memcmp(head + 4, "IEND", 4) == 0) {
      fits = true;
      break;
    }
  }
  SDL_RWseek(file, 0, RW_SEEK_SET);
  return fits;
}

}  // namespace

// Takes ownership of the surface on every path: it is freed or handed to the new image. Null is
// accepted, so callers can pass on the result of a failed conversion unchecked. The pixels must be
// ARGB8888, as the scan below reads them as 32-bit values with alpha on top. With mayHaveAlpha
// false the scan is skipped and the picture counts as opaque.
std::unique_ptr<Image> detail::MakeImage(SDL_Surface* argb, bool keepPixels, bool mayHaveAlpha) {
  SDL_Renderer* r = S().renderer;
  if (!argb || !r || argb->w <= 0 || argb->h <= 0) {
    if (argb) SDL_FreeSurface(argb);
    return nullptr;
  }
  // A picture without any translucent pixel is copied rather than blended: the same result,
  // much faster for full-screen backgrounds.
  bool opaque = true;
  if (mayHaveAlpha) {
    for (int y = 0; y < argb->h && opaque; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        if ((row[x] >> 24) != 0xFF) {
          opaque = false;
          break;
        }
      }
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(r, argb);
  if (!texture) {
    SDL_FreeSurface(argb);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  auto shared = std::make_shared<detail::Texture>();
  shared->renderer = r;
  shared->generation = S().textureGeneration;
  shared->texture = texture;
  shared->width = argb->w;
  shared->height = argb->h;
  shared->opaque = opaque;
  auto impl = std::make_unique<Image::Impl>();
  impl->shared = std::move(shared);
  impl->texture = texture;
  impl->width = argb->w;
  impl->height = argb->h;
  if (keepPixels) {
    // The image now holds the surface, and Pixel reads from it.
    impl->pixels = argb;
  } else {
    SDL_FreeSurface(argb);
  }
  return std::make_unique<Image>(std::move(impl));
}

SDL_RWops* detail::OpenDataFile(const std::string& path) {
  int error = 0;
  FILE* stream = OpenStreamForReading(path, 0, error);
  if (!stream) return nullptr;
  // SDL_TRUE hands the stream to the SDL_RWops, which closes it when it is closed itself. If none
  // could be made, the stream still belongs to this function and is closed here.
  SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
  if (!rw) std::fclose(stream);
  return rw;
}

SDL_Surface* detail::DecodePicture(const std::string& path, PictureProblem* problem) {
  if (problem) *problem = PictureProblem{};
  if (!ImgReady()) return nullptr;
  SDL_RWops* file = OpenDataFile(path);
  if (!file) return nullptr;
  PictureBytes bytes;
  bytes.read = [file](uint8_t* data, size_t size) { return SDL_RWread(file, data, 1, size); };
  bytes.skip = [file](size_t count) {
    return SDL_RWseek(file, static_cast<Sint64>(count), RW_SEEK_CUR) >= 0;
  };
  PictureHeader header;
  if (!ReadPictureHeader(bytes, header)) {
    SDL_RWclose(file);
    return nullptr;
  }
  if (!PictureWithinLimit(header.width, header.height)) {
    if (problem) *problem = PictureProblem{true, header.width, header.height};
    SDL_RWclose(file);
    return nullptr;
  }
  if (SDL_RWseek(file, 0, RW_SEEK_SET) != 0 ||
      (header.kind == PictureKind::Png && !ChunksFitTheFile(file))) {
    SDL_RWclose(file);
    return nullptr;
  }
  SDL_RWops* padded = EndingInZeros(file);
  if (!padded) return nullptr;
  // The decoder of the kind the header names, and no other (the library's own choice goes by
  // what it finds in the first bytes, and would take a JPEG holding "<svg" for a drawing): the
  // size checked is the size read.
  SDL_Surface* raw =
      header.kind == PictureKind::Png ? IMG_LoadPNG_RW(padded) : IMG_LoadJPG_RW(padded);
  SDL_RWclose(padded);
  if (raw && (raw->w != header.width || raw->h != header.height)) {
    SDL_FreeSurface(raw);
    return nullptr;
  }
  return raw;
}

Image::Image(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
Image::~Image() = default;

std::unique_ptr<Image> Image::Load(const std::string& path, bool keepPixels, int maxWidth,
                                   int maxHeight, PictureProblem* problem) {
  if (problem) *problem = PictureProblem{};
  if (!S().renderer) return nullptr;
  SDL_Surface* raw = detail::DecodePicture(path, problem);
  if (!raw) return nullptr;
  const bool mayHaveAlpha =
      SDL_ISPIXELFORMAT_ALPHA(raw->format->format) || SDL_HasColorKey(raw) || raw->format->palette;
  int width = raw->w, height = raw->h;
  FitWithin(maxWidth, maxHeight, width, height);
  SDL_Surface* argb = width == raw->w && height == raw->h
                          ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0)
                          : Shrink(raw, width, height);
  SDL_FreeSurface(raw);
  return MakeImage(argb, keepPixels, mayHaveAlpha);
}

int Image::Width() const { return impl_->width; }
int Image::Height() const { return impl_->height; }

bool Image::Pixel(int x, int y, uint32_t& argb) const {
  const SDL_Surface* p = impl_->pixels;
  // On false, argb is left as it was.
  if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h) return false;
  argb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p->pixels) +
                                           static_cast<ptrdiff_t>(y) * p->pitch)[x];
  return true;
}

std::unique_ptr<Image> ImageFromPixels(int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) {
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y) {
    std::copy_n(argb.begin() + static_cast<ptrdiff_t>(y) * width, width,
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch));
  }
  return MakeImage(surface, false, true);
}

}  // namespace plat
