/*
 * Passes the limit to the platform layer, and 0 on destruction.
 */
#include <cerrno>

#include "file_size_limit.h"
#include "platform/testing.h"

FileSizeLimit::FileSizeLimit(long long bytes) { plat::SetFileSizeLimit(bytes); }
FileSizeLimit::~FileSizeLimit() { plat::SetFileSizeLimit(0); }
int FileSizeLimit::Error() { return ENOSPC; }
