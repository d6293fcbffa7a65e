#include "tabledb/streams/FileCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Sizes around the huge pages the copy may be made of; each reads back as
// written, reads end at its end, and it takes no writes.
TEST(FileCopy, ReadsBackWhatWasCopiedInAtAnySize) {
  for (const std::int64_t size : {0, 1, 4095, 4097, (2 << 20) - 1, (2 << 20) + 15, 3 << 20}) {
    std::vector<BYTE> bytes(std::size_t(size), 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = BYTE(i * 7 + i / 4096);
    TFileCopy copy(size);
    if (size > 0) std::memcpy(copy.Memory(), bytes.data(), bytes.size());
    EXPECT_EQ(copy.Size(), size);
    std::vector<BYTE> read(bytes.size() + 8, 0xEE);
    copy.SetPosition(0);
    EXPECT_EQ(copy.Read(read.data(), std::int32_t(read.size())), size) << size;
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), read.begin())) << size;
    EXPECT_EQ(copy.Seek(-1, soCurrent), size - 1);
    EXPECT_EQ(copy.Seek(-size - 1, soEnd), -1);
    EXPECT_EQ(copy.Write(read.data(), 1), 0);
    EXPECT_THROW(copy.SetSize(size + 1), EWriteError);
  }
}

}  // namespace
