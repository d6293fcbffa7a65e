/* libqxgdi.so from C, as a user binds it: every export by dlsym, then a DIB
   made, drawn, saved as DEX, loaded again, read and freed. */
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include "testsupport/modules/ModuleAbi.h"

/* Checks that a plain C program can bind the library by name and run a DIB through its whole life.
   The handle is opaque here: it comes from one export and is only passed to others. Each symbol is
   cast to a hand-written signature, which must match the export since dlsym carries no types. */
typedef void* Dib;
#define RGB(r, g, b) ((uint32_t)(r) | ((uint32_t)(g) << 8) | ((uint32_t)(b) << 16))

int main(int argc, char** argv) {
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  /* Ordinals run from 1 to 201 with 7, 10 and 16 unused: 201 - 3 = 198. */
  ABI_EXPECT(AbiTable(library)->count == 198);

  Dib (*create)(uint32_t) = (Dib(*)(uint32_t))AbiSymbol(library, "CreateDibObject");
  void (*setAttributes)(Dib, int32_t, int32_t) =
      (void (*)(Dib, int32_t, int32_t))AbiSymbol(library, "dibSetAttributes");
  void (*bar)(Dib, int32_t, int32_t, int32_t, int32_t, uint32_t) =
      (void (*)(Dib, int32_t, int32_t, int32_t, int32_t, uint32_t))AbiSymbol(library, "dibBar");
  void (*line)(Dib, int32_t, int32_t, int32_t, int32_t, uint32_t) =
      (void (*)(Dib, int32_t, int32_t, int32_t, int32_t, uint32_t))AbiSymbol(library, "dibLine");
  int32_t (*saveDex)(Dib, const char*) = (int32_t(*)(Dib, const char*))AbiSymbol(library, "dibSaveToDexFile");
  Dib (*fromDex)(const char*) = (Dib(*)(const char*))AbiSymbol(library, "DibObjectFromDex");
  int32_t (*width)(Dib) = (int32_t(*)(Dib))AbiSymbol(library, "dibGetWidth");
  uint32_t (*pixel)(Dib, int32_t, int32_t) =
      (uint32_t(*)(Dib, int32_t, int32_t))AbiSymbol(library, "dibGetPixelEx");
  void (*freeDib)(Dib) = (void (*)(Dib))AbiSymbol(library, "FreeDibObject");
  /* Stops before any pointer from a failed lookup is called. */
  if (AbiResult() != 0) return 1;

  Dib dib = create(24);
  ABI_EXPECT(dib != NULL);
  setAttributes(dib, 16, 8);
  bar(dib, 0, 0, 15, 7, RGB(0, 0, 255));
  /* Drawn after the bar, so row 3 turns red while row 4 stays blue. */
  line(dib, 0, 3, 15, 3, RGB(255, 0, 0));

  char path[64];
  snprintf(path, sizeof path, "/tmp/vx_qxgdi_c_%d.dex", (int)getpid());
  ABI_EXPECT(saveDex(dib, path));
  Dib loaded = fromDex(path);
  ABI_EXPECT(loaded != NULL);
  if (loaded != NULL) {
    ABI_EXPECT(width(loaded) == 16);
    ABI_EXPECT(pixel(loaded, 5, 3) == RGB(255, 0, 0));
    ABI_EXPECT(pixel(loaded, 5, 4) == RGB(0, 0, 255));
    freeDib(loaded);
  }
  freeDib(dib);
  unlink(path);
  /* With the file gone, loading must give null. */
  ABI_EXPECT(fromDex(path) == NULL);
  return AbiResult();
}
