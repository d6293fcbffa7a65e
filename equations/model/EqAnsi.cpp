/*
 * Converts equation text between UTF-16 and the ANSI code page, one unit or byte at a time,
 * without reporting characters that fail to convert.
 */
#include "equations/model/EqAnsi.h"

#include "platform/base/TextEncodings.h"

namespace vxeq {

std::string WideToAnsi(const char16_t* text) {
  std::string ansi;
  for (; *text != 0; ++text) {
    unsigned char code = '?';
    if (!WideCharToAnsi(*text, code)) code = '?';
    ansi += char(code);
  }
  return ansi;
}

void AnsiToWide(std::string_view text, char16_t* out, int limit) {
  int n = 0;
  for (const char c : text) {
    // The test comes before the write, so a limit of 0 stores just the NUL.
    if (c == 0 || n == limit) break;
    out[n++] = AnsiCharToWide(static_cast<unsigned char>(c));
  }
  out[n] = 0;
}

}  // namespace vxeq
