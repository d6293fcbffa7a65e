/*
 * Lays out and draws expressions that set limits about a body, the word lim over its limit, or a
 * function name before its argument. SetBasePoint places the rows first and ends in CalcRegion,
 * which builds the item's region from the rows' new regions, so the order cannot be turned round.
 * Draw then paints at the positions stored by that pass. For function names a type number selects
 * the word from a table, and the width measured while placing is kept for drawing.
 */
#include "equations/items/FunctionItems.h"

#include <algorithm>
#include <iterator>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/LabelledMarkItems.h"

namespace vxeq {

namespace {

constexpr char kLimWord[] = "lim ";
// DT_NOCLIP lets a word wider than its band run past the ends instead of being cut.
constexpr UINT kWordFormat = DT_CENTER | DT_NOCLIP | DT_NOPREFIX;

// A word of the item's font in its Color, centred in a band about the
// base line that ends at `right`.
void DrawWord(const TEquationItem& item, const char* word, HFONT font, int left, int right) {
  HDC dc = item.Canvas();
  const int h = TextHeightA(dc, word, font);
  SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, item.Color);
  // A text height of 15 gives h / 2 = 7, so the band reaches 8 pixels above and below the base
  // line.
  DrawTextInRect(dc, word, RECT{left, item.BaseY - h / 2 - 1, right, item.BaseY + h / 2 + 1}, font,
                 kWordFormat);
  ::SetTextColor(dc, item.TextColor);
}

}  // namespace

TMinMax::TMinMax() : TLimitedRows(false, 3, false) {}

void TMinMax::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  TEquation& body = *GetRow(0);
  TEquation& upper = *GetRow(1);
  TEquation& lower = *GetRow(2);
  // A hidden limit counts as zero wide, so it cannot push the body aside, though its row is still
  // moved below with the others.
  const int upperWidth = HasUpper != 0 ? upper.GetWidth() : 0;
  const int lowerWidth = HasLower != 0 ? lower.GetWidth() : 0;
  const int upperY = y - body.GetAboveHeight();
  const int lowerY = y + body.GetBelowHeight();
  switch (LimitPlacement) {
    case 0: {
      // The widest shown row sets the column. With a body of 40, an upper limit of 20 and a lower
      // of 60, c is 60: the body starts at x + 10, the upper at x + 20 and the lower at x.
      const int c = std::max({body.GetWidth(), upperWidth, lowerWidth});
      body.SetBasePoint(x + (c - body.GetWidth()) / 2, y);
      upper.SetBasePoint(x + (c - upper.GetWidth()) / 2, upperY - upper.GetBelowHeight());
      lower.SetBasePoint(x + (c - lower.GetWidth()) / 2, lowerY + lower.GetAboveHeight());
      break;
    }
    case 1:
      upper.SetBasePoint(x + body.GetWidth(), upperY);
      lower.SetBasePoint(x + body.GetWidth(), lowerY);
      break;
    case 2: {
      // Both limits end at x + e, where the body begins, so the shorter one is pushed right
      // against it.
      const int e = std::max(upperWidth, lowerWidth);
      body.SetBasePoint(x + e, y);
      upper.SetBasePoint(x + e - upper.GetWidth(), upperY);
      lower.SetBasePoint(x + e - lower.GetWidth(), lowerY);
      break;
    }
    default:
      break;
  }
  CalcRegion();
}

void TMinMax::CalcRegion() {
  Region = GetRow(0)->Region;
  if (LimitPlacement > 2) return;
  // A centred body narrower than its limits starts to the right of the base point. ExtendUp and
  // ExtendDown leave the left edge alone, so it is set here, and for placement 2 in the loop.
  if (LimitPlacement < 2) Region.left = BaseX;
  for (int i = 1; i <= 2; ++i) {
    if ((i == 1 ? HasUpper : HasLower) == 0) continue;
    const RECT& limit = GetRow(i)->Region;
    if (i == 1) ExtendUp(Region, limit);
    if (i == 2) ExtendDown(Region, limit);
    if (LimitPlacement == 2) Region.left = std::min(Region.left, limit.left);
  }
}

void TMinMax::Draw() {
  GetRow(0)->Paint();
  PaintLimits(*this, HasUpper != 0, HasLower != 0);
}

void TMinMax::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(HasUpper);
  fields.Byte(HasLower);
  fields.Byte(LimitPlacement);
}

TLim::TLim() : TLimitedRows(true, 2, false) {}

