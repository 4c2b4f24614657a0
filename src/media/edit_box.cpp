// The edit box: text, caret and focus, drawn with the program's own drawing functions; the
// system's text input runs while a box has the focus.
#include "media/edit_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

using plat::Event;
using plat::EventKind;
using plat::FillRect;
using plat::Font;

namespace {

constexpr uint32_t kFill = 0xFFFFFFFF;
constexpr uint32_t kBorder = 0xFF6B6B6B;
constexpr uint32_t kFocusBorder = 0xFF1F5FCC;
constexpr uint32_t kTextColour = 0xFF000000;
constexpr int kBorderWidth = 1, kFocusBorderWidth = 2;
constexpr int kMargin = 5;                  // from the frame to the text
constexpr uint32_t kBlinkMs = 530;          // the caret's on and off time
constexpr wchar_t kMaskCharacter = 0x2022;  // a bullet for each password character

// Every live box in creation order, and the one with the focus. Boxes belong to scenes; the
// list only lets the routing and the drawing find them.
std::vector<CEditBox*> gBoxes;
CEditBox* gFocus = nullptr;

void StartTyping(const CEditBox& box) {
  plat::StartTextInput(box.X(), box.Y(), box.Width(), box.Height());
}

void StopTyping() { plat::StopTextInput(); }

// Tab order: top to bottom, then left to right.
bool BeforeInTabOrder(const CEditBox* a, const CEditBox* b) {
  if (a->Y() != b->Y()) return a->Y() < b->Y();
  return a->X() < b->X();
}

}  // namespace

std::unique_ptr<CEditBox> CEditBox::Create(int x, int y, int width, int height, bool password) {
  const int size = std::max(10, static_cast<int>(std::lround(height * 0.62)));
  std::unique_ptr<Font> font = Font::Create(L"Arial", size, 0);
  if (!font || width <= 2 * kMargin || height <= 0) return nullptr;
  return std::make_unique<CEditBox>(Key(), x, y, width, height, password, std::move(font));
}

CEditBox::CEditBox(Key, int x, int y, int width, int height, bool password,
                   std::unique_ptr<Font> font)
    : x_(x), y_(y), width_(width), height_(height), password_(password), font_(std::move(font)) {
  // Measure gives a text its clear margins; "00" is two digits wide plus one pair of them.
  float one = 0, two = 0, h = 0;
  font_->Measure(L"0", one, h);
  font_->Measure(L"00", two, h);
  padding_ = std::max(0.0f, (2 * one - two) * 0.5f);
  gBoxes.push_back(this);
}

CEditBox::~CEditBox() {
  if (gFocus == this) {
    gFocus = nullptr;
    StopTyping();
  }
  gBoxes.erase(std::remove(gBoxes.begin(), gBoxes.end(), this), gBoxes.end());
}

void CEditBox::SetText(const std::wstring& text) {
  text_ = text.substr(0, kMaxLength);
  caret_ = text_.size();
  TextChanged();
}

bool CEditBox::HasFocus() const { return gFocus == this; }

void CEditBox::Focus() {
  if (gFocus == this) return;
  gFocus = this;
  caretShownSince_ = plat::Milliseconds();
  StartTyping(*this);
}

void CEditBox::Blur() {
  if (gFocus != this) return;
  gFocus = nullptr;
  StopTyping();
}

bool CEditBox::Contains(int px, int py) const {
  return px >= x_ && px < x_ + width_ && py >= y_ && py < y_ + height_;
}

std::wstring CEditBox::Shown() const {
  return password_ ? std::wstring(text_.size(), kMaskCharacter) : text_;
}

float CEditBox::TextWidth(const std::wstring& s) const {
  if (s.empty()) return 0;
  float w = 0, h = 0;
  font_->Measure(s, w, h);
  return std::max(0.0f, w - 2 * padding_);
}

void CEditBox::KeepCaretVisible() {
  const std::wstring shown = Shown();
  const float inner = static_cast<float>(width_ - 2 * kMargin);
  scroll_ = std::min(scroll_, shown.size());
  if (caret_ < scroll_) scroll_ = caret_;
  while (scroll_ < caret_ && TextWidth(shown.substr(scroll_, caret_ - scroll_)) > inner) ++scroll_;
  // After deleting, show as much of the text before the caret as fits again.
  while (scroll_ > 0 && TextWidth(shown.substr(scroll_ - 1)) <= inner) --scroll_;
}

void CEditBox::TextChanged() {
  caretShownSince_ = plat::Milliseconds();
  KeepCaretVisible();
}

