/*
 * Checks how raster operations combine pen, brush, source and destination, mostly one pixel at a
 * time. Two parameterised tests run tables of cases: one draws a line under each binary mode, the
 * other blits with each ternary code. Separate tests cover blits between monochrome and colour
 * bitmaps, and a pattern inversion that undoes itself. Pens and brushes take a COLORREF, with red
 * in the low byte, while canvas pixels hold red in the high byte, so the tables mix both orders.
 */
#include <gtest/gtest.h>

#include "testsupport/platform/DibCanvas.h"

namespace {

// One binary mode with its inputs and result. The pen is a COLORREF, but destination and expected
// are pixels: for XorPen, 0xF0F000 ^ 0x0F0F0F gives 0xFFFF0F.
struct Rop2Case {
  // Also becomes the test's name suffix, so it must be unique in its table and made of letters,
  // digits or underscores.
  const char* name;
  int rop2;
  COLORREF pen;
  std::uint32_t destination;
  std::uint32_t expected;
  // GoogleTest finds this by argument lookup and shows the name in place of the raw bytes of the
  // struct.
  friend void PrintTo(const Rop2Case& c, std::ostream* out) { *out << c.name; }
};

class Rop2Test : public testing::TestWithParam<Rop2Case> {};

TEST_P(Rop2Test, OnePixelLine) {
  const Rop2Case& c = GetParam();
  DibCanvas canvas(2, 1);
  // Written straight into the bitmap, so the starting value does not depend on any drawing call.
  canvas.Bits()[0] = c.destination;
  const HPEN pen = CreatePen(PS_SOLID, 1, c.pen);
  const HGDIOBJ old = SelectObject(canvas.dc(), pen);
  SetROP2(canvas.dc(), c.rop2);
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 1, 0);
  EXPECT_EQ(canvas.At(0, 0), c.expected);
  EXPECT_EQ(canvas.At(1, 0), 0xFFFFFFu) << "the end point is not drawn";
  // The pen has to leave the DC before it is deleted.
  SelectObject(canvas.dc(), old);
  DeleteObject(pen);
}

// Pen 0x00F0F0 as a COLORREF is pixel 0xF0F000.
INSTANTIATE_TEST_SUITE_P(
    Codes, Rop2Test,
    testing::Values(Rop2Case{"CopyPen", R2_COPYPEN, RGB(0xF0, 0xF0, 0), 0x0F0F0F, 0xF0F000},
                    Rop2Case{"NotCopyPen", R2_NOTCOPYPEN, RGB(0xF0, 0xF0, 0), 0x0F0F0F, 0x0F0FFF},
                    Rop2Case{"Black", R2_BLACK, RGB(0xF0, 0xF0, 0), 0x0F0F0F, 0x000000},
                    Rop2Case{"White", R2_WHITE, RGB(0xF0, 0xF0, 0), 0x0F0F0F, 0xFFFFFF},
                    Rop2Case{"XorPen", R2_XORPEN, RGB(0xF0, 0xF0, 0), 0x0F0F0F, 0xFFFF0F},
                    Rop2Case{"MergePen", R2_MERGEPEN, RGB(0xF0, 0, 0), 0x0F0F0F, 0xFF0F0F},
                    Rop2Case{"MergeNotPen", R2_MERGENOTPEN, RGB(0xF0, 0, 0), 0x000000, 0x0FFFFF},
                    Rop2Case{"Not", R2_NOT, RGB(0xF0, 0xF0, 0), 0x0F0F0F, 0xF0F0F0},
                    Rop2Case{"MaskPen", R2_MASKPEN, RGB(0xFF, 0x0F, 0), 0x3C3C3C, 0x3C0C00}),
    [](const auto& info) { return std::string(info.param.name); });

// One ternary code with its three inputs. Here the pattern is a pixel too and is converted when
// the brush is made.
struct Rop3Case {
  const char* name;
  DWORD rop;
  std::uint32_t pattern;  // pixels
  std::uint32_t source;
  std::uint32_t destination;
  std::uint32_t expected;
  friend void PrintTo(const Rop3Case& c, std::ostream* out) { *out << c.name; }
};

class Rop3Test : public testing::TestWithParam<Rop3Case> {};

// Swaps red and blue: pixel 0x336699 becomes the COLORREF 0x996633.
COLORREF ColorOf(std::uint32_t pixel) { return RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel)); }

TEST_P(Rop3Test, BitBltOfOnePixel) {
  const Rop3Case& c = GetParam();
  DibCanvas source(1, 1);
  DibCanvas target(1, 1);
  source.Bits()[0] = c.source;
  target.Bits()[0] = c.destination;
  const HBRUSH brush = CreateSolidBrush(ColorOf(c.pattern));
  // The pattern operand of the blit is whatever brush is selected in the target DC.
  const HGDIOBJ old = SelectObject(target.dc(), brush);
  EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 1, 1, source.dc(), 0, 0, c.rop));
  EXPECT_EQ(target.At(0, 0), c.expected);
  SelectObject(target.dc(), old);
  DeleteObject(brush);
}

