/*
 * Holds a DEX picture as a reference-counted DIB object and moves it between streams, files,
 * resources and other bitmaps. The loading methods drop the old picture, read a colour and an
 * alpha block, and let TakeImage turn them into the held object; afterwards Changed reports the
 * result, whether or not a picture came of it. Assigning shares the object instead of copying
 * pixels.
 */
#include "controls/dex/DexBitmap.h"

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/exports/DibObjectExports.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileReplacement.h"
#include "platform/modules/Resources.h"

TDEXBitmap::~TDEXBitmap() = default;

void TDEXBitmap::FreeDib() { dib_.reset(); }

void TDEXBitmap::TakeImage(DWORD BitCount, HGLOBAL Color, HGLOBAL Alpha) {
  // A picture of another depth, such as 4 bits, ends here: no object takes its blocks, so they are
  // freed.
  if (BitCount != 8 && BitCount != 24) {
    if (Color != 0) GlobalFree(Color);
    if (Alpha != 0) GlobalFree(Alpha);
    return;
  }
  TDibBaseObj* dib = MakeDibObject(BitCount, Color, Alpha);
  // IsEmpty tests only the pointer, so an object without a handle must not be kept.
  if (dib != nullptr && dib->Handle == 0) {
    FreeDibObject(dib);
    dib = nullptr;
  }
  if (dib != nullptr) dib_.reset(dib, FreeDibObject);
}

void TDEXBitmap::LoadFromStream(TStream& Stream) {
  FreeDib();
  HGLOBAL color = 0;
  HGLOBAL alpha = 0;
  const DWORD bitCount = LoadDibExFromStream(&Stream, color, alpha);
  TakeImage(bitCount, color, alpha);
  Changed();
}

void TDEXBitmap::SaveToStream(TStream& Stream) const {
  if (IsEmpty()) return;
  SaveDibExToStream(&Stream, dibGetHandle(dib_.get()), dibGetAlphaHandle(dib_.get()));
}

void TDEXBitmap::LoadFromFile(const std::string& Name) {
  // Opening comes first: if it throws, the old picture is still held.
  TFileStream stream(Name, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TDEXBitmap::SaveToFile(const std::string& Name) const {
  TFileReplacement file(Name);
  SaveToStream(file.Stream());
  file.Commit();
}

void TDEXBitmap::LoadFromResourceName(HMODULE Instance, const char* Name) {
  FreeDib();
  const HRSRC resource = FindResourceA(Instance, Name, "DEXBITMAP");
  const HGLOBAL loaded = resource != 0 ? LoadResource(Instance, resource) : 0;
  const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
  // A missing resource skips the decoding, but the picture is already gone, so Changed still runs.
  if (bytes != nullptr) {
    SIZE_T length = SizeofResource(Instance, resource);
    HGLOBAL color = 0;
    HGLOBAL alpha = 0;
    const DWORD bitCount = LoadDibExFromBuffer(bytes, length, color, alpha);
    TakeImage(bitCount, color, alpha);
    FreeResource(loaded);
  }
  Changed();
}

void TDEXBitmap::Clear() {
  FreeDib();
  Changed();
}

int TDEXBitmap::GetWidth() const { return dibGetWidth(dib_.get()); }

int TDEXBitmap::GetHeight() const { return dibGetHeight(dib_.get()); }

BYTE TDEXBitmap::AlphaAt(LONG X, LONG Y) const {
  if (IsEmpty()) return 0;
  TDib8Bits* alpha = dibGetAlphaDib(dib_.get());
  // Tested after IsEmpty, since no picture means 0 but a picture without a plane means opaque.
  if (alpha == nullptr) return 255;
  return static_cast<BYTE>(dibGetPixel(alpha, X, Y));
}

void TDEXBitmap::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TDEXBitmap*>(Source);
  // The cast gives null for a foreign type as well as for nil; only nil may empty the bitmap.
  if (Source != nullptr && other == nullptr) return;
  if (other == this) return;
  dib_ = other != nullptr ? other->dib_ : nullptr;
  Changed();
}

void TDEXBitmap::Changed() {
  if (OnChange) OnChange(this);
}
