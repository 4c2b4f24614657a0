// Recordings of --play: any text either reads into a recording that playback can use, or is
// refused with a message that names the line.
#include <cstdint>
#include <string>

#include "app/recording.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Recording r = ReadRecording(text);
  if (!r.error.empty()) {
    FUZZ_CHECK(r.error.rfind("line ", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(text.rfind("quillmere-recording 1", 0) == 0);
  // Pass samples are numbered from 0 without a gap; events may name any pass.
  FUZZ_CHECK(r.passes.size() <= size);
  FUZZ_CHECK(r.events.size() <= size);
  return 0;
}
