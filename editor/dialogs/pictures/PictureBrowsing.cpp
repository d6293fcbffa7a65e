/*
 * Lists folders for the picture browser and does its path and name work. The listing functions
 * share EachVisibleEntry, which skips names starting with a dot, and SortCaseBlind, which orders
 * the results. The functions keep no state between calls, so each listing reads the disk again.
 */
#include "editor/dialogs/pictures/PictureBrowsing.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/files/FileCalls.h"
#include "platform/files/FileNames.h"
#include "platform/files/PathText.h"
#include "platform/vcl/core/SysUtils.h"

namespace vxedit {

namespace {

// Each name is lowered once, not at every comparison.
void SortCaseBlind(std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  // std::move is only a cast here; the name is moved inside emplace_back, after LowerCase has read
  // it.
  for (std::string& name : names) keyed.emplace_back(LowerCase(name), std::move(name));
  // Pairs compare by the original name when the lowered ones are equal, so "A.bmp" and "a.bmp"
  // keep a fixed order.
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

bool Hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Calls visit(entry) for each visible entry until it returns false.
template <class Visit>
void EachVisibleEntry(const std::string& folder, Visit visit) {
  std::vector<vxfile::TFolderEntry> entries;
  vxfile::ListFolder(folder, &entries);  // what could be read is shown
  for (const vxfile::TFolderEntry& entry : entries)
    if (!Hidden(entry.Name) && !visit(entry)) return;
}

}  // namespace

std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  EachVisibleEntry(folder, [&names](const vxfile::TFolderEntry& entry) {
    if (entry.IsFolder) names.push_back(entry.Name);
    return true;
  });
  SortCaseBlind(names);
  return names;
}

bool HasSubFolders(const std::string& folder) {
  bool found = false;
  EachVisibleEntry(folder, [&found](const vxfile::TFolderEntry& entry) {
    // The first folder found ends the walk.
    found = entry.IsFolder;
    return !found;
  });
  return found;
}

std::vector<std::string> PictureFiles(const std::string& folder, const std::vector<std::string>& extensions) {
  std::vector<std::vector<std::string>> groups(extensions.size());
  EachVisibleEntry(folder, [&](const vxfile::TFolderEntry& entry) {
    if (!entry.IsFile) return true;
    // Only the file's extension is lowered, so the entries of extensions must already be lower
    // case.
    const auto match = std::find(extensions.begin(), extensions.end(), LowerCase(ExtractFileExt(entry.Name)));
    if (match != extensions.end()) groups[std::size_t(match - extensions.begin())].push_back(entry.Name);
    return true;
  });
  std::vector<std::string> files;
  for (std::vector<std::string>& group : groups) {
    SortCaseBlind(group);
    files.insert(files.end(), group.begin(), group.end());
  }
  return files;
}

std::string TitleCase(const std::string& name) {
  std::string titled = LowerCase(name);
  // "my PHOTO.BMP" becomes "My Photo.bmp". The cast matters because toupper is undefined for
  // negative char values.
  for (std::size_t i = 0; i < titled.size(); ++i)
    if (i == 0 || titled[i - 1] == ' ') titled[i] = char(std::toupper(static_cast<unsigned char>(titled[i])));
  return titled;
}

std::string NearestExistingFolder(const std::string& folder, const std::string& fallback) {
  std::string path = vxfile::NormalPath(folder);
  if (!vxfile::IsAbsolutePath(path)) return fallback;
  while (!vxfile::IsFolder(path)) {
    // The root is the last parent to try; without this test the loop would not end.
    if (path == "/") return fallback;
    path = FolderOf(path);
  }
  // The size test keeps the root "/" from becoming an empty path.
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name;
}

}  // namespace vxedit
