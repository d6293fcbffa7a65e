// A caller's BITMAPINFO and pixels in the calls that draw or set them. The
// first 13 bytes are the call's values: destination x, y, width, height and
// source x, y, width, height (signed bytes), the call (0 StretchDIBits,
// 1 SetDIBitsToDevice, 2 DrawDibDraw, 3 CreateDIBitmap, 4 SetDIBits), the
// colour usage, the first scan line, the scan line count and the raster
// operation. The rest is the BITMAPINFO; the pixels follow from it.
#include <algorithm>
#include <array>

#include "fuzz/FuzzTargets.h"
#include "platform/gdi/bitmaps/DibFormat.h"
#include "platform/gdi/bitmaps/DrawDib.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

// The largest header and a full colour table: what a caller's BITMAPINFO
// can be asked to hold, so reads up to there are the caller's to answer for.
constexpr std::size_t kLargestInfo = 124 + 256 * 4;
// Pictures beyond this many pixel bytes are not drawn, to keep runs short.
constexpr std::size_t kMaxImageBytes = 1 << 22;
constexpr std::array<DWORD, 4> kRops = {SRCCOPY, SRCINVERT, SRCAND, BLACKNESS};

struct Call {
  int x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight;
  int kind;
  UINT usage;
  UINT startScan, scanLines;
  DWORD rop;
};

Call ReadCall(vxfuzz::Input& input) {
  Call call;
  for (int* value : {&call.x, &call.y, &call.width, &call.height, &call.sourceX, &call.sourceY,
                     &call.sourceWidth, &call.sourceHeight})
    *value = std::int8_t(input.Byte());
  call.kind = input.Byte() % 5;
  call.usage = input.Byte() & 1;
  call.startScan = input.Byte();
  call.scanLines = input.Byte();
  call.rop = kRops[input.Byte() % kRops.size()];
  return call;
}

void Run(const Call& call, const BITMAPINFO* info, const BYTE* bits, HDC dc) {
  switch (call.kind) {
    case 0:
      StretchDIBits(dc, call.x, call.y, call.width, call.height, call.sourceX, call.sourceY, call.sourceWidth,
                    call.sourceHeight, bits, info, call.usage, call.rop);
      break;
    case 1:
      SetDIBitsToDevice(dc, call.x, call.y, DWORD(call.width), DWORD(call.height), call.sourceX, call.sourceY,
                        call.startScan, call.scanLines, bits, info, call.usage);
      break;
    case 2: {
      const HDRAWDIB drawDib = DrawDibOpen();
      DrawDibDraw(drawDib, dc, call.x, call.y, call.width, call.height, &info->bmiHeader, bits, call.sourceX,
                  call.sourceY, call.sourceWidth, call.sourceHeight, 0);
      DrawDibClose(drawDib);
      break;
    }
    case 3:
      DeleteObject(CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits, info, call.usage));
      break;
    default: {
      const HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
      SetDIBits(dc, bitmap, call.startScan, call.scanLines, bits, info, call.usage);
      DeleteObject(bitmap);
      break;
    }
  }
}

}  // namespace

VX_FUZZ_TARGET(DibInfo)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const Call call = ReadCall(input);
  std::vector<BYTE> infoBytes(input.Rest(), input.Rest() + input.RestSize());
  if (infoBytes.size() < sizeof(BITMAPINFOHEADER)) return 0;
  const std::size_t given = infoBytes.size();
  infoBytes.resize(std::max(given, kLargestInfo));
  const auto* info = reinterpret_cast<const BITMAPINFO*>(infoBytes.data());
  DibLayout layout;
  const std::size_t imageBytes = ReadDibLayout(info, call.usage, nullptr, layout) ? layout.ImageSize() : 0;
  if (imageBytes > kMaxImageBytes) return 0;
  // The pixels: the input's bytes over and over.
  std::vector<BYTE> bits(std::max<std::size_t>(imageBytes, 1));
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = infoBytes[i % given];
  DibCanvas canvas(32, 32);
  Run(call, info, bits.data(), canvas.dc());
  return 0;
}
