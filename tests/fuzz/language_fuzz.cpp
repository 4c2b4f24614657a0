// The language setting and a language's text file. The input holds up to three files,
// separated by a line "=====": data/lang.txt, data/lang/english.txt and data/lang/danish.txt
// (a file whose piece is missing is not there).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "media/language.h"
#include "media/text_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The language reads its files relative to the current folder, as the program does.
  std::filesystem::current_path(fuzz::Scratch());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::error_code ec;
  std::filesystem::remove_all(fuzz::Scratch() / "data", ec);
  const char* const files[] = {"data/lang.txt", "data/lang/english.txt", "data/lang/danish.txt"};
  size_t pieces = 1;
  for (size_t at = 0; (at = all.find("\n=====\n", at)) != std::string_view::npos; at += 7) ++pieces;
  for (size_t i = 0; i < 3 && i < pieces; ++i) fuzz::WriteScratch(files[i], fuzz::Piece(all, i));

  CLanguage language;
  const std::wstring name = language.GetLanguageName();
  // Only a language with a text file can be chosen; otherwise it is english.
  std::vector<std::wstring> lines;
  const bool read = ReadAllLines(L"data/lang/" + name + L".txt", lines);
  FUZZ_CHECK(read || name == L"english");
  FUZZ_CHECK(read == (pieces >= 2) || name != L"english");
  FUZZ_CHECK(language.TextCount() == (read ? lines.size() : 0));
  for (size_t n = 0; n < lines.size() && n < 120; ++n) FUZZ_CHECK(language.GetText(n) == lines[n]);
  FUZZ_CHECK(language.GetText(static_cast<unsigned>(language.TextCount())) == L"TEXT ID MISSING");
  FUZZ_CHECK(language.GetText(~0u) == L"TEXT ID MISSING");

  const bool danish = name == L"danish";
  for (int i = 0; i < opt::count; ++i) {
    const int expected = i == opt::showCorrect                                          ? 0
                         : (danish && (i == opt::introMusic || i == opt::rewardSpeech)) ? 0
                                                                                        : 1;
    FUZZ_CHECK(language.options[static_cast<size_t>(i)] == expected);
  }
  return 0;
}
