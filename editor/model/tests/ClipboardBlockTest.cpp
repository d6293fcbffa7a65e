/*
 * Carries text, formats and objects from one document to another through a recorded clipboard, and
 * checks both the bytes written and what arrives. Copy turns the source's selection into a private
 * block plus plain text; paste reads the block, maps its formats and object ids to the target's
 * own, and inserts at the caret. Both documents share one `RecordingOutside`, which also logs the
 * calls made. Damaged blocks are made by changing a good copy, and must leave the target as it
 * was.
 */
#include "editor/model/ClipboardBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/model/DocumentModel.h"
#include "editor/model/tests/FakeObjects.h"
#include "platform/base/ByteOrder.h"
#include "testsupport/editor/RecordingOutside.h"

namespace vxedit {
namespace {

TCharFormat Arial(SHORT size) {
  TCharFormat f;
  f.SetFace("Arial");
  f.Size = size;
  return f;
}

class ClipboardTest : public ::testing::Test {
 protected:
  // "a", an object, a marked "b", a paragraph end, "c".
  void SetUp() override {
    source.Context.Objects = &sourceObjects;
    // The document goes on reading this selection object, so the `Set` and `PlaceCaret` calls made
    // later take effect without telling it again.
    source.Context.ReadSelectionFrom(sourceSelection);
    target.Context.ReadSelectionFrom(targetSelection);
    sourceObjects.Put(5, 10, 0xAB);
    source.Fonts.Add(Arial(12));
    // The literal is split behind `\x01` because "b" is a hexadecimal digit and would be taken
    // into the escape.
    source.Buffer.InsertText(
        u"a\x01"
        "b\r\nc",
        0, 0, 6);
    // One byte for each character: font 1 for "a", object id 5, font 0 with the mark bit for "b",
    // then paragraph format 0 at the CR, alignment 1 at the LF, and font 1 for "c".
    const BYTE attrs[] = {1, 5, kMarkBit, 0, 1, 1};
    std::memcpy(source.Buffer.Attr, attrs, sizeof attrs);
    // Selected backwards, from 6 to 0, so that copying has to put the ends in order.
    sourceSelection.Set(6, 0);
    target.Context.Objects = &targetObjects;
    targetObjects.Put(1, 4, 0x11);
    outside.Calls.clear();  // the set-up's own format change
  }
  std::u16string TargetText() const { return std::u16string(target.Buffer.Text, target.Buffer.TextLength()); }

