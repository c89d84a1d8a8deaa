// The work files.
#include "analysis/work_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "analysis/dos_errors.h"
#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "platform/dos.h"

namespace tav {

static constexpr const char* kExtensions[3] = {".fi1", ".fi2", ".fi3"};
// A block to write out, or one read ahead and what is left of the record before it.
static constexpr std::size_t kBufferSize = kLargestBlock + kTransposeRecordSize;

// Writes out what is pending; false, with errno set, when the system refuses some of it,
// which stays pending.
static bool WritePending(WorkFile& f) {
  std::size_t written;
  const bool whole = WriteAll(f.fd, f.buffer.get(), f.size, written);
  std::memmove(f.buffer.get(), f.buffer.get() + written, f.size - written);
  f.size -= written;
  if (written != 0) f.staleByte = false;
  return whole;
}

DiagramFiles::~DiagramFiles() {
  for (WorkFile& f : files) {
    if (f.fd < 0) continue;
    if (!f.reading) WritePending(f);
    DropStaleByte(f.fd, f.staleByte);
    close(f.fd);
  }
}

[[noreturn]] static void Fail(const WorkFile& f, std::string_view doing, bool writing) {
  ThrowFileError(errno, writing, f.host, doing, f.name);
}

bool CreateWorkFiles(DiagramFiles& files, const std::string& dataName, const std::string& dataHost,
                     const FileIdentity& dataFile) {
  constexpr std::string_view kDoing = text::kCreatingWorkFile;
  int fds[3] = {-1, -1, -1};
  bool stale[3] = {};
  auto closeAll = [&] {
    for (int& fd : fds)
      if (fd >= 0) close(fd);
  };
  try {
    for (int i = 0; i < 3; ++i) {
      WorkFile& f = files.files[i];
      f.name = dataName + kExtensions[i];
      f.host = std::filesystem::path(dataHost).replace_extension(kExtensions[i]).string();
      fds[i] = OpenOutputFile(f.host, f.name, dataFile, true, kDoing);
      // Nothing is truncated before the lock is held.
      if (i == kFi1 &&
          !LockOutputFile(fds[i], f.host, f.name, dataFile, true, kDoing, kWorkFilesWait_ms))
        return false;
    }
    for (int i = 0; i < 3; ++i)
      stale[i] = CutOutputFile(fds[i], files.files[i].host, files.files[i].name);
  } catch (...) {
    closeAll();
    throw;
  }
  for (int i = 0; i < 3; ++i) {
    WorkFile& f = files.files[i];
    f.fd = fds[i];
    f.buffer = std::make_unique_for_overwrite<unsigned char[]>(kBufferSize);
    f.size = f.next = 0;
    f.block = kFirstBlock;
    f.reading = false;
    f.start = -1;
    f.staleByte = stale[i];
  }
  return true;
}

// Goes to byte offset of the file, what was written before it written out first (a failure
// there is a write error, whichever step meets it).
static void Seek(WorkFile& f, long offset) {
  // A record read ahead already is taken from the buffer: the diagrams read the force
  // matrices one by one by position.
  if (f.reading && f.start >= 0 && offset >= f.start &&
      offset <= f.start + static_cast<long>(f.size)) {
    f.next = static_cast<std::size_t>(offset - f.start);
    return;
  }
  if (!f.reading && !(WritePending(f) && DropStaleByte(f.fd, f.staleByte)))
    Fail(f, text::kWriteError, true);
  errno = 0;
  if (lseek(f.fd, static_cast<off_t>(offset), SEEK_SET) < 0) Fail(f, text::kSeekError, false);
  f.reading = true;
  f.size = f.next = 0;
  f.start = offset;
}

void RewindWorkFile(DiagramFiles& files, WorkFileIndex which) { Seek(files.files[which], 0); }

static void Write(WorkFile& f, const unsigned char* bytes, std::size_t size) {
  if (f.reading) {  // writing goes on where reading stands, not at the end of what is read ahead
    errno = 0;
    if (lseek(f.fd, -static_cast<off_t>(f.size - f.next), SEEK_CUR) < 0)
      Fail(f, text::kSeekError, false);
    f.reading = false;
    f.size = 0;
  }
  if (f.size + size > f.block) {
    if (!WritePending(f)) Fail(f, text::kWriteError, true);
    f.block = NextBlock(f.block);
  }
  std::memcpy(f.buffer.get() + f.size, bytes, size);
  f.size += size;
}

static void Read(WorkFile& f, unsigned char* bytes, std::size_t size) {
  if (!f.reading) {  // reading goes on where writing stands
    if (!WritePending(f) || !DropStaleByte(f.fd, f.staleByte)) Fail(f, text::kWriteError, true);
    f.reading = true;
    f.size = f.next = 0;
    f.start = -1;
  }
  while (f.size - f.next < size) {
    if (f.start >= 0) f.start += static_cast<long>(f.next);
    std::memmove(f.buffer.get(), f.buffer.get() + f.next, f.size - f.next);
    f.size -= f.next;
    f.next = 0;
    errno = 0;
    const ssize_t got = read(f.fd, f.buffer.get() + f.size, kLargestBlock);
    if (got < 0) Fail(f, text::kReadFileError, false);
    if (got == 0)
      throw RunTimeError(exit_code::kReadError, std::string(text::kReadPastEnd) + f.name);
    f.size += static_cast<std::size_t>(got);
  }
  std::memcpy(bytes, f.buffer.get() + f.next, size);
  f.next += size;
}

void PackMatrix(const Matrix6& m, unsigned char* out) {
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) m(r, c).PutBytes(out + 6 * (6 * (r - 1) + (c - 1)));
}

