/*
 * Loads drawn pictures from the program's resources, with LoadFormPicture as the one path for both
 * the strip component and the plain bitmap.
 */
#include "lessons/app/forms/ScreenPictures.h"

#include "controls/dex/DexPicture.h"
#include "controls/dex/WideEntities.h"
#include "lessons/screens/PictureForm.h"

namespace lessons {

namespace {

// The form pictures are resources of the program itself.
constexpr HMODULE kProgram = 0;

}  // namespace

void LoadFormPicture(TDEXBitmap& picture, const char* name) { picture.LoadFromResourceName(kProgram, name); }

TDEXImage* FormPictureStrip(TComponent* owner, const char* name) {
  // The strip belongs to the given owner, so callers don't delete it.
  auto* strip = new TDEXImage(owner);
  LoadFormPicture(*strip->DEXBitmap(), name);
  return strip;
}

std::unique_ptr<TBitmap> FormBitmap(const char* name) {
  TDEXBitmap picture;
  LoadFormPicture(picture, name);
  auto bitmap = std::make_unique<TBitmap>();
  // The bitmap takes the picture's size before drawing, so the whole picture fits on its canvas.
  bitmap->SetSize(picture.GetWidth(), picture.GetHeight());
  DrawDexBitmap(picture, *bitmap->Canvas(), 0, 0);
  return bitmap;
}

}  // namespace lessons
