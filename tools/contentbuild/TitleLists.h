// The lesson screen's grammar and test lists of every unit of the course
// show each title whole: the titles a unit's list names, each wrapped as
// the screen's list wraps it, take no more than the list's height.
#pragma once

#include "tools/contentbuild/ContentSources.h"

namespace contentbuild {

// The rows of the lesson table and of the three tables its title lists
// name (the record number of a row is its place, from 1).
struct TTitleSources {
  TRows Lessons;
  TRows Grammar;
  TRows Testing;
  TRows TestingListen;
};

// Throws TSourceError naming the lesson row whose list would cut a title.
void CheckTitleLists(const TTitleSources& Sources, std::string_view LessonSource);

}  // namespace contentbuild
