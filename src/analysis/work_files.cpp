// The work files.
#include "analysis/work_files.h"

#include <unistd.h>

#include <cerrno>

#include "analysis/dos_errors.h"
#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "platform/dos.h"

namespace tav {

static constexpr const char* kExtensions[3] = {".fi1", ".fi2", ".fi3"};
// Each file's stream buffer: the files of a 500-element model take a few writes and reads.
static constexpr std::size_t kBufferSize = 64 * 1024;

DiagramFiles::~DiagramFiles() {
  for (WorkFile& f : files)
    if (f.file) std::fclose(f.file);
}

[[noreturn]] static void Fail(const WorkFile& f, std::string_view doing, bool writing) {
  ThrowFileError(errno, writing, f.host, doing, f.name);
}

bool CreateWorkFiles(DiagramFiles& files, const std::string& dataName, const FileIdentity& dataFile) {
  constexpr std::string_view kDoing = text::kCreatingWorkFile;
  int fds[3] = {-1, -1, -1};
  auto closeAll = [&] {
    for (int& fd : fds)
      if (fd >= 0) close(fd);
  };
  try {
    for (int i = 0; i < 3; ++i) {
      WorkFile& f = files.files[i];
      f.name = dataName + kExtensions[i];
      f.host = HostPath(f.name);
      fds[i] = OpenOutputFile(f.host, f.name, dataFile, true, kDoing);
      // Nothing is truncated before the lock is held.
      if (i == kFi1 &&
          !LockOutputFile(fds[i], f.host, f.name, dataFile, true, kDoing, kWorkFilesWait_ms))
        return false;
    }
    for (int i = 0; i < 3; ++i) TruncateOutputFile(fds[i], files.files[i].host, files.files[i].name);
  } catch (...) {
    closeAll();
    throw;
  }
  for (int i = 0; i < 3; ++i) {
    WorkFile& f = files.files[i];
    errno = 0;
    f.file = fdopen(fds[i], "w+b");
    if (!f.file) {
      const int error = errno;
      closeAll();
      errno = error;
      Fail(f, kDoing, false);
    }
    fds[i] = -1;
    f.buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::setvbuf(f.file, f.buffer.get(), _IOFBF, kBufferSize);
  }
  return true;
}

void RewindWorkFile(DiagramFiles& files, WorkFileIndex which) {
  WorkFile& f = files.files[which];
  errno = 0;
  if (std::fflush(f.file) != 0) Fail(f, text::kWriteError, true);
  if (std::fseek(f.file, 0, SEEK_SET) != 0) Fail(f, text::kSeekError, false);
}

static void Write(WorkFile& f, const unsigned char* bytes, std::size_t size) {
  errno = 0;
  if (std::fwrite(bytes, 1, size, f.file) != size) Fail(f, text::kWriteError, true);
}

static void Read(WorkFile& f, unsigned char* bytes, std::size_t size) {
  errno = 0;
  if (std::fread(bytes, 1, size, f.file) == size) return;
  if (std::ferror(f.file)) Fail(f, text::kReadFileError, false);
  throw RunTimeError(exit_code::kReadError,
                     std::string(text::kReadPastEnd) + f.name);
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
  WorkFile& f = files.files[kFi1];
  errno = 0;
  if (std::fseek(f.file, static_cast<long>(kForceMatrixRecordSize) * (e - 1), SEEK_SET) != 0)
    Fail(f, text::kSeekError, false);
  return ReadForceMatrix(files);
}

void CloseAndDeleteWorkFiles(DiagramFiles& files) {
  for (WorkFileIndex i : {kFi2, kFi3, kFi1}) {
    WorkFile& f = files.files[i];
    if (!f.file) continue;
    std::FILE* handle = f.file;
    f.file = nullptr;
    const int removeError = RemoveOutputFile(fileno(handle), f.host);
    errno = 0;
    if (std::fclose(handle) != 0) Fail(f, text::kWriteError, true);
    errno = removeError;
    if (removeError != 0) Fail(f, text::kDeletingWorkFile, false);
  }
}

}  // namespace tav
