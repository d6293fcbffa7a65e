#include "tools/contentbuild/WorkFolder.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/files/FileCalls.h"

namespace contentbuild {

TWorkFolder::TWorkFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a work folder");
  path_ = pattern;
}

// What cannot be removed stays in /tmp, which the system clears: no reason
// to fail a build that made its files.
TWorkFolder::~TWorkFolder() { vxfile::RemoveTree(path_); }

}  // namespace contentbuild
