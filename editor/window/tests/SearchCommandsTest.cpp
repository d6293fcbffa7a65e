/*
 * Drives an editor window only through the messages a host program sends, then checks the returned
 * positions together with the text, selection, caret, undo count and modified flag they leave
 * behind. The fixture's helpers pack the find and replace records, and the other records are built
 * in place. Each test makes its own window, and several write the buffer's attributes directly to
 * set up fonts and paragraph formats. Expected positions are character offsets into the text the
 * test has just put in.
 */
#include <gtest/gtest.h>

#include "editor/editing/EditingCommands.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {
namespace {

class SearchCommandsTest : public EditingTest {
 protected:
  // Returns the offset of the match, or -1. A start of -1 searches on from the caret, while 0 or
  // more is a fixed offset.
  static LONG Find(HWND hwnd, const char16_t* text, BYTE flags, LONG start = 0, int font = -1) {
    TFindTextRec rec{start, text, 1, flags};
    return LONG(SendMessageW(hwnd, FEM_FINDTEXT, WPARAM(font), reinterpret_cast<LPARAM>(&rec)));
  }
  static LRESULT ReplaceAll(HWND hwnd, const char16_t* find, const char16_t* replace, BYTE flags = 0) {
    TReplaceAllRec rec{find, replace, nullptr, flags};
    return SendMessageW(hwnd, FEM_REPLACEALL, WPARAM(-1), reinterpret_cast<LPARAM>(&rec));
  }
};

TEST_F(SearchCommandsTest, FindTextTable) {
  const HWND hwnd = MakeTypingEditor();
  // Offsets behind the table: "Cat" is at 0, the "cat" inside "scatter" at 5, "cat-like" at 12,
  // "caté" at 21 and the last "cat" at 26. The text is 29 long, so a start of 100 lies past its
  // end and finds nothing.
  Type(hwnd, u"Cat scatter cat-like caté cat");
  constexpr BYTE kCase = 1, kWord = 2;
  const struct {
    const char16_t* pattern;
    BYTE flags;
    LONG start;
    LONG found;
  } cases[] = {
      {u"cat", 0, 0, 0},
      {u"cat", kCase, 0, 5},
      {u"CAT", 0, 1, 5},
      {u"cat", kWord, 1, 26},  // not inside scatter, next to '-' or next to é
      {u"Cat", kWord | kCase, 0, 0},
      {u"dog", 0, 0, -1},
      {u"", 0, 0, -1},
      {u"cat", 0, 100, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Find(hwnd, c.pattern, c.flags, c.start), c.found)
        << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)) << " "
        << int(c.flags);
  }
}

TEST_F(SearchCommandsTest, FindSelectsAndContinues) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"a cat, a cat");
  EXPECT_EQ(Find(hwnd, u"cat", 0, -1), 2) << "a caret at the end searches from the start";
  EXPECT_TRUE(Editor(hwnd).Document.Context.SelectionActive);
  EXPECT_EQ(Find(hwnd, u"cat", 0, -1), 9);
  // The second match covers 9 to 11 and so ends the twelve-character text. The next search reports
  // -1 instead of wrapping round to the match at 2 again.
  EXPECT_EQ(Find(hwnd, u"cat", 0, -1), -1);
  EXPECT_FALSE(Editor(hwnd).Document.Context.SelectionActive);
  EXPECT_EQ(Editor(hwnd).Document.Context.Caret, 12u) << "not found: the caret goes to the end";
}

// Without match case the pattern is compared lower-cased, but the
// caller's buffer keeps its letters.
TEST_F(SearchCommandsTest, ThePatternStaysAsTheCallerWroteIt) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"Hello");
  // A writable array, so a search that lower-cased the pattern in place would show up in the
  // comparison below.
  char16_t pattern[] = u"HELLO";
  EXPECT_EQ(Find(hwnd, pattern, 0), 0);
  EXPECT_EQ(std::u16string(pattern), u"HELLO");
}

TEST_F(SearchCommandsTest, FindFontRunPassesOverMarkedCharacters) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"aaa bbb\rccc");
  TEditorBuffer& buffer = Editor(hwnd).Document.Buffer;
  for (const DWORD p : {4u, 5u, 6u}) buffer.Attr[p] = 3;
  // Offset 1 has font 3 as well but carries the mark bit, so the search must skip it and report
  // the run at 4.
  buffer.Attr[1] = 3 | kMarkBit;
  WCHAR found[3] = {};
  // The last field is the size of `found` in characters: 3 leaves room for two letters and the
  // NUL. Only the copy is cut; the selection still ends at 7, after the whole run "bbb".
  TFindFontRunRec rec{0, found, 1, 0, 3};
  EXPECT_EQ(SendMessageW(hwnd, FEM_FINDFONTRUN, 3, reinterpret_cast<LPARAM>(&rec)), 4);
  EXPECT_EQ(std::u16string(found), u"bb") << "cut at the buffer's size";
  DWORD start = 0, end = 0;
  ASSERT_TRUE(Editor(hwnd).Document.Context.SelectionRange(start, end));
  EXPECT_EQ(end, 7u);
  rec.Start = -1;
  EXPECT_EQ(SendMessageW(hwnd, FEM_FINDFONTRUN, 3, reinterpret_cast<LPARAM>(&rec)), -1);
}

