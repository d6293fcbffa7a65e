/*
 * Writes inputs to files for readers that need a file name, and builds seeds that start with a
 * choosing byte.
 */
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "testsupport/TempFolder.h"

namespace vxfuzz {
std::string WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  // The process's own folder for input files, removed when it ends.
  static const TTempFolder folder("vx-fuzz");
  const std::string path = folder.Path(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  // An empty input skips the write and leaves an empty file.
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

Bytes Prefixed(std::uint8_t first, const Bytes& rest) {
  // Every byte starts as the prefix; the copy from index 1 leaves only byte 0 holding it.
  Bytes bytes(rest.size() + 1, first);
  std::copy(rest.begin(), rest.end(), bytes.begin() + 1);
  return bytes;
}

}  // namespace vxfuzz
