/* libkrimage.so from C, as a user binds it: every export by dlsym, a TGA
   and a KRB picture loaded and drawn into a DIB, the bits locked and a KRB
   file written. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "testsupport/modules/ModuleAbi.h"

/* Declared by hand: C linkage carries no types, so a changed signature on the other side would
   link all the same and fail only at run time. */
uint32_t AbiCanvasDC(int width, int height);
uint32_t AbiCanvasPixel(int x, int y);
void AbiCanvasFree(void);

/* The caller's own rectangle, in the field order and widths of the Windows RECT. DrawImage1 gets
   its address, so the layout is part of the ABI. */
typedef struct {
  int32_t left, top, right, bottom;
} Rect;

/* A failed open counts as a failed expectation; the && keeps fwrite, and the if keeps fclose, from
   a null stream. */
static void WriteFile(const char* path, const uint8_t* bytes, size_t size) {
  FILE* file = fopen(path, "wb");
  ABI_EXPECT(file != NULL && fwrite(bytes, 1, size, file) == size);
  if (file != NULL) fclose(file);
}

int main(int argc, char** argv) {
  (void)argc;
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  ABI_EXPECT(AbiTable(library)->count == 31);

  uint32_t (*createFromFile)(const char*, uint32_t) =
      (uint32_t(*)(const char*, uint32_t))AbiSymbol(library, "CreateImageFromFile");
  int32_t (*width)(uint32_t) = (int32_t(*)(uint32_t))AbiSymbol(library, "GetImageWidth");
  int32_t (*drawImage1)(uint32_t, uint32_t, const Rect*) =
      (int32_t(*)(uint32_t, uint32_t, const Rect*))AbiSymbol(library, "DrawImage1");
  int32_t (*drawMode2)(uint32_t, const char*, int32_t, int32_t, uint32_t) =
      (int32_t(*)(uint32_t, const char*, int32_t, int32_t, uint32_t))AbiSymbol(library, "DrawImageMode2");
  void (*setAlpha)(uint32_t, float) = (void (*)(uint32_t, float))AbiSymbol(library, "SetAlphaValue");
  float (*getAlpha)(uint32_t) = (float (*)(uint32_t))AbiSymbol(library, "GetAlphaValue");
  void* (*lockData)(uint32_t) = (void* (*)(uint32_t))AbiSymbol(library, "LockData");
  void (*unlockData)(uint32_t) = (void (*)(uint32_t))AbiSymbol(library, "UnlockData");
  int32_t (*saveKrb)(uint32_t, const char*) =
      (int32_t(*)(uint32_t, const char*))AbiSymbol(library, "SaveToKRB");
  void (*deleteImage)(uint32_t) = (void (*)(uint32_t))AbiSymbol(library, "DeleteImage");
  /* A failure recorded so far ends the run before anything is called through the pointers. */
  if (AbiResult() != 0) return 1;

  /* A 2 x 1 bottom-up 24-bit TGA: red, blue. */
  const uint8_t tga[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 0, 0, 255, 255, 0, 0};
  /* A 1 x 1 KRB picture: opaque green. */
  const uint8_t krb[] = {0x79, 0x36, 0x81, 0x18, 1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 255, 0, 255};
  char tgaPath[64], krbPath[64], savedPath[64];
  snprintf(tgaPath, sizeof tgaPath, "/tmp/vx_krimage_c_%d.tga", (int)getpid());
  snprintf(krbPath, sizeof krbPath, "/tmp/vx_krimage_c_%d.krb", (int)getpid());
  snprintf(savedPath, sizeof savedPath, "/tmp/vx_krimage_c_%d_saved.krb", (int)getpid());
  WriteFile(tgaPath, tga, sizeof tga);
  WriteFile(krbPath, krb, sizeof krb);

  const uint32_t dc = AbiCanvasDC(8, 4);
  /* The second argument goes with the format: 1 for the TGA here, 2 for the KRB file below. */
  const uint32_t image = createFromFile(tgaPath, 1);
  ABI_EXPECT(width(image) == 2);
  /* The 2 x 1 picture is stretched to 4 x 2, so each source pixel covers a 2 x 2 square: (0, 0) is
     red and (3, 1) blue. AbiCanvasPixel gives 0xRRGGBB, not the order of a COLORREF. */
  const Rect rect = {0, 0, 4, 2};
  ABI_EXPECT(drawImage1(dc, image, &rect) == 1);
  ABI_EXPECT(AbiCanvasPixel(0, 0) == 0xFF0000);
  ABI_EXPECT(AbiCanvasPixel(3, 1) == 0x0000FF);
  ABI_EXPECT(drawMode2(dc, krbPath, 5, 3, 2) == 1);
  ABI_EXPECT(AbiCanvasPixel(5, 3) == 0x00FF00);
  setAlpha(image, 0.5f);
  ABI_EXPECT(getAlpha(image) == 0.5f);

  uint32_t* bits = (uint32_t*)lockData(image);
  ABI_EXPECT(bits != NULL && bits == lockData(image));
  if (bits != NULL) {
    /* The TGA has no alpha, so the loader makes the pixel opaque; the 0.5 set above does not show
       in the bits. */
    ABI_EXPECT(bits[0] == 0xFFFF0000u);
    /* Four different bytes, so a swapped channel or colours scaled by alpha would show after the
       save and reload. */
    bits[1] = 0x80010203u;
  }
  unlockData(image);
  ABI_EXPECT(saveKrb(image, savedPath) == 1);
  const uint32_t saved = createFromFile(savedPath, 2);
  ABI_EXPECT(width(saved) == 2);
  uint32_t* savedBits = (uint32_t*)lockData(saved);
  ABI_EXPECT(savedBits != NULL && savedBits[1] == 0x80010203u);
  deleteImage(saved);
  deleteImage(image);
  /* A deleted handle has to answer with width 0, and deleting handle 0 has to do no harm. */
  ABI_EXPECT(width(image) == 0);
  deleteImage(0);

  AbiCanvasFree();
  unlink(tgaPath);
  unlink(krbPath);
  unlink(savedPath);
  return AbiResult();
}
