// The question and message panel: its layout, its pictures (rounded tiles in the house style,
// made once per question), and its modal loop over the platform's events.
#include "media/question_panel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "media/dialogs.h"
#include "media/text_wrap.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/warn.h"

namespace dialogs {

using plat::Clear;
using plat::Cursor;
using plat::DrawImageNatural;
using plat::DrawRect;
using plat::Event;
using plat::EventKind;
using plat::FillRect;
using plat::Font;
using plat::Image;
using plat::kPictureHeight;
using plat::kPictureWidth;
using plat::SetCursor;
using plat::Key;

namespace {

QuestionWatcher gWatcher;

// The house colours: navy ink on warm cream, a gold face for the chosen button.
constexpr uint32_t kInk = 0xFF1F2A44;
constexpr uint32_t kPaper = 0xFFFFF8EC;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlue = 0xFF2E5EAA;  // the caption band (white on it: 6.4:1)
constexpr uint32_t kRed = 0xFFC8372D;   // the caption band of an error (white on it: 5.2:1)
constexpr uint32_t kGoldLight = 0xFFFDE9A9;
constexpr uint32_t kGold = 0xFFF2B632;
constexpr uint32_t kDim = 0x99000000;  // over the frozen picture

constexpr std::wstring_view kFamily = L"Arial";
constexpr int kPanelWidth = 600;
constexpr int kMaxPanelHeight = 570;
constexpr int kMargin = 32;      // from the panel's sides to its text
constexpr int kBandHeight = 48;  // the caption band
constexpr int kCaptionPx = 22;
// Text sizes, largest first, each with the most lines a text may take at it (the last: any
// number that fits on the picture).
constexpr std::pair<int, size_t> kTextSizes[] = {{32, 3}, {28, 8}, {24, 99}, {20, 99}};
constexpr float kParagraphGap = 0.4f;  // of a line, above a paragraph after the first
constexpr int kButtonWidth = 180, kButtonHeight = 64, kButtonGap = 48, kButtonPx = 28;
constexpr int kButtonPadding = 24;  // at least this much beside a button's word
constexpr int kTextToButtons = 28, kBelowButtons = 28;
constexpr int kPanelRadius = 18, kPanelPen = 4, kPanelShadow = 6;
constexpr int kButtonRadius = 14, kButtonPen = 3, kChosenPen = 6, kButtonShadow = 4;
constexpr int kPressedShift = 3;  // a pressed button sinks onto its shadow

// ---- pictures ----------------------------------------------------------------------------

struct TileLook {
  int width = 0, height = 0;  // the tile itself; the picture adds its shadow right and below
  float radius = 0, pen = 0;
  uint32_t fill = kWhite, border = kInk;
  uint32_t band = 0;  // a band of this colour across the top, bandHeight high
  int bandHeight = 0;
  int shadow = 0;      // the drop shadow's offset (0.6 of it to the right)
  bool sheen = false;  // a light sheen over the upper part
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance from a point to a rounded rectangle at (0, 0) of w x h: below 0 inside.
float RoundedDistance(float x, float y, float w, float h, float r) {
  const float qx = std::abs(x - w / 2) - (w / 2 - r);
  const float qy = std::abs(y - h / 2) - (h / 2 - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Colour {
  float a = 0, r = 0, g = 0, b = 0;  // straight (not premultiplied), 0..1
};
Colour Unpack(uint32_t argb) {
  return {static_cast<float>(argb >> 24) / 255, static_cast<float>((argb >> 16) & 0xFF) / 255,
          static_cast<float>((argb >> 8) & 0xFF) / 255, static_cast<float>(argb & 0xFF) / 255};
}
uint32_t Pack(const Colour& c) {
  const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}
// `top` with coverage `cover` over `below`.
Colour Over(const Colour& top, float cover, const Colour& below) {
  const float ta = top.a * cover;
  const float a = ta + below.a * (1 - ta);
  if (a <= 0) return {};
  const auto mix = [&](float t, float u) { return (t * ta + u * below.a * (1 - ta)) / a; };
  return {a, mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b)};
}

// A rounded tile with anti-aliased edges, as the house pictures draw them.
std::unique_ptr<Image> TilePicture(const TileLook& t) {
  const float shadowX = std::ceil(t.shadow * 0.6f);
  const int width = t.width + static_cast<int>(shadowX), height = t.height + t.shadow;
  const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  const Colour shadow{0.22f, 0, 0, 0};
  const Colour fill = Unpack(t.fill), border = Unpack(t.border), band = Unpack(t.band);
  const Colour sheen{0.22f, 1, 1, 1};
  const float inset = t.pen + 2;
  const float sheenHeight = (h - 2 * inset) * 0.42f;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const float x = px + 0.5f, y = py + 0.5f;
      Colour c;
      if (t.shadow > 0) {
        const float ds = RoundedDistance(x - t.shadow * 0.6f, y - t.shadow, w, h, t.radius);
        c = Over(shadow, Clamp01(0.5f - ds), c);
      }
      const float d = RoundedDistance(x, y, w, h, t.radius);
      const float outer = Clamp01(0.5f - d);
      if (outer > 0) {
        Colour inside = (t.bandHeight > 0 && py < t.bandHeight) ? band : fill;
        if (t.sheen) {
          const float ds = RoundedDistance(x - inset, y - inset, w - 2 * inset, sheenHeight,
                                           std::max(t.radius - inset, 2.0f));
          inside = Over(sheen, Clamp01(0.5f - ds), inside);
        }
        const Colour face = Over(inside, Clamp01(0.5f - (d + t.pen)), border);
        c = Over(face, outer, c);
      }
      pixels[static_cast<size_t>(py) * width + px] = Pack(c);
    }
  }
  return plat::ImageFromPixels(width, height, pixels);
}

// ---- layout ------------------------------------------------------------------------------

// The width of a text's glyphs in a font (Measure adds a clear margin on either side).
struct Measurer {
  const Font& font;
  float padding = 0;
  explicit Measurer(const Font& f) : font(f) {
    float one = 0, two = 0, h = 0;
    font.Measure(L"0", one, h);
    font.Measure(L"00", two, h);
    padding = std::max(0.0f, (2 * one - two) * 0.5f);
  }
  float Width(const std::wstring& s) const {
    if (s.empty()) return 0;
    float w = 0, h = 0;
    font.Measure(s, w, h);
    return std::max(0.0f, w - 2 * padding);
  }
  float LineHeight() const {
    float w = 0, h = 0;
    font.Measure(L"Ag", w, h);
    return h;
  }
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct Placed {
  std::unique_ptr<Image> image;
  int x = 0, y = 0;
  void Draw(int dx = 0, int dy = 0) const {
    if (image) DrawImageNatural(*image, x + dx, y + dy);
  }
};

struct Button {
  Rect rect;
  Placed word;
  std::unique_ptr<Image> normal, chosen, pressed;
};

class Panel {
 public:
  explicit Panel(const PanelRequest& request);
  void Draw(const Image* frozen, int current, int pressed) const;
  int ButtonAt(int x, int y) const;
  int Buttons() const { return static_cast<int>(buttons_.size()); }
  std::vector<PanelButton> ButtonRects() const;

