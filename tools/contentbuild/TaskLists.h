// The lesson screen opens an exercise through one of its numbered task
// buttons, one for each exercise of the list shown: every list of
// exercises the course shows there (a unit's parts and relax list, each
// grammar topic's and each test's practice) names no more exercises than
// the screen has buttons, or those past them could never be opened.
#pragma once

#include <cstdint>

#include "tools/contentbuild/TitleLists.h"

namespace contentbuild {

// Throws TSourceError naming the row whose list has more exercises, of
// the `Exercises` rows of the content table, than the screen has buttons.
void CheckTaskLists(const TTitleSources& Sources, std::int32_t Exercises);

}  // namespace contentbuild
