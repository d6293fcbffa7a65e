/*
 * Searches and replaces text, fonts and paragraph formats, partly by direct calls and partly
 * through the messages a host sends. A hit is reported as a position or a success value and also
 * becomes the selection, which later calls start from, so the order of calls within a test
 * matters. Replacing is checked together with its undo steps. The last test covers host messages
 * that read a word or change the text and its links.
 */
#include "editor/editing/SearchCommands.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

class SearchCommands : public EditingOnView {
 protected:
  // The message result is narrowed to LONG so that a miss compares as -1.
  LONG Find(const char16_t* text, BYTE flags, LONG start = 0, int font = -1) {
    const TFindTextRec rec{start, text, 1, flags};
    return LONG(Send(FEM_FINDTEXT, WPARAM(font), &rec));
  }
  LRESULT ReplaceAllOf(const char16_t* find, const char16_t* replace, BYTE flags = 0) {
    const TReplaceAllRec rec{find, replace, nullptr, flags};
    return Send(FEM_REPLACEALL, WPARAM(-1), &rec);
  }
};

// A match is selected; the search goes on after it; none found puts the
// caret at the end with nothing selected.
TEST_F(SearchCommands, FindSelectsAndContinues) {
  Start(u"a cat, a cat");
  EXPECT_EQ(FindText(editing, -1, u"cat", 0, true, -1), 2);
  EXPECT_TRUE(view.State().Selection().Active());
  // The same call moves on because the match at 2 is still selected. The third call has nothing
  // left behind the match at 9 to 11, so the caret goes to 12, the end.
  EXPECT_EQ(FindText(editing, -1, u"cat", 0, true, -1), 9);
  EXPECT_EQ(FindText(editing, -1, u"cat", 0, true, -1), -1);
  EXPECT_FALSE(view.State().Selection().Active());
  EXPECT_EQ(view.State().Caret(), 12u);
}

TEST_F(SearchCommands, ReplaceAllIsOneUndoStep) {
  Start(u"cat scatter Cat");
  // Closing the typing burst keeps the replacement out of the step made by Start, so the count
  // must rise by exactly one.
  view.State().EndBurst();
  const int steps = editing.Undo.Count;
  // Without match case both "cat" and "Cat" count, and the whole-word flag leaves out "scatter",
  // which makes two.
  EXPECT_EQ(ReplaceAll(editing, u"cat", -1, kWholeWord, nullptr, u"dog"), 2);
  EXPECT_EQ(view.Text(), u"dog scatter dog");
  EXPECT_EQ(editing.Undo.Count, steps + 1);
  editing.UndoLast();
  EXPECT_EQ(view.Text(), u"cat scatter Cat");
}

TEST_F(SearchCommands, FindTextTable) {
  // "Cat" is at 0, the "cat" inside "scatter" at 5, "cat-like" at 12, "caté" at 21 and the last
  // "cat" at 26. The text is 29 long, so a start of 100 lies behind it and finds nothing.
  Start(u"Cat scatter cat-like caté cat");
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
    EXPECT_EQ(Find(c.pattern, c.flags, c.start), c.found)
        << std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)) << " "
        << int(c.flags);
  }
}

// Without match case the pattern is compared lower-cased, but the
// caller's buffer keeps its letters.
TEST_F(SearchCommands, ThePatternStaysAsTheCallerWroteIt) {
  Start(u"Hello");
  // A writable array is needed here: lower-casing in place would change it and show in the second
  // check.
  char16_t pattern[] = u"HELLO";
  EXPECT_EQ(Find(pattern, 0), 0);
  EXPECT_EQ(std::u16string(pattern), u"HELLO");
}

TEST_F(SearchCommands, FindFontRunPassesOverMarkedCharacters) {
  Start(u"aaa bbb\rccc");
  TEditorBuffer& buffer = view.State().Document.Buffer;
  for (const DWORD p : {4u, 5u, 6u}) buffer.Attr[p] = 3;
  // Position 1 has font 3 too but carries the mark bit, so the run found is the one at 4.
  buffer.Attr[1] = 3 | kMarkBit;
  // Three places hold two letters and the closing zero, so "bbb" arrives as "bb". The selection is
  // not cut and still ends at 7.
  WCHAR found[3] = {};
  TFindFontRunRec rec{0, found, 1, 0, 3};
  EXPECT_EQ(Send(FEM_FINDFONTRUN, 3, &rec), 4);
  EXPECT_EQ(std::u16string(found), u"bb") << "cut at the buffer's size";
  DWORD start = 0, end = 0;
  ASSERT_TRUE(view.State().Selection().Range(start, end));
  EXPECT_EQ(end, 7u);
  rec.Start = -1;
  EXPECT_EQ(Send(FEM_FINDFONTRUN, 3, &rec), -1);
}

