/*
 * Lays out text with inline codes and embedded equations on a GDI canvas. Each line is walked
 * twice by separate SpecTextLine objects: Measure finds where the line ends and its height, ascent
 * and right edge, then Draw walks that range again to place it on the base line. PieceAt cuts the
 * text into pieces and Walk acts on them, gathering letters into a pending word that must be
 * flushed before the font changes. Both passes share the canvas font, so Measure has to put it
 * back before Draw starts.
 */
#include "equations/specialtext/SpecialText.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "equations/forms/EqTextForm.h"
#include "equations/model/Equation.h"
#include "platform/base/TextEncodings.h"
#include "platform/text/Text.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"

namespace vxeq {

namespace {

// What the text holds at a position.
enum class PieceKind { End, LineEnd, Tab, Space, Letter, Control, Code, Equation };

struct Piece {
  PieceKind kind = PieceKind::End;
  std::size_t next = 0;
  // The letter, or the code's tag: '_' '-' '0' for the script codes, 'B'
  // 'I' 'U' 'M' 'N' 'Y' for the others, 0 for a code that does nothing.
  char16_t value = 0;
  // The text form of an embedded equation.
  std::u16string_view body;
};

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// For "\E12\e" at 0 the body starts at 2, the close is found at 4 and the next piece starts at 6.
// An equation that is never closed takes the rest of the text, and a lone backslash at the end is
// consumed as a code that does nothing.
Piece BackslashCode(std::u16string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return {PieceKind::Code, text.size(), 0, {}};
  const char16_t c = text[at + 1];
  if (c == u'E' || c == u'e') {
    const std::size_t start = at + 2;
    const std::size_t close = text.find(ST_EQUATION_CLOSE, start);
    if (close == std::u16string_view::npos) return {PieceKind::Equation, text.size(), 0, text.substr(start)};
    return {PieceKind::Equation, close + ST_EQUATION_CLOSE.size(), 0, text.substr(start, close - start)};
  }
  const bool script = c == u'_' || c == u'-' || c == u'0';
  return {PieceKind::Code, at + 2, script ? c : char16_t(0), {}};
}

Piece TildeCode(std::u16string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return {PieceKind::Code, text.size(), 0, {}};
  const char16_t c = Upper(text[at + 1]);
  const bool known = c == u'B' || c == u'I' || c == u'U' || c == u'M' || c == u'N' || c == u'Y';
  return {PieceKind::Code, at + 2, known ? c : char16_t(0), {}};
}

Piece PieceAt(std::u16string_view text, std::size_t at) {
  if (at >= text.size()) return {PieceKind::End, at, 0, {}};
  const char16_t c = text[at];
  switch (c) {
    case u'\\':
      return BackslashCode(text, at);
    case u'~':
      return TildeCode(text, at);
    case u'_':
      // Reported as 'I' because a bare underscore toggles italic; the value '_' is kept for the
      // subscript code "\_".
      return {PieceKind::Code, at + 1, u'I', {}};
    case u' ':
      return {PieceKind::Space, at + 1, c, {}};
    case u'\t':
      return {PieceKind::Tab, at + 1, c, {}};
    case u'\r':
      return {PieceKind::LineEnd, at + 1, c, {}};
    default:
      // A line feed counts as a control and is skipped, so CR LF ends one line and a lone LF ends
      // none.
      return {c < 32 ? PieceKind::Control : PieceKind::Letter, at + 1, c, {}};
  }
}

// The 8-bit text form of an embedded equation: the typographic dash and
// quotes take their code page values, everything else its low byte.
std::string EquationBytes(std::u16string_view body) {
  // One byte comes out for each UTF-16 unit. Without the special cases 0x2013 would be cut to
  // 0x13.
  std::string bytes;
  bytes.reserve(body.size());
  for (const char16_t c : body) {
    switch (c) {
      case 0x2013:
        bytes += char(0x96);
        break;
      case 0x2018:
        bytes += char(0x91);
        break;
      case 0x2019:
        bytes += char(0x92);
        break;
      default:
        bytes += char(c & 0xFF);
    }
  }
  return bytes;
}

// Two thirds of the base, rounded to the nearest point: 15 gives 10, and 10 gives 7.
int ScriptSize(int base) { return int(std::lround(base * 2.0 / 3.0)); }

// Where a measured line may end and what it needs.
struct LineMeasure {
  std::size_t breakAt = 0;  // index after the last place the line may end
  std::size_t stopAt = 0;   // index where the walk stopped
  int height = 0;
  int ascent = 0;
  int right = 0;
};

// One walk over a line of the text, measuring it or drawing it. Both
// passes advance by the same widths: a word is measured whole (with its
// trailing space) and a TAB first commits the word before it, so a line
// is drawn exactly as wide as it was measured.
class SpecTextLine final {
 public:
  // The text and the marks are held by reference, so both must outlive the object. The font must
  // be set up before construction, because its face, size and colour are taken here as the base
  // that codes return to.
  SpecTextLine(TCanvas& canvas, std::u16string_view text, const SpecTextMarks& marks, bool drawing,
               bool paint)
      : canvas_(canvas), font_(*canvas.Font()), text_(text), marks_(marks), drawing_(drawing), paint_(paint) {
    baseFace_ = font_.Name();
    baseSize_ = font_.Size();
    startColor_ = font_.Color();
  }

