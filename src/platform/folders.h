// The folders the program works with: its own, and the user's documents folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat {

// The folder the running program's file lies in; nothing when the system does not tell.
std::optional<std::filesystem::path> ProgramFolder();

// The user's documents folder, without a trailing '/': XDG_DOCUMENTS_DIR from
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else ~/Documents. The headless
// backend answers with the temporary folder, so that scripted runs never touch a real home.
// Nothing when no home folder is known.
std::optional<std::wstring> DocumentsFolder();

}  // namespace plat
