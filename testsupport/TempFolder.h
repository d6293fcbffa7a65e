// A fresh folder of the test's own below the system's temporary folder
// (TMPDIR), removed with everything in it when the object goes: tests run
// side by side and again and again, and leave nothing behind.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class TTempFolder final {
 public:
  explicit TTempFolder(const std::string& prefix = "vxtest") {
    std::error_code unknown;
    const std::filesystem::path base = std::filesystem::temp_directory_path(unknown);
    std::string pattern = ((unknown ? std::filesystem::path("/tmp") : base) / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TTempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // Empty when the folder could not be made.
  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  std::string operator/(const std::string& name) const { return Path(name); }

 private:
  std::string path_;
};
