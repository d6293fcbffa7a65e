/*
 * Draws a caption turned by quarter turns in a font built for the angle, and fits the control's
 * size across its lines. Derived classes supply the text, the line lengths and the line height;
 * one pass of drawing walks those lengths with a running start index, so they must add up to the
 * text. A paint is several such passes from back to front: shadow, outline, caption. The font is
 * rebuilt when CM_FONTCHANGED arrives, so a change of angle sends that message.
 */
#include "controls/labels/AngleLabel.h"

#include <iterator>

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "foundation/widetext/UnicodeFunctions.h"

namespace {

// The outline is the text drawn at the eight neighbouring pixels, with the caption laid over it.
constexpr POINT kOutlineOffsets[] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};

RECT Moved(RECT rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Keeps the low byte of each unit, so nothing is lost only while the units stay within 0xFF.
std::string Narrow(const std::u16string& text, int start, int count) {
  std::string bytes(std::size_t(count), '\0');
  for (int i = 0; i < count; ++i) bytes[std::size_t(i)] = char(text[std::size_t(start + i)]);
  return bytes;
}

}  // namespace

TAngleLabel::TAngleLabel(TComponent* owner) : TPaletteAware<TCustomLabel>(owner) { CreateRotatedFont(); }

TAngleLabel::~TAngleLabel() {
  if (rotatedFont_ != 0) DeleteObject(rotatedFont_);
}

// The label owns this font: the old one is deleted here, the last one in the destructor.
void TAngleLabel::CreateRotatedFont() {
  if (rotatedFont_ != 0) DeleteObject(rotatedFont_);
  TFont* font = Font();
  LOGFONTW lf{};
  lf.lfHeight = font->Height();
  lf.lfWeight = font->Style().Contains(fsBold) ? 700 : 0;
  lf.lfItalic = font->Style().Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = font->Style().Contains(fsUnderline) ? 1 : 0;
  lf.lfCharSet = font->Charset();
  lf.lfQuality = PROOF_QUALITY;
  // GDI counts tenths of a degree counter-clockwise, and the enumerators step by a quarter turn:
  // lbo270d is 3 and gives 2700.
  lf.lfEscapement = lf.lfOrientation = LONG(angle_) * 900;
  const std::string& face = font->Name();
  // Stops one short of the array, so the zero from the initialisation still ends a long name.
  for (std::size_t i = 0; i < face.size() && i + 1 < std::size(lf.lfFaceName); ++i)
    lf.lfFaceName[i] = char16_t(static_cast<unsigned char>(face[i]));
  rotatedFont_ = CreateFontIndirectW(&lf);
}

void TAngleLabel::SetAngle(TLabelAngle angle) {
  if (angle_ == angle) return;
  angle_ = angle;
  Perform(CM_FONTCHANGED);
}

// A colour or offset of an effect that is off changes nothing visible, so it needs no repaint.
void TAngleLabel::RepaintWhile(bool on) {
  if (on) Invalidate();
}

void TAngleLabel::SetShadow(bool shadow) {
  if (shadow_ == shadow) return;
  shadow_ = shadow;
  Invalidate();
}

void TAngleLabel::SetShadowColor(TColor color) {
  if (shadowColor_ == color) return;
  shadowColor_ = color;
  RepaintWhile(shadow_);
}

void TAngleLabel::SetShadowX(int offset) {
  if (offset == 0 || shadowX_ == offset) return;
  shadowX_ = offset;
  RepaintWhile(shadow_);
}

void TAngleLabel::SetShadowY(int offset) {
  if (offset == 0 || shadowY_ == offset) return;
  shadowY_ = offset;
  RepaintWhile(shadow_);
}

void TAngleLabel::SetOutline(bool outline) {
  if (outline_ == outline) return;
  outline_ = outline;
  Invalidate();
}

void TAngleLabel::SetOutlineColor(TColor color) {
  if (outlineColor_ == color) return;
  outlineColor_ = color;
  RepaintWhile(outline_);
}

void TAngleLabel::Dispatch(TMessage& message) {
  // Rebuilt before the base class acts on the message, so that anything it measures then uses the
  // new font.
  if (message.Msg == CM_FONTCHANGED) CreateRotatedFont();
  TPaletteAware<TCustomLabel>::Dispatch(message);
}

// Text turned by 90 or 270 degrees runs along the height, so that bounds its lines.
int TAngleLabel::LineLimit() const {
  return angle_ == lbo90d || angle_ == lbo270d ? ClientHeight() : ClientWidth();
}

int TAngleLabel::TextWidth(HDC dc, const std::u16string& text, int start, int count) const {
  SIZE size{};
  if (count <= 0) return 0;
  if (EightBit()) {
    const std::string bytes = Narrow(text, start, count);
    GetTextExtentPoint32A(dc, bytes.data(), count, &size);
  } else {
    UGetTextExtentPoint32W(dc, text.data() + start, count, &size);
  }
  return size.cx;
}

void TAngleLabel::OutText(HDC dc, int x, int y, const std::u16string& text, int start, int count) const {
  if (count <= 0) return;
  if (EightBit()) {
    const std::string bytes = Narrow(text, start, count);
    TextOutA(dc, x, y, bytes.data(), count);
  } else {
    UTextOutW(dc, x, y, text.data() + start, count);
  }
}

std::vector<int> TAngleLabel::Lines(HDC dc, const std::u16string& text) const {
  if (!WordWrap()) return {int(text.size())};
  return BreakLines(dc, text, LineLimit());
}

