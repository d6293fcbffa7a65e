/*
 * Checks which pixels end up on a top-level window's surface, and which windows get WM_PAINT,
 * after windows are shown, invalidated, scrolled, shaped or drawn on directly. The fixture's
 * handler fills each window with the colour in its user data and notes the paint count and update
 * rectangle. Tests therefore set up windows, pump messages, then compare pixels and counts. A
 * second fixture checks the caption bar that is drawn outside the client area.
 */
#include "platform/gdi/Gdi.h"
#include "platform/windows/backend/BackEnd.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace {

// Surface pixels are 0xRRGGBB, while a COLORREF keeps red in the low byte: RGB(255, 0, 0) is
// 0x0000FF there but kRed here.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

// Windows of the recording class paint their client area in the colour
// stored as their user data, and count their WM_PAINT messages.
class PaintingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Handler() = [this](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Claiming the erase as done keeps the class brush out, so colours in these tests come from
      // WM_PAINT or from direct drawing.
      if (m == WM_ERASEBKGND) return 1;
      if (m != WM_PAINT) return std::nullopt;
      ++paints[hwnd];
      PAINTSTRUCT ps;
      // BeginPaint also marks the update region as painted; without it the window would stay due
      // for WM_PAINT.
      const HDC dc = BeginPaint(hwnd, &ps);
      lastPaint[hwnd] = ps.rcPaint;
      const COLORREF c = static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      const HBRUSH brush = CreateSolidBrush(c);
      RECT r;
      // The whole client area is filled on purpose: the clipping of the DC has to hold the fill to
      // the update region.
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    };
  }
  // The colour is set after creation, which is early enough because WM_PAINT comes with the next
  // pump. Changing the user data later repaints nothing by itself.
  HWND Painted(DWORD style, RECT r, COLORREF color, HWND parent = 0) {
    const HWND w = Make(style, r, parent);
    SetWindowLongPtrW(w, GWLP_USERDATA, color);
    return w;
  }
  // Takes a top-level window and coordinates on its surface; a child has no surface of its own, so
  // its pixels are read through its top-level window.
  std::uint32_t Pixel(HWND top, int x, int y) { return vxheadless::WindowPixels(top)->Row(y)[x]; }

  std::map<HWND, int> paints;
  std::map<HWND, RECT> lastPaint;
};

TEST_F(PaintingTest, ChildrenPaintIntoTheirTopLevelSurfaceAndClipChildrenKeepsThem) {
  const HWND top = Painted(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 100, 100}, RGB(255, 0, 0));
  const HWND child = Painted(WS_CHILD | WS_VISIBLE, {10, 10, 40, 40}, RGB(0, 0, 255), top);
  vxheadless::PumpMessages();
  EXPECT_EQ(Pixel(top, 5, 5), kRed);
  EXPECT_EQ(Pixel(top, 20, 20), kBlue);
  // Drops the counts of the first showing, so that only the paints caused by the next invalidation
  // are compared.
  paints.clear();
  InvalidateRect(top, nullptr, TRUE);
  vxheadless::PumpMessages();
  EXPECT_EQ(paints[top], 1);
  EXPECT_EQ(paints[child], 0) << "a parent with WS_CLIPCHILDREN does not invalidate its children";
  EXPECT_EQ(Pixel(top, 20, 20), kBlue) << "and cannot paint over them";
}

TEST_F(PaintingTest, WithoutClipChildrenTheParentPaintsUnderAndTheChildRepaints) {
  const HWND top = Painted(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, RGB(255, 0, 0));
  const HWND child = Painted(WS_CHILD | WS_VISIBLE, {10, 10, 40, 40}, RGB(0, 0, 255), top);
  vxheadless::PumpMessages();
  paints.clear();
  // In the child at 10,10 the parent's range 15 to 25 becomes 5 to 15, which is what its rcPaint
  // must show.
  RECT r{15, 15, 25, 25};
  InvalidateRect(top, &r, TRUE);
  vxheadless::PumpMessages();
  EXPECT_EQ(paints[top], 1);
  EXPECT_EQ(paints[child], 1);
  EXPECT_EQ(lastPaint[child].left, 5);
  EXPECT_EQ(lastPaint[child].right, 15);
  EXPECT_EQ(Pixel(top, 20, 20), kBlue) << "parents paint before children";
}

