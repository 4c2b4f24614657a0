// The platform layer: the only code that knows SDL or the operating system. Everything above it
// (media, profile, game, games, screens, app) talks to these functions and types; what only
// tests ask of it is in platform/testing.h.
//
// Two backends share this interface: the SDL backend (a real window, real clock, real sound)
// and the headless backend (no window, an offscreen software renderer, silent audio, optionally
// a virtual clock). Scripted runs feed events through the injection calls (and answer the
// program's questions through media/dialogs.h).
//
// The platform only answers calls from above; it calls nothing of the layers above it. What
// decides how something looks or behaves (the question panel, the edit box, text wrapping)
// lives above it, in media/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Picture size: everything is drawn onto an 800x600 back buffer.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

// The keys the program tells apart. A letter or a digit is its capital character, and every
// other key has a fixed number below 0x80 of its own: recordings hold these numbers, so they
// stay as they are.
enum class Key : int {
  None = 0,  // a key the program does not know
  Backspace = 0x08, Tab = 0x09, Enter = 0x0D, Shift = 0x10, Control = 0x11, Alt = 0x12,
  Escape = 0x1B, Space = 0x20, PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24,
  Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E,
  // The digits above the letters, '0' .. '9' (DigitKey), and the letters, 'A' .. 'Z'.
  Digit0 = 0x30, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A = 0x41, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  // The keypad's digits (KeypadKey) and signs.
  Keypad0 = 0x60, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8,
  Keypad9, KeypadMultiply = 0x6A, KeypadPlus = 0x6B, KeypadMinus = 0x6D, KeypadPoint = 0x6E,
  KeypadDivide = 0x6F,
  F1 = 0x70, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,  // FunctionKey
};
constexpr Key DigitKey(int digit) { return static_cast<Key>(0x30 + digit); }      // 0 .. 9
constexpr Key LetterKey(char capital) { return static_cast<Key>(capital); }       // 'A' .. 'Z'
constexpr Key KeypadKey(int digit) { return static_cast<Key>(0x60 + digit); }     // 0 .. 9
constexpr Key FunctionKey(int n) { return static_cast<Key>(0x70 + n - 1); }        // 1 .. 12
// The digit of a digit key above the letters, or of the keypad's; -1 for any other key.
constexpr int DigitOf(Key key) {
  const int d = static_cast<int>(key) - 0x30;
  return d >= 0 && d <= 9 ? d : -1;
}
constexpr int KeypadDigitOf(Key key) {
  const int d = static_cast<int>(key) - 0x60;
  return d >= 0 && d <= 9 ? d : -1;
}
// The number of a key, as recordings hold it.
constexpr int KeyNumber(Key key) { return static_cast<int>(key); }

enum class EventKind { Quit, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Text };

// One input event in picture coordinates.
struct Event {
  EventKind kind = EventKind::Quit;
  Key key = Key::None;    // KeyDown, KeyUp
  int x = 0, y = 0;       // pointer position on the picture (mouse events)
  bool onPicture = true;  // false: a mouse event outside the picture (on the black backdrop)
  int buttons = 0;        // 1 = left, 2 = right: the button of MouseDown / MouseUp
  int code = 0;           // exit code carried by Quit
  std::string text;       // UTF-8 text (Text)
};

enum class Presentation {
  Windowed,    // the picture at 1:1, centred over a black backdrop covering the screen
  FullScreen,  // the display runs an 800x600 mode; the picture fills it
  Scaled,      // full-screen at the desktop's resolution, picture enlarged and letterboxed
};

enum class ClockMode {
  Real,     // the system clock; Sleep sleeps
  Virtual,  // each SampleClock advances the clock by a fixed step; Sleep returns at once
  Played,   // samples come from ForceClock (playback of a recording); Sleep returns at once
};

struct Config {
  bool headless = false;                // no window, no sound device
  ClockMode clock = ClockMode::Real;
  uint32_t virtualStepMs = 10;          // advance per SampleClock in ClockMode::Virtual
  std::string title = "Quillmere";
  std::string iconPath;                 // window icon (PNG); empty for none
  // Draw with SDL's own software renderer rather than the system's accelerated one. For the
  // picture at 1:1 it is as fast, starts sooner and loads no graphics driver (without a
  // graphics card the driver is a software rasteriser of its own, of some 90 MB); enlarging the
  // picture to a large screen needs the accelerated one.
  bool softwareRenderer = false;
};

// ---- lifecycle -----------------------------------------------------------------------------
// Initialises the chosen backend and creates the (hidden) window, renderer and back buffer.
// Returns false with a message on stderr when that is impossible.
bool Init(const Config& config);
void Shutdown();
bool IsHeadless();
// Whether the program has a window (not before Init, never headless), and whether that window
// is on the screen now: shown, neither hidden nor minimised.
bool HasWindow();
bool WindowOnScreen();
// Whether there is a back buffer to draw into (after Init, on either backend).
bool CanDraw();
// Which renderer draws the picture, and why (for --verbose).
std::string RendererReport();

// Shows the window with the chosen presentation.
void ShowWindow(Presentation presentation);
Presentation CurrentPresentation();

// Where the picture lands on a screen of a size (window pixels): enlarged as far as it fits,
// keeping its proportions, in the middle (scaled), or 1:1 in the middle (windowed, and the
// 800x600 screen of full-screen). Black covers the rest.
struct PicturePlace {
  int x = 0, y = 0, width = kPictureWidth, height = kPictureHeight;
};
PicturePlace PlacePicture(Presentation presentation, int screenWidth, int screenHeight);
// The picture pixel shown at a screen pixel; false when that pixel is black around it.
bool ScreenToPicture(const PicturePlace& place, int sx, int sy, int& px, int& py);

