/*
 * Measures text on a borrowed screen device context: OnScreen gets the context, selects the font,
 * runs the caller's query and gives the context back.
 */
#include "controls/style/ScreenText.h"

#include "foundation/drawing/Selection.h"
#include "platform/windows/WinUser.h"

namespace {

// Runs measure with font selected into the screen's device context.
template <class Measure>
int OnScreen(HFONT font, Measure measure) {
  const HDC dc = GetDC(0);
  int result = 0;
  {
    // The inner block ends the selection before ReleaseDC, while the context is still valid.
    const TSelection selected(dc, font);
    result = measure(dc);
  }
  ReleaseDC(0, dc);
  return result;
}

}  // namespace

int ScreenTextHeight(HFONT font) {
  return OnScreen(font, [](HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return int(metrics.tmHeight);
  });
}

int ScreenTextWidth(HFONT font, const std::string& text) {
  return OnScreen(font, [&](HDC dc) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    return int(size.cx);
  });
}
