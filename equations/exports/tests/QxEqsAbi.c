/* libqxeqs.so from C, as a host binds it: every export by dlsym, then an
   equation made through the exports from a text form, given a face, a
   size and a DIB's context, laid out and drawn; saved as a buffer and as
   an ".eqf" file, both loaded into new equations and drawn below it, and
   a line of special text drawn beside them. The
   picture is written to equation-c-abi.png in the folder of the second
   argument. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "testsupport/ModuleAbi.h"

typedef uint32_t Eq;
typedef struct {
  char name[129];
  uint8_t bold, italic, underline;
  int32_t size;
} __attribute__((packed)) FontRecord;
typedef struct {
  int32_t left, top, right, bottom;
} Rect;

uint32_t AbiCanvasMake(int width, int height, int dpi);
int AbiCanvasInk(void);
int AbiCanvasSavePng(const char* path);
void AbiCanvasFree(void);

#define BIND(name, result, arguments) result(*name) arguments = (result(*) arguments)AbiSymbol(library, #name)

/* x over 2 beside a root of y, in the text form: a fraction (kind 2) of
   two rows of text (kind 1), then a root (kind 3) without index. */
static const char kFormula[] =
    "0012"
    "0012" "0010" "0010" "0012"
    "0011" "0011" "0010" "0010" "001x"
    "0011" "0011" "0010" "0010" "0012"
    "0013" "0010" "0010" "0012"
    "0011" "0011" "0010" "0010" "001y"
    "0010"
    "0010";

