/*
 * Uses the PCM waves unchanged, since the target reads its input as a wave image from the first
 * byte.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/platform/SeedWaves.h"

VX_FUZZ_SEEDS(WaveFile)() { return PcmWaveSeeds(); }