TEST_F(SearchCommandsTest, ReplaceAllEndsAndIsOneStep) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"cat cat cat");
  Wait(3000);
  Editor(hwnd).SetCaret(0);
  EXPECT_EQ(ReplaceAll(hwnd, u"cat", u"concat"), 3) << "the replacement holds the pattern";
  EXPECT_EQ(Text(hwnd), u"concat concat concat");
  // One step for the typing and one for all three replacements together, which is why a single
  // undo brings the old text back.
  EXPECT_EQ(UndoSteps(hwnd), 2);
  Press('Z', true);
  EXPECT_EQ(Text(hwnd), u"cat cat cat");
  Editor(hwnd).SetCaret(0);
  EXPECT_EQ(ReplaceAll(hwnd, u"cat", u""), 3);
  EXPECT_EQ(Text(hwnd), u"  ");
  // A null pattern is accepted and counts as no match.
  EXPECT_EQ(ReplaceAll(hwnd, nullptr, u"x"), 0);
}

TEST_F(SearchCommandsTest, ReplaceSelectionTakesTheFontOfTheSelectionsFirstCharacter) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"ab");
  Select(hwnd, 0, 1);
  SendMessageW(hwnd, WM_COMMAND, EDC_BOLD, 0);
  // The replacement is longer than the one selected character, so the test sees that both new
  // letters take its font and that the selection grows to end at 2.
  TReplaceSelRec rec{u"XY", nullptr};
  SendMessageW(hwnd, FEM_REPLACESEL, 0, reinterpret_cast<LPARAM>(&rec));
  EXPECT_EQ(Text(hwnd), u"XYb");
  const TEditorBuffer& buffer = Editor(hwnd).Document.Buffer;
  EXPECT_EQ(buffer.Attr[0], buffer.Attr[1]);
  EXPECT_NE(buffer.Attr[0], buffer.Attr[2]) << "bold like the replaced a, not plain like the b after it";
  DWORD start = 0, end = 0;
  ASSERT_TRUE(Editor(hwnd).Document.Context.SelectionRange(start, end));
  EXPECT_EQ(end, 2u);
}

TEST_F(SearchCommandsTest, SelectParaOfFormat) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"one\rtwo\rthree");
  TEditorBuffer& buffer = Editor(hwnd).Document.Buffer;
  // A typed return takes two positions here, so "two" starts at 5, its CR is at 8 and "three"
  // starts at 10. The format of a paragraph is looked up at its end, not on its letters.
  buffer.Attr[8] = 2;   // the CR of "two"
  buffer.Attr[15] = 5;  // the byte at the end: the last paragraph
  DWORD start = 0, end = 0;
  EXPECT_EQ(SendMessageW(hwnd, FEM_SELECTPARAOFFORMAT, 2, 0), 1);
  ASSERT_TRUE(Editor(hwnd).Document.Context.SelectionRange(start, end));
  EXPECT_EQ(start, 5u);
  EXPECT_EQ(end, 8u);
  EXPECT_EQ(SendMessageW(hwnd, FEM_SELECTPARAOFFORMAT, 5, 1), 1);
  ASSERT_TRUE(Editor(hwnd).Document.Context.SelectionRange(start, end));
  EXPECT_EQ(start, 10u);
  EXPECT_EQ(end, 15u);
  EXPECT_EQ(SendMessageW(hwnd, FEM_SELECTPARAOFFORMAT, 7, 0), 0);
  // The search runs forward only: from 15 the paragraph of format 2, which starts at 5, is not
  // found again.
  EXPECT_EQ(SendMessageW(hwnd, FEM_SELECTPARAOFFORMAT, 2, 15), 0);
}

TEST_F(SearchCommandsTest, HostCommandsThatChangeTheText) {
  const HWND hwnd = MakeTypingEditor();
  std::u16string word(300, u'w');
  SetText(hwnd, word + u" end");
  // The filler shows how far the message writes: 255 letters, the NUL at 255, and a '#' still
  // standing at 256.
  std::u16string out(400, u'#');
  SendMessageW(hwnd, FEM_GETWORDAT, 10, reinterpret_cast<LPARAM>(out.data()));
  EXPECT_EQ(std::u16string(out.c_str()), std::u16string(255, u'w')) << "at most 255 characters and the NUL";
  EXPECT_EQ(out[256], u'#');

  // The flag is cleared before each change, so a set flag afterwards can only come from the
  // message just sent. Both changes mark the document modified yet add no undo step.
  SendMessageW(hwnd, FEM_SETMODIFIED, 0, 0);
  SendMessageW(hwnd, FEM_SETCHAR, u'x', 0);
  EXPECT_EQ(Text(hwnd)[0], u'x');
  EXPECT_NE(SendMessageW(hwnd, FEM_GETMODIFIED, 0, 0), 0);
  SendMessageW(hwnd, FEM_SETMODIFIED, 0, 0);
  TAddLinkRec link{0, 3, "target", 7};
  SendMessageW(hwnd, FEM_ADDLINK, 0, reinterpret_cast<LPARAM>(&link));
  EXPECT_NE(SendMessageW(hwnd, FEM_GETMODIFIED, 0, 0), 0);
  EXPECT_EQ(UndoSteps(hwnd), 0);
}

}  // namespace
}  // namespace vxedit
