// A buffered stream answers every read, write and seek as the stream under
// it would, whatever the order.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/files/Streams.h"
#include "tabledb/streams/BlockCache.h"
#include "tabledb/streams/BufferedStream.h"

namespace {

std::vector<BYTE> Pattern(std::size_t size, unsigned seed) {
  std::vector<BYTE> bytes(size);
  std::mt19937 random(seed);
  for (BYTE& b : bytes) b = static_cast<BYTE>(random());
  return bytes;
}

// Sizes on both sides of the block read around a record and of the run
// read ahead.
constexpr std::int32_t kSizes[] = {1, 48, 4095, 4096, 5000, 70000};

TEST(BufferedStream, MixedReadsWritesAndSeeksMatchTheStreamBeneath) {
  const std::vector<BYTE> start = Pattern(200000, 1);
  TMemoryStream plain;
  auto inner = std::make_unique<TMemoryStream>();
  plain.WriteBuffer(start.data(), static_cast<std::int32_t>(start.size()));
  inner->WriteBuffer(start.data(), static_cast<std::int32_t>(start.size()));
  TBufferedStream buffered(std::move(inner));

  std::mt19937 random(7);
  for (int step = 0; step < 3000; ++step) {
    const std::int64_t size = plain.Size();
    const std::int64_t pos =
        step % 3 == 0 ? static_cast<std::int64_t>(random() % (size + 100)) : plain.Position();
    ASSERT_EQ(buffered.Seek(pos, soBeginning), plain.Seek(pos, soBeginning)) << step;
    const std::int32_t count = kSizes[random() % std::size(kSizes)];
    if (random() % 4 == 0) {
      const std::vector<BYTE> bytes = Pattern(static_cast<std::size_t>(count), step);
      ASSERT_EQ(buffered.Write(bytes.data(), count), plain.Write(bytes.data(), count)) << step;
    } else {
      std::vector<BYTE> expected(count), got(count);
      ASSERT_EQ(buffered.Read(got.data(), count), plain.Read(expected.data(), count)) << step;
      ASSERT_EQ(got, expected) << step;
    }
    ASSERT_EQ(buffered.Position(), plain.Position()) << step;
    ASSERT_EQ(buffered.Size(), plain.Size()) << step;
  }
}

TEST(BufferedStream, ABufferSeesWhatAnotherBufferedStreamWrote) {
  const std::vector<BYTE> start = Pattern(10000, 2);
  auto shared = std::make_shared<TMemoryStream>();
  shared->WriteBuffer(start.data(), static_cast<std::int32_t>(start.size()));
  // Two streams over one store, as two table objects over one file.
  class TSharedView final : public TStream {
   public:
    explicit TSharedView(std::shared_ptr<TMemoryStream> store) : store_(std::move(store)) {}
    std::int32_t Read(void* b, std::int32_t n) override { return Place().Read(b, n); }
    std::int32_t Write(const void* b, std::int32_t n) override { return Place().Write(b, n); }
    std::int64_t Seek(std::int64_t o, TSeekOrigin origin) override {
      position_ =
          store_->Seek(origin == soCurrent ? position_ + o : o, origin == soEnd ? soEnd : soBeginning);
      return position_;
    }
    void SetSize(std::int64_t size) override { store_->SetSize(size); }

   private:
    TMemoryStream& Place() {
      store_->SetPosition(position_);
      return *store_;
    }
    std::shared_ptr<TMemoryStream> store_;
    std::int64_t position_ = 0;
  };
  TBufferedStream reader(std::make_unique<TSharedView>(shared));
  TBufferedStream writer(std::make_unique<TSharedView>(shared));
  BYTE byte = 0;
  reader.SetPosition(100);
  reader.ReadBuffer(&byte, 1);
  ASSERT_EQ(byte, start[100]);
  const BYTE changed = static_cast<BYTE>(start[101] + 1);
  writer.SetPosition(101);
  writer.WriteBuffer(&changed, 1);
  reader.ReadBuffer(&byte, 1);
  EXPECT_EQ(byte, changed);
}

// A memory stream that counts the reads that reach it.
class TCountingStream final : public TMemoryStream {
 public:
  explicit TCountingStream(const std::vector<BYTE>& bytes, int* reads) : reads_(reads) {
    WriteBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  }
  std::int32_t Read(void* b, std::int32_t n) override {
    ++*reads_;
    return TMemoryStream::Read(b, n);
  }

 private:
  int* reads_;
};

// Reads a byte at Pos (a block away from the last one, so the stream's own
// buffer does not hold it).
BYTE ByteAt(TStream& stream, std::int64_t pos) {
  BYTE byte = 0;
  stream.SetPosition(pos);
  stream.ReadBuffer(&byte, 1);
  return byte;
}

TEST(BlockCache, BlocksReadAgainComeFromMemoryUntilSomethingIsWritten) {
  const std::vector<BYTE> start = Pattern(100000, 3);
  auto cache = std::make_shared<TBlockCache>();
  int reads = 0;
  TBufferedStream stream(std::make_unique<TCountingStream>(start, &reads), cache);
  for (int round = 0; round < 3; ++round)
    for (std::int64_t pos : {50000, 5000, 90000, 20000}) ASSERT_EQ(ByteAt(stream, pos), start[pos]);
  EXPECT_EQ(reads, 4);
  // A second stream over another file in the same slot drops the blocks.
  int otherReads = 0;
  const std::vector<BYTE> other = Pattern(100000, 4);
  TBufferedStream replaced(std::make_unique<TCountingStream>(other, &otherReads), cache);
  EXPECT_EQ(ByteAt(replaced, 50000), other[50000]);
  EXPECT_EQ(otherReads, 1);
  // A write anywhere makes every block be read again.
  const BYTE changed = static_cast<BYTE>(other[5000] + 1);
  replaced.SetPosition(5000);
  replaced.WriteBuffer(&changed, 1);
  EXPECT_EQ(ByteAt(replaced, 50000), other[50000]);
  EXPECT_EQ(ByteAt(replaced, 5000), changed);
  EXPECT_EQ(otherReads, 3);
}

// Two places: blocks 0 and 2 take the same one.
TEST(BlockCache, HoldsNoMoreThanItsBound) {
  const std::vector<BYTE> start = Pattern(100000, 5);
  int reads = 0;
  TBufferedStream stream(std::make_unique<TCountingStream>(start, &reads),
                         std::make_shared<TBlockCache>(2 * TBlockCache::kBlockSize));
  for (std::int64_t pos : {0, 5000, 9000, 0}) ASSERT_EQ(ByteAt(stream, pos), start[pos]);
  EXPECT_EQ(reads, 4);  // block 2 took block 0's place
  EXPECT_EQ(ByteAt(stream, 5000), start[5000]);
  EXPECT_EQ(ByteAt(stream, 100), start[100]);
  EXPECT_EQ(reads, 4);
}

}  // namespace