  LineMeasure Measure(std::size_t from, bool wrap, int left, int right) {
    const TFontStyles style = font_.Style();
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas_.Handle(), &metrics);
    // Starting breakAt at `from` means that a line on which nothing fits reports no progress,
    // which ends the caller's loop. Height and ascent start from the font, and equations can only
    // raise them.
    line_ = {from, from, int(metrics.tmHeight), int(metrics.tmAscent), left};
    if (from < text_.size()) {
      x_ = left;
      Walk(from, text_.size(), wrap, right);
      line_.right = x_;
    }
    // The drawing pass replays the same codes from the same start, so a bold left on here would be
    // toggled off there.
    font_.SetSize(baseSize_);
    font_.SetName(baseFace_);
    font_.SetStyle(style);
    font_.SetColor(startColor_);
    return line_;
  }

  void Draw(std::size_t from, std::size_t end, int x, int top, int ascent) {
    const HDC dc = canvas_.Handle();
    // With base line alignment the y given to TextOutW is the base line, so words of different
    // sizes line up without further sums.
    SetTextAlign(dc, TA_BASELINE);
    canvas_.Brush()->SetStyle(bsClear);
    x_ = x;
    baseLine_ = top + ascent;
    ascent_ = ascent;
    Walk(from, end, false, 0);
    // Only the size is put back; the style stays, so bold turned on in one wrapped line is still
    // on in the next.
    font_.SetSize(baseSize_);
    SetTextAlign(canvas_.Handle(), TA_LEFT);
  }

 private:
  enum class Script { Normal, Sub, Super };

  void Walk(std::size_t from, std::size_t end, bool wrap, int right) {
    for (std::size_t at = from;;) {
      // A made-up End piece stops the drawing pass at the end of its range even when the text goes
      // on.
      const Piece piece = at < end ? PieceAt(text_, at) : Piece{PieceKind::End, at, 0, {}};
      switch (piece.kind) {
        case PieceKind::Letter:
          word_ += piece.value;
          break;
        case PieceKind::Control:
          break;
        case PieceKind::Space:
          // The word is tested without its trailing space, so a space may hang over the right edge
          // but a letter may not.
          if (wrap && x_ + WordWidth() > right) return Stop(at);
          word_ += u' ';
          Flush();
          line_.breakAt = piece.next;
          break;
        case PieceKind::Tab: {
          Flush();
          // Half an inch per stop: at 96 dpi the step is 48, so x 17 moves to 48 and x 48 moves on
          // to 96. The lower bound of 1 keeps the division valid.
          const int step = std::max(1, GetDeviceCaps(canvas_.Handle(), LOGPIXELSX) / 2);
          x_ = step * (FloorDiv(x_, step) + 1);
          break;
        }
        case PieceKind::LineEnd:
        case PieceKind::End:
          if (wrap && x_ + WordWidth() > right) return Stop(at);
          Flush();
          // Stepping past the CR lets even an empty line make progress and count its height.
          if (wrap) line_.breakAt = piece.kind == PieceKind::End ? at : piece.next;
          return Stop(at);
        case PieceKind::Code:
          // Letters before the code must go out in the old font. No break is recorded here, so a
          // code inside a word does not let the line end there.
          Flush();
          ApplyCode(piece.value);
          break;
        case PieceKind::Equation:
          if (wrap && x_ + WordWidth() > right) return Stop(at);
          Flush();
          // The line may end before the equation. Its width is tested only by the next piece that
          // checks the fit, which then falls back to this break.
          line_.breakAt = at;
          PlaceEquation(piece.body);
          break;
      }
      at = piece.next;
    }
  }

