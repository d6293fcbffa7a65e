/*
 * Gives Windows-style module and resource handles to libraries held by the dynamic loader. The
 * loader's link_map identifies a module: Enter keeps one handle for each map, whether the library
 * came in through Load or was merely looked up. Load and Free count the references callers own,
 * and the last Free drops the handle and its resource handles before the library is closed.
 * Resources are found by walking the pointers between two section symbols, and their handles stay
 * the same while the module is known. The tables are used under one recursive mutex, which lets a
 * locked method call another that locks.
 */
#include "platform/modules/ModuleRegistry.h"

#include <dlfcn.h>
#include <unistd.h>

// The bounds of this module's own resource section, set by the linker when
// the module declares any resource. The program exports no symbols, so its
// resources are found through these rather than through the loader.
extern "C" const ModuleResource* const __start_vx_resources[] __attribute__((weak));
// Being weak, both symbols are null when the module declares no resource, and Owns turns null
// down.
extern "C" const ModuleResource* const __stop_vx_resources[] __attribute__((weak));

namespace {

constexpr char kResourceStart[] = "__start_vx_resources";
constexpr char kResourceStop[] = "__stop_vx_resources";

// The map is the same for every dlopen handle of one library, which makes it fit to be the key of
// byMap_.
link_map* MapOfHandle(void* dl) {
  link_map* map = nullptr;
  return dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

// Finds the loaded object that contains the address; null when none does.
link_map* MapOfAddress(const void* address) {
  Dl_info info;
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) return nullptr;
  return map;
}

char AsciiUpper(WCHAR c) { return c >= u'a' && c <= u'z' ? char(c - 32) : char(c); }

bool SameText(const WCHAR* a, const WCHAR* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (AsciiUpper(*a) != AsciiUpper(*b)) return false;
  }
  // At least one text has ended here, so they are equal only if both have: "AB" against "ABC"
  // compares 0 with C and fails.
  return *a == *b;
}

bool SameId(const ResourceId& a, const ResourceId& b) {
  // A number never matches a text. If either side has no text, both must lack it and the numbers
  // must agree.
  if (a.text == nullptr || b.text == nullptr) return a.text == b.text && a.id == b.id;
  return SameText(a.text, b.text);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFileName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(WCHAR(BYTE(a[i]))) != AsciiUpper(WCHAR(BYTE(b[i])))) return false;
  }
  return true;
}

}  // namespace

std::string ProgramPath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink writes no terminator, so the length decides. A full buffer of 4096 may mean a path
  // cut short and counts as a failure.
  return length <= 0 || length >= ssize_t(sizeof path) ? std::string() : std::string(path, length);
}

ModuleRegistry& ModuleRegistry::Instance() {
  // Never destroyed: units free their libraries from static destructors,
  // in whatever order the process ends them.
  static ModuleRegistry* registry = new ModuleRegistry;
  return *registry;
}

// Returns the known handle or makes a new one. It counts no load, so a module that was only looked
// up can't be freed. Callers hold the mutex.
HMODULE ModuleRegistry::Enter(link_map* map, void* dl) {
  auto it = byMap_.find(map);
  if (it != byMap_.end()) return it->second;
  auto module = std::make_unique<Module>();
  module->dl = dl;
  module->map = map;
  const HMODULE handle = modules_.Add(std::move(module));
  byMap_.emplace(map, handle);
  return handle;
}

ModuleRegistry::Module* ModuleRegistry::Find(HMODULE module) {
  // Handle 0 stands for the program itself. The pointer is good only while the mutex is held,
  // because a Free on another thread may destroy the module.
  return module == 0 ? modules_.Find(Program()) : modules_.Find(module);
}

