/*
 * Builds an object around two memory blocks, handing over the colour first because the alpha plane
 * is judged against the picture's size.
 */
#include "graphics/dib/DibObjFromBlocks.h"

#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"

TDibBaseObj* MakeDibObject(DWORD BitCount, HGLOBAL Color, HGLOBAL Alpha) {
  if (BitCount == 0) {
    GlobalFree(Color);
    GlobalFree(Alpha);
    return nullptr;
  }
  TDibBaseObj* object =
      BitCount == 8 ? static_cast<TDibBaseObj*>(new TDib8Bits) : static_cast<TDibBaseObj*>(new TDib24Bits);
  object->SetHandle(Color);
  if (Alpha == 0) return object;
  // Handle 0 here means there is no picture for alpha to match.
  if (object->Handle == 0)
    GlobalFree(Alpha);
  else
    object->SetAlphaHandle(Alpha);
  return object;
}
