/*
 * Answers resource requests by turning names and types into ResourceId values and asking
 * ModuleRegistry for handles, which the later calls exchange for bytes and size. The order is
 * find, load, lock, as ResourceBytes does in one go. After the find step the module argument is
 * ignored, because the resource handle alone identifies the entry.
 */
#include "platform/modules/Resources.h"

#include <new>
#include <string>

#include "platform/base/TextEncodings.h"
#include "platform/modules/ModuleRegistry.h"

HRSRC FindResourceW(HMODULE module, const WCHAR* name, const WCHAR* type) {
  if (name == nullptr || type == nullptr) return 0;
  const auto id = [](const WCHAR* text) {
    // MAKEINTRESOURCEW(101) becomes id 101 with a null text; other pointers are kept as text.
    return IS_INTRESOURCE(text) ? ResourceId(WORD(reinterpret_cast<std::uintptr_t>(text))) : ResourceId(text);
  };
  try {
    return ModuleRegistry::Instance().FindResource(module, id(name), id(type));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

HRSRC FindResourceA(HMODULE module, const char* name, const char* type) {
  if (name == nullptr || type == nullptr) return 0;
  try {
    // An integer id is no address, so only real strings are widened; ids pass on unchanged for
    // FindResourceW to tell apart.
    const std::u16string wideName = IS_INTRESOURCE(name) ? std::u16string() : WidenBytes(name);
    const std::u16string wideType = IS_INTRESOURCE(type) ? std::u16string() : WidenBytes(type);
    return FindResourceW(module,
                         IS_INTRESOURCE(name) ? reinterpret_cast<const WCHAR*>(name) : wideName.c_str(),
                         IS_INTRESOURCE(type) ? reinterpret_cast<const WCHAR*>(type) : wideType.c_str());
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return ModuleRegistry::Instance().LoadResource(resource); }

void* LockResource(HGLOBAL loaded) {
  return const_cast<void*>(ModuleRegistry::Instance().LockResource(loaded));
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  const ModuleResource* entry = ModuleRegistry::Instance().Resource(resource);
  return entry == nullptr ? 0 : entry->size;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

// The size is written on failure too, so the pointer to it must not be null.
const BYTE* ResourceBytes(HMODULE module, const WCHAR* name, const WCHAR* type, DWORD* size) {
  const HRSRC found = FindResourceW(module, name, type);
  *size = found ? SizeofResource(module, found) : 0;
  return found ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
}
