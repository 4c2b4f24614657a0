// Drawing on the back buffer with the SDL renderer; pictures through SDL_image, fonts through
// fontconfig and SDL_ttf.
#include "platform/graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

namespace plat {

using detail::S;
using detail::State;

namespace {

// Textures belong to the renderer that made them. The generation changes at every
// GraphicsShutdown, so a picture that outlives its renderer is not destroyed twice.
unsigned gGeneration = 1;
uint64_t gPresented = 0;
uint64_t gChanged = 0;
std::function<void()> gOverlay;
bool gDrawEveryFrame = false;
bool gGridFit = true;

SDL_Renderer* Target() {
  State& s = S();
  if (!s.renderer) return nullptr;
  if (s.backBuffer && SDL_GetRenderTarget(s.renderer) != s.backBuffer) {
    SDL_SetRenderTarget(s.renderer, s.backBuffer);
  }
  return s.renderer;
}

void SetColour(SDL_Renderer* r, uint32_t argb) {
  const Uint8 a = static_cast<Uint8>(argb >> 24);
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), a);
  SDL_SetRenderDrawBlendMode(r, a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// A pixel coordinate of a position far off the picture (or not a number) kept within a range
// where rectangle sums cannot overflow: drawing there shows nothing either way.
constexpr float kFarOff = 1 << 24;
inline int Pixel(float v) { return v == v ? static_cast<int>(std::clamp(v, -kFarOff, kFarOff)) : 0; }
inline int Pixel(int v) { return std::clamp(v, -(1 << 24), 1 << 24); }

// The pixels whose centres lie in [a, b).
inline int SpanStart(float a) { return Pixel(std::ceil(a)); }

void FillPixels(SDL_Renderer* r, int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderFillRect(r, &rect);
}

bool ImgReady() {
  static bool ready = false;
  if (!ready) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    ready = true;
  }
  return ready;
}

// ---- fonts -------------------------------------------------------------------------------

struct FaceFile {
  std::string file;
  int index = 0;
  bool boldFace = false;    // the file is a bold face itself
  bool italicFace = false;  // the file is an italic or oblique face itself
};

// The file fontconfig chooses for a family and the bold/italic bits of a style. Unknown
// families get fontconfig's default substitutes, which end in the generic sans-serif face.
bool gFontconfigReady = false;
std::future<bool> gFontconfigStarting;  // FcInit running on another thread (GraphicsWarmUp)

bool FontconfigReady() {
  if (gFontconfigStarting.valid()) gFontconfigReady = gFontconfigStarting.get();
  if (!gFontconfigReady) gFontconfigReady = FcInit() == FcTrue;
  return gFontconfigReady;
}

bool MatchFace(const std::string& family, int style, FaceFile& out) {
  if (!FontconfigReady()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (style & 2) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    out.file = reinterpret_cast<const char*>(file);
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    out.index = index;
    out.boldFace = weight >= FC_WEIGHT_DEMIBOLD;
    out.italicFace = slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return ok;
}

struct Face {
  TTF_Font* font = nullptr;
  std::string file;
  int padding = 0;  // clear pixels left and right of a text, a sixth of the size each
  ~Face() {
    // After TTF_Quit the library has already freed every face.
    if (font && TTF_WasInit()) TTF_CloseFont(font);
  }
};

struct FontLibrary {
  std::map<std::pair<std::wstring, int>, FaceFile> families;  // (family, bold|italic bits)
  std::map<std::tuple<std::string, int, int, int>, std::shared_ptr<Face>> faces;
};

FontLibrary& Fonts() {
  static FontLibrary library;
  return library;
}

std::shared_ptr<Face> OpenFace(const std::wstring& family, int sizePx, int style) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "quillmere: no font library: %s\n", TTF_GetError());
    return nullptr;
  }
  FontLibrary& lib = Fonts();
  const int shape = style & 3;
  auto fam = lib.families.find({family, shape});
  if (fam == lib.families.end()) {
    FaceFile face;
    if (!MatchFace(ToUtf8(family), shape, face) && !MatchFace("sans-serif", shape, face)) {
      std::fprintf(stderr, "quillmere: no font found for \"%s\"\n", ToUtf8(family).c_str());
      return nullptr;
    }
    fam = lib.families.emplace(std::make_pair(family, shape), std::move(face)).first;
  }
  const FaceFile& file = fam->second;
  // Bold or italic that the chosen face does not have itself is synthesised.
  int ttfStyle = TTF_STYLE_NORMAL;
  if ((style & 1) && !file.boldFace) ttfStyle |= TTF_STYLE_BOLD;
  if ((style & 2) && !file.italicFace) ttfStyle |= TTF_STYLE_ITALIC;
  if (style & 4) ttfStyle |= TTF_STYLE_UNDERLINE;
  if (style & 8) ttfStyle |= TTF_STYLE_STRIKETHROUGH;
  const int size = std::max(sizePx, 1);
  const auto key = std::make_tuple(file.file, file.index, size, ttfStyle);
  auto it = lib.faces.find(key);
  if (it != lib.faces.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(file.file.c_str(), size, file.index);
  if (!font) {
    std::fprintf(stderr, "quillmere: cannot open font %s: %s\n", file.file.c_str(), TTF_GetError());
    return nullptr;
  }
  TTF_SetFontStyle(font, ttfStyle);
  TTF_SetFontHinting(font, gGridFit ? TTF_HINTING_NORMAL : TTF_HINTING_LIGHT);
  auto face = std::make_shared<Face>();
  face->font = font;
  face->file = file.file;
  face->padding = static_cast<int>(std::lround(size / 6.0));
  lib.faces.emplace(key, face);
  return face;
}

}  // namespace