 private:
  Rect rect_;
  std::unique_ptr<Image> tile_;
  Placed caption_;
  std::vector<Placed> lines_;
  std::vector<Button> buttons_;
};

// The top of each line below the text's top, and the text's height: a paragraph (after a
// line break of the text's own) begins a little lower, and an empty one adds only that.
float PlaceLines(const std::vector<TextLine>& lines, float lineHeight,
                 std::vector<float>* tops = nullptr) {
  float y = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && lines[i].opensParagraph) y += kParagraphGap * lineHeight;
    if (tops) tops->push_back(y);
    if (!lines[i].text.empty()) y += lineHeight;
  }
  return y;
}

Panel::Panel(const PanelRequest& request) {
  const float textWidth = kPanelWidth - 2 * kMargin;
  const float room =
      kMaxPanelHeight - (kBandHeight + kMargin + kTextToButtons + kButtonHeight + kBelowButtons);
  // The largest size at which a short text stays short and a long one fits on the picture.
  std::unique_ptr<Font> font;
  std::vector<TextLine> lines;
  float lineHeight = 0;
  for (const auto& [size, mostLines] : kTextSizes) {
    font = Font::Create(std::wstring(kFamily), size, 0);
    if (!font) break;
    const Measurer m(*font);
    lines = WrapText(request.text, textWidth, [&](const std::wstring& s) { return m.Width(s); });
    lineHeight = m.LineHeight();
    if (lines.size() <= mostLines && PlaceLines(lines, lineHeight) <= room) break;
  }
  // Still too long at the smallest size: as many lines as fit, the last one marked as cut.
  if (PlaceLines(lines, lineHeight) > room) {
    while (lines.size() > 1 && PlaceLines(lines, lineHeight) > room) lines.pop_back();
    lines.back().text += L" \u2026";
  }
  std::vector<float> tops;
  const int textHeight = static_cast<int>(std::ceil(PlaceLines(lines, lineHeight, &tops)));
  const int height =
      kBandHeight + kMargin + textHeight + kTextToButtons + kButtonHeight + kBelowButtons;
  rect_ = {(kPictureWidth - kPanelWidth) / 2, (kPictureHeight - height) / 2, kPanelWidth, height};

  TileLook look;
  look.width = rect_.w;
  look.height = rect_.h;
  look.radius = kPanelRadius;
  look.pen = kPanelPen;
  look.fill = kPaper;
  look.band = request.error ? kRed : kBlue;
  look.bandHeight = kBandHeight;
  look.shadow = kPanelShadow;
  tile_ = TilePicture(look);

  if (auto captionFont = Font::Create(std::wstring(kFamily), kCaptionPx, 1)) {
    float w = 0, h = 0;
    captionFont->Measure(request.caption, w, h);
    const Measurer m(*captionFont);
    caption_.image = captionFont->Render(request.caption, kWhite);
    caption_.x = rect_.x + kMargin - static_cast<int>(m.padding);
    caption_.y = rect_.y + static_cast<int>((kBandHeight - h) / 2);
  }

  if (font) {
    const Measurer m(*font);
    // One line stands in the middle; a longer text reads from the left.
    const bool centred = lines.size() == 1;
    const float top = static_cast<float>(rect_.y + kBandHeight + kMargin);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].text.empty()) continue;
      Placed p;
      p.image = font->Render(lines[i].text, kInk);
      const float w = m.Width(lines[i].text);
      const float left = centred ? rect_.x + (rect_.w - w) / 2 : rect_.x + kMargin;
      p.x = static_cast<int>(std::lround(left - m.padding));
      p.y = static_cast<int>(std::lround(top + tops[i]));
      lines_.push_back(std::move(p));
    }
  }

  // The buttons side by side in the middle, each wide enough for its word.
  auto wordFont = Font::Create(std::wstring(kFamily), kButtonPx, 1);
  std::vector<int> widths;
  int total = 0;
  for (const std::wstring& word : request.buttons) {
    int w = kButtonWidth;
    if (wordFont) {
      w = std::max(
          w, static_cast<int>(std::ceil(Measurer(*wordFont).Width(word))) + 2 * kButtonPadding);
    }
    widths.push_back(w);
    total += w;
  }
  total += kButtonGap * static_cast<int>(std::max<size_t>(request.buttons.size(), 1) - 1);
  int x = rect_.x + (rect_.w - total) / 2;
  const int y = rect_.y + rect_.h - kBelowButtons - kButtonHeight;
  for (size_t i = 0; i < request.buttons.size(); ++i) {
    Button b;
    b.rect = {x, y, widths[i], kButtonHeight};
    TileLook face;
    face.width = widths[i];
    face.height = kButtonHeight;
    face.radius = kButtonRadius;
    face.pen = kButtonPen;
    face.fill = kWhite;
    face.shadow = kButtonShadow;
    face.sheen = true;
    b.normal = TilePicture(face);
    face.pen = kChosenPen;
    face.fill = kGoldLight;
    b.chosen = TilePicture(face);
    face.fill = kGold;
    face.shadow = 0;
    b.pressed = TilePicture(face);
    if (wordFont) {
      float w = 0, h = 0;
      wordFont->Measure(request.buttons[i], w, h);
      b.word.image = wordFont->Render(request.buttons[i], kInk);
      b.word.x = x + static_cast<int>(std::lround((widths[i] - w) / 2));
      b.word.y = y + static_cast<int>(std::lround((kButtonHeight - h) / 2));
    }
    buttons_.push_back(std::move(b));
    x += widths[i] + kButtonGap;
  }
}