Matrix6 UnpackMatrix(const unsigned char* in) {
  Matrix6 m;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) m(r, c) = Real48::FromBytes(in + 6 * (6 * (r - 1) + (c - 1)));
  return m;
}

static void PackElement(std::int16_t element, unsigned char* out) {
  const auto u = static_cast<std::uint16_t>(element);
  out[0] = static_cast<unsigned char>(u & 0xFF);
  out[1] = static_cast<unsigned char>(u >> 8);
}

static std::int16_t UnpackElement(const unsigned char* in) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | (in[1] << 8)));
}

void AppendForceMatrix(DiagramFiles& files, const Matrix6& forceMatrix) {
  unsigned char record[kForceMatrixRecordSize];
  PackMatrix(forceMatrix, record);
  Write(files.files[kFi1], record, sizeof record);
}

void AppendLoadTerms(DiagramFiles& files, std::int16_t element, const Vector6& terms) {
  unsigned char record[kLoadTermRecordSize];
  PackElement(element, record);
  for (int k = 1; k <= 6; ++k) terms[k].PutBytes(record + 2 + 6 * (k - 1));
  Write(files.files[kFi2], record, sizeof record);
}

void AppendTranspose(DiagramFiles& files, std::int16_t element, const Matrix6& transposed) {
  unsigned char record[kTransposeRecordSize];
  PackElement(element, record);
  PackMatrix(transposed, record + 2);
  Write(files.files[kFi3], record, sizeof record);
}

Matrix6 ReadForceMatrix(DiagramFiles& files) {
  unsigned char record[kForceMatrixRecordSize];
  Read(files.files[kFi1], record, sizeof record);
  return UnpackMatrix(record);
}

void ReadLoadTerms(DiagramFiles& files, std::int16_t& element, Vector6& terms) {
  unsigned char record[kLoadTermRecordSize];
  Read(files.files[kFi2], record, sizeof record);
  element = UnpackElement(record);
  terms = Vector6{};
  for (int k = 1; k <= 6; ++k) terms[k] = Real48::FromBytes(record + 2 + 6 * (k - 1));
}

void ReadTranspose(DiagramFiles& files, std::int16_t& element, Matrix6& transposed) {
  unsigned char record[kTransposeRecordSize];
  Read(files.files[kFi3], record, sizeof record);
  element = UnpackElement(record);
  transposed = UnpackMatrix(record + 2);
}

Matrix6 ReadForceMatrixOf(DiagramFiles& files, int e) {
  Seek(files.files[kFi1], static_cast<long>(kForceMatrixRecordSize) * (e - 1));
  return ReadForceMatrix(files);
}

void CloseAndDeleteWorkFiles(DiagramFiles& files) {
  for (WorkFileIndex i : {kFi2, kFi3, kFi1}) {
    WorkFile& f = files.files[i];
    if (f.fd < 0) continue;
    const int fd = f.fd;
    const int removeError = RemoveOutputFile(fd, f.host);
    const bool written = f.reading || WritePending(f);
    const int writeError = errno;
    f.fd = -1;
    errno = 0;
    const bool closed = close(fd) == 0;
    if (!written) errno = writeError;
    if (!written || !closed) Fail(f, text::kWriteError, true);
    errno = removeError;
    if (removeError != 0) Fail(f, text::kDeletingWorkFile, false);
  }
}

}  // namespace tav
