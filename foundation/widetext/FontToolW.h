// Drawing UTF-16 text with the system's own decorations: fourteen underline
// styles and single or double strike-out, each in its own colour; text
// placed in a rectangle on one line or word-wrapped into paragraphs; fonts
// made from an extended font record.
#pragma once

#include <functional>

#include "foundation/fonts/ExLogFont.h"
#include "platform/text/Text.h"

// Underline types 1 to 14 (0 none) and strike-out types.
constexpr WORD kStrikeNone = 0;
constexpr WORD kStrikeSingle = 1;
constexpr WORD kStrikeDouble = 2;

// Paragraph alignments of DrawWrappedTextW.
constexpr int kAlignLeft = 0;
constexpr int kAlignCenter = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignJustify = 3;
constexpr int kAlignMeasure = 4;

// CJK characters: a line may break after any of them.
bool IsCJKChar(WCHAR c);

// A font of `size` points at 96 dpi, as the record describes it, without
// its decorations. The caller deletes it.
HFONT CreateFontFromRec(HDC dest, const TExLogFont& rec, LONG size);
// The same in the given character set.
HFONT CreateFontFromRecIn(HDC dest, const TExLogFont& rec, LONG size, BYTE charSet);

// Draws as TextOutW does, with underline and strike-out drawn by hand.
void DecoratedTextOutW(HDC dest, int x, int y, const WCHAR* text, int count, WORD underlineType,
                       COLORREF underlineColor, WORD strikeType, COLORREF strikeColor);

// The decorations of DecoratedTextOutW around a text that draw draws at
// (x, y) and whose width measure gives; the 8-bit twin shares them.
void DecorateText(HDC dest, int x, int y, WORD underlineType, COLORREF underlineColor, WORD strikeType,
                  COLORREF strikeColor, const std::function<int()>& measure,
                  const std::function<void()>& draw);

// One line placed in `rect` by DT_CENTER, DT_RIGHT and DT_VCENTER, not drawn
// with DT_CALCRECT; the text's height.
LONG DrawSingleLineW(HDC dest, const RECT& rect, const WCHAR* text, int count, UINT flags);

// The characters 0 to `lastIndex` as word-wrapped paragraphs in `rect`;
// the height used. kAlignMeasure draws nothing and sets rect.right and
// rect.bottom to the measured extent. The clipping region is the caller's
// again afterwards.
LONG DrawWrappedTextW(HDC dest, RECT& rect, const WCHAR* text, int lastIndex, int align, WORD underlineType,
                      COLORREF underlineColor, WORD strikeType, COLORREF strikeColor);

// The sample strip of an underline type across the middle of `rect`.
void DrawLineStyleSample(HDC dest, const RECT& rect, WORD lineType, COLORREF color);
