// The fuzz targets' regression inputs (fuzz/regressions/<target>/ of the
// source tree), found above the test's data folder (VX_TEST_DATA), for the
// tests that play them in their real windows.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vxtest {

inline std::string FuzzRegression(const std::string& target, const std::string& name) {
  const char* data = std::getenv("VX_TEST_DATA");
  if (data == nullptr) return {};
  for (std::filesystem::path folder = data; folder.has_relative_path(); folder = folder.parent_path()) {
    const std::filesystem::path found = folder / "fuzz" / "regressions" / target / name;
    if (std::filesystem::exists(found)) return found.string();
  }
  return {};
}

inline std::vector<char> FuzzRegressionBytes(const std::string& target, const std::string& name) {
  std::ifstream file(FuzzRegression(target, name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace vxtest
