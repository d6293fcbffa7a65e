// contentbuild <content folder> <data folder>: makes the program's Data
// folder from the readable sources of the course.
#include <cstdio>
#include <exception>

#include "tools/contentbuild/DataBuild.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contentbuild <content folder> <data folder>\n");
    return 2;
  }
  try {
    contentbuild::BuildDataFolder(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "contentbuild: %s\n", error.what());
    return 1;
  }
  return 0;
}
