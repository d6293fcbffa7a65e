// Resources: named blocks of read-only data built into the module (shared
// library or program) that owns them, found by module, type and name.
//
// A unit declares each of its resources once, at namespace scope:
//
//   MODULE_RESOURCE(kCodeTable, u"KRDATA", u"VCodeTab", kCodeTableBytes,
//                   sizeof kCodeTableBytes);
//
// Types and names are strings (matched without regard to ASCII letter case)
// or integer ids. The declaration places a pointer to the resource in the
// section "vx_resources" of whichever module links the unit, so a static
// library's resources belong to every library and program built with it.
// A static library links only the units its users call: declare resources
// in the unit that reads them.
#pragma once

#include "platform/modules/Modules.h"

struct ResourceId {
  const WCHAR* text = nullptr;  // null: `id` holds an integer id
  WORD id = 0;
  constexpr ResourceId(const WCHAR* name) : text(name) {}
  constexpr ResourceId(int number) : id(WORD(number)) {}
};

struct ModuleResource {
  ResourceId type;
  ResourceId name;
  const void* data;
  DWORD size;
};

#define MODULE_RESOURCE(symbol, type, name, data, size)                                \
  extern "C" const ModuleResource* const __start_vx_resources[] __attribute__((weak)); \
  extern "C" const ModuleResource* const __stop_vx_resources[] __attribute__((weak));  \
  static const ModuleResource symbol{type, name, data, size};                          \
  [[gnu::section("vx_resources"), gnu::used,                                           \
    gnu::retain]] static const ModuleResource* const symbol##_entry = &symbol;         \
  [[gnu::used]] static const void* const symbol##_bounds[] = {__start_vx_resources, __stop_vx_resources}

// 0 when the module (0: the program) holds no such resource.
HRSRC FindResourceW(HMODULE module, const WCHAR* name, const WCHAR* type);
HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
// A handle to the resource's bytes, which stay where the module holds them
// while it stays loaded; 0 for an unknown resource handle. It is no global
// memory block: the Global functions do not take it.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The first byte of a loaded resource, read-only; null for an unknown handle.
void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Resources live as long as their module: this releases nothing and returns
// FALSE, as the platform does.
BOOL FreeResource(HGLOBAL loaded);
// A resource's bytes and size in one call; null and 0 when there is none.
const BYTE* ResourceBytes(HMODULE module, const WCHAR* name, const WCHAR* type, DWORD* size);
