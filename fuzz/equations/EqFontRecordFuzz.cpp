// The equation font record as the stored equation forms carry it: 136
// bytes, read field by field. A record read back writes the same bytes.
#include <cstdlib>
#include <cstring>

#include "equations/model/EqFontId.h"
#include "fuzz/FuzzTargets.h"

VX_FUZZ_TARGET(EqFontRecord)(const std::uint8_t* data, std::size_t size) {
  vxeq::TEqFontID record = vxeq::DefaultFontRecord();
  if (!vxeq::DecodeFontRecord(data, size, record)) return 0;
  const auto bytes = vxeq::EncodeFontRecord(record);
  const std::size_t name = std::strlen(record.Name);
  if (std::memcmp(bytes.data(), data, name) != 0 || std::memcmp(bytes.data() + 129, data + 129, 7) != 0)
    std::abort();
  return 0;
}