  // Rounds towards minus infinity, so a TAB at x -5 with step 48 gets -1 and lands on stop 0.
  static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

  void Stop(std::size_t at) {
    // A word that did not fit is dropped unflushed; it lies after breakAt and belongs to the next
    // line.
    word_.clear();
    line_.stopAt = at;
  }

  int WordWidth() {
    if (word_.empty()) return 0;
    SIZE size{};
    GetTextExtentPoint32W(canvas_.Handle(), reinterpret_cast<const WCHAR*>(word_.data()), int(word_.size()),
                          &size);
    return size.cx;
  }

  void Flush() {
    if (word_.empty()) return;
    // The width is taken and added in every mode, painted or not, which keeps the passes in step.
    const int width = WordWidth();
    if (drawing_ && paint_) {
      const HDC dc = canvas_.Handle();
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, ColorToRGB(font_.Color()));
      TextOutW(dc, x_, baseLine_ + ScriptShift(), reinterpret_cast<const WCHAR*>(word_.data()),
               int(word_.size()));
    }
    x_ += width;
    word_.clear();
  }

  // Shifts are downwards in pixels and follow the line's ascent: 16 gives 4 down for a subscript
  // and 5 up for a superscript.
  int ScriptShift() const {
    if (script_ == Script::Sub) return ascent_ / 4;
    if (script_ == Script::Super) return -(ascent_ / 3);
    return 0;
  }

  void Toggle(TFontStyle style) {
    TFontStyles styles = font_.Style();
    if (styles.Contains(style)) {
      styles.Exclude(style);
    } else {
      styles.Include(style);
    }
    font_.SetStyle(styles);
  }

  // The two marks share one state: 0 off, 1 "~M" on, 3 "~N" on.
  void Mark(int state) {
    mark_ = mark_ == state ? 0 : state;
    // Replaces the whole style set, so switching a mark on drops italic and underline, and
    // switching it off also drops a bold set earlier.
    font_.SetStyle(mark_ == 0 ? TFontStyles{} : TFontStyles{fsBold});
    if (!drawing_) return;
    if (mark_ == 0) {
      font_.SetColor(startColor_);
    } else {
      font_.SetColor(TColor(mark_ == 1 ? marks_.second : marks_.first));
    }
  }

  void ApplyCode(char16_t code) {
    switch (code) {
      case u'_':
        // Sized from the base, not the current size, so one script code after another does not
        // shrink the text twice.
        SetScript(Script::Sub, ScriptSize(baseSize_));
        break;
      case u'-':
        SetScript(Script::Super, ScriptSize(baseSize_));
        break;
      case u'0':
        SetScript(Script::Normal, baseSize_);
        break;
      case u'B':
        Toggle(fsBold);
        break;
      case u'I':
        Toggle(fsItalic);
        break;
      case u'U':
        Toggle(fsUnderline);
        break;
      case u'Y':
        font_.SetName(SameText(font_.Name(), "Symbol") ? baseFace_ : std::string("Symbol"));
        break;
      case u'M':
        Mark(1);
        break;
      case u'N':
        Mark(3);
        break;
      default:
        break;
    }
  }

  void SetScript(Script script, int size) {
    script_ = script;
    font_.SetSize(size);
  }

