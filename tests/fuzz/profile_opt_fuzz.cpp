// The options file (.opt): any bytes as <name>.opt, read at sign-in, saved and read back.
#include <cstdint>

#include "profile_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CProfile& p = fuzz::FreshProfile();
  fuzz::ClearProfiles();
  fuzz::WriteScratch("profiles/fuzz.opt", data, size);
  p.LoadProfile(false, true, false);
  // The switch that is not stored keeps its default.
  FUZZ_CHECK(p.language.options[opt::menuMusicPending] == 1);

  const auto saved = p.language.options;
  FUZZ_CHECK(p.SaveProfile(false, true, false) == 1);
  p.ResetProfile(false, true, false);
  p.LoadProfile(false, true, false);
  FUZZ_CHECK(p.language.options == saved);
  return 0;
}
