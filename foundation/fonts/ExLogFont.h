// A font together with the decorations the system draws by hand: the font
// dialogs edit it, the wide text drawing turns it into a font and settings.
#pragma once

#include "platform/gdi/Gdi.h"

struct TExLogFont {
  // Face, weight and italic as usual; lfUnderline holds the underline style
  // (0 to 14) and lfStrikeOut the strike-out style (0 none, 1 single,
  // 2 double), both drawn by hand and never put into a font.
  LOGFONTA LogFont;
  COLORREF Color = 0;
  LONG ShadowOffset = 0;  // pixels; 0: no shadow
  COLORREF ShadowColor = 0;
  LONG Scale = 0;    // horizontal scale in percent, 100 normal
  LONG VertPos = 0;  // above 0 superscript, below 0 subscript
  BYTE HotLink = 0;
  COLORREF UnderlineColor = 0;
  COLORREF StrikeColor = 0;
};
