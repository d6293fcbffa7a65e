/*
 * Loads a library with dlopen, looks its names up with dlsym and keeps a tally of what goes wrong.
 * A library that cannot be loaded or has no export table ends the program at once with status 2.
 * Failed expectations and missing or mismatched symbols only add to one static count, which
 * AbiResult turns into the exit status, so call it after the checks.
 */
#include "testsupport/modules/ModuleAbi.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static int failures;

void AbiExpect(int ok, const char* what, const char* file, int line) {
  if (ok) return;
  ++failures;
  fprintf(stderr, "%s:%d: expected %s\n", file, line, what);
}

int AbiResult(void) {
  if (failures != 0) fprintf(stderr, "%d expectation(s) failed\n", failures);
  return failures == 0 ? 0 : 1;
}

void* AbiOpen(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
    exit(2);
  }
  return library;
}

const AbiExportTable* AbiTable(void* library) {
  const AbiExportTable* table = (const AbiExportTable*)dlsym(library, "vx_module_export_table");
  if (table == NULL) {
    fprintf(stderr, "no export table\n");
    exit(2);
  }
  return table;
}

void* AbiSymbol(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  if (symbol == NULL) {
    ++failures;
    fprintf(stderr, "no symbol %s\n", name);
  }
  return symbol;
}

void AbiCheckEveryExport(void* library) {
  const AbiExportTable* table = AbiTable(library);
  for (size_t i = 0; i < table->count; ++i) {
    const AbiExport* entry = &table->entries[i];
    void* symbol = AbiSymbol(library, entry->name);
    /* AbiSymbol has already counted a missing name, so only a symbol found at another address adds
       a failure here. */
    if (symbol != NULL && symbol != (void*)entry->address) {
      ++failures;
      fprintf(stderr, "%s is not the function of ordinal %u\n", entry->name, entry->ordinal);
    }
  }
}
