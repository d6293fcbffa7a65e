/*
 * Finds a picture resource in a module and turns it into a global memory block or a DIB object.
 * The bitmap loaders share one copy routine with different allocation flags, while the DEX loader
 * decodes straight from the resource's bytes.
 */
#include "graphics/formats/ResourcePictures.h"

#include <span>

#include "graphics/dib/DibObjFromBlocks.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/PackedDib.h"
#include "platform/modules/Resources.h"

namespace {

// RT_BITMAP.
const char* BitmapType() { return MAKEINTRESOURCEA(2); }
constexpr char kDexType[] = "DEXBITMAP";

// Callers test the span's pointer, not its size, for a missing resource. The bytes stay the
// module's and are not freed.
std::span<const BYTE> ResourceBytes(HMODULE module, const char* name, const char* type) {
  const HRSRC resource = FindResourceA(module, name, type);
  if (resource == 0) return {};
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
  if (bytes == nullptr) return {};
  return {bytes, SizeofResource(module, resource)};
}

HGLOBAL CopyBitmapResource(HMODULE module, const char* name, UINT flags) {
  const std::span<const BYTE> bytes = ResourceBytes(module, name, BitmapType());
  return bytes.data() == nullptr ? 0 : BlockOfBytes(bytes, flags);
}

}  // namespace

HGLOBAL LoadResDIB(HMODULE Module, const char* Name) { return CopyBitmapResource(Module, Name, GMEM_FIXED); }

HGLOBAL GetDibPattern(const char* Name) { return CopyBitmapResource(ThisModule(), Name, GHND); }

TDibBaseObj* LoadDexFromResource(HMODULE Module, const char* Name) {
  const std::span<const BYTE> bytes = ResourceBytes(Module, Name, kDexType);
  if (bytes.data() == nullptr) return nullptr;
  const BYTE* pointer = bytes.data();
  SIZE_T length = bytes.size();
  HGLOBAL color = 0, alpha = 0;
  const DWORD bitCount = LoadDibExFromBuffer(pointer, length, color, alpha);
  // A failed decode's bit count of 0 becomes 24 here, so an unreadable image still yields an
  // object.
  return MakeDibObject(bitCount == 8 ? 8 : 24, color, alpha);
}
