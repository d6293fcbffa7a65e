// Modules: shared libraries and the program itself, reached through 32-bit
// module handles over the dynamic loader.
//
// A library that another part of the system loads at run time is found by
// absolute path in the program's own folder, never through a search path:
// LoadLibrary resolves a bare file name there (see ProgramFolderPath).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

// The generic function type: callers cast it to the export's own type.
using FARPROC = void (*)();

// The module handle of a loaded library; 0 when it cannot be loaded. Each
// successful call adds one reference that FreeLibrary takes away again.
HMODULE LoadLibraryW(const WCHAR* fileName);
HMODULE LoadLibraryA(const char* fileName);
// FALSE for a handle that holds no reference of LoadLibrary.
BOOL FreeLibrary(HMODULE module);

// An export of a library's export table (ModuleExports.h). `name` is either a
// NUL-terminated name or an ordinal below 0x10000 passed in its place.
// Null when the module or the export is unknown.
FARPROC GetProcAddress(HMODULE module, const char* name);

// The handle of a module already in the process, found by its file name or
// path, without adding a reference; null names the program itself.
HMODULE GetModuleHandleW(const WCHAR* moduleName);
// The absolute path of the module (0: the program) in `buffer`, cut to fit
// and always NUL-terminated; returns the characters copied, or `size` when
// the path was cut, or 0 for an unknown module.
DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size);

// The module that holds the code or data at `address`; 0 when none does.
HMODULE ModuleOfAddress(const void* address);

// The module holding the unit that calls it, as an instance handle.
[[maybe_unused]] static inline HMODULE ThisModule() {
  return ModuleOfAddress(reinterpret_cast<const void*>(&ThisModule));
}

// The folder of the running program with a trailing '/'.
std::string ProgramFolder();
// The absolute path of `fileName` in the program's folder.
std::string ProgramFolderPath(const std::string& fileName);
