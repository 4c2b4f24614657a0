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
// it will replace, or `mode` when that is 0 or more, the umask not applied), named ".~qm-" +
// 12 hexadecimal digits + ".tmp". The handle holds a lock on it until it is closed, so that a
// program starting meanwhile sees that it is in use. A handle, with `tempPath` set; or -1
// with `error` set.
int CreateTempFor(const std::string& target, std::string& tempPath, int& error, int mode = -1);
// Whether a file name (without folder) is that of such a temporary file.
bool IsTempFileName(const std::string& name);
// What stands under the name of a temporary file: nothing; one this program's user made (a
// regular file with one link, of this user), fit to become a part; one of the same kind that
// another user's program made; or anything else (a link, a pipe, a folder, a file with more
// than one name), which no save ever makes.
enum class TempKind { Missing, Own, OtherUsers, Foreign };
TempKind ClassifyTemp(const std::string& path);
// Removes such a temporary file when no running program holds it: one left behind by a
// program that was killed or lost its power in the middle of a save (where the file system
// cannot lock, one that has not changed for an hour), and anything under such a name that no
// save makes (a link, a pipe, an empty folder, another name of a file). True when it was
// removed.
bool RemoveStaleTemp(const std::string& path);
// Writes every byte. 0 or the error number.
int WriteBytes(int handle, const void* data, size_t size);
// Committing the temporary file, in three steps so that files that replace their targets
// together can share the last: SyncTemp puts the contents on the disk (the file stays open,
// and in use); ReplaceWithTemp renames it over the target and closes it; SyncFolder (below)
// then makes the renames durable, once for all of them. 0 or the error number. On an error of
// ReplaceWithTemp the target is unchanged and the temporary file is removed, or only closed
// with `keepOnFailure`.
int SyncTemp(int handle);
int ReplaceWithTemp(int handle, const std::string& tempPath, const std::string& target,
                    bool keepOnFailure = false);
// Makes the names made, renamed or removed in a folder durable (where the file system can).
void SyncFolder(const std::string& folder);
// Closes and removes the temporary file.
void DiscardTemp(int handle, const std::string& tempPath);

// Renames a closed file, replacing the target if there is one (at once, and on the disk when
// this returns where the system can tell). 0 or the error number.
int RenameOver(const std::string& from, const std::string& to);
// Removes a file. 0 or the error number.
int RemoveFile(const std::string& path);

}  // namespace plat
