// The lesson tables of the built Data folder read through the program's own
// blob reader into the real page and exercise controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "lessons/app/lesson/TaskButtons.h"
#include "lessons/data/MainData.h"
#include "lessons/exercises/picture/DexFilling.h"
#include "lessons/exercises/picture/PicMatcher.h"
#include "lessons/exercises/picture/Questioner.h"
#include "platform/base/GlobalMemory.h"
#include "tabledb/files/MemoFile.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/hotrack/DibHotrack.h"

namespace {

// The path of the built Data folder, set by the build as a macro.
const std::string kData = VX_DATA_DIR;

// Record numbers of a list text: every run of digits.
std::vector<int> RecordList(const std::string& text) {
  std::vector<int> numbers;
  for (std::size_t at = 0; (at = text.find_first_of("0123456789", at)) != std::string::npos;) {
    // A number at the very end has no character after it, and min turns that npos into the text's
    // size. "4,12" gives 4 from 0 to 1, then 12 from 2 to 4.
    const std::size_t end = std::min(text.find_first_not_of("0123456789", at), text.size());
    numbers.push_back(std::stoi(text.substr(at, end - at)));
    at = end;
  }
  return numbers;
}

// Gives each test a shown form and a new global MainData that reads from the built folder. The
// helpers open tables, read lists and load blobs into real controls on that form. They share each
// table's current record, so a test that reads a field directly must first go to its record.
class ContentLoadTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form->SetBounds(0, 0, 600, 450);
    lessons::MainData = new lessons::TMainData(nullptr);
    // The path must be set before Open activates a table, as the tables are read from this folder.
    lessons::MainData->MainPath->SetPath(kData + "/");
    ShowForm();
  }
  void TearDown() override {
    delete lessons::MainData;
    // The pointer is global and outlives the test, so it is cleared rather than left pointing to
    // the deleted object.
    lessons::MainData = nullptr;
    KitTest::TearDown();
  }

  // A table that fails to open fails the test but is still returned, which lets the calls be used
  // inside expressions.
  TODFObj* Open(TODFObj* table) {
    table->SetActive(true);
    EXPECT_TRUE(table->Active()) << table->Filename();
    return table;
  }
  // Leaves the table on the given record.
  std::string ListOf(TODFObj* table, const char* field, int record) {
    table->Table()->GotoRecord(record);
    return GetMemoText(*table->Table(), field);
  }
  static bool HasBlob(TODFObj* table, const char* field, int record) {
    // The caller owns the block it gets, so it is freed even though only its presence matters.
    const HGLOBAL block = lessons::ReadRecordBlob(table, field, record);
    if (block != 0) GlobalFree(block);
    return block != 0;
  }
  // Loads the blob into a new control of type T placed as the holder places it.
  template <class T, class Result>
  T* Load(TODFObj* table, const char* field, int record, Result ok) {
    // The expected result is a parameter because the controls answer with different types:
    // TBlobResult for exercises, TDibTrackResult for pages.
    auto* control = Place<T>(form.get(), 0, 0, 555, 410);
    const HGLOBAL block = lessons::ReadRecordBlob(table, field, record);
    EXPECT_NE(block, HGLOBAL(0)) << field << " " << record;
    EXPECT_EQ(control->LoadFromMemory(block), ok) << field << " " << record;
    // The block goes before the messages are pumped and before a test looks at the control, so the
    // control must by then hold its own copy of what it needs.
    GlobalFree(block);
    Pump();
    return control;
  }
};

