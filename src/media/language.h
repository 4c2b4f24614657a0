// The language of the run: its name, its texts by number, and the option switches whose
// defaults depend on it.
//
// The name comes from the first line of data/lang.txt (lower-cased); it must have a text file
// data/lang/<name>.txt, else the language is english. Text n is line n of that file, counting
// from 0.
//
// The C library's locales follow the run's language; the program sets them once at its start
// (SetRunLocales) and puts them back once at its end (RestoreRunLocales), however many language
// objects it makes in between.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "media/game_list.h"
#include "media/text_ids.h"  // the numbers of the texts, txt::kTitle and the rest

// Indexes of the option switches (0 = off, anything else = on).
namespace opt {
constexpr int menuMusic = 0;
constexpr int introMusic = 1;
constexpr int rewardSpeech = 2;
constexpr int readySpeech = 3;
constexpr int useStop = 4;
constexpr int showCorrect = 5;
constexpr int pianoHelp = 6;
constexpr int showScore = 7;
constexpr int gameEnabledFirst = 8;  // gameEnabled[g] is switch 8 + g, g = 0..9
constexpr int menuMusicPending = 18;
constexpr int showWords = 19;  // the words of the speech are shown while it plays
constexpr int count = 20;
// Which of them the options file keeps, and on which lines: profile/file_layouts.h.
constexpr int gameEnabled(int game) { return gameEnabledFirst + game; }
static_assert(gameEnabled(games::kSlots) == menuMusicPending, "a switch for every game slot");
}  // namespace opt

class CLanguage {
 public:
  CLanguage();
  CLanguage(const CLanguage&) = delete;
  CLanguage& operator=(const CLanguage&) = delete;

  // Text number `number` (one of txt::), or "TEXT ID MISSING" when the file has no such line.
  std::wstring GetText(unsigned number) const;
  std::wstring GetLanguageName() const { return languageName_; }
  size_t TextCount() const { return texts_.size(); }
  // Every switch on but 5 (showCorrect); with danish, 1 and 2 off too.
  void ResetOptions();

  std::array<int, opt::count> options{};

 private:
  std::wstring languageName_;
  std::vector<std::wstring> texts_;
};

// The language the setting names (data/lang.txt, lower-cased), when it has a text file; else
// english. A setting that cannot be read is told on standard error once per run.
std::wstring ChosenLanguageName();

// Sets the locales for the run's language: character classification follows the language (an
// installed UTF-8 locale for it, else C.UTF-8), the time locale the user's own settings (the
// profile's dates have one form in every locale); the language "other" leaves both as they
// are. The locales in force before the first call are kept for RestoreRunLocales.
void SetRunLocales(const std::wstring& languageName);
// Puts back the character classification and time locales that were in force before
// SetRunLocales; nothing when it was not called.
void RestoreRunLocales();

// The locale that character classification uses for a language name, by the system's name for
// it (on Linux "english" -> "en_US.UTF-8", "danish" -> "da_DK.UTF-8", "swedish" ->
// "sv_SE.UTF-8", others "C.UTF-8"; plat::LocaleName).
std::string LocaleForLanguage(const std::wstring& name);
