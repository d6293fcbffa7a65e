// Files on a disk that fails.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/files/Streams.h"

// Every read, write and seek throws.
class TFailingStream final : public TStream {
 public:
  std::int32_t Read(void*, std::int32_t) override { throw EReadError("the disk failed"); }
  std::int32_t Write(const void*, std::int32_t) override { throw EWriteError("the disk failed"); }
  std::int64_t Seek(std::int64_t, TSeekOrigin) override { throw EReadError("the disk failed"); }
  void SetSize(std::int64_t) override { throw EWriteError("the disk failed"); }
};

// The bytes of a file of which only the first Readable can be read: a read
// gives what lies before them and fails beyond.
class TFailingFrom final : public TMemoryStream {
 public:
  TFailingFrom(const std::vector<BYTE>& Bytes, std::int64_t Readable) : readable_(Readable) {
    WriteBuffer(Bytes.data(), static_cast<std::int32_t>(Bytes.size()));
  }
  std::int32_t Read(void* Buffer, std::int32_t Count) override {
    const std::int64_t left = readable_ - Position();
    if (left <= 0) throw EReadError("the disk failed");
    return TMemoryStream::Read(Buffer, static_cast<std::int32_t>(std::min<std::int64_t>(Count, left)));
  }

 private:
  std::int64_t readable_;
};
