#include "editor/dialogs/pictures/PictureBrowsing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/vcl/core/SysUtils.h"

namespace vxedit {

namespace fs = std::filesystem;

namespace {

// Each name is lowered once, not at every comparison.
void SortCaseBlind(std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) keyed.emplace_back(LowerCase(name), std::move(name));
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

bool Hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

bool IsFolder(const fs::directory_entry& entry) {
  std::error_code error;
  return entry.is_directory(error);
}

// Calls visit(entry, name) for each visible entry until it returns false.
template <class Visit>
void EachVisibleEntry(const std::string& folder, Visit visit) {
  std::error_code error;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!Hidden(name) && !visit(*it, name)) return;
  }
}

}  // namespace

std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  EachVisibleEntry(folder, [&names](const fs::directory_entry& entry, const std::string& name) {
    if (IsFolder(entry)) names.push_back(name);
    return true;
  });
  SortCaseBlind(names);
  return names;
}

bool HasSubFolders(const std::string& folder) {
  bool found = false;
  EachVisibleEntry(folder, [&found](const fs::directory_entry& entry, const std::string&) {
    found = IsFolder(entry);
    return !found;
  });
  return found;
}

std::vector<std::string> PictureFiles(const std::string& folder, const std::vector<std::string>& extensions) {
  std::vector<std::vector<std::string>> groups(extensions.size());
  EachVisibleEntry(folder, [&](const fs::directory_entry& entry, const std::string& name) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return true;
    const auto match =
        std::find(extensions.begin(), extensions.end(), LowerCase(entry.path().extension().string()));
    if (match != extensions.end()) groups[std::size_t(match - extensions.begin())].push_back(name);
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
  for (std::size_t i = 0; i < titled.size(); ++i)
    if (i == 0 || titled[i - 1] == ' ') titled[i] = char(std::toupper(static_cast<unsigned char>(titled[i])));
  return titled;
}

std::string NearestExistingFolder(const std::string& folder, const std::string& fallback) {
  fs::path path = fs::path(folder).lexically_normal();
  if (!path.is_absolute()) return fallback;
  std::error_code error;
  while (!fs::is_directory(path, error)) {
    if (path == path.root_path()) return fallback;
    path = path.parent_path();
  }
  std::string found = path.string();
  if (found.size() > 1 && found.back() == '/') found.pop_back();
  return found;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

}  // namespace vxedit
