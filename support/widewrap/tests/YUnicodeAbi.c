/* libyunicode.so from C: every export by dlsym, then wide strings copied,
   joined, measured and compared through the forwarders. */
#include <stdint.h>

#include "testsupport/modules/ModuleAbi.h"

/* Checks the export table first and then runs four string forwarders on fixed text, stopping early
   if a lookup has failed. The unit type is 16 bits because wchar_t is wider on Linux. */
typedef uint16_t Wide;

int main(int argc, char** argv) {
  void* library = AbiOpen(argv[1]);
  AbiCheckEveryExport(library);
  ABI_EXPECT(AbiTable(library)->count == 39);

  Wide* (*copy)(Wide*, const Wide*) = (Wide * (*)(Wide*, const Wide*)) AbiSymbol(library, "YlstrcpyW");
  Wide* (*join)(Wide*, const Wide*) = (Wide * (*)(Wide*, const Wide*)) AbiSymbol(library, "YlstrcatW");
  int32_t (*length)(const Wide*) = (int32_t(*)(const Wide*))AbiSymbol(library, "YlstrlenW");
  int32_t (*compareCase)(const Wide*, const Wide*) =
      (int32_t(*)(const Wide*, const Wide*))AbiSymbol(library, "YlstrcmpiW");
  /* Leaves before a pointer that was not found could be called. */
  if (AbiResult() != 0) return 1;

  const Wide front[] = {'V', 'i', 0x1EC7, 't', 0};
  const Wide back[] = {' ', 'N', 'a', 'm', 0};
  const Wide whole[] = {'v', 'I', 0x1EC7, 'T', ' ', 'n', 'A', 'M', 0};
  Wide text[16];
  ABI_EXPECT(copy(text, front) == text);
  ABI_EXPECT(join(text, back) == text);
  /* Four units from each part; the terminator is not counted. */
  ABI_EXPECT(length(text) == 8);
  ABI_EXPECT(compareCase(text, whole) == 0);
  return AbiResult();
}