  // The clipboard both documents share.
  testing::RecordingOutside outside;
  // Declared behind `outside`, since members are built in order of declaration and both documents
  // take a reference to it.
  TDocumentModel source{outside};
  testing::FakeObjects sourceObjects;
  TTextSelection sourceSelection;
  TDocumentModel target{outside};
  testing::FakeObjects targetObjects;
  TTextSelection targetSelection;
};

TEST_F(ClipboardTest, CopyPutsThePrivateBlockAndPlainText) {
  source.Buffer.Copy();
  const std::vector<BYTE> block = outside.ClipboardBytes(TClipFormat::FormattedText);
  const std::size_t tablesEnd = kDocHeaderSize + 2 * kCharFormatSize + kParagraphFormatSize;
  // The tables are followed by 14 bytes of text (6 characters and a terminator, 2 bytes each), 8
  // attribute bytes (6 and 2 more), and one object of a header and 10 data bytes.
  ASSERT_EQ(block.size(), tablesEnd + 14 + 8 + kObjectHeaderSize + 10);
  EXPECT_EQ(le::Get16(&block[0]), DOC_NORMAL);
  EXPECT_EQ(le::Get32(&block[2]), 14u);
  EXPECT_EQ(le::Get32(&block[6]), 8u);
  EXPECT_EQ(le::Get16(&block[10]), 2);
  EXPECT_EQ(le::Get16(&block[12]), 1);
  // Where the text starts, counted from the start of the block.
  EXPECT_EQ(le::Get32(&block[14]), tablesEnd);
  EXPECT_EQ(le::Get32(&block[18]), 1u);
  EXPECT_EQ(block[22], 0);
  EXPECT_EQ(le::Get16(&block[tablesEnd + 2]), 1u) << "the object mark";
  EXPECT_EQ(block[tablesEnd + 14 + 1], 5) << "its id";
  EXPECT_EQ(block[tablesEnd + 14 + 8 + kObjectIdOffset], 5);
  EXPECT_EQ(block.back(), 0xAB);

  EXPECT_EQ(outside.ClipboardText(), u"a b\r\nc") << "objects stand as spaces";
}

TEST_F(ClipboardTest, CopyWritesOnceFormattedTextFirstAndOnlyASelection) {
  source.Buffer.Copy();
  EXPECT_EQ(outside.Calls, std::vector<std::string>{"WriteClipboard"});
  ASSERT_EQ(outside.Clipboard.size(), 2u);
  EXPECT_EQ(outside.Clipboard[0].first, TClipFormat::FormattedText);
  EXPECT_EQ(outside.Clipboard[1].first, TClipFormat::UnicodeText);

  outside.Calls.clear();
  sourceSelection.Clear();
  source.Buffer.Copy();
  EXPECT_TRUE(outside.Calls.empty()) << "nothing selected, the clipboard is not touched";
}

TEST_F(ClipboardTest, AClipboardHeldElsewhereTakesAndGivesNothing) {
  const char16_t wide[] = u"kept";
  outside.SetClipboard(TClipFormat::UnicodeText, wide, sizeof wide);
  outside.ClipboardHeld = true;
  source.Buffer.Copy();
  EXPECT_EQ(outside.ClipboardText(), u"kept");
  EXPECT_EQ(target.Buffer.Paste().Count, 0u);
  EXPECT_EQ(target.Buffer.TextLength(), 0u);
  // One call each way: a held clipboard is neither tried again nor asked a second time for plain
  // text.
  EXPECT_EQ(outside.Calls, (std::vector<std::string>{"WriteClipboard", "ReadClipboard"}));
}

TEST(DetachedDocument, HasNoClipboard) {
  TDocumentModel doc;
  doc.Buffer.InsertText(u"abc", 0, 0, 3);
  TTextSelection selection;
  doc.Context.ReadSelectionFrom(selection);
  selection.Set(0, 3);
  doc.Buffer.Copy();
  selection.Clear();
  EXPECT_EQ(doc.Buffer.Paste().Count, 0u);
  EXPECT_EQ(doc.Buffer.TextLength(), 3u);
}

TEST_F(ClipboardTest, PastingTwiceGivesObjectsNewIdsAndAddsNoFonts) {
  source.Buffer.Copy();
  EXPECT_EQ(target.Buffer.Paste().Count, 6u);
  // Pasting leaves the caret at 0, so the second copy goes in front of the first and moves it on
  // by 6.
  EXPECT_EQ(target.Buffer.Paste().Count, 6u);
  EXPECT_EQ(TargetText(),
            u"a\x01"
            "b\r\nca\x01"
            "b\r\nc");
  const BYTE* attr = target.Buffer.Attr;
  EXPECT_EQ(attr[0], 1) << "Arial 12 joined the table";
  EXPECT_EQ(attr[2], 0) << "the mark bit is not carried";
  // The target already has object 1, so the first paste takes id 2 and the second id 3; the
  // source's id 5 is not kept.
  EXPECT_EQ(attr[1], 3);
  EXPECT_EQ(attr[7], 2) << "the first paste's object, now behind the second";
  EXPECT_EQ(target.Fonts.Count, 2);
  EXPECT_EQ(targetObjects.records.size(), 3u);
  EXPECT_EQ(targetObjects.records.at(3).back(), 0xAB);

  sourceSelection.PlaceCaret(0);
  sourceSelection.Clear();
  EXPECT_EQ(source.Buffer.Paste().Count, 6u);
  EXPECT_EQ(source.Fonts.Count, 2) << "formats the document has are not added again";
}

TEST_F(ClipboardTest, ObjectsWithoutAListBecomeSpaces) {
  source.Buffer.Copy();
  target.Context.Objects = nullptr;
  EXPECT_EQ(target.Buffer.Paste().Count, 6u);
  EXPECT_EQ(TargetText(), u"a b\r\nc");
  // The attribute must change with the character: id 5 left on a space would be read as a font
  // number.
  EXPECT_EQ(target.Buffer.Attr[1], 0);
}

TEST_F(ClipboardTest, PlainTextPastesWithTheFormatAtTheCaret) {
  // A 0x01 in plain text would pass for an object mark, so it is pasted as a space. The terminator
  // counted by `sizeof` is not pasted: 6 bytes give 5 characters.
  const char ansi[] = "caf\xe9\x01";
  outside.SetClipboard(TClipFormat::AnsiText, ansi, sizeof ansi);
  EXPECT_EQ(target.Buffer.Paste().Count, 5u);
  EXPECT_EQ(TargetText(), u"café ");
  const char16_t wide[] = u"x\x01y";
  outside.SetClipboard(TClipFormat::UnicodeText, wide, sizeof wide);
  targetSelection.PlaceCaret(0);
  EXPECT_EQ(target.Buffer.Paste().Count, 3u);
  EXPECT_EQ(TargetText(), u"x ycafé ");
  outside.Clipboard.clear();
  EXPECT_EQ(target.Buffer.Paste().Count, 0u);
}

TEST_F(ClipboardTest, AFullFontTableKeepsTheDefaultFormat) {
  target.Buffer.InsertText(u"x", 0, 0, 1);
  // Sizes start at 101, so no entry matches the Arial 12 being pasted and the table has no room to
  // add it.
  for (SHORT size = 1; target.Fonts.Count < 128; ++size) target.Fonts.Add(Arial(SHORT(100 + size)));
  source.Buffer.Copy();
  EXPECT_EQ(target.Buffer.Paste().Count, 6u);
  EXPECT_EQ(target.Fonts.Count, 128);
  EXPECT_EQ(target.Buffer.Attr[0], 0);
}

TEST_F(ClipboardTest, TruncatedAndDamagedBlocksPasteNothing) {
  source.Buffer.Copy();
  const std::vector<BYTE> block = outside.ClipboardBytes(TClipFormat::FormattedText);
  TClipboardContent content;
  ASSERT_TRUE(ReadClipboardBlock(block.data(), block.size(), content));
  EXPECT_EQ(content.Objects.size(), 1u);
  // Each shorter length is tried, down to an empty block. Neither text nor fonts may be added
  // before the whole block has been read.
  for (std::size_t cut = 0; cut < block.size(); ++cut) {
    EXPECT_FALSE(ReadClipboardBlock(block.data(), cut, content)) << cut;
    EXPECT_EQ(PasteClipboardBlock(target.Context, block.data(), cut), 0u) << cut;
  }
  EXPECT_EQ(target.Buffer.TextLength(), 0u);
  EXPECT_EQ(target.Fonts.Count, 1);

  const struct {
    std::size_t at;
    DWORD value;
  } damage[] = {{0, 0x0401}, {2, 1}, {2, 0xFFFFFFFF}, {6, 3}, {10, 0xFFFF}, {18, 300}, {18, 2}};
  for (const auto& d : damage) {
    std::vector<BYTE> bad = block;
    // The fields at 0 and 10 are 16 bits wide; a 32-bit write would also change the text size at 2
    // or the paragraph format count at 12, and test something else.
    if (d.at == 0 || d.at == 10) {
      le::Put16(&bad[d.at], WORD(d.value));
    } else {
      le::Put32(&bad[d.at], d.value);
    }
    EXPECT_EQ(PasteClipboardBlock(target.Context, bad.data(), bad.size()), 0u) << d.at;
  }
  EXPECT_EQ(target.Buffer.TextLength(), 0u);
  std::vector<BYTE> huge = block;
  // The data size of the only object, so near the 32-bit limit that adding the header size to it
  // in 32 bits could wrap round to a small number and seem to fit.
  le::Put32(
      &huge[kDocHeaderSize + 2 * kCharFormatSize + kParagraphFormatSize + 14 + 8 + kObjectDataSizeOffset],
      0xFFFFFFF0);
  EXPECT_FALSE(ReadClipboardBlock(huge.data(), huge.size(), content));
}

TEST_F(ClipboardTest, ARefusedBlockNamesItsCheck) {
  source.Buffer.Copy();
  const std::vector<BYTE> block = outside.ClipboardBytes(TClipFormat::FormattedText);
  // An odd text size of 1 cannot hold 16-bit characters, and 3 attribute bytes do not match 6
  // characters. One byte more than the header passes the header check and fails at the tables
  // behind it.
  const struct {
    std::size_t size;  // of the block read, 0 for the whole
    std::size_t at;    // of a 32-bit field put in, 0 for none
    DWORD value;
    TClipboardGuard guard;
  } cases[] = {
      {0, 0, 0, TClipboardGuard::None},
      {kDocHeaderSize - 1, 0, 0, TClipboardGuard::Header},
      {kDocHeaderSize + 1, 0, 0, TClipboardGuard::Cut},
      {0, 2, 1, TClipboardGuard::Text},
      {0, 6, 3, TClipboardGuard::Text},
      {0, 18, 300, TClipboardGuard::Objects},
  };
  for (const auto& c : cases) {
    std::vector<BYTE> bytes = block;
    if (c.at != 0) le::Put32(&bytes[c.at], c.value);
    TClipboardContent content;
    ReadClipboardBlock(bytes.data(), c.size == 0 ? bytes.size() : c.size, content);
    EXPECT_EQ(LastRefusal<TClipboardGuard>(), c.guard) << c.size << " " << c.at;
  }
  // The tag stands at offset 0, which means "no field" in the cases above, so it gets its own
  // check.
  std::vector<BYTE> otherTag = block;
  le::Put16(otherTag.data(), 0x0401);
  TClipboardContent content;
  ReadClipboardBlock(otherTag.data(), otherTag.size(), content);
  EXPECT_EQ(LastRefusal<TClipboardGuard>(), TClipboardGuard::Tag);
}

}  // namespace
}  // namespace vxedit
