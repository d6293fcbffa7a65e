/*
 * Adapts 8-bit text to the shared font drawing: records and line samples are passed straight
 * through, while text drawing supplies callbacks for measuring and painting.
 */
#include "ui/fontdlg/FontTool.h"

#include "foundation/widetext/FontToolW.h"

HFONT CreateFontFromRecA(HDC dest, const TExLogFont& rec, LONG size) {
  return CreateFontFromRecIn(dest, rec, size, DEFAULT_CHARSET);
}

void DecoratedTextOutA(HDC dest, int x, int y, const char* text, int count, WORD underlineType,
                       COLORREF underlineColor, WORD strikeType, COLORREF strikeColor) {
  DecorateText(
      dest, x, y, underlineType, underlineColor, strikeType, strikeColor,
      [&] {
        // An empty string or a failed measurement gives width 0, so the uninitialised case cannot
        // arise.
        SIZE size{};
        return count > 0 && GetTextExtentPoint32A(dest, text, count, &size) ? int(size.cx) : 0;
      },
      [&] { TextOutA(dest, x, y, text, count); });
}

void DrawLineStyleSampleA(HDC dest, const RECT& rect, WORD lineType, COLORREF color) {
  DrawLineStyleSample(dest, rect, lineType, color);
}
