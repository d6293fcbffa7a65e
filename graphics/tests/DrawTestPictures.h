// Small pictures for the drawing tests: 8-bit sources whose pixels are given
// row by row from the top, plain 24-bit targets, and a memory device context
// over a 24-bit DIB section whose pixels can be read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "platform/gdi/Gdi.h"

// Palette entry i of the test pictures: red i, green 255 - i, blue 2i.
inline COLORREF EntryColor(BYTE i) { return RGB(i, 255 - i, BYTE(2 * i)); }

// An 8-bit picture of the rows given, each a string of index characters
// read by `Index`: '.' is the key 0, '1' to '9' indices 1 to 9.
inline BYTE Index(char c) { return c == '.' ? 0 : BYTE(c - '0'); }

inline std::unique_ptr<TDib8Bits> Indexed(const std::vector<std::string>& Rows) {
  auto dib = std::make_unique<TDib8Bits>();
  dib->SetSize(LONG(Rows[0].size()), LONG(Rows.size()));
  for (int i = 0; i < 256; ++i) {
    const COLORREF c = EntryColor(BYTE(i));
    dib->DibPal[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
  }
  for (LONG y = 0; y < dib->Height; ++y)
    for (LONG x = 0; x < dib->Width; ++x) dib->PutPixel(x, y, Index(Rows[y][x]));
  dib->TransColor = 0;
  return dib;
}

// An alpha plane of the object's size, alpha values row by row.
inline void GiveAlpha(TDibBaseObj& Dib, const std::vector<std::vector<BYTE>>& Rows) {
  Dib.CreateAlphaChannel();
  for (LONG y = 0; y < Dib.Height; ++y)
    for (LONG x = 0; x < Dib.Width; ++x) Dib.AlphaDib->PutPixel(x, y, Rows[y][x]);
}

inline std::unique_ptr<TDib24Bits> Filled(LONG Width, LONG Height, COLORREF Color) {
  auto dib = std::make_unique<TDib24Bits>();
  dib->SetSize(Width, Height);
  dib->Bar(0, 0, Width - 1, Height - 1, Color);
  return dib;
}

inline std::unique_ptr<TDib8Bits> FilledIndexed(LONG Width, LONG Height, BYTE Index) {
  auto dib = std::make_unique<TDib8Bits>();
  dib->SetSize(Width, Height);
  dib->Bar(0, 0, Width - 1, Height - 1, Index);
  return dib;
}

// A row of an 8-bit picture as index characters, as `Indexed` takes them.
inline std::string IndexRow(TDibBaseObj& Dib, LONG Y) {
  std::string row;
  for (LONG x = 0; x < Dib.Width; ++x) {
    const DWORD i = Dib.GetPixel(x, Y);
    row += i == 0 ? '.' : i < 10 ? char('0' + i) : '#';
  }
  return row;
}

// A memory device context over a bottom-up 24-bit DIB section.
class TSectionDC final {
 public:
  TSectionDC(LONG Width, LONG Height, COLORREF Background) : width_(Width), height_(Height) {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD unused;
    } info{};
    info.header = {.biSize = 40, .biWidth = Width, .biHeight = Height, .biPlanes = 1, .biBitCount = 24};
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                               reinterpret_cast<void**>(&bits_), 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, Width, Height};
    const HBRUSH brush = CreateSolidBrush(Background);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~TSectionDC() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  TSectionDC(const TSectionDC&) = delete;
  TSectionDC& operator=(const TSectionDC&) = delete;

  HDC Dc() const { return dc_; }
  COLORREF At(LONG X, LONG Y) const {
    const LONG stride = (3 * width_ + 3) / 4 * 4;
    const BYTE* p = bits_ + std::ptrdiff_t(height_ - 1 - Y) * stride + 3 * X;
    return RGB(p[2], p[1], p[0]);
  }

 private:
  LONG width_;
  LONG height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  BYTE* bits_ = nullptr;
};

// A row of a 24-bit picture in the characters of `Indexed`: '.' for black,
// a digit for a test palette colour, '?' for anything else.
inline std::string ColorRow(TDibBaseObj& Dib, LONG Y) {
  std::string row;
  for (LONG x = 0; x < Dib.Width; ++x) {
    const COLORREF c = Dib.GetPixelEx(x, Y);
    char shown = c == 0 ? '.' : '?';
    for (BYTE i = 1; i <= 9; ++i)
      if (c == EntryColor(i)) shown = char('0' + i);
    row += shown;
  }
  return row;
}

inline std::vector<std::string> ColorRows(TDibBaseObj& Dib) {
  std::vector<std::string> rows;
  for (LONG y = 0; y < Dib.Height; ++y) rows.push_back(ColorRow(Dib, y));
  return rows;
}

inline std::vector<std::string> IndexRows(TDibBaseObj& Dib) {
  std::vector<std::string> rows;
  for (LONG y = 0; y < Dib.Height; ++y) rows.push_back(IndexRow(Dib, y));
  return rows;
}
