// Writes the seed corpus of every fuzz target into <folder>/<target>/,
// replacing what was there.
#include <cstdio>
#include <filesystem>

#include "fuzz/FuzzTargets.h"
#include "platform/files/FileBytes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (const auto& [target, write] : vxfuzz::SeedWriters()) {
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / target;
    // Removing the folder first keeps seeds that a writer no longer gives from lingering; a folder
    // that does not exist yet is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : write()) {
      // The first failed write ends the run with 1, leaving the targets later in name order as
      // they were.
      if (!WriteFileBytes((folder / name).string(), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
        return 1;
      }
    }
  }
  return 0;
}
