// DOS error codes of host file operations.
#include "analysis/dos_errors.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace tav {

int DosErrorCode(int errnoValue, bool writing, const std::string& hostPath) {
  switch (errnoValue) {
    case ENOENT: {
      // DOS tells a missing folder (3) from a missing file (2).
      const std::filesystem::path parent = std::filesystem::path(hostPath).parent_path();
      std::error_code ignored;
      return parent.empty() || std::filesystem::is_directory(parent, ignored) ? 2 : 3;
    }
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return 5;
    case ENOSPC:
    case EDQUOT: return 101;
    default: return writing ? 101 : 100;
  }
}

}  // namespace tav
