// Finding a helper program (a dialog tool, the print service) on the PATH, inside the platform
// layer.
#pragma once

#include <string>

namespace plat {

// The full path of an executable `program` in a folder of the PATH, or empty.
std::string FindOnPath(const char* program);

}  // namespace plat
