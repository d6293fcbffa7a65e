/* The keyboard library (either build) from C: every export by dlsym, then
   its Vietnamese case conversion and composition. */
#include <stdint.h>
#include <string.h>

#include "testsupport/modules/ModuleAbi.h"

int main(int argc, char** argv) {
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  ABI_EXPECT(AbiTable(library)->count == 17);

  char* (*strVUpper)(char*) = (char* (*)(char*))AbiSymbol(library, "StrVUpper");
  char* (*strVLower)(char*) = (char* (*)(char*))AbiSymbol(library, "StrVLower");
  uint8_t (*vChar)(uint8_t, uint8_t) = (uint8_t(*)(uint8_t, uint8_t))AbiSymbol(library, "VChar");
  if (AbiResult() != 0) return 1;

  char text[] = "vi\xd7t";
  ABI_EXPECT(strVUpper(text) == text);
  ABI_EXPECT(strcmp(text, "VI\x99T") == 0);
  ABI_EXPECT(strcmp(strVLower(text), "vi\xd7t") == 0);
  ABI_EXPECT(vChar(6, 0x61) == 0xdd);
  ABI_EXPECT(vChar(1, 0x62) == 0);
  return AbiResult();
}