// The STYLE field chooses the control class: 2 a fill-in, 9 a questioner, 10 a matcher, and other
// values a picture page. Exercises are also solved by their own answers, which proves that the
// answers stored in the blob are ones the control accepts.
TEST_F(ContentLoadTest, EveryExerciseLoadsAsItsStyleSaysAndItsAnswersScoreFull) {
  TODFObj* content = Open(lessons::MainData->odfContent);
  std::set<int> styles;
  for (int record = 1; record <= content->Table()->RecordCount(); ++record) {
    content->Table()->GotoRecord(record);
    const int style = content->Table()->FieldAsSmallint("STYLE");
    styles.insert(style);
    TExerControl* exercise = nullptr;
    if (style == 2) {
      auto* filling = Load<TDexFilling>(content, "CONTENT", record, TBlobResult::Ok);
      // Items without a control are left out, so the count is of fields that can be answered.
      const auto fields = std::count_if(filling->Items().begin(), filling->Items().end(),
                                        [](const auto& item) { return item->Control != nullptr; });
      EXPECT_GE(fields, 2) << record;
      exercise = filling;
    } else if (style == 9) {
      auto* questioner = Load<TQuestioner>(content, "CONTENT", record, TBlobResult::Ok);
      EXPECT_GE(questioner->Buttons().size(), 3u);
      exercise = questioner;
    } else if (style == 10) {
      auto* matcher = Load<TPicMatcher>(content, "CONTENT", record, TBlobResult::Ok);
      EXPECT_GE(matcher->Buttons().size(), 4u);
      exercise = matcher;
    } else {
      auto* page = Load<TDibHotrack>(content, "CONTENT", record, TDibTrackResult::Ok);
      EXPECT_EQ(page->Picture()->Width, 540) << record;
    }
    // Pages have no score and leave the pointer null.
    if (exercise != nullptr) {
      // ShowAnswer puts the stored answers in, so anything below a full score means that an answer
      // and its field disagree.
      exercise->ShowAnswer();
      EXPECT_DOUBLE_EQ(exercise->Score(), 1.0) << record;
    }
    // These blobs are optional; one that is present must load as a picture page.
    for (const char* field : {"ANSWER", "LIST_READ", "VIETNAMESE"}) {
      if (HasBlob(content, field, record)) Load<TDibHotrack>(content, field, record, TDibTrackResult::Ok);
    }
    // Reading blobs may have moved the table, so it is put back on the record before the sound's
    // name is read.
    content->Table()->GotoRecord(record);
    const std::string sound = content->Table()->FieldAsString("SOUND_NAME");
    if (!sound.empty()) {
      EXPECT_TRUE(std::filesystem::is_regular_file(kData + "/Sound/" + sound)) << sound;
    }
  }
  // The set must match exactly. A missing style would leave its control untested, and an
  // unexpected one, say 5, would have loaded as a page above and fails only here.
  EXPECT_EQ(styles, (std::set<int>{0, 2, 9, 10}));
}

TEST_F(ContentLoadTest, PagesShowTheirRegionsAndFieldsTheirKinds) {
  TODFObj* content = Open(lessons::MainData->odfContent);
  // Ties the test to the content: record 1 must be a page with four hot regions.
  EXPECT_EQ(Load<TDibHotrack>(content, "CONTENT", 1, TDibTrackResult::Ok)->Regions().size(), 4u);
  std::set<BYTE> kinds;
  for (int record = 1; record <= content->Table()->RecordCount(); ++record) {
    content->Table()->GotoRecord(record);
    if (content->Table()->FieldAsSmallint("STYLE") != 2) continue;
    for (const auto& item : Load<TDexFilling>(content, "CONTENT", record, TBlobResult::Ok)->Items())
      kinds.insert(item->Record.Kind);
  }
  // Each of the four field kinds must occur somewhere in the fill-ins, so that the loading of each
  // is tried at least once.
  EXPECT_EQ(kinds,
            (std::set<BYTE>{FIELD_KIND_EDIT, FIELD_KIND_CHECK, FIELD_KIND_COMBO, FIELD_KIND_MULTILINE}));
}