namespace {

// Where wide text is UTF-16 (Windows), a character beyond the Basic Multilingual Plane is a
// surrogate pair: the caret steps over both halves, and a deletion takes both.
bool IsHigh(wchar_t c) { return sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(wchar_t c) { return sizeof(wchar_t) == 2 && c >= 0xDC00 && c <= 0xDFFF; }

size_t CharacterBefore(const std::wstring& text, size_t at) {
  if (at >= 2 && IsLow(text[at - 1]) && IsHigh(text[at - 2])) return 2;
  return at > 0 ? 1 : 0;
}

size_t CharacterAt(const std::wstring& text, size_t at) {
  if (at + 1 < text.size() && IsHigh(text[at]) && IsLow(text[at + 1])) return 2;
  return at < text.size() ? 1 : 0;
}

}  // namespace

bool CEditBox::EditKey(plat::Key key) {
  switch (key) {
    case plat::Key::Backspace: {
      const size_t n = CharacterBefore(text_, caret_);
      caret_ -= n;
      text_.erase(caret_, n);
      break;
    }
    case plat::Key::Delete:
      text_.erase(caret_, CharacterAt(text_, caret_));
      break;
    case plat::Key::Left:
      caret_ -= CharacterBefore(text_, caret_);
      break;
    case plat::Key::Right:
      caret_ += CharacterAt(text_, caret_);
      break;
    case plat::Key::Home:
      caret_ = 0;
      break;
    case plat::Key::End:
      caret_ = text_.size();
      break;
    default:
      return false;
  }
  TextChanged();
  return true;
}

void CEditBox::InsertText(const std::string& utf8) {
  std::wstring typed;
  const std::wstring wide = plat::FromUtf8(utf8);
  for (size_t i = 0; i < wide.size(); ++i) {
    const wchar_t c = wide[i];
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (CharacterAt(wide, i) == 2) {  // a whole pair
      typed.push_back(c);
      typed.push_back(wide[++i]);
      continue;
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (!control && !surrogate) typed.push_back(c);
  }
  const size_t room = kMaxLength - std::min(kMaxLength, text_.size());
  if (typed.size() > room) {
    size_t cut = room;
    if (cut > 0 && IsHigh(typed[cut - 1])) --cut;  // not half a pair
    typed.resize(cut);
  }
  if (typed.empty()) return;
  text_.insert(caret_, typed);
  caret_ += typed.size();
  TextChanged();
}

void CEditBox::ClickAt(int px) {
  const std::wstring shown = Shown();
  const float target = static_cast<float>(px - (x_ + kMargin));
  size_t best = scroll_;
  float bestDistance = std::abs(target);
  for (size_t i = scroll_ + 1; i <= shown.size(); ++i) {
    const float w = TextWidth(shown.substr(scroll_, i - scroll_));
    const float d = std::abs(w - target);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
    if (w > target) break;
  }
  caret_ = best;
  TextChanged();
}

void CEditBox::Draw() {
  const bool focused = HasFocus();
  const float x = static_cast<float>(x_), y = static_cast<float>(y_);
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  FillRect(kFill, x, y, w, h);
  const uint32_t border = focused ? kFocusBorder : kBorder;
  const float b = static_cast<float>(focused ? kFocusBorderWidth : kBorderWidth);
  FillRect(border, x, y, w, b);
  FillRect(border, x, y + h - b, w, b);
  FillRect(border, x, y, b, h);
  FillRect(border, x + w - b, y, b, h);

  // The characters from the first shown one that fit in the box.
  const std::wstring shown = Shown();
  const float inner = w - 2 * kMargin;
  size_t end = scroll_;
  while (end < shown.size() && TextWidth(shown.substr(scroll_, end + 1 - scroll_)) <= inner) ++end;
  const std::wstring visible = shown.substr(scroll_, end - scroll_);
  float lineW = 0, lineH = 0;
  font_->Measure(visible.empty() ? std::wstring(L"0") : visible, lineW, lineH);
  const float textY = std::floor(y + (h - lineH) * 0.5f);
  if (visible != renderedFor_ || (!rendered_ && !visible.empty())) {
    rendered_ = font_->Render(visible, kTextColour);
    renderedFor_ = visible;
  }
  if (rendered_) {
    plat::DrawImageNatural(*rendered_, static_cast<int>(std::lround(x + kMargin - padding_)),
                           static_cast<int>(textY));
  }

  const uint32_t blinks = (plat::Milliseconds() - caretShownSince_) / kBlinkMs;
  if (focused) plat::NoteDue(caretShownSince_ + (blinks + 1) * kBlinkMs);  // the caret's next turn
  if (focused && blinks % 2 == 0) {
    const size_t upTo = std::clamp(caret_, scroll_, end);
    const float cx = std::floor(x + kMargin + TextWidth(shown.substr(scroll_, upTo - scroll_)));
    FillRect(kTextColour, cx, y + 4, 2, h - 8);
  }
}

bool RouteToEditBoxes(const Event& e) {
  switch (e.kind) {
    case EventKind::MouseDown: {
      CEditBox* hit = nullptr;
      if (e.onPicture) {
        for (auto it = gBoxes.rbegin(); it != gBoxes.rend() && !hit; ++it) {
          if ((*it)->Contains(e.x, e.y)) hit = *it;
        }
      }
      if (!hit) {
        if (gFocus) gFocus->Blur();
        return false;  // the click still reaches the scene
      }
      hit->Focus();
      hit->ClickAt(e.x);
      return true;
    }
    case EventKind::KeyDown: {
      if (!gFocus) return false;
      if (e.key == plat::Key::Enter || e.key == plat::Key::Escape) return false;
      if (e.key == plat::Key::Tab) {
        std::vector<CEditBox*> order = gBoxes;
        std::stable_sort(order.begin(), order.end(), BeforeInTabOrder);
        auto it = std::find(order.begin(), order.end(), gFocus);
        CEditBox* next = (it == order.end() || it + 1 == order.end()) ? order.front() : *(it + 1);
        next->Focus();
        return true;
      }
      gFocus->EditKey(e.key);
      return true;  // other keys type text (it arrives as a Text event) or do nothing here
    }
    case EventKind::Text:
      if (!gFocus) return false;
      gFocus->InsertText(e.text);
      return true;
    default:
      return false;
  }
}

CEditBox* FocusedEditBox() { return gFocus; }

bool PasswordBoxShown() {
  return std::any_of(gBoxes.begin(), gBoxes.end(),
                     [](const CEditBox* b) { return b->IsPassword(); });
}

void DrawEditBoxes() {
  for (CEditBox* box : gBoxes) box->Draw();
}
