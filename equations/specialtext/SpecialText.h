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

// The codes of special text. After the tilde the letter may be of either
// case; "\E" opens an equation as well as ST_EQUATION_OPEN, and only
// ST_EQUATION_CLOSE closes one. A backslash or tilde before any other
// character hides both.
inline constexpr std::u16string_view ST_SUBSCRIPT = u"\\_";
inline constexpr std::u16string_view ST_SUPERSCRIPT = u"\\-";
inline constexpr std::u16string_view ST_NORMAL = u"\\0";
inline constexpr std::u16string_view ST_EQUATION_OPEN = u"\\E";
inline constexpr std::u16string_view ST_EQUATION_CLOSE = u"\\e";
inline constexpr std::u16string_view ST_ITALIC_TOGGLE = u"_";
inline constexpr std::u16string_view ST_BOLD = u"~B";
inline constexpr std::u16string_view ST_ITALIC = u"~I";
inline constexpr std::u16string_view ST_UNDERLINE = u"~U";
inline constexpr std::u16string_view ST_MARK_M = u"~M";
inline constexpr std::u16string_view ST_MARK_N = u"~N";
inline constexpr std::u16string_view ST_SYMBOL = u"~Y";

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
