// Vietnamese letters as a pupil types them, a letter and then at once a
// digit for its mark, and the text every edit that composes shows for the
// keys: the answer fields, the look-up tables' search field, the 8-bit
// edit and the editor run the same table.
#pragma once

#include <string>

#include "platform/headless/Headless.h"
#include "platform/windows/input/VirtualKeys.h"

struct TAccentTyping {
  const char16_t* keys;
  const char16_t* text;
  // The keys, all ASCII, as a failure names them.
  std::string Keys() const { return std::string(keys, keys + std::char_traits<char16_t>::length(keys)); }
  // The keys pressed on the keyboard of the headless back end as a US
  // layout types them, Shift held for a capital.
  void Press() const {
    for (const char16_t* key = keys; *key != 0; ++key) {
      const bool capital = *key >= u'A' && *key <= u'Z';
      if (capital) vxheadless::KeyDown(VK_SHIFT);
      vxheadless::PressKey(*key >= u'a' && *key <= u'z' ? *key - u'a' + 'A' : *key);
      if (capital) vxheadless::KeyUp(VK_SHIFT);
    }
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
};
