/* list_exports <library>: the names of a library's export table, a line
   each. */
#include <stdio.h>

#include "testsupport/modules/ModuleAbi.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: list_exports <library>\n");
    return 2;
  }
  const AbiExportTable* table = AbiTable(AbiOpen(argv[1]));
  for (size_t i = 0; i < table->count; ++i) puts(table->entries[i].name);
  return 0;
}
