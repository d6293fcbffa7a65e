/*
 * Turns the sentence check's sample texts into seeds through TextSeeds.
 */
#include "testsupport/ExerciseTexts.h"
#include "fuzz/SeedTexts.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() { return TextSeeds(exercisetexts::kSentCheck); }
