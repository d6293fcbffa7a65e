// A component holding one 256-colour logical palette that the controls of
// its owner take their palette handle from.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/vcl/components/Component.h"

class TPaletteObj final : public TComponent {
 public:
  explicit TPaletteObj(TComponent* owner);
  ~TPaletteObj() override;

  // Owned; 0 when there is none.
  HPALETTE Handle() const { return handle_; }
  // Releases the own palette and keeps a copy of palette (0 keeps none).
  void SetHandle(HPALETTE palette);
  // Tells every control owned by this object's owner (CM_PALETTEOBJCHANGED),
  // then fires OnChange.
  void Changed();

  TNotifyEvent OnChange;

 private:
  void ReleasePalette();
  HPALETTE handle_ = 0;
};

// A new 256-entry palette (version $300) with the same entries; 0 when the
// source does not yield 256 entries. The caller owns it.
HPALETTE DuplicatePalette(HPALETTE palette);
