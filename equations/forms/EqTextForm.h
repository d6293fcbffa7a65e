// The text form of a row, which special text embeds: every value a field of
// a 3-digit length and its characters, in ANSI.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "equations/model/Equation.h"

namespace vxeq {

// Inserts a field into `text` at the 1-based `pos` and moves `pos` past it:
// 5 is "0015", -1 is "002-1".
void WriteNumber(std::string& text, int& pos, std::int32_t value);
void WriteString(std::string& text, int& pos, std::string_view value);
// Reads a number field at the 1-based `pos` and moves `pos` past it; false
// (`pos` unchanged) when the lengths or digits are not decimal, the number
// does not fit 32 bits, or the text ends first.
bool ReadNumber(std::string_view text, int& pos, std::int32_t& value);

// The row's item list in text form, inserted at the 1-based `pos`, which
// moves past it.
void ExportTo(TEquation& row, std::string& text, int& pos);
// Replaces the row's items by the list at the 1-based `pos`, which moves
// past what was read. False when the reader stopped (the row keeps the
// items read whole).
bool ImportFrom(TEquation& row, std::string_view text, int& pos);

}  // namespace vxeq
