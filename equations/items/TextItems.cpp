/*
 * Measures and draws the equation leaves that hold text, plain or with a mark above.
 * CalcTextRegion sizes the text about the base line; TMarkedText keeps that box in TextRect and
 * raises Region.top by what the subclass's MarkSpace asks for. MarkSpace also sets Gap, which the
 * marks are drawn from, so layout has to come before drawing.
 */
#include "equations/items/TextItems.h"

#include <algorithm>

#include "equations/drawing/EqDrawing.h"
#include "equations/model/EqAnsi.h"
#include "foundation/widetext/UnicodeFunctions.h"

namespace vxeq {

void ReplaceTypedChars(char16_t* text) {
  for (; *text != 0; ++text) {
    // Neither replacement is itself a tab or a hyphen, so text that passes through here twice,
    // once when set and once when read back, does not change again.
    if (*text == u'\t') *text = u'\u2019';
    if (*text == u'-') *text = u'\u2014';
  }
}

int MarkGap(int height) { return std::max(3, RoundEven(height / 6.0)); }

TSimpleExpr::TSimpleExpr() { UlstrcpyW(text_.data(), u" "); }

void TSimpleExpr::SetText(const char16_t* text) {
  text_.fill(0);
  // Null leaves the cleared buffer, an empty text. Replacing comes before measuring because the
  // new characters have widths of their own.
  if (text != nullptr) UlstrcpynW(text_.data(), text, kMaxText + 1);
  ReplaceTypedChars(text_.data());
  CalcRegion();
}

void TSimpleExpr::VisitFields(EqFieldVisitor& fields) { fields.Text(text_.data()); }

void TSimpleExpr::FieldsRead(EqForm) { ReplaceTypedChars(text_.data()); }

void TSimpleExpr::GetTextTo(std::string& text) const { text += WideToAnsi(text_.data()); }

void TSimpleVector::VisitFields(EqFieldVisitor& fields) {
  TSimpleExpr::VisitFields(fields);
  fields.Int(ArrowType);
}

void TSimpleValue::VisitFields(EqFieldVisitor& fields) {
  TSimpleExpr::VisitFields(fields);
  fields.Int(BarCount);
}

void TSimpleValue::FieldsRead(EqForm form) {
  TSimpleExpr::FieldsRead(form);
  // Only the upper end is cut here; MarkSpace raises a count below 1 at the next layout.
  BarCount = std::min(BarCount, kMaxStoredCount);
}

void TSimpleArc::VisitFields(EqFieldVisitor& fields) {
  TSimpleExpr::VisitFields(fields);
  fields.Byte(WithArrow);
}

bool TSimpleExpr::CalcTextRegion() {
  if (Canvas() == 0) return false;
  const TOwnedFont font = MakeFont();
  const SIZE size = TextExtentW(Canvas(), text_.data(), font.get());
  // Halving first keeps the box even about BaseY: heights 20 and 21 both give 11 pixels on each
  // side.
  Region = RECT{BaseX, BaseY - size.cy / 2 - 1, BaseX + size.cx, BaseY + size.cy / 2 + 1};
  return true;
}

void TSimpleExpr::CalcRegion() { CalcTextRegion(); }

void TSimpleExpr::DrawTextIn(RECT rect, UINT format) {
  if (Canvas() == 0) return;
  SetBkMode(Canvas(), TRANSPARENT);
  const TOwnedFont font = MakeFont();
  DrawTextInRectW(Canvas(), text_.data(), rect, font.get(), format);
}

void TSimpleExpr::Draw() { DrawTextIn(Region, DT_CENTER | DT_NOCLIP | DT_NOPREFIX); }

void TMarkedText::CalcRegion() {
  // Without a context Region still includes the mark's space from the last layout, and going on
  // would raise its top once more.
  if (!CalcTextRegion()) return;
  TextRect = Region;
  Region.top -= MarkSpace(int(Region.bottom - Region.top));
}

void TMarkedText::MoveBy(int dx, int dy) {
  TSimpleExpr::MoveBy(dx, dy);
  OffsetRect(&TextRect, dx, dy);
}

void TMarkedText::Draw() {
  DrawTextIn(TextRect, DT_CENTER | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
  if (Canvas() != 0) DrawMark();
}

int TSimpleVector::MarkSpace(int textHeight) {
  Gap = RoundEven(textHeight / 6.0);
  return Gap + std::max(2, Points(2));
}

void TSimpleVector::DrawMark() {
  const int m = std::max(2, Points(2));
  DrawArrow(Canvas(), RECT{Region.left, TextRect.top, Region.right - m + 1, Region.top + Gap}, Color,
            std::uint8_t(ArrowType));
}

int TSimpleValue::MarkSpace(int textHeight) {
  BarCount = std::max(1, BarCount);
  Gap = MarkGap(textHeight);
  return std::max(Gap, Points(1) + 2 * OnePointPen(Canvas()) * BarCount);
}

void TSimpleValue::DrawMark() {
  const int w = OnePointPen(Canvas());
  // Bars go upwards from the text's top edge: with a 1-pixel pen, two bars lie at y and y - 2.
  int y = TextRect.top;
  for (int bar = 0; bar < BarCount; ++bar, y -= 2 * w)
    DrawPenLine(Canvas(), TextRect.left, y, TextRect.right - w + 1, y, Color);
}

int TSimpleAngle::MarkSpace(int textHeight) {
  Gap = MarkGap(textHeight);
  return Gap + OnePointPen(Canvas());
}

void TSimpleAngle::DrawMark() {
  const int w = OnePointPen(Canvas());
  // Gap 3 gives a hat 4 high in a space of 3 + w, so its feet end one pixel below the text's top
  // edge.
  DrawHat(Canvas(), Region.left, Region.top + w, Region.right - w + 1,
          Region.top + w + RoundEven(4 * Gap / 3.0), Color);
}

int TSimpleArc::MarkSpace(int textHeight) {
  Gap = MarkGap(textHeight);
  return Gap + OnePointPen(Canvas());
}

void TSimpleArc::DrawMark() {
  const int pen = Gap < 8 ? 1 : 2;
  const int x1 = Region.left;
  const int y1 = Region.top + pen;
  const int x2 = Region.right - pen + 1;
  const int y2 = y1 + RoundEven(4 * Gap / 3.0);
  if (WithArrow != 0) {
    DrawArcArrow(Canvas(), x1, y1, x2, y2, Color, pen);
  } else {
    DrawArcMark(Canvas(), x1, y1, x2, y2, Color, pen);
  }
}

}  // namespace vxeq
