/*
 * Checks that CheckTitleLists measures the titles a unit's grammar and test lists would show and
 * faults a list that is taller than its space. OneUnit builds the lesson table and the title
 * tables, and FaultOf returns the fault's text or "".
 */
#include "tools/contentbuild/TitleLists.h"

#include <gtest/gtest.h>

#include <string>

namespace contentbuild {
namespace {

// One unit whose grammar and test lists name records of a table of
// `count` rows that each hold `title`.
TTitleSources OneUnit(const std::string& grammar, const std::string& testing, const std::string& title,
                      int count) {
  TTitleSources sources;
  // The last column, TESTINGLIS, is present but its cell stays empty, so no case here tests a list
  // in it.
  sources.Lessons = ParseRows(
      "UNIT\tTITLE\tGRAMMAR\tTESTING\tTESTINGLIS\n"
      "1\tThe unit\t" +
          grammar + "\t" + testing + "\t\n",
      "Lesson.tsv");
  std::string rows = "# record\tTITLE\n";
  for (int record = 1; record <= count; ++record) rows += std::to_string(record) + "\t" + title + "\n";
  // The three title tables are copies of the same rows, so a record number gives the same title in
  // each of them.
  sources.Grammar = sources.Testing = sources.TestingListen = ParseRows(rows, "titles.tsv");
  return sources;
}

std::string FaultOf(const TTitleSources& sources) {
  try {
    CheckTitleLists(sources, "Lesson.tsv");
  } catch (const TSourceError& error) {
    return error.what();
  }
  return "";
}

TEST(TitleLists, EveryUnitsListsShowEachTitleWhole) {
  // The numbers are parted by commas, a blank and a semicolon on purpose; the expected faults
  // count ten titles.
  const std::string ten = "1, 2 3;4, 5, 6, 7, 8, 9, 10";
  const std::string threeLines = "Adverb clauses of reason, of result and of purpose";
  const struct {
    const char* name;
    std::string grammar, testing, title;
    int records;
    const char* fault;
  } cases[] = {
      {"ten titles of a line each", ten, ten, "Wish", 10, ""},
      {"ten titles of three lines", ten, "1", threeLines, 10,
       "Lesson.tsv:2: \"The unit\": the grammar list's 10 titles take "},
      {"the test list as well", "1", ten, threeLines, 10,
       "Lesson.tsv:2: \"The unit\": the test list's 10 titles take "},
      {"records past the table are left out, as the screen leaves them", ten, "", threeLines, 2, ""},
      {"empty lists", "", "", threeLines, 10, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fault = FaultOf(OneUnit(c.grammar, c.testing, c.title, c.records));
    // For a fault, the start and the end of the text are compared and the measured height between
    // them is left open, as it depends on the font.
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault);
      EXPECT_NE(fault.find(" pixels; the list shows 300"), std::string::npos) << fault;
    }
  }
}

TEST(TitleLists, ALessonTableWithoutAListColumnIsAFault) {
  TTitleSources sources = OneUnit("1", "1", "Wish", 1);
  // TESTINGLIS is missing too, but the fault names TESTING, the first one missing.
  sources.Lessons = ParseRows("UNIT\tTITLE\tGRAMMAR\n1\tThe unit\t1\n", "Lesson.tsv");
  EXPECT_EQ(FaultOf(sources), "Lesson.tsv:1: no TESTING column");
}

}  // namespace
}  // namespace contentbuild