// ---- Image -------------------------------------------------------------------------------

namespace {

// A picture's texture, shared by the picture and the drawing calls of the frames that use it,
// so a picture may go before the frame that drew it is shown.
struct Texture {
  SDL_Renderer* renderer = nullptr;
  unsigned generation = 0;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool opaque = false;  // copied, not blended
  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture() {
    if (texture && renderer == S().renderer && generation == gGeneration) {
      SDL_DestroyTexture(texture);
    }
  }
};

}  // namespace

struct Image::Impl {
  std::shared_ptr<Texture> shared;
  SDL_Texture* texture = nullptr;  // shared->texture
  SDL_Surface* pixels = nullptr;   // ARGB8888, only when kept
  int width = 0, height = 0;
  ~Impl() {
    if (pixels) SDL_FreeSurface(pixels);
  }
};

namespace {

// Makes a picture from an ARGB8888 surface; takes the surface over.
std::unique_ptr<Image> MakeImage(SDL_Surface* argb, bool keepPixels, bool mayHaveAlpha) {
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
  auto shared = std::make_shared<Texture>();
  shared->renderer = r;
  shared->generation = gGeneration;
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
    impl->pixels = argb;
  } else {
    SDL_FreeSurface(argb);
  }
  return std::make_unique<Image>(std::move(impl));
}

}  // namespace

namespace {

// The size of a picture made as large as fits in maxWidth x maxHeight, keeping its
// proportions, when it is larger; a box of 0 (either side) leaves every size as it is.
void FitWithin(int maxWidth, int maxHeight, int& width, int& height) {
  if (maxWidth <= 0 || maxHeight <= 0 || (width <= maxWidth && height <= maxHeight)) return;
  const double scale = std::min(static_cast<double>(maxWidth) / width,
                                static_cast<double>(maxHeight) / height);
  width = std::clamp(static_cast<int>(std::lround(width * scale)), 1, maxWidth);
  height = std::clamp(static_cast<int>(std::lround(height * scale)), 1, maxHeight);
}

// The picture made smaller to width x height (ARGB8888): each pixel of the result is the
// average of the pixels that fall on it, colours weighted by their opacity. One source row is
// converted at a time, so a large photo costs no second copy of itself.
SDL_Surface* Shrink(SDL_Surface* raw, int width, int height) {
  SDL_Surface* converted = nullptr;
  // Palettes and colour keys need the whole conversion (they are small pictures, or rare).
  if (SDL_ISPIXELFORMAT_INDEXED(raw->format->format) || SDL_HasColorKey(raw) ||
      SDL_MUSTLOCK(raw)) {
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

}  // namespace

SDL_RWops* detail::OpenDataFile(const std::string& path) {
  int error = 0;
  FILE* stream = OpenStreamForReading(path, 0, error);
  if (!stream) return nullptr;
  SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
  if (!rw) std::fclose(stream);
  return rw;
}

Image::Image(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Image::~Image() = default;

std::unique_ptr<Image> Image::Load(const std::string& path, bool keepPixels, int maxWidth,
                                   int maxHeight) {
  if (!S().renderer || !ImgReady()) return nullptr;
  SDL_Surface* raw = nullptr;
  if (SDL_RWops* file = detail::OpenDataFile(path)) raw = IMG_Load_RW(file, 1);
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
  if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h) return false;
  argb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p->pixels) +
                                           static_cast<ptrdiff_t>(y) * p->pitch)[x];
  return true;
}

