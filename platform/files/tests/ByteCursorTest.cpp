/*
 * Checks the byte cursor on small buffers: the values read, the bytes left, and the guard thrown
 * when a read does not fit. The cursor type throws EReadRefusal, with Cut as the guard of its
 * plain reads, and GuardOf turns that exception into a value, so accepted and refused reads are
 * compared in the same way.
 */
#include "platform/files/ByteCursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files/ReadRefusal.h"

namespace {

enum class TGuard { None, Header, Cut, Entries };
using ERefused = EReadRefusal<TGuard>;
using TCursor = TByteCursor<ERefused, TGuard::Cut>;
using Bytes = std::vector<std::uint8_t>;

// The guard a read throws with, None when it reads.
template <class Read>
TGuard GuardOf(Read read) {
  try {
    read();
    return TGuard::None;
  } catch (const ERefused& refused) {
    return refused.Guard;
  }
}

TEST(ByteCursor, ReadsLittleEndianFieldsInOrder) {
  const Bytes bytes{0x01, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 'a', 'b'};
  TCursor cursor(bytes.data(), bytes.size());
  EXPECT_EQ(cursor.U8(), 0x01);
  EXPECT_EQ(cursor.U16(), 0x1234);
  EXPECT_EQ(cursor.I16(), -2);
  EXPECT_EQ(cursor.U32(), 0x12345678u);
  EXPECT_EQ(cursor.Bytes(2)[1], 'b');
  EXPECT_EQ(cursor.Left(), 0u);
}

TEST(ByteCursor, AFieldPastTheEndThrowsTheReadersGuardAndStaysPut) {
  enum Field { kU8, kU16, kU32, kBlock };
  struct Case {
    Field field;
    std::size_t left;
  } cases[] = {{kU8, 0}, {kU16, 1}, {kU32, 3}, {kBlock, 4}};
  const Bytes bytes(8);
  for (const Case& c : cases) {
    // The start is 8 less the bytes left: with 3 left the cursor begins at 5, one byte short of a
    // 32-bit field.
    TCursor cursor(bytes.data(), bytes.size(), bytes.size() - c.left);
    const TGuard guard = GuardOf([&] {
      switch (c.field) {
        case kU8:
          cursor.U8();
          break;
        case kU16:
          cursor.U16();
          break;
        case kU32:
          cursor.I32();
          break;
        case kBlock:
          cursor.Skip(5);
          break;
      }
    });
    EXPECT_EQ(guard, TGuard::Cut) << c.field;
    EXPECT_EQ(cursor.Left(), c.left) << c.field;
  }
}

TEST(ByteCursor, ABlockOfFieldsIsRefusedUnderTheCheckThatAnswersForIt) {
  const Bytes bytes(6);
  TCursor cursor(bytes.data(), bytes.size());
  EXPECT_EQ(GuardOf([&] { cursor.Need(6, TGuard::Header); }), TGuard::None);
  EXPECT_EQ(GuardOf([&] { cursor.Need(7, TGuard::Entries); }), TGuard::Entries);
  EXPECT_EQ(GuardOf([&] { cursor.NeedEach(3, 2, TGuard::Entries); }), TGuard::None);
  // Multiplied out, this count times 2 wraps round to 2, which would fit in the 6 bytes; the check
  // must refuse it all the same.
  EXPECT_EQ(GuardOf([&] { cursor.NeedEach(SIZE_MAX / 2 + 2, 2, TGuard::Entries); }), TGuard::Entries);
  EXPECT_EQ(cursor.Position(), 0u);
}

TEST(ByteCursor, NoBytesOrAStartPastTheEndReadNothing) {
  const Bytes bytes(4);
  EXPECT_EQ(GuardOf([] { TCursor(nullptr, 9).U8(); }), TGuard::Cut);
  // A start at 5 of 4 bytes is refused by the constructor itself, while 4, exactly the end, is a
  // valid empty cursor.
  EXPECT_EQ(GuardOf([&] { TCursor(bytes.data(), bytes.size(), 5); }), TGuard::Cut);
  EXPECT_EQ(GuardOf([&] { TCursor(bytes.data(), bytes.size(), 4); }), TGuard::None);
}

}  // namespace