// Operands that a code ignores hold values that would show if they leaked in: SrcCopy must not
// pick up 0xABCDEF. In MaskCode the source is FF, 00, FF by channel, so red and blue take the
// pattern's AA and green keeps the destination's 55.
INSTANTIATE_TEST_SUITE_P(
    Codes, Rop3Test,
    testing::Values(Rop3Case{"SrcCopy", SRCCOPY, 0x000000, 0x123456, 0xABCDEF, 0x123456},
                    Rop3Case{"SrcAnd", SRCAND, 0x000000, 0xFF00FF, 0x123456, 0x120056},
                    Rop3Case{"SrcPaint", SRCPAINT, 0x000000, 0xF00000, 0x0F00FF, 0xFF00FF},
                    Rop3Case{"SrcInvert", SRCINVERT, 0x000000, 0xFFFF00, 0x0F0F0F, 0xF0F00F},
                    Rop3Case{"DstInvert", DSTINVERT, 0x000000, 0x000000, 0x0F0F0F, 0xF0F0F0},
                    Rop3Case{"PatCopy", PATCOPY, 0x336699, 0x000000, 0xFFFFFF, 0x336699},
                    Rop3Case{"MergeCopy", MERGECOPY, 0xFF0F00, 0x0FFFF0, 0xFFFFFF, 0x0F0F00},
                    // the mask code: pattern where the source is 1, else destination
                    Rop3Case{"MaskCode", 0x00E20746, 0xAAAAAA, 0xFF00FF, 0x555555, 0xAA55AA},
                    Rop3Case{"Blackness", BLACKNESS, 0x123456, 0x123456, 0x123456, 0x000000},
                    Rop3Case{"Whiteness", WHITENESS, 0x123456, 0x123456, 0x123456, 0xFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonochromeBlit, SourceBitsTakeTheTargetsTextAndBackgroundColours) {
  // The highest bit is the leftmost pixel, so 0x80 sets pixel 0; the second byte only pads the row
  // to a WORD.
  const BYTE rows[2] = {0x80, 0x00};  // WORD-aligned rows: pixel 0 white, pixel 1 black
  const HBITMAP mask = CreateBitmap(2, 1, 1, 1, rows);
  const HDC maskDc = CreateCompatibleDC(0);
  const HGDIOBJ oldMask = SelectObject(maskDc, mask);
  DibCanvas target(2, 1);
  // The colours come from the target DC, not from the DC that holds the mask.
  SetTextColor(target.dc(), RGB(255, 0, 0));
  SetBkColor(target.dc(), RGB(0, 0, 255));
  BitBlt(target.dc(), 0, 0, 2, 1, maskDc, 0, 0, SRCCOPY);
  EXPECT_EQ(target.At(0, 0), 0x0000FFu) << "a 1 bit takes the background colour";
  EXPECT_EQ(target.At(1, 0), 0xFF0000u) << "a 0 bit takes the text colour";
  SelectObject(maskDc, oldMask);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(MonochromeBlit, ColourSourceBecomesWhiteWhereItMatchesItsBackground) {
  DibCanvas source(2, 1);
  source.Bits()[0] = 0x00FF00;
  source.Bits()[1] = 0x123456;
  // The opposite direction uses the source DC's background: pixels equal to it become 1 bits and
  // all others 0.
  SetBkColor(source.dc(), RGB(0, 255, 0));
  const HDC maskDc = CreateCompatibleDC(0);
  // A fresh memory DC holds a monochrome bitmap, so a bitmap compatible with it has one bit per
  // pixel. Selecting a colour bitmap first would change that.
  const HBITMAP mask = CreateCompatibleBitmap(maskDc, 2, 1);
  BITMAP bm;
  ASSERT_EQ(GetObject(mask, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  const HGDIOBJ old = SelectObject(maskDc, mask);
  BitBlt(maskDc, 0, 0, 2, 1, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(maskDc, 1, 0), RGB(0, 0, 0));
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(PatBlt, PatInvertTwiceRestores) {
  DibCanvas canvas(4, 4);
  // Index 5 in rows of 4 is pixel (1, 1). Inverting with 0x0FF055 turns 0x123456 into 0x1DC403,
  // and a second pass turns it back.
  canvas.Bits()[5] = 0x123456;
  const HBRUSH brush = CreateSolidBrush(RGB(0x0F, 0xF0, 0x55));
  SelectObject(canvas.dc(), brush);
  PatBlt(canvas.dc(), 0, 0, 4, 4, PATINVERT);
  EXPECT_EQ(canvas.At(1, 1), 0x123456u ^ 0x0FF055u);
  PatBlt(canvas.dc(), 0, 0, 4, 4, PATINVERT);
  EXPECT_EQ(canvas.At(1, 1), 0x123456u);
  // A stock brush takes the place of the created one, which can then be deleted.
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}

}  // namespace
