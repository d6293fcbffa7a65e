// The drawn form pictures as the screens take them: picture buttons, whole
// pictures and plain bitmaps, loaded from the program's own resources.
#pragma once

#include <memory>

#include "controls/dex/DexImageStrip.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "ui/buttons/DexButton.h"

namespace lessons {

// The picture resource `name` into picture; an empty picture when there is none.
void LoadFormPicture(TDEXBitmap& picture, const char* name);
// A picture strip component owned by owner.
TDEXImage* FormPictureStrip(TComponent* owner, const char* name);
// A 24-bit bitmap of the picture, for controls that take plain bitmaps.
std::unique_ptr<TBitmap> FormBitmap(const char* name);
// A button of four picture cells (normal, pressed, disabled, hot) on parent;
// its hint in the hint window's 8-bit form, Vietnamese letters included.
TDexButton* MakePictureButton(TComponent* owner, TWinControl* parent, const char* picture, int left, int top,
                              const char16_t* hint);

}  // namespace lessons
