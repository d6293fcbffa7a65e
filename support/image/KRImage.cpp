/*
 * Implements the exported drawing, object and pixel functions over a few shared helpers. A
 * geometry helper packs the coordinates of a call into a callable; DrawLoaded loads a bitmap for
 * one drawing, DrawObject finds one by handle, and both pass it to DrawPicture, which asks the
 * callable for a placement once the picture's size is known. Handles are looked up afresh in each
 * call, and an unknown one gives 0, null or no effect. The list at the end ties the functions to
 * their ordinals.
 */
#include "support/image/KRImage.h"

#include <type_traits>

#include "platform/modules/ModuleExports.h"
#include "support/image/ImageLoading.h"
#include "support/image/KrbFile.h"

namespace {

// Draws a picture in the placement its size gives; 0 without a picture.
template <typename Place>
int DrawPicture(HDC dest, const TArgbBitmap* bitmap, const std::optional<TColorScales>& matrix,
                Place&& place) {
  // The callable runs only past this check, so it is given the size of a real picture.
  if (bitmap == nullptr) return 0;
  DrawArgbBitmap(dest, *bitmap, place(bitmap->Width(), bitmap->Height()), matrix);
  // Tells that there was a picture to draw, not how the drawing itself went.
  return 1;
}

// Loads a picture for one drawing and drops it on return; nothing enters the handle table. The
// colour factors belong to image objects, so none apply here.
template <typename Source, typename Place>
int DrawLoaded(HDC dest, Source source, DWORD mode, Place&& place) {
  std::unique_ptr<TArgbBitmap> bitmap;
  // Chosen at compile time from the deduced type. The match must be exact: an argument of any type
  // other than HGLOBAL takes the file branch.
  if constexpr (std::is_same_v<Source, HGLOBAL>) {
    bitmap = LoadImageBlock(source, mode);
  } else {
    bitmap = LoadImageFile(source, mode);
  }
  return DrawPicture(dest, bitmap.get(), std::nullopt, place);
}

// Borrows the bitmap from the table for the length of the call. The factors are read at each
// drawing, so a change made by a setter shows in the next one. An unknown handle ends here, an
// object without a picture in DrawPicture; both give 0.
template <typename Place>
int DrawObject(HDC dest, HIMAGEOBJ image, Place&& place) {
  const TImageObject* object = FindImageObject(image);
  return object == nullptr ? 0 : DrawPicture(dest, object->Bitmap.get(), object->ColorMatrix(), place);
}

// The callable keeps the pointer and reads the rectangle only when a picture has loaded. Callers
// therefore rule out null first, and the rectangle has to stay valid until the drawing returns.
auto Stretched(const RECT* rect) {
  return [rect](int w, int h) { return StretchedPlacement(*rect, w, h); };
}
auto OwnSize(int x, int y) {
  return [x, y](int w, int h) { return OwnSizePlacement(x, y, w, h); };
}
// Ignores the picture's size: the caller's width and height serve for both the source part and the
// target, so the part is drawn unscaled. With x 10, y 5, sx 2, sy 1 and a size of 2 x 1, source
// columns 2 and 3 of row 1 land on (10, 5) and (11, 5).
auto Part(int x, int y, int sx, int sy, int width, int height) {
  return [=](int, int) { return PartPlacement(x, y, sx, sy, width, height); };
}
// Like Stretched, keeps only the pointer; three points are read from it when the placement is
// made.
auto Parallelogram(const POINT* points) {
  return [points](int w, int h) { return ParallelogramPlacement(points, w, h); };
}

// A null bitmap is stored like any other, so a failed load still gives the caller an object,
// recognisable by its width and height of 0.
HIMAGEOBJ NewImage(std::unique_ptr<TArgbBitmap> bitmap) {
  auto image = std::make_unique<TImageObject>();
  image->Bitmap = std::move(bitmap);
  return AddImageObject(std::move(image));
}

// The pointer to member picks the factor, so one body serves the four getters. The 0 given for an
// unknown handle looks the same as a factor that was set to 0.
float Scale(HIMAGEOBJ image, float TColorScales::*factor) {
  const TImageObject* object = FindImageObject(image);
  return object == nullptr ? 0.0f : object->Scales.*factor;
}

// Stores the value as it comes, without limiting it to 0 to 1, and also for an object that has no
// picture. An unknown handle is passed over silently.
void SetScale(HIMAGEOBJ image, float TColorScales::*factor, float value) {
  if (TImageObject* object = FindImageObject(image)) object->Scales.*factor = value;
}

// Null covers both an unknown handle and an object whose picture did not load. The object still
// owns the bitmap, so the pointer must not be kept or deleted.
TArgbBitmap* BitmapOf(HIMAGEOBJ image) {
  TImageObject* object = FindImageObject(image);
  return object == nullptr ? nullptr : object->Bitmap.get();
}

}  // namespace

