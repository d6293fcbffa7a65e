// The tables of fuzz targets a program holds: each target's entry (the
// function one input is handed to) and its seed writer, registered under
// the target's name by the file that defines it. A replay program looks an
// entry up by name, the seed program runs every writer, and a libFuzzer
// binary hands its inputs to the one entry it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/FuzzSupport.h"

namespace vxfuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);
using SeedWriter = Seeds (*)();

// Keyed by the target's name, in name order.
const std::map<std::string, Entry>& Entries();
const std::map<std::string, SeedWriter>& SeedWriters();

// Called once per target at start-up by the macros below; a name given
// twice ends the program.
bool RegisterEntry(const char* name, Entry entry);
bool RegisterSeedWriter(const char* name, SeedWriter writer);

}  // namespace vxfuzz

// VX_FUZZ_TARGET(Name)(const std::uint8_t* data, std::size_t size) { ... }
// defines the entry of the target Name; the name is the one of its CTest
// test (fuzz.Name), its seed folder and its regressions folder.
#define VX_FUZZ_TARGET(name)                                                                               \
  static int FuzzTarget##name(const std::uint8_t*, std::size_t);                                           \
  [[maybe_unused]] static const bool kFuzzTarget##name = ::vxfuzz::RegisterEntry(#name, FuzzTarget##name); \
  static int FuzzTarget##name

// VX_FUZZ_SEEDS(Name)() { return {...}; } defines the seed writer of the
// target Name, at file scope, as a function of namespace vxfuzz (so that its
// body names the seed makers as they are declared).
#define VX_FUZZ_SEEDS(name)                                                                         \
  namespace vxfuzz {                                                                                \
  static Seeds FuzzSeeds##name();                                                                   \
  [[maybe_unused]] static const bool kFuzzSeeds##name = RegisterSeedWriter(#name, FuzzSeeds##name); \
  }                                                                                                 \
  ::vxfuzz::Seeds vxfuzz::FuzzSeeds##name
