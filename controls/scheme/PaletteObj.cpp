/*
 * Owns one GDI palette, copied from a given handle or built from the colour table of an image's
 * bitmap, and announces a change of image to its owner's components. A new palette is in place
 * before Changed runs, because the receivers read Handle while the message is being performed.
 */
#include "controls/scheme/PaletteObj.h"

#include "controls/scheme/PaletteMessages.h"
#include "platform/vcl/controls/pictures/Image.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr UINT kPaletteEntries = 256;

// Laid out like LOGPALETTE but with room for all 256 entries, which is what makes the cast in
// Create work.
struct TFullPalette {
  WORD palVersion = kPaletteVersion;
  WORD palNumEntries = kPaletteEntries;
  PALETTEENTRY palPalEntry[kPaletteEntries];
  HPALETTE Create() const { return CreatePalette(reinterpret_cast<const LOGPALETTE*>(this)); }
};

// The colour table of a bitmap of 256 colours as a new palette; 0 for any
// other bitmap.
HPALETTE PaletteOfBitmap(HBITMAP bitmap) {
  struct {
    BITMAPINFOHEADER header{};
    RGBQUAD colors[kPaletteEntries];
  } info;
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  // The bit count starts at zero, so this first call fills in the header alone. With the count
  // then known to be 8, the second call can fetch the colour table as well.
  if (GetDIBits(0, bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == 0 ||
      info.header.biBitCount != 8)
    return 0;
  if (GetDIBits(0, bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == 0)
    return 0;
  TFullPalette palette;
  for (UINT i = 0; i < kPaletteEntries; ++i)
    palette.palPalEntry[i] = {info.colors[i].rgbRed, info.colors[i].rgbGreen, info.colors[i].rgbBlue, 0};
  return palette.Create();
}

// The bitmap an image holds; 0 when it holds none or another kind of picture.
HBITMAP BitmapOfImage(const TImage* image) {
  const auto* bitmap = image != nullptr ? dynamic_cast<const TBitmap*>(image->Picture()->Graphic()) : nullptr;
  return bitmap != nullptr ? bitmap->Handle() : 0;
}

}  // namespace

HPALETTE DuplicatePalette(HPALETTE palette) {
  TFullPalette copy;
  // A shorter palette is refused: one of 16 colours returns 16, and the other 240 entries of the
  // copy would be unset.
  if (palette == 0 || GetPaletteEntries(palette, 0, kPaletteEntries, copy.palPalEntry) != kPaletteEntries)
    return 0;
  return copy.Create();
}

TPaletteObj::TPaletteObj(TComponent* owner) : TComponent(owner) {}

TPaletteObj::~TPaletteObj() { ReleasePalette(); }

void TPaletteObj::ReleasePalette() {
  if (handle_ != 0 && !DeleteObject(handle_)) MessageBoxW(0, u"Error", u"Check", MB_OK);
  // Zeroed even when the deletion failed, so a handle is never deleted twice.
  handle_ = 0;
}

// Sends no message; controls pick up the new handle once Changed is called.
void TPaletteObj::SetHandle(HPALETTE palette) {
  ReleasePalette();
  handle_ = DuplicatePalette(palette);
}

void TPaletteObj::SetSourceImage(TImage* image) {
  if (sourceImage_ != nullptr) sourceImage_->RemoveFreeNotification(this);
  sourceImage_ = image;
  if (image != nullptr) image->FreeNotification(this);
  ReleasePalette();
  if (const HBITMAP bitmap = BitmapOfImage(image)) handle_ = PaletteOfBitmap(bitmap);
  Changed();
}

void TPaletteObj::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove || component != sourceImage_) return;
  sourceImage_ = nullptr;
  ReleasePalette();
  Changed();
}

void TPaletteObj::Changed() {
  if (TComponent* owner = Owner()) {
    for (int i = 0; i < owner->ComponentCount(); ++i)
      owner->Components(i)->Perform(CM_PALETTEOBJCHANGED, 0, LPARAM(this));
  }
  if (OnChange) OnChange(this);
}
