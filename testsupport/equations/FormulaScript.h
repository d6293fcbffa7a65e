// Driving the formula editor as a user does, for the tests of the window
// and of the library's exports.
#pragma once

#include <functional>
#include <string>

#include "equations/editor/EqForm.h"
#include "testsupport/platform/KitTestSupport.h"

namespace vxeq {

// A click in the middle of a control, then a pause no double click spans.
inline void ClickMiddle(TControl& control) {
  const POINT point = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
  vxheadless::MoveMouse(point);
  Application->ProcessMessages();
  vxheadless::Click(point);
  Application->ProcessMessages();
  vxheadless::AdvanceTime(1000);
}

inline void TypeText(const std::u16string& text) {
  vxheadless::TypeCharacters(text);
  Application->ProcessMessages();
}

// x² + 1/2: x typed, the superscript from the text palette and its 2
// typed, a click behind the row, "+" typed, the fraction from its palette
// and its numerator typed. `fractionPaletteOpen` runs while the fraction
// palette shows.
inline void ComposeXSquaredPlusHalf(TEQFrm& editor, const std::function<void()>& fractionPaletteOpen = {}) {
  ClickMiddle(*editor.WinEquation);
  TypeText(u"x");
  ClickMiddle(*editor.PaletteOpener("cmdText"));
  ClickMiddle(*editor.PaletteButton("t8"));
  TypeText(u"2");
  ClickMiddle(*editor.WinEquation);
  TypeText(u"+");
  ClickMiddle(*editor.PaletteOpener("cmdFraction"));
  if (fractionPaletteOpen) fractionPaletteOpen();
  ClickMiddle(*editor.PaletteButton("f0"));
  TypeText(u"1");
}

// The row's linear text: x² + 1/2 reads so.
inline constexpr char kXSquaredPlusHalf[] = "^~x~2~+/~1~2~";

}  // namespace vxeq
