// Cursor resources: the bytes as an RT_CURSOR image (hot spot and picture).
#include <cstddef>
#include <cstdint>

#include "Cursors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DestroyCursor(vxwin::CursorFromImage(data, DWORD(size)));
  return 0;
}
