#include "controls/scheme/PaletteObj.h"

#include "controls/scheme/PaletteMessages.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr UINT kPaletteEntries = 256;

}  // namespace

HPALETTE DuplicatePalette(HPALETTE palette) {
  struct {
    WORD palVersion = kPaletteVersion;
    WORD palNumEntries = kPaletteEntries;
    PALETTEENTRY palPalEntry[kPaletteEntries];
  } copy;
  if (palette == 0 || GetPaletteEntries(palette, 0, kPaletteEntries, copy.palPalEntry) != kPaletteEntries)
    return 0;
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&copy));
}

TPaletteObj::TPaletteObj(TComponent* owner) : TComponent(owner) {}

TPaletteObj::~TPaletteObj() { ReleasePalette(); }

void TPaletteObj::ReleasePalette() {
  if (handle_ != 0 && !DeleteObject(handle_)) MessageBoxW(0, u"Error", u"Check", MB_OK);
  handle_ = 0;
}

void TPaletteObj::SetHandle(HPALETTE palette) {
  ReleasePalette();
  handle_ = DuplicatePalette(palette);
}

void TPaletteObj::Changed() {
  if (TComponent* owner = Owner()) {
    for (int i = 0; i < owner->ComponentCount(); ++i)
      owner->Components(i)->Perform(CM_PALETTEOBJCHANGED, 0, LPARAM(this));
  }
  if (OnChange) OnChange(this);
}
