// The program's wide text as a path of the file system, and back. Paths on the disk are UTF-8.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

std::filesystem::path ToPath(const std::wstring& text);
std::wstring FromPath(const std::filesystem::path& path);

}  // namespace plat
