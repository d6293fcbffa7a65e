// Letters as a pupil types them, a letter and then at once a digit for its
// mark, and the text an edit that composes shows for the keys.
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

// The wide fields (the answer fields) and the editor compose through the
// built-in code table: the Vietnamese letters and those of other
// languages; a digit that makes nothing is typed.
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
    // Every digit after every vowel: the diaeresis, the ring, the
    // circumflex on i and u and the ligatures are other languages' letters;
    // a digit that makes no letter is typed as the digit.
    {u"a1 a2 a3 a4 a5 a6 a7 a8 a9", u"á à ả ã ạ â å ă ä"},
    {u"e1 e2 e3 e4 e5 e6 e7 e8 e9", u"é è ẻ ẽ ẹ ê e7 æ ë"},
    {u"i1 i2 i3 i4 i5 i6 i7 i8 i9", u"í ì ỉ ĩ ị î i7 i8 ï"},
    {u"o1 o2 o3 o4 o5 o6 o7 o8 o9", u"ó ò ỏ õ ọ ô ơ œ ö"},
    {u"u1 u2 u3 u4 u5 u6 u7 u8 u9", u"ú ù ủ ũ ụ û ư u8 ü"},
    {u"y1 y2 y3 y4 y5 y6 y7 y8 y9", u"ý ỳ ỷ ỹ ỵ y6 y7 y8 ÿ"},
    {u"A1 A2 A3 A4 A5 A6 A7 A8 A9", u"Á À Ả Ã Ạ Â Å Ă Ä"},
    {u"E1 E2 E3 E4 E5 E6 E7 E8 E9", u"É È Ẻ Ẽ Ẹ Ê E7 Æ Ë"},
    {u"I1 I2 I3 I4 I5 I6 I7 I8 I9", u"Í Ì Ỉ Ĩ Ị Î I7 I8 Ï"},
    {u"O1 O2 O3 O4 O5 O6 O7 O8 O9", u"Ó Ò Ỏ Õ Ọ Ô Ơ Œ Ö"},
    {u"U1 U2 U3 U4 U5 U6 U7 U8 U9", u"Ú Ù Ủ Ũ Ụ Û Ư U8 Ü"},
    {u"Y1 Y2 Y3 Y4 Y5 Y6 Y7 Y8 Y9", u"Ý Ỳ Ỷ Ỹ Ỵ Y6 Y7 Y8 Ÿ"},
    // The marked vowels take a tone, and no second mark.
    {u"a81 a85 a86 a87 a88 a89", u"ắ ặ ă6 ă7 ă8 ă9"},
    {u"a61 a63 a66 a67 a68 a69", u"ấ ẩ â6 â7 â8 â9"},
    {u"e62 e64 e66 e67 e68 e69", u"ề ễ ê6 ê7 ê8 ê9"},
    {u"o63 o65 o66 o67 o68 o69", u"ổ ộ ô6 ô7 ô8 ô9"},
    {u"o71 o74 o76 o77 o78 o79", u"ớ ỡ ơ6 ơ7 ơ8 ơ9"},
    {u"u72 u75 u76 u77 u78 u79", u"ừ ự ư6 ư7 ư8 ư9"},
    // Consonants that other languages mark, and a letter of theirs that
    // takes no tone.
    {u"c7 n4 C7 N4 s7 d8", u"ç ñ Ç Ñ s7 d8"},
    {u"d9a9 a91", u"đä ä1"},
};