TEST_F(SearchCommands, ReplaceAllEndsAndIsOneStep) {
  StartDocument(u"cat cat cat");
  view.SetCaret(0);
  // Each "concat" contains the pattern again, so the search must go on behind the inserted text or
  // it would never end.
  EXPECT_EQ(ReplaceAllOf(u"cat", u"concat"), 3) << "the replacement holds the pattern";
  EXPECT_EQ(view.Text(), u"concat concat concat");
  EXPECT_EQ(editing.Undo.Count, 1);
  Press('Z', kCtrlKey);
  EXPECT_EQ(view.Text(), u"cat cat cat");
  view.SetCaret(0);
  EXPECT_EQ(ReplaceAllOf(u"cat", u""), 3);
  EXPECT_EQ(view.Text(), u"  ");
  EXPECT_EQ(ReplaceAllOf(nullptr, u"x"), 0);
}

TEST_F(SearchCommands, ReplaceSelectionTakesTheFontOfTheSelectionsFirstCharacter) {
  Start(u"ab");
  Select(0, 1);
  Command(EDC_BOLD);
  const TReplaceSelRec rec{u"XY", nullptr};
  Send(FEM_REPLACESEL, 0, &rec);
  EXPECT_EQ(view.Text(), u"XYb");
  const TEditorBuffer& buffer = view.State().Document.Buffer;
  EXPECT_EQ(buffer.Attr[0], buffer.Attr[1]);
  EXPECT_NE(buffer.Attr[0], buffer.Attr[2]) << "bold like the replaced a, not plain like the b after it";
  DWORD start = 0, end = 0;
  ASSERT_TRUE(view.State().Selection().Range(start, end));
  EXPECT_EQ(end, 2u);
}

TEST_F(SearchCommands, SelectParaOfFormat) {
  // The paragraphs start at 0, 5 and 10. A paragraph's format is kept in the attribute of its
  // closing CR, or in the one at the end of the text for the last paragraph.
  Start(u"one\rtwo\rthree");
  TEditorBuffer& buffer = view.State().Document.Buffer;
  buffer.Attr[8] = 2;   // the CR of "two"
  buffer.Attr[15] = 5;  // the byte at the end: the last paragraph
  DWORD start = 0, end = 0;
  EXPECT_EQ(Send(FEM_SELECTPARAOFFORMAT, 2, 0), 1);
  ASSERT_TRUE(view.State().Selection().Range(start, end));
  EXPECT_EQ(start, 5u);
  EXPECT_EQ(end, 8u);
  EXPECT_EQ(Send(FEM_SELECTPARAOFFORMAT, 5, 1), 1);
  ASSERT_TRUE(view.State().Selection().Range(start, end));
  EXPECT_EQ(start, 10u);
  EXPECT_EQ(end, 15u);
  EXPECT_EQ(Send(FEM_SELECTPARAOFFORMAT, 7, 0), 0);
  // The only paragraph with format 2 closes at 8, before the start of 15, and the search does not
  // wrap round.
  EXPECT_EQ(Send(FEM_SELECTPARAOFFORMAT, 2, 15), 0);
}

TEST_F(SearchCommands, HostCommandsThatChangeTheText) {
  const std::u16string word(300, u'w');
  StartDocument(word + u" end");
  // The filling of '#' shows how far the message writes: 255 letters, the closing zero at 255, and
  // index 256 untouched.
  std::u16string out(400, u'#');
  Send(FEM_GETWORDAT, 10, out.data());
  EXPECT_EQ(std::u16string(out.c_str()), std::u16string(255, u'w')) << "at most 255 characters and the NUL";
  EXPECT_EQ(out[256], u'#');

  // The flag is cleared before each command, so the check after it proves that this very command
  // set it.
  Send(FEM_SETMODIFIED, 0, 0);
  Send(FEM_SETCHAR, u'x', 0);
  EXPECT_EQ(view.Text()[0], u'x');
  EXPECT_NE(view.State().Modified(), 0);
  Send(FEM_SETMODIFIED, 0, 0);
  const TAddLinkRec link{0, 3, "target", 7};
  Send(FEM_ADDLINK, 0, &link);
  EXPECT_NE(view.State().Modified(), 0);
  EXPECT_EQ(editing.Undo.Count, 0);
}

}  // namespace
}  // namespace vxedit
