/*
 * Lays out large operators: a sign, a body, and limits above and below or at the right. Sizes come
 * from the body's larger extent about its base line, so signs stay symmetric about that line even
 * when the body is not. SetBasePoint derives the sign's size and places the rows, CalcRegion
 * encloses them, and Draw works out or reuses the same sizes, so a formula changed in one must be
 * changed in the others. Integrals nested directly in one another need two placing passes, because
 * their common height is known only after the bodies are measured.
 */
#include "equations/items/OperatorItems.h"

#include <algorithm>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/SymbolItems.h"

namespace vxeq {

RECT OperatorRegion(int x, int y, int right, int half, int height) {
  // A height of 40 adds 2 at the top and 2 at the bottom.
  const int grow = RoundEven(height / 20.0);
  return RECT{x, y - half - grow, right, y + half + grow};
}

T3SubEquation::T3SubEquation() : TLimitedRows(true, 3, true) {}

void T3SubEquation::PaintSign(int height, bool narrow, int x, int y) const {
  if (Canvas() != 0) PaintDelimiter(Canvas(), SymbolCode, Color, height, narrow, x, y);
}

// An empty body keeps its place at the item's base point, as an empty row.
void T3SubEquation::CalcLimitedRegion() {
  Region = EmptyRect();
  const TEquation& body = *GetRow(0);
  if (body.GetCount() > 0) {
    // A body 10 above and 14 below the base line counts as 28 high, 14 each way.
    const int a = 2 * BodyHalf();
    Region = OperatorRegion(BaseX, BaseY, body.Region.right, a / 2, a);
  }
  if (HasUpper != 0) ExtendUp(Region, GetRow(1)->Region);
  if (HasLower != 0) ExtendDown(Region, GetRow(2)->Region);
}

void T3SubOtherwise::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  TEquation& upper = *GetRow(1);
  TEquation& lower = *GetRow(2);
  const int b = y + 1;
  const int d = 2 * BodyHalf();
  const int e = SymbolGlyphWidth(Canvas(), SymbolCode, d, 0);
  int f = HasUpper != 0 ? upper.GetWidth() : 0;
  if (HasLower != 0) f = std::max(f, lower.GetWidth());
  // When a limit is wider than the sign, the sign moves in to stay centred. With a limit of 30 and
  // a sign of 20, SymbolX is x + 7 and the limit starts at x + 2.
  SymbolX = f > 0 && e < f ? x + (f - e) / 2 + 2 : x + 1;
  GetRow(0)->SetBasePoint(SymbolX + e, b);
  const int cx = SymbolX + e / 2;
  PlaceBottom(upper, cx - upper.GetWidth() / 2, b - d / 2);
  PlaceTop(lower, cx - lower.GetWidth() / 2, b + d / 2);
  CalcRegion();
}

void T3SubOtherwise::CalcRegion() { CalcLimitedRegion(); }

void T3SubOtherwise::Draw() {
  PaintSign(2 * BodyHalf(), false, SymbolX, BaseY);
  GetRow(0)->Paint();
  PaintLimits(*this, HasUpper != 0, HasLower != 0);
}

void T3SubOtherwise::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(SymbolCode);
  fields.Byte(HasUpper);
  fields.Byte(HasLower);
}

TIntegral::TIntegral() { SymbolCode = kIntegralSign; }

void TIntegral::SetLimitCount(std::int32_t count) {
  if (count == LimitCount) return;
  LimitCount = count;
  HasUpper = HasLower = count > 0 ? 1 : 0;
}

void TIntegral::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  const int left = x + Points(1);
  // The sign is half as tall again as the body's doubled half: a half of 14 gives 42, and the
  // limits begin 21 from the base line.
  const int d = 3 * BodyHalf();
  const int f = SymbolGlyphWidth(Canvas(), SymbolCode, d, 1) - Points(2);
  // Both limits start at the middle of the reduced sign width instead of being centred on it.
  PlaceBottom(*GetRow(1), left + f / 2, y - d / 2);
  PlaceTop(*GetRow(2), left + f / 2, y + d / 2);
  GetRow(0)->SetBasePoint(left + f, y);
  CalcRegion();
}

void TIntegral::CalcRegion() {
  Region = EmptyRect();
  const TEquation& body = *GetRow(0);
  if (body.GetCount() > 0) {
    const int a = 2 * BodyHalf();
    Region = OperatorRegion(BaseX, BaseY, body.Region.right, a, a);
  }
  // The region and the painting of limits go by LimitCount here, not by the two flags, so
  // SetLimitCount and FieldsRead keep those in step.
  if (LimitCount > 0) {
    ExtendUp(Region, GetRow(1)->Region);
    ExtendDown(Region, GetRow(2)->Region);
  }
}

