// Fonts: the face file the system chooses (font_files.h), opened and drawn through SDL_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/font_files.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"
#include "platform/testing.h"
#include "platform/warn.h"

namespace plat {

using detail::FaceChoice;
using detail::MakeImage;
using detail::MatchFace;

namespace {

// Read when a face is opened; SetTextGridFit also applies a change to the faces already cached.
bool gGridFit = true;

struct Face {
  TTF_Font* font = nullptr;
  std::string file;
  int padding = 0;  // clear pixels left and right of a text, a sixth of the size each
  ~Face() {
    // After TTF_Quit the library has already freed every face.
    if (font && TTF_WasInit()) TTF_CloseFont(font);
  }
};

// Two steps of caching: a requested family leads to a file, and a file with its size and style
// leads to an open face. Two families that resolve to the same file therefore share one face.
// Failures are not stored, so they are tried again at the next request.
struct FontLibrary {
  std::map<std::pair<std::wstring, int>, FaceChoice> families;  // (family, bold|italic bits)
  std::map<std::tuple<std::string, int, int, int>, std::shared_ptr<Face>> faces;
};

FontLibrary& Fonts() {
  static FontLibrary library;
  return library;
}

std::shared_ptr<Face> OpenFace(const std::wstring& family, int sizePx, int style) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Warn("no font library: %s", TTF_GetError());
    return nullptr;
  }
  FontLibrary& lib = Fonts();
  // Underline and strikethrough do not affect which file is chosen, so they stay out of the family
  // key.
  const int shape = style & 3;
  auto fam = lib.families.find({family, shape});
  if (fam == lib.families.end()) {
    FaceChoice face;
    // The sans-serif fallback is stored under the family asked for, so the failed search is not
    // repeated.
    if (!MatchFace(ToUtf8(family), shape, face) && !MatchFace("sans-serif", shape, face)) {
      Warn("no font found for \"%s\"", ToUtf8(family).c_str());
      return nullptr;
    }
    fam = lib.families.emplace(std::make_pair(family, shape), std::move(face)).first;
  }
  const FaceChoice& file = fam->second;
  // Bold or italic that the chosen face does not have itself is synthesised.
  int ttfStyle = TTF_STYLE_NORMAL;
  // For style 1 a file that is bold itself gets no TTF_STYLE_BOLD, as it would be thickened twice;
  // a regular file gets it.
  if ((style & 1) && !file.boldFace) ttfStyle |= TTF_STYLE_BOLD;
  if ((style & 2) && !file.italicFace) ttfStyle |= TTF_STYLE_ITALIC;
  if (style & 4) ttfStyle |= TTF_STYLE_UNDERLINE;
  if (style & 8) ttfStyle |= TTF_STYLE_STRIKETHROUGH;
  const int size = std::max(sizePx, 1);
  // The style is part of the key because SDL_ttf keeps it in the font object: one object shared by
  // plain and underlined text would draw both alike.
  const auto key = std::make_tuple(file.file, file.index, size, ttfStyle);
  auto it = lib.faces.find(key);
  if (it != lib.faces.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(file.file.c_str(), size, file.index);
  if (!font) {
    Warn("cannot open font %s: %s", file.file.c_str(), TTF_GetError());
    return nullptr;
  }
  TTF_SetFontStyle(font, ttfStyle);
  TTF_SetFontHinting(font, gGridFit ? TTF_HINTING_NORMAL : TTF_HINTING_LIGHT);
  auto face = std::make_shared<Face>();
  face->font = font;
  face->file = file.file;
  // Size 20 gives 3.33, so 3 pixels; size 16 gives 2.67, also 3.
  face->padding = static_cast<int>(std::lround(size / 6.0));
  lib.faces.emplace(key, face);
  return face;
}

}  // namespace

// ---- Font --------------------------------------------------------------------------------

struct Font::Impl {
  // Shared with the cache, so the face outlives the clearing of the cache while a Font still holds
  // it.
  std::shared_ptr<Face> face;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Create(const std::wstring& family, int sizePx, int style) {
  // Keeps the four style bits: bold 1, italic 2, underline 4, strikethrough 8.
  auto face = OpenFace(family, sizePx, style & 15);
  if (!face) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->face = std::move(face);
  return std::make_unique<Font>(std::move(impl));
}

// The width includes both margins: at size 24 the padding is 4, so glyphs 50 pixels wide measure
// 58. Empty text or a failed measurement gives 0 by 0. Render must add the same margins, or text
// placed by its measured size would be shifted.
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
  // The casts keep the low eight bits of each shift: 0x80FF0000 gives red 255, green 0, blue 0 and
  // alpha 128.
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
    // Copies the glyph pixels with their alpha as they are. Blending them onto the clear surface
    // would darken the colour of the soft edges, which are blended again when the picture is
    // drawn.
    SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
    SDL_Rect at{face.padding, 0, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, surface, &at);
  }
  SDL_FreeSurface(rendered);
  auto image = MakeImage(surface, false, false);
  if (image) {
    SDL_SetTextureBlendMode(image->impl()->texture, SDL_BLENDMODE_BLEND);
    // The margins and soft edges let what lies below show through.
    image->impl()->shared->opaque = false;
  }
  return image;
}

std::string FaceFile(const Font& font) { return font.impl()->face->file; }

// Before the library is started only the flag is kept, and OpenFace uses it later. Pictures
// already rendered keep their look.
void SetTextGridFit(bool gridFit) {
  gGridFit = gridFit;
  if (!TTF_WasInit()) return;
  for (auto& [key, face] : Fonts().faces) {
    TTF_SetFontHinting(face->font, gridFit ? TTF_HINTING_NORMAL : TTF_HINTING_LIGHT);
  }
}

void GraphicsWarmUp() { detail::WarmUpFaceChoice(); }

// The cache is cleared while SDL_ttf still runs, so that faces no Font holds are closed by their
// destructor. The family choices are kept, so a later OpenFace for a known family need not ask
// fontconfig again.
void detail::CloseFonts() {
  Fonts().faces.clear();
  if (TTF_WasInit()) TTF_Quit();
  CloseFaceChoice();
}

}  // namespace plat
