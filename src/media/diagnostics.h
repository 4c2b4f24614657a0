// Telling standard error, once per run, what could not be read. Bad data never stops the
// program: the loaders keep what they have and go on, and a line on standard error says which
// file was skipped, so a damaged installation can be found and mended.
#pragma once

#include <string>

// A file of the installation (a picture, a sound) that could not be loaded as a `kind`: named
// once per run, whether it is missing or there but unreadable.
void ReportNotLoadedOnce(const std::wstring& path, const char* kind);
// An optional file (a profile's own picture) that could not be loaded: named once per run
// when it is there but unreadable; a missing one is not named.
void ReportUnreadableOnce(const std::wstring& path, const char* kind);
// A picture whose header gives a size beyond the limit the program decodes
// (platform/picture_header.h): named once per run, as the one line about that file.
void ReportTooLargeOnce(const std::wstring& path, int width, int height);
// A wildcard pattern of installation files that matched none: named once per run.
void ReportNoMatchOnce(const std::wstring& pattern, const char* kind);

// The key (for plat::WarnOncePerKey) under which `path` is reported once per run for `what`:
// every wide character is kept as it is, so two different paths never share a key.
std::string OnceKey(const char* what, const std::wstring& path);