int main(int argc, char** argv) {
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  ABI_EXPECT(AbiTable(library)->count == 51);

  BIND(eqCreateEquation, Eq, (void));
  BIND(eqFreeEquation, void, (Eq));
  BIND(eqImportFrom, void, (Eq, const char*, int32_t*));
  BIND(eqExportTo, int32_t, (Eq, char*, int32_t*));
  BIND(eqSetFontID, void, (Eq, FontRecord));
  BIND(eqGetFontID, void, (FontRecord*, Eq));
  BIND(eqSetFontSize, void, (Eq, int32_t));
  BIND(eqSetCanvas, void, (Eq, uint32_t));
  BIND(eqSetColor, void, (Eq, uint32_t));
  BIND(eqInvalidate, void, (Eq));
  BIND(eqSetBasePoint, void, (Eq, int32_t, int32_t));
  BIND(eqDraw, void, (Eq));
  BIND(eqGetWidth, int32_t, (Eq));
  BIND(eqGetCount, int32_t, (Eq));
  BIND(eqGetRegion, void, (Rect*, Eq));
  BIND(eqGetDataSize, int32_t, (Eq));
  BIND(eqSaveToBuffer, void, (Eq, uint8_t*));
  BIND(eqLoadFromBuffer, void, (Eq, const uint8_t*));
  BIND(eqLoadFromBufferSized, void, (Eq, const uint8_t*, uint32_t));
  BIND(eqSaveToFile, int32_t, (Eq, const char*));
  BIND(eqLoadFromFile, int32_t, (Eq, const char*));
  BIND(eqGetTextTo, int32_t, (Eq, char*));
  BIND(eqGetItem, uint32_t, (Eq, int32_t));
  BIND(GetEquationCode, uint32_t, (uint32_t));
  BIND(DrawSpecText, int32_t, (void*, Rect*, const uint16_t*, int32_t));
  BIND(DrawSpecTextDC, int32_t, (uint32_t, Rect*, const uint16_t*, int32_t));
  BIND(SetSpecTextColor, void, (uint32_t, uint32_t));
  if (AbiResult() != 0) return 1;

  const uint32_t dc = AbiCanvasMake(240, 150, 96);
  Eq eq = eqCreateEquation();
  ABI_EXPECT(eq != 0);
  int32_t pos = 1;
  eqImportFrom(eq, kFormula, &pos);
  ABI_EXPECT(pos == (int32_t)sizeof kFormula);
  ABI_EXPECT(eqGetCount(eq) == 2);
  ABI_EXPECT(eqGetItem(eq, 2) == 0);
  char exported[256];
  pos = 1;
  ABI_EXPECT(eqExportTo(eq, exported, &pos) == (int32_t)strlen(kFormula));
  ABI_EXPECT(strcmp(exported, kFormula) == 0);

  FontRecord font;
  memset(&font, 0, sizeof font);
  strcpy(font.name, "VX Test Fixed");
  font.size = 12;
  eqSetFontID(eq, font);
  eqSetFontSize(eq, 20);
  FontRecord back;
  eqGetFontID(&back, eq);
  ABI_EXPECT(strcmp(back.name, "VX Test Fixed") == 0 && back.size == 20);
  eqSetCanvas(eq, dc);
  eqSetColor(eq, 0x0000FF);
  eqInvalidate(eq);
  eqSetBasePoint(eq, 10, 30);
  eqDraw(eq);
  ABI_EXPECT(eqGetWidth(eq) > 40);
  ABI_EXPECT(AbiCanvasInk() > 0);

  char text[64];
  ABI_EXPECT(eqGetTextTo(eq, NULL) == (int32_t)strlen("/~x~2~\xD6~y~2~"));
  eqGetTextTo(eq, text);
  ABI_EXPECT(strcmp(text, "/~x~2~\xD6~y~2~") == 0);

  const int32_t size = eqGetDataSize(eq);
  uint8_t* buffer = malloc((size_t)size);
  eqSaveToBuffer(eq, buffer);
  char path[256];
  snprintf(path, sizeof path, "/tmp/vx_qxeqs_c_%d.eqf", (int)getpid());
  ABI_EXPECT(eqSaveToFile(eq, path));

  Eq fromBuffer = eqCreateEquation();
  Eq fromOldExport = eqCreateEquation();
  Eq fromFile = eqCreateEquation();
  eqLoadFromBufferSized(fromBuffer, buffer, (uint32_t)size);
  eqLoadFromBuffer(fromOldExport, buffer);
  ABI_EXPECT(eqLoadFromFile(fromFile, path));
  const Eq loaded[3] = {fromBuffer, fromOldExport, fromFile};
  for (int i = 0; i < 3; ++i) {
    ABI_EXPECT(eqGetCount(loaded[i]) == 2);
    eqGetFontID(&back, loaded[i]);
    ABI_EXPECT(back.size == 20);
    eqSetCanvas(loaded[i], dc);
    eqSetColor(loaded[i], i == 2 ? 0x00AA00 : 0xAA0000);
    eqInvalidate(loaded[i]);
    eqSetBasePoint(loaded[i], 10 + 110 * (i / 2), 80 + 50 * (i % 2));
    ABI_EXPECT(eqGetWidth(loaded[i]) == eqGetWidth(eq));
    if (i != 1) eqDraw(loaded[i]);
  }
  Rect region;
  eqGetRegion(&region, fromFile);
  ABI_EXPECT(region.left == 120);

  /* Special text: "x" and a marked "2" measured on one line, then drawn in
     the top-right corner; no editor window gives no block. */
  static const uint16_t kSpecial[] = {'x', '~', 'M', '2', '~', 'M', 0};
  SetSpecTextColor(0x9400BE, 0x0036C2);
  Rect line = {150, 4, 240, 0};
  const int32_t measured = DrawSpecTextDC(dc, &line, kSpecial, 3);
  ABI_EXPECT((measured & 0xFFFF) > 0 && line.right > 150);
  const int inkBefore = AbiCanvasInk();
  line.right = 240;
  ABI_EXPECT(DrawSpecTextDC(dc, &line, kSpecial, 2) == measured);
  ABI_EXPECT(AbiCanvasInk() > inkBefore);
  ABI_EXPECT(DrawSpecText(NULL, &line, kSpecial, 2) == 0);
  ABI_EXPECT(GetEquationCode(0) == 0);

  char picture[512];
  snprintf(picture, sizeof picture, "%s/equation-c-abi.png", argc > 2 ? argv[2] : ".");
  ABI_EXPECT(AbiCanvasSavePng(picture));

  eqFreeEquation(eq);
  ABI_EXPECT(eqGetCount(eq) == 0);
  eqFreeEquation(0);
  for (int i = 0; i < 3; ++i) eqFreeEquation(loaded[i]);
  free(buffer);
  unlink(path);
  AbiCanvasFree();
  return AbiResult();
}
