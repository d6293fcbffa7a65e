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

#include "testsupport/equations/FractionFormula.h"
#include "testsupport/modules/ModuleAbi.h"
#include "ui/eqwire/EquationInterface.h"

uint32_t AbiCanvasMake(int width, int height, int dpi);
int AbiCanvasInk(void);
int AbiCanvasSavePng(const char* path);
void AbiCanvasFree(void);

#define BIND(name) name##Proc* name = (name##Proc*)AbiSymbol(library, #name)

int main(int argc, char** argv) {
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  ABI_EXPECT(AbiTable(library)->count == 51);

  BIND(eqCreateEquation);
  BIND(eqFreeEquation);
  BIND(eqImportFrom);
  BIND(eqExportTo);
  BIND(eqSetFontID);
  BIND(eqGetFontID);
  BIND(eqSetFontSize);
  BIND(eqSetCanvas);
  BIND(eqSetColor);
  BIND(eqInvalidate);
  BIND(eqSetBasePoint);
  BIND(eqDraw);
  BIND(eqGetWidth);
  BIND(eqGetCount);
  BIND(eqGetRegion);
  BIND(eqGetDataSize);
  BIND(eqSaveToBuffer);
  BIND(eqLoadFromBuffer);
  BIND(eqLoadFromBufferSized);
  BIND(eqSaveToFile);
  BIND(eqLoadFromFile);
  BIND(eqGetTextTo);
  BIND(eqGetItem);
  BIND(GetEquationCode);
  BIND(DrawSpecText);
  BIND(DrawSpecTextDC);
  BIND(SetSpecTextColor);
  if (AbiResult() != 0) return 1;

  const uint32_t dc = AbiCanvasMake(240, 150, 96);
  EqHandle eq = eqCreateEquation();
  ABI_EXPECT(eq != 0);
  int32_t pos = 1;
  eqImportFrom(eq, kFractionFormula, &pos);
  ABI_EXPECT(pos == (int32_t)sizeof kFractionFormula);
  ABI_EXPECT(eqGetCount(eq) == 2);
  ABI_EXPECT(eqGetItem(eq, 2) == 0);
  char exported[256];
  pos = 1;
  ABI_EXPECT(eqExportTo(eq, exported, &pos) == (int32_t)strlen(kFractionFormula));
  ABI_EXPECT(strcmp(exported, kFractionFormula) == 0);

  EqFontRecord font;
  memset(&font, 0, sizeof font);
  strcpy(font.Name, "VX Test Fixed");
  font.Size = 12;
  eqSetFontID(eq, font);
  eqSetFontSize(eq, 20);
  EqFontRecord back;
  eqGetFontID(&back, eq);
  ABI_EXPECT(strcmp(back.Name, "VX Test Fixed") == 0 && back.Size == 20);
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

  EqHandle fromBuffer = eqCreateEquation();
  EqHandle fromOldExport = eqCreateEquation();
  EqHandle fromFile = eqCreateEquation();
  eqLoadFromBufferSized(fromBuffer, buffer, (uint32_t)size);
  eqLoadFromBuffer(fromOldExport, buffer);
  ABI_EXPECT(eqLoadFromFile(fromFile, path));
  const EqHandle loaded[3] = {fromBuffer, fromOldExport, fromFile};
  for (int i = 0; i < 3; ++i) {
    ABI_EXPECT(eqGetCount(loaded[i]) == 2);
    eqGetFontID(&back, loaded[i]);
    ABI_EXPECT(back.Size == 20);
    eqSetCanvas(loaded[i], dc);
    eqSetColor(loaded[i], i == 2 ? 0x00AA00 : 0xAA0000);
    eqInvalidate(loaded[i]);
    eqSetBasePoint(loaded[i], 10 + 110 * (i / 2), 80 + 50 * (i % 2));
    ABI_EXPECT(eqGetWidth(loaded[i]) == eqGetWidth(eq));
    if (i != 1) eqDraw(loaded[i]);
  }
  EqRect region;
  eqGetRegion(&region, fromFile);
  ABI_EXPECT(region.left == 120);

  /* Special text: "x" and a marked "2" measured on one line, then drawn in
     the top-right corner; no editor window gives no block. */
  static const char16_t kSpecial[] = {'x', '~', 'M', '2', '~', 'M', 0};
  SetSpecTextColor(0x9400BE, 0x0036C2);
  EqRect line = {150, 4, 240, 0};
  const int32_t measured = DrawSpecTextDC(dc, &line, kSpecial, SPECTEXT_ONE_LINE | SPECTEXT_MEASURE_ONLY);
  ABI_EXPECT((measured & 0xFFFF) > 0 && line.right > 150);
  const int inkBefore = AbiCanvasInk();
  line.right = 240;
  ABI_EXPECT(DrawSpecTextDC(dc, &line, kSpecial, SPECTEXT_ONE_LINE) == measured);
  ABI_EXPECT(AbiCanvasInk() > inkBefore);
  ABI_EXPECT(DrawSpecText(NULL, &line, kSpecial, SPECTEXT_ONE_LINE) == 0);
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
