/*
 * Checks that no list of exercises in the lesson, grammar and test tables is longer than the
 * lesson screen's row of task buttons. CheckTaskLists goes through the list columns of the four
 * tables, and CheckColumn counts each row's list with the program's own list reader. The first
 * list that is too long ends the check with an error naming its row.
 */
#include "tools/contentbuild/TaskLists.h"

#include <string>

#include "lessons/app/lesson/LessonLists.h"
#include "lessons/app/lesson/TaskButtons.h"
#include "lessons/app/vocabulary/VocabularyItems.h"
#include "tools/contentbuild/DataBuild.h"

namespace contentbuild {

namespace {

// Every row's list in `column`, counted as the screen reads it: records
// past the content table name no exercise.
void CheckColumn(const TRows& rows, std::string_view source, const char* column, const char* named,
                 std::int32_t exercises) {
  const std::size_t list = ColumnOf(rows, column, source);
  const std::size_t name = ColumnOf(rows, named, source);
  for (std::size_t r = 0; r < rows.Rows.size(); ++r) {
    const std::size_t count = lessons::ReadRecordList(rows.Rows[r][list], exercises).size();
    // A list that takes exactly kTaskButtons exercises passes; an empty one counts zero and passes
    // too.
    if (count > std::size_t(lessons::kTaskButtons))
      throw TSourceError(source, rows.Lines[r],
                         "\"" + rows.Rows[r][name] + "\": the " + column + " list names " +
                             std::to_string(count) + " exercises; the lesson screen has " +
                             std::to_string(lessons::kTaskButtons) + " task buttons");
  }
}

}  // namespace

void CheckTaskLists(const TTitleSources& Sources, std::int32_t Exercises) {
  // The part columns come from the program's own array, so a part added there is checked here
  // without a change.
  for (const char* part : lessons::kLessonPartFields)
    CheckColumn(Sources.Lessons, kLessonRows, part, "TITLE", Exercises);
  CheckColumn(Sources.Lessons, kLessonRows, "RELAX", "TITLE", Exercises);
  CheckColumn(Sources.Grammar, kGrammarRows, "PRACTICE", "TITLE", Exercises);
  CheckColumn(Sources.Testing, kTestingRows, "PRACTICE", "TITLE", Exercises);
  CheckColumn(Sources.TestingListen, kTestingListenRows, "PRACTICE", "TITLE", Exercises);
}

}  // namespace contentbuild
