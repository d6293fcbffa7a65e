/*
 * Builds, stores and reads the fixed-size font record. Records made here go through SetRecordName,
 * which keeps the name terminated, and ReadFontRecord demands the same of stored ones. Reading
 * throws on bad data; DecodeFontRecord turns that into false.
 */
#include "equations/model/EqFontId.h"

#include <cstring>

#include "equations/model/EqReadGuard.h"
#include "platform/files/ByteCursor.h"

namespace vxeq {

namespace {

constexpr std::size_t kNameBytes = sizeof(TEqFontID::Name);

using TFontRecordCursor = TByteCursor<EEqFormat, TEqReadGuard::FontRecord>;

}  // namespace

// The name must not point into the record itself, which is cleared first. Clearing also supplies
// the final NUL when strncpy fills all 128 characters, and leaves no old bytes to be stored.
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
  // The name fills bytes 0 to 128, so the styles follow at 129 and the size at 132.
  std::memcpy(bytes.data(), record.Name, kNameBytes);
  bytes[129] = record.Bold;
  bytes[130] = record.Italic;
  bytes[131] = record.Underline;
  const std::uint32_t size = std::uint32_t(record.Size);
  // Lowest byte first whatever the machine: 300 is stored as 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i) bytes[132 + i] = std::uint8_t(size >> (8 * i));
  return bytes;
}

TEqFontID ReadFontRecord(const std::uint8_t* data, std::size_t size) {
  TFontRecordCursor in(data, size);
  const std::uint8_t* name = in.Bytes(kNameBytes);
  if (std::memchr(name, 0, kNameBytes) == nullptr)
    throw EEqFormat("a font name without its NUL", TEqReadGuard::FontRecord);
  TEqFontID read{};
  std::memcpy(read.Name, name, kNameBytes);
  read.Bold = in.U8();
  read.Italic = in.U8();
  read.Underline = in.U8();
  read.Size = in.I32();
  return read;
}

bool DecodeFontRecord(const std::uint8_t* data, std::size_t size, TEqFontID& record) {
  TRefusal<TEqReadGuard>::Clear();
  return RefusedAsFalse<TEqReadGuard>([&] {
    // Assigned after the whole read has succeeded, so a throw leaves the caller's record as it
    // was.
    record = ReadFontRecord(data, size);
    return true;
  });
}

}  // namespace vxeq
