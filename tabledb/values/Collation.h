// Sort keys of the Vietnamese collation: text in the 8-bit Vietnamese font
// code becomes a byte string whose byte-wise order is alphabetical order.
#pragma once

#include <cstdint>

// Builds both tables; runs once before the first use of the helpers below.
void InitCollation();

// Replace every byte of the NUL-terminated Text in place; return Text.
char* StrToSortKey(char* Text);
char* SortKeyToStr(char* Text);