void TAngleLabel::SetBounds(int left, int top, int width, int height) {
  const std::u16string text = LabelText();
  if (AutoSize() && !text.empty()) {
    HDC dc = GetDC(0);
    int across = 0;
    {
      // The inner scope ends this selection before the DC is released.
      const TSelection font(dc, rotatedFont_);
      // Three lines of 13 pixels give 41: DrawLines starts one pixel in, and one is left after the
      // last line.
      across = 2 + int(BreakLines(dc, text, LineLimit()).size()) * LineHeight(dc, text);
    }
    ReleaseDC(0, dc);
    if (angle_ == lbo90d || angle_ == lbo270d) {
      width = across;
    } else {
      height = across;
    }
  }
  TPaletteAware<TCustomLabel>::SetBounds(left, top, width, height);
}

// With a limit of 100, words of 60, 30 and 40 give a line of 90, and the 40 opens the next. A word
// too wide for an empty line is stored at once and leaves the line empty; one that follows a
// filled line becomes the current line, and the next word of any width closes it.
void TAngleLabel::LineFiller::AddWord(int wordLength, int wordWidth) {
  if (width + wordWidth <= limit) {
    length += wordLength;
    width += wordWidth;
  } else if (length == 0) {
    lines.push_back(wordLength);
  } else {
    lines.push_back(length);
    length = wordLength;
    width = wordWidth;
  }
}

void TAngleLabel::LineFiller::EndLine() {
  lines.push_back(length);
  length = width = 0;
}

void TAngleLabel::DoDrawText(RECT& rect, UINT flags) {
  // A request to measure leaves rect as it is; the automatic size comes from SetBounds.
  if (flags & DT_CALCRECT) return;
  std::u16string text = LabelText();
  if (ShowAccelChar() && text == u"&") text += u' ';
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  HDC dc = canvas->Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  const TSelection font(dc, rotatedFont_);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const std::vector<int> lines = Lines(dc, text);
  if (Enabled()) {
    // The outline widens the letters by a pixel, so the shadow moves one further: an offset of 1
    // becomes 2.
    const int o = outline_ ? 1 : 0;
    if (shadow_) DrawLines(dc, text, lines, Moved(rect, shadowX_ + o, shadowY_ + o), shadowColor_);
    if (outline_)
      for (POINT offset : kOutlineOffsets)
        DrawLines(dc, text, lines, Moved(rect, offset.x, offset.y), outlineColor_);
    DrawLines(dc, text, lines, rect, Font()->Color());
  } else {
    // Disabled text looks engraved: a light copy one pixel down and right, the dark one over it.
    DrawLines(dc, text, lines, Moved(rect, 1, 1), HighColor());
    DrawLines(dc, text, lines, rect, ShadColor());
  }
  SetBkMode(dc, oldMode);
}

void TAngleLabel::DrawLines(HDC dc, const std::u16string& text, const std::vector<int>& lines, RECT r,
                            TColor color) {
  SetTextColor(dc, ColorToRGB(color));
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const int lineHeight = LineHeight(dc, text);
  const bool across = angle_ == lbo90d || angle_ == lbo270d;
  const int room = across ? w : h;
  const int block = WordWrap() ? int(lines.size()) * lineHeight : lineHeight;
  int offset = 0;
  // In a room of 100 a block of 39 starts at 30 when centred and at 61 at the bottom.
  if (Layout() == tlCenter) offset = (room - block) / 2;
  if (Layout() == tlBottom) offset = room - block;
  int lineX = 0;
  int lineY = 0;
  // The start is the corner where the turned text begins: bottom left running up for 90 degrees,
  // bottom right running left for 180, top right running down for 270. The layout offset moves it
  // across the lines.
  switch (angle_) {
    case lboNormal:
      lineX = r.left + 1, lineY = r.top + 1 + offset;
      break;
    case lbo90d:
      lineX = r.left + 1 + offset, lineY = r.bottom - 1;
      break;
    case lbo180d:
      lineX = r.right - 1, lineY = r.bottom - 1 - offset;
      break;
    case lbo270d:
      lineX = r.right - 1 - offset, lineY = r.top + 1;
      break;
  }
  int start = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int count = DrawnLength(text, start, lines[i], i + 1 == lines.size());
    const int c = TextWidth(dc, text, start, count);
    int x = lineX;
    int y = lineY;
    // Alignment moves the start along the reading direction. At 90 degrees, with a height of 100
    // and a line of 60, right alignment moves it up by 40 and centring by 20.
    if (Alignment() == taRightJustify) {
      switch (angle_) {
        case lboNormal:
          x += w - c;
          break;
        case lbo90d:
          y += c - h;
          break;
        case lbo180d:
          x += c - w;
          break;
        case lbo270d:
          y += h - c;
          break;
      }
    } else if (Alignment() == taCenter) {
      switch (angle_) {
        case lboNormal:
          x += (w - c) / 2;
          break;
        case lbo90d:
          y -= (h - c) / 2;
          break;
        case lbo180d:
          x -= (w - c) / 2;
          break;
        case lbo270d:
          y += (h - c) / 2;
          break;
      }
    }
    OutText(dc, x, y, text, start, count);
    // Advances by the whole line, with the break characters that were not drawn, so the next line
    // starts at its own first word.
    start += lines[i];
    switch (angle_) {
      case lboNormal:
        lineY += lineHeight;
        break;
      case lbo90d:
        lineX += lineHeight;
        break;
      case lbo180d:
        lineY -= lineHeight;
        break;
      case lbo270d:
        lineX -= lineHeight;
        break;
    }
  }
}