TEST_F(PaintingTest, SiblingsClipEachOtherByStyleAndPaintIsClippedToTheUpdateRegion) {
  const HWND top = Painted(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 100, 100}, RGB(255, 0, 0));
  const HWND upper = Painted(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {10, 10, 50, 50}, RGB(0, 255, 0), top);
  // Overlaps the upper child from 30 to 50 in both directions, so 40,40 belongs to both and 60,60
  // to this one alone.
  const HWND lower = Painted(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {30, 30, 70, 70}, RGB(0, 0, 255), top);
  vxheadless::PumpMessages();
  EXPECT_EQ(Pixel(top, 40, 40), kGreen) << "the first child is on top";
  EXPECT_EQ(Pixel(top, 60, 60), kBlue);
  SetWindowLongPtrW(lower, GWLP_USERDATA, RGB(255, 255, 255));
  // In the parent's coordinates this is 30 to 60. So 45,45 is inside but covered by the sibling,
  // 55,55 is inside and free, and 65,65 is outside and keeps the old blue.
  RECT part{0, 0, 30, 30};
  InvalidateRect(lower, &part, FALSE);
  // Paints at once, without a pump.
  UpdateWindow(lower);
  EXPECT_EQ(Pixel(top, 45, 45), kGreen) << "under the upper sibling";
  EXPECT_EQ(Pixel(top, 55, 55), 0xFFFFFFu);
  EXPECT_EQ(Pixel(top, 65, 65), kBlue) << "outside the update region";
  (void)upper;
}

TEST_F(PaintingTest, ClassBrushErasesAndTheBorderIsDrawnByDefWindowProc) {
  // With no handler the erase and the border are left to the default procedure.
  Handler() = nullptr;
  const HWND top = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, {0, 0, 50, 50});
  // A system colour given in place of a brush is its index plus one, which keeps index 0 apart
  // from "no brush".
  SetClassLongPtrW(top, GCLP_HBRBACKGROUND, COLOR_WINDOW + 1);
  InvalidateRect(top, nullptr, TRUE);
  vxheadless::PumpMessages();
  // The border is one pixel wide, so it lies on column 0 and on column 49 of a window 50 wide.
  EXPECT_EQ(Pixel(top, 0, 0), 0x000000u);
  EXPECT_EQ(Pixel(top, 49, 25), 0x000000u);
  EXPECT_EQ(Pixel(top, 25, 25), 0xFFFFFFu);
  // The brush belongs to the class, not to this window, and would otherwise still erase other
  // windows of the class.
  SetClassLongPtrW(top, GCLP_HBRBACKGROUND, 0);
}

TEST_F(PaintingTest, GetDCDrawsNowAndHonoursWindowRegions) {
  const HWND top = Painted(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, RGB(255, 0, 0));
  const HWND child = Painted(WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, RGB(0, 0, 255), top);
  vxheadless::PumpMessages();
  // The window takes over the region once the call succeeds, so it is not deleted here. It covers
  // 10 to 30 on the parent's surface, which leaves 45,45 to the parent.
  EXPECT_EQ(SetWindowRgn(child, CreateRectRgn(0, 0, 20, 20), TRUE), 1);
  vxheadless::PumpMessages();
  EXPECT_EQ(Pixel(top, 15, 15), kBlue);
  EXPECT_EQ(Pixel(top, 45, 45), kRed) << "outside the shape the parent shows";
  EXPECT_EQ(WindowFromPoint({45, 45}), top);
  EXPECT_EQ(WindowFromPoint({15, 15}), child);
  const HDC dc = GetDC(child);
  const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  // Covers the child's full 50 by 50 area; only the part within its region may turn green.
  RECT all{0, 0, 50, 50};
  FillRect(dc, &all, green);
  DeleteObject(green);
  EXPECT_EQ(ReleaseDC(child, dc), 1);
  // The DC was already given back, so a second release reports 0.
  EXPECT_EQ(ReleaseDC(child, dc), 0);
  EXPECT_EQ(Pixel(top, 15, 15), kGreen);
  EXPECT_EQ(Pixel(top, 45, 45), kRed);
  // GetWindowRgn copies into a region that must already exist, and this copy stays the test's to
  // delete.
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(child, copy), SIMPLEREGION);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box.right, 20);
  DeleteObject(copy);
}

// Nothing shows the screen's own pixels, so it holds none; a DC on it still
// tells the screen's size and takes drawing and copying without harm.
TEST_F(PaintingTest, TheScreenHoldsNoPixelsYetItsDcTakesDrawing) {
  // Window 0 stands for the screen. The pointer is kept so that the same surface can be looked at
  // again after the drawing.
  const Surface* screen = vxwin::WindowSurface(0);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->pixels.empty());
  const HDC dc = GetDC(0);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetSystemMetrics(SM_CXSCREEN));
  RECT all{0, 0, 800, 600};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(dc, 10, 10, RGB(1, 2, 3));
  // There is no pixel to read back, even just after SetPixel.
  EXPECT_EQ(GetPixel(dc, 10, 10), CLR_INVALID);
  const HDC memory = CreateCompatibleDC(dc);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 20);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  EXPECT_NE(bitmap, 0u);
  BitBlt(memory, 0, 0, 20, 20, dc, 0, 0, SRCCOPY);
  BitBlt(dc, 5, 5, 20, 20, memory, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected, so the old one goes back in first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EXPECT_EQ(ReleaseDC(0, dc), 1);
  EXPECT_TRUE(screen->pixels.empty());
}