void TIntegral::Draw() {
  PaintSign(3 * BodyHalf(), true, BaseX, BaseY);
  GetRow(0)->Paint();
  PaintLimits(*this, LimitCount > 0, LimitCount > 0);
}

void TIntegral::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(SymbolCode);
  fields.Byte(HasUpper);
  fields.Byte(HasLower);
  fields.Int(LimitCount);
}

// Every form sets the count through its setter, which a count of 0 (the
// default) leaves alone: the flags then follow the count whichever form the
// integral was read from, so it reads back from any form as it was read.
void TIntegral::FieldsRead(EqForm) {
  if (LimitCount == 0) return;
  HasUpper = HasLower = LimitCount > 0 ? 1 : 0;
}

// Only integrals that are items of the body row itself are found, then those in their bodies in
// turn. One inside another kind of item, such as a fraction, is not reached.
void TIntegralEx::HoldNested(std::uint8_t held, int height) {
  const TEquation& body = *GetRow(0);
  for (int i = 0; i < body.GetCount(); ++i) {
    auto* nested = dynamic_cast<TIntegralEx*>(body.GetItem(i));
    if (nested == nullptr) continue;
    nested->Held = held;
    nested->SignHeight = height;
    nested->HoldNested(held, height);
  }
}

void TIntegralEx::Arrange(int height) {
  const int d = SymbolGlyphWidth(Canvas(), SymbolCode, height, 0);
  const int limitsX = BaseX + 1 + d / 2;
  PlaceBottom(*GetRow(1), limitsX, BaseY - height / 2);
  PlaceTop(*GetRow(2), limitsX, BaseY + height / 2);
  GetRow(0)->SetBasePoint(BaseX + 1 + d, BaseY);
}

// With AutoHeight set, the first pass holds the nested integrals so that the bodies can be
// measured without the signs. The height found is then handed down, the nested ones are freed and
// everything is placed again. Without AutoHeight a held integral only places its body, and a free
// one uses the height it was given.
void TIntegralEx::SetBasePoint(int x, int y) {
  if (AutoHeight != 0) {
    Held = 1;
    HoldNested(1, SignHeight);
  }
  TEquationItem::SetBasePoint(x, y);
  GetRow(0)->SetBasePoint(x + 1, y);
  if (Held == 0) Arrange(SignHeight);
  CalcRegion();
  if (AutoHeight == 0) return;
  // A body half of 10 gives a sign height of 30, which the nested integrals receive too.
  SignHeight = 3 * BodyHalf();
  HoldNested(0, SignHeight);
  Held = 0;
  Arrange(SignHeight);
  CalcRegion();
}

// Only the top and bottom grow here; the right edge comes from the body.
void TIntegralEx::ExtendByNestedLimits(RECT& region) const {
  const TEquation& body = *GetRow(0);
  for (int i = 0; i < body.GetCount(); ++i) {
    const auto* nested = dynamic_cast<const TIntegralEx*>(body.GetItem(i));
    if (nested == nullptr) continue;
    if (nested->LimitCount > 0) {
      region.top = std::min(region.top, nested->GetRow(1)->Region.top);
      region.bottom = std::max(region.bottom, nested->GetRow(2)->Region.bottom);
    }
    nested->ExtendByNestedLimits(region);
  }
}

void TIntegralEx::CalcRegion() {
  const TEquation& body = *GetRow(0);
  RECT r{};
  if (Held == 0) {
    const int c = SignHeight / 2;
    // An empty body ends the region at its left edge, just after the sign.
    r = OperatorRegion(BaseX, BaseY, body.GetCount() > 0 ? body.Region.right : body.Region.left, c, c);
  } else if (AutoHeight != 0) {
    const int c = BodyHalf();
    r = OperatorRegion(BaseX, BaseY, body.Region.right, c, c);
  } else {
    // A held integral without AutoHeight reports its body alone, so its own sign and limits do not
    // affect the outer measurement.
    Region = body.Region;
    return;
  }
  if (LimitCount > 0) {
    r.top = std::min(r.top, GetRow(1)->Region.top);
    r.bottom = std::max(r.bottom, GetRow(2)->Region.bottom);
  }
  if (AutoHeight != 0) ExtendByNestedLimits(r);
  Region = r;
}

void TIntegralEx::Draw() {
  PaintSign(SignHeight, false, BaseX, BaseY);
  GetRow(0)->Paint();
  PaintLimits(*this, LimitCount > 0, LimitCount > 0);
}

