// Writes a fuzz target's seed corpus into the folder named, replacing what
// was there.
#include <cstdio>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/base/FileBytes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const auto& [name, bytes] : vxfuzz::MakeSeeds())
    if (!WriteFileBytes((folder / name).string(), bytes.data(), bytes.size())) return 1;
  return 0;
}
