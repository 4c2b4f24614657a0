// Questions and messages (the program's own panel, or the system's box when no picture is on
// screen) and the folder chooser, with scripted answers for unattended runs.
#include "media/dialogs.h"

#include <deque>
#include <optional>
#include <string>

#include "media/question_panel.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/warn.h"

namespace dialogs {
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
std::wstring Wrapped(const std::wstring& text) {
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
  return out;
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
  } else if (PanelCanShow()) {
    yes = RunQuestionPanel({caption, text, {gWords.yes, gWords.no}, 1, 1, false}) == 0;
  } else if (!plat::HasWindow()) {
    plat::Warn("question \"%s\" had no answer waiting; answered No", plat::ToUtf8(text).c_str());
  } else {
    // No picture on screen to ask in (the window is hidden or minimised): the system's box.
    yes = plat::SystemAskYesNo(caption, Wrapped(text), gWords.yes, gWords.no);
  }
  Observe("answer", yes ? "yes" : "no");
  return yes;
}

void Tell(const std::wstring& caption, const std::wstring& text, bool error) {
  if (gTextWatcher) gTextWatcher(text);
  if (!plat::HasWindow()) {
    plat::Warn("%s: %s", plat::ToUtf8(caption).c_str(), plat::ToUtf8(text).c_str());
  }
  if (PanelCanShow()) {
    RunQuestionPanel({caption, text, {gWords.ok}, 0, 0, error});
    return;
  }
  if (!plat::HasWindow()) return;
  plat::SystemTell(caption, Wrapped(text), gWords.ok, error);
}

std::optional<std::string> ChooseFolder(const std::wstring& title) {
  std::optional<std::string> result;
  if (!gChoices.empty()) {
    result = gChoices.front();
    gChoices.pop_front();
  } else if (!plat::HasWindow()) {
    plat::Warn("folder chooser had no answer waiting; cancelled");
  } else {
    bool chooserFound = true;
    result = plat::SystemChooseFolder(title, chooserFound);
    if (!chooserFound) {
      // Without a desktop chooser, offer the documents folder.
      const std::optional<std::wstring> documents = plat::DocumentsFolder();
      if (documents && AskYesNo(title, gWords.noChooser + L"\n\n" + *documents)) {
        result = plat::ToUtf8(*documents);
      }
    }
  }
  Observe("choose", result ? *result : std::string("cancel"));
  return result;
}

}  // namespace dialogs
