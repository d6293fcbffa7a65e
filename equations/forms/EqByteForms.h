// The byte forms of a row: the stream form (the body of an ".eqf" file),
// the buffer form (what documents embed), and the ".eqf" file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "equations/model/Equation.h"

namespace vxeq {

using EqBytes = std::vector<std::uint8_t>;

inline constexpr char kEqFileSignature[] = "KRCEquation";
inline constexpr std::size_t kEqFileHeaderSize = 26;
inline constexpr std::size_t kEqFileItemsOffset = kEqFileHeaderSize + kFontRecordSize;
static_assert(sizeof kEqFileSignature == 12, "the signature and its NUL fill 12 bytes");
static_assert(kEqFileItemsOffset == 162, "the items follow the header and the font record");

// The item list alone, appended to `out`.
void WriteToStream(TEquation& row, EqBytes& out);
void WriteToBuffer(TEquation& row, EqBytes& out);
// Reads an item list from `data` at `pos` and advances `pos` past what was
// read. False when the reader stopped (see EqListReader).
bool ReadFromStream(TEquation& row, std::span<const std::uint8_t> data, std::size_t& pos);
bool ReadFromBuffer(TEquation& row, std::span<const std::uint8_t> data, std::size_t& pos);

// The row's font record and its item list in buffer form: 136 +
// GetDataSize(EqForm::Buffer) bytes. Every item's version becomes
// EQ_VERSION.
EqBytes SaveToBuffer(TEquation& row);
// Reads what SaveToBuffer wrote, or an old buffer without marks, from at
// most `data.size()` bytes, then gives the row the stored font. False, and
// the row unchanged, when the font record does not fit; false, and the row
// holding the items read whole, when the list stops.
bool LoadFromBuffer(TEquation& row, std::span<const std::uint8_t> data);

// The whole ".eqf" file.
EqBytes EquationFileBytes(TEquation& row);
bool SaveToFile(TEquation& row, const std::string& path);
// Refuses a file of 26 bytes or less, one whose signature differs, or one
// whose size is not its FileSize field, leaving the row as it was.
bool LoadFromFile(TEquation& row, const std::string& path);
bool LoadFromFileBytes(TEquation& row, std::span<const std::uint8_t> file);

}  // namespace vxeq
