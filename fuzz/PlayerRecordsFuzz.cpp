// The records that cross the player protocol, from arbitrary bytes: each
// reader takes the bytes and their count.
#include <cstddef>
#include <cstdint>

#include "PlayerRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vxscene::THostObjectRecord host;
  vxscene::ReadHostObjectRecord(data, size, host);
  vxscene::TTrackRecord track;
  vxscene::ReadTrackRecord(data, size, track);
  vxscene::TUserEventRecord user;
  vxscene::ReadUserEventRecord(data, size, user);
  vxscene::TCursorRecord cursor;
  vxscene::ReadCursorRecord(data, size, cursor);
  return 0;
}
