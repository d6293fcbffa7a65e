/*
 * Implements the module functions as thin wrappers that check arguments, convert UTF-16 names to
 * UTF-8 and pass the request to the ModuleRegistry singleton, which holds the handles and
 * references. Exports take a second step: the module's own table symbol is fetched from the
 * registry and then searched here. Where a function catches std::bad_alloc, its caller sees the
 * usual failure value instead of an exception.
 */
#include "platform/modules/Modules.h"

#include <new>
#include <string_view>

#include "platform/base/TextEncodings.h"
#include "platform/modules/ModuleExports.h"
#include "platform/modules/ModuleRegistry.h"
#include "platform/modules/Resources.h"

namespace {

// A bare file name means the file in the program's folder; anything with a
// folder in it is taken as it stands.
std::string LibraryPath(const std::string& fileName) {
  return fileName.find('/') == std::string::npos ? ProgramFolderPath(fileName) : fileName;
}

// Several libraries can carry a table under this same symbol name, so the lookup must not end in
// that of a dependency.
const ModuleExportTable* ExportTable(HMODULE module) {
  return static_cast<const ModuleExportTable*>(
      ModuleRegistry::Instance().OwnSymbol(module, kExportTableSymbol));
}

FARPROC ExportByOrdinal(const ModuleExportTable& table, WORD ordinal) {
  for (std::size_t i = 0; i < table.count; ++i) {
    if (table.entries[i].ordinal == ordinal) return table.entries[i].address;
  }
  return nullptr;
}

FARPROC ExportByName(const ModuleExportTable& table, const char* name) {
  for (std::size_t i = 0; i < table.count; ++i) {
    if (std::string_view(table.entries[i].name) == name) return table.entries[i].address;
  }
  return nullptr;
}

}  // namespace

HMODULE LoadLibraryA(const char* fileName) {
  if (fileName == nullptr || *fileName == 0) return 0;
  try {
    return ModuleRegistry::Instance().Load(LibraryPath(fileName));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

HMODULE LoadLibraryW(const WCHAR* fileName) {
  if (fileName == nullptr) return 0;
  try {
    return LoadLibraryA(Utf16ToUtf8(fileName).c_str());
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

BOOL FreeLibrary(HMODULE module) { return ModuleRegistry::Instance().Free(module); }

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (module == 0 || name == nullptr) return nullptr;
  const ModuleExportTable* table = ExportTable(module);
  if (table == nullptr) return nullptr;
  // The test comes before any read of the name, since ordinal 2 is passed as the pointer value 2
  // and points at no text.
  if (IS_INTRESOURCE(name)) return ExportByOrdinal(*table, WORD(reinterpret_cast<std::uintptr_t>(name)));
  return ExportByName(*table, name);
}

HMODULE GetModuleHandleW(const WCHAR* moduleName) {
  try {
    if (moduleName == nullptr) return ModuleRegistry::Instance().Program();
    const std::string name = Utf16ToUtf8(moduleName);
    if (name.find('/') != std::string::npos) return ModuleRegistry::Instance().OfPath(name);
    // A bare name is not joined to the program's folder as in LoadLibrary, so a module loaded from
    // elsewhere can be found by it.
    return ModuleRegistry::Instance().OfFileName(name);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

DWORD GetModuleFileNameW(HMODULE module, WCHAR* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  try {
    const std::u16string path = Utf8ToUtf16(ModuleRegistry::Instance().FileName(module));
    if (path.empty()) {
      buffer[0] = 0;
      return 0;
    }
    // One place is kept for the NUL: with size 5, a path of 5 or more characters is cut to 4 and
    // the result is 5.
    const DWORD copied = path.size() < size ? DWORD(path.size()) : size - 1;
    path.copy(buffer, copied);
    buffer[copied] = 0;
    return path.size() < size ? copied : size;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

HMODULE ModuleOfAddress(const void* address) {
  try {
    return ModuleRegistry::Instance().OfAddress(address);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

std::string ProgramFolder() {
  const std::string path = ProgramPath();
  // The + 1 keeps the slash: "/opt/app/run" gives "/opt/app/".
  return path.substr(0, path.rfind('/') + 1);
}

std::string ProgramFolderPath(const std::string& fileName) { return ProgramFolder() + fileName; }
