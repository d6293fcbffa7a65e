/*
 * Keeps one name table per function type, so a target's entry and its seed writer can share a name
 * without clashing.
 */
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace vxfuzz {
namespace {

// Function-local, so that the registrations made while the program's
// statics start find it made.
template <class Function>
std::map<std::string, Function>& TableOf() {
  static std::map<std::string, Function> table;
  return table;
}

// Returns true so that the macros can register by initialising a static bool.
template <class Function>
bool Register(const char* name, Function function) {
  // emplace leaves an existing name untouched and reports false, which is how a duplicate is
  // noticed.
  if (!TableOf<Function>().emplace(name, function).second) {
    std::fprintf(stderr, "two fuzz targets are named %s\n", name);
    std::abort();
  }
  return true;
}

}  // namespace

const std::map<std::string, Entry>& Entries() { return TableOf<Entry>(); }

const std::map<std::string, SeedWriter>& SeedWriters() { return TableOf<SeedWriter>(); }

bool RegisterEntry(const char* name, Entry entry) { return Register(name, entry); }

bool RegisterSeedWriter(const char* name, SeedWriter writer) { return Register(name, writer); }

}  // namespace vxfuzz
