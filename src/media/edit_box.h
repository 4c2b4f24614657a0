// A single-line edit box for names and passwords, drawn by the program over the presented
// picture.
//
// A box takes the keyboard focus when it is clicked (or given it with Focus) and gives it back
// when the user clicks anywhere else. While a box has the focus, typed text and the editing
// keys (Backspace, Delete, Left, Right, Home, End) go to it and not to the scene; Tab moves the
// focus to the next box on screen; Enter and Escape still reach the scene. A box holds at most
// 260 characters; a password box shows a dot for each of them.
//
// The boxes stand on top of every frame a scene presents (the window canvas draws them,
// DrawEditBoxes, as the frame's last drawing calls); the frame offers every input event to the
// boxes first (RouteToEditBoxes).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/platform.h"

class CEditBox {
 public:
  static constexpr size_t kMaxLength = 260;

  // A box of width x height at a picture position, with no text and without the focus. Null
  // when it cannot be made (no font to show its text in).
  static std::unique_ptr<CEditBox> Create(int x, int y, int width, int height, bool password);

  class Key {  // only Create makes boxes
    friend class CEditBox;
    Key() = default;
  };
  CEditBox(Key, int x, int y, int width, int height, bool password,
           std::unique_ptr<plat::Font> font);
  ~CEditBox();
  CEditBox(const CEditBox&) = delete;
  CEditBox& operator=(const CEditBox&) = delete;

  const std::wstring& Text() const { return text_; }
  // Replaces the text (cut to 260 characters); the caret goes to its end.
  void SetText(const std::wstring& text);
  size_t Caret() const { return caret_; }
  // The first character shown: 0 unless the text is wider than the box.
  size_t FirstShown() const { return scroll_; }
  bool IsPassword() const { return password_; }

  bool HasFocus() const;
  void Focus();
  void Blur();

  // Draws the box over the picture: its frame, the visible part of its text, and the caret
  // while it has the focus.
  void Draw();

  bool Contains(int px, int py) const;
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Editing, as the routing applies it: an editing key (true when it was one), typed text
  // (UTF-8; control characters are dropped), a click at a picture x (moves the caret there).
  bool EditKey(plat::Key key);
  void InsertText(const std::string& utf8);
  void ClickAt(int px);

 private:
  std::wstring Shown() const;  // the text as displayed (dots for a password)
  float TextWidth(const std::wstring& s) const;
  void KeepCaretVisible();
  void TextChanged();

  int x_, y_, width_, height_;
  bool password_;
  std::unique_ptr<plat::Font> font_;
  float padding_ = 0;  // the clear margin Measure adds on each side of a text
  std::wstring text_;
  size_t caret_ = 0;
  size_t scroll_ = 0;  // first character shown
  std::wstring renderedFor_;
  std::unique_ptr<plat::Image> rendered_;
  uint32_t caretShownSince_ = 0;  // the caret blinks from here
};

// The routing hook of the frame: offers one event to the edit boxes. True when a box took it
// and the scene must not see it: a click into a box, text typed into the focused box, and the
// focused box's keys other than Enter and Escape (key-ups always reach the scene). A click
// anywhere else takes the focus away and is not taken.
bool RouteToEditBoxes(const plat::Event& event);
// The box that has the keyboard focus, or null.
CEditBox* FocusedEditBox();
// Whether a password box is on the screen (one exists), whichever box has the focus.
bool PasswordBoxShown();
// Draws every box over the picture, in the order they were made (the window canvas does, as
// it presents a frame).
void DrawEditBoxes();
