/*
 * Pins down the string helpers, the case conversion for two character sets and the insertion of a
 * zeroed gap into a stream. The helpers are checked by plain calls with edge values. The gap tests
 * compare the whole stream afterwards, so a misplaced tail shows as well as a wrong gap.
 */
#include "tabledb/values/OdfStrings.h"

#include <gtest/gtest.h>

#include "platform/files/Streams.h"
#include "platform/modules/Modules.h"
#include "tabledb/streams/StreamGap.h"
#include "tabledb/values/TextCase.h"

namespace {

TEST(OdfStrings, Helpers) {
  EXPECT_EQ(OdfReplicate("ab", 3), "ababab");
  EXPECT_EQ(OdfReplicate("ab", 0), "");
  EXPECT_EQ(OdfSpace(3), "   ");
  EXPECT_EQ(OdfLeft("abc", 2), "ab");
  // The cast wraps 300 to 44, still longer than the text, so all of it comes back.
  EXPECT_EQ(OdfLeft("abc", static_cast<std::uint8_t>(300)), "abc");
  EXPECT_EQ(OdfRight("abc", 2), "bc");
  EXPECT_EQ(OdfRight("abc", 9), "abc");
  EXPECT_EQ(OdfSubStr("abcdef", 2, 3), "bcd");
  EXPECT_EQ(OdfSubStr("abcdef", 5, 9), "ef");
  EXPECT_EQ(OdfSubStr("abc", 7, 1), "");
  // Places count from 1. The text never grows: "xyz" at 3 loses its z, and places 0 and 5 leave
  // "abcd" as it was.
  EXPECT_EQ(OdfOverwrite("xy", "abcd", 3), "abxy");
  EXPECT_EQ(OdfOverwrite("xyz", "abcd", 3), "abxy");
  EXPECT_EQ(OdfOverwrite("xy", "abcd", 5), "abcd");
  EXPECT_EQ(OdfOverwrite("", "abcd", 1), "abcd");
  EXPECT_EQ(OdfOverwrite("xy", "abcd", 0), "abcd");
  EXPECT_EQ(OdfRAt("ab", "abcab"), 4);
  EXPECT_EQ(OdfRAt("b", "abc"), 2);
  EXPECT_EQ(OdfRAt("c", "abc"), 3);
  EXPECT_EQ(OdfRAt("x", "abc"), 0);
  EXPECT_EQ(OdfRAt("a", ""), 0);
  EXPECT_EQ(OdfAt("ab", "abcab"), 1);
  EXPECT_EQ(OdfAt("ca", "abcab"), 3);
  EXPECT_EQ(OdfAt("x", "abc"), 0);
  EXPECT_EQ(OdfAt("", "abc"), 0);
  // Four digits are used where the value fits 16 bits, -1 included, and eight beyond that.
  EXPECT_EQ(OdfHex(255), "00FF");
  EXPECT_EQ(OdfHex(65536), "00010000");
  EXPECT_EQ(OdfHex(-1), "FFFF");
  EXPECT_EQ(OdfByteToHex(0xAB), "AB");
  EXPECT_EQ(OdfWordToHex(0x1234), "1234");
  EXPECT_EQ(OdfBin(5), "00000101");
  EXPECT_EQ(OdfFixedPoint(-2.345L, 2), "-2.35");
  EXPECT_EQ(OdfFixedPoint(7, 0), "7");
  EXPECT_TRUE(OdfSameText("Title", "tITLE"));
  EXPECT_FALSE(OdfSameText("Title", "Titles"));
}

// The keyboard library lies beside the test program.
TEST(OdfStrings, CaseOfBothCharacterSets) {
  ASSERT_NE(GetModuleHandleW(u"libqxsystem.so"), 0u) << "no libqxsystem.so in " << ProgramFolder();
  // Capitals are not always 0x20 lower: 0xE1 gives 0xC1, but 0xFF gives 0x9F.
  EXPECT_EQ(OdfIUpper("abc\xE1\xFF"), "ABC\xC1\x9F");
  EXPECT_EQ(OdfILower("ABC\xC1\x8C"), "abc\xE1\x9C");
  // The result is cut at 255 characters.
  EXPECT_EQ(OdfILower(std::string(300, 'A')), std::string(255, 'a'));
  // a acute is 0xBE, its capital the code of "_"; d with stroke 0xBD / 0x23.
  EXPECT_EQ(OdfVUpper("a\xBE\xBD"), "A_#");
  EXPECT_EQ(OdfVLower("A_#"), "a\xBE\xBD");
  EXPECT_EQ(OdfVUpper("0!"), "0!");
  char empty[] = "";
  // Both sides are char pointers, so this compares addresses: the caller's own buffer comes back.
  EXPECT_EQ(ConvertTextCase(empty, TTextCase::VietUpper), empty);
}

std::string Contents(TMemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

TEST(StreamInsertGap, MovesTheTailUpAndZeroesTheGap) {
  TMemoryStream stream;
  stream.WriteBuffer("abcdef", 6);
  ASSERT_TRUE(StreamInsertGap(stream, 2, 3));
  // The explicit length keeps the zero bytes; without it the string would end after "ab".
  EXPECT_EQ(Contents(stream), std::string("ab\0\0\0cdef", 9));
}

TEST(StreamInsertGap, AtTheEndAppendsZeroBytesOnly) {
  TMemoryStream stream;
  stream.WriteBuffer("abc", 3);
  ASSERT_TRUE(StreamInsertGap(stream, 3, 2));
  EXPECT_EQ(Contents(stream), std::string("abc\0\0", 5));
}

TEST(StreamInsertGap, MovesATailLongerThanTheWorkBlockPieceByPiece) {
  TMemoryStream stream;
  std::string text;
  for (int i = 0; i < 3000; ++i) text.push_back(static_cast<char>('a' + i % 26));
  stream.WriteBuffer(text.data(), static_cast<std::int32_t>(text.size()));
  // The tail of 2900 bytes moves up by only 1024, so its old and new places overlap, and copying
  // pieces front first would overwrite bytes not yet moved.
  ASSERT_TRUE(StreamInsertGap(stream, 100, 1024));
  EXPECT_EQ(Contents(stream), text.substr(0, 100) + std::string(1024, '\0') + text.substr(100));
}

TEST(StreamInsertGap, RefusesCountsBeyondTheWorkBlockAndPlacesOutsideTheStream) {
  TMemoryStream stream;
  stream.WriteBuffer("abc", 3);
  EXPECT_FALSE(StreamInsertGap(stream, 0, 1025));
  // Place 3, the end of a three-byte stream, is allowed; 4 is the first one outside.
  EXPECT_FALSE(StreamInsertGap(stream, 4, 1));
  EXPECT_EQ(Contents(stream), "abc");
}

}  // namespace