// ---- Font --------------------------------------------------------------------------------

struct Font::Impl {
  std::shared_ptr<Face> face;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Create(const std::wstring& family, int sizePx, int style) {
  auto face = OpenFace(family, sizePx, style & 15);
  if (!face) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->face = std::move(face);
  return std::make_unique<Font>(std::move(impl));
}

void Font::Measure(const std::wstring& text, float& width, float& height) const {
  width = height = 0;
  if (text.empty() || !TTF_WasInit()) return;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(impl_->face->font, ToUtf8(text).c_str(), &w, &h) == 0) {
    width = static_cast<float>(w + 2 * impl_->face->padding);
    height = static_cast<float>(h);
  }
}

std::unique_ptr<Image> Font::Render(const std::wstring& text, uint32_t argb) const {
  if (text.empty() || !TTF_WasInit()) return nullptr;
  const SDL_Color colour{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                         static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
  const Face& face = *impl_->face;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face.font, ToUtf8(text).c_str(), colour);
  if (!rendered) return nullptr;
  // The picture has the measured size: the glyphs stand between clear margins, as text boxes
  // and centring expect.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, rendered->w + 2 * face.padding,
                                                        rendered->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface) {
    SDL_FillRect(surface, nullptr, 0);
    SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
    SDL_Rect at{face.padding, 0, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, surface, &at);
  }
  SDL_FreeSurface(rendered);
  auto image = MakeImage(surface, false, false);
  if (image) {
    SDL_SetTextureBlendMode(image->impl()->texture, SDL_BLENDMODE_BLEND);
    image->impl()->shared->opaque = false;
  }
  return image;
}

std::string Font::FaceFile() const { return impl_->face->file; }

void SetTextGridFit(bool gridFit) {
  gGridFit = gridFit;
  if (!TTF_WasInit()) return;
  for (auto& [key, face] : Fonts().faces) {
    TTF_SetFontHinting(face->font, gridFit ? TTF_HINTING_NORMAL : TTF_HINTING_LIGHT);
  }
}

// ---- drawing -----------------------------------------------------------------------------
//
// The drawing calls of a frame are kept in a list and carried out when the frame is shown (or
// when the picture is read before that). A frame whose calls are exactly those of the frame
// before, and whose first call covers the whole picture with something opaque, makes exactly
// the same picture as that frame: it is neither drawn nor shown again, since the back buffer
// and the window already hold it. An idle screen so costs almost nothing.

