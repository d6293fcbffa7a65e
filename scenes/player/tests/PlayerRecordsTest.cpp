/*
 * Checks the byte records exchanged between the player and its host: written records must have the
 * expected layout and read back correctly, and the readers must refuse null, shortened or
 * unterminated input. Each reader takes the bytes, their size and a record to fill, and returns
 * whether it accepted them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "scenes/player/PlayerRecords.h"

namespace vxscene {
namespace {

// Whole is a complete record that the reader must accept. Read hides the reader's own output type,
// so that different readers fit into one list.
struct TReaderCase {
  const char* Name;
  std::vector<BYTE> Whole;
  std::function<bool(const BYTE*, std::size_t)> Read;
};

std::vector<TReaderCase> Readers() {
  const auto host = WriteHostObjectRecord({2, -3, 0x01020304});
  const auto track = WriteTrackRecord({{-1, 2, 3, 4}, "unit 7"});
  const auto user = WriteUserEventRecord({{1, -2, 3}});
  std::vector<BYTE> cursor(kCursorRecordSize, 1);
  return {
      {"host object",
       {host.begin(), host.end()},
       [](const BYTE* b, std::size_t n) {
         THostObjectRecord r;
         return ReadHostObjectRecord(b, n, r);
       }},
      {"track",
       {track.begin(), track.end()},
       [](const BYTE* b, std::size_t n) {
         TTrackRecord r;
         return ReadTrackRecord(b, n, r);
       }},
      {"user event",
       {user.begin(), user.end()},
       [](const BYTE* b, std::size_t n) {
         TUserEventRecord r;
         return ReadUserEventRecord(b, n, r);
       }},
      {"cursor", cursor,
       [](const BYTE* b, std::size_t n) {
         TCursorRecord r;
         return ReadCursorRecord(b, n, r);
       }},
  };
}

TEST(PlayerRecordsTest, EveryReaderRefusesACutRecordAndNull) {
  for (const TReaderCase& c : Readers()) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(c.Read(c.Whole.data(), c.Whole.size()));
    // Tries each shorter length, including 0, so a reader that checks just some of its fields
    // against the size is caught.
    for (std::size_t size = 0; size < c.Whole.size(); ++size)
      EXPECT_FALSE(c.Read(c.Whole.data(), size)) << size;
    EXPECT_FALSE(c.Read(nullptr, c.Whole.size()));
  }
}

TEST(PlayerRecordsTest, RecordsReadBackAsWritten) {
  const auto host = WriteHostObjectRecord({2, -3, 0x01020304});
  // The layout is packed and little-endian, 7 bytes without padding: one for 2, two for -3 (FD FF)
  // and four for 0x01020304.
  EXPECT_EQ(std::vector<BYTE>(host.begin(), host.end()), (std::vector<BYTE>{2, 0xFD, 0xFF, 4, 3, 2, 1}));
  THostObjectRecord hostBack;
  ASSERT_TRUE(ReadHostObjectRecord(host.data(), host.size(), hostBack));
  EXPECT_EQ(hostBack, (THostObjectRecord{2, -3, 0x01020304}));

  // Text that is too long is cut rather than refused.
  const auto track = WriteTrackRecord({{-1, 2, 3, 4}, std::string(300, 'a')});
  TTrackRecord trackBack;
  ASSERT_TRUE(ReadTrackRecord(track.data(), track.size(), trackBack));
  EXPECT_EQ(trackBack.Rect.left, -1);
  EXPECT_EQ(trackBack.Text.size(), 255u);  // the 256th byte is the NUL

  TCursorRecord cursor;
  std::vector<BYTE> bytes(kCursorRecordSize, 0);
  bytes[0] = 3;
  bytes[4] = 0x22;
  bytes[8] = 4;
  // The bytes FE FF FF FF form -2 as a signed 32-bit value, so a hot spot may be negative.
  bytes[20] = 0xFE, bytes[21] = bytes[22] = bytes[23] = 0xFF;
  ASSERT_TRUE(ReadCursorRecord(bytes.data(), bytes.size(), cursor));
  EXPECT_EQ(cursor.Item, 3);
  EXPECT_EQ(cursor.Picture, 0x22u);
  EXPECT_EQ(cursor.Frames, 4);
  EXPECT_EQ(cursor.HotY, -2);
}

// The size is right here, so the refusal rests on the text alone, and the output must stay empty.
TEST(PlayerRecordsTest, ATrackTextWithoutItsNulIsRefused) {
  std::vector<BYTE> garbage(kTrackRecordSize, 'x');
  TTrackRecord record;
  EXPECT_FALSE(ReadTrackRecord(garbage.data(), garbage.size(), record));
  EXPECT_TRUE(record.Text.empty());
}

}  // namespace
}  // namespace vxscene
