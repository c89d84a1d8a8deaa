// The files a run writes beside its data file, the report and the three work files: created
// without following a symbolic link, only as regular files, never as the data file itself
// (a name that leads back to it), and truncated only once that is known. The work files of
// one model are locked for the whole run, so that two runs of it never share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// Which file an open descriptor or a path is (device and inode).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool known = false;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
FileIdentity IdentityOf(int fd);

// Opens hostPath for writing (and reading back with readBack), creating it, not yet truncated.
// Throws the RunTimeError of that file (DOS code 5 for a link, a file that is not regular or
// the data file; the system's code otherwise); doing starts the message ("не удается
// создать файл отчета ").
int OpenOutputFile(const std::string& hostPath, const std::string& dosName,
                   const FileIdentity& dataFile, bool readBack, std::string_view doing);
// Takes the run's exclusive lock on the open file fd, waiting while another run holds it, at
// most waitLimit_ms; reopens the file when the holder deleted it meanwhile. False when the
// wait ran out (fd is closed then).
bool LockOutputFile(int& fd, const std::string& hostPath, const std::string& dosName,
                    const FileIdentity& dataFile, bool readBack, std::string_view doing,
                    int waitLimit_ms);
// Empties a file about to be written from its start, as creating it would, but for its first
// byte, which the first write replaces: ext4 writes out at close every file that was cut to
// nothing, at more than the cost of writing a small run's files, and a file cut to one byte
// frees its blocks without that. A new (empty) file is left as it is. Returns whether that
// stale byte is there; the caller truncates the file to nothing if nothing is written.
bool CutOutputFile(int fd, const std::string& hostPath, const std::string& dosName);
// That truncation, while stale says the byte is still there: a file that got nothing is left
// empty. Clears stale; false, with errno set, when the truncation fails.
bool DropStaleByte(int fd, bool& stale);
// Deletes hostPath if it still is the file open as fd (and not some other run's); returns
// errno of a failed delete, or 0.
int RemoveOutputFile(int fd, const std::string& hostPath);

// The report and the work files are written in blocks that start small and double: a full
// disk or a file-size limit shows as early in a run as it did one 4 KB block at a time, and
// a large file takes a few writes.
constexpr std::size_t kFirstBlock = 4 * 1024;
constexpr std::size_t kLargestBlock = 16 * 1024;
constexpr std::size_t NextBlock(std::size_t block) {
  return block < kLargestBlock ? 2 * block : kLargestBlock;
}
// Writes size bytes, again after a short write. False, with errno set, when the system
// refuses some; written counts what went out either way.
bool WriteAll(int fd, const void* data, std::size_t size, std::size_t& written);

// How long a second run of a model waits for the first one's work files.
constexpr int kWorkFilesWait_ms = 5000;

}  // namespace tav
