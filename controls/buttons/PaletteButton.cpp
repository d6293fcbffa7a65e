/*
 * Lays out and draws the caption beside a check box or radio button. ButtonCaptionRect cuts the
 * box's column off the client; the two draw functions put the text into that rectangle and, with
 * focus, have CaptionFocusRect fit a focus rectangle around the measured text.
 */
#include "controls/buttons/PaletteButton.h"

#include <algorithm>
#include "controls/style/StylePainter.h"

#include "foundation/widetext/FontToolW.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/text/Text.h"

RECT ButtonCaptionRect(const RECT& client, TAlignment alignment) {
  RECT rect = client;
  if (alignment == taRightJustify) {
    // For a client from 0 to 100 the text gets 16 to 100 here, and 2 to 84 in the other case.
    rect.left += kButtonBoxColumn;
  } else {
    rect.right -= kButtonBoxColumn;
    rect.left += 2;
  }
  return rect;
}

namespace {

// The focus rectangle around a caption of the given width and height
// (the width already without the accelerator mark) in rect.
RECT CaptionFocusRect(const RECT& rect, int width, int height) {
  // For a rect of {16, 0, 100, 20}, width 40 and height 13 the result is {14, 2, 56, 17}.
  RECT focus;
  focus.left = rect.left - 2;
  focus.top = rect.top + (rect.bottom - rect.top - height) / 2 - 1;
  focus.right = rect.left + width;
  focus.bottom = focus.top + height + 2;
  return focus;
}

void DrawFocus(TCanvas& canvas, const RECT& focus, TColor back) {
  canvas.Brush()->SetColor(back);
  canvas.DrawFocusRect(focus);
}

SIZE WideTextSize(HDC dc, const std::u16string& text) {
  SIZE size{};
  UGetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  return size;
}

}  // namespace

void DrawButtonCaption(TCanvas& canvas, RECT rect, const std::string& caption, TColor color, bool focused,
                       TColor back) {
  canvas.Font()->SetColor(color);
  const HDC dc = canvas.Handle();
  // DrawTextA takes its colour from the device context, so it is set there as well as on the font.
  SetTextColor(dc, ColorToRGB(color));
  RECT text = rect;
  DrawTextA(dc, caption.c_str(), int(caption.size()), &text, DT_SINGLELINE | DT_VCENTER);
  if (!focused) return;
  int width = canvas.TextWidth(caption) + 2;
  // The measured width counts the '&', which is not drawn as a character.
  if (caption.find('&') != std::string::npos) width -= canvas.TextWidth("&");
  DrawFocus(canvas, CaptionFocusRect(rect, width, canvas.TextHeight(caption)), back);
}

void DrawButtonCaptionW(TCanvas& canvas, RECT rect, const std::u16string& caption, TColor color, bool focused,
                        TColor back, const RECT& client) {
  canvas.Font()->SetColor(color);
  const HDC dc = canvas.Handle();
  SetTextColor(dc, ColorToRGB(color));
  DrawSingleLineW(dc, rect, caption.c_str(), int(caption.size()), DT_VCENTER);
  if (!focused) return;
  const SIZE size = WideTextSize(dc, caption);
  int width = size.cx + 2;
  if (caption.find(u'&') != std::u16string::npos) width -= WideTextSize(dc, u"&").cx;
  RECT focus = CaptionFocusRect(rect, width, size.cy);
  // The bottom is worked out from the clamped top: text 20 high in a client of 18 gives a top of 0
  // and a bottom of 18.
  focus.top = std::max<LONG>(0, focus.top);
  focus.bottom = std::min<LONG>(client.bottom, focus.top + size.cy + 2);
  DrawFocus(canvas, focus, back);
}