void TLim::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  int c = 0;
  int d = 0;
  // Without a canvas nothing can be measured: the word counts as zero wide and the limit lies one
  // pixel below the base line.
  if (Canvas() != 0) {
    c = TextWidthA(Canvas(), kLimWord, MakeFont().get());
    const TOwnedFont small = CreateEqFont(Canvas(), FontID.Name, LabelSize(FontID.Size), FontID.Bold,
                                          FontID.Italic, FontID.Underline);
    d = FontAscent(Canvas(), small.get());
  }
  TEquation& body = *GetRow(0);
  TEquation& limit = *GetRow(1);
  const int e = limit.GetWidth();
  // The body follows the wider of word and limit. With a word of 30, a limit of 50 puts the body
  // at x + 50 plus the gap; a limit of 20 is centred at x + 5 and the body starts at x + 30 plus
  // the gap.
  if (c < e) {
    limit.SetBasePoint(x, y + d + 1);
    body.SetBasePoint(x + e + Points(2), y);
  } else {
    limit.SetBasePoint(x + (c - e) / 2, y + d + 1);
    body.SetBasePoint(x + c + Points(2), y);
  }
  CalcRegion();
}

void TLim::CalcRegion() {
  const TEquation& body = *GetRow(0);
  const RECT& limit = GetRow(1)->Region;
  Region = RECT{BaseX, body.Region.top, int(body.Region.left) + body.GetWidth(),
                std::max(body.Region.bottom, limit.bottom)};
  Region.right = std::max(Region.right, limit.right);
}

void TLim::Draw() {
  if (Canvas() != 0) {
    const TOwnedFont font = MakeFont();
    const int c = TextWidthA(Canvas(), kLimWord, font.get());
    const int e = GetRow(1)->GetWidth();
    const int left = BaseX + (e > c ? (e - c) / 2 : 0);
    // Taking off two points undoes the gap that SetBasePoint left before the body.
    DrawWord(*this, kLimWord, font.get(), left, int(GetRow(0)->Region.left) - Points(2));
  }
  GetRow(0)->Paint();
  GetRow(1)->Paint();
}

TFunctionName::TFunctionName(int rows, const char* name) : TLimitedRows(false, rows, false), Name(name) {}

// Draw reuses nameWidth_, so a changed name or font needs a new call here before painting.
void TFunctionName::SetBasePoint(int x, int y) {
  TEquationItem::SetBasePoint(x, y);
  nameWidth_ = Canvas() != 0 ? TextWidthA(Canvas(), Name, MakeFont().get()) : 0;
  int c = nameWidth_;
  if (ShowsBase()) {
    TEquation& base = *GetRow(1);
    PlaceTop(base, x + c, y);
    // With a base shown, the argument starts after the base's right edge rather than after the
    // name.
    c = int(base.Region.right) - x;
  }
  GetRow(0)->SetBasePoint(x + c + Points(2), y);
  CalcRegion();
}

void TFunctionName::CalcRegion() {
  const TEquation& argument = *GetRow(0);
  Region = RECT{BaseX, argument.Region.top, int(argument.Region.left) + argument.GetWidth(),
                argument.Region.bottom};
  if (ShowsBase()) ExtendDown(Region, GetRow(1)->Region);
}

// The name is centred over its own width: a base after it is not under it.
void TFunctionName::Draw() {
  if (Canvas() != 0) DrawWord(*this, Name, MakeFont().get(), BaseX, BaseX + nameWidth_);
  GetRow(0)->Paint();
  if (ShowsBase()) GetRow(1)->Paint();
}

namespace {

constexpr const char* kFunctionNames[] = {"cos", "sin", "tg", "cotg", "arccos", "arcsin", "arctg", "arccotg"};
constexpr const char* kLogNames[] = {"log", "ln"};

// The name of a type 1..n of a table, or the name kept.
template <std::size_t N>
const char* NameOfType(const char* const (&names)[N], std::uint8_t type, const char* kept) {
  // Types count from 1 and the table from 0: type 3 of the functions gives names[2], "tg", while 0
  // or 9 returns `kept`.
  return type >= 1 && type <= N ? names[type - 1] : kept;
}

}  // namespace

void TCos::SetFunctionType(std::uint8_t type) {
  if (type == FunctionType) return;
  FunctionType = type;
  Name = NameOfType(kFunctionNames, type, Name);
}

// Reading fills FunctionType directly, without SetFunctionType, so the word has to be brought into
// line here.
void TCos::FieldsRead(EqForm) { Name = NameOfType(kFunctionNames, FunctionType, Name); }

// HasBase is left as it is, so a base that was shown stays shown when the word becomes "ln".
void TLog::SetLogType(std::uint8_t type) {
  if (type == LogType) return;
  LogType = type;
  Name = NameOfType(kLogNames, type, Name);
}

void TLog::VisitFields(EqFieldVisitor& fields) {
  fields.Byte(LogType);
  fields.Byte(HasBase);
}

void TLog::FieldsRead(EqForm) { Name = NameOfType(kLogNames, LogType, Name); }

}  // namespace vxeq
