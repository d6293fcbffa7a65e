/*
 * Pins the byte layout of the protocol records, mostly by writing or filling a buffer and checking
 * single offsets. Buffers are often prefilled with 0xEE, so a byte that was skipped or written
 * past the end shows up. The expected offsets are literal numbers rather than the code's
 * constants, apart from the link target's, so a moved field fails here even if reader and writer
 * still agree with each other.
 */
#include "editor/protocol/ProtocolRecords.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ByteOrder.h"

namespace vxedit {
namespace {

TEST(ProtocolRecordsTest, PageSetupDefaultsAsBytes) {
  // The one byte beyond the record must still be 0xEE afterwards, which proves that the write ends
  // at 57.
  std::vector<BYTE> record(kPageSetupRecSize + 1, 0xEE);
  WritePageSetupRec(TPageSetup{}, record.data());
  // As a double, 1.0 is 0x3FF0000000000000 and 1.25 is 0x3FF4000000000000; with the low byte
  // first, only the last two bytes are not zero.
  const std::vector<BYTE> expected = {
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // top 1.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // bottom 1.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF4, 0x3F,  // left 1.25
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF4, 0x3F,  // right 1.25
      0,    0,    0,    0,    0,    0,    0,    0,    0, 0,
      1,    0,    0,    0,    0,    0,    0,    0,    0, 0,  // the host's 20 bytes
      100,  0,                                               // scale
      0,                                                     // host byte
      1,    0,                                               // columns at 55
      0xEE};
  EXPECT_EQ(record, expected);
  const TPageSetup back = ReadPageSetupRec(record.data());
  EXPECT_EQ(back.LeftMargin, 1.25);
  EXPECT_EQ(back.Columns, 1);
}

TEST(ProtocolRecordsTest, PageSetupOddValues) {
  TPageSetup s;
  // 5 is below the lowest accepted scale of 10 and falls back to 100, not to 10; 50 lies in range
  // and is kept.
  s.Scale = 5;
  s.Columns = 0;
  EXPECT_EQ(s.EffectiveScale(), 100);
  EXPECT_EQ(s.EffectiveColumns(), 1);
  s.Scale = 50;
  s.Columns = 3;
  EXPECT_EQ(s.EffectiveScale(), 50);
  EXPECT_EQ(s.EffectiveColumns(), 3);
}

TEST(ProtocolRecordsTest, UpdateStateFieldsAtTheirOffsets) {
  TUpdateState state;
  state.CharFormat.SetFace("Arial");
  state.ParagraphFormat.LeftIndent = 0.5;
  state.Alignment = 3;
  state.Selection = 1;
  state.Clipboard = 2;
  state.Origin = -2;
  state.LayoutWidth = 0x01020304;
  state.Units = 1;
  std::vector<BYTE> record(kUpdateStateRecSize, 0xEE);
  WriteUpdateStateRec(state, record.data());
  // Reading the record as a C string shows both that the face stands at offset 0 and that it is
  // terminated.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data())), "Arial");
  EXPECT_EQ(le::GetF64(record.data() + 84 + 8), 0.5);
  const std::vector<BYTE> tail(record.begin() + 806, record.end());
  // From 806: the three single bytes, -2 as FE FF, the width 0x01020304 low byte first, then the
  // units.
  EXPECT_EQ(tail, (std::vector<BYTE>{3, 1, 2, 0xFE, 0xFF, 4, 3, 2, 1, 1}));
}

TEST(ProtocolRecordsTest, HeaderFooterAndLinkRecords) {
  THeaderFooter hf;
  hf.Dc = 0x11223344;
  hf.Page = 2;
  hf.Printable = {0, 0, 700, 900};
  hf.Given = {10, 20, 30, 40};
  std::vector<BYTE> record(kHeaderFooterRecSize);
  WriteHeaderFooterRec(hf, record.data());
  EXPECT_EQ(le::Get32(record.data()), 0x11223344u);
  EXPECT_EQ(le::Get16(record.data() + 4), 2);
  // The right edge is 8 bytes into a rectangle, so the first one starts at 6, straight after the
  // page number. It ends at 22, while the second starts at 24; the two bytes between belong to
  // neither.
  EXPECT_EQ(le::GetI32(record.data() + 14), 700);
  EXPECT_EQ(le::GetI32(record.data() + 18), 900);
  EXPECT_EQ(le::GetI32(record.data() + 24), 10);
  EXPECT_EQ(le::GetI32(record.data() + 36), 40);

  // 300 characters are more than the target field holds, so this checks the cut. With the 0xEE
  // fill, the closing zero must have been written.
  TLinkRecord link{5, 9, 77, std::string(300, 'x')};
  std::vector<BYTE> bytes(kLinkRecordSize, 0xEE);
  WriteLinkRecord(link, bytes.data());
  EXPECT_EQ(le::GetI32(bytes.data()), 5);
  EXPECT_EQ(le::GetI32(bytes.data() + 4), 9);
  EXPECT_EQ(le::GetI32(bytes.data() + 8), 77);
  EXPECT_EQ(bytes[kLinkTargetOffset + 254], 'x');
  EXPECT_EQ(bytes[kLinkTargetOffset + 255], 0);  // 255 characters and the NUL
}

TEST(ProtocolRecordsTest, FaceReplaceRecordReadsEachField) {
  std::vector<BYTE> record(kFaceReplaceRecSize, 0);
  // Only the five letters are copied; the zeroed buffer supplies the NUL.
  std::memcpy(record.data(), "Arial", 5);
  std::string longFace(130, 'n');
  // The run of 130 letters has no NUL within the first 50, so only the reader's limit can end the
  // name.
  std::memcpy(record.data() + 129, longFace.data(), 130);
  le::Put32(record.data() + 260, 1);
  // Stored as FFFFFFFF, this must come back as -1, which shows that the field is read as signed.
  le::Put32(record.data() + 264, DWORD(-1));
  le::Put32(record.data() + 268, 3);
  record[272] = 1;
  le::Put32(record.data() + 276, 0xFF);
  le::Put32(record.data() + 280, 1);
  le::Put32(record.data() + 284, 0xFF00);
  le::Put32(record.data() + 288, 14);
  bool relayout = false;
  const TFaceReplaceRec rec = ReadFaceReplaceRec(record.data(), relayout);
  EXPECT_EQ(rec.OldFace, "Arial");
  EXPECT_EQ(rec.NewFace, std::string(50, 'n'));  // at most 50 characters are used
  EXPECT_EQ(rec.Bold, 1);
  EXPECT_EQ(rec.Italic, -1);
  EXPECT_EQ(rec.UnderlineStyle, 3);
  EXPECT_TRUE(relayout);
  EXPECT_EQ(rec.UnderlineColor, 0xFFu);
  EXPECT_EQ(rec.StrikeStyle, 1);
  EXPECT_EQ(rec.StrikeColor, 0xFF00u);
  EXPECT_EQ(rec.Size, 14);
}

}  // namespace
}  // namespace vxedit
