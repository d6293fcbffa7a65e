/*
 * Normal and relative paths come from std::filesystem's lexical calls, so symbolic links are not
 * followed and the named files need not exist.
 */
#include "platform/files/PathText.h"

#include <filesystem>

namespace vxfile {

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string NormalPath(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

std::string RelativePath(const std::string& path, const std::string& base) {
  return std::filesystem::path(path).lexically_relative(base).string();
}

}  // namespace vxfile