void TIntegralEx::VisitFields(EqFieldVisitor& fields) {
  TIntegral::VisitFields(fields);
  fields.Byte(AutoHeight);
}

void TIntegralEx::FieldsRead(EqForm form) {
  TIntegral::FieldsRead(form);
  // SignHeight is not among the visited fields. An integral with AutoHeight starts held and gets
  // its height on placing; one without it starts free.
  Held = AutoHeight;
  HoldNested(AutoHeight, SignHeight);
}

TMultiIntegral::TMultiIntegral() { SymbolCode = kIntegralSign; }

int TMultiIntegral::SignWidth() const { return SymbolGlyphWidth(Canvas(), SymbolCode, 3 * BodyHalf(), 1); }

int TMultiIntegral::SignsWidth(int signWidth) const {
  // Each further sign adds two thirds of a width, so neighbours overlap. Three signs of width 12
  // take 12 + 2 * 8 = 28. Draw must use the same step.
  return signWidth + std::max(0, SignCount - 1) * RoundEven(2 * signWidth / 3.0);
}

void TMultiIntegral::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  TEquation& upper = *GetRow(1);
  TEquation& lower = *GetRow(2);
  const int e = 3 * BodyHalf();
  const int f = SignsWidth(SignWidth());
  int g = f;
  if (HasUpper != 0) g = std::max(g, upper.GetWidth());
  if (HasLower != 0) g = std::max(g, lower.GetWidth());
  // If the signs take 28 and a limit 40, the signs start at x + 6 and the limits are centred on x
  // + 20.
  SignX = x + (g - f) / 2;
  const int cx = x + g / 2;
  if (HasUpper != 0) PlaceBottom(upper, cx - upper.GetWidth() / 2, y - e / 2);
  if (HasLower != 0) PlaceTop(lower, cx - lower.GetWidth() / 2, y + e / 2);
  GetRow(0)->SetBasePoint(SignX + f + Points(2), y);
  CalcRegion();
}

void TMultiIntegral::CalcRegion() { CalcLimitedRegion(); }

void TMultiIntegral::Draw() {
  const int v = SignWidth();
  const int step = RoundEven(2 * v / 3.0);
  for (int i = 0; i < SignCount; ++i) PaintSign(3 * BodyHalf(), true, SignX + i * step, BaseY);
  GetRow(0)->Paint();
  PaintLimits(*this, HasUpper != 0, HasLower != 0);
}

void TMultiIntegral::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(HasUpper);
  fields.Byte(HasLower);
  fields.Int(SignCount);
}

// The buffer form keeps the low byte of the count; a damaged count from
// the other forms draws no more signs than that.
void TMultiIntegral::FieldsRead(EqForm form) {
  // In the buffer form 258 becomes 2. In the other forms a negative count becomes 0 and a large
  // one stops at kMaxStoredCount.
  SignCount = form == EqForm::Buffer ? SignCount & 0xFF : std::clamp(SignCount, 0, kMaxStoredCount);
}

TRightIntegral::TRightIntegral() { HasUpper = HasLower = 1; }

void TRightIntegral::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  TEquation& upper = *GetRow(1);
  TEquation& lower = *GetRow(2);
  const int c = x + GetRow(0)->GetWidth() + Points(5);
  const int f = BodyHalf();
  // With a half of 14, an upper extent of 6 and a lower of 3 add up to 9 and fit inside; 10 and 5
  // do not.
  PlaceIndices(upper, lower, c, y, f, upper.GetAboveHeight() + lower.GetBelowHeight() < f);
  CalcRegion();
}

void TRightIntegral::CalcRegion() {
  Region = GetRow(0)->Region;
  for (int i = 1; i <= 2; ++i) {
    if ((i == 1 ? HasUpper : HasLower) == 0) continue;
    // Each index extends the region both ways, since either may stand on the outer edge or against
    // the base line.
    ExtendUp(Region, GetRow(i)->Region);
    ExtendDown(Region, GetRow(i)->Region);
  }
}

void TRightIntegral::Draw() {
  GetRow(0)->Paint();
  PaintLimits(*this, HasUpper != 0, HasLower != 0);
  if (Canvas() == 0 || (HasUpper == 0 && HasLower == 0)) return;
  // The bar stands two points after the body and the indices five, which leaves three points
  // between them.
  const int x = BaseX + GetRow(0)->GetWidth() + Points(2);
  const int m = BodyHalf();
  const int w = OnePointPen(Canvas());
  DrawPenLine(Canvas(), x, BaseY - m + w, x, BaseY + m - w, Color);
}

void TRightIntegral::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(HasUpper);
  fields.Byte(HasLower);
}

}  // namespace vxeq
