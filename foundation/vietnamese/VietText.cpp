/*
 * Converts text one byte at a time through SysVietUnicode, so both directions rest on one map:
 * widening looks each byte up in it, and narrowing searches it backwards. The codec object only
 * forwards to these two functions.
 */
#include "foundation/vietnamese/VietText.h"

#include <algorithm>
#include <array>

#include "foundation/vietnamese/SystemBinding.h"

namespace {

class TVietTextCodec final : public TTextCodec {
 public:
  std::u16string Widen(std::string_view text) const override { return WidenVietText(text); }
  std::string Narrow(std::u16string_view text) const override { return NarrowVietText(text); }
};

}  // namespace

std::u16string WidenVietText(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (char c : text) wide += SysVietUnicode(BYTE(c));
  return wide;
}

std::string NarrowVietText(std::u16string_view text) {
  std::array<WCHAR, 256> codes{};
  for (int b = 0; b < 256; ++b) codes[std::size_t(b)] = SysVietUnicode(BYTE(b));
  std::string narrow;
  narrow.reserve(text.size());
  for (char16_t c : text) {
    // The first match wins, so a code that two bytes share narrows to the lower byte.
    const auto found = std::find(codes.begin(), codes.end(), c);
    narrow += found != codes.end() ? char(found - codes.begin()) : '?';
  }
  return narrow;
}

const TTextCodec& VietTextCodec() {
  static const TVietTextCodec codec;
  return codec;
}
