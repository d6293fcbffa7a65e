// 8-bit text in the Vietnamese font code as UTF-16 and back, through the
// keyboard library's code table: what the answer fields compare and what
// the windows of 8-bit Vietnamese controls hold.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/TextCodec.h"

std::u16string WidenVietText(std::string_view text);
// '?' for a character the code cannot hold.
std::string NarrowVietText(std::u16string_view text);
// The same conversions as the code of an 8-bit control's text.
const TTextCodec& VietTextCodec();
