/*
 * Opens the gap in three steps: the stream grows by Count bytes, its tail is copied up piece by
 * piece, and the gap is zeroed.
 */
#include "tabledb/streams/StreamGap.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/files/Streams.h"

namespace {

constexpr std::int32_t kWorkBlockSize = 1024;

}  // namespace

bool StreamInsertGap(TStream& Stream, std::int64_t Pos, std::int32_t Count) {
  if (Count < 0 || Count > kWorkBlockSize) return false;
  std::unique_ptr<BYTE[]> work(new (std::nothrow) BYTE[kWorkBlockSize]());
  if (!work) return false;
  try {
    const std::int64_t size = Stream.Size();
    if (Pos < 0 || Pos > size) return false;
    Stream.SetPosition(size);
    Stream.WriteBuffer(work.get(), Count);
    std::int64_t end = size;
    // Going from the end down, no piece overwrites bytes still to be moved: size 3000 and Pos 500
    // give pieces starting at 1976, 952 and 500.
    while (end > Pos) {
      const auto piece = static_cast<std::int32_t>(std::min<std::int64_t>(end - Pos, kWorkBlockSize));
      const std::int64_t start = end - piece;
      Stream.SetPosition(start);
      Stream.ReadBuffer(work.get(), piece);
      Stream.SetPosition(start + Count);
      Stream.WriteBuffer(work.get(), piece);
      end = start;
    }
    // The block still holds the last piece moved.
    std::fill_n(work.get(), kWorkBlockSize, 0);
    Stream.SetPosition(Pos);
    Stream.WriteBuffer(work.get(), Count);
    return true;
  } catch (const EStreamError&) {
    return false;
  }
}
