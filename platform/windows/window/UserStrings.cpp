/*
 * Converts, compares and copies UTF-16 strings, and finds the "&" key of a label. Case is folded
 * for the letters a to z alone, so other letters must match exactly.
 */
#include "platform/windows/window/UserStrings.h"

#include <algorithm>

namespace vxwin {
namespace {

char16_t FoldCase(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c; }

}  // namespace

std::u16string FromWide(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return FoldCase(x) == FoldCase(y);
         });
}

int CopyToBuffer(const std::u16string& text, LPWSTR buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  const int count = std::min<int>(static_cast<int>(text.size()), capacity - 1);
  std::copy_n(text.data(), count, buffer);
  buffer[count] = 0;
  return count;
}

bool IsMnemonicOf(char16_t key, const std::u16string& label) {
  // The first single '&' decides: "A && &B" skips the pair and answers for B. A '&' at the very
  // end names no key.
  for (std::size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != u'&') continue;
    if (label[i + 1] == u'&') {
      ++i;
      continue;
    }
    return FoldCase(label[i + 1]) == FoldCase(key);
  }
  return false;
}

}  // namespace vxwin
