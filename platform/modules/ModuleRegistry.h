// The process's table of module handles, shared by the module and resource
// functions. Internal to this area.
#pragma once

#include <link.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/HandleTable.h"
#include "platform/modules/Resources.h"

// The absolute path of the running program; empty when it cannot be read.
std::string ProgramPath();

class ModuleRegistry final {
 public:
  static ModuleRegistry& Instance();

  HMODULE Load(const std::string& path);
  BOOL Free(HMODULE module);
  HMODULE Program();
  HMODULE OfAddress(const void* address);
  HMODULE OfPath(const std::string& path);
  HMODULE OfFileName(const std::string& fileName);
  std::string FileName(HMODULE module);

  // A symbol defined by the module itself, not by a library it depends on.
  void* OwnSymbol(HMODULE module, const char* name);

  // Resources of a module: an entry of its "vx_resources" section.
  HRSRC FindResource(HMODULE module, const ResourceId& name, const ResourceId& type);
  const ModuleResource* Resource(HRSRC resource);
  HGLOBAL LoadResource(HRSRC resource);
  const void* LockResource(HGLOBAL loaded);

 private:
  struct Module {
    void* dl = nullptr;
    link_map* map = nullptr;
    int loads = 0;  // references held by LoadLibrary
    std::map<const ModuleResource*, HRSRC> resources;
  };
  struct ResourceRef {
    HMODULE module = 0;
    const ModuleResource* entry = nullptr;
  };

  HMODULE Enter(link_map* map, void* dl);
  Module* Find(HMODULE module);
  void Forget(HMODULE module);
  bool Owns(const Module& module, const void* address) const;
  void ResourceRange(const Module& module, const ModuleResource* const** begin,
                     const ModuleResource* const** end);

  std::recursive_mutex mutex_;
  HandleTable<Module> modules_;
  std::map<link_map*, HMODULE> byMap_;
  HandleTable<ResourceRef> resources_;
};
