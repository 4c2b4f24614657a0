// Questions, messages and the folder chooser. Questions and messages are drawn by the program
// into its picture, over the frozen screen (media/question_panel.h), and are modal: the calls
// return when the user has answered. The system's own box stands in only where no picture is
// on the screen (the window hidden or minimised). Scripted runs answer them beforehand.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dialogs {

// Yes/No question; No is the default and the answer to Escape. Returns true for Yes.
bool AskYesNo(const std::wstring& caption, const std::wstring& text);
// An information or error box with one OK button.
void Tell(const std::wstring& caption, const std::wstring& text, bool error);
// Asks for a folder (UTF-8); nothing when cancelled. Where the system has no folder chooser,
// the user's documents folder is offered with a question.
std::optional<std::string> ChooseFolder(const std::wstring& title);

// The dialogs' own words, in the user's language: the two answers of a question, the button of
// a message, and the question asked when no folder chooser is installed (the folder it offers
// follows it). English until the language sets them.
struct DialogWords {
  std::wstring yes = L"Yes", no = L"No", ok = L"OK";
  std::wstring noChooser = L"No folder chooser is installed. Use this folder?";
};
void SetDialogWords(DialogWords words);

// Scripted answers, used before anything else is asked.
void QueueYesNoAnswer(bool yes);
void QueueFolderChoice(std::optional<std::string> folder);
// Observer of every dialog outcome (for recording a session): kind is "answer" or "choose".
using DialogObserver = std::function<void(const std::string& kind, const std::string& value)>;
void SetDialogObserver(DialogObserver observer);

// ---- for tests ---------------------------------------------------------------------------
// The dialogs' words as the language last set them (SetDialogWords).
const DialogWords& CurrentDialogWords();

// Questions on the headless backend. While a watcher is set, a question or message with no
// answer waiting shows the program's panel there as on a screen, and the watcher is called
// after every pass of the panel with its buttons (picture rectangles, left to right: Yes and
// No, or OK alone); it may inject events and read the picture. A pass after which no event
// waits gives the default answer. Without a watcher, headless questions are answered at once
// (No) and messages only written to standard error.
struct PanelButton {
  int x = 0, y = 0, width = 0, height = 0;
};
using QuestionWatcher = std::function<void(const std::vector<PanelButton>& buttons)>;
void WatchQuestions(QuestionWatcher watcher);
// Called with the text of every question and message as it is asked or told (its caption
// left out); an empty function removes it.
void WatchQuestionTexts(std::function<void(const std::wstring& text)> watcher);

}  // namespace dialogs
