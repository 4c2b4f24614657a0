#include "media/language.h"

#include <clocale>
#include <cwctype>

#include "media/asset_table.h"
#include "media/dialogs.h"
#include "media/file_list.h"
#include "media/text_file.h"
#include "media/text_ids.h"
#include "platform/locales.h"
#include "platform/platform.h"
#include "platform/warn.h"

namespace {

constexpr const wchar_t* kDefaultLanguage = L"english";
constexpr const wchar_t* kLanguageSetting = assets::texts::kLanguageSetting;

std::wstring TextFilePath(const std::wstring& name) {
  return assets::ExpandPath(assets::texts::kLanguage, name, L"");
}

// The locales in force before SetRunLocales, which RestoreRunLocales puts back.
struct LocalesBefore {
  bool saved = false;
  std::string ctype, time;
};
LocalesBefore& Before() {
  static LocalesBefore before;
  return before;
}

std::string CurrentLocale(int category) {
  const char* name = std::setlocale(category, nullptr);
  return name ? name : "C";
}

}  // namespace

std::string LocaleForLanguage(const std::wstring& name) {
  if (name == L"english") return plat::LocaleName("en_US");
  if (name == L"danish") return plat::LocaleName("da_DK");
  if (name == L"swedish") return plat::LocaleName("sv_SE");
  return plat::LocaleName("");
}

std::wstring ChosenLanguageName() {
  std::wstring chosen = kDefaultLanguage;
  // A setting file that cannot be read counts as missing: english, without a check.
  std::vector<std::wstring> setting;
  const bool settingRead = ReadAllLines(kLanguageSetting, setting);
  if (!settingRead) {
    plat::WarnOncePerKey("language setting", "%s cannot be read; the program speaks %s",
                         plat::ToUtf8(kLanguageSetting).c_str(),
                         plat::ToUtf8(kDefaultLanguage).c_str());
  }
  if (settingRead && !setting.empty()) {
    std::wstring name = setting.front();
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    // A name with wildcards would match another language's file: it has no text file itself.
    const bool plain = name.find_first_of(L"*?") == std::wstring::npos;
    if (plain && CFileList::Exists(TextFilePath(name))) chosen = name;
  }
  return chosen;
}

void SetRunLocales(const std::wstring& languageName) {
  LocalesBefore& before = Before();
  if (!before.saved) {
    before = {true, CurrentLocale(LC_CTYPE), CurrentLocale(LC_TIME)};
  }
  if (languageName == L"other") return;
  if (std::setlocale(LC_CTYPE, LocaleForLanguage(languageName).c_str()) == nullptr) {
    std::setlocale(LC_CTYPE, plat::LocaleName("").c_str());
  }
  // The time locale follows the user's regional settings (LC_ALL, LC_TIME or LANG); a setting
  // naming a locale that is not installed leaves it as it was.
  std::setlocale(LC_TIME, "");
}

void RestoreRunLocales() {
  LocalesBefore& before = Before();
  if (!before.saved) return;
  std::setlocale(LC_CTYPE, before.ctype.c_str());
  std::setlocale(LC_TIME, before.time.c_str());
  before.saved = false;
}

CLanguage::CLanguage() : languageName_(ChosenLanguageName()) {
  ResetOptions();

  // The existence check ignores case, as the data may come from a case-blind file system; open
  // the file under the name it really has.
  std::wstring path = TextFilePath(languageName_);
  CFileList found;
  if (path.find_first_of(L"*?") == std::wstring::npos && found.Fill(path) && found.Count() > 0) {
    path = found.Get(0);
  }
  texts_.clear();
  // A text file that cannot be read leaves no texts, one that is too short the texts beyond its
  // end: the screens show "TEXT ID MISSING" there. Standard error says so, once per run.
  const bool read = ReadAllLines(path, texts_);
  if (texts_.size() < txt::kCount && plat::FirstReportOf("language texts")) {
    if (read) {
      plat::Warn("%s holds %zu texts of the %zu the screens use", plat::ToUtf8(path).c_str(),
                 texts_.size(), txt::kCount);
    } else {
      plat::Warn("%s cannot be read; no texts", plat::ToUtf8(path).c_str());
    }
  }

  // The questions and messages speak the language too; a word the file lacks stays English.
  dialogs::DialogWords words;
  const auto take = [this](unsigned number, std::wstring& word) {
    if (number < texts_.size() && !texts_[number].empty()) word = texts_[number];
  };
  take(txt::kYes, words.yes);
  take(txt::kNo, words.no);
  take(txt::kOk, words.ok);
  take(txt::kNoChooser, words.noChooser);
  dialogs::SetDialogWords(std::move(words));
}

std::wstring CLanguage::GetText(unsigned number) const {
  if (number >= texts_.size()) return L"TEXT ID MISSING";
  return texts_[number];
}

void CLanguage::ResetOptions() {
  options.fill(1);
  options[opt::showCorrect] = 0;
  if (languageName_ == L"danish") {
    options[opt::introMusic] = 0;
    options[opt::rewardSpeech] = 0;
  }
}
