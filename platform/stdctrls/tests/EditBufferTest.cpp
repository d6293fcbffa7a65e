/*
 * Checks the edit control's text model without any window: stepping and selecting, word bounds,
 * undo, the length limit, and the breaking of text into lines. The first tests each fill a fresh
 * EditBuffer and read positions or text back. The last is table-driven and feeds BreakLines a
 * measuring function of its own, so the results depend on no font.
 */
#include "platform/stdctrls/edit/EditBuffer.h"

#include <gtest/gtest.h>

namespace vxctl {
namespace {

TEST(EditBufferTest, StepsTreatALineBreakAsOneCharacter) {
  EditBuffer b;
  // The break takes positions 2 and 3, so c is at 4 and the end is 6. A step from 2 lands on 4,
  // and steps at either end stay put.
  b.SetText(u"ab\r\ncd");
  EXPECT_EQ(b.Next(2), 4);
  EXPECT_EQ(b.Previous(4), 2);
  EXPECT_EQ(b.Next(6), 6);
  EXPECT_EQ(b.Previous(0), 0);
  b.Select(3, 3);
  EXPECT_EQ(b.Caret(), 2) << "never between \\r and \\n";
  b.Select(-5, 99);
  EXPECT_EQ(b.SelStart(), 0);
  EXPECT_EQ(b.SelEnd(), 6);
}

TEST(EditBufferTest, WordBoundsRunOverLettersOrSpaces) {
  EditBuffer b;
  // The runs are 0 to 3 letters, 3 to 5 spaces and 5 to 8 letters. A run of spaces counts as a
  // unit like a word.
  b.SetText(u"one  two");
  EXPECT_EQ(b.WordStart(1), 0);
  EXPECT_EQ(b.WordEnd(0), 3);
  EXPECT_EQ(b.WordStart(4), 3);
  EXPECT_EQ(b.WordEnd(3), 5);
  EXPECT_EQ(b.WordStart(8), 5);
}

TEST(EditBufferTest, TypingJoinsOneUndoStepThatASecondUndoRedoes) {
  EditBuffer b;
  b.SetText(u"x");
  b.Select(1, 1);
  for (char16_t c : std::u16string(u"abc"))
    b.ReplaceSelection(std::u16string(1, c), EditBuffer::Undo::kTyping, true);
  EXPECT_EQ(b.Text(), u"xabc");
  ASSERT_TRUE(b.UndoStep());
  EXPECT_EQ(b.Text(), u"x");
  ASSERT_TRUE(b.UndoStep());
  EXPECT_EQ(b.Text(), u"xabc");
  b.EmptyUndo();
  EXPECT_FALSE(b.UndoStep());
}

TEST(EditBufferTest, TheLimitCutsWhatIsInsertedButNotWhatIsSet) {
  EditBuffer b;
  b.SetLimit(4);
  b.SetText(u"abcdef");
  EXPECT_EQ(b.Length(), 6);
  // Six characters less the two selected leave four, which is the whole limit, so none of "123"
  // fits.
  b.Select(0, 2);
  const auto result = b.ReplaceSelection(u"123", EditBuffer::Undo::kStep, true);
  EXPECT_TRUE(result.changed);
  EXPECT_FALSE(result.whole);
  EXPECT_EQ(b.Text(), u"cdef") << "no room: the selection goes, nothing comes in";
  b.SetLimit(0);
  EXPECT_EQ(b.Limit(), EditBuffer::kNoLimit);
}

struct BreakCase {
  const char* name;
  const char16_t* text;
  int wrap;
  // Expected lines as start and length, with the line break characters in neither.
  std::vector<std::pair<int, int>> lines;
  friend void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }
};

class BreakLinesTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLinesTest, LinesStartAndEndWhereExpected) {
  const BreakCase& c = GetParam();
  // Ten units a character.
  const auto lines =
      BreakLines(c.text, c.wrap, [](std::u16string_view t) { return static_cast<int>(t.size()) * 10; });
  std::vector<std::pair<int, int>> got;
  for (const EditLine& l : lines) got.emplace_back(l.start, l.length);
  EXPECT_EQ(got, c.lines);
}

// With ten units a character, a wrap of 80 holds eight: "one two " keeps its trailing space and
// "three" starts at 8. A wrap of 0 means no wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLinesTest,
    ::testing::Values(BreakCase{"Empty", u"", 0, {{0, 0}}},
                      BreakCase{"CrLfAndNoWrap", u"one\r\ntwo", 0, {{0, 3}, {5, 3}}},
                      BreakCase{"LfAndAnEmptyLastLine", u"a\nb\r\n", 0, {{0, 1}, {2, 1}, {5, 0}}},
                      BreakCase{"WrapAtASpace", u"one two three", 80, {{0, 8}, {8, 5}}},
                      BreakCase{"WrapInsideAWord", u"abcdefghij", 40, {{0, 4}, {4, 4}, {8, 2}}},
                      BreakCase{"WrapBeforeALineBreak", u"ab cd\r\nef", 30, {{0, 3}, {3, 2}, {7, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vxctl
