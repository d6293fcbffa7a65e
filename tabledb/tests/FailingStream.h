// A file on a disk that fails: every read, write and seek throws.
#pragma once

#include "platform/base/Streams.h"

class TFailingStream final : public TStream {
 public:
  std::int32_t Read(void*, std::int32_t) override { throw EReadError("the disk failed"); }
  std::int32_t Write(const void*, std::int32_t) override { throw EWriteError("the disk failed"); }
  std::int64_t Seek(std::int64_t, TSeekOrigin) override { throw EReadError("the disk failed"); }
  void SetSize(std::int64_t) override { throw EWriteError("the disk failed"); }
};
