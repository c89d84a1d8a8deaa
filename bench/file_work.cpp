// The file work of one `TAV.ovl --batch` run and nothing else: the reference that shows how much
// of a batch run's time the kernel takes for the files the run must write. It reads the data
// file; creates, locks, writes, reads back and deletes the three work files; cuts and rewrites
// the report; writes the JSON beside its name and swaps it in. The sizes are the run's.
//   bench_file_work DATA/NAME ELEMENTS LOADED_ELEMENTS REPORT_BYTES JSON_BYTES
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr unsigned kO = O_NOFOLLOW | O_CLOEXEC;

bool WriteInPieces(int fd, const std::vector<char>& text, long bytes, long piece) {
  for (long done = 0; done < bytes; done += piece) {
    const long n = bytes - done < piece ? bytes - done : piece;
    if (write(fd, text.data(), static_cast<size_t>(n)) != n) return false;
  }
  return true;
}

bool ReadBack(int fd, std::vector<char>& text) {
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  while (true) {
    const ssize_t n = read(fd, text.data(), 16384);
    if (n < 0) return false;
    if (n == 0) return true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: bench_file_work DATA/NAME ELEMENTS LOADED REPORT_BYTES JSON_BYTES\n");
    return 2;
  }
  const std::string name = argv[1];
  const long elements = std::atol(argv[2]), loaded = std::atol(argv[3]);
  const long reportBytes = std::atol(argv[4]), jsonBytes = std::atol(argv[5]);
  std::vector<char> text(65536, 'x');
  struct stat st;

  const std::string data = name + ".dat";
  if (stat(data.c_str(), &st) != 0) return 1;
  std::vector<char> dataText(static_cast<size_t>(st.st_size) + 1);
  int fd = open(data.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || read(fd, dataText.data(), dataText.size()) != st.st_size) return 1;
  close(fd);

  const std::string fi[3] = {name + ".fi1", name + ".fi2", name + ".fi3"};
  int work[3];
  for (int k = 0; k < 3; ++k)
    if ((work[k] = open(fi[k].c_str(), O_RDWR | O_CREAT | kO, 0666)) < 0) return 1;
  if (flock(work[0], LOCK_EX | LOCK_NB) != 0) return 1;

  const std::string res = name + ".res";
  const int report = open(res.c_str(), O_WRONLY | O_CREAT | kO, 0666);
  if (report < 0 || fstat(report, &st) != 0) return 1;
  if (st.st_size > 0 && ftruncate(report, 1) != 0) return 1;  // as the run cuts an old report

  if (!WriteInPieces(work[0], text, 216 * elements, 16200) ||
      !WriteInPieces(work[2], text, 218 * elements, 16350) ||
      !WriteInPieces(work[1], text, 38 * loaded, 16378) ||
      !WriteInPieces(report, text, reportBytes, 16384))
    return 1;
  if (!ReadBack(work[1], text) || !ReadBack(work[2], text) || !ReadBack(work[0], text)) return 1;
  if (close(report) != 0) return 1;

  const std::string json = name + ".json", part = json + ".part";
  fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | kO, 0666);
  if (fd < 0 || !WriteInPieces(fd, text, jsonBytes, 65536) || close(fd) != 0) return 1;
  if (renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, json.c_str(), RENAME_EXCHANGE) == 0) {
    if (unlink(part.c_str()) != 0) return 1;
  } else if (rename(part.c_str(), json.c_str()) != 0) {
    return 1;
  }
  for (int k : {1, 2, 0})
    if (unlink(fi[k].c_str()) != 0 || close(work[k]) != 0) return 1;
  return 0;
}
