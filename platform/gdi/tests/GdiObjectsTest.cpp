/*
 * Checks the life of GDI objects and what DCs do with them: pattern and system colour brushes,
 * stock objects, selection and deletion, palettes and device capabilities. The rule behind many of
 * these tests is that selecting an object returns the one it replaces, and that this one is
 * selected again before the new object is deleted. Other tests break the rule on purpose, with
 * stale handles or objects still in use, and expect a refusal or a fallback to the default.
 */
#include <gtest/gtest.h>

#include "platform/gdi/dc/SurfaceDC.h"
#include "platform/gdi/objects/SystemColors.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

TEST(Brushes, MonochromePatternTakesTextAndBackgroundColours) {
  // 8x8, WORD-aligned rows: alternate columns set.
  BYTE rows[16];
  for (int y = 0; y < 8; ++y) {
    // 0xAA sets the even columns, counted from the highest bit. The second byte of each row only
    // fills it up to a WORD.
    rows[2 * y] = 0xAA;
    rows[2 * y + 1] = 0;
  }
  const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  const HBRUSH brush = CreatePatternBrush(pattern);
  // The brush has to keep working after the bitmap it was made from is gone.
  DeleteObject(pattern);
  DibCanvas canvas(4, 1);
  SetTextColor(canvas.dc(), RGB(255, 0, 0));
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  const RECT r{0, 0, 4, 1};
  FillRect(canvas.dc(), &r, brush);
  // Column 0 is a set bit and takes the background colour, blue; column 1 is a clear bit and takes
  // the text colour, red.
  EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);
  EXPECT_EQ(canvas.At(1, 0), 0xFF0000u);
  DeleteObject(brush);
}

// A brush argument of 1 to kSystemColorCount names a system colour; no
// object handle can be mistaken for one.
TEST(Brushes, FillRectTakesASystemColourPlusOne) {
  DibCanvas canvas(3, 1);
  const RECT r{0, 0, 3, 1};
  // COLOR_SCROLLBAR is 0 and becomes brush value 1, so both ends of the range are covered.
  for (const int color : {COLOR_SCROLLBAR, COLOR_HIGHLIGHT, COLOR_INFOBK, kSystemColorCount - 1}) {
    EXPECT_EQ(FillRect(canvas.dc(), &r, HBRUSH(color + 1)), 1) << color;
    const COLORREF want = GetSysColor(color);
    // A COLORREF has red in its lowest byte and the canvas has blue there, so the channels are
    // reordered before comparing.
    EXPECT_EQ(canvas.At(1, 0), (DWORD(GetRValue(want)) << 16) | (GetGValue(want) << 8) | GetBValue(want))
        << color;
  }
  EXPECT_EQ(FillRect(canvas.dc(), &r, HBRUSH(kSystemColorCount + 1)), 0) << "no such colour, no such brush";
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HPEN pen = CreatePen(PS_SOLID, 1, 0);
  EXPECT_GT(brush, HBRUSH(kSystemColorCount));
  EXPECT_GT(pen, HPEN(kSystemColorCount));
  EXPECT_GT(GetStockObject(WHITE_BRUSH), HGDIOBJ(kSystemColorCount));
  DeleteObject(brush);
  DeleteObject(pen);
}

TEST(Objects, StockAndStaleHandles) {
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
  // Deleting a stock object reports success but leaves it usable.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN) << "stock objects survive deletion";
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(SelectObject(CreateCompatibleDC(0), 12345), 0u);
  LOGBRUSH lb;
  EXPECT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
}

TEST(Objects, FirstSelectionHandsBackTheStockDefault) {
  const HDC dc = CreateCompatibleDC(0);
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  const HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  // A new memory DC already holds a bitmap, whose handle must come back when another is selected.
  const HGDIOBJ defaultBitmap = GetCurrentObject(dc, OBJ_BITMAP);
  EXPECT_NE(defaultBitmap, 0u);
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, bitmap), defaultBitmap);
  // Putting the defaults back releases the three objects, so the deletions at the end can succeed.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
  EXPECT_EQ(SelectObject(dc, defaultBitmap), bitmap);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Objects, DeletedBrushFallsBackToTheDefault) {
  DibCanvas canvas(3, 3, RGB(0, 0, 0));
  const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(canvas.dc(), brush);
  DeleteObject(brush);
  Rectangle(canvas.dc(), 0, 0, 3, 3);
  // The rectangle is filled with the default white brush, not the deleted red one; the canvas
  // starts black, so the fill is visible.
  EXPECT_EQ(canvas.At(1, 1), 0xFFFFFFu);
}

