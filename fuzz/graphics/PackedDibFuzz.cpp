// Packed DIBs handed in as blocks: checked, drawn onto a device context and
// taken into DIB objects.
#include <memory>

#include "fuzz/FuzzTargets.h"
#include "graphics/device/PackedDibDrawing.h"
#include "graphics/dib/DibObj.h"
#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/PackedDib.h"
#include "graphics/formats/PackedDibCheck.h"
#include "platform/base/GlobalMemory.h"
#include "testsupport/platform/DibCanvas.h"

VX_FUZZ_TARGET(PackedDib)(const std::uint8_t* data, std::size_t size) {
  TPackedDibLayout layout;
  // The answer is not used: the drawing below goes ahead on refused bytes too, so each drawing
  // call has to cope with a broken block by itself.
  CheckPackedDib(data, size, layout);
  const HGLOBAL block = BlockOfBytes({data, size});
  if (block == 0) return 0;
  {
    DibCanvas canvas(32, 32);
    PutDIB(canvas.dc(), 0, 0, block, 0);
    PutDIBStr(canvas.dc(), 2, 3, 20, 7, block, 0);
    AdvPutDIBStr(canvas.dc(), 1, 1, 30, 30, block, 1, 1, 5, 5, 0);
    StretchDIBToRect(canvas.dc(), 0, 0, 31, 31, block, 0);
  }
  // Fills the layout again, this time from the block. When that fails, the bit count in it means
  // nothing, so 24 is passed instead and the object maker still gets to see the bad block.
  const bool sound = PackedDibLayout(block, layout);
  std::unique_ptr<TDibBaseObj> picture(MakeDibObject(sound ? layout.BitCount : 24, block, 0));
  if (picture && picture->Width > 0) picture->GetPixelEx(0, picture->Height - 1);
  return 0;
}