HMODULE ModuleRegistry::Load(const std::string& path) {
  // Opening runs the library's static constructors, and this happens before the mutex is taken.
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (dl == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  link_map* map = MapOfHandle(dl);
  if (map == nullptr) {
    dlclose(dl);
    return 0;
  }
  const HMODULE handle = Enter(map, dl);
  Module* module = modules_.Find(handle);
  // The module may have been entered by OfPath, which gave its reference back. The handle just
  // opened carries a reference of its own, so it is the one to keep.
  module->dl = dl;
  ++module->loads;
  return handle;
}

BOOL ModuleRegistry::Free(HMODULE handle) {
  std::unique_lock<std::recursive_mutex> guard(mutex_);
  Module* module = modules_.Find(handle);
  // Refuses unknown handles and modules without a load, such as one found only by OfPath, since
  // there is no reference to give back.
  if (module == nullptr || module->loads == 0) return FALSE;
  // Copied first, because Forget destroys the module that holds it. After two loads the first Free
  // only closes one reference; the second also forgets the handle.
  void* dl = module->dl;
  if (--module->loads == 0) Forget(handle);
  // dlclose can run the library's static destructors, which may free other libraries, so the mutex
  // is let go first.
  guard.unlock();
  dlclose(dl);
  return TRUE;
}

void ModuleRegistry::Forget(HMODULE handle) {
  std::unique_ptr<Module> module = modules_.Remove(handle);
  byMap_.erase(module->map);
  // These handles refer to entries inside the library, so they must stop resolving before it is
  // unmapped.
  for (const auto& [entry, resource] : module->resources) resources_.Remove(resource);
}

HMODULE ModuleRegistry::Program() {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  void* dl = dlopen(nullptr, RTLD_NOW);
  link_map* map = MapOfHandle(dl);
  return map == nullptr ? 0 : Enter(map, dl);
}

HMODULE ModuleRegistry::OfAddress(const void* address) {
  link_map* map = MapOfAddress(address);
  if (map == nullptr) return 0;
  // The program is told apart by its map, as the loader normally gives it an empty name and not a
  // path that could be looked up.
  if (map == MapOfHandle(dlopen(nullptr, RTLD_NOW))) return Program();
  return OfPath(map->l_name);
}

HMODULE ModuleRegistry::OfPath(const std::string& path) {
  // RTLD_NOLOAD only looks the library up; the reference it adds is given
  // back at once, since this handle owns none.
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (dl == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  link_map* map = MapOfHandle(dl);
  const HMODULE handle = map == nullptr ? 0 : Enter(map, dl);
  dlclose(dl);
  return handle;
}

HMODULE ModuleRegistry::OfFileName(const std::string& fileName) {
  void* program = dlopen(nullptr, RTLD_NOW);
  // Walks the loaded objects in load order, and the first match wins. Directory and ASCII case are
  // ignored but the extension counts: "/usr/lib/LibX.so" answers to "libx.so".
  for (link_map* map = MapOfHandle(program); map != nullptr; map = map->l_next) {
    const std::string path = map->l_name;
    if (!path.empty() && SameFileName(BaseName(path), fileName)) return OfPath(path);
  }
  return 0;
}

std::string ModuleRegistry::FileName(HMODULE handle) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  const Module* module = Find(handle);
  if (module == nullptr) return {};
  // An empty loader name marks the program, whose path is then read from the system.
  if (module->map->l_name != nullptr && module->map->l_name[0] != 0) return module->map->l_name;
  return ProgramPath();
}

bool ModuleRegistry::Owns(const Module& module, const void* address) const {
  return address != nullptr && MapOfAddress(address) == module.map;
}

void* ModuleRegistry::OwnSymbol(HMODULE handle, const char* name) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  const Module* module = Find(handle);
  if (module == nullptr) return nullptr;
  void* symbol = dlsym(module->dl, name);
  // dlsym also searches the libraries this one depends on, so a symbol that lies in another module
  // is turned down.
  return Owns(*module, symbol) ? symbol : nullptr;
}

void ModuleRegistry::ResourceRange(const Module& module, const ModuleResource* const** begin,
                                   const ModuleResource* const** end) {
  *begin = *end = nullptr;
  // This module's own resources are tried first, through the linker's symbols. Other modules are
  // asked by name, and when neither way works both ends stay null, an empty range.
  if (Owns(module, __start_vx_resources)) {
    *begin = __start_vx_resources;
    *end = __stop_vx_resources;
    return;
  }
  auto* start = static_cast<const ModuleResource* const*>(dlsym(module.dl, kResourceStart));
  auto* stop = static_cast<const ModuleResource* const*>(dlsym(module.dl, kResourceStop));
  if (Owns(module, start) && stop != nullptr && stop >= start) {
    *begin = start;
    *end = stop;
  }
}

HRSRC ModuleRegistry::FindResource(HMODULE handle, const ResourceId& name, const ResourceId& type) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  Module* module = Find(handle);
  if (module == nullptr) return 0;
  const ModuleResource* const* begin;
  const ModuleResource* const* end;
  ResourceRange(*module, &begin, &end);
  for (auto* it = begin; it != end; ++it) {
    const ModuleResource* entry = *it;
    if (!SameId(entry->type, type) || !SameId(entry->name, name)) continue;
    // An entry found before gives back its first handle, so repeated searches don't fill the
    // table.
    auto known = module->resources.find(entry);
    if (known != module->resources.end()) return known->second;
    auto ref = std::make_unique<ResourceRef>();
    // Handle 0 is replaced by the program's real handle, so the reference names an actual module.
    ref->module = handle == 0 ? Program() : handle;
    ref->entry = entry;
    const HRSRC resource = resources_.Add(std::move(ref));
    module->resources.emplace(entry, resource);
    return resource;
  }
  return 0;
}

// Null for an unknown handle, and also for one whose module has been forgotten.
const ModuleResource* ModuleRegistry::Resource(HRSRC resource) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  const ResourceRef* ref = resources_.Find(resource);
  return ref == nullptr ? nullptr : ref->entry;
}

// A loaded resource is its resource handle with the top bit set, which no
// global memory handle carries, so neither kind passes for the other.
constexpr HGLOBAL kLoadedResource = 0x80000000;

HGLOBAL ModuleRegistry::LoadResource(HRSRC resource) {
  // Nothing is copied or counted: resource 5 becomes 0x80000005. A handle that already has the top
  // bit is refused, since the mark could not be told from its number.
  return Resource(resource) == nullptr || (resource & kLoadedResource) ? 0 : resource | kLoadedResource;
}

const void* ModuleRegistry::LockResource(HGLOBAL loaded) {
  if (!(loaded & kLoadedResource)) return nullptr;
  // Clearing the bit gives the resource handle back, 0x80000005 to 5, and it is looked up afresh,
  // so locking fails once the module is gone.
  const ModuleResource* entry = Resource(loaded & ~kLoadedResource);
  return entry == nullptr ? nullptr : entry->data;
}