void Panel::Draw(const Image* frozen, int current, int pressed) const {
  if (frozen) {
    DrawImageNatural(*frozen, 0, 0);
  } else {
    Clear(0xFF000000);
  }
  FillRect(kDim, 0, 0, kPictureWidth, kPictureHeight);
  if (tile_) {
    DrawImageNatural(*tile_, rect_.x, rect_.y);
  } else {  // no picture could be made: plain shapes still carry the text
    FillRect(kPaper, static_cast<float>(rect_.x), static_cast<float>(rect_.y),
             static_cast<float>(rect_.w), static_cast<float>(rect_.h));
    FillRect(kInk, static_cast<float>(rect_.x), static_cast<float>(rect_.y),
             static_cast<float>(rect_.w), kBandHeight);
  }
  caption_.Draw();
  for (const Placed& line : lines_) line.Draw();
  for (int i = 0; i < Buttons(); ++i) {
    const Button& b = buttons_[static_cast<size_t>(i)];
    const int shift = i == pressed ? kPressedShift : 0;
    const Image* face = i == pressed   ? b.pressed.get()
                        : i == current ? b.chosen.get()
                                       : b.normal.get();
    if (face) {
      DrawImageNatural(*face, b.rect.x + shift, b.rect.y + shift);
    } else {
      DrawRect(kInk, i == current ? kChosenPen : kButtonPen, static_cast<float>(b.rect.x),
               static_cast<float>(b.rect.y), static_cast<float>(b.rect.w),
               static_cast<float>(b.rect.h));
    }
    b.word.Draw(shift, shift);
  }
}

