/*
 * Pins down the paragraph side of the document: finding a paragraph's bounds, reading and setting
 * its format index and alignment, and keeping the table of paragraph formats. The index is stored
 * in Attr at the paragraph's CR or at the final NUL, the alignment in the byte behind that. Adding
 * a format fills an entry no paragraph uses before the table grows, up to 128 entries. Most tests
 * share one small text and write its attribute bytes directly.
 */
#include "editor/model/EditorParagraphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/model/DocumentModel.h"
#include "testsupport/editor/RecordingOutside.h"

namespace vxedit {
namespace {

// Positions in the text: CRs at 2 and 4, LFs at 3 and 5, c and d at 6 and 7, the NUL at 8 and the
// last alignment byte at 9.
class ParagraphsTest : public ::testing::Test {
 protected:
  // Three paragraphs: "ab", "" and "cd" (the last one ended by the NUL).
  void SetUp() override { doc.Buffer.InsertText(u"ab\r\n\r\ncd", 0, 0, 8); }

  testing::RecordingOutside outside;
  TDocumentModel doc{outside};
  TEditorParagraphs& paragraphs = doc.Paragraphs;
  // Taken once, before SetUp runs. Code that makes the text grow a lot reads doc.Buffer.Attr
  // afresh.
  BYTE* attr = doc.Buffer.Attr;

