/*
 * Passes the fill-in sample to TextSeeds, which returns it whole, cut and unterminated.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/lessons/SeedTexts.h"
#include "testsupport/lessons/ExerciseTexts.h"

VX_FUZZ_SEEDS(TextFillIn)() { return TextSeeds(exercisetexts::kFillIn); }
