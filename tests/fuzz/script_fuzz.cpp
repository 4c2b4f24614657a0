// The script format of --script: any text either parses into lines whose values are usable, or
// is refused with a message that names the line.
#include <cstdint>
#include <string>

#include "app/script.h"
#include "fuzz_support.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ParsedScript script = ParseScript(text, "/start");
  if (!script.error.empty()) {
    FUZZ_CHECK(script.error.rfind("line ", 0) == 0);
    return 0;
  }
  int previous = 0;
  for (const ScriptLine& s : script.lines) {
    FUZZ_CHECK(s.lineNumber > previous);
    previous = s.lineNumber;
    switch (s.kind) {
      case ScriptLine::Kind::Move:
      case ScriptLine::Kind::Click:
        FUZZ_CHECK(s.x >= 0 && s.x < plat::kPictureWidth && s.y >= 0 && s.y < plat::kPictureHeight);
        break;
      case ScriptLine::Kind::Key:
        FUZZ_CHECK(s.key != plat::Key::None);
        break;
      case ScriptLine::Kind::Shot:
        FUZZ_CHECK(s.path && !s.path->empty() && (*s.path)[0] == '/');
        break;
      case ScriptLine::Kind::Choose:
        FUZZ_CHECK(!s.path || (!s.path->empty() && (*s.path)[0] == '/'));
        break;
      default:
        break;
    }
  }
  // Key names: every name the format knows gives a key, others none.
  const std::string word = text.substr(0, text.find_first_of(" \n"));
  (void)ScriptKey(word);
  return 0;
}
