// The DOS error code of a failed file operation on the host (the exit code of such a stop).
#pragma once

#include <string>

namespace tav {

// The DOS code of errno after a failed open, read or write (2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, 100 read error, 101 write error / disk full).
int DosErrorCode(int errnoValue, bool writing, const std::string& hostPath);

}  // namespace tav
