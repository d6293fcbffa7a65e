// Player protocol records from their writers; the cursor record, which only
// the host writes, field by field through the scene byte writer.
#include "fuzz/FuzzTargets.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/player/PlayerRecords.h"

namespace vxfuzz {
namespace {

template <std::size_t N>
Bytes Record(std::uint8_t reader, const std::array<BYTE, N>& record) {
  return Prefixed(reader, Bytes(record.begin(), record.end()));
}

// Item 2 of the library, no picture, 4 frames of delay 3, hot spot (5, 7).
Bytes CursorRecord() {
  vxscene::writer::TByteWriter out;
  out.I32(2).U32(0).I32(4).I32(3).I32(5).I32(7);
  return Prefixed(3, out.Bytes());
}

}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(PlayerRecords)() {
  using namespace vxscene;
  return {{"host-object", Record(0, WriteHostObjectRecord({2, 17, 0x1234}))},
          {"track", Record(1, WriteTrackRecord({{4, 8, 120, 60}, "Region of the apple"}))},
          {"user-event", Record(2, WriteUserEventRecord({{1, -2, 300}}))},
          {"cursor", CursorRecord()}};
}
