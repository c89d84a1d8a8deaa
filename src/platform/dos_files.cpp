// Files and directories with DOS name rules: '\' separators, names blind to letter case,
// listings sorted by name ignoring case.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/cp866.h"
#include "platform/dos.h"
#include "platform/folder_names.h"

namespace fs = std::filesystem;

namespace tav {

// A host name (UTF-8) folded for comparison: letters of code page 866 in upper case,
// anything else as it is.
static std::u32string FoldedName(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = cp866_detail::DecodeUtf8(utf8.data(), utf8.size(), i);
    const int code = UnicodeToCp866(c);
    out += code < 0 ? c : kCp866Glyphs[Cp866Upper(static_cast<unsigned char>(code))];
  }
  return out;
}

static bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// A folder entry with its folded name, folded once.
struct FolderEntry {
  std::string name;
  std::u32string folded;
  bool isDirectory = false;
};

// The entries of a folder, sorted by name ignoring case (then by bytes).
static std::vector<FolderEntry> SortedEntries(const fs::path& folder) {
  std::vector<FolderEntry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code typeError;
    const bool isDirectory = it->is_directory(typeError);
    entries.push_back({name, FoldedName(name), isDirectory});
  }
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
  });
  return entries;
}

// The entry of a folder whose name differs from part only in letter case, in one pass over its
// names (kept by a watch where one can be kept); of several, the first in listing order.
static std::optional<std::string> CaseBlindEntry(const fs::path& folder, const std::string& part) {
  // A part of printable ASCII meets names of ASCII bytes byte by byte, without folding them;
  // any other name is folded.
  const bool printable =
      std::all_of(part.begin(), part.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  const std::u32string folded = printable ? std::u32string() : FoldedName(part);
  const auto matches = [&](const std::string& name) {
    // A name with other bytes than ASCII folds to other characters than ASCII: it can match
    // only a part that is not printable ASCII either, and then only by folding.
    if (!printable) return FoldedName(name) == folded;
    if (name.size() != part.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const char a = name[i], b = part[i], lower = static_cast<char>(a | 0x20);
      if (a != b && !(lower >= 'a' && lower <= 'z' && lower == (b | 0x20))) return false;
    }
    return true;
  };
  std::optional<std::string> found;
  const auto consider = [&](const std::string& name) {
    if ((!found || name < *found) && matches(name)) found = name;
  };
  if (const std::vector<std::string>* names = detail::WatchedFolderNames(folder)) {
    for (const std::string& name : *names) consider(name);
    return found;
  }
  std::vector<std::string> names;
  detail::ListFolder(folder.string(), names);
  for (const std::string& name : names) consider(name);
  return found;
}

std::string HostPath(std::string_view dosPath) {
  std::string text = Cp866ToUtf8(dosPath);
  std::replace(text.begin(), text.end(), '\\', '/');
  if (text.empty() || Exists(text)) return text;
  fs::path result = text[0] == '/' ? fs::path("/") : fs::path();
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    fs::path exact = result / part;
    if (part != "." && part != ".." && !Exists(exact))
      if (const auto name = CaseBlindEntry(result, part)) exact = result / *name;
    result = exact;
  }
  if (!text.empty() && text.back() == '/') result /= "";
  return result.string();
}

// DOS wildcards, case-blind: '*' any run of characters, '?' any one.
static bool Matches(const std::u32string& pattern, const std::u32string& name) {
  std::size_t p = 0, n = 0, starP = std::u32string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u32string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

std::vector<std::string> FindFiles(std::string_view dosPattern, int attributeMask) {
  const std::size_t slash = dosPattern.find_last_of("\\/");
  const std::string_view folderText =
      slash == std::string_view::npos ? std::string_view() : dosPattern.substr(0, slash + 1);
  const std::string namePattern = Cp866ToUtf8(
      slash == std::string_view::npos ? dosPattern : dosPattern.substr(slash + 1));
  const fs::path folder = folderText.empty() ? fs::path() : fs::path(HostPath(folderText));
  // "*.*" is every name, also one without a point, as on DOS.
  const bool all = namePattern == "*.*" || namePattern == "*";
  const auto pattern = FoldedName(namePattern);
  std::vector<std::string> found;
  for (const FolderEntry& entry : SortedEntries(folder)) {
    if (!(attributeMask & (entry.isDirectory ? kAttrDirectory : kAttrFile))) continue;
    if (!all && !Matches(pattern, entry.folded)) continue;
    std::string dosName = Utf8ToCp866(entry.name);
    if (Cp866ToUtf8(dosName) != entry.name) continue;  // not spelt in code page 866
    found.push_back(std::move(dosName));
  }
  return found;
}

bool FileExists(std::string_view dosPath) { return !dosPath.empty() && Exists(HostPath(dosPath)); }

int OpenRegularFileDescriptor(std::string_view dosPath, int flags) {
  if (dosPath.empty()) return -1;
  // Not blocked by a FIFO that no one writes to while its type is looked at.
  const int fd = open(HostPath(dosPath).c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* OpenRegularFile(std::string_view dosPath) {
  const int fd = OpenRegularFileDescriptor(dosPath, O_RDONLY);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

bool MakeDirectory(std::string_view dosPath) {
  const std::string path = HostPath(dosPath);
  std::error_code ec;
  fs::create_directory(path, ec);
  return fs::is_directory(path, ec);
}

bool DeleteFile(std::string_view dosPath) {
  const std::string path = HostPath(dosPath);
  std::error_code ec;
  if (!Exists(path)) return true;
  return fs::remove(path, ec) && !ec;
}

}  // namespace tav
