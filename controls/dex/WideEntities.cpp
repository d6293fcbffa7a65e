#include "controls/dex/WideEntities.h"

#include "foundation/widetext/UnicodeFunctions.h"

const char16_t* StrScanW(const char16_t* Text, char16_t C) {
  if (Text == nullptr) return nullptr;
  const int length = UlstrlenW(Text);
  for (int i = 0; i < length; ++i) {
    if (Text[i] == C) return Text + i;
  }
  return nullptr;
}

std::string WideToEntityStr(const std::u16string& Text) {
  std::string result;
  for (char16_t c : Text) {
    if (c < 32 || c > 255)
      result += "&#" + std::to_string(unsigned(c));
    else
      result += static_cast<char>(c);
  }
  return result;
}
