// The program's own question and message panel (for media/dialogs.cpp): drawn into the picture
// over the frozen, dimmed last frame, in large type with large buttons, and modal: it takes
// every input event until one of its buttons is chosen, while the scene waits.
#pragma once

#include <string>
#include <vector>

namespace dialogs {

struct PanelRequest {
  std::wstring caption, text;
  std::vector<std::wstring> buttons;  // left to right
  int defaultButton = 0;              // chosen at first, and by Enter until another is
  int escapeButton = 0;               // the answer to Escape (and to the window closing)
  bool error = false;                 // an error message: its caption band is red
};

// Whether a question can be shown in the picture now: the window is on screen (not hidden
// or minimised), or a test watches the headless backend (WatchQuestions).
bool PanelCanShow();

// Shows the panel until a button is chosen and returns its index. It runs an event loop of
// its own, the only one beside the main loop's: it takes the platform's events (PollEvent)
// and hands back what the scene must still see by injecting it. The clock is not sampled
// meanwhile, so the scene sees the time pass at its next pass, as behind a system box. The
// releases of keys and buttons pressed before the panel came reach the scene afterwards, as
// do the pointer's last move and a Quit, which also closes the panel with the Escape answer.
int RunQuestionPanel(const PanelRequest& request);

}  // namespace dialogs
