/*
 * Converts 8-bit text to UTF-16 and back behind one interface, either character by character
 * through Windows-1252 or as a whole through UTF-8. The converters hold no state, so one constant
 * instance of each, built on first use, serves every caller.
 */
#include "platform/base/TextCodec.h"

#include "platform/base/TextEncodings.h"

namespace {

class TAnsiTextCodec final : public TTextCodec {
 public:
  std::u16string Widen(std::string_view text) const override {
    std::u16string wide;
    wide.reserve(text.size());
    for (char c : text) wide += AnsiCharToWide(static_cast<unsigned char>(c));
    return wide;
  }
  std::string Narrow(std::u16string_view text) const override {
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text) {
      // WideCharToAnsi leaves this byte alone when it finds no code, so the preset is what turns
      // such a character into '?'.
      unsigned char code = '?';
      WideCharToAnsi(c, code);
      narrow += char(code);
    }
    return narrow;
  }
};

class TUtf8TextCodec final : public TTextCodec {
 public:
  std::u16string Widen(std::string_view text) const override { return Utf8ToUtf16(text); }
  std::string Narrow(std::u16string_view text) const override { return Utf16ToUtf8(text); }
};

}  // namespace

const TTextCodec& FileNameTextCodec() {
  static const TUtf8TextCodec codec;
  return codec;
}

const TTextCodec& AnsiTextCodec() {
  static const TAnsiTextCodec codec;
  return codec;
}
