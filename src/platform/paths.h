// The program's wide text and UTF-8 text as paths of the file system, and back. Paths handed
// between layers as narrow strings are UTF-8; the system's own form (UTF-8 bytes on Linux,
// UTF-16 on Windows) is made here, never by a narrow path constructor or path::string().
#pragma once

#include <filesystem>
#include <string>

namespace plat {

std::filesystem::path ToPath(const std::wstring& text);
// A folder's path without the separator its text may end with ("a/b/" is "a/b"; a root stays
// as it is): the C library on Windows finds no folder named with one, and
// std::filesystem::equivalent there asks it.
std::filesystem::path FolderPath(const std::wstring& folder);
std::wstring FromPath(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8FromPath(const std::filesystem::path& path);
// The same with '/' between the names, as the program writes its paths on every system.
std::string GenericUtf8FromPath(const std::filesystem::path& path);

}  // namespace plat
