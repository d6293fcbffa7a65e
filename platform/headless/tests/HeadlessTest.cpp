/*
 * Paints a window through the headless back end, saves its pixels as a PNG and compares the file
 * read back with the window's own pixels. Messages must be pumped before the save, because the
 * green rectangle exists only once WM_PAINT has been handled.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/headless/Headless.h"

namespace {

LRESULT PaintGreen(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  const HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  RECT r{2, 2, 8, 6};
  FillRect(dc, &r, green);
  DeleteObject(green);
  EndPaint(hwnd, &ps);
  return 0;
}

TEST(HeadlessTest, AWindowsPixelsSaveAsAPngThatReadsBackTheSame) {
  vxheadless::Install();
  vxclock::UseVirtualTime(true);
  WNDCLASSW wc;
  wc.lpfnWndProc = PaintGreen;
  wc.lpszClassName = u"VxHeadlessPng";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND w =
      CreateWindowExW(0, u"VxHeadlessPng", u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 8, 0, 0, 0, nullptr);
  vxheadless::PumpMessages();
  const std::string path = (std::filesystem::temp_directory_path() / "vx_headless_window.png").string();
  ASSERT_TRUE(vxheadless::SaveWindowPng(w, path));
  Surface back;
  ASSERT_TRUE(LoadPng(path, back));
  EXPECT_EQ(back.pixels, vxheadless::WindowPixels(w)->pixels);
  // Column 3 of row 3 lies inside the painted rectangle, which runs from (2, 2) up to but not
  // including (8, 6); green 160 is 0xA0, hence 0x00A000.
  EXPECT_EQ(back.Row(3)[3], 0x00A000u);
  std::filesystem::remove(path);
  EXPECT_FALSE(vxheadless::SaveWindowPng(HWND(4242), path)) << "no such window";
  EXPECT_FALSE(vxheadless::SaveWindowPng(w, "/no/such/folder/x.png"));
  DestroyWindow(w);
  UnregisterClassW(u"VxHeadlessPng", 0);
}

}  // namespace
