/* Helpers of the C programs that bind the system's libraries as a user of
   them would: with dlopen and dlsym only. */
#ifndef VX_MODULE_ABI_H
#define VX_MODULE_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A library's export table as the platform's GetProcAddress reads it
   through the symbol "vx_module_export_table" (ModuleExports.h). */
typedef struct {
  const char* name;
  uint16_t ordinal;
  void (*address)(void);
} AbiExport;

typedef struct {
  const AbiExport* entries;
  size_t count;
} AbiExportTable;

/* The library at `path`, loaded with every symbol bound; exits the
   program with the loader's message when it cannot be loaded. */
void* AbiOpen(const char* path);
/* The library's export table; exits the program when it has none. */
const AbiExportTable* AbiTable(void* library);
/* dlsym of every export must give the function its table entry holds. */
void AbiCheckEveryExport(void* library);
/* The export `name` (NULL, counted as a failure, when missing). */
void* AbiSymbol(void* library, const char* name);

/* Counts and reports a failed expectation. */
#define ABI_EXPECT(condition) AbiExpect((condition) != 0, #condition, __FILE__, __LINE__)
void AbiExpect(int ok, const char* what, const char* file, int line);
/* The exit status: 0 when every expectation held. */
int AbiResult(void);

#ifdef __cplusplus
}
#endif

#endif
