/*
 * Checks that CheckTaskLists accepts exercise lists of up to ten entries and faults longer ones,
 * whichever title table holds them. OneOfEach builds a full set of small tables with one list
 * filled in, and FaultOf turns the check's exception into text that can be compared.
 */
#include "tools/contentbuild/TaskLists.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/contentbuild/DataBuild.h"

namespace contentbuild {
namespace {

constexpr char kLessonHeader[] =
    "UNIT\tTITLE\tSTARTED\tLIST_READ\tSPEAK\tLISTEN\tREAD\tWRITE\tFOCUS\tRELAX\n";

// One unit, one grammar topic, one test and one listening test, whose
// lists are empty but the one in `column` of `source`.
TTitleSources OneOfEach(std::string_view source, std::string_view column, const std::string& list) {
  // Cells are placed by position, so the parts below must keep the order of the columns in
  // kLessonHeader.
  std::string unit = "1\tThe unit";
  for (const char* part : {"STARTED", "LIST_READ", "SPEAK", "LISTEN", "READ", "WRITE", "FOCUS", "RELAX"})
    unit += "\t" + (source == kLessonRows && column == part ? list : std::string());
  // Builds a one-row table and puts the list in it when `source` names that table. The `column`
  // argument plays no part here, as these tables have the single list column PRACTICE.
  const auto practice = [&](const char* name, const char* title) {
    return ParseRows("# record\tTITLE\tPRACTICE\n1\t" + std::string(title) + "\t" +
                         (source == name ? list : std::string()) + "\n",
                     name);
  };
  return {ParseRows(kLessonHeader + unit + "\n", kLessonRows), practice(kGrammarRows, "Wish"),
          practice(kTestingRows, "Review test"), practice(kTestingListenRows, "Listening test")};
}

// `exercises` is the number of records in the content table; "" means that no fault was raised.
std::string FaultOf(const TTitleSources& sources, std::int32_t exercises) {
  try {
    CheckTaskLists(sources, exercises);
  } catch (const TSourceError& error) {
    return error.what();
  }
  return "";
}

TEST(TaskLists, EveryListOfExercisesFitsTheTaskButtons) {
  // Ten entries sit exactly on the limit and eleven are the first too many.
  const std::string ten = "1, 2, 3, 4, 5, 6, 7, 8, 9, 10";
  const std::string eleven = ten + ", 11";
  // With 30 exercises all twelve entries count. With 17, the entries 19 and 21 fall past the
  // table, which leaves ten, so the same list passes.
  const std::string twelve = "2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21";
  const struct {
    const char* source;
    const char* column;
    std::string list;
    std::int32_t exercises;
    const char* fault;
  } cases[] = {
      {kTestingRows, "PRACTICE", ten, 30, ""},
      {kTestingRows, "PRACTICE", twelve, 30,
       "Testing.tsv:2: \"Review test\": the PRACTICE list names 12 exercises; the lesson screen has 10 task "
       "buttons"},
      {kTestingListenRows, "PRACTICE", eleven, 30,
       "TestingListen.tsv:2: \"Listening test\": the PRACTICE list names 11 exercises; the lesson screen has "
       "10 task buttons"},
      {kGrammarRows, "PRACTICE", eleven, 30,
       "Grammar.tsv:2: \"Wish\": the PRACTICE list names 11 exercises; the lesson screen has 10 task "
       "buttons"},
      {kLessonRows, "READ", eleven, 30,
       "Lesson.tsv:2: \"The unit\": the READ list names 11 exercises; the lesson screen has 10 task buttons"},
      {kLessonRows, "RELAX", eleven, 30,
       "Lesson.tsv:2: \"The unit\": the RELAX list names 11 exercises; the lesson screen has 10 task "
       "buttons"},
      {kLessonRows, "STARTED", ten, 30, ""},
      // The screen leaves out records past the content table, as it does
      // a test's.
      {kTestingRows, "PRACTICE", twelve, 17, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.column + " " + c.list);
    EXPECT_EQ(FaultOf(OneOfEach(c.source, c.column, c.list), c.exercises), c.fault);
  }
}

TEST(TaskLists, ATableWithoutItsListColumnIsAFault) {
  TTitleSources sources = OneOfEach(kTestingRows, "PRACTICE", "1");
  sources.Testing = ParseRows("# record\tTITLE\n1\tReview test\n", kTestingRows);
  EXPECT_EQ(FaultOf(sources, 30), "Testing.tsv:1: no PRACTICE column");
}

}  // namespace
}  // namespace contentbuild
