// A work folder of its own for each fuzzing process, made the current directory, for the
// readers that take their files from there; removed at exit. In memory where the machine
// has /dev/shm.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tav_fuzz {

inline std::filesystem::path& WorkFolder() {
  static std::filesystem::path folder;
  return folder;
}

// False when no folder could be made.
inline bool EnterWorkFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string folder = base ? base : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  folder += "/tav_fuzz_XXXXXX";
  if (!mkdtemp(folder.data())) return false;
  WorkFolder() = folder;
  std::error_code error;
  std::filesystem::create_directory(WorkFolder() / "DATA", error);
  if (error || chdir(folder.c_str()) != 0) return false;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(WorkFolder(), ignored);
  });
  return true;
}

inline bool WriteWholeFile(const char* path, std::string_view bytes) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace tav_fuzz
