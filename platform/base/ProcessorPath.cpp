/*
 * Settles which instruction set the pixel loops use and keeps it in one atomic, which Current
 * reads and TScopedCap changes for a while. The comparisons and std::min rely on TPath running
 * from lowest to highest.
 */
#include "platform/base/ProcessorPath.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace ProcessorPath {

namespace {

constexpr TPath kEveryPath[] = {TPath::kSse2, TPath::kSsse3, TPath::kAvx2, TPath::kAvx512};

// The byte permutes of the AVX-512 palette look-up need VBMI as well.
TPath Detect() {
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vbmi"))
    return TPath::kAvx512;
  if (__builtin_cpu_supports("avx2")) return TPath::kAvx2;
  return __builtin_cpu_supports("ssse3") ? TPath::kSsse3 : TPath::kSse2;
}

// The machine's path under VX_CPU's cap; an unknown name caps nothing.
TPath FromEnvironment() {
  const char* name = std::getenv("VX_CPU");
  const std::optional<TPath> cap = name != nullptr ? FromName(name) : std::nullopt;
  // avx512 asked for on an AVX2 machine gives avx2.
  return cap ? std::min(*cap, Machine()) : Machine();
}

std::atomic<TPath>& Chosen() {
  // The environment is read once, at first use; later changes to VX_CPU do nothing.
  static std::atomic<TPath> chosen{FromEnvironment()};
  return chosen;
}

}  // namespace

TPath Machine() {
  static const TPath machine = Detect();
  return machine;
}

// Relaxed order is enough, as no other data is published through this value.
TPath Current() { return Chosen().load(std::memory_order_relaxed); }

std::vector<TPath> Available() {
  std::vector<TPath> paths;
  for (TPath path : kEveryPath)
    if (path <= Machine()) paths.push_back(path);
  return paths;
}

const char* NameOf(TPath Path) {
  switch (Path) {
    case TPath::kSse2:
      return "sse2";
    case TPath::kSsse3:
      return "ssse3";
    case TPath::kAvx2:
      return "avx2";
    case TPath::kAvx512:
      return "avx512";
  }
  return "";
}

std::optional<TPath> FromName(std::string_view Name) {
  for (TPath path : kEveryPath)
    if (Name == NameOf(path)) return path;
  return std::nullopt;
}

// Limited by the machine and not by the cap in force, so an inner scope can raise the path again.
// Nested scopes must end in reverse order.
TScopedCap::TScopedCap(TPath Cap) : Before_(Current()) { Chosen().store(std::min(Cap, Machine())); }

TScopedCap::~TScopedCap() { Chosen().store(Before_); }

}  // namespace ProcessorPath
