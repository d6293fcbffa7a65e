/*
 * Exercises the memory and file streams through the same calls for reading, writing and seeking,
 * then copying from one stream to another. The tests pin where the position lands after each call,
 * since the next read or write starts there. The file tests close the writing stream by ending its
 * scope before they reopen the file for reading.
 */
#include "platform/files/Streams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

std::string TempName(const char* leaf) { return (std::filesystem::temp_directory_path() / leaf).string(); }

}  // namespace

TEST(MemoryStream, ReadWriteSeekAndSize) {
  TMemoryStream s;
  s.WriteBuffer("hello", 5);
  EXPECT_EQ(s.Size(), 5);
  EXPECT_EQ(s.Position(), 5);
  s.SetPosition(1);
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 8), 4);
  EXPECT_STREQ(buf, "ello");
  EXPECT_EQ(s.Seek(-2, soEnd), 3);
  // The position was 3, so shrinking to 2 bytes must pull it back to the new end.
  s.SetSize(2);
  EXPECT_EQ(s.Position(), 2);
}

TEST(MemoryStream, ReadBufferFailsOnShortRead) {
  TMemoryStream s;
  s.WriteBuffer("abc", 3);
  s.SetPosition(0);
  char buf[4];
  EXPECT_THROW(s.ReadBuffer(buf, 4), EReadError);
}

TEST(FileStream, RoundTripThroughFile) {
  const std::string name = TempName("vx_stream_roundtrip.bin");
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("0123456789", 10);
  }
  TFileStream f(name, fmOpenRead);
  EXPECT_EQ(f.Size(), 10);
  f.Seek(4, soBeginning);
  char buf[3] = {};
  f.ReadBuffer(buf, 2);
  EXPECT_STREQ(buf, "45");
  std::remove(name.c_str());
}

TEST(FileStream, WritesLandAtTheSeekedPosition) {
  const std::string name = TempName("vx_stream_overwrite.bin");
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("abcdef", 6);
    EXPECT_EQ(f.Seek(-4, soCurrent), 2);
    f.WriteBuffer("XY", 2);
    EXPECT_EQ(f.Position(), 4);
    // Seeking past the end is allowed: the file has 6 bytes, so this lands on 8, and the next
    // write leaves bytes 6 and 7 as zeros.
    EXPECT_EQ(f.Seek(2, soEnd), 8);
    f.WriteBuffer("!", 1);
  }
  TFileStream f(name, fmOpenRead);
  char buf[10] = {};
  EXPECT_EQ(f.Read(buf, 10), 9);
  EXPECT_EQ(std::string(buf, 9), std::string("abXYef\0\0!", 9));
  EXPECT_EQ(f.Read(buf, 1), 0);
  std::remove(name.c_str());
}

TEST(FileStream, MissingFileThrowsOpenError) {
  EXPECT_THROW(TFileStream(TempName("vx_no_such_dir/none.bin"), fmOpenRead), EFOpenError);
  EXPECT_THROW(TFileStream(TempName("vx_no_such_dir/none.bin"), fmCreate), EFCreateError);
}

TEST(Stream, CopyFromWholeSource) {
  TMemoryStream a, b;
  a.WriteBuffer("abcdef", 6);
  // A count of 0 copies the whole source from its start, although the position of a is at its end.
  EXPECT_EQ(b.CopyFrom(a, 0), 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.Memory()), 6), "abcdef");
}
