// Where a line of text stands in a field whose height its layout fixed:
// low enough that the marks stacked over capitals show, high enough that
// the tails and dots below the line show.
#pragma once

#include <string_view>

#include "platform/gdi/Gdi.h"

// The y (as TextOutW takes it) of the top of the cell of a line of `text`
// in the font selected into `dc`, in a field `height` pixels tall that
// begins at 0. `usual` is where the field would place it; it is moved the
// least that keeps the ink of every letter the font's fields type inside,
// or, where the field is too low for that, the ink of the letters of
// `text`; where not even those fit, the marks above the line show. The
// field's device context draws in pixels.
int LineTopInField(HDC dc, std::u16string_view text, int usual, int height);
