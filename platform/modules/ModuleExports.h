// The export table of a shared library: every function another part of the
// system binds at run time, by name and by ordinal. A library declares its
// table once, in the unit that holds its exports:
//
//   MODULE_EXPORT_TABLE(
//     MODULE_EXPORT(VUpcase, 4),
//     MODULE_EXPORT(VLowcase, 5));
//
// GetProcAddress reads the table through the one symbol kExportTableSymbol,
// so a library exports exactly what its table lists.
#pragma once

#include <cstddef>
#include <iterator>

#include "Modules.h"

struct ModuleExport {
  const char* name;
  WORD ordinal;
  FARPROC address;
};

struct ModuleExportTable {
  const ModuleExport* entries;
  std::size_t count;
};

inline constexpr char kExportTableSymbol[] = "vx_module_export_table";

#define MODULE_EXPORT(function, ordinal) \
  ModuleExport { #function, ordinal, reinterpret_cast<FARPROC>(&function) }

#define MODULE_EXPORT_TABLE(...)                                                    \
  static const ModuleExport kModuleExports[] = {__VA_ARGS__};                      \
  extern "C" __attribute__((visibility("default"))) const ModuleExportTable      \
      vx_module_export_table {                                                      \
    kModuleExports, std::size(kModuleExports)                                       \
  }
