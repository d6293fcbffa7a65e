// Streams with the class library's semantics: Read and Write move what they
// can and return the count; ReadBuffer and WriteBuffer move everything or
// throw EReadError / EWriteError.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EReadError final : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EWriteError final : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFOpenError final : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFCreateError final : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

class TStream {
 public:
  virtual ~TStream() = default;

  virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
  virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual void SetSize(std::int64_t size) = 0;

  void ReadBuffer(void* buffer, std::int32_t count);
  void WriteBuffer(const void* buffer, std::int32_t count);

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, soBeginning); }
  std::int64_t Size();

  // Copies count bytes from the source's position; count 0 copies the whole
  // source from its start. Returns the count copied.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

class TMemoryStream : public TStream {
 public:
  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t size) override;

  BYTE* Memory() { return data_.data(); }
  const BYTE* Memory() const { return data_.data(); }
  void Clear();
  void LoadFromStream(TStream& source);
  void SaveToStream(TStream& target);
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);

 private:
  std::vector<BYTE> data_;
  std::int64_t position_ = 0;
};

// Open modes: one access mode, optionally or-ed with a share mode (sharing is
// not enforced here). fmCreate creates or truncates for reading and writing.
constexpr WORD fmOpenRead = 0x0000;
constexpr WORD fmOpenWrite = 0x0001;
constexpr WORD fmOpenReadWrite = 0x0002;
constexpr WORD fmShareCompat = 0x0000;
constexpr WORD fmShareExclusive = 0x0010;
constexpr WORD fmShareDenyWrite = 0x0020;
constexpr WORD fmShareDenyRead = 0x0030;
constexpr WORD fmShareDenyNone = 0x0040;
constexpr WORD fmCreate = 0xFFFF;

class TFileStream : public TStream {
 public:
  // The name may use '\' and any letter case (see FileNames.h). Throws
  // EFOpenError or EFCreateError when the file cannot be had.
  TFileStream(const std::string& fileName, WORD mode);
  // Takes over a descriptor open for reading and writing on the named file.
  TFileStream(int handle, std::string fileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  void SetSize(std::int64_t size) override;

  const std::string& FileName() const { return fileName_; }
  int Handle() const { return fd_; }
  // Closes the file now and tells whether the system took every write
  // (false, errno kept, when it reports a failure). Reads and writes after
  // it move nothing.
  bool Close();

 private:
  std::string fileName_;
  int fd_ = -1;
  std::int64_t position_ = 0;
};
