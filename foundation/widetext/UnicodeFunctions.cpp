/*
 * Defines and rebinds the function variables of the wide-text layer, turns numbers into UTF-16
 * text, and converts between UTF-16 and 8-bit text with numeric entities.
 */
#include "foundation/widetext/UnicodeFunctions.h"

#include "foundation/widetext/NumberText.h"
#include "platform/base/TextEncodings.h"

// Bound from the start, so that no caller meets an unbound variable.
#define DEFINE_WIDE_FUNCTION(name) decltype(&name) U##name = name;
// A name added to WIDE_FUNCTIONS gets its declaration, definition and rebinding together.
WIDE_FUNCTIONS(DEFINE_WIDE_FUNCTION)

void InitUnicodeFunctions() {
#define BIND_WIDE_FUNCTION(name) U##name = name;
  WIDE_FUNCTIONS(BIND_WIDE_FUNCTION)
}

void IntToWideStr(std::int32_t value, std::u16string& text) { text = WidenBytes(std::to_string(value)); }

void CurrToWideStr(WORD digits, bool useFormat, std::u16string& text, std::int64_t value) {
  std::string narrow;
  CurrToFormattedStr(digits, useFormat, narrow, value);
  text = WidenBytes(narrow);
}

void EntityStrToWide(const std::string& source, std::u16string& text) {
  text.clear();
  const std::size_t n = source.size();
  for (std::size_t p = 0; p < n;) {
    // "&#" without a digit after it is ordinary text.
    if (p + 2 < n && source[p] == '&' && source[p + 1] == '#' && source[p + 2] >= '0' &&
        source[p + 2] <= '9') {
      p += 2;
      unsigned value = 0;
      while (p < n && source[p] >= '0' && source[p] <= '9') value = value * 10 + unsigned(source[p++] - '0');
      // Only the low 16 bits are kept. A semicolon after the digits is not consumed and stays in
      // the text as a character.
      text += char16_t(value & 0xFFFF);
    } else {
      // The unsigned cast keeps bytes above 127 from being sign-extended: 0xE9 becomes U+00E9.
      text += char16_t(static_cast<unsigned char>(source[p++]));
    }
  }
}

std::string WideToEntityStr(const std::u16string& text) {
  std::string result;
  for (char16_t c : text) {
    // A character outside the 16-bit range comes out as two entities, one for each surrogate.
    if (c < 32 || c > 255)
      result += "&#" + std::to_string(unsigned(c));
    else
      result += static_cast<char>(c);
  }
  return result;
}
