/*
 * Hands the shared PCM wave seeds on unchanged as the starting inputs.
 */
#include "fuzz/SeedWaves.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() { return PcmWaveSeeds(); }
