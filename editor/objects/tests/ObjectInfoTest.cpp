/*
 * Pins the byte layout of the stored object header and of the two records sent to the host,
 * reading fields at fixed offsets so that a moved or resized field shows at once. One sample
 * object with telling values feeds most tests, through the writer and back through the reader.
 * Older, shorter headers must fill what they lack with defaults, and hostile distances and names
 * are bounded.
 */
#include "editor/objects/ObjectInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "platform/base/ByteOrder.h"

namespace vxedit {
namespace {

// Nearly all values differ from those of a new object and from their neighbours, so a field that
// is skipped or swapped is noticed.
TObjectInfo Sample() {
  TObjectInfo info;
  info.Kind = OBJ_VIDEO;
  info.Id = 7;
  info.SetName("Video\\clip.avi");
  info.Width = 320;
  info.Height = 240;
  info.DataSize = 12;
  info.Linked = 1;
  info.ActiveState = 1;
  info.Descent = 3;
  info.Floating = 1;
  info.Top = -40;
  info.Side = 1;
  info.KindParam = 0x00020001;
  info.LeftDistance = 1.5;
  info.TopDistance = 2.5;
  info.RightDistance = 3.5;
  info.BottomDistance = 4.5;
  info.InFlow = 0;
  info.Anchor = 1234;
  return info;
}

TEST(ObjectInfoTest, TheHeaderIsTwoHundredBytesFieldByField) {
  // The fill of 0xEE would show through wherever the writer left a byte alone, which is how the
  // last eight bytes are known to be written as zero.
  std::vector<BYTE> record(kObjectInfoSize, 0xEE);
  WriteObjectInfo(Sample(), record.data());
  EXPECT_EQ(le::Get16(&record[0]), OBJ_VIDEO);
  EXPECT_EQ(record[2], 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[3])), "Video\\clip.avi");
  EXPECT_EQ(le::Get16(&record[132]), 320);
  EXPECT_EQ(le::Get16(&record[134]), 240);
  EXPECT_EQ(le::Get32(&record[136]), 12u);
  EXPECT_EQ(record[140], 1);
  EXPECT_EQ(le::Get16(&record[141]), 1);
  EXPECT_EQ(le::Get16(&record[143]), 3);
  EXPECT_EQ(record[145], 1);
  EXPECT_EQ(le::GetI32(&record[146]), -40);
  EXPECT_EQ(record[150], 1);
  EXPECT_EQ(le::Get32(&record[151]), 0x00020001u);
  EXPECT_EQ(le::GetF64(&record[155]), 1.5);
  EXPECT_EQ(le::GetF64(&record[163]), 2.5);
  EXPECT_EQ(le::GetF64(&record[171]), 3.5);
  EXPECT_EQ(le::GetF64(&record[179]), 4.5);
  EXPECT_EQ(record[187], 0);
  EXPECT_EQ(le::GetI32(&record[188]), 1234);
  EXPECT_EQ(le::Get32(&record[192]), 0u);
  EXPECT_EQ(le::Get32(&record[196]), 0u);

  std::vector<BYTE> again(kObjectInfoSize);
  // Comparing bytes after reading and writing again covers fields the list above might miss.
  WriteObjectInfo(ReadObjectInfo(record.data()), again.data());
  EXPECT_EQ(again, record);
}

TEST(ObjectInfoTest, OlderHeadersTakeTheDefaultsOfANewObject) {
  std::vector<BYTE> full(kObjectInfoSize);
  WriteObjectInfo(Sample(), full.data());
  // Exactly 147 bytes: nothing behind them is read.
  const std::vector<BYTE> old(full.begin(), full.begin() + kObjectInfo147Size);
  const TObjectInfo info = ReadObjectInfo147(old.data());
  EXPECT_EQ(info.Kind, OBJ_VIDEO);
  EXPECT_EQ(info.Id, 7);
  EXPECT_EQ(info.GetName(), "Video\\clip.avi");
  EXPECT_EQ(info.DataSize, 12u);
  EXPECT_EQ(info.Linked, 1);
  EXPECT_EQ(info.ActiveState, 1);
  // The sample's descent of 3 stands at byte 143, inside the 147 bytes, yet it is not taken: this
  // form gives its fields from there on the defaults.
  EXPECT_EQ(info.Descent, 0);
  EXPECT_EQ(info.Floating, 0);
  EXPECT_EQ(info.KindParam, 0u);
  EXPECT_EQ(info.LeftDistance, 2.0);
  EXPECT_EQ(info.BottomDistance, 2.0);
  EXPECT_EQ(info.InFlow, 1);

  // One byte of id, then width 0x0010, height 0x0020 and the data size, lowest byte first. The
  // record holds no kind, so it is read as a picture.
  const std::vector<BYTE> nine = {9, 0x10, 0, 0x20, 0, 0x44, 0x33, 0x22, 0x11};
  const TObjectInfo picture = ReadObjectInfo9(nine.data());
  EXPECT_EQ(picture.Kind, OBJ_PICTURE);
  EXPECT_EQ(picture.Id, 9);
  EXPECT_EQ(picture.Width, 16);
  EXPECT_EQ(picture.Height, 32);
  EXPECT_EQ(picture.DataSize, 0x11223344u);
}

