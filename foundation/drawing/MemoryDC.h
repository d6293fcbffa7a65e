// A memory device context compatible with another (the screen's for 0),
// deleted at the end of its scope. Declared before the TSelection that puts
// a bitmap into it, it outlives the selection, so the bitmap is out of the
// context before the context goes.
#pragma once

#include "platform/gdi/Gdi.h"

class TMemoryDC final {
 public:
  explicit TMemoryDC(HDC compatibleWith = 0) : dc_(CreateCompatibleDC(compatibleWith)) {}
  ~TMemoryDC() {
    if (dc_ != 0) DeleteDC(dc_);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;

  HDC get() const { return dc_; }

 private:
  HDC dc_;
};
