// The records that cross the player protocol: the first byte picks the
// reader (host object, track region, user event, cursor), the rest is the
// record with its count.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "scenes/player/PlayerRecords.h"

VX_FUZZ_TARGET(PlayerRecords)(const std::uint8_t* data, std::size_t size) {
  using namespace vxscene;
  vxfuzz::Input input(data, size);
  const std::uint8_t reader = input.Byte();
  const BYTE* bytes = input.Rest();
  const std::size_t count = input.RestSize();
  switch (reader % 4) {
    case 0: {
      THostObjectRecord host;
      if (ReadHostObjectRecord(bytes, count, host)) WriteHostObjectRecord(host);
      break;
    }
    case 1: {
      TTrackRecord track;
      if (ReadTrackRecord(bytes, count, track)) WriteTrackRecord(track);
      break;
    }
    case 2: {
      TUserEventRecord user;
      if (ReadUserEventRecord(bytes, count, user)) WriteUserEventRecord(user);
      break;
    }
    default: {
      TCursorRecord cursor;
      ReadCursorRecord(bytes, count, cursor);
      break;
    }
  }
  return 0;
}
