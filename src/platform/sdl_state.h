// State shared by the platform's own source files (never included outside src/platform/).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/platform.h"

namespace plat::detail {

struct State {
  Config config;
  SDL_Window* window = nullptr;      // null when headless
  SDL_Renderer* renderer = nullptr;  // window renderer, or a software renderer on `surface`
  SDL_Surface* surface = nullptr;    // headless render surface (800x600)
  SDL_Texture* backBuffer = nullptr; // 800x600 render target that scenes draw into
  SDL_Rect pictureRect{0, 0, kPictureWidth, kPictureHeight};  // where the picture lands
  Presentation presentation = Presentation::Windowed;
  bool audioOpen = false;            // a real audio device is open
  bool softwareWindow = false;       // the window's renderer draws into the window's own pixels
  std::string rendererReport;        // which renderer draws, and why (RendererReport)
  // Textures belong to the renderer that made them. The generation changes at every
  // GraphicsShutdown, so a picture that outlives its renderer is not destroyed twice.
  unsigned textureGeneration = 1;
  int pointerX = 0, pointerY = 0;    // the pointer's last place on the picture
};

State& S();

// ---- window (window.cpp) -------------------------------------------------------------------
// Window pixel -> picture pixel; false when the point lies outside the picture.
bool WindowToPicture(int wx, int wy, int& px, int& py);
// Places the picture in the window again, after the window's size changed.
void UpdatePictureRect();

// ---- clock (clock.cpp) ---------------------------------------------------------------------
// The clock as a new backend starts it, with no moment noted.
void ResetClock();

// ---- pointer (pointer.cpp) -----------------------------------------------------------------
// The pointer as a new backend starts it: the arrow, shown, at (0, 0).
void ResetPointer();
// The system's pointer shapes, made once the window is there, and freed before it goes.
void CreateCursors();
void FreeCursors();
// Gives the window the pointer's shape and visibility.
void ApplyCursor();

// ---- pictures (images.cpp) -----------------------------------------------------------------
// A picture's or sound's file opened for a decoder: only a regular file, opened without
// waiting (a pipe or a device named like one is refused). Null when it cannot be opened.
SDL_RWops* OpenDataFile(const std::string& path);
// Takes SIGTERM and SIGINT as a request to end (a Quit event from PollEvent), or gives them
// back to the system.
void CatchEndSignals(bool on);
// Decodes a picture file within the limit of platform/picture_header.h: its header is read
// first, a picture beyond the limit is not decoded (`problem` says so when given), and the
// decoder of the kind the header names reads it. Null when it cannot be had.
SDL_Surface* DecodePicture(const std::string& path, PictureProblem* problem);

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
    if (texture && renderer == S().renderer && generation == S().textureGeneration) {
      SDL_DestroyTexture(texture);
    }
  }
};

// Makes a picture from an ARGB8888 surface; takes the surface over. A picture that may have
// translucent pixels is looked at for them (one without is copied rather than blended).
std::unique_ptr<Image> MakeImage(SDL_Surface* argb, bool keepPixels, bool mayHaveAlpha);

// ---- fonts (fonts.cpp) ---------------------------------------------------------------------
// Closes every face and the font library, and lets fontconfig start afresh when next needed.
void CloseFonts();

// ---- drawing calls (drawing.cpp, frames.cpp) -----------------------------------------------
// The renderer, drawing into the back buffer; null when there is none.
SDL_Renderer* Target();

enum class Op { Image, Natural, Tinted, Fill, Rect, Line, Clear };

struct Call {
  Op op = Op::Clear;
  std::shared_ptr<Texture> texture;  // the picture drawn, kept alive until the frame is shown
  float x = 0, y = 0, w = 0, h = 0, pen = 0;  // Line: (x, y) to (w, h)
  uint32_t argb = 0;
};

// Draws one call into the back buffer now (drawing.cpp).
void Execute(const Call& call);
// Keeps a call for the frame being drawn, or skips it when it repeats the last frame's call at
// its place (frames.cpp).
void Record(Op op, const std::shared_ptr<Texture>* texture, float x, float y, float w, float h,
            float pen, uint32_t argb);

// Drawing calls wait until the frame is shown (frames.cpp): FlushDrawing carries out those
// still waiting, before the back buffer is read; ShowAgain makes the next frame reach the
// window even if it is the same as the last (the window was exposed or changed);
// ForgetFrames drops every kept call (before the renderer goes, or after the back buffer was
// drawn behind the drawing calls' back).
void FlushDrawing();
void ShowAgain();
void ForgetFrames();

// ---- showing the picture (present.cpp) -----------------------------------------------------
// What changed in the picture since the window last showed it: picture rectangles, or all of
// it (the first frame, a window exposed or resized, a change the drawing calls cannot vouch
// for).
struct Changes {
  bool all = true;
  std::vector<SDL_Rect> rects;
};
// Shows the back buffer, complete, in the window: with the software renderer only the changed
// areas, enlarged where the picture is enlarged, and only they are sent to the display.
void ShowPicture(const Changes& changes);
// Forgets what the window showed (it goes, or its pixels are no longer the program's).
void ForgetShownPicture();

}  // namespace plat::detail

namespace plat {

struct Image::Impl {
  std::shared_ptr<detail::Texture> shared;
  SDL_Texture* texture = nullptr;  // shared->texture
  SDL_Surface* pixels = nullptr;   // ARGB8888, only when kept
  int width = 0, height = 0;
  ~Impl() {
    if (pixels) SDL_FreeSurface(pixels);
  }
};

}  // namespace plat
