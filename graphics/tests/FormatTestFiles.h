// Files for the file-format tests: a private folder per test process, and
// whole-file reading and writing.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

class TTestFolder final {
 public:
  TTestFolder()
      : root_(std::filesystem::temp_directory_path() / ("vx_formats_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_);
  }
  ~TTestFolder() { std::filesystem::remove_all(root_); }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;

  std::string Path(const std::string& leaf) const { return (root_ / leaf).string(); }
  // Writes the bytes as a file of the folder and returns its path.
  std::string Write(const std::vector<BYTE>& bytes, const std::string& leaf = "file") const;

 private:
  std::filesystem::path root_;
};

inline void WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::string TTestFolder::Write(const std::vector<BYTE>& bytes, const std::string& leaf) const {
  const std::string path = Path(leaf);
  WriteFileBytes(path, bytes);
  return path;
}

// Read in one go: a library of a megabyte is read often in some tests.
inline std::vector<BYTE> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<BYTE> bytes(std::size_t(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

inline void Append32(std::vector<BYTE>& bytes, DWORD value) {
  const std::size_t at = bytes.size();
  bytes.resize(at + 4);
  le::Put32(&bytes[at], value);
}

inline void Append16(std::vector<BYTE>& bytes, WORD value) {
  const std::size_t at = bytes.size();
  bytes.resize(at + 2);
  le::Put16(&bytes[at], value);
}

inline void AppendBytes(std::vector<BYTE>& bytes, const std::vector<BYTE>& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

// The bytes of a block, as many as it holds.
inline std::vector<BYTE> BlockBytes(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes == nullptr) return {};
  std::vector<BYTE> copy(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}