namespace {

enum class Op { Image, Natural, Tinted, Fill, Rect, Line, Clear };

struct Call {
  Op op = Op::Clear;
  std::shared_ptr<Texture> texture;  // the picture drawn, kept alive until the frame is shown
  float x = 0, y = 0, w = 0, h = 0, pen = 0;  // Line: (x, y) to (w, h)
  uint32_t argb = 0;
};

// The calls since the last frame was shown are the first `matched` calls of the previous frame
// as long as they agree with them (an idle screen copies nothing), and `frame` from the first
// call that differs on.
struct Frames {
  std::vector<Call> frame;     // the calls since the last frame was shown, once they differ
  bool differs = false;        // they differ from the previous frame's: `frame` holds them
  size_t matched = 0;          // while not: how many of the previous frame's calls came again
  size_t done = 0;             // how many of them are drawn already
  std::vector<Call> previous;  // the calls of the frame the back buffer shows
  bool previousValid = false;  // the back buffer holds exactly what `previous` draws
  bool showAgain = true;       // the window needs the picture again (it was exposed)
  bool immediate = false;      // drawing now, not recorded (the overlay, during a present)
};

Frames& F() {
  static Frames frames;
  return frames;
}

void Execute(const Call& c) {
  SDL_Renderer* r = Target();
  if (!r) return;
  SDL_Texture* t = c.texture ? c.texture->texture : nullptr;
  switch (c.op) {
    case Op::Image: {
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      const SDL_FRect dst{c.x, c.y, c.w, c.h};
      SDL_RenderCopyF(r, t, nullptr, &dst);
      break;
    }
    case Op::Natural:
    case Op::Tinted: {
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      const uint32_t mod = c.op == Op::Tinted ? c.argb : 0xFFFFFFFF;
      SDL_SetTextureColorMod(t, static_cast<Uint8>(mod >> 16), static_cast<Uint8>(mod >> 8),
                             static_cast<Uint8>(mod));
      SDL_SetTextureAlphaMod(t, static_cast<Uint8>(mod >> 24));
      const SDL_Rect dst{static_cast<int>(c.x), static_cast<int>(c.y), c.texture->width,
                         c.texture->height};
      SDL_RenderCopy(r, t, nullptr, &dst);
      break;
    }
    case Op::Fill:
      SetColour(r, c.argb);
      FillPixels(r, SpanStart(c.x), SpanStart(c.y), SpanStart(c.x + c.w), SpanStart(c.y + c.h));
      break;
    case Op::Rect: {
      SetColour(r, c.argb);
      const float half = std::max(c.pen, 1.0f) * 0.5f;
      const int ox0 = SpanStart(c.x - half), ox1 = SpanStart(c.x + c.w + half);
      const int oy0 = SpanStart(c.y - half), oy1 = SpanStart(c.y + c.h + half);
      const int ix0 = SpanStart(c.x + half), ix1 = SpanStart(c.x + c.w - half);
      const int iy0 = SpanStart(c.y + half), iy1 = SpanStart(c.y + c.h - half);
      if (ix1 <= ix0 || iy1 <= iy0) {  // the pen covers the whole inside
        FillPixels(r, ox0, oy0, ox1, oy1);
        break;
      }
      // Four bands that do not overlap, so translucent pens blend every pixel once.
      FillPixels(r, ox0, oy0, ox1, iy0);
      FillPixels(r, ox0, iy1, ox1, oy1);
      FillPixels(r, ox0, iy0, ix0, iy1);
      FillPixels(r, ix1, iy0, ox1, iy1);
      break;
    }
    case Op::Line: {
      SetColour(r, c.argb);
      const float x1 = c.x, y1 = c.y, x2 = c.w, y2 = c.h;
      if (c.pen <= 1.0f) {
        SDL_RenderDrawLineF(r, x1, y1, x2, y2);
        break;
      }
      const float half = c.pen * 0.5f;
      if (y1 == y2 || x1 == x2) {  // straight lines as exact pixel bands
        if (y1 == y2) {
          FillPixels(r, SpanStart(std::min(x1, x2)), SpanStart(y1 - half),
                     SpanStart(std::max(x1, x2)), SpanStart(y1 + half));
        } else {
          FillPixels(r, SpanStart(x1 - half), SpanStart(std::min(y1, y2)), SpanStart(x1 + half),
                     SpanStart(std::max(y1, y2)));
        }
        break;
      }
      const float dx = x2 - x1, dy = y2 - y1;
      const float len = std::sqrt(dx * dx + dy * dy);
      const float nx = -dy / len * half, ny = dx / len * half;
      const SDL_Color col{static_cast<Uint8>(c.argb >> 16), static_cast<Uint8>(c.argb >> 8),
                          static_cast<Uint8>(c.argb), static_cast<Uint8>(c.argb >> 24)};
      const SDL_Vertex v[4] = {{{x1 + nx, y1 + ny}, col, {0, 0}},
                               {{x2 + nx, y2 + ny}, col, {0, 0}},
                               {{x2 - nx, y2 - ny}, col, {0, 0}},
                               {{x1 - nx, y1 - ny}, col, {0, 0}}};
      const int indices[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
      break;
    }
    case Op::Clear:
      SDL_SetRenderDrawColor(r, static_cast<Uint8>(c.argb >> 16), static_cast<Uint8>(c.argb >> 8),
                             static_cast<Uint8>(c.argb), static_cast<Uint8>(c.argb >> 24));
      SDL_RenderClear(r);
      break;
  }
}

// The frame's calls from here on are in `frame`.
void Differ(Frames& f) {
  if (f.differs) return;
  f.frame.assign(f.previous.begin(), f.previous.begin() + static_cast<long>(f.matched));
  f.differs = true;
}

void Record(Op op, const std::shared_ptr<Texture>* texture, float x, float y, float w, float h,
            float pen, uint32_t argb) {
  if (!S().renderer) return;
  Frames& f = F();
  const Texture* t = texture ? texture->get() : nullptr;
  if (!gDrawEveryFrame && !f.differs && !f.immediate && f.previousValid &&
      f.matched < f.previous.size()) {
    const Call& c = f.previous[f.matched];
    if (c.op == op && c.texture.get() == t && c.x == x && c.y == y && c.w == w && c.h == h &&
        c.pen == pen && c.argb == argb) {
      ++f.matched;
      return;
    }
  }
  Call call{op, texture ? *texture : nullptr, x, y, w, h, pen, argb};
  if (f.immediate) {
    Execute(call);
    return;
  }
  Differ(f);
  f.frame.push_back(std::move(call));
}

// The first call covers the whole picture with opaque pixels: what was there before does not
// show through.
bool CoversPicture(const std::vector<Call>& calls) {
  if (calls.empty()) return false;
  const Call& c = calls.front();
  const auto covers = [](float x, float y, float w, float h) {
    return x <= 0 && y <= 0 && x + w >= kPictureWidth && y + h >= kPictureHeight;
  };
  switch (c.op) {
    case Op::Clear:
      return true;
    case Op::Fill:
      return (c.argb >> 24) == 0xFF && covers(c.x, c.y, c.w, c.h);
    case Op::Natural:
      return c.texture->opaque &&
             covers(c.x, c.y, static_cast<float>(c.texture->width),
                    static_cast<float>(c.texture->height));
    case Op::Image:
      return c.texture->opaque && covers(c.x, c.y, c.w, c.h);
    default:
      return false;
  }
}

}  // namespace

void DrawImage(const Image& image, float x, float y, float width, float height) {
  if (width <= 0 || height <= 0) return;
  Record(Op::Image, &image.impl()->shared, x, y, width, height, 0, 0);
}

void DrawImageNatural(const Image& image, int x, int y) {
  Record(Op::Natural, &image.impl()->shared, static_cast<float>(Pixel(x)),
         static_cast<float>(Pixel(y)), 0, 0, 0, 0);
}

void DrawImageTinted(const Image& image, float x, float y, uint32_t argb) {
  Record(Op::Tinted, &image.impl()->shared, static_cast<float>(Pixel(std::floor(x + 0.5f))),
         static_cast<float>(Pixel(std::floor(y + 0.5f))), 0, 0, 0, argb);
}

void FillRect(uint32_t argb, float x, float y, float width, float height) {
  if (width <= 0 || height <= 0) return;
  Record(Op::Fill, nullptr, x, y, width, height, 0, argb);
}

void DrawRect(uint32_t argb, float penWidth, float x, float y, float width, float height) {
  if (width < 0 || height < 0) return;
  Record(Op::Rect, nullptr, x, y, width, height, penWidth, argb);
}

void DrawLine(uint32_t argb, float penWidth, float x1, float y1, float x2, float y2) {
  Record(Op::Line, nullptr, x1, y1, x2, y2, penWidth, argb);
}

void Clear(uint32_t argb) { Record(Op::Clear, nullptr, 0, 0, 0, 0, 0, argb); }

namespace detail {

void FlushDrawing() {
  Frames& f = F();
  Differ(f);
  for (; f.done < f.frame.size(); ++f.done) Execute(f.frame[f.done]);
}

void ShowAgain() { F().showAgain = true; }

void ForgetFrames() {
  Frames& f = F();
  f.frame.clear();
  f.previous.clear();
  f.differs = false;
  f.matched = 0;
  f.done = 0;
  f.previousValid = false;
  f.showAgain = true;
}

}  // namespace detail

void PresentBackBuffer() {
  ++gPresented;
  State& s = S();
  if (!s.renderer || !s.backBuffer) return;
  Frames& f = F();
  const bool same = f.previousValid && !f.differs && f.matched == f.previous.size() &&
                    f.done == 0 && !gOverlay && !f.showAgain && CoversPicture(f.previous);
  if (same) {
    f.matched = 0;
    return;
  }
  ++gChanged;
  const bool windowChanged = f.showAgain;
  // A frame that repeats only the first calls of the one before is those calls: they are
  // drawn before the count of them is forgotten.
  detail::FlushDrawing();
  f.matched = 0;
  f.previous = std::move(f.frame);
  f.frame.clear();
  f.differs = false;
  f.done = 0;
  f.previousValid = true;
  f.showAgain = false;
  if (!s.window) {  // headless: the picture is complete, nothing to show it in
    SDL_RenderFlush(s.renderer);
    return;
  }
  SDL_SetRenderTarget(s.renderer, nullptr);
  // The software renderer draws into the window's own pixels, which keep the black around the
  // picture from one frame to the next; other renderers' frames start undefined.
  if (windowChanged || !s.softwareWindow) {
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
  }
  SDL_SetTextureBlendMode(s.backBuffer, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(s.renderer, s.backBuffer, nullptr, &s.pictureRect);
  if (gOverlay) {
    // The overlay draws into the back buffer at once; the picture there is no longer that of
    // the calls kept.
    f.immediate = true;
    gOverlay();
    f.immediate = false;
    f.previousValid = false;
  }
  SDL_RenderPresent(s.renderer);
  SDL_SetRenderTarget(s.renderer, s.backBuffer);
}

uint64_t PresentedFrames() { return gPresented; }
uint64_t ChangedFrames() { return gChanged; }

void SetPresentOverlay(std::function<void()> overlay) { gOverlay = std::move(overlay); }

std::function<void()> detail::PresentOverlay() { return gOverlay; }

std::unique_ptr<Image> detail::CopyBackBuffer() {
  SDL_Renderer* r = Target();
  if (!r || !S().backBuffer) return nullptr;
  FlushDrawing();
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!copy) return nullptr;
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  for (int y = 0; y < kPictureHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) +
                                            static_cast<ptrdiff_t>(y) * copy->pitch);
    for (int x = 0; x < kPictureWidth; ++x) row[x] |= 0xFF000000u;
  }
  return MakeImage(copy, false, false);
}

