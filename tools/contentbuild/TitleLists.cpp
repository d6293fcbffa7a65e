/*
 * Measures whether the titles named by each lesson's grammar and test lists fit the height of the
 * screen's list. For each list column, CheckTitleLists collects the titles with TitlesOf, has
 * TTitleMeasure add up their wrapped heights and compares the sum with the list area. Font, widths
 * and indents come from the program's own constants and functions, so the check follows changes to
 * the screen. The first list that is too high throws.
 */
#include "tools/contentbuild/TitleLists.h"

#include <string>
#include <vector>

#include "foundation/drawing/Selection.h"
#include "lessons/app/lesson/ScreenLayout.h"
#include "lessons/app/vocabulary/VocabularyItems.h"
#include "lessons/exercises/text/ListControl.h"
#include "platform/base/TextEncodings.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/graphics/Graphics.h"
#include "tools/contentbuild/DataBuild.h"

namespace contentbuild {

namespace {

struct TTitleList {
  const char* Column;  // of the lesson table
  // A pointer to member lets the constant table below say which rows a list names before there is
  // a TTitleSources to read them from.
  const TRows TTitleSources::*Titles;
  const char* TitleSource;
  int Indent;
  const char* Name;
};

constexpr TTitleList kTitleLists[] = {
    {"GRAMMAR", &TTitleSources::Grammar, kGrammarRows, lessons::kGrammarTitleIndent, "grammar"},
    {"TESTING", &TTitleSources::Testing, kTestingRows, lessons::kTestTitleIndent, "test"},
    {"TESTINGLIS", &TTitleSources::TestingListen, kTestingListenRows, lessons::kTestTitleIndent,
     "listening test"},
};

// The titles of the records a list names, as the screen reads the list.
std::vector<std::u16string> TitlesOf(const std::string& list, const TRows& table, std::size_t title) {
  std::vector<std::u16string> titles;
  // Record 1 is row 0. The index is not checked again, so it relies on ReadRecordList to return
  // numbers from 1 to the row count it is given.
  for (const std::int32_t record : lessons::ReadRecordList(list, std::int32_t(table.Rows.size())))
    titles.push_back(Utf8ToUtf16(table.Rows[std::size_t(record - 1)][title]));
  return titles;
}

// The rows' height in the list, on a device context with the screen's font.
class TTitleMeasure final {
 public:
  TTitleMeasure() : dc_(CreateCompatibleDC(0)) {
    font_.SetName(lessons::kScreenFace);
    // A negative height asks for the height of the characters without the internal leading; a
    // positive one would mean the whole cell and give smaller letters.
    font_.SetHeight(-lessons::kScreenFontHeight);
  }
  // The object owns its device context, and a copy would delete the same one twice, so copying is
  // off.
  ~TTitleMeasure() { DeleteDC(dc_); }
  TTitleMeasure(const TTitleMeasure&) = delete;
  TTitleMeasure& operator=(const TTitleMeasure&) = delete;

  int RowsHeight(const std::vector<std::u16string>& titles, int indent) {
    // The font has to be selected while the titles are measured, or they would wrap by the metrics
    // of another font.
    const TSelection selected(dc_, font_.Handle());
    int height = 0;
    for (const std::u16string& title : titles) height += WrappedItemHeight(dc_, indent, kWidth, title);
    return height;
  }

 private:
  // The scrollbar's width is taken off, since narrower rows wrap sooner: an area 200 pixels wide
  // with a 16-pixel bar would leave 184.
  static constexpr int kWidth =
      lessons::kTitleListArea.right - lessons::kTitleListArea.left - lessons::kScrollbarWidth;
  HDC dc_;
  TFont font_;
};

}  // namespace

void CheckTitleLists(const TTitleSources& Sources, std::string_view LessonSource) {
  constexpr int kRoom = lessons::kTitleListArea.bottom - lessons::kTitleListArea.top;
  const TRows& lessonRows = Sources.Lessons;
  const std::size_t unit = ColumnOf(lessonRows, "TITLE", LessonSource);
  TTitleMeasure measure;
  for (const TTitleList& list : kTitleLists) {
    const std::size_t column = ColumnOf(lessonRows, list.Column, LessonSource);
    const TRows& table = Sources.*list.Titles;
    const std::size_t title = ColumnOf(table, "TITLE", list.TitleSource);
    for (std::size_t r = 0; r < lessonRows.Rows.size(); ++r) {
      const std::vector<std::u16string> titles = TitlesOf(lessonRows.Rows[r][column], table, title);
      // The indent depends on the number of titles, so the whole list is collected before a row is
      // measured.
      const int height = measure.RowsHeight(titles, lessons::TitleIndent(list.Indent, titles.size()));
      // A list that fills the room exactly passes, and an empty list has height 0.
      if (height > kRoom)
        throw TSourceError(LessonSource, lessonRows.Lines[r],
                           "\"" + lessonRows.Rows[r][unit] + "\": the " + list.Name + " list's " +
                               std::to_string(titles.size()) + " titles take " + std::to_string(height) +
                               " pixels; the list shows " + std::to_string(kRoom));
    }
  }
}

}  // namespace contentbuild
