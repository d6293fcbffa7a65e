/*
 * Draws UTF-16 text through GDI with hand-drawn underlines and strike-outs, on one line or
 * word-wrapped, and creates fonts for it. Decorated text goes through DecorateText, which measures
 * the string, finds its top left corner from the device context's alignment, then draws underline,
 * text and strike-out in that order. WrappedText cuts paragraphs into lines and hands each one to
 * DecoratedTextOutW or, when only measuring, just advances its pen. Measurements use the font
 * selected in the device context, so the caller selects it first.
 */
#include "foundation/widetext/FontToolW.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/drawing/Selection.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/vcl/core/SysUtils.h"

namespace {

// What the decorations are placed by, in pixels.
struct DecorationMetrics {
  int ascent = 0;
  int height = 0;
  int underscoreSize = 0;
  int underscorePosition = 0;
  int strikeSize = 0;
  int strikePosition = 0;
};

// Scalable fonts report their own line sizes and positions. GetOutlineTextMetricsW returns 0 for
// other fonts, and the values are then estimated from the ascent.
DecorationMetrics ReadMetrics(HDC dc) {
  DecorationMetrics m;
  OUTLINETEXTMETRICW outline;
  outline.otmSize = sizeof outline;
  if (GetOutlineTextMetricsW(dc, sizeof outline, &outline) != 0) {
    m.ascent = outline.otmTextMetrics.tmAscent;
    m.height = outline.otmTextMetrics.tmHeight;
    m.underscoreSize = outline.otmsUnderscoreSize;
    m.underscorePosition = outline.otmsUnderscorePosition;
    m.strikeSize = int(outline.otmsStrikeoutSize);
    m.strikePosition = outline.otmsStrikeoutPosition;
    return m;
  }
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  m.ascent = tm.tmAscent;
  m.height = tm.tmHeight;
  // An ascent of 40 gives 4 pixels for a bold font and 3 for a lighter one; the floor of 1 keeps
  // the lines of small fonts visible.
  const int line = std::max(1, tm.tmWeight >= FW_BOLD ? m.ascent / 10 : m.ascent / 11);
  m.underscoreSize = m.underscorePosition = m.strikeSize = line;
  m.strikePosition = m.ascent / 4;
  return m;
}

int TextWidth(HDC dc, const WCHAR* text, int count) {
  SIZE size;
  return count > 0 && UGetTextExtentPoint32W(dc, text, count, &size) ? size.cx : 0;
}

// `count` adjacent one-pixel lines from y down, x1 to x2 (x2 excluded).
void Band(HDC dc, int x1, int x2, int y, int count) {
  for (int i = 0; i < count; ++i) {
    MoveToEx(dc, x1, y + i, nullptr);
    LineTo(dc, x2, y + i);
  }
}

// Six pixels a period; only the periods the clip box shows are drawn.
void Wave(HDC dc, int x1, int x2, int y, int amplitude) {
  std::int64_t first = 0, last = (std::int64_t(x2) - x1) / 6;
  if (RECT clip{}; GetClipBox(dc, &clip) != ERROR) {
    // A clip box starting at 100 with x1 at 10 gives 90 / 6 - 1 = 14, so drawing begins at x 94.
    // The spare period on either side covers the rounding of the division.
    first = std::max<std::int64_t>(first, (std::int64_t(clip.left) - x1) / 6 - 1);
    last = std::min<std::int64_t>(last, (std::int64_t(clip.right) - x1) / 6 + 1);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const int x = int(x1 + 6 * i);
    MoveToEx(dc, x, y + amplitude, nullptr);
    const int peak = std::min(x + 3, x2);
    LineTo(dc, peak, y - amplitude);
    if (peak < x2) LineTo(dc, std::min(x + 6, x2), y + amplitude);
  }
}

// Types 5 to 12 come in pairs that share a dash pattern; Underline makes the odd one of a pair
// thick and the even one thin.
int PenStyle(WORD type) {
  switch (type) {
    case 5:
    case 6:
      return PS_DASH;
    case 7:
    case 8:
      return PS_DOT;
    case 9:
    case 10:
      return PS_DASHDOT;
    case 11:
    case 12:
      return PS_DASHDOTDOT;
    default:
      return PS_SOLID;
  }
}

// An underline of `type` whose first band or wave lies at y; `thick` is the
// full band and `thin` the half band, gap and wave amplitude.
void Underline(HDC dc, WORD type, COLORREF color, int x1, int x2, int y, int thick, int thin) {
  // Types out of range, 0 among them, become the thin solid line of type 2.
  if (type < 1 || type > 14) type = 2;
  const TScopedPen pen(dc, color, PenStyle(type));
  switch (type) {
    case 3:
      Band(dc, x1, x2, y, thick);
      Band(dc, x1, x2, y + thick + thin, thick);
      break;
    case 4:
      Band(dc, x1, x2, y, thin);
      Band(dc, x1, x2, y + 2 * thin, thin);
      break;
    case 13:
      Wave(dc, x1, x2, y, thin);
      break;
    case 14:
      Wave(dc, x1, x2, y, thin);
      Wave(dc, x1, x2, y - thin, thin);
      break;
    default:
      Band(dc, x1, x2, y, type % 2 == 1 ? thick : thin);
      break;
  }
}

// The top left corner of drawn text, from the device context's alignment.
POINT DecorationOrigin(HDC dc, int x, int y, int width, const DecorationMetrics& m) {
  const UINT align = GetTextAlign(dc);
  POINT origin{x, y};
  // TA_BASELINE includes the bit of TA_BOTTOM, and TA_CENTER that of TA_RIGHT, so the wider mask
  // is compared whole and first. Otherwise baseline text would be taken for bottom-aligned text.
  if ((align & TA_BASELINE) == TA_BASELINE) {
    origin.y = y - m.ascent;
  } else if (align & TA_BOTTOM) {
    origin.y = y - m.height;
  } else if (align & TA_UPDATECP) {
    POINT current;
    GetCurrentPositionEx(dc, &current);
    origin.y = current.y;
  }
  if ((align & TA_CENTER) == TA_CENTER) {
    origin.x = x - width / 2;
  } else if (align & TA_RIGHT) {
    origin.x = x - width;
  }
  return origin;
}

void StrikeOut(HDC dc, WORD type, COLORREF color, POINT origin, int width, const DecorationMetrics& m) {
  // Size and offset are capped at a tenth and a quarter of the ascent, whatever the font reports.
  // With ascent 16, origin.y 10 and a reported offset of 4 or more, the line lies in row 10 + 8 +
  // 4 = 22.
  const int size = std::min(m.strikeSize, m.ascent / 10);
  const int position = std::min(std::abs(m.strikePosition), m.ascent / 4);
  const int thickness = std::max(size, 1);
  const int y = origin.y + m.ascent / 2 + position;
  const TScopedPen pen(dc, color);
  if (type == kStrikeDouble) {
    Band(dc, origin.x, origin.x + width, y - thickness, thickness);
    Band(dc, origin.x, origin.x + width, y + thickness, thickness);
  } else {
    Band(dc, origin.x, origin.x + width, y, thickness);
  }
}

// The clamp comes before the cast because converting a floating-point value outside the LONG range
// is undefined.
LONG HeldLong(Extended value) {
  return LONG(
      std::clamp<Extended>(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

bool IsSeparator(WCHAR c) { return c == u' ' || c == u'\t'; }

// Lays out paragraphs word by word; the text between a line's start and
// end is drawn as one string.
class WrappedText {
 public:
  // The font must already be selected into dc: line height and space width are taken here once and
  // used for the whole walk.
  WrappedText(HDC dc, const RECT& rect, const WCHAR* text, int align, WORD underlineType,
              COLORREF underlineColor, WORD strikeType, COLORREF strikeColor)
      : dc_(dc),
        rect_(rect),
        text_(text),
        align_(align),
        underlineType_(underlineType),
        underlineColor_(underlineColor),
        strikeType_(strikeType),
        strikeColor_(strikeColor) {
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    lineHeight_ = tm.tmHeight;
    spaceWidth_ = TextWidth(dc, u" ", 1);
    boxWidth_ = rect.right - rect.left;
    penY_ = rect.top;
  }

  // Visits the characters 0 to lastIndex inclusive and closes a paragraph at the last one whatever
  // it is. A caller that passes the string length makes the terminator that last character. A
  // negative lastIndex gives no line.
  void Walk(int lastIndex) {
    for (int i = 0; i <= lastIndex; ++i) {
      const WCHAR c = text_[i];
      if (IsSeparator(c) && i < lastIndex) {
        LayOutWord(i, true);
      } else if (IsSeparator(c) || c == 0 || c == u'\r') {
        CloseParagraph(i, i + 1);
      } else if (i == lastIndex) {
        CloseParagraph(i + 1, i + 1);
      } else if (IsCJKChar(c) || i + 1 - wordStart_ >= kMaxWord) {
        // A CJK character ends its word and belongs to it. A run without a break is cut after 255
        // characters.
        LayOutWord(i + 1, false);
      }
    }
  }

  // Held where the sums of a caller's rectangle with it stay inside int.
  int PenY() const { return int(std::clamp<std::int64_t>(penY_, -kPenReach, kPenReach)); }
  int WidestClosingLine() const { return widestClosingLine_; }

 private:
  static constexpr int kMaxWord = 255;
  static constexpr std::int64_t kPenReach = std::int64_t(1) << 30;

  // The pending word ends at `end`; a separator there joins it.
  void LayOutWord(int end, bool separator) {
    const int width = TextWidth(dc_, text_ + wordStart_, end - wordStart_);
    const int next = end + (separator ? 1 : 0);
    const int grown = width + (separator ? spaceWidth_ : 0);
    // A first word goes on its line even when it is wider than the box; breaking there would
    // output an empty line. Text exactly as wide as the box wraps too. The separator after the
    // word is not part of the test.
    if (lineEnd_ > lineStart_ && lineWidth_ + width >= boxWidth_) {
      OutputLine(lineStart_, lineEnd_, false);
      lineStart_ = wordStart_;
      lineWidth_ = 0;
    }
    lineEnd_ = next;
    lineWidth_ += grown;
    wordStart_ = next;
  }

  // The paragraph ends with the word before `end`; the next one starts at `next`.
  void CloseParagraph(int end, int next) {
    const int width = TextWidth(dc_, text_ + wordStart_, end - wordStart_);
    // With a box of 100 and ten pixels a character, "aaa bbb ccc" has 80 accepted before ccc; 80 +
    // 30 does not fit, so the last word gets its own line. An empty paragraph takes the first
    // branch and still uses up one line height.
    if (lineEnd_ == lineStart_ || lineWidth_ + width < boxWidth_) {
      widestClosingLine_ = std::max(widestClosingLine_, lineWidth_ + width);
      OutputLine(lineStart_, end, true);
    } else {
      OutputLine(lineStart_, lineEnd_, false);
      OutputLine(wordStart_, end, true);
    }
    lineStart_ = lineEnd_ = wordStart_ = next;
    lineWidth_ = 0;
  }

  void OutputLine(int start, int end, bool lastOfParagraph) {
    // One trailing separator is left out of the width, so lines are centred, right-aligned and
    // justified by their visible text.
    const int measured = end > start && IsSeparator(text_[end - 1]) ? end - 1 : end;
    const int width = TextWidth(dc_, text_ + start, measured - start);
    int x = rect_.left;
    if (align_ == kAlignCenter) x = rect_.left + (boxWidth_ - width) / 2;
    if (align_ == kAlignRight) x = rect_.left + boxWidth_ - width;
    if (align_ == kAlignJustify && !lastOfParagraph) {
      const int spaces = int(std::count(text_ + start, text_ + measured, u' '));
      if (spaces > 0) SetTextJustification(dc_, boxWidth_ - width, spaces);
    }
    if (align_ != kAlignMeasure) {
      DecoratedTextOutW(dc_, x, PenY(), text_ + start, end - start, underlineType_, underlineColor_,
                        strikeType_, strikeColor_);
    }
    penY_ += lineHeight_;
    // Justification stays set in the device context and would otherwise widen later measurements
    // and drawing.
    SetTextJustification(dc_, 0, 0);
  }

  HDC dc_;
  RECT rect_;
  const WCHAR* text_;
  int align_;
  WORD underlineType_;
  COLORREF underlineColor_;
  WORD strikeType_;
  COLORREF strikeColor_;
  int lineHeight_ = 0;
  int spaceWidth_ = 0;
  int boxWidth_ = 0;
  std::int64_t penY_ = 0;  // many lines of a huge font pass the int range
  // Indexes into text_: lineStart_ to lineEnd_ is the text accepted for the current line and
  // lineWidth_ its width. wordStart_ is where the pending word begins; it equals lineEnd_ whenever
  // LayOutWord or CloseParagraph returns.
  int lineStart_ = 0;
  int lineEnd_ = 0;
  int lineWidth_ = 0;
  int wordStart_ = 0;
  int widestClosingLine_ = 0;
};

}  // namespace

bool IsCJKChar(WCHAR c) { return c >= 0x3000 && c <= 0xFA2D; }

HFONT CreateFontFromRec(HDC dest, const TExLogFont& rec, LONG size) {
  return CreateFontFromRecIn(dest, rec, size, 0);
}

HFONT CreateFontFromRecIn(HDC dest, const TExLogFont& rec, LONG size, BYTE charSet) {
  // Sizes multiply here: worked out in floating point and held to the
  // LONG range.
  const Extended points = Round(Extended(size) * 96 / 72);
  LOGFONTA lf;
  // A negative lfHeight asks for a character height instead of a cell height. Size 12 gives -16;
  // with a nonzero VertPos it is two thirds of that, -10.67 rounded to -11.
  lf.lfHeight = HeldLong(rec.VertPos != 0 ? Round(-2 * points / 3) : -points);
  lf.lfWeight = rec.LogFont.lfWeight;
  lf.lfItalic = rec.LogFont.lfItalic;
  lf.lfCharSet = charSet;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  std::memcpy(lf.lfFaceName, rec.LogFont.lfFaceName, sizeof lf.lfFaceName);
  lf.lfFaceName[LF_FACESIZE - 1] = 0;

  TEXTMETRICA tm;
  {
    const TOwnedFont probe(CreateFontIndirectA(&lf));
    // Declared after probe and so destroyed before it; a font has to leave the device context
    // before it is deleted.
    const TSelection selected(dest, probe.get());
    GetTextMetricsA(dest, &tm);
  }
  // Scale is a percentage of the probe font's average width: 8 at Scale 50 becomes 4.
  lf.lfWidth = HeldLong(Round(Extended(tm.tmAveCharWidth) / 100 * rec.Scale));
  return CreateFontIndirectA(&lf);
}

void DecoratedTextOutW(HDC dest, int x, int y, const WCHAR* text, int count, WORD underlineType,
                       COLORREF underlineColor, WORD strikeType, COLORREF strikeColor) {
  DecorateText(
      dest, x, y, underlineType, underlineColor, strikeType, strikeColor,
      [&] { return TextWidth(dest, text, count); }, [&] { UTextOutW(dest, x, y, text, count); });
}

void DecorateText(HDC dest, int x, int y, WORD underlineType, COLORREF underlineColor, WORD strikeType,
                  COLORREF strikeColor, const std::function<int()>& measure,
                  const std::function<void()>& draw) {
  if (underlineType == 0 && strikeType == kStrikeNone) {
    draw();
    return;
  }
  const int width = measure();
  const DecorationMetrics m = ReadMetrics(dest);
  const POINT origin = DecorationOrigin(dest, x, y, width, m);
  if (underlineType != 0) {
    // A font that reports size 0 still gets a one-pixel line, and a thick of 5 gives a thin of 2.
    // Only the distance of the reported position counts: ascent 16, position 2 or -2 and origin.y
    // 10 put the line in row 28.
    const int thick = std::max(m.underscoreSize, 1);
    Underline(dest, underlineType, underlineColor, origin.x, origin.x + width,
              origin.y + m.ascent + std::abs(m.underscorePosition), thick, std::max(thick / 2, 1));
  }
  // Glyph parts that reach below the baseline cover the underline, while the strike-out covers the
  // glyphs.
  draw();
  if (strikeType != kStrikeNone) StrikeOut(dest, strikeType, strikeColor, origin, width, m);
}

LONG DrawSingleLineW(HDC dest, const RECT& rect, const WCHAR* text, int count, UINT flags) {
  SIZE size{};
  if (count > 0) UGetTextExtentPoint32W(dest, text, count, &size);
  int x = rect.left;
  // DT_CENTER wins when both flags are set. Text wider than the rectangle starts left of it in
  // either case, as no clipping is set here.
  if (flags & DT_CENTER)
    x = rect.left + (rect.right - rect.left - size.cx) / 2;
  else if (flags & DT_RIGHT)
    x = rect.right - size.cx;
  int y = rect.top;
  if (flags & DT_VCENTER) y = rect.top + (rect.bottom - rect.top - size.cy) / 2;
  if (!(flags & DT_CALCRECT)) DecoratedTextOutW(dest, x, y, text, count, 0, 0, kStrikeNone, 0);
  return size.cy;
}

LONG DrawWrappedTextW(HDC dest, RECT& rect, const WCHAR* text, int lastIndex, int align, WORD underlineType,
                      COLORREF underlineColor, WORD strikeType, COLORREF strikeColor) {
  // The caller's clipping region comes back afterwards.
  const HRGN callerClip = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 1 only when a clipping region is set. Without one, selecting a null region
  // at the end removes the temporary clipping.
  const bool hadClip = GetClipRgn(dest, callerClip) == 1;
  IntersectClipRect(dest, rect.left, rect.top, rect.right, rect.bottom);
  WrappedText wrapped(dest, rect, text, align, underlineType, underlineColor, strikeType, strikeColor);
  if (text != nullptr) wrapped.Walk(lastIndex);
  SelectClipRgn(dest, hadClip ? callerClip : 0);
  // SelectClipRgn works with a copy, so this region still has to be deleted here.
  DeleteObject(callerClip);
  if (align == kAlignMeasure) {
    rect.right = rect.left + wrapped.WidestClosingLine();
    rect.bottom = wrapped.PenY();
  }
  return wrapped.PenY() - rect.top;
}

void DrawLineStyleSample(HDC dest, const RECT& rect, WORD lineType, COLORREF color) {
  const int y = rect.top + (rect.bottom - rect.top) / 2;
  Underline(dest, lineType, color, rect.left + 4, rect.right - 4, y, 2, 1);
}