  void PlaceEquation(std::u16string_view body) {
    TEquation row;
    int pos = 1;
    ImportFrom(row, EquationBytes(body), pos);
    TEqFontID record{};
    SetFontRecord(record, baseFace_.c_str(), baseSize_, font_.Style().Contains(fsBold),
                  font_.Style().Contains(fsItalic), false);
    // The row needs its font and canvas before Invalidate lays it out, and the heights, width and
    // Baseline read below depend on that layout.
    row.SetFontID(record);
    row.SetCanvas(canvas_.Handle());
    row.Invalidate();
    if (drawing_) {
      const COLORREF color = ColorToRGB(font_.Color());
      row.SetColor(color);
      row.SetTextColor(color);
      row.SetBasePoint(x_, baseLine_ - row.Baseline + 1);
      if (paint_) row.Paint();
    } else {
      line_.height = std::max(line_.height, row.GetAboveHeight() + row.GetBelowHeight());
      line_.ascent = std::max(line_.ascent, row.GetAboveHeight());
    }
    x_ += row.GetWidth();
  }

  TCanvas& canvas_;
  TFont& font_;
  std::u16string_view text_;
  const SpecTextMarks& marks_;
  const bool drawing_;
  const bool paint_;
  std::string baseFace_;
  int baseSize_ = 0;
  TColor startColor_ = 0;
  std::u16string word_;
  // Where the pending word starts; only a flush, a TAB or an equation moves it on.
  int x_ = 0;
  int baseLine_ = 0;
  int ascent_ = 0;
  Script script_ = Script::Normal;
  int mark_ = 0;
  LineMeasure line_;
};

}  // namespace

int DrawSpecialText(TCanvas& canvas, RECT& rect, std::u16string_view text, int flags,
                    const SpecTextMarks& marks) {
  const bool paint = (flags & SPECTEXT_MEASURE_ONLY) == 0;
  TFont& font = *canvas.Font();
  font.SetStyle(TFontStyles{});
  if ((flags & SPECTEXT_ONE_LINE) != 0) {
    const LineMeasure line =
        SpecTextLine(canvas, text, marks, false, paint).Measure(0, false, rect.left, rect.right);
    // Empty text leaves rect.right alone and returns the measures of the font itself.
    if (text.empty()) return MAKELONG(line.height, line.ascent);
    rect.right = line.right;
    // Runs even when nothing is painted, so the font ends in the same state either way. stopAt is
    // the index of the CR or the end of the text, so later lines are left out.
    SpecTextLine(canvas, text, marks, true, paint).Draw(0, line.stopAt, rect.left, rect.top, line.ascent);
    return MAKELONG(line.height, line.ascent);
  }
  int total = 0;
  int y = rect.top;
  for (std::size_t at = 0;;) {
    const LineMeasure line =
        SpecTextLine(canvas, text, marks, false, paint).Measure(at, true, rect.left, rect.right);
    // True at the end of the text and also when the first word is too wide, so the loop cannot
    // repeat a line.
    if (line.breakAt <= at) break;
    SpecTextLine(canvas, text, marks, true, paint).Draw(at, line.breakAt, rect.left, y, line.ascent);
    total += line.height;
    y += line.height;
    at = line.breakAt;
  }
  return total;
}

int DrawSpecialTextDC(HDC dc, RECT& rect, std::u16string_view text, int flags, const SpecTextMarks& marks) {
  const int saved = SaveDC(dc);
  WCHAR face[501] = {};
  GetTextFaceW(dc, 500, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const COLORREF color = GetTextColor(dc);
  int result = 0;
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    TFont& font = *canvas.Font();
    font.SetName(Utf16ToUtf8(reinterpret_cast<const char16_t*>(face)));
    // A negative height asks GDI for the character height without internal leading, hence the
    // subtraction.
    font.SetHeight(-std::abs(int(metrics.tmHeight - metrics.tmInternalLeading)));
    font.SetColor(TColor(color));
    result = DrawSpecialText(canvas, rect, text, flags, marks);
    // The canvas lets go of the context before RestoreDC brings back the caller's font, colours
    // and alignment.
    canvas.SetHandle(0);
  }
  RestoreDC(dc, saved);
  return result;
}

}  // namespace vxeq
