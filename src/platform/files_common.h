// What the file access of both systems shares (files.cpp, files_win.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace plat::detail {

// A temporary file's name for a tag: ".~qm-" + the tag's low 48 bits as 12 hexadecimal digits
// + ".tmp" (IsTempFileName in files.h recognises it).
std::string TempFileName(uint64_t tag);
// The next tag to try after a name was taken.
uint64_t NextTempTag(uint64_t tag);

// The error number the refusal set by SetReadRefusal gives for a path; 0 when none is set or
// it lets the path be opened.
int ReadRefused(const std::string& path);

}  // namespace plat::detail