// ---- clock ---------------------------------------------------------------------------------
// The clock is sampled once per pass of the main loop; every read within a pass returns it.
void SampleClock();
void ForceClock(uint32_t ms, uint64_t counter);  // ClockMode::Played
uint32_t Milliseconds();                         // the millisecond clock of this pass
uint64_t Counter();                              // the high-resolution counter of this pass
uint64_t CounterFrequency();                     // counts per second
// The counter read now rather than at the pass's start (equal to Counter() off the real clock).
uint64_t CounterNow();
void Sleep(uint32_t ms);

// Moments the program waits for. What waits for a moment of the clock compares through
// ClockPast or ClockReached, or tells the moment with NoteDue; a pass of the main loop that
// changed nothing lets the loop rest until the earliest moment noted (RestUntil).
bool ClockPast(uint32_t deadline);   // the clock of this pass is later than deadline
bool ClockReached(uint32_t moment);  // the clock of this pass is at moment or later
void NoteDue(uint32_t moment);       // something is to change when the clock reaches moment
// The earliest moment noted since the last call, if any was; the notes are forgotten.
std::optional<uint32_t> TakeDue();

// ---- events --------------------------------------------------------------------------------
// Takes at most one event without waiting. Injected events come first, in order; before them,
// once, a Quit event (code 0) when the program was asked to end by a signal (SIGTERM, SIGINT),
// so that it ends as when its window is closed.
bool PollEvent(Event& out);
void InjectEvent(const Event& event);
size_t PendingInjected();
void ClearInjected();
void PostQuit(int code);  // queues a Quit event (as the system closing the window would)
// On the real clock: waits until input arrives or the clock reaches `moment`, but never longer
// than kLongestRestMs (with no moment, until input arrives, as long as that); on the other
// clocks it returns at once, as Sleep does. The input is taken by the next PollEvent.
constexpr uint32_t kLongestRestMs = 1000;
void RestUntil(std::optional<uint32_t> moment);
// Whether a key is held down now, as the keyboard tells it (not the events): for the keys of a
// fixed place, whatever the keyboard's layout (Enter, Escape, Space, Tab and the arrows); false
// for other keys and without a window.
bool KeyIsDown(Key key);
// The system's text input (typed characters arrive as Text events) runs while a text is being
// edited: its input method shows its window by a picture rectangle. Nothing without a window.
void StartTextInput(int x, int y, int width, int height);
void StopTextInput();

// ---- pointer -------------------------------------------------------------------------------
enum class Cursor { Arrow, Hand, Wait };
void SetCursor(Cursor shape);
Cursor CurrentCursor();
// The pointer's visibility is a count, so that shows and hides nest: each call adds +1 (show) or
// -1 (hide) and returns the new count; the pointer is visible while the count is at least 0.
int ShowCursorStep(bool show);
bool CursorVisible();
// Moves the pointer to a picture position and, as a real pointer move would, queues a
// mouse-move event for it.
void WarpPointer(int x, int y);
void PointerPosition(int& x, int& y);

// ---- the system's own dialogs ----------------------------------------------------------------
// The program asks its questions in its own picture (media/dialogs.h); these are the system's,
// for when no picture is on the screen to ask in. Each waits until it is answered. Without a
// window they show nothing and answer No.
// The system's message box over the window, with the text as it is given (it is not wrapped):
// a question with the two words as its buttons, No the default and the answer to Escape (true
// for Yes); or a message with one button, an error's with the system's error sign.
bool SystemAskYesNo(const std::wstring& caption, const std::wstring& text,
                    const std::wstring& yesWord, const std::wstring& noWord);
void SystemTell(const std::wstring& caption, const std::wstring& text, const std::wstring& okWord,
                bool error);
// The system's folder chooser (UTF-8; nothing when cancelled). The window leaves the screen
// while it is up, since a full-screen window would hide it. `chooserFound` is false (and
// stderr says so) when the system has no chooser to show.
std::optional<std::string> SystemChooseFolder(const std::wstring& title, bool& chooserFound);

// ---- display modes -------------------------------------------------------------------------
struct DisplayMode {
  int width = 0, height = 0, bitsPerPixel = 0, refreshRate = 0;
};
// The system's display-mode service; the SDL backend and tests implement it.
class DisplayService {
 public:
  virtual ~DisplayService() = default;
  virtual bool CurrentMode(DisplayMode& out) = 0;
  virtual std::vector<DisplayMode> ListModes() = 0;
  // Test and set: withRate requests the mode's own refresh rate, else any rate.
  virtual bool TestMode(const DisplayMode& mode, bool withRate) = 0;
  virtual bool SetMode(const DisplayMode& mode, bool withRate) = 0;
  virtual bool RestoreMode(const DisplayMode& saved) = 0;  // temporary change back
  virtual void RestoreStoredSettings() = 0;                // the system's stored setting
  virtual void ScreenSize(int& width, int& height) = 0;
};
DisplayService& Display();
// The refresh rate of the display that shows the window, in frames per second; 60 when it is
// not known (headless, or a display that does not tell).
int DisplayRefreshRate();

// ---- screenshots -------------------------------------------------------------------------
// Writes the back buffer to a PNG file. Returns false on failure.
bool SaveBackBufferPng(const std::string& path);

// ---- text conversion at the boundary -----------------------------------------------------
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
// The characters of a wide text as code points: a surrogate pair one character where wide text
// is UTF-16 (Windows); a lone half stays as it is. And how many there are.
std::u32string CodePoints(const std::wstring& text);
size_t CharacterCount(const std::wstring& text);

}  // namespace plat
