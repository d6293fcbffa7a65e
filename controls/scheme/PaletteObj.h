// A component holding one 256-colour logical palette that the controls of
// its owner take their palette handle from.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/vcl/components/Component.h"

class TImage;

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
  // The image whose bitmap gave the palette; not owned, nil when none.
  TImage* SourceImage() const { return sourceImage_; }
  // Keeps image and copies the palette of the bitmap it holds (none when
  // it holds no bitmap of 256 colours), then Changed. When the image is
  // freed the palette goes with it.
  void SetSourceImage(TImage* image);

  TNotifyEvent OnChange;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void ReleasePalette();
  HPALETTE handle_ = 0;
  TImage* sourceImage_ = nullptr;
};

// A new 256-entry palette (version $300) with the same entries; 0 when the
// source does not yield 256 entries. The caller owns it.
HPALETTE DuplicatePalette(HPALETTE palette);
