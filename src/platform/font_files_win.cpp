// The font file of a family on Windows: the faces shipped in the program's folder (fonts/),
// chosen as fontconfig chooses on a Debian system, so that the text looks and measures the same:
// Arial and its like are Liberation Sans, metric-compatible with it; any other family is the
// default sans-serif face, DejaVu Sans. Bold and italic that a face lacks are synthesised by
// the caller.
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "platform/folders.h"
#include "platform/font_files.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace plat::detail {

namespace {

struct ShippedFace {
  const char* file;
  bool bold, italic;
};

constexpr ShippedFace kSans[4] = {{"LiberationSans-Regular.ttf", false, false},
                                  {"LiberationSans-Bold.ttf", true, false},
                                  {"LiberationSans-Italic.ttf", false, true},
                                  {"LiberationSans-BoldItalic.ttf", true, true}};
constexpr ShippedFace kDefault[4] = {{"DejaVuSans.ttf", false, false},
                                     {"DejaVuSans-Bold.ttf", true, false},
                                     {"DejaVuSans.ttf", false, false},
                                     {"DejaVuSans-Bold.ttf", true, false}};

bool IsArialLike(const std::string& family) {
  std::wstring name = FromUtf8(family);
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  for (const wchar_t* like : {L"arial", L"liberation sans", L"helvetica", L"arimo"}) {
    if (name == like) return true;
  }
  return false;
}

}  // namespace

bool MatchFace(const std::string& family, int style, FaceChoice& out) {
  const auto folder = ProgramFolder();
  if (!folder) return false;
  const ShippedFace& face = (IsArialLike(family) ? kSans : kDefault)[style & 3];
  const std::filesystem::path file = *folder / "fonts" / face.file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  out.file = Utf8FromPath(file);
  out.index = 0;
  out.boldFace = face.bold;
  out.italicFace = face.italic;
  return true;
}

void WarmUpFaceChoice() {}
void CloseFaceChoice() {}

}  // namespace plat::detail
