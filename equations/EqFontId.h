// The font record that travels through an equation tree. It is part of the
// stored forms, so its 136 bytes are fixed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vxeq {

#pragma pack(push, 1)
struct TEqFontID {
  char Name[129];     // face name, NUL-terminated ANSI
  std::uint8_t Bold;  // 0 or 1
  std::uint8_t Italic;
  std::uint8_t Underline;
  std::int32_t Size;  // points
};
#pragma pack(pop)
static_assert(sizeof(TEqFontID) == 136, "the stored font record is 136 bytes");
static_assert(offsetof(TEqFontID, Size) == 132);

inline constexpr std::size_t kFontRecordSize = 136;

// "Arial", 10 points, no style: the font of every new row and item.
TEqFontID DefaultFontRecord();

// Fills a record; the size is taken as a byte, as the stored editors did,
// so 300 comes back as 44.
void SetFontRecord(TEqFontID& record, const char* name, int size, bool bold, bool italic, bool underline);

// Copies a face name, cut to 128 characters.
void SetRecordName(TEqFontID& record, const char* name);

// The record's bytes, little-endian, as the stored forms hold it.
std::array<std::uint8_t, kFontRecordSize> EncodeFontRecord(const TEqFontID& record);

// Reads a record from `size` bytes; false (and `record` untouched) when the
// block is short or the name is not terminated inside its 129 bytes.
bool DecodeFontRecord(const std::uint8_t* data, std::size_t size, TEqFontID& record);

}  // namespace vxeq
