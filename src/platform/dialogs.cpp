// Questions and messages (the program's own panel, or the system's box when no picture is on
// screen) and the folder chooser, with scripted answers for unattended runs.
#include <SDL.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_chooser.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/question_panel.h"
#include "platform/sdl_state.h"
#include "platform/testing.h"
#include "platform/warn.h"

namespace plat {
namespace {

std::deque<bool> gAnswers;
std::deque<std::optional<std::string>> gChoices;
DialogObserver gObserver;
DialogWords gWords;
std::function<void(const std::wstring&)> gTextWatcher;

void Observe(const std::string& kind, const std::string& value) {
  if (gObserver) gObserver(kind, value);
}

// The text of a system box with its long lines broken at spaces: those boxes do not wrap, and a
// box wider than an 800-pixel screen would be cut off.
std::string Wrapped(const std::wstring& text) {
  constexpr size_t kLineLength = 60;  // characters
  std::wstring out;
  size_t lineStart = 0, lastSpace = std::wstring::npos;
  for (wchar_t c : text) {
    if (c == L'\n') {
      out += c;
      lineStart = out.size();
      lastSpace = std::wstring::npos;
      continue;
    }
    out += c;
    if (c == L' ') lastSpace = out.size() - 1;
    if (out.size() - lineStart > kLineLength && lastSpace != std::wstring::npos) {
      out[lastSpace] = L'\n';
      lineStart = lastSpace + 1;
      lastSpace = std::wstring::npos;
    }
  }
  return ToUtf8(out);
}

}  // namespace

void SetDialogWords(DialogWords words) { gWords = std::move(words); }
const DialogWords& CurrentDialogWords() { return gWords; }

void QueueYesNoAnswer(bool yes) { gAnswers.push_back(yes); }
void QueueFolderChoice(std::optional<std::string> folder) { gChoices.push_back(std::move(folder)); }
void SetDialogObserver(DialogObserver observer) { gObserver = std::move(observer); }
void WatchQuestionTexts(std::function<void(const std::wstring&)> watcher) {
  gTextWatcher = std::move(watcher);
}

bool AskYesNo(const std::wstring& caption, const std::wstring& text) {
  if (gTextWatcher) gTextWatcher(text);
  bool yes = false;
  if (!gAnswers.empty()) {
    yes = gAnswers.front();
    gAnswers.pop_front();
  } else if (detail::PanelCanShow()) {
    yes = detail::RunQuestionPanel({caption, text, {gWords.yes, gWords.no}, 1, 1, false}) == 0;
  } else if (!detail::S().window) {
    Warn("question \"%s\" had no answer waiting; answered No", ToUtf8(text).c_str());
  } else {
    // No picture on screen to ask in (the window is hidden or minimised): the system's box.
    const std::string c = ToUtf8(caption), t = Wrapped(text);
    const std::string no = ToUtf8(gWords.no), yesWord = ToUtf8(gWords.yes);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
         no.c_str()},
        {0, 1, yesWord.c_str()},
    };
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, detail::S().window, c.c_str(),
                                  t.c_str(), 2, buttons, nullptr};
    int id = 0;
    yes = SDL_ShowMessageBox(&data, &id) == 0 && id == 1;
  }
  Observe("answer", yes ? "yes" : "no");
  return yes;
}

void Tell(const std::wstring& caption, const std::wstring& text, bool error) {
  if (gTextWatcher) gTextWatcher(text);
  const std::string c = ToUtf8(caption);
  if (!detail::S().window) {
    Warn("%s: %s", c.c_str(), ToUtf8(text).c_str());
  }
  if (detail::PanelCanShow()) {
    detail::RunQuestionPanel({caption, text, {gWords.ok}, 0, 0, error});
    return;
  }
  if (!detail::S().window) return;
  const std::string t = Wrapped(text);
  const std::string ok = ToUtf8(gWords.ok);
  const SDL_MessageBoxButtonData button = {
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
      ok.c_str()};
  const SDL_MessageBoxData data{error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                                detail::S().window, c.c_str(), t.c_str(), 1, &button, nullptr};
  int id = 0;
  SDL_ShowMessageBox(&data, &id);
}

std::optional<std::string> ChooseFolder(const std::wstring& title) {
  std::optional<std::string> result;
  if (!gChoices.empty()) {
    result = gChoices.front();
    gChoices.pop_front();
  } else if (!detail::S().window) {
    Warn("folder chooser had no answer waiting; cancelled");
  } else {
    const std::string t = ToUtf8(title);
    // The system's own chooser; full screen windows would hide it, so leave full screen.
    SDL_Window* w = detail::S().window;
    const Uint32 flags = SDL_GetWindowFlags(w);
    SDL_MinimizeWindow(w);
    bool chooserFound = true;
    result = detail::RunFolderChooser(t, chooserFound);
    SDL_RestoreWindow(w);
    if (flags & SDL_WINDOW_FULLSCREEN) SDL_RaiseWindow(w);
    if (!chooserFound) {
      // Without a desktop chooser, offer the documents folder.
      Warn("no folder chooser (zenity or kdialog) is installed");
      const std::optional<std::wstring> documents = DocumentsFolder();
      if (documents && AskYesNo(title, gWords.noChooser + L"\n\n" + *documents)) {
        result = ToUtf8(*documents);
      }
    }
  }
  Observe("choose", result ? *result : std::string("cancel"));
  return result;
}

}  // namespace plat
