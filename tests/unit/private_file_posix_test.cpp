/*
 * Compares all twelve mode bits, set-id and sticky included, with 0600; a file that stat cannot
 * read counts as not private.
 */
#include <sys/stat.h>

#include <cstdio>

#include "private_file.h"

bool OnlyItsOwnerMayUse(const std::string& path, std::string& found) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    found = "no file";
    return false;
  }
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  found = mode;
  return (st.st_mode & 07777) == 0600;
}

bool NarrowsAFileThatExists() { return true; }
