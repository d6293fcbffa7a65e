#include "controls/buttons/PaletteButton.h"

#include "controls/style/StylePainter.h"
#include "platform/text/Text.h"

RECT ButtonCaptionRect(const RECT& client, TAlignment alignment) {
  RECT rect = client;
  if (alignment == taRightJustify) {
    rect.left += kButtonBoxColumn;
  } else {
    rect.right -= kButtonBoxColumn;
    rect.left += 2;
  }
  return rect;
}

void DrawButtonCaption(TCanvas& canvas, RECT rect, const std::string& caption, TColor color, bool focused,
                       TColor back) {
  canvas.Font()->SetColor(color);
  const HDC dc = canvas.Handle();
  SetTextColor(dc, ColorToRGB(color));
  RECT text = rect;
  DrawTextA(dc, caption.c_str(), int(caption.size()), &text, DT_SINGLELINE | DT_VCENTER);
  if (!focused) return;
  int width = canvas.TextWidth(caption) + 2;
  if (caption.find('&') != std::string::npos) width -= canvas.TextWidth("&");
  const int height = canvas.TextHeight(caption);
  RECT focus;
  focus.left = rect.left - 2;
  focus.top = rect.top + (rect.bottom - rect.top - height) / 2 - 1;
  focus.right = rect.left + width;
  focus.bottom = focus.top + height + 2;
  canvas.Brush()->SetColor(back);
  canvas.DrawFocusRect(focus);
}
