// Which vector instructions the pixel loops use. The processor's best path
// is chosen at run time; VX_CPU=sse2|ssse3|avx2|avx512 in the environment caps
// it, so that every path can be measured on one machine, and a test can cap
// it for a while to walk every path the machine has.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ProcessorPath {

// In order: each path has every instruction of the ones before it.
// SSSE3 adds the byte shuffle to SSE2, which nearly every x86-64 processor
// pupils have has; a few early ones have SSE2 alone.
enum class TPath { kSse2, kSsse3, kAvx2, kAvx512 };

// The best path this processor runs, cap aside.
TPath Machine();
// The path the loops take now: the machine's, capped.
TPath Current();
// Every path the machine has, lowest first.
std::vector<TPath> Available();

const char* NameOf(TPath Path);
// The path a name gives (as VX_CPU reads it); none for an unknown name.
std::optional<TPath> FromName(std::string_view Name);

// Caps the path for its lifetime (no higher than the machine's), then puts
// the cap before it back. Not for threads drawing at the same time.
class TScopedCap final {
 public:
  explicit TScopedCap(TPath Cap);
  ~TScopedCap();
  TScopedCap(const TScopedCap&) = delete;
  TScopedCap& operator=(const TScopedCap&) = delete;

 private:
  TPath Before_;
};

}  // namespace ProcessorPath
