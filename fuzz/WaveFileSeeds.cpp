#include "WaveSeeds.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() { return PcmWaveSeeds(); }
