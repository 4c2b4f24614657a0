// Environment variables set by tests (testing.h).
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"

namespace plat {

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
  // The C run-time's copy (getenv) and the system's (child processes, GetTempPath) alike.
  const std::wstring wideName = FromUtf8(name);
  const std::wstring wideValue = value ? FromUtf8(*value) : std::wstring();
  _wputenv_s(wideName.c_str(), wideValue.c_str());
#else
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
#endif
}

}  // namespace plat
