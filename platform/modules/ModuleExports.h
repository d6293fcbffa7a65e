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
//
// A library the system ships also offers each export as a plain C symbol of
// its name, for programs that bind it with dlopen and dlsym. It lists its
// exports once, as entries EXPORT(name, ordinal, address) of a list macro,
// and declares them with MODULE_EXPORTS, which makes both the table and the
// symbols:
//
//   #define KEYBOARD_EXPORTS(EXPORT) EXPORT(VUpcase, 4, &VUpcase) EXPORT(VLowcase, 5, &VLowcase)
//   MODULE_EXPORTS(KEYBOARD_EXPORTS);
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "platform/modules/Modules.h"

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
  ModuleExport { #function, ordinal, reinterpret_cast < FARPROC>(&function) }

#define MODULE_EXPORT_TABLE(...)                                                                     \
  static const ModuleExport kModuleExports[] = {__VA_ARGS__};                                        \
  extern "C" __attribute__((visibility("default"))) const ModuleExportTable vx_module_export_table { \
    kModuleExports, std::size(kModuleExports)                                                        \
  }

#define MODULE_EXPORT_ENTRY(name, ordinal, address) \
  ModuleExport{#name, ordinal, reinterpret_cast<FARPROC>(address)},

// The symbol is an indirect function: the loader asks its resolver, which
// hands back the entry's own address, so dlsym and GetProcAddress give the
// same function. The resolver runs while the library is being relocated,
// before the sanitizers' run time is ready, so it only computes an address
// and is left uninstrumented.
#define MODULE_C_SYMBOL(name, ordinal, address)                                                           \
  extern "C" __attribute__((visibility("hidden"),                                                         \
                            no_sanitize("address", "undefined"))) decltype(address) vx_resolve_##name() { \
    return address;                                                                                       \
  }                                                                                                       \
  namespace vx_c_exports {                                                                                \
  extern "C" [[gnu::visibility("default"),                                                                \
               gnu::ifunc("vx_resolve_" #name)]] std::remove_pointer_t<decltype(address)>                 \
      name;                                                                                               \
  }

// An export's function called so that no exception leaves it: one thrown
// gives the export's failure result (0, null, false or nothing).
template <auto Function>
struct ModuleExportGuard;

template <typename Result, typename... Args, Result (*Function)(Args...)>
struct ModuleExportGuard<Function> {
  static Result Call(Args... args) noexcept {
    try {
      return Function(args...);
    } catch (...) {
      if constexpr (!std::is_void_v<Result>) return Result{};
    }
  }
};

#define GUARDED(function) &ModuleExportGuard<&function>::Call

#define MODULE_EXPORTS(LIST) \
  LIST(MODULE_C_SYMBOL)      \
  MODULE_EXPORT_TABLE(LIST(MODULE_EXPORT_ENTRY))
