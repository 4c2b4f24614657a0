// The system's own dialogs: its message box (SDL's), and its folder chooser shown over the
// program.
#include <SDL.h>

#include <optional>
#include <string>

#include "platform/folder_chooser.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"
#include "platform/warn.h"

namespace plat {

// True only when the yes button was pressed: a missing window, an SDL error and a box closed
// without a button all answer false.
bool SystemAskYesNo(const std::wstring& caption, const std::wstring& text,
                    const std::wstring& yesWord, const std::wstring& noWord) {
  SDL_Window* window = detail::S().window;
  if (!window) return false;
  const std::string c = ToUtf8(caption), t = ToUtf8(text);
  // The button and box structures hold bare pointers into these strings, so they must stay alive
  // until SDL_ShowMessageBox returns.
  const std::string no = ToUtf8(noWord), yes = ToUtf8(yesWord);
  // The no button takes both Return and Escape, so a stray key press declines; yes has to be
  // chosen on purpose.
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
       no.c_str()},
      {0, 1, yes.c_str()},
  };
  const SDL_MessageBoxData data{
      SDL_MESSAGEBOX_INFORMATION, window, c.c_str(), t.c_str(), 2, buttons, nullptr};
  int id = 0;
  return SDL_ShowMessageBox(&data, &id) == 0 && id == 1;
}

void SystemTell(const std::wstring& caption, const std::wstring& text, const std::wstring& okWord,
                bool error) {
  SDL_Window* window = detail::S().window;
  if (!window) return;
  const std::string c = ToUtf8(caption), t = ToUtf8(text), ok = ToUtf8(okWord);
  const SDL_MessageBoxButtonData button = {
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
      ok.c_str()};
  const Uint32 kind = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  const SDL_MessageBoxData data{kind, window, c.c_str(), t.c_str(), 1, &button, nullptr};
  int id = 0;
  SDL_ShowMessageBox(&data, &id);
}

std::optional<std::string> SystemChooseFolder(const std::wstring& title, bool& chooserFound) {
  // Set before the window check, so that a run without a window is not taken for a missing
  // chooser.
  chooserFound = true;
  SDL_Window* w = detail::S().window;
  if (!w) return std::nullopt;
  // Full screen windows would hide the chooser, so leave full screen.
  const Uint32 flags = SDL_GetWindowFlags(w);
  SDL_MinimizeWindow(w);
  std::optional<std::string> result = detail::RunFolderChooser(ToUtf8(title), chooserFound);
  SDL_RestoreWindow(w);
  // The flags were read before minimizing, so they still tell whether the window was full screen;
  // the bit tested is also set for SDL's desktop full screen.
  if (flags & SDL_WINDOW_FULLSCREEN) SDL_RaiseWindow(w);
  if (!chooserFound) Warn("no folder chooser (zenity or kdialog) is installed");
  return result;
}

}  // namespace plat
