/*
 * Pins down the editor's text buffer: growth, edits, word and font lookups, run-length coding of
 * attributes and loading of files. Text and Attr run in parallel. An Attr byte is a font index for
 * a plain character, an object id for the mark U+0001, the paragraph format index at a CR or the
 * final NUL, and the alignment at the LF or right behind the NUL. Each test gets its own document
 * and often writes Attr directly to set up what the next edit has to carry along.
 */
#include "editor/model/EditorBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/model/DocumentModel.h"
#include "editor/model/tests/FakeObjects.h"
#include "testsupport/editor/RecordingOutside.h"

namespace vxedit {
namespace {

class BufferTest : public ::testing::Test {
 protected:
  // Declared before doc because members are built in this order and doc's constructor takes it.
  testing::RecordingOutside outside;
  TDocumentModel doc{outside};
  TEditorBuffer& buffer = doc.Buffer;

  // A failed ASSERT leaves only this helper, so the calling test goes on after a refused insert.
  void Insert(const std::u16string& text, BYTE attribute, DWORD position) {
    ASSERT_TRUE(buffer.InsertText(text.data(), attribute, position, DWORD(text.size())));
  }
  std::u16string Text() const { return std::u16string(buffer.Text, buffer.TextLength()); }
  std::vector<BYTE> Attrs(DWORD from, DWORD to) const {
    return std::vector<BYTE>(buffer.Attr + from, buffer.Attr + to);
  }
  // Everything behind the NUL and the byte after it is 0.
  bool CleanBehind() const {
    for (DWORD p = buffer.TextLength(); p < buffer.Capacity(); ++p) {
      // The attribute check starts two later than the text check, because Attr at the NUL and
      // right behind it holds the last paragraph's format and alignment.
      if (buffer.Text[p] != 0 || (p >= buffer.TextLength() + 2 && buffer.Attr[p] != 0)) return false;
    }
    return true;
  }
};

TEST_F(BufferTest, CapacityGrowsInBlocksOf512) {
  EXPECT_EQ(buffer.Capacity(), 256u);
  // 512 is 1 whole block and gets two more, 1536. 261632 is 511 blocks and gets just one more,
  // 262144; from 262144 the step is two blocks again, 263168.
  const struct {
    DWORD asked;
    DWORD capacity;
  } cases[] = {{0, 1024}, {511, 1024}, {512, 1536}, {1023, 1536}, {261632, 262144}, {262144, 263168}};
  for (const auto& c : cases) {
    EXPECT_TRUE(buffer.SetCapacity(c.asked));
    EXPECT_EQ(buffer.Capacity(), c.capacity) << c.asked;
  }
}

TEST_F(BufferTest, MaxBytesRefusalChangesNothing) {
  Insert(u"abc", 1, 0);
  buffer.SetMaxBytes(10);
  EXPECT_FALSE(buffer.SetCapacity(600));
  EXPECT_EQ(buffer.Capacity(), 256u);
  EXPECT_FALSE(buffer.MakeRoom(1, 3)) << "2 x (3 + 1) + 2 x 3 > 10";
  EXPECT_FALSE(buffer.InsertText(u"xyz", 1, 1, 3));
  EXPECT_EQ(Text(), u"abc");
  EXPECT_TRUE(buffer.InsertText(u"x", 1, 1, 1)) << "2 x 4 + 2 = 10 fits";
  // The 11 bytes belong to 9 characters, the NUL and the byte after it.
  EXPECT_FALSE(buffer.AppendText(u"long text", std::vector<BYTE>(11, 0).data()));
  EXPECT_EQ(Text(), u"axbc");
}

TEST_F(BufferTest, InsertGivesParagraphEndsZero) {
  Insert(u"a\rb", 5, 0);
  // The CR gets 0 instead of 5 because its byte is a paragraph format index, not a font.
  EXPECT_EQ(Attrs(0, 3), (std::vector<BYTE>{5, 0, 5}));
  // The length is given because the string constructor would otherwise stop at the NUL.
  Insert(std::u16string(u"x\0y", 3), 2, 1);
  EXPECT_EQ(Text(), u"ax y\rb") << "a NUL in inserted text is a space";
}

TEST_F(BufferTest, InsertAndDeleteKeepTheBytesOfTheLastParagraph) {
  // The NUL's byte is 253 and the alignment byte 254. Inserting b moves them to 254 and 255, which
  // just fills 256; inserting c needs index 256 and forces growth.
  Insert(std::u16string(253, u'a'), 1, 0);
  buffer.Attr[254] = 2;  // centred last paragraph
  Insert(u"b", 1, 253);
  EXPECT_EQ(buffer.Capacity(), 256u);
  Insert(u"c", 1, 0);
  EXPECT_GT(buffer.Capacity(), 256u) << "the byte after the NUL needs room too";
  EXPECT_EQ(buffer.Attr[256], 2);
  buffer.Delete(0, 200);
  EXPECT_EQ(buffer.TextLength(), 55u);
  EXPECT_EQ(buffer.Attr[56], 2);
  EXPECT_TRUE(CleanBehind());
  // A count beyond the end is cut: only the 5 characters from 50 on are removed.
  buffer.Delete(50, 1000);
  EXPECT_EQ(buffer.TextLength(), 50u);
  EXPECT_TRUE(CleanBehind());
}

TEST_F(BufferTest, FontAtSkipsParagraphEndsAndObjects) {
  // The literal is split because \x01 directly followed by c would be read as the single character
  // 0x1C.
  Insert(
      u"ab\r\n\x01"
      "c",
      0, 0);
  const BYTE attrs[] = {3, 4 | kMarkBit, 7, 2, 9, 5, 6};
  std::copy(std::begin(attrs), std::end(attrs), buffer.Attr);
  // Positions 2 to 4 (CR, LF, object) go back to b at 1, whose mark bit is masked off: 4 |
  // kMarkBit gives 4. Position 6, the NUL, goes back to c.
  const BYTE expected[] = {3, 4, 4, 4, 4, 5, 5};
  for (DWORD p = 0; p < 7; ++p) EXPECT_EQ(buffer.FontAt(p), expected[p]) << p;
  EXPECT_EQ(buffer.FontAt(100), 5) << "beyond the text: the last character";

  TDocumentModel objectFirst;
  objectFirst.Buffer.InsertText(
      u"\x01"
      "a",
      0, 0, 2);
  // 9 is an object id here. The search runs backwards only, so the 4 of the a that follows is not
  // used.
  objectFirst.Buffer.Attr[0] = 9;
  objectFirst.Buffer.Attr[1] = 4;
  EXPECT_EQ(objectFirst.Buffer.FontAt(0), 0) << "no character before: the default format";
}

TEST_F(BufferTest, InsertPlainTakesTheFormatAtTheCaretAndMapsObjectMarks) {
  Insert(u"ab", 6, 0);
  TTextSelection caret;
  caret.PlaceCaret(2);
  // InsertPlain takes no position; it works at the caret held in the context, so the caret has to
  // be copied there first.
  doc.Context.ReadSelectionFrom(caret);
  const std::u16string_view text = u"x\x01y";
  // The callback fills the room made for 3 characters, and the object mark it writes is turned
  // into a space afterwards.
  EXPECT_EQ(buffer.InsertPlain(3, [text](std::span<WCHAR> out) { text.copy(out.data(), out.size()); }), 3u);
  EXPECT_EQ(Text(), u"abx y");
  EXPECT_EQ(Attrs(2, 5), (std::vector<BYTE>{6, 6, 6}));
}

TEST_F(BufferTest, WordHelpers) {
  Insert(u"ab1cd efg  hij.", 0, 0);
  EXPECT_EQ(buffer.WordAt(0), u"ab");
  EXPECT_EQ(buffer.WordAt(4), u"cd") << "digits separate words";
  EXPECT_EQ(buffer.WordAt(7), u"efg");
  DWORD start = 0;
  DWORD end = 0;
  // The end is the last letter's own position, 13 for j, not the one behind it.
  ASSERT_TRUE(buffer.WordBounds(12, start, end));
  EXPECT_EQ(start, 11u);
  EXPECT_EQ(end, 13u);
  EXPECT_FALSE(buffer.WordBounds(40, start, end));
  // From a word's first letter the previous start is that of the word before: 6 gives 3. With no
  // word ahead the result is the text length, 15; with none behind it is 0.
  const struct {
    DWORD from;
    DWORD next;
    DWORD prev;
  } cases[] = {{0, 3, 0}, {3, 6, 0}, {6, 11, 3}, {11, 15, 6}, {14, 15, 11}, {15, 15, 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(buffer.NextWordStart(c.from), c.next) << c.from;
    EXPECT_EQ(buffer.PrevWordStart(c.from), c.prev) << c.from;
  }
  TDocumentModel empty;
  EXPECT_EQ(empty.Buffer.WordAt(0), u"");
}

TEST_F(BufferTest, RunsOf300EqualBytes) {
  // 298 characters, their NUL and the byte after it: 300 bytes of 7.
  Insert(std::u16string(298, u'a'), 7, 0);
  // A run's count is one byte, so the stretch of 300 splits into 255 and 45.
  std::fill(buffer.Attr + 298, buffer.Attr + 300, BYTE(7));
  std::vector<BYTE> runs(buffer.EncodedAttributeSize());
  ASSERT_EQ(buffer.EncodeAttributes(runs.data()), runs.size());
  EXPECT_EQ(runs, (std::vector<BYTE>{255, 7, 45, 7}));
  // Now 299 sevens give 255 + 44, and the 0 at 299 opens a run that goes on counting the zeros
  // behind the text up to 255.
  buffer.Attr[299] = 0;
  runs.resize(buffer.EncodedAttributeSize());
  buffer.EncodeAttributes(runs.data());
  EXPECT_EQ(runs, (std::vector<BYTE>{255, 7, 44, 7, 255, 0}))
      << "runs go on until they cover the byte after the NUL";

  TDocumentModel copy;
  copy.Buffer.InsertText(std::u16string(298, u'a').data(), 0, 0, 298);
  copy.Buffer.DecodeAttributes(runs.data(), runs.size());
  EXPECT_TRUE(std::equal(buffer.Attr, buffer.Attr + 300, copy.Buffer.Attr));
}

TEST_F(BufferTest, EmptyTextEncodesAsOneRun) {
  std::vector<BYTE> runs(buffer.EncodedAttributeSize());
  EXPECT_EQ(buffer.EncodeAttributes(runs.data()), 2u);
  EXPECT_EQ(runs, (std::vector<BYTE>{255, 0}));
}

TEST_F(BufferTest, RunWalkStaysInsideAFullBlock) {
  // 262144 characters of capacity leave no 512 free: the runs must stop at
  // the block's end.
  ASSERT_TRUE(buffer.SetCapacity(261632));
  const std::u16string text(262142, u'a');
  Insert(text, 3, 0);
  ASSERT_EQ(buffer.Capacity(), 262144u);
  // With 3 up to the block's last byte no differing value ends the final run, only the block's end
  // can. After 1028 runs of 255 it has 4 bytes left.
  buffer.Attr[262142] = 3;
  buffer.Attr[262143] = 3;
  std::vector<BYTE> runs(buffer.EncodedAttributeSize());
  buffer.EncodeAttributes(runs.data());
  DWORD covered = 0;
  for (std::size_t i = 0; i < runs.size(); i += 2) covered += runs[i];
  EXPECT_EQ(covered, 262144u);
}

TEST_F(BufferTest, DecodeCutsRunsAtTheCapacity) {
  // 2000 runs of 255 would cover 510000 bytes, far more than the 256 there are.
  const std::vector<BYTE> runs(4000, 0xFF);
  buffer.DecodeAttributes(runs.data(), runs.size());
  EXPECT_EQ(buffer.Attr[1], 0xFF);
  EXPECT_EQ(buffer.Attr[2], 0) << "nothing behind the last paragraph's bytes";
}

TEST_F(BufferTest, AppendTextKeepsTheLastParagraphsFormat) {
  Insert(u"abc", 1, 0);
  buffer.Attr[3] = 2;  // paragraph format 2
  buffer.Attr[4] = 1;  // centred
  const BYTE attrs[] = {5, 5, 3, 2};
  ASSERT_TRUE(buffer.AppendText(u"de", attrs));
  EXPECT_EQ(Text(), u"abc\r\n\r\nde");
  // The old last paragraph's 2 and 1 pass to the first CR and LF. The empty paragraph put between
  // gets 0 and 0, and the last two bytes come from attrs.
  EXPECT_EQ(Attrs(0, 11), (std::vector<BYTE>{1, 1, 1, 2, 1, 0, 0, 5, 5, 3, 2}));

  TDocumentModel empty;
  ASSERT_TRUE(empty.Buffer.AppendText(u"de", attrs));
  EXPECT_EQ(std::u16string(empty.Buffer.Text), u"de") << "no break in front of an empty text";
}

// Text files come in the encoding their bytes show: UTF-16 behind a byte
// order mark, UTF-8 when they are valid UTF-8, else the ANSI code page.
TEST_F(BufferTest, LoadTextFileDetectsTheEncoding) {
  const std::string name = ::testing::TempDir() + "editor_text.txt";
  // Further rules fixed here: U+0001 becomes a space, a NUL ends the text, an odd last byte of
  // UTF-16 is dropped, and a lone CR or LF becomes CR LF. The byte E9 opens a multi-byte sequence
  // that the space after it breaks, so that file is not UTF-8; its quotes need an ANSI code page
  // with them at 93 and 94, such as Windows-1252.
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {std::string("\xFF\xFE"
                   "a\0\1\0b\0",
                   8),
       u"a b"},
      {std::string("\xFF\xFE"
                   "a\0b\0\0\0c\0",
                   10),
       u"ab"},
      {std::string("\xFF\xFE"
                   "a\0b",
                   5),
       u"a"},
      {std::string("\xFE\xFF"
                   "\0a\x1E\xC7",
                   6),
       u"aệ"},
      {"Vi\xE1\xBB\x87t Nam", u"Việt Nam"},
      {"\xEF\xBB\xBFok", u"ok"},
      {"caf\xE9 \x93quoted\x94", u"café \u201Cquoted\u201D"},
      {"one\ntwo\rthree\r\nfour", u"one\r\ntwo\r\nthree\r\nfour"},
      {std::string("a\0b", 3), u"a"},
      {std::string(), u""},
  };
  for (const auto& c : cases) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
    std::fclose(file);
    // Old text with font 4 goes in first, so a load that leaves some of it behind shows in Attr[0]
    // or in CleanBehind.
    Insert(u"old", 4, 0);
    ASSERT_TRUE(buffer.LoadTextFile(name));
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(buffer.Attr[0], 0);
    EXPECT_TRUE(CleanBehind());
  }
  std::remove(name.c_str());
  EXPECT_FALSE(buffer.LoadTextFile(name));
}

TEST_F(BufferTest, DeleteParagraphsOfFormatTakesTheirObjects) {
  testing::FakeObjects objects;
  objects.Put(4, 10, 0xAA);
  objects.Put(6, 10, 0xBB);
  doc.Context.Objects = &objects;
  // The CRs stand at 2 and 6, the NUL at 11 and the objects at 5 and 9, whose bytes below are the
  // ids stored above.
  Insert(u"p0\r\np\x01\r\nx\x01y", 0, 0);
  buffer.Attr[2] = 0;  // CR of the first paragraph
  buffer.Attr[5] = 4;  // the object
  buffer.Attr[6] = 1;  // CR of the second paragraph
  buffer.Attr[9] = 6;
  buffer.Attr[11] = 1;  // NUL: the last paragraph
  buffer.Attr[12] = 2;
  buffer.DeleteParagraphsOfFormat(1);
  // Paragraphs two and three have format 1 and go. The break before them stays, so an empty last
  // paragraph remains with its NUL at 4.
  EXPECT_EQ(Text(), u"p0\r\n");
  EXPECT_TRUE(objects.records.empty());
  EXPECT_EQ(buffer.Attr[4], 0) << "the new last paragraph has the default format";
  EXPECT_TRUE(CleanBehind());
}

}  // namespace
}  // namespace vxedit