TEST_F(PaintingTest, ScrollMovesShownPixelsAndInvalidatesWhatItUncovers) {
  const HWND top = Painted(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, RGB(255, 0, 0));
  vxheadless::PumpMessages();
  const HDC dc = GetDC(top);
  const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  RECT stripe{0, 50, 100, 60};
  FillRect(dc, &stripe, blue);
  DeleteObject(blue);
  ReleaseDC(top, dc);
  RECT uncovered;
  // The stripe at 50 to 60 moves up to 30 to 40, and the 20 rows freed at the bottom, 80 to 100,
  // become the update region.
  EXPECT_EQ(ScrollWindowEx(top, 0, -20, nullptr, nullptr, 0, &uncovered, SW_INVALIDATE), SIMPLEREGION);
  EXPECT_EQ(Pixel(top, 50, 35), kBlue);
  EXPECT_EQ(Pixel(top, 50, 55), kRed);
  EXPECT_EQ((std::vector<LONG>{uncovered.left, uncovered.top, uncovered.right, uncovered.bottom}),
            (std::vector<LONG>{0, 80, 100, 100}));
  RECT update;
  // Read before any pump, as painting would empty the update region.
  EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
  EXPECT_EQ(update.top, 80);
}

TEST_F(PaintingTest, ScrollWindowMovesChildWindowsToo) {
  const HWND top = Painted(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, RGB(255, 0, 0));
  const HWND child = Painted(WS_CHILD | WS_VISIBLE, {10, 40, 30, 60}, RGB(0, 0, 255), top);
  vxheadless::PumpMessages();
  // Null rectangles scroll the whole client area, children included: the child's top goes from 40
  // to 10, and the parent shows again at 20,50.
  ScrollWindow(top, 0, -30, nullptr, nullptr);
  vxheadless::PumpMessages();
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(Pixel(top, 20, 20), kBlue);
  EXPECT_EQ(Pixel(top, 20, 50), kRed);
}

TEST_F(PaintingTest, HiddenWindowsGetNoPaintAndShowingPaintsThem) {
  const HWND top = Painted(WS_POPUP, {0, 0, 20, 20}, RGB(0, 255, 0));
  // Invalidating a hidden window must not bring a WM_PAINT, not even a late second one once it is
  // shown.
  InvalidateRect(top, nullptr, TRUE);
  vxheadless::PumpMessages();
  EXPECT_EQ(paints[top], 0);
  ShowWindow(top, SW_SHOWNA);
  vxheadless::PumpMessages();
  EXPECT_EQ(paints[top], 1);
  EXPECT_EQ(Pixel(top, 5, 5), kGreen);
}

}  // namespace

namespace {

class NonClientTest : public WindowTest {};

TEST_F(NonClientTest, CaptionBarShowsTheTitleInTheColoursOfActivation) {
  // Created directly to give it a title; as a newly shown popup it is active, hence the active
  // caption colour below.
  const HWND w = CreateWindowExW(0, kClass, u"Velmorax", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100,
                                 0, 0, 0, nullptr);
  vxheadless::PumpMessages();
  const Surface& s = *vxheadless::WindowPixels(w);
  // Counts pixels of one colour inside the caption, leaving out the 3-pixel frame at the top and
  // sides and the caption's last row.
  const auto count = [&s](std::uint32_t colour) {
    int n = 0;
    for (int y = 3; y < 3 + GetSystemMetrics(SM_CYCAPTION) - 1; ++y)
      for (int x = 3; x < s.width - 3; ++x) n += s.Row(y)[x] == colour;
    return n;
  };
  const COLORREF bar = GetSysColor(COLOR_ACTIVECAPTION);
  // Turns the COLORREF round into the surface's red-first order before comparing.
  const std::uint32_t barPixel = (GetRValue(bar) << 16) | (GetGValue(bar) << 8) | GetBValue(bar);
  EXPECT_GT(count(barPixel), 1000);
  // The size of the area that count looks at, so what is not bar colour there must be something
  // drawn on the bar.
  const int all = (s.width - 6) * (GetSystemMetrics(SM_CYCAPTION) - 1);
  EXPECT_GT(all - count(barPixel), 20) << "the title's pixels";
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.bottom, 100 - 3 - 3 - GetSystemMetrics(SM_CYCAPTION));
}

}  // namespace
