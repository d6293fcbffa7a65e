// Equation text in the ANSI code page, as the plain-text and text forms and
// the old buffers hold it.
#pragma once

#include <string>
#include <string_view>

namespace vxeq {

// Characters the code page lacks become '?'.
std::string WideToAnsi(const char16_t* text);
// At most `limit` characters of `text`, up to a NUL, into `out` (room for
// `limit` + 1), NUL-terminated.
void AnsiToWide(std::string_view text, char16_t* out, int limit);

}  // namespace vxeq
