// Plain file access for the text files: reading through a handle, and saving through a
// temporary file that replaces its target atomically. Errors are the system's error numbers.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace plat {

// Opens an existing regular file for reading (folders, devices and pipes are refused without
// waiting for them), of at most maxBytes when that is above 0 (a larger one: EFBIG).
// A handle, or -1 with `error` set.
int OpenForReading(const std::string& path, int& error, long long maxBytes = 0);
// The same as a C stream (for decoders that read one), or null with `error` set.
FILE* OpenStreamForReading(const std::string& path, long long maxBytes, int& error);
// Reads up to `size` bytes, fewer only at the end of the file. The count, or -1 with `error`.
long ReadBytes(int handle, void* data, size_t size, int& error);
// Back to the start of the file. 0 or the error number.
int RewindFile(int handle);
void CloseFile(int handle);

// Creates (or empties) a file that only its owner may read and write, for writing. A handle, or
// -1 with `error` set.
int CreatePrivateFile(const std::string& path, int& error);

// Creates a hidden temporary file in the folder of `target` (with the permissions of the file
// it will replace). A handle, with `tempPath` set; or -1 with `error` set.
int CreateTempFor(const std::string& target, std::string& tempPath, int& error);
// Writes every byte. 0 or the error number.
int WriteBytes(int handle, const void* data, size_t size);
// Syncs and closes the temporary file and renames it over the target, then syncs the folder.
// 0 or the error number; on an error the temporary file is removed and the target unchanged.
int CommitTemp(int handle, const std::string& tempPath, const std::string& target);
// Closes and removes the temporary file.
void DiscardTemp(int handle, const std::string& tempPath);

}  // namespace plat
