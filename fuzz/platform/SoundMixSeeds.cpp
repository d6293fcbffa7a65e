/*
 * Doubles the PCM seeds: flag byte 0 plays a wave once, and 2 is the target's loop flag.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/platform/SeedWaves.h"

VX_FUZZ_SEEDS(SoundMix)() {
  Seeds seeds;
  for (const auto& [name, wave] : PcmWaveSeeds()) {
    seeds.emplace_back("once-" + name, Prefixed(0, wave));
    seeds.emplace_back("looping-" + name, Prefixed(2, wave));
  }
  return seeds;
}
