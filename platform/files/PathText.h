// Paths worked on as text, without asking the file system, for the code
// above the platform that takes paths apart or compares them.
#pragma once

#include <string>
#include <string_view>

namespace vxfile {

// Whether a path starts at the root folder.
bool IsAbsolutePath(std::string_view path);

// The path without "." parts, "name/.." pairs and doubled '/' ("a/./b/../c"
// gives "a/c"; a last '/' stays).
std::string NormalPath(const std::string& path);

// The way from the folder `base` to `path`, both normal ("/a/b/c" from "/a"
// gives "b/c", from "/a/b/c" ".", from "/a/d" "../b/c"); empty when there is
// none (one is absolute, the other not).
std::string RelativePath(const std::string& path, const std::string& base);

}  // namespace vxfile
