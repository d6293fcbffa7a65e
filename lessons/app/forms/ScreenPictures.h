// The drawn form pictures as the screens take them: whole pictures and plain
// bitmaps, loaded from the program's own resources.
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

}  // namespace lessons
