// Vietnamese letters as a pupil types them, a letter and then at once a
// digit for its mark, and the text every edit that composes shows for the
// keys: the answer fields, the look-up tables' search field, the 8-bit
// edit and the editor run the same table.
#pragma once

#include <string>

#include "platform/headless/Headless.h"
#include "platform/windows/input/VirtualKeys.h"

// One key of the text pressed on the keyboard of the headless back end as
// a US layout types it, Shift held for a capital.
inline void PressTypingKey(char16_t key) {
  const bool capital = key >= u'A' && key <= u'Z';
  if (capital) vxheadless::KeyDown(VK_SHIFT);
  vxheadless::PressKey(key >= u'a' && key <= u'z' ? key - u'a' + 'A' : key);
  if (capital) vxheadless::KeyUp(VK_SHIFT);
}

struct TAccentTyping {
  const char16_t* keys;
  const char16_t* text;
  // The keys, all ASCII, as a failure names them.
  std::string Keys() const { return std::string(keys, keys + std::char_traits<char16_t>::length(keys)); }
  void Press() const {
    for (const char16_t* key = keys; *key != 0; ++key) PressTypingKey(*key);
  }
};

inline constexpr TAccentTyping kAccentTypings[] = {
    {u"a1", u"á"},
    {u"Vie65t d9i", u"Việt đi"},
    {u"d9", u"đ"},
    {u"D9", u"Đ"},
    {u"o7 u7 a8 A6 e6", u"ơ ư ă Â ê"},
    {u"b1", u"b1"},  // a letter that takes no mark
    {u" 1", u" 1"},
    {u"a0", u"a0"},
    {u"1", u"1"},
    // Every digit after every vowel: a digit that makes no Vietnamese
    // letter is typed as the digit.
    {u"a1 a2 a3 a4 a5 a6 a7 a8 a9", u"á à ả ã ạ â a7 ă a9"},
    {u"e1 e2 e3 e4 e5 e6 e7 e8 e9", u"é è ẻ ẽ ẹ ê e7 e8 e9"},
    {u"i1 i2 i3 i4 i5 i6 i7 i8 i9", u"í ì ỉ ĩ ị i6 i7 i8 i9"},
    {u"o1 o2 o3 o4 o5 o6 o7 o8 o9", u"ó ò ỏ õ ọ ô ơ o8 o9"},
    {u"u1 u2 u3 u4 u5 u6 u7 u8 u9", u"ú ù ủ ũ ụ u6 ư u8 u9"},
    {u"y1 y2 y3 y4 y5 y6 y7 y8 y9", u"ý ỳ ỷ ỹ ỵ y6 y7 y8 y9"},
    {u"A1 A2 A3 A4 A5 A6 A7 A8 A9", u"Á À Ả Ã Ạ Â A7 Ă A9"},
    {u"E1 E2 E3 E4 E5 E6 E7 E8 E9", u"É È Ẻ Ẽ Ẹ Ê E7 E8 E9"},
    {u"I1 I2 I3 I4 I5 I6 I7 I8 I9", u"Í Ì Ỉ Ĩ Ị I6 I7 I8 I9"},
    {u"O1 O2 O3 O4 O5 O6 O7 O8 O9", u"Ó Ò Ỏ Õ Ọ Ô Ơ O8 O9"},
    {u"U1 U2 U3 U4 U5 U6 U7 U8 U9", u"Ú Ù Ủ Ũ Ụ U6 Ư U8 U9"},
    {u"Y1 Y2 Y3 Y4 Y5 Y6 Y7 Y8 Y9", u"Ý Ỳ Ỷ Ỹ Ỵ Y6 Y7 Y8 Y9"},
    // The marked vowels take a tone, and no second mark.
    {u"a81 a85 a86 a87 a88 a89", u"ắ ặ ă6 ă7 ă8 ă9"},
    {u"a61 a63 a66 a67 a68 a69", u"ấ ẩ â6 â7 â8 â9"},
    {u"e62 e64 e66 e67 e68 e69", u"ề ễ ê6 ê7 ê8 ê9"},
    {u"o63 o65 o66 o67 o68 o69", u"ổ ộ ô6 ô7 ô8 ô9"},
    {u"o71 o74 o76 o77 o78 o79", u"ớ ỡ ơ6 ơ7 ơ8 ơ9"},
    {u"u72 u75 u76 u77 u78 u79", u"ừ ự ư6 ư7 ư8 ư9"},
    // Consonants that other languages mark.
    {u"c7 n4 C7 N4 s7 d8", u"c7 n4 C7 N4 s7 d8"},
};
