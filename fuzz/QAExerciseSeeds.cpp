/*
 * Turns the sample question texts into seeds through TextSeeds.
 */
#include "ExerciseTexts.h"
#include "SeedTexts.h"

vxfuzz::Seeds vxfuzz::MakeSeeds() { return TextSeeds(exercisetexts::kQuestions); }
