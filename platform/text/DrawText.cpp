/*
 * Implements the DrawText calls by building a DrawTextLayout for the text and drawing it at once.
 * A null text, a null rectangle or an unknown DC gives 0, and a negative count means the text runs
 * to its terminator.
 */
#include <string>

#include "platform/text/DrawTextLayout.h"
#include "platform/text/Text.h"
#include "platform/text/TextLayout.h"

namespace {

int DrawLines(HDC dc, std::u16string_view text, RECT* rect, UINT format, int tabChars) {
  if (rect == nullptr) return 0;
  return DrawTextLayout(dc, text, *rect, format, tabChars).Draw(dc, *rect);
}

}  // namespace

int DrawTextW(HDC dc, const WCHAR* text, int count, RECT* rect, UINT format) {
  if (text == nullptr || FindDc(dc) == nullptr) return 0;
  const std::size_t n = count < 0 ? std::char_traits<char16_t>::length(text) : std::size_t(count);
  return DrawLines(dc, std::u16string_view(text, n), rect, format, DrawTextLayout::kDefaultTabChars);
}

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  if (text == nullptr || FindDc(dc) == nullptr || rect == nullptr) return 0;
  return DrawTextLayout::OfAnsi(dc, text, count, *rect, format).Draw(dc, *rect);
}

int DrawTextExW(HDC dc, WCHAR* text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
  if (text == nullptr || rect == nullptr || FindDc(dc) == nullptr) return 0;
  // A structure that claims to be smaller is refused before its other fields are read.
  if (params != nullptr && params->cbSize < sizeof(DRAWTEXTPARAMS)) return 0;
  const std::size_t n = count < 0 ? std::char_traits<char16_t>::length(text) : std::size_t(count);
  const int left = params != nullptr ? params->iLeftMargin : 0;
  const int right = params != nullptr ? params->iRightMargin : 0;
  const int tabChars =
      params != nullptr && params->iTabLength > 0 ? params->iTabLength : DrawTextLayout::kDefaultTabChars;
  // The layout works on a copy narrowed by the margins, so lines wrap between them.
  RECT inner{rect->left + left, rect->top, rect->right - right, rect->bottom};
  const int height = DrawLines(dc, std::u16string_view(text, n), &inner, format, tabChars);
  if (format & DT_CALCRECT) {
    // Measuring sets only the inner rectangle, so the right margin is added back: left 10, margins
    // 5 and 3 and a text 40 wide give 10 + 5 + 40 + 3 = 58.
    rect->right = inner.right + right;
    rect->bottom = inner.bottom;
  }
  if (params != nullptr) params->uiLengthDrawn = UINT(n);
  return height;
}