// Layout adds a side's two distances in pixels: a record gives none that
// could carry the sum past 32 bits, and none that is not a number.
TEST(ObjectInfoTest, DistancesAreBoundedAsTheyAreRead) {
  const struct {
    double stored, read;
  } cases[] = {{1.5, 1.5},
               {-3.25, -3.25},
               {7200, 7200},
               {-1.33e9, -7200},
               {1e300, 7200},
               {std::numeric_limits<double>::infinity(), 0},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    std::vector<BYTE> record(kObjectInfoSize);
    WriteObjectInfo(Sample(), record.data());
    // The offsets of the left, top, right and bottom distance, each an 8-byte double, so all four
    // pass the same bounds.
    for (std::size_t at : {155u, 163u, 171u, 179u}) le::PutF64(&record[at], c.stored);
    const TObjectInfo info = ReadObjectInfo(record.data());
    EXPECT_EQ(
        (std::array<double, 4>{info.LeftDistance, info.TopDistance, info.RightDistance, info.BottomDistance}),
        (std::array<double, 4>{c.read, c.read, c.read, c.read}))
        << c.stored;
  }
}

// One byte of the field stays free for the closing NUL.
TEST(ObjectInfoTest, NamesAreCutToTheField) {
  TObjectInfo info;
  info.SetName(std::string(300, 'x'));
  EXPECT_EQ(info.GetName().size(), kObjectNameSize - 1);
}

TEST(ObjectInfoTest, HostRecords) {
  const TExObjMessageRec message = MakeExObjMessage(0xCAFE, Sample(), 0x55, LONG(MAKELONG(3, 4)));
  // Handle 4, header 200, then two values of 4 bytes: 212. The header starts at 4 here, so its
  // kind is found there.
  EXPECT_EQ(message.size(), 212u);
  EXPECT_EQ(ExObjMessageHandle(message), 0xCAFEu);
  EXPECT_EQ(le::Get16(&message[4]), OBJ_VIDEO);
  EXPECT_EQ(le::Get32(&message[204]), 0x55u);
  EXPECT_EQ(le::Get32(&message[208]), MAKELONG(3, 4));
  EXPECT_EQ(ExObjMessageInfo(message).Anchor, 1234);

  const TExObjDrawRec draw = MakeExObjDraw(Sample(), {.Handle = 9,
                                                      .DcOrArgument = 8,
                                                      .X = -1,
                                                      .Y = 2,
                                                      .PictureMode = 512,
                                                      .Printing = 1,
                                                      .DrawX = 5,
                                                      .DrawY = 6});
  // Here the header comes first and the other fields start at 200. The printing flag takes a
  // single byte at 220, so the two draw positions follow unaligned at 221 and 225, and the record
  // ends at 229.
  EXPECT_EQ(draw.size(), 229u);
  EXPECT_EQ(draw[2], 7);
  EXPECT_EQ(le::Get32(&draw[200]), 9u);
  EXPECT_EQ(le::Get32(&draw[204]), 8u);
  EXPECT_EQ(le::GetI32(&draw[208]), -1);
  EXPECT_EQ(le::GetI32(&draw[212]), 2);
  EXPECT_EQ(le::Get32(&draw[216]), 512u);
  EXPECT_EQ(draw[220], 1);
  EXPECT_EQ(le::GetI32(&draw[221]), 5);
  EXPECT_EQ(le::GetI32(&draw[225]), 6);
}

}  // namespace
}  // namespace vxedit
