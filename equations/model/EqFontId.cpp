#include "equations/model/EqFontId.h"

#include <cstring>

namespace vxeq {

namespace {

constexpr std::size_t kNameBytes = sizeof(TEqFontID::Name);

}  // namespace

void SetRecordName(TEqFontID& record, const char* name) {
  std::memset(record.Name, 0, kNameBytes);
  if (name != nullptr) std::strncpy(record.Name, name, kNameBytes - 1);
}

void SetFontRecord(TEqFontID& record, const char* name, int size, bool bold, bool italic, bool underline) {
  SetRecordName(record, name);
  record.Size = std::uint8_t(size);
  record.Bold = bold ? 1 : 0;
  record.Italic = italic ? 1 : 0;
  record.Underline = underline ? 1 : 0;
}

TEqFontID DefaultFontRecord() {
  TEqFontID record{};
  SetFontRecord(record, "Arial", 10, false, false, false);
  return record;
}

std::array<std::uint8_t, kFontRecordSize> EncodeFontRecord(const TEqFontID& record) {
  std::array<std::uint8_t, kFontRecordSize> bytes{};
  std::memcpy(bytes.data(), record.Name, kNameBytes);
  bytes[129] = record.Bold;
  bytes[130] = record.Italic;
  bytes[131] = record.Underline;
  const std::uint32_t size = std::uint32_t(record.Size);
  for (int i = 0; i < 4; ++i) bytes[132 + i] = std::uint8_t(size >> (8 * i));
  return bytes;
}

bool DecodeFontRecord(const std::uint8_t* data, std::size_t size, TEqFontID& record) {
  if (data == nullptr || size < kFontRecordSize) return false;
  if (std::memchr(data, 0, kNameBytes) == nullptr) return false;
  TEqFontID read{};
  std::memcpy(read.Name, data, kNameBytes);
  read.Bold = data[129];
  read.Italic = data[130];
  read.Underline = data[131];
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t(data[132 + i]) << (8 * i);
  read.Size = std::int32_t(value);
  record = read;
  return true;
}

}  // namespace vxeq
