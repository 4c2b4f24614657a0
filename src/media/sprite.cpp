/*
 * Keeps the frames, motion, animation, outline and text label of one sprite and draws them on a
 * canvas it does not own. Frames are loaded through LoadFrame or borrowed with ShareFrames; the
 * lists hold plain pointers, and owned_ keeps this sprite's own images alive. Advance moves the
 * sprite and picks currentFrame_ by the sprite's timer, then notes when the next change is due;
 * Draw shows that frame. For the label, SetText measures and DrawText renders on demand, with
 * renderedValid_ and measured_ telling whether the stored results still fit the text and font.
 */
#include "media/sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "media/diagnostics.h"
#include "media/file_list.h"
#include "platform/platform.h"

namespace {

// Paths longer than this cannot be loaded (the classic path buffer of 260 characters, less
// room for the terminator and a spare character).
constexpr size_t kMaxPathLength = 258;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr int kDefaultFontSize = 24;

// Negative values and NaN both fail the comparison and give 0, as converting them to unsigned
// would be undefined.
uint32_t TruncateMs(float ms) { return ms > 0 ? static_cast<uint32_t>(ms) : 0; }

// A position in whole pixels, truncated as a cast does; a sprite placed beyond the int range
// (a damaged level file can put one there) stays at the range's end instead of overflowing.
int Whole(float v) {
  // Only NaN differs from itself, and casting it to int is undefined.
  if (!(v == v)) return 0;
  // INT_MAX has no exact float; the nearest is 2147483648, already one too large, hence >= here.
  if (v >= 2147483648.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

CSprite::CSprite() {
  timer_.Reset();
  timer_.Start();
}

CSprite::~CSprite() = default;

// ---- frames ------------------------------------------------------------------------------

int CSprite::AddFrame(const std::wstring& path, CCanvas* canvas, int cached, int durationMs) {
  return LoadFrame(path, canvas, cached != 0, 0, 0, true, durationMs);
}

int CSprite::AddFrameWithin(const std::wstring& path, CCanvas* canvas, int maxWidth,
                            int maxHeight, int durationMs) {
  return LoadFrame(path, canvas, false, maxWidth, maxHeight, false, durationMs);
}

int CSprite::LoadFrame(const std::wstring& path, CCanvas* canvas, bool cached, int maxWidth,
                       int maxHeight, bool installed, int durationMs) {
  // A sharing sprite takes no frames of its own until Release ends the sharing.
  if (!canvas || sharesFrames_) return 0;
  canvas_ = canvas;
  std::unique_ptr<CImage> image;
  plat::PictureProblem problem;
  if (path.size() <= kMaxPathLength) {
    image = CImage::Load(plat::ToUtf8(path), !cached, maxWidth, maxHeight, &problem);
  }
  // Each load resets the drawing size, even a failed one, so SetSize has to come after the frames
  // are added.
  width = imageWidth = image ? static_cast<float>(image->Width()) : 0.0f;
  height = imageHeight = image ? static_cast<float>(image->Height()) : 0.0f;
  if (!image) {
    if (problem.tooLarge) {
      ReportTooLargeOnce(path, problem.width, problem.height);
    } else if (installed) {
      ReportNotLoadedOnce(path, "picture");
    } else {
      ReportUnreadableOnce(path, "picture");
    }
    return 0;
  }
  (cached ? cachedFrames_ : frames_).push_back(image.get());
  // Moving the unique_ptr leaves the image where it is, so the pointer stored above stays valid.
  owned_.push_back(std::move(image));
  // One duration per frame of either kind. FrameCount and the animation count these entries, so
  // their indexes match a frame list only when all frames are cached or all are uncached.
  durations_.push_back(durationMs);
  nextFrameTime_ = 0;
  return 1;
}

int CSprite::AddFrames(const std::wstring& pattern, CCanvas* canvas, int cached, int durationMs) {
  CFileList list;
  list.Fill(pattern);
  // Without a canvas nothing could load anyway, so an empty match is not reported then.
  if (canvas && list.Count() == 0) ReportNoMatchOnce(pattern, "picture");
  for (int i = 0; i < list.Count(); ++i) AddFrame(list.Get(i), canvas, cached, durationMs);
  return 1;
}

// Copies the pointers as they are now: frames the other sprite adds later do not appear here, and
// its Release would leave these pointers dangling. currentFrame_ is kept.
void CSprite::ShareFrames(const CSprite& other) {
  // Images this sprite loaded itself stay alive until Release: another sprite may share them.
  const auto frames = other.frames_;
  const auto cachedFrames = other.cachedFrames_;
  const auto durations = other.durations_;
  frames_ = frames;
  cachedFrames_ = cachedFrames;
  durations_ = durations;
  sharesFrames_ = 1;
  canvas_ = other.canvas_;
  width = other.width;
  height = other.height;
  nextFrameTime_ = 0;
}

// Frees the images, so sprites that share them must stop using them first. Position, size, hit
// box, canvas and text_ survive, but the font and brushes go: DrawText draws nothing until they
// are set again, which SetText does with defaults.
void CSprite::Release() {
  frames_.clear();
  cachedFrames_.clear();
  durations_.clear();
  owned_.clear();
  outlinePen_.reset();
  labelBorderPen_.reset();
  font_.reset();
  textBrush_.reset();
  labelFillBrush_.reset();
  renderedText_.reset();
  renderedValid_ = false;
  measured_ = false;
  hover = 0;
  animating_ = 0;
  hideAtEnd_ = 0;
  sharesFrames_ = 0;
  animationStopped_ = 1;
  currentFrame_ = 0;
}

// currentFrame_ may lie outside the list, since SetFrame checks nothing; null then makes Draw skip
// the frame.
const CImage* CSprite::FrameAt(int index) const {
  return index >= 0 && index < static_cast<int>(frames_.size()) ? frames_[index] : nullptr;
}

const CImage* CSprite::CachedFrameAt(int index) const {
  return index >= 0 && index < static_cast<int>(cachedFrames_.size()) ? cachedFrames_[index]
                                                                      : nullptr;
}

int CSprite::DurationAt(int index) const {
  return index >= 0 && index < static_cast<int>(durations_.size()) ? durations_[index] : 0;
}

const CImage* CSprite::GetFramePicture(int index) const { return FrameAt(index); }

int CSprite::GetPixel(float px, float py, uint32_t& colour) const {
  const CImage* frame = FrameAt(currentFrame_);
  if (!frame) return 0;
  uint32_t read = 0;
  // When the pixel cannot be read, colour keeps the caller's value and the result is still 1, so
  // callers should set colour beforehand.
  if (frame->Pixel(Whole(px), Whole(py), read)) colour = read;
  return 1;
}

// ---- placement, motion, hit testing ------------------------------------------------------

void CSprite::Unfreeze() {
  // The frozen flag holds back only the velocity; frame animation runs on while it is set.
  frozen_ = 0;
  timer_.Resume();
}

// The offsets are relative to x and y, so the box follows the sprite. Nothing in the class turns
// it off again.
void CSprite::SetHitBox(float dx, float dy, float w, float h) {
  hitBox_ = {dx, dy, w, h};
  hitBoxOn_ = 1;
}

void CSprite::HitRect(float& left, float& top, float& w, float& h) const {
  left = x, top = y, w = width, h = height;
  if (hitBoxOn_) {
    left = x + hitBox_.dx;
    top = y + hitBox_.dy;
    w = hitBox_.width;
    h = hitBox_.height;
  }
}

int CSprite::HitTest(int px, int py) const {
  float left = 0, top = 0, w = 0, h = 0;
  HitRect(left, top, w, h);
  const float fx = static_cast<float>(px), fy = static_cast<float>(py);
  // All four edges count as inside: a sprite at x 10 with width 20 is hit from 10 to 30 inclusive.
  return left <= fx && fx <= left + w && top <= fy && fy <= top + h ? 1 : 0;
}

int CSprite::Intersects(const CSprite& other, IntRect& out) const {
  const IntRect a{Whole(x), Whole(y), Whole(x + width), Whole(y + height)};
  const IntRect b{Whole(other.x), Whole(other.y), Whole(other.x + other.width),
                  Whole(other.y + other.height)};
  const IntRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
  // Uses the full rectangles, not the hit boxes. Spans 0 to 10 and 8 to 20 overlap in 8 to 10; 0
  // to 10 and 10 to 20 only touch, which gives 0.
  if (r.left < r.right && r.top < r.bottom) {
    out = r;
    return 1;
  }
  out = IntRect{};
  return 0;
}

// ---- animation ---------------------------------------------------------------------------

void CSprite::SetFrameDuration(int index, int ms) {
  // A frame already showing keeps its old due time; the new duration counts from its next turn.
  if (index >= 0 && index < static_cast<int>(durations_.size())) durations_[index] = ms;
}

int CSprite::IsOnLastFrame() const {
  if (!frames_.empty()) return currentFrame_ == static_cast<int>(frames_.size()) - 1 ? 1 : 0;
  if (!cachedFrames_.empty()) {
    return currentFrame_ == static_cast<int>(cachedFrames_.size()) - 1 ? 1 : 0;
  }
  // Without frames there is nothing to wait for, so the sequence counts as finished.
  return 1;
}

// Starts from currentFrame_ as it stands, so SetFrame chooses the first frame shown.
void CSprite::StartAnimation(int loop, int hideAtEnd, int pingPong, int rewindAtEnd, int step,
                             float stopAfter) {
  loop_ = loop;
  hideAtEnd_ = hideAtEnd;
  pingPong_ = pingPong;
  rewindAtEnd_ = rewindAtEnd;
  step_ = step;
  animating_ = 1;
  animationStopped_ = 0;
  visible = 1;
  const float total = timer_.Total();
  // Kept as a moment on the timer: 3 s asked for at 12.5 s gives 15.5. Zero means no stop time.
  stopTime_ = stopAfter == 0 ? 0.0f : total + stopAfter;
  if (!durations_.empty()) {
    nextFrameTime_ = TruncateMs(total * 1000.0f + static_cast<float>(DurationAt(currentFrame_)));
  }
}

void CSprite::StopAnimation() {
  // animating_ stays 1, so IsAnimating still answers 1; IsAnimationStopped tells the two states
  // apart.
  animationStopped_ = 1;
  timer_.Resume();
}

void CSprite::Advance() {
  // Must run first, since the note is worked out from the times this pass sets.
  MoveAndAnimate();
  NoteNextChange();
}

void CSprite::NoteNextChange() const {
  if (!frozen_ && (velocityX != 0 || velocityY != 0)) {
    plat::NoteDue(plat::Milliseconds());
    return;
  }
  if (!animating_ || animationStopped_) return;
  // Moments on the sprite's timer, which runs with the clock (its sum of float steps may run
  // a little ahead: the whole millisecond below is noted, and a pass then that finds nothing
  // changed notes what is left).
  const float nowMs = timer_.Total() * 1000.0f;
  const auto noteIn = [](float ms) {
    // An overdue moment gives a negative remainder, which is raised to 0 before the unsigned cast.
    plat::NoteDue(plat::Milliseconds() + static_cast<uint32_t>(std::max(0.0f, std::floor(ms))));
  };
  noteIn(static_cast<float>(nextFrameTime_) - nowMs);
  if (stopTime_ != 0) noteIn(stopTime_ * 1000.0f - nowMs);
}

void CSprite::MoveAndAnimate() {
  // Delta and Total are read after the tick, so the whole pass works with one moment.
  timer_.Tick();
  const float d = timer_.Delta();
  const float total = timer_.Total();
  if (!frozen_) {
    x += velocityX * d;
    y += velocityY * d;
  }
  if (!animating_ || animationStopped_) return;
  if (stopTime_ != 0 && stopTime_ < total) {
    stopTime_ = 0;
    animationStopped_ = 1;  // this pass still moves the frame on if it is due
  }
  const float nowMs = total * 1000.0f;
  if (!(nowMs > static_cast<float>(nextFrameTime_))) return;
  // One step per pass, however late it is; missed frames are not caught up.
  currentFrame_ += step_;
  const int count = static_cast<int>(durations_.size());
  if (currentFrame_ >= 0 && currentFrame_ < count) {
    // Counted from now, not from the old due time: a 100 ms frame reached at 1016 lasts until
    // 1116.
    nextFrameTime_ = TruncateMs(nowMs + static_cast<float>(durations_[currentFrame_]));
    return;
  }
  // Past an end of the sequence.
  if (hideAtEnd_) visible = 0;
  // The sprite has been hidden by now if hideAtEnd_ is set, looping or not.
  if (!loop_) {
    animationStopped_ = 1;
    // Without a rewind the step is undone: with 4 frames and step 1, index 4 goes back to 3.
    currentFrame_ = rewindAtEnd_ == 1 ? 0 : currentFrame_ - step_;
  } else if (pingPong_) {
    // With 4 frames and step 1, index 4 becomes 3 and the step -1; the next pass shows 2, so the
    // end frame stays just one pass longer.
    currentFrame_ = step_ > 0 ? count - 1 : 0;
    nextFrameTime_ = 0;  // the next pass turns round at once
    step_ = -step_;
  } else {
    currentFrame_ = 0;
    nextFrameTime_ = TruncateMs(nowMs + static_cast<float>(DurationAt(0)));
  }
}

// ---- drawing -----------------------------------------------------------------------------

int CSprite::Draw() {
  // The result tells only whether drawing was allowed; a sprite without frames also gives 1.
  if (!visible || !canvas_) return 0;
  if (const CImage* cached = CachedFrameAt(currentFrame_)) {
    canvas_->DrawCachedImage(*cached, Whole(x), Whole(y));
  }
  // Drawn second, so an uncached frame covers a cached one of the same index.
  if (const CImage* frame = FrameAt(currentFrame_)) {
    canvas_->DrawImage(*frame, x, y, width, height);
  }
  return 1;
}

// Draw reads x and y, so they are swapped for the call and put back; hit tests and motion see no
// change.
int CSprite::DrawAt(float px, float py) {
  const float oldX = x, oldY = y;
  x = px;
  y = py;
  const int drawn = Draw();
  x = oldX;
  y = oldY;
  return drawn;
}

void CSprite::EnsureOutlinePen() {
  // outlineWidth is read only when a pen is made. Afterwards SetOutlineWidth changes the pen and
  // leaves the field alone.
  if (!outlinePen_) outlinePen_ = CPen{kWhite, static_cast<float>(outlineWidth)};
}

void CSprite::SetOutlineColour(uint32_t argb) {
  if (!outlinePen_) outlinePen_ = CPen{argb, static_cast<float>(outlineWidth)};
  outlinePen_->colour = argb;
}

void CSprite::SetOutlineWidth(int px) {
  EnsureOutlinePen();
  outlinePen_->width = static_cast<float>(px);
}

void CSprite::OutlineRect(int useHitBox, float& left, float& top, float& w, float& h) const {
  const int m = outlineMargin;
  // The halving is in whole numbers: a margin of 5 adds 2 at the left and 3 at the right.
  left = x - static_cast<float>(m / 2);
  top = y - static_cast<float>(m / 2);
  w = width + static_cast<float>(m);
  h = height + static_cast<float>(m);
  // Uses the stored box even if it was never switched on; its size is then 0 plus the margin.
  if (useHitBox) {
    left += hitBox_.dx;
    top += hitBox_.dy;
    w = hitBox_.width + static_cast<float>(m);
    h = hitBox_.height + static_cast<float>(m);
  }
}

void CSprite::DrawOutline(int useHitBox) {
  if (!canvas_) return;
  EnsureOutlinePen();
  float left, top, w, h;
  OutlineRect(useHitBox, left, top, w, h);
  canvas_->DrawRectangle(*outlinePen_, left, top, w, h);
}

void CSprite::DrawHoverOutline() {
  if (hover != 1 || !canvas_) return;
  EnsureOutlinePen();
  float left, top, w, h;
  OutlineRect(0, left, top, w, h);
  auto whole = [](float v) { return static_cast<float>(Whole(v)); };
  canvas_->DrawRectangle(*outlinePen_, whole(left), whole(top), whole(w), whole(h));
}

// ---- text label --------------------------------------------------------------------------

void CSprite::SetFont(int sizePx, int style) {
  // fontFamily is read here, so set it first. textWidth and textHeight keep their old values until
  // the next SetText.
  font_ = CFont::Create(fontFamily, sizePx, style);
  renderedValid_ = false;
  measured_ = false;
}

void CSprite::SetTextColour(uint32_t argb) {
  if (textBrush_) {
    // No new rendering is needed: the text is rendered in white and the brush is handed over at
    // each draw.
    textBrush_->colour = argb;
  } else {
    textBrush_ = CBrush{argb};
  }
}

void CSprite::SetTextBoxColours(uint32_t fill, uint32_t border) {
  if (labelFillBrush_) {
    labelFillBrush_->colour = fill;
  } else {
    labelFillBrush_ = CBrush{fill};
  }
  if (labelBorderPen_) {
    labelBorderPen_->colour = border;
  } else {
    labelBorderPen_ = CPen{border, 1};
  }
}

void CSprite::SetText(const std::wstring& text) {
  // Every call cuts the label position to whole pixels, so 10.7 becomes 10. Centre the text after
  // setting it, not before.
  const float noteX = static_cast<float>(Whole(textX));
  const float noteY = static_cast<float>(Whole(textY));
  if (text != text_) {
    text_ = text;
    renderedValid_ = false;
    measured_ = false;
  }
  if (!font_) {
    font_ = CFont::Create(fontFamily, kDefaultFontSize, 0);
    renderedValid_ = false;
    measured_ = false;
  }
  if (!textBrush_) textBrush_ = CBrush{kWhite};
  if (!labelBorderPen_) labelBorderPen_ = CPen{kBlack, 1};
  if (!labelFillBrush_) labelFillBrush_ = CBrush{kBlack};
  // Without a canvas the old size stays and measured_ remains false, so a later call measures.
  if (canvas_ && font_) {
    // The same text in the same font measures the same: measured once per change.
    if (!measured_) {
      canvas_->MeasureString(text_, *font_, measuredWidth_, measuredHeight_);
      measured_ = true;
    }
    textWidth = measuredWidth_;
    textHeight = measuredHeight_;
  }
  textX = noteX;
  textY = noteY;
}

void CSprite::SetTextInt(int value) { SetText(std::to_wstring(value)); }

void CSprite::SetTextUnsigned(unsigned value) { SetText(std::to_wstring(value)); }

void CSprite::AppendText(const std::wstring& text) { SetText(text_ + text); }

void CSprite::AppendTextInt(int value) { SetText(text_ + std::to_wstring(value)); }

void CSprite::SetTextWithin(const std::wstring& before, const std::wstring& part,
                            const std::wstring& after, float maxWidth) {
  std::wstring shown = part;
  SetText(before + shown + after);
  // With "To ", "garden" and "!" it tries "To garden!", then "To garde…!", and so on. It ends at
  // "To …!" even if that is still too wide.
  while (!shown.empty() && textWidth > maxWidth) {
    shown.pop_back();
    SetText(before + shown + L"\u2026" + after);
  }
}

void CSprite::SetTextNumber(float value, int digits) {
  char buffer[256];
  // The limit of 120 digits keeps the result well inside the buffer.
  std::snprintf(buffer, sizeof buffer, "%.*g", std::clamp(digits, 0, 120),
                static_cast<double>(value));
  std::string s = buffer;
  // The general format drops the point of a whole number; the program's numbers keep it, as a
  // trailing point completed by 0 (60 becomes 60.0). Exponents and inf/nan stay as they are.
  if (s.find_first_of(".eEnN") == std::string::npos) s += '.';
  if (!s.empty() && s.back() == '.') s += '0';
  // The formatted number is plain ASCII, so widening it character by character is enough.
  SetText(std::wstring(s.begin(), s.end()));
}

void CSprite::SetTextToFrameRate() { SetTextNumber(timer_.FramesPerSecond(), 4); }

void CSprite::SetupLabel(const std::wstring& text, int sizePx) {
  // Before SetText, so that the text is measured in this font and no default font is made.
  SetFont(sizePx, 0);
  SetTextColour(kBlack);
  SetText(text);
  SetTextBoxColours(0xFFFFFFE1, kBlack);
}

void CSprite::CentreTextIn(int areaWidth) {
  // Needs the width from SetText. The area is halved in whole numbers: 641 gives 320.
  textX = static_cast<float>(areaWidth / 2) - textWidth * 0.5f;
}

void CSprite::CentreTextOnSprite() {
  textX = CentreX() - textWidth * 0.5f;
  textY = CentreY() - textHeight * 0.5f;
}

void CSprite::DrawText() {
  if (!canvas_ || !font_ || !textBrush_) return;
  if (!renderedValid_) {
    renderedText_ = font_->Render(text_, kWhite);
    // Set even when Render returns nothing, so a failed rendering is not tried again at every
    // draw.
    renderedValid_ = true;
  }
  if (renderedText_) canvas_->DrawText(*renderedText_, textX, textY, *textBrush_);
}

void CSprite::DrawTextAt(float px, float py) {
  const float oldX = textX, oldY = textY;
  textX = px;
  textY = py;
  DrawText();
  textX = oldX;
  textY = oldY;
}

// The fill would cover the label, so call this before DrawText. The box has the size SetText
// measured.
void CSprite::DrawTextBox() {
  if (!canvas_) return;
  if (labelFillBrush_)
    canvas_->FillRectangle(*labelFillBrush_, textX, textY, textWidth, textHeight);
  if (labelBorderPen_)
    canvas_->DrawRectangle(*labelBorderPen_, textX, textY, textWidth, textHeight);
}