TEST(Objects, BitmapInUseCannotBeDeleted) {
  DibCanvas canvas(2, 2);
  EXPECT_FALSE(DeleteObject(canvas.bitmap()));
  const HDC other = CreateCompatibleDC(0);
  EXPECT_EQ(SelectObject(other, canvas.bitmap()), 0u) << "a bitmap lives in one DC at a time";
  DeleteDC(other);
}

TEST(Palettes, EntriesAndIndexColours) {
  // LOGPALETTE already contains one entry, so room for two more makes three. A plain byte array
  // would not be sure to have the struct's alignment.
  alignas(LOGPALETTE) BYTE storage[sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY)];
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage);
  logical->palVersion = 0x300;
  logical->palNumEntries = 3;
  PALETTEENTRY* e = logical->palPalEntry;
  e[0] = {0, 0, 0, 0};
  e[1] = {10, 20, 30, 0};
  e[2] = {200, 100, 50, 0};
  const HPALETTE palette = CreatePalette(logical);
  ASSERT_NE(palette, 0u);
  PALETTEENTRY out[3];
  // Five entries are asked for from index 1, but only two remain, and out[1] is then palette entry
  // 2.
  EXPECT_EQ(GetPaletteEntries(palette, 1, 5, out), 2u);
  EXPECT_EQ(out[1].peRed, 200);
  DibCanvas canvas(2, 1);
  const HPALETTE old = SelectPalette(canvas.dc(), palette, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  RealizePalette(canvas.dc());
  SetPixel(canvas.dc(), 0, 0, PALETTEINDEX(2));
  SetPixel(canvas.dc(), 1, 0, PALETTERGB(1, 2, 3));
  // Entry 2 is 200, 100, 50, which is C8, 64, 32 in hexadecimal.
  EXPECT_EQ(canvas.At(0, 0), 0xC86432u);
  EXPECT_EQ(canvas.At(1, 0), 0x010203u);
  // The palette is taken out of the DC before it is deleted.
  SelectPalette(canvas.dc(), old, FALSE);
  DeleteObject(palette);
  PALETTEENTRY system[256];
  EXPECT_EQ(GetSystemPaletteEntries(canvas.dc(), 0, 256, system), 256u);
  EXPECT_EQ(system[255].peRed, 255);
  EXPECT_EQ(system[255].peBlue, 255);
  EXPECT_EQ(system[0].peGreen, 0);
  EXPECT_EQ(system[249].peRed, 255);
  EXPECT_EQ(system[249].peGreen, 0);
}

TEST(DeviceCaps, ScreenValues) {
  DibCanvas canvas(1, 1);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), HORZRES), 800);
  EXPECT_NE(GetDeviceCaps(canvas.dc(), RASTERCAPS) & RC_STRETCHDIB, 0);
}

// A memory DC reports the resolution it was given, and a DC made compatible
// with it starts from the same; a window DC and nonsense values refuse.
TEST(DeviceCaps, MemoryDcResolutionIsSettable) {
  DibCanvas canvas(1, 1);
  for (const int dpi : {72, 96, 300, 600}) {
    // The two axes get different values, so mixing them up would show.
    ASSERT_TRUE(SetDeviceResolution(canvas.dc(), dpi, dpi / 2));
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), dpi);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), dpi / 2);
    const HDC twin = CreateCompatibleDC(canvas.dc());
    EXPECT_EQ(GetDeviceCaps(twin, LOGPIXELSX), dpi);
    DeleteDC(twin);
  }
  // Zero, negative values and a missing DC are refused.
  EXPECT_FALSE(SetDeviceResolution(canvas.dc(), 0, 96));
  EXPECT_FALSE(SetDeviceResolution(canvas.dc(), 96, -1));
  EXPECT_FALSE(SetDeviceResolution(0, 96, 96));
  Surface surface;
  surface.Resize(2, 2);
  const HDC window = CreateSurfaceDC(&surface, POINT{0, 0}, Region(RECT{0, 0, 2, 2}));
  EXPECT_FALSE(SetDeviceResolution(window, 300, 300));
  // The refused call must leave the window DC at its 96 dots per inch.
  EXPECT_EQ(GetDeviceCaps(window, LOGPIXELSY), 96);
  DestroySurfaceDC(window);
}

}  // namespace
