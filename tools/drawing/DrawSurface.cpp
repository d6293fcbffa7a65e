#include "tools/drawing/DrawSurface.h"

#include "graphics/device/DeviceBitmaps.h"
#include "platform/text/Text.h"

TDrawSurface::TDrawSurface(int width, int height)
    : width_(width), height_(height), dc_(CreateCompatibleDC(0)) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
  if (bitmap_ != 0) old_ = SelectObject(dc_, bitmap_);
  SetBkMode(dc_, TRANSPARENT);
}

TDrawSurface::~TDrawSurface() {
  if (bitmap_ != 0) {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
  }
  DeleteDC(dc_);
}

HGLOBAL TDrawSurface::PackedDib() const {
  if (bitmap_ == 0) return 0;
  // The bits are read with the section out of the DC, as a DIB must be.
  SelectObject(dc_, old_);
  const HGLOBAL block = BitmapToDIB(dc_, bitmap_, 0);
  SelectObject(dc_, bitmap_);
  return block;
}

TFillAndEdge::TFillAndEdge(HDC dc, COLORREF fill, COLORREF edge, int edgeWidth)
    : dc_(dc),
      brush_(CreateSolidBrush(fill)),
      pen_(CreatePen(PS_SOLID, edgeWidth, edge)),
      oldBrush_(SelectObject(dc, brush_)),
      oldPen_(SelectObject(dc, pen_)) {}

TFillAndEdge::~TFillAndEdge() {
  SelectObject(dc_, oldBrush_);
  SelectObject(dc_, oldPen_);
  DeleteObject(brush_);
  DeleteObject(pen_);
}

void DrawArialText(HDC dc, RECT box, std::u16string_view text, int height, bool bold, COLORREF color,
                   UINT format) {
  const HFONT font = CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                 ANTIALIASED_QUALITY, 0, u"Arial");
  const HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, color);
  DrawTextW(dc, text.data(), int(text.size()), &box, format | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteObject(font);
}
