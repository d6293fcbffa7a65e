// Runs one of the program's fuzz targets over saved inputs, without
// libFuzzer:
//
//     <program> <target> <input or folder>...
//
// every file named, and every file inside each folder named, in name order.
// A fault ends the run through the sanitizers; a target the program does not
// hold or a missing path is an error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "platform/files/FileBytes.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> InputsOf(const fs::path& path) {
  if (!fs::is_directory(path)) return {path};
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(path))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s <target> <input or folder>...\ntargets:", program);
  for (const auto& [name, entry] : vxfuzz::Entries()) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(argv[0]);
  const auto target = vxfuzz::Entries().find(argv[1]);
  if (target == vxfuzz::Entries().end()) return Usage(argv[0]);
  std::size_t replayed = 0;
  for (int i = 2; i < argc; ++i) {
    if (!fs::exists(argv[i])) {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 1;
    }
    for (const fs::path& file : InputsOf(argv[i])) {
      const vxfuzz::Bytes bytes = ReadFileBytes(file.string(), kMaxFileBytes).value_or(vxfuzz::Bytes{});
      target->second(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::printf("replayed %zu inputs of %s\n", replayed, argv[1]);
  return 0;
}
