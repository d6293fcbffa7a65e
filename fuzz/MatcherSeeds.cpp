/*
 * Turns the matcher's sample exercise texts into seeds through TextSeeds.
 */
#include "fuzz/SeedTexts.h"
#include "testsupport/ExerciseTexts.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() { return TextSeeds(exercisetexts::kMatcher); }