std::unique_ptr<Image> detail::ImageFromPixels(int width, int height,
                                               const std::vector<uint32_t>& argb) {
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

void GraphicsWarmUp() {
  if (!gFontconfigReady && !gFontconfigStarting.valid()) {
    gFontconfigStarting = std::async(std::launch::async, [] { return FcInit() == FcTrue; });
  }
}

void GraphicsShutdown() {
  detail::ForgetFrames();  // the textures the kept calls hold go while the renderer is there
  Fonts().faces.clear();
  if (TTF_WasInit()) TTF_Quit();
  if (gFontconfigStarting.valid()) gFontconfigReady = gFontconfigStarting.get();
  if (gFontconfigReady) {
    FcFini();  // the faces already chosen stay known; fontconfig starts afresh when needed
    gFontconfigReady = false;
  }
  ++gGeneration;
}

void DrawEveryFrame(bool on) { gDrawEveryFrame = on; }

uint32_t ReadBackBufferPixel(int x, int y) {
  SDL_Renderer* r = Target();
  if (!r) return 0;
  detail::FlushDrawing();
  uint32_t pixel = 0;
  const SDL_Rect rect{x, y, 1, 1};
  if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
  return pixel;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) return false;
  std::vector<uint32_t> copy(argb.begin(), argb.begin() + static_cast<ptrdiff_t>(width) * height);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace plat
