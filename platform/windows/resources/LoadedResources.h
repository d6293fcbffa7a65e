// What icons and cursors share: objects loaded from a module's resources
// (or the standard set) once per name, which then live on, while objects
// made otherwise can be destroyed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/base/HandleTable.h"
#include "platform/base/TextEncodings.h"
#include "platform/windows/window/UserTypes.h"

namespace vxwin {

// A resource name as the key of what was loaded from it: "#id" for a
// number, else the name in upper case.
std::u16string ResourceNameKey(LPCWSTR name);

// `load` called with an 8-bit resource name widened; an integer id passes
// as it is.
template <class Load>
auto WithWideName(const char* name, Load load) {
  if (!name || IS_INTRESOURCE(name)) return load(reinterpret_cast<LPCWSTR>(name));
  const std::u16string wide = WidenBytes(name);
  return load(wide.c_str());
}

// The objects of a handle table (each with a `shared` flag) loaded by name.
template <class Object>
class LoadedResources final {
 public:
  explicit LoadedResources(HandleTable<Object>& table) : table_(table) {}

  // The object loaded for the name, else the one `make` gives (0 is tried
  // again next time).
  template <class Make>
  std::uint32_t Load(HMODULE module, LPCWSTR name, Make make) {
    if (!name) return 0;
    std::uint32_t& handle = loaded_[{module, ResourceNameKey(name)}];
    if (!handle) handle = make();
    if (Object* object = table_.Find(handle)) object->shared = true;
    return handle;
  }
  // False for a bad handle and for loaded objects.
  bool Destroy(std::uint32_t handle) {
    const Object* found = table_.Find(handle);
    if (!found || found->shared) return false;
    table_.Remove(handle);
    return true;
  }

 private:
  HandleTable<Object>& table_;
  std::map<std::pair<HMODULE, std::u16string>, std::uint32_t> loaded_;
};

}  // namespace vxwin