int Panel::ButtonAt(int x, int y) const {
  for (int i = 0; i < Buttons(); ++i) {
    if (buttons_[static_cast<size_t>(i)].rect.Contains(x, y)) return i;
  }
  return -1;
}

std::vector<PanelButton> Panel::ButtonRects() const {
  std::vector<PanelButton> out;
  for (const Button& b : buttons_) out.push_back({b.rect.x, b.rect.y, b.rect.w, b.rect.h});
  return out;
}

// ---- the modal loop ----------------------------------------------------------------------

// What the panel keeps from the screen while it is up, and gives back when it goes: the
// pointer's shape and visibility. (The edit boxes are drawn when a scene presents its frame,
// so they never stand over the panel.)
class ScreenKept {
 public:
  ScreenKept() : cursor_(plat::CurrentCursor()) {
    while (!plat::CursorVisible()) {
      plat::ShowCursorStep(true);
      ++shown_;
    }
  }
  ~ScreenKept() {
    for (; shown_ > 0; --shown_) plat::ShowCursorStep(false);
    SetCursor(cursor_);
  }
  ScreenKept(const ScreenKept&) = delete;
  ScreenKept& operator=(const ScreenKept&) = delete;

 private:
  Cursor cursor_;
  int shown_ = 0;
};

// The panel's keys that are held down as it comes (the key that brought the question): their
// repeats are not presses.
std::set<Key> KeysHeld() {
  std::set<Key> held;
  for (Key key : {Key::Enter, Key::Escape, Key::Space, Key::Tab, Key::Left, Key::Right}) {
    if (plat::KeyIsDown(key)) held.insert(key);
  }
  return held;
}

}  // namespace

void WatchQuestions(QuestionWatcher watcher) { gWatcher = std::move(watcher); }

bool PanelCanShow() {
  if (!plat::HasWindow()) return plat::CanDraw() && static_cast<bool>(gWatcher);
  return plat::WindowOnScreen();
}