  static TParagraphFormat Indented(double left) {
    TParagraphFormat f;
    f.LeftIndent = left;
    return f;
  }
};

TEST_F(ParagraphsTest, ParagraphBounds) {
  // The end lies one behind the CR or NUL, so end - 1 is where the format index sits: 3 - 1 = 2
  // for "ab" and 9 - 1 = 8 for "cd". A position beyond the text counts as the last paragraph.
  const struct {
    DWORD position;
    DWORD start;
    DWORD end;
  } cases[] = {{0, 0, 3}, {1, 0, 3}, {2, 0, 3}, {4, 4, 5}, {6, 6, 9}, {8, 6, 9}, {50, 6, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(paragraphs.ParagraphStart(c.position), c.start) << c.position;
    EXPECT_EQ(paragraphs.ParagraphEnd(c.position), c.end) << c.position;
  }
}

// The bounds of a paragraph asked for are those of the text as it is now,
// whatever was asked before each change: each change is followed by the
// bounds at positions of the paragraph asked for before it.
TEST_F(ParagraphsTest, ParagraphBoundsFollowEveryChange) {
  TEditorBuffer& buffer = doc.Buffer;
  // The steps build on each other, so their order matters. After the replacement the NUL is at 10;
  // appending "zz" puts two breaks at 10 to 13, so the new paragraph runs from 14 to 17.
  const struct {
    const char* change;
    void (*run)(TEditorBuffer&);
    DWORD position;
    DWORD start;
    DWORD end;
  } steps[] = {
      {"none: \"ab\", \"\", \"cd\"", [](TEditorBuffer&) {}, 7, 6, 9},
      {"a break inserted into \"cd\"", [](TEditorBuffer& b) { b.InsertText(u"\r\n", 0, 7, 2); }, 6, 6, 8},
      {"the break deleted again", [](TEditorBuffer& b) { b.Delete(7, 2); }, 6, 6, 9},
      {"\"cd\" replaced by a break and a word",
       [](TEditorBuffer& b) { b.ReplaceText(6, 2, u"x\r\ny", 4, 0); }, 6, 6, 8},
      {"a paragraph appended", [](TEditorBuffer& b) { b.AppendText(u"zz", std::vector<BYTE>(4, 0).data()); },
       14, 14, 17},
      {"the text written directly as a reader writes it",
       [](TEditorBuffer& b) {
         // 21 characters include the NUL at 20. Writing past the buffer's own methods needs the
         // TextWritten call, which tells it that the text is a new one.
         std::copy_n(u"0123456789\r\nabcdefgh", 21, b.Text);
         b.TextWritten();
       },
       14, 12, 21},
      {"emptied", [](TEditorBuffer& b) { b.Clear(); }, 14, 0, 1},
  };
  for (const auto& s : steps) {
    s.run(buffer);
    EXPECT_EQ(paragraphs.ParagraphStart(s.position), s.start) << s.change;
    EXPECT_EQ(paragraphs.ParagraphEnd(s.position), s.end) << s.change;
    EXPECT_EQ(paragraphs.ParagraphEnd(s.start), s.end) << s.change;
  }
}

TEST_F(ParagraphsTest, IndicesAndAlignments) {
  paragraphs.Add(Indented(1));
  attr[2] = 1;
  attr[8] = 7;  // beyond the table
  EXPECT_EQ(paragraphs.RawFormatIndexAt(7), 7);
  EXPECT_EQ(paragraphs.FormatIndexAt(7), 1) << "clamped to the last entry";
  EXPECT_EQ(attr[8], 1) << "and written back";
  EXPECT_EQ(paragraphs.ItemAt(0), paragraphs.GetItem(1));
  EXPECT_EQ(paragraphs.PrevParagraphIndex(0), -1);
  EXPECT_EQ(paragraphs.PrevParagraphIndex(4), 1);
  EXPECT_EQ(paragraphs.NextParagraphIndex(0), 0);
  EXPECT_EQ(paragraphs.NextParagraphIndex(7), -1);
  attr[3] = 0xFC;
  paragraphs.SetAlignment(0, 2);
  // The alignment takes the low two bits only: 0xFC with 2 gives 0xFE.
  EXPECT_EQ(attr[3], 0xFE) << "bits 2-7 stay";
  EXPECT_EQ(paragraphs.AlignmentAt(1), 2);
}

TEST_F(ParagraphsTest, TheEmptyLastParagraphFollowsTheOneBefore) {
  TDocumentModel two;
  two.Buffer.InsertText(u"ab\r\n", 0, 0, 4);
  // The paragraph behind the break is empty. Its alignment byte at 5 takes the same value as the
  // LF at 3.
  two.Paragraphs.SetAlignment(0, 1);
  two.Paragraphs.SetFormatIndex(0, 0);
  EXPECT_EQ(two.Buffer.Attr[3], 1);
  EXPECT_EQ(two.Buffer.Attr[5], 1) << "the byte after the NUL";
  paragraphs.SetAlignment(0, 3);
  EXPECT_EQ(attr[9], 0) << "not when a paragraph with text follows";
}

TEST_F(ParagraphsTest, AddReusesAnUnusedEntryAndRefusesWhenFull) {
  paragraphs.Add(Indented(1));
  ASSERT_EQ(paragraphs.Count, 2) << "every paragraph uses entry 0";
  EXPECT_EQ(paragraphs.Add(Indented(2)), 1) << "entry 1 is used by no paragraph";
  EXPECT_EQ(paragraphs.Count, 2);
  EXPECT_EQ(paragraphs.GetItem(1)->Format.LeftIndent, 2);
  // The base class's Add is called because the table's own would refill unused entry 1 each time
  // and never reach 128.
  while (paragraphs.Count < 128)
    paragraphs.TLinkList::Add(new TParagraphItem(Indented(paragraphs.Count + 10)));
  for (int i = 0; i < 128; ++i) {
    // Each round puts a new break in front and gives its CR the index i, so in the end each of the
    // 128 entries is used by some paragraph.
    doc.Buffer.InsertText(u"\r\n", 0, 0, 2);
    doc.Buffer.Attr[0] = BYTE(i);
  }
  EXPECT_EQ(paragraphs.FirstUnusedIndex(), -1);
  EXPECT_EQ(paragraphs.Add(Indented(500)), kTableFull);
  EXPECT_EQ(paragraphs.Count, 128);
  EXPECT_EQ(paragraphs.PlaceFormat(0, Indented(500)), kTableFull) << "entry 0 is used elsewhere";
  EXPECT_EQ(paragraphs.GetItem(0)->Format.LeftIndent, 0);
}

TEST_F(ParagraphsTest, PlaceFormatKeepsFormatsOtherParagraphsUse) {
  TTextSelection caret;
  caret.PlaceCaret(7);
  doc.Context.ReadSelectionFrom(caret);
  // The caret's paragraph and the two others all use entry 0, so the changed format goes to a new
  // entry, 1.
  attr[2] = attr[4] = 0;
  attr[8] = 0;
  EXPECT_TRUE(paragraphs.IsUsedElsewhere(0));
  EXPECT_EQ(paragraphs.PlaceFormat(0, Indented(1)), 1);
  // Now only the caret's paragraph uses entry 0, which may therefore be overwritten in place.
  attr[2] = attr[4] = 1;
  EXPECT_FALSE(paragraphs.IsUsedElsewhere(0));
  EXPECT_EQ(paragraphs.PlaceFormat(0, Indented(3)), 0);
  EXPECT_EQ(paragraphs.GetItem(0)->Format.LeftIndent, 3);
  EXPECT_EQ(paragraphs.FirstUnusedIndex(), -1);
  doc.Context.DocType = DOC_USETEMPLATE;
  EXPECT_TRUE(paragraphs.IsUsedElsewhere(1));
  // With a template in use the table takes no new format, and the last index comes back.
  EXPECT_EQ(paragraphs.Add(Indented(9)), 1);
  EXPECT_EQ(paragraphs.Count, 2);
}

TEST_F(ParagraphsTest, TablesWriteAndReadBack) {
  TParagraphFormat f = Indented(1.5);
  f.Bullet.On = 1;
  f.Bullet.Size = 10;
  paragraphs.Add(f);
  // A bullet size of 0 means line height, so the change by 2 must leave it alone; 10 becomes 12.
  paragraphs.ChangeBulletSizes(2);
  EXPECT_EQ(paragraphs.GetItem(1)->Format.Bullet.Size, 12);
  EXPECT_EQ(paragraphs.GetItem(0)->Format.Bullet.Size, 0) << "line-high bullets stay";
  std::vector<BYTE> image(paragraphs.TableSize());
  EXPECT_EQ(paragraphs.WriteTable(image.data(), 0), image.size());
  TDocumentModel other;
  other.Paragraphs.Clear();
  std::size_t offset = 0;
  ASSERT_TRUE(other.Paragraphs.ReadTable722(image.data(), image.size(), offset, 2));
  EXPECT_TRUE(other.Paragraphs.GetItem(1)->SameFormat(paragraphs.GetItem(1)->Format));
  // A table cut short is refused as a whole: the two entries read before are still there after the
  // loop.
  for (std::size_t cut = 0; cut < image.size(); cut += 97) {
    offset = 0;
    EXPECT_FALSE(other.Paragraphs.ReadTable722(image.data(), cut, offset, 2));
    EXPECT_FALSE(other.Paragraphs.ReadTable580(image.data(), cut, offset, 3));
    EXPECT_FALSE(other.Paragraphs.ReadTable568(image.data(), cut, offset, 3));
  }
  EXPECT_EQ(other.Paragraphs.Count, 2);
  paragraphs.MakeMonochrome();
  EXPECT_EQ(paragraphs.GetItem(0)->Format.Shading, 0xFFFFFFu);
  EXPECT_EQ(paragraphs.GetItem(1)->Format.Bullet.Color, 0u);
}

}  // namespace
}  // namespace vxedit
