// Creating, locking and deleting the run's output files.
#include "analysis/output_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "analysis/dos_errors.h"
#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"

namespace tav {

static FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), true};
}

FileIdentity IdentityOf(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? IdentityOf(st) : FileIdentity{};
}

[[noreturn]] static void Refuse(int fd, std::string_view doing, const std::string& dosName,
                                std::string_view why) {
  if (fd >= 0) close(fd);
  throw RunTimeError(exit_code::kAccessDenied, std::string(doing) + dosName + ": " + std::string(why));
}

int OpenOutputFile(const std::string& hostPath, const std::string& dosName,
                   const FileIdentity& dataFile, bool readBack, std::string_view doing) {
  // O_NONBLOCK: a FIFO planted under the name must not hang the open.
  const int fd = open(hostPath.c_str(),
                      (readBack ? O_RDWR : O_WRONLY) | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                      0666);
  if (fd < 0) {
    const int error = errno;
    struct stat st;
    if (lstat(hostPath.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode))
        Refuse(-1, doing, dosName, text::kSymbolicLink);
      if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))  // a FIFO without a reader
        Refuse(-1, doing, dosName, text::kNotRegularFile);
    }
    ThrowFileError(error, false, hostPath, doing, dosName);
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    ThrowFileError(error, false, hostPath, doing, dosName);
  }
  if (!S_ISREG(st.st_mode)) Refuse(fd, doing, dosName, text::kNotRegularFile);
  if (dataFile.known && IdentityOf(st) == dataFile)
    Refuse(fd, doing, dosName, text::kIsDataFile);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Whether hostPath still names the file open as fd.
static bool StillNamed(int fd, const std::string& hostPath) {
  struct stat st;
  return lstat(hostPath.c_str(), &st) == 0 && IdentityOf(st) == IdentityOf(fd);
}

bool LockOutputFile(int& fd, const std::string& hostPath, const std::string& dosName,
                    const FileIdentity& dataFile, bool readBack, std::string_view doing,
                    int waitLimit_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitLimit_ms);
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (StillNamed(fd, hostPath)) return true;
      // The run that held it has deleted the file: lock the one under the name now.
      close(fd);
      fd = -1;
      fd = OpenOutputFile(hostPath, dosName, dataFile, readBack, doing);
    } else if (errno != EWOULDBLOCK) {
      const int error = errno;
      close(fd);
      fd = -1;
      ThrowFileError(error, false, hostPath, doing, dosName);
    }
    if (Clock::now() >= deadline) {
      close(fd);
      fd = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool CutOutputFile(int fd, const std::string& hostPath, const std::string& dosName) {
  struct stat st;
  if (fstat(fd, &st) != 0 || (st.st_size > 1 && ftruncate(fd, 1) != 0))
    ThrowFileError(errno, true, hostPath, text::kWriteError, dosName);
  return st.st_size != 0;
}

bool DropStaleByte(int fd, bool& stale) {
  if (stale && ftruncate(fd, 0) != 0) return false;
  stale = false;
  return true;
}

bool WriteAll(int fd, const void* data, std::size_t size, std::size_t& written) {
  const char* bytes = static_cast<const char*>(data);
  written = 0;
  while (written < size) {
    errno = 0;
    const ssize_t n = write(fd, bytes + written, size - written);
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

int RemoveOutputFile(int fd, const std::string& hostPath) {
  if (!StillNamed(fd, hostPath)) return 0;
  return unlink(hostPath.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

}  // namespace tav
