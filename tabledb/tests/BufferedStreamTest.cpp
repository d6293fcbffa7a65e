// A buffered stream answers every read, write and seek as the stream under
// it would, whatever the order.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "BufferedStream.h"
#include "Streams.h"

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
    const std::int64_t pos = step % 3 == 0 ? static_cast<std::int64_t>(random() % (size + 100))
                                           : plain.Position();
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
  class TSharedView : public TStream {
   public:
    explicit TSharedView(std::shared_ptr<TMemoryStream> store) : store_(std::move(store)) {}
    std::int32_t Read(void* b, std::int32_t n) override { return Place().Read(b, n); }
    std::int32_t Write(const void* b, std::int32_t n) override { return Place().Write(b, n); }
    std::int64_t Seek(std::int64_t o, TSeekOrigin origin) override {
      position_ = store_->Seek(origin == soCurrent ? position_ + o : o, origin == soEnd ? soEnd : soBeginning);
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

}  // namespace
