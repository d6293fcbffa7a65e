/*
 * Turns names written with either slash and in loose letter case into paths of this file system. A
 * path is split into components and rebuilt from the left, and a folder is read only where a
 * component is missing as spelled, so a correctly spelled path costs one stat per component. The
 * content and existence checks go through that same walk, while the helpers for side names,
 * folders and links work on exact paths.
 */
#include "platform/files/FileNames.h"

#include "platform/files/FileCalls.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // A plain char may be negative, which tolower does not accept, so each byte is widened as
    // unsigned.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Follows links: a dangling link counts as absent, and LocalPath then searches its folder.
bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// The entry of folder whose name matches name but for letter case.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  return vxfile::FindFolderName(folder.empty() ? "." : folder,
                                [&](const char* entry) { return SameIgnoringCase(entry, name); });
}

std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      // A moved-from string has no promised content, so it is emptied before the next component.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

bool IsAbsolute(std::string_view path) {
  if (path.empty()) return false;
  if (path[0] == '/' || path[0] == '\\') return true;
  return path.size() >= 2 && path[1] == ':';  // drive letter
}

}  // namespace

std::string LocalPath(std::string_view path) {
  const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  std::string result = absolute ? "/" : "";
  for (const std::string& part : SplitComponents(path)) {
    std::string candidate = result + part;
    // The folders before this part already have their real spelling, so one folder is searched at
    // a time. With only "data" on disk, "Data\a.wav" first becomes "data/", and "a.wav" is then
    // looked for there.
    if (part != "." && part != ".." && !Exists(candidate)) {
      if (auto match = FindIgnoringCase(result, part)) candidate = result + *match;
    }
    result = candidate + "/";
  }
  if (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

std::string LocalPathAsNamed(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string_view::npos) return std::string(path);
  const std::string name(path.substr(separator + 1));
  if (separator == 0) return "/" + name;
  const std::string folder = LocalPath(path.substr(0, separator));
  // The root, as in "//a", is the one folder that comes back with its slash.
  return folder == "/" ? folder + name : folder + "/" + name;
}

std::string LocalPath(std::string_view path, TNameCase naming) {
  return naming == TNameCase::AsWritten ? LocalPathAsNamed(path) : LocalPath(path);
}

bool FileExists(std::string_view path) {
  struct stat info;
  return ::stat(LocalPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string UserProgramFolder(const char* variable, const char* underHome) {
  const char* base = std::getenv(variable);
  if (base != nullptr && base[0] == '/') return std::string(base) + "/velmorax9";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != 0) return std::string(home) + "/" + underHome + "/velmorax9";
  return {};
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string CutNameToFit(const std::string& name, std::size_t size) {
  // The byte at `size` is the first one cut; while it continues a character, the cut moves back.
  // "a" plus a two-byte letter, cut to 2, leaves "a".
  if (name.size() <= size) return name;
  while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80) --size;
  return name.substr(0, size);
}

std::string SideFileName(const std::string& path, std::string_view suffix) {
  // Without a slash, rfind gives npos, and adding 1 wraps to 0: the whole path is the name.
  const std::size_t start = path.rfind('/') + 1;
  const std::string name = path.substr(start);
  if (name.size() + suffix.size() <= NAME_MAX) return path + std::string(suffix);
  // FNV-1a: the same on every machine and in every build.
  std::uint64_t digest = 14695981039346656037ull;
  for (const char c : name) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char mark[18];
  std::snprintf(mark, sizeof mark, "~%016llx", static_cast<unsigned long long>(digest));
  // The mark is 17 bytes without its terminator: with a NAME_MAX of 255 and a 4-byte suffix, 234
  // bytes of the name remain.
  const std::size_t room = NAME_MAX - suffix.size() - (sizeof mark - 1);
  return path.substr(0, start) + CutNameToFit(name, room) + mark + std::string(suffix);
}

std::string LinkTargetOf(std::string path) {
  // The bound ends a cycle of links; the path reached by then is returned.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t size = ::readlink(path.c_str(), link, sizeof link - 1);
    if (size <= 0) return path;
    const std::string next(link, std::size_t(size));
    // A relative target counts from the link's own folder: "/d/a" pointing to "b" gives "/d/b".
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

std::optional<std::string> ContentPath(std::string_view dataFolder, std::string_view relative) {
  if (IsAbsolute(relative)) return std::nullopt;
  int depth = 0;
  for (const std::string& part : SplitComponents(relative)) {
    if (part == "..") {
      // Checked at every step, not at the end: "../a" finishes at depth 0 but has already left the
      // folder.
      if (--depth < 0) return std::nullopt;
    } else if (part != ".") {
      ++depth;
    }
  }
  std::string joined(dataFolder);
  if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') joined.push_back('/');
  joined.append(relative);
  return LocalPath(joined);
}
