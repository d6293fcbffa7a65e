/*
 * Draws through a canvas on a bitmap in memory and checks the pixels and the objects selected in
 * its device context. A canvas draws only while it has a handle, and it selects its pen and brush
 * when a drawing call needs them. Each bitmap is declared before its canvas and so outlives it.
 */
#include "platform/vcl/graphics/GraphicsCanvas.h"

#include <gtest/gtest.h>

#include "testsupport/platform/DibCanvas.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace canvas {

// Red is the high colour byte here and the low one in a COLORREF, so clRed, 0x0000FF, reads back
// as 0xFF0000. Lime and white are the same in both orders.
constexpr std::uint32_t kRed = 0xFF0000;  // as the section stores it
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLime = 0x00FF00;

TEST(CanvasTest, ShapesReachThePixels) {
  DibCanvas dib(20, 20);
  TCanvas canvas;
  canvas.SetHandle(dib.dc());
  canvas.Pen()->SetColor(clRed);
  canvas.Brush()->SetColor(clBlue);
  // Right and bottom are excluded: the border's last column is 9, and pixel 10, 10 keeps the white
  // background.
  canvas.Rectangle(2, 2, 10, 10);
  EXPECT_EQ(dib.At(2, 2), kRed);
  EXPECT_EQ(dib.At(9, 5), kRed);
  EXPECT_EQ(dib.At(5, 5), kBlue);
  EXPECT_EQ(dib.At(10, 10), kWhite);

  // A changed brush is selected again for the next call.
  canvas.Brush()->SetColor(clLime);
  canvas.FillRect({12, 12, 15, 15});
  EXPECT_EQ(dib.At(13, 13), kLime);
  canvas.Brush()->SetStyle(bsClear);
  // A clear brush leaves the inside alone, so 3, 15 stays white while the pen still draws the left
  // edge at 0, 15.
  canvas.Rectangle(0, 12, 6, 18);
  EXPECT_EQ(dib.At(3, 15), kWhite);
  EXPECT_EQ(dib.At(0, 15), kRed);

  canvas.Pen()->SetColor(clBlue);
  canvas.MoveTo(0, 19);
  // A line leaves out its end point: pixel 4 is the last one drawn, yet the pen position becomes
  // 5.
  canvas.LineTo(5, 19);
  EXPECT_EQ(dib.At(4, 19), kBlue);
  EXPECT_EQ(canvas.PenPos().x, 5);
  canvas.SetPixels(19, 0, clLime);
  EXPECT_EQ(canvas.Pixels(19, 0), COLORREF(clLime));
  canvas.SetHandle(0);
}

TEST(CanvasTest, XorPenUndoesItself) {
  DibCanvas dib(10, 10);
  TCanvas canvas;
  canvas.SetHandle(dib.dc());
  // White over white gives 0xFFFFFF ^ 0xFFFFFF = 0, and the same line once more gives 0 ^
  // 0xFFFFFF, white again.
  canvas.Pen()->SetMode(pmXor);
  canvas.Pen()->SetColor(clWhite);
  canvas.MoveTo(0, 5);
  canvas.LineTo(10, 5);
  EXPECT_EQ(dib.At(3, 5), 0u);
  // The first line left the pen at its end, so the start has to be set again.
  canvas.MoveTo(0, 5);
  canvas.LineTo(10, 5);
  EXPECT_EQ(dib.At(3, 5), kWhite);
  canvas.SetHandle(0);
}

TEST(CanvasTest, ReleasingTheHandleLeavesStockObjectsSelected) {
  DibCanvas dib(4, 4);
  {
    // The inner scope destroys the canvas while the device context still exists, so what it leaves
    // selected can be examined.
    TCanvas canvas;
    canvas.SetHandle(dib.dc());
    canvas.Rectangle(0, 0, 2, 2);
    EXPECT_EQ(GetCurrentObject(dib.dc(), OBJ_PEN), canvas.Pen()->Handle());
    // Changing the pen deletes its handle only after unselecting it.
    canvas.Pen()->SetWidth(2);
    EXPECT_EQ(GetCurrentObject(dib.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    // Selects the new pen, so that the destructor has one to take out again.
    canvas.Rectangle(0, 0, 2, 2);
  }
  EXPECT_EQ(GetCurrentObject(dib.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dib.dc(), OBJ_BRUSH), GetStockObject(HOLLOW_BRUSH));
}

TEST(CanvasTest, NoHandleNoDrawing) {
  TCanvas canvas;
  try {
    canvas.Rectangle(0, 0, 1, 1);
    // Reached only if drawing without a handle did not throw.
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Canvas does not allow drawing");
  }
}

TEST(CanvasTest, ChangeEventsBracketDrawing) {
  DibCanvas dib(4, 4);
  TCanvas canvas;
  canvas.SetHandle(dib.dc());
  std::string log;
  canvas.OnChanging = [&](TPersistent*) { log += "<"; };
  canvas.OnChange = [&](TPersistent*) { log += ">"; };
  canvas.FillRect({0, 0, 1, 1});
  // Moving the pen draws nothing and raises no event, so the log holds just the pair from
  // FillRect.
  canvas.MoveTo(1, 1);
  EXPECT_EQ(log, "<>");
  canvas.SetHandle(0);
}

TEST(CanvasTest, CopyRectStretchesFromAnotherCanvas) {
  DibCanvas source(4, 4, RGB(0, 0, 255));
  DibCanvas dest(8, 8);
  TCanvas from, to;
  from.SetHandle(source.dc());
  to.SetHandle(dest.dc());
  // Doubling 4 by 4 to 8 by 8 must cover all 64 pixels of the target.
  to.CopyRect({0, 0, 8, 8}, from, {0, 0, 4, 4});
  EXPECT_EQ(dest.CountOf(kBlue), 64);
  from.SetHandle(0);
  to.SetHandle(0);
}

TEST(CanvasTest, TextUsesTheFontColourAndMeasures) {
  DibCanvas dib(60, 30);
  TCanvas canvas;
  canvas.SetHandle(dib.dc());
  canvas.Font()->SetColor(clRed);
  // With a clear brush the text background is not painted, and the red pixels counted come from
  // the glyphs.
  canvas.Brush()->SetStyle(bsClear);
  SIZE extent = canvas.TextExtent("Hello");
  EXPECT_GT(extent.cx, 0);
  EXPECT_GT(extent.cy, 0);
  EXPECT_EQ(canvas.TextWidth("Hello"), extent.cx);
  canvas.TextOut(1, 1, "Hello");
  EXPECT_GT(dib.CountOf(kRed), 0);
  EXPECT_EQ(canvas.PenPos().x, 1 + extent.cx);

  // TextRect clips and fills its rectangle with the brush colour.
  canvas.Brush()->SetColor(clLime);
  // Eight wide letters need far more than the 10 pixels of the rectangle, so without clipping they
  // would run on to the right.
  canvas.TextRect({0, 20, 10, 30}, 0, 20, "WWWWWWWW");
  EXPECT_EQ(dib.At(59, 25), kWhite);
  EXPECT_GT(dib.CountOf(kLime), 0);
  canvas.SetHandle(0);
}

}  // namespace canvas
}  // namespace
