// The font file of a family, as fontconfig chooses it.
#include "platform/font_files.h"

#include <fontconfig/fontconfig.h>

#include <future>

namespace plat::detail {

namespace {

bool gFontconfigReady = false;
// Valid from the start of the warm-up until its result is taken, which happens once.
std::future<bool> gFontconfigStarting;  // FcInit running on another thread (WarmUpFaceChoice)

// Waits for a running warm-up, since get() blocks and leaves the future invalid. If that start
// failed, FcInit is tried again here, and again at each later call until it succeeds.
bool FontconfigReady() {
  if (gFontconfigStarting.valid()) gFontconfigReady = gFontconfigStarting.get();
  if (!gFontconfigReady) gFontconfigReady = FcInit() == FcTrue;
  return gFontconfigReady;
}

}  // namespace

bool MatchFace(const std::string& family, int style, FaceChoice& out) {
  if (!FontconfigReady()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (style & 2) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch: the first applies the configured rules, such
  // as family aliases, and the second fills in what is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    // The string belongs to `match`, so it is copied before the pattern is destroyed.
    out.file = reinterpret_cast<const char*>(file);
    // A property the match lacks leaves its preset, so such a face counts as regular and upright.
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    out.index = index;
    // Demibold and heavier count as bold, so the caller does not thicken them further.
    out.boldFace = weight >= FC_WEIGHT_DEMIBOLD;
    out.italicFace = slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return ok;
}

void WarmUpFaceChoice() {
  if (!gFontconfigReady && !gFontconfigStarting.valid()) {
    // The thread hands its result over through the future and does not touch gFontconfigReady
    // itself.
    gFontconfigStarting = std::async(std::launch::async, [] { return FcInit() == FcTrue; });
  }
}

void CloseFaceChoice() {
  // A warm-up still running must end before FcFini takes the library down.
  if (gFontconfigStarting.valid()) gFontconfigReady = gFontconfigStarting.get();
  if (gFontconfigReady) {
    FcFini();  // the faces already chosen stay known; fontconfig starts afresh when needed
    gFontconfigReady = false;
  }
}

}  // namespace plat::detail
