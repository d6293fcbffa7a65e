// The fuzz targets' regression inputs (fuzz/regressions/<target>/ of the
// source tree), for the tests that play them in their real windows.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/SourceTree.h"

namespace vxtest {

inline std::string FuzzRegression(const std::string& target, const std::string& name) {
  return SourceTreePath("fuzz/regressions/" + target + "/" + name);
}

inline std::vector<char> FuzzRegressionBytes(const std::string& target, const std::string& name) {
  std::ifstream file(FuzzRegression(target, name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace vxtest