// The test for null comes before any loading, since Stretched would read through the pointer
// later.
int DrawImageMode1(HDC dest, const char* fileName, const RECT* rect, DWORD mode) {
  return rect == nullptr ? 0 : DrawLoaded(dest, fileName, mode, Stretched(rect));
}
int DrawImageMode2(HDC dest, const char* fileName, int x, int y, DWORD mode) {
  return DrawLoaded(dest, fileName, mode, OwnSize(x, y));
}
int DrawImageMode3(HDC dest, const char* fileName, int x, int y, int srcX, int srcY, int width, int height,
                   DWORD mode) {
  return DrawLoaded(dest, fileName, mode, Part(x, y, srcX, srcY, width, height));
}
int DrawImageMode4(HDC dest, const char* fileName, int x, int y, int width, int height, DWORD mode) {
  return DrawLoaded(dest, fileName, mode, Part(x, y, 0, 0, width, height));
}
int DrawImageMode5(HDC dest, const char* fileName, const POINT* points, DWORD mode) {
  return points == nullptr ? 0 : DrawLoaded(dest, fileName, mode, Parallelogram(points));
}
// With a null rectangle nothing is loaded, so the block stays with the caller in every mode.
int DrawImageMode6(HDC dest, HGLOBAL block, const RECT* rect, DWORD mode) {
  return rect == nullptr ? 0 : DrawLoaded(dest, block, mode, Stretched(rect));
}
// In mode 0 the drawing uses the block up, because LoadImageBlock frees it; the same block cannot
// be drawn a second time.
int DrawImageMode7(HDC dest, HGLOBAL block, int x, int y, DWORD mode) {
  return DrawLoaded(dest, block, mode, OwnSize(x, y));
}
int DrawImageMode8(HDC dest, HGLOBAL block, int x, int y, int srcX, int srcY, int width, int height,
                   DWORD mode) {
  return DrawLoaded(dest, block, mode, Part(x, y, srcX, srcY, width, height));
}
int DrawImageMode9(HDC dest, HGLOBAL block, int x, int y, int width, int height, DWORD mode) {
  return DrawLoaded(dest, block, mode, Part(x, y, 0, 0, width, height));
}
int DrawImageMode10(HDC dest, HGLOBAL block, const POINT* points, DWORD mode) {
  return points == nullptr ? 0 : DrawLoaded(dest, block, mode, Parallelogram(points));
}

HIMAGEOBJ CreateImageFromFile(const char* fileName, DWORD mode) {
  return NewImage(LoadImageFile(fileName, mode));
}
// The object holds decoded pixels of its own, so a block that stays with the caller may be freed
// as soon as this returns.
HIMAGEOBJ CreateImageFromHandle(HGLOBAL block, DWORD mode) { return NewImage(LoadImageBlock(block, mode)); }
void DeleteImage(HIMAGEOBJ image) { RemoveImageObject(image); }

// 0 stands for an unknown handle as well as for an object without a picture.
int GetImageWidth(HIMAGEOBJ image) {
  const TImageObject* object = FindImageObject(image);
  return object == nullptr ? 0 : object->Width();
}
int GetImageHeight(HIMAGEOBJ image) {
  const TImageObject* object = FindImageObject(image);
  return object == nullptr ? 0 : object->Height();
}

float GetRedValue(HIMAGEOBJ image) { return Scale(image, &TColorScales::Red); }
float GetGreenValue(HIMAGEOBJ image) { return Scale(image, &TColorScales::Green); }
float GetBlueValue(HIMAGEOBJ image) { return Scale(image, &TColorScales::Blue); }
float GetAlphaValue(HIMAGEOBJ image) { return Scale(image, &TColorScales::Alpha); }
void SetRedValue(HIMAGEOBJ image, float value) { SetScale(image, &TColorScales::Red, value); }
void SetGreenValue(HIMAGEOBJ image, float value) { SetScale(image, &TColorScales::Green, value); }
void SetBlueValue(HIMAGEOBJ image, float value) { SetScale(image, &TColorScales::Blue, value); }
void SetAlphaValue(HIMAGEOBJ image, float value) { SetScale(image, &TColorScales::Alpha, value); }

