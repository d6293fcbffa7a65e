/* libqxeditw.so from C: every export by dlsym and by ordinal, the library
   instance, a second InitEditorLib, the tool bitmaps drawn into the library, and the
   null font entry. */
#include <stdint.h>

#include "testsupport/modules/ModuleAbi.h"

int main(int argc, char** argv) {
  (void)argc;
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  const AbiExportTable* table = AbiTable(library);
  ABI_EXPECT(table->count == 10);
  for (size_t i = 0; i < table->count; ++i) ABI_EXPECT(table->entries[i].ordinal != 2);

  uint32_t (*instance)(void) = (uint32_t(*)(void))AbiSymbol(library, "GetEditInstance");
  int32_t (*init)(void) = (int32_t(*)(void))AbiSymbol(library, "InitEditorLib");
  uint32_t (*toolBitmap)(void) = (uint32_t(*)(void))AbiSymbol(library, "GetFormatToolBitmap");
  uint32_t (*stdMask)(void) = (uint32_t(*)(void))AbiSymbol(library, "GetStdToolMask");
  int32_t (*fontHeight)(const void*) = (int32_t(*)(const void*))AbiSymbol(library, "feGetFontHeight");
  void (*previewPara)(uint32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const void*) = (void (*)(
      uint32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const void*))AbiSymbol(library, "PreviewPara");
  if (AbiResult() != 0) return 1;

  ABI_EXPECT(instance() != 0);
  ABI_EXPECT(init() != 0);
  ABI_EXPECT(init() != 0);
  ABI_EXPECT(toolBitmap() != 0);
  ABI_EXPECT(stdMask() != 0);
  ABI_EXPECT(fontHeight(NULL) == 0);
  previewPara(0, 0, 0, 10, 10, 100, NULL);
  return AbiResult();
}
