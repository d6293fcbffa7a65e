/*
 * Stores, loads and paints a dragged shape whose whole description is one fixed-size record. The
 * object's rectangle carries position and size, while the record's signed width and height carry
 * the direction of the drag, which only a line needs. LoadData and WriteData must keep the same
 * byte offsets.
 */
#include "editor/objects/DrawingObject.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "platform/base/ByteOrder.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

TDrawingObj::TDrawingObj(TObjectSettings& settings) : TObjectItem(settings) {
  Info.Kind = OBJ_DRAWING;
  Info.Floating = 1;
  Info.InFlow = 0;
}

void TDrawingObj::Place(const RECT& dragged, const TDrawingData& data) {
  data_ = data;
  Info.Floating = 1;
  Info.InFlow = 0;
  // The corners may come in any order: a drag from (100, 50) to (40, 90) gives left 40, top 50 and
  // size 60 × 40.
  Info.LeftDistance = std::min(dragged.left, dragged.right) * 72.0 / kScreenDpi;
  Info.Top = std::min(dragged.top, dragged.bottom);
  SetNaturalSize(std::abs(dragged.right - dragged.left), std::abs(dragged.bottom - dragged.top));
}

bool TDrawingObj::LoadData(std::span<const BYTE> data) {
  if (data.size() < kDrawingDataSize) return false;
  const BYTE* p = data.data();
  data_.Shape = p[0];
  data_.Width = le::GetI32(p + 1);
  data_.Height = le::GetI32(p + 5);
  data_.LineWidth = le::Get16(p + 9);
  data_.LineColor = le::Get32(p + 11);
  data_.FillColor = le::Get32(p + 15);
  data_.Outline = p[19];
  data_.Filled = p[20];
  // Info must already hold the record's header when the data is loaded; ReadAll sets it first.
  NaturalWidth = Info.Width;
  NaturalHeight = Info.Height;
  return true;
}

bool TDrawingObj::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  data_ = static_cast<const TDrawingObj&>(source).data_;
  return true;
}

void TDrawingObj::WriteData(BYTE* out) const {
  out[0] = data_.Shape;
  le::Put32(out + 1, DWORD(data_.Width));
  le::Put32(out + 5, DWORD(data_.Height));
  le::Put16(out + 9, data_.LineWidth);
  le::Put32(out + 11, data_.LineColor);
  le::Put32(out + 15, data_.FillColor);
  out[19] = data_.Outline;
  out[20] = data_.Filled;
}

void DrawShape(HDC dc, const RECT& r, const TDrawingData& data, int penWidth) {
  const bool outline = data.Shape == SHAPE_LINE || data.Outline;
  const TOwnedPen pen(outline ? CreatePen(PS_INSIDEFRAME, penWidth, data.LineColor) : 0);
  const TOwnedBrush brush(data.Filled ? CreateSolidBrush(data.FillColor) : 0);
  // Declared after the pen and brush, so the selections are destroyed before the GDI objects they
  // refer to.
  const TSelection penSelected(dc, outline ? pen.get() : GetStockObject(NULL_PEN));
  const TSelection brushSelected(dc, data.Filled ? brush.get() : GetStockObject(NULL_BRUSH));
  switch (data.Shape) {
    case SHAPE_RECTANGLE:
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      break;
    case SHAPE_ELLIPSE:
      Ellipse(dc, r.left, r.top, r.right, r.bottom);
      break;
    default: {
      // Right and bottom lie outside the rectangle, hence the - 1. For (10, 20, 60, 50) and a
      // negative width alone, the line runs from (59, 20) towards (10, 49).
      const int x0 = data.Width < 0 ? r.right - 1 : r.left;
      const int y0 = data.Height < 0 ? r.bottom - 1 : r.top;
      const int x1 = data.Width < 0 ? r.left : r.right - 1;
      const int y1 = data.Height < 0 ? r.top : r.bottom - 1;
      MoveToEx(dc, x0, y0, nullptr);
      LineTo(dc, x1, y1);
    }
  }
}

void TDrawingObj::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  const int dpi = settings_.Editor != nullptr ? settings_.Editor->LayoutDpiY : kScreenDpi;
  // Line widths are half points, 144 to the inch: 6 at 96 dpi gives 4 pixels. Thin lines keep at
  // least one pixel.
  DrawShape(dc, ObjectRect(), data_, std::max(1, ScaleNearest(data_.LineWidth, dpi, 144)));
}

}  // namespace vxedit
