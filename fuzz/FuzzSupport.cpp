#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vxfuzz {
namespace {

// The process's own folder for input files, removed when it ends.
class TempFolder final {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    path_ = std::string(base != nullptr ? base : "/tmp") + "/vx-fuzz-" + std::to_string(getpid());
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  static TempFolder folder;
  const std::string path = folder.Path() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

Bytes Prefixed(std::uint8_t first, const Bytes& rest) {
  Bytes bytes(rest.size() + 1, first);
  std::copy(rest.begin(), rest.end(), bytes.begin() + 1);
  return bytes;
}

}  // namespace vxfuzz