int DrawImage1(HDC dest, HIMAGEOBJ image, const RECT* rect) {
  return rect == nullptr ? 0 : DrawObject(dest, image, Stretched(rect));
}
int DrawImage2(HDC dest, HIMAGEOBJ image, int x, int y) { return DrawObject(dest, image, OwnSize(x, y)); }
int DrawImage3(HDC dest, HIMAGEOBJ image, int x, int y, int srcX, int srcY, int width, int height) {
  return DrawObject(dest, image, Part(x, y, srcX, srcY, width, height));
}
int DrawImage4(HDC dest, HIMAGEOBJ image, int x, int y, int width, int height) {
  return DrawObject(dest, image, Part(x, y, 0, 0, width, height));
}
int DrawImage5(HDC dest, HIMAGEOBJ image, const POINT* points) {
  return points == nullptr ? 0 : DrawObject(dest, image, Parallelogram(points));
}

// Gives the bitmap's own memory, not a copy: pixels written through it are the ones a later
// SaveToKRB stores.
void* LockData(HIMAGEOBJ image) {
  TArgbBitmap* bitmap = BitmapOf(image);
  return bitmap == nullptr ? nullptr : bitmap->LockBits().Scan0;
}

void UnlockData(HIMAGEOBJ image) {
  if (TArgbBitmap* bitmap = BitmapOf(image)) bitmap->UnlockBits();
}

int SaveToKRB(HIMAGEOBJ image, const char* fileName) {
  TArgbBitmap* bitmap = BitmapOf(image);
  if (bitmap == nullptr || fileName == nullptr) return 0;
  // Locks do not nest, so the single unlock below also ends a lock the caller took through
  // LockData. A caller that wants to go on editing has to lock again.
  bitmap->LockBits();
  const bool written = WriteKrbFile(fileName, *bitmap);
  bitmap->UnlockBits();
  return written ? 1 : 0;
}

// clang-format off
#define KRIMAGE_EXPORTS(EXPORT)                                                                                 \
  EXPORT(DrawImageMode1, 1, GUARDED(DrawImageMode1)) EXPORT(DrawImageMode2, 2, GUARDED(DrawImageMode2))         \
  EXPORT(DrawImageMode3, 3, GUARDED(DrawImageMode3)) EXPORT(DrawImageMode4, 4, GUARDED(DrawImageMode4))         \
  EXPORT(DrawImageMode5, 5, GUARDED(DrawImageMode5)) EXPORT(DrawImageMode6, 6, GUARDED(DrawImageMode6))         \
  EXPORT(DrawImageMode7, 7, GUARDED(DrawImageMode7)) EXPORT(DrawImageMode8, 8, GUARDED(DrawImageMode8))         \
  EXPORT(DrawImageMode9, 9, GUARDED(DrawImageMode9)) EXPORT(DrawImageMode10, 10, GUARDED(DrawImageMode10))      \
  EXPORT(CreateImageFromFile, 11, GUARDED(CreateImageFromFile))                                                 \
  EXPORT(CreateImageFromHandle, 12, GUARDED(CreateImageFromHandle)) EXPORT(DeleteImage, 13, GUARDED(DeleteImage)) \
  EXPORT(GetImageWidth, 14, GUARDED(GetImageWidth)) EXPORT(GetImageHeight, 15, GUARDED(GetImageHeight))         \
  EXPORT(GetRedValue, 16, GUARDED(GetRedValue)) EXPORT(GetGreenValue, 17, GUARDED(GetGreenValue))               \
  EXPORT(GetBlueValue, 18, GUARDED(GetBlueValue)) EXPORT(GetAlphaValue, 19, GUARDED(GetAlphaValue))             \
  EXPORT(SetRedValue, 20, GUARDED(SetRedValue)) EXPORT(SetGreenValue, 21, GUARDED(SetGreenValue))               \
  EXPORT(SetBlueValue, 22, GUARDED(SetBlueValue)) EXPORT(SetAlphaValue, 23, GUARDED(SetAlphaValue))             \
  EXPORT(DrawImage1, 24, GUARDED(DrawImage1)) EXPORT(DrawImage2, 25, GUARDED(DrawImage2))                       \
  EXPORT(DrawImage3, 26, GUARDED(DrawImage3)) EXPORT(DrawImage4, 27, GUARDED(DrawImage4))                       \
  EXPORT(DrawImage5, 28, GUARDED(DrawImage5)) EXPORT(LockData, 29, GUARDED(LockData))                           \
  EXPORT(UnlockData, 30, GUARDED(UnlockData)) EXPORT(SaveToKRB, 31, GUARDED(SaveToKRB))
// clang-format on

MODULE_EXPORTS(KRIMAGE_EXPORTS);
