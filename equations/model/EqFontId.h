// The font record that travels through an equation tree. It is part of the
// stored forms, so its 136 bytes are fixed; it crosses the library's C
// interface as it is, so its one layout is the interface's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/eqwire/EquationInterface.h"

namespace vxeq {

using TEqFontID = EqFontRecord;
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

// Reads a record from the first 136 of `size` bytes; throws EEqFormat
// naming FontRecord when they are fewer or the name is not terminated
// inside its 129 bytes.
TEqFontID ReadFontRecord(const std::uint8_t* data, std::size_t size);
// The same answering false (and `record` untouched), the refusal recorded.
bool DecodeFontRecord(const std::uint8_t* data, std::size_t size, TEqFontID& record);

}  // namespace vxeq
