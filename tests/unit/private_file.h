// Whether a file is its owner's only: on POSIX systems its mode is 0600; on Windows its access
// list allows the user the test runs as every right and nobody else any (but the system
// itself, which Wine names in every list it reports). `found` says what the file has: its mode,
// or its access list in the system's text form.
#pragma once

#include <string>

bool OnlyItsOwnerMayUse(const std::string& path, std::string& found);

// Whether a file that exists already is narrowed to its owner when it is made private again.
// Not under Wine: it takes a new file's access list, but setting one on a file that exists has
// no effect there.
bool NarrowsAFileThatExists();
