// The content blocks of the text exercises: UTF-16 text in a global memory
// block, read no further than the block reaches, and the line splitting
// their formats share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

// The text up to its NUL or the block's end; empty for no block.
std::u16string BlockText(HGLOBAL block);
// The same, and the block is freed.
std::u16string TakeBlockText(HGLOBAL block);
// A new moveable block holding text and its NUL; 0 when none can be had.
HGLOBAL TextBlock(std::u16string_view text);
// A new moveable block holding the bytes as they are (at least one byte).
HGLOBAL BytesBlock(const void* bytes, std::size_t size);
// Lines end at a carriage return and at the end of the text (which ends
// the last line, empty or not); line feeds are skipped.
std::vector<std::u16string> SplitLines(std::u16string_view text);
// Every run of the digits 0 to 9 read as one number.
std::vector<int> DigitRuns(std::u16string_view text);
// The text's number between its first and last digit (0 when unreadable).
int TextNumber(std::u16string text);
