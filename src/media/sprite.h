// The drawable object of every screen: frames loaded from picture files, a position and size,
// a frame animation with per-frame durations, a constant velocity, hit testing, an outline, and
// a text label with its own font, colours and box.
//
// Uncached frames are drawn scaled into (x, y, width, height) and keep their pixels for
// GetPixel; cached frames are drawn at their natural size at the truncated position. The label
// text is measured in SetText and rendered only when it, or the font, changes; drawing a frame
// allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/canvas.h"
#include "media/frame_timer.h"

// An integer rectangle with exclusive right and bottom edges.
struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class CSprite {
 public:
  CSprite();
  ~CSprite();
  CSprite(const CSprite&) = delete;
  CSprite& operator=(const CSprite&) = delete;

  // ---- frames ----
  // Loads one frame. 0 without canvas, while sharing frames, or when the file is not a
  // picture (width and height are then 0); 1 otherwise.
  int AddFrame(const std::wstring& path, CCanvas* canvas, int cached, int durationMs);
  // One uncached frame of at most maxWidth x maxHeight: a larger picture (a profile's photo)
  // is made smaller as it is read, keeping its proportions, so only what is shown is kept.
  // The file is optional: a missing one is not named on standard error.
  int AddFrameWithin(const std::wstring& path, CCanvas* canvas, int maxWidth, int maxHeight,
                     int durationMs);
  // Every file of a wildcard pattern, in file-list order; failures are skipped. Returns 1.
  int AddFrames(const std::wstring& pattern, CCanvas* canvas, int cached, int durationMs);
  // Borrows the other sprite's frames, durations, canvas and size. The other sprite must
  // outlive this one.
  void ShareFrames(const CSprite& other);
  void Release();
  void SetCanvas(CCanvas* canvas) { canvas_ = canvas; }
  CCanvas* GetCanvas() const { return canvas_; }
  const CImage* GetFramePicture(int index) const;
  // Reads a pixel of the current uncached frame, in its own pixels. 0 without such a frame.
  int GetPixel(float px, float py, uint32_t& colour) const;
  int FrameCount() const { return static_cast<int>(durations_.size()); }

  // ---- placement, motion, hit testing ----
  void SetPosition(float px, float py) { x = px, y = py; }
  void SetSize(float w, float h) { width = w, height = h; }
  void SetVelocity(float vx, float vy) { velocityX = vx, velocityY = vy; }
  void Freeze() { frozen_ = 1; }
  void Unfreeze();
  int IsFrozen() const { return frozen_; }
  float CentreX() const { return x + width * 0.5f; }
  float CentreY() const { return y + height * 0.5f; }
  void SetHitBox(float dx, float dy, float w, float h);
  int HitTest(int px, int py) const;
  // The rectangle HitTest uses: the hit box when it is on, else the sprite's own.
  void HitRect(float& left, float& top, float& w, float& h) const;
  int HitTestHover(int px, int py) { return hover = HitTest(px, py); }
  int Intersects(const CSprite& other, IntRect& out) const;

  // ---- animation ----
  void SetFrame(int index) { currentFrame_ = index; }
  int GetFrame() const { return currentFrame_; }
  void SetFrameDuration(int index, int ms);
  int IsOnLastFrame() const;
  void StartAnimation(int loop, int hideAtEnd, int pingPong, int rewindAtEnd, int step,
                      float stopAfter);
  void StopAnimation();
  int IsAnimating() const { return animating_; }
  int IsAnimationStopped() const { return animationStopped_; }
  // One pass of motion and animation; call once per pass. Tells the frame when the sprite is
  // to change next by itself (plat::NoteDue): at once while it moves, else at its next frame
  // and where its animation is to stop.
  void Advance();
  CFrameTimer& Timer() { return timer_; }

  // ---- drawing ----
  int Draw();
  int DrawAt(float px, float py);
  void SetOutlineColour(uint32_t argb);
  void SetOutlineWidth(int px);
  void SetOutlineMargin(int px) { outlineMargin = px; }
  void DrawOutline(int useHitBox);
  void DrawHoverOutline();

  // ---- text label ----
  void SetFont(int sizePx, int style);
  void SetTextColour(uint32_t argb);
  void SetTextBoxColours(uint32_t fill, uint32_t border);
  void SetText(const std::wstring& text);
  void SetTextInt(int value);
  void SetTextUnsigned(unsigned value);
  void AppendText(const std::wstring& text);
  void AppendTextInt(int value);
  // before + part + after, with `part` shortened at its end and marked with "…" until the
  // whole text is at most maxWidth wide (measured, so a canvas and font are set).
  void SetTextWithin(const std::wstring& before, const std::wstring& part,
                     const std::wstring& after, float maxWidth);
  // The C library's general format with the given significant digits; a whole number keeps
  // its decimal point completed by 0 (60 with 4 digits gives "60.0").
  void SetTextNumber(float value, int digits);
  void SetTextToFrameRate();
  std::wstring GetText() const { return text_; }
  const std::wstring& Text() const { return text_; }
  void SetupLabel(const std::wstring& text, int sizePx);
  void SetTextPosition(float px, float py) { textX = px, textY = py; }
  void CentreTextIn(int areaWidth);
  void CentreTextOnSprite();
  void DrawText();
  void DrawTextAt(float px, float py);
  void DrawTextBox();

  // The value is the first tag (for example a button's digit).
  int Value() const { return tags[0]; }

  // ---- plain state, read and written by the owning scene ----
  int visible = 1;  // Draw draws nothing while 0; hit tests ignore it
  int hover = 0;    // result of the last HitTestHover
  std::array<int, 5> tags{};
  float x = 0, y = 0;
  float width = 0, height = 0;            // drawing size and hit rectangle
  float imageWidth = 0, imageHeight = 0;  // natural size of the last image added
  float velocityX = 0, velocityY = 0;     // pixels per second
  int outlineWidth = 4;                   // width of the outline pen when it is created
  int outlineMargin = 0;                  // the outline is this much larger in total
  float textX = 0, textY = 0;
  float textWidth = 0, textHeight = 0;  // measured by SetText
  std::wstring fontFamily = L"Arial";

 private:
  struct HitBox {
    float dx = 0, dy = 0, width = 0, height = 0;
  };
  void EnsureOutlinePen();
  int LoadFrame(const std::wstring& path, CCanvas* canvas, bool cached, int maxWidth, int maxHeight,
                bool installed, int durationMs);
  const CImage* CachedFrameAt(int index) const;
  const CImage* FrameAt(int index) const;
  int DurationAt(int index) const;
  void OutlineRect(int useHitBox, float& left, float& top, float& w, float& h) const;

  void MoveAndAnimate();
  void NoteNextChange() const;

  int sharesFrames_ = 0;
  int hitBoxOn_ = 0;
  HitBox hitBox_;
  CCanvas* canvas_ = nullptr;  // not owned
  std::vector<const CImage*> frames_;
  std::vector<const CImage*> cachedFrames_;
  std::vector<std::unique_ptr<CImage>> owned_;  // the images this sprite loaded
  int frozen_ = 0;
  int animating_ = 0;
  int animationStopped_ = 1;
  int loop_ = 0, pingPong_ = 0, rewindAtEnd_ = 0, hideAtEnd_ = 0;
  int currentFrame_ = 0;
  uint32_t nextFrameTime_ = 0;  // ms on the sprite's timer
  float stopTime_ = 0;          // s on the sprite's timer; 0 = never
  int step_ = 1;
  std::vector<int> durations_;
  std::optional<CPen> outlinePen_;
  std::optional<CPen> labelBorderPen_;
  CFrameTimer timer_;
  std::wstring text_;
  std::unique_ptr<CFont> font_;
  std::optional<CBrush> textBrush_;
  std::optional<CBrush> labelFillBrush_;
  // The text rendered in white with the current font; made by DrawText when missing.
  std::unique_ptr<CImage> renderedText_;
  bool renderedValid_ = false;
  bool measured_ = false;  // the measured size belongs to the current text and font
  float measuredWidth_ = 0, measuredHeight_ = 0;
};
