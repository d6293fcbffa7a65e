/*
 * Makes the bitmap that the build tools draw on, hands out its pixels and writes text. The
 * constructor selects the section into the DC, and PackedDib takes it out for the time of the
 * copy.
 */
#include "tools/drawing/DrawSurface.h"

#include "graphics/device/DeviceBitmaps.h"
#include "platform/text/Text.h"

TDrawSurface::TDrawSurface(int width, int height) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  bitmap_ = TOwnedBitmap(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, 0, 0));
  // Without a section selected_ stays empty, which is what PackedDib tests before it returns 0.
  if (bitmap_.get() != 0) selected_.emplace(dc_.get(), bitmap_.get());
  SetBkMode(dc_.get(), TRANSPARENT);
}

HGLOBAL TDrawSurface::PackedDib() const {
  if (!selected_) return 0;
  // The bits are read with the section out of the DC, as a DIB must be.
  const TSelection out(dc_.get(), selected_->Previous());
  return BitmapToDIB(dc_.get(), bitmap_.get(), 0);
}

void DrawArialText(HDC dc, RECT box, std::u16string_view text, int height, bool bold, COLORREF color,
                   UINT format) {
  // A negative height sets the size of the characters without the font's internal leading.
  const TOwnedFont font(CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0,
                                    0, ANTIALIASED_QUALITY, 0, u"Arial"));
  const TSelection selected(dc, font.get());
  SetTextColor(dc, color);
  // The length is passed because a string view need not end in a null.
  DrawTextW(dc, text.data(), int(text.size()), &box, format | DT_NOPREFIX);
}
