// The system's own folder chooser, shown over the program (SystemChooseFolder).
#pragma once

#include <optional>
#include <string>

namespace plat::detail {

// Shows the chooser with a title and returns the folder chosen (UTF-8), or nothing when it was
// cancelled. `available` is false when the system has no chooser to show.
std::optional<std::string> RunFolderChooser(const std::string& title, bool& available);

}  // namespace plat::detail
