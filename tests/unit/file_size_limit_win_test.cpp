#include "file_size_limit.h"

// Windows has no limit on the size of a process's files.
FileSizeLimit::FileSizeLimit(long long) {}
FileSizeLimit::~FileSizeLimit() = default;
bool FileSizeLimit::Supported() { return false; }
