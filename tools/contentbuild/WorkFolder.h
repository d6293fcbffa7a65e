// A fresh folder below /tmp for the files of one build step, removed with
// everything in it when the object goes: the steps run again and again and
// leave nothing behind.
#pragma once

#include <string>

namespace contentbuild {

class TWorkFolder final {
 public:
  // Throws std::runtime_error when no folder can be made.
  explicit TWorkFolder(const std::string& prefix);
  ~TWorkFolder();
  TWorkFolder(const TWorkFolder&) = delete;
  TWorkFolder& operator=(const TWorkFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace contentbuild