int RunQuestionPanel(const PanelRequest& request) {
  if (request.buttons.empty()) return 0;
  const std::unique_ptr<Image> frozen = plat::CopyBackBuffer();
  const ScreenKept kept;
  const Panel panel(request);
  const int count = panel.Buttons();
  const auto clampButton = [count](int i) { return std::clamp(i, 0, count - 1); };
  int current = clampButton(request.defaultButton);
  int pressed = -1;  // the button the left button went down on
  bool pointerOnPressed = false;
  int buttonsDown = 0;     // mouse buttons pressed while the panel is up
  std::set<Key> keysDown;  // keys pressed while the panel is up
  std::set<Key> keysHeld = KeysHeld();
  std::vector<Event> passOn;   // for the scene, once the panel has gone
  std::optional<Event> moved;  // the pointer's last move, for the scene's hover afterwards
  int choice = -1;

  int px = 0, py = 0;
  plat::PointerPosition(px, py);
  SetCursor(panel.ButtonAt(px, py) >= 0 ? Cursor::Hand : Cursor::Arrow);

  const auto handle = [&](const Event& e) {
    switch (e.kind) {
      case EventKind::Quit:
        passOn.push_back(e);
        choice = clampButton(request.escapeButton);
        break;
      case EventKind::KeyDown:
        if (keysHeld.count(e.key)) break;  // the key that brought the question, repeating
        keysDown.insert(e.key);
        switch (e.key) {
          case Key::Enter:
            choice = current;
            break;
          case Key::Escape:
            choice = clampButton(request.escapeButton);
            break;
          case Key::Left:
            current = clampButton(current - 1);
            break;
          case Key::Right:
            current = clampButton(current + 1);
            break;
          case Key::Tab:
          case Key::Space:
            current = (current + 1) % count;
            break;
          default:
            break;
        }
        break;
      case EventKind::KeyUp:
        keysHeld.erase(e.key);
        if (!keysDown.erase(e.key)) passOn.push_back(e);  // pressed before the panel came
        break;
      case EventKind::MouseMove: {
        moved = e;
        if (!e.onPicture) break;
        const int at = panel.ButtonAt(e.x, e.y);
        if (at >= 0) current = at;
        pointerOnPressed = pressed >= 0 && at == pressed;
        SetCursor(at >= 0 ? Cursor::Hand : Cursor::Arrow);
        break;
      }
      case EventKind::MouseDown:
        buttonsDown |= e.buttons;
        if (e.buttons == 1 && e.onPicture) {
          pressed = panel.ButtonAt(e.x, e.y);
          pointerOnPressed = pressed >= 0;
          if (pressed >= 0) current = pressed;
        }
        break;
      case EventKind::MouseUp:
        if (!(buttonsDown & e.buttons)) {
          passOn.push_back(e);  // the release of the click that brought the question
          break;
        }
        buttonsDown &= ~e.buttons;
        if (e.buttons == 1) {
          if (pressed >= 0 && e.onPicture && panel.ButtonAt(e.x, e.y) == pressed) choice = pressed;
          pressed = -1;
          pointerOnPressed = false;
        }
        break;
      case EventKind::Text:
        break;
    }
  };

  while (choice < 0) {
    panel.Draw(frozen.get(), current, pointerOnPressed ? pressed : -1);
    plat::PresentBackBuffer();
    const bool headless = !plat::HasWindow();
    if (headless && gWatcher) gWatcher(panel.ButtonRects());
    if (headless && plat::PendingInjected() == 0) {
      choice = clampButton(request.defaultButton);
      plat::Warn("\"%s\" had no answer waiting; answered %s", plat::ToUtf8(request.text).c_str(),
                 plat::ToUtf8(request.buttons[static_cast<size_t>(choice)]).c_str());
      break;
    }
    Event e;
    bool any = false;
    while (choice < 0 && plat::PollEvent(e)) {
      any = true;
      handle(e);
    }
    if (!any) plat::Sleep(10);
  }

  // The picture as it was, so that the screen shows the scene again at once.
  if (frozen) {
    DrawImageNatural(*frozen, 0, 0);
    plat::PresentBackBuffer();
  }
  if (moved) passOn.push_back(*moved);
  for (const Event& e : passOn) plat::InjectEvent(e);
  return choice;
}

}  // namespace dialogs
