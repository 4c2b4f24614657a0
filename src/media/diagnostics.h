// Telling standard error, once per run, what could not be read. Bad data never stops the
// program: the loaders keep what they have and go on, and a line on standard error says which
// file was skipped, so a damaged installation can be found and mended.
#pragma once

#include <string>

// A file that is there but could not be read as a `kind` (a picture, a sound): named once per
// run. A missing file is not named: many are optional (a profile's own picture), and missing
// pictures and sounds are skipped silently by design.
void ReportUnreadableOnce(const std::wstring& path, const char* kind);
