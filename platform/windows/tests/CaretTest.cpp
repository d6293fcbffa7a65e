/*
 * Checks the caret through the pixels it leaves on a headless window, and the cursor through the
 * handles that loading and setting return. Time and mouse movement are driven by hand, so blinking
 * and cursor changes happen at known points. The windows start black, so an inverted caret pixel
 * reads as white. Messages are pumped after a window is made, before its pixels are compared.
 */
#include "platform/gdi/Gdi.h"
#include "testsupport/platform/WindowTestSupport.h"

namespace {

class CaretTest : public WindowTest {
 protected:
  // Reads the window's own pixels without a DC, so a caret drawn there is included.
  std::uint32_t Pixel(HWND top, int x, int y) { return vxheadless::WindowPixels(top)->Row(y)[x]; }
};

TEST_F(CaretTest, ShownCaretInvertsItsRectangleBlinksAndHidesNested) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  vxheadless::PumpMessages();
  ASSERT_EQ(Pixel(top, 10, 10), 0u);
  ASSERT_TRUE(CreateCaret(top, 0, 2, 10));
  // The 2 x 10 caret now covers x 10 to 11 and y 5 to 14: (11, 14) is its last corner and (12, 10)
  // lies just outside.
  SetCaretPos(10, 5);
  EXPECT_EQ(Pixel(top, 10, 10), 0u) << "a new caret starts hidden";
  ShowCaret(top);
  EXPECT_EQ(Pixel(top, 10, 10), 0xFFFFFFu);
  EXPECT_EQ(Pixel(top, 11, 14), 0xFFFFFFu);
  EXPECT_EQ(Pixel(top, 12, 10), 0u);
  // One blink time is one toggle, so two of them bring the caret back.
  vxheadless::AdvanceTime(GetCaretBlinkTime());
  EXPECT_EQ(Pixel(top, 10, 10), 0u) << "blinked off";
  vxheadless::AdvanceTime(GetCaretBlinkTime());
  EXPECT_EQ(Pixel(top, 10, 10), 0xFFFFFFu);
  HideCaret(top);
  // Hides are counted: after two of them the first ShowCaret still leaves the caret hidden.
  HideCaret(top);
  ShowCaret(top);
  EXPECT_EQ(Pixel(top, 10, 10), 0u) << "still hidden once";
  ShowCaret(top);
  // Moving a shown caret must invert the old place back before the new one is inverted.
  SetCaretPos(20, 5);
  EXPECT_EQ(Pixel(top, 10, 10), 0u);
  EXPECT_EQ(Pixel(top, 20, 10), 0xFFFFFFu);
  POINT p;
  GetCaretPos(&p);
  EXPECT_EQ(p.x, 20);
  DestroyWindow(top);
  EXPECT_FALSE(DestroyCaret()) << "went with its window";
}

TEST_F(CaretTest, PaintingHidesTheCaretMeanwhile) {
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  vxheadless::PumpMessages();
  CreateCaret(top, 0, 1, 5);
  ShowCaret(top);
  InvalidateRect(top, nullptr, FALSE);
  Handler() = [](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    // The caret was never moved, so it covers (0, 0) whenever it is shown.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << "no caret pixels while painting";
    EndPaint(hwnd, &ps);
    return 0;
  };
  // UpdateWindow sends WM_PAINT before it returns, so the next check sees the state after
  // EndPaint.
  UpdateWindow(top);
  EXPECT_EQ(Pixel(top, 0, 0), 0xFFFFFFu);
  DestroyCaret();
  EXPECT_EQ(Pixel(top, 0, 0), 0u);
}

TEST_F(CaretTest, StandardCursorsLoadOnceAndTheClassCursorFollowsThePointer) {
  const HCURSOR arrow = LoadCursorW(0, IDC_ARROW);
  ASSERT_NE(arrow, 0u);
  EXPECT_EQ(LoadCursorW(0, IDC_ARROW), arrow);
  const HCURSOR hand = LoadCursorW(0, IDC_HAND);
  EXPECT_NE(hand, arrow);
  EXPECT_EQ(LoadCursorW(0, MAKEINTRESOURCEW(1)), 0u);
  EXPECT_EQ(LoadCursorW(5, u"PENCURSOR"), 0u);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(hand), arrow);
  // The refused call still returns the current cursor.
  EXPECT_EQ(SetCursor(HCURSOR(99999)), hand) << "a made-up cursor changes nothing";
  EXPECT_EQ(GetCursor(), hand);
  const HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  SetClassLongPtrW(top, GCLP_HCURSOR, LoadCursorW(0, IDC_IBEAM));
  vxheadless::MoveMouse({10, 10});
  vxheadless::PumpMessages();
  // The id behind IDC_IBEAM: the pointer's move over the window selected the class cursor.
  EXPECT_EQ(vxwin::StandardCursorId(GetCursor()), 32513);
  SetClassLongPtrW(top, GCLP_HCURSOR, 0);
  // ShowCursor returns a display count, which goes from 0 to -1 and back.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
}

}  // namespace
