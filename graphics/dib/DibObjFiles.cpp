// The DIB object's BMP and DEX file slots, over the packed-DIB file procedures.
#include "graphics/dib/DibObj.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/DexImage.h"

bool TDibBaseObj::LoadFromFile(const char* FileName) {
  const HGLOBAL block = LoadDIBFile(FileName);
  if (block == 0) return false;
  SetHandle(block);
  return true;
}

bool TDibBaseObj::SaveToFile(const char* FileName) {
  return Handle > 1 && HasImage() && SaveDibToBitmap(FileName, Handle);
}

bool TDibBaseObj::SaveToDexFile(const char* FileName) {
  return Handle > 1 && HasImage() && SaveDibExFile(FileName, Handle, GetAlphaHandle());
}
