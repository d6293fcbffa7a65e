// Special text: a line of UTF-16 text with two-character codes for
// subscript, superscript, bold, italic, underline, two mark colours and the
// "Symbol" face, and equations embedded in their text form. It draws or
// measures in a rectangle, on one line or wrapped at spaces.
#pragma once

#include <string_view>

#include "platform/gdi/Gdi.h"
#include "ui/eqwire/EquationInterface.h"

class TCanvas;

namespace vxeq {

// The colours of the two marks: `first` is "~N"'s, `second` "~M"'s.
struct SpecTextMarks {
  COLORREF first;
  COLORREF second;
};

inline constexpr SpecTextMarks kDefaultSpecTextMarks{RGB(190, 0, 148), RGB(194, 54, 0)};

// The flags of the drawing calls are the library interface's
// SPECTEXT_MEASURE_ONLY and SPECTEXT_ONE_LINE.

// Draws (or only measures) the text from rect.left, rect.top with the
// canvas font as the base font. One line: rect.right becomes the line's
// right edge and the result is MAKELONG(line height, ascent). Wrapped at
// rect.right: the result is the height of the lines drawn; a word that
// does not fit on a line of its own stops the drawing there.
int DrawSpecialText(TCanvas& canvas, RECT& rect, std::u16string_view text, int flags,
                    const SpecTextMarks& marks);

// The same on a bare device context, with the context's face, text height
// and text colour as the base font; the context's state is kept.
int DrawSpecialTextDC(HDC dc, RECT& rect, std::u16string_view text, int flags, const SpecTextMarks& marks);

}  // namespace vxeq