// Follows the record numbers from table to table: practice lists into the content table, lesson
// lists into the table each one names. A number past the end of its table would point to nothing.
TEST_F(ContentLoadTest, GrammarPagesLoadAndEveryListNamesRecords) {
  lessons::TMainData& data = *lessons::MainData;
  TODFObj* grammar = Open(data.odfGrammar);
  const int contentCount = Open(data.odfContent)->Table()->RecordCount();
  for (int record = 1; record <= grammar->Table()->RecordCount(); ++record) {
    Load<TDibHotrack>(grammar, "CONTENTS", record, TDibTrackResult::Ok);
    for (int number : RecordList(ListOf(grammar, "PRACTICE", record)))
      EXPECT_LE(number, contentCount) << record;
  }
  // A test without practice has nothing to open, so here an empty list fails, while a grammar
  // topic may have one.
  for (TODFObj* tests : {Open(data.odfTesting), Open(data.odfTestingListen)}) {
    for (int record = 1; record <= tests->Table()->RecordCount(); ++record) {
      const auto practice = RecordList(ListOf(tests, "PRACTICE", record));
      EXPECT_FALSE(practice.empty());
      for (int number : practice) EXPECT_LE(number, contentCount) << record;
    }
  }
  TODFObj* lessonTable = Open(data.odfLess);
  // Pairs each list field of a lesson with the table its numbers count in; the tables have been
  // opened above, so their record counts can be read.
  const struct {
    const char* field;
    TODFObj* table;
  } lists[] = {
      {"GRAMMAR", data.odfGrammar}, {"TESTING", data.odfTesting},   {"TESTINGLIS", data.odfTestingListen},
      {"STARTED", data.odfContent}, {"LIST_READ", data.odfContent}, {"SPEAK", data.odfContent},
      {"LISTEN", data.odfContent},  {"READ", data.odfContent},      {"WRITE", data.odfContent},
      {"FOCUS", data.odfContent},   {"RELAX", data.odfContent}};
  for (int record = 1; record <= lessonTable->Table()->RecordCount(); ++record) {
    int nonEmpty = 0;
    for (const auto& list : lists) {
      const auto numbers = RecordList(ListOf(lessonTable, list.field, record));
      // Adds one for a list with at least one number, so a text without digits counts as empty.
      nonEmpty += !numbers.empty();
      for (int number : numbers) {
        EXPECT_GE(number, 1);
        EXPECT_LE(number, list.table->Table()->RecordCount()) << record << " " << list.field;
      }
    }
    EXPECT_GE(nonEmpty, 1) << "lesson " << record << " shows nothing";
  }
}

// What the lesson road's screens are tried on.
TEST_F(ContentLoadTest, TheSampleHoldsTheListsTheLessonRoadShows) {
  TODFObj* lessonTable = Open(lessons::MainData->odfLess);
  // Each flag stands for a kind of lesson that must occur at least once; the loop gathers them
  // with |=, so one matching lesson is enough and different lessons may supply them.
  bool relaxOnly = false, longGrammar = false, oneTest = false;
  const char* lists[] = {"GRAMMAR", "TESTING", "TESTINGLIS", "STARTED", "LIST_READ", "SPEAK",
                         "LISTEN",  "READ",    "WRITE",      "FOCUS",   "RELAX"};
  for (int record = 1; record <= lessonTable->Table()->RecordCount(); ++record) {
    int nonEmpty = 0;
    for (const char* list : lists) nonEmpty += !ListOf(lessonTable, list, record).empty();
    // True when exactly one list has text and that list is RELAX.
    relaxOnly |= nonEmpty == 1 && !ListOf(lessonTable, "RELAX", record).empty();
    // Needs a lesson with ten grammar titles or more.
    longGrammar |= RecordList(ListOf(lessonTable, "GRAMMAR", record)).size() > 9;
    oneTest |= RecordList(ListOf(lessonTable, "TESTING", record)).size() == 1;
  }
  EXPECT_TRUE(relaxOnly);
  EXPECT_TRUE(longGrammar);
  EXPECT_TRUE(oneTest);
  TODFObj* testing = Open(lessons::MainData->odfTesting);
  // The first test must fill the row of buttons exactly: fewer would leave the last button
  // untried, and CheckTaskLists refuses more.
  EXPECT_EQ(RecordList(ListOf(testing, "PRACTICE", 1)).size(), std::size_t(lessons::kTaskButtons))
      << "a test that takes every task button";
  // The number of lessons is fixed here, so adding or removing one means changing this line too.
  EXPECT_EQ(lessonTable->Table()->RecordCount(), 12);
}

}  // namespace
