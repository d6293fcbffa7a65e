// The screen depth set through the back end reaches window and screen
// device contexts only; memory contexts keep their bitmap's.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/headless/Headless.h"
#include "platform/headless/ScreenDepth.h"
#include "platform/windows/WinUser.h"

namespace {

TEST(ScreenDepthTest, WindowAndScreenContextsReportTheDepthSet) {
  vxheadless::Install();
  for (int bits : {4, 8, 24, 32}) {
    vxheadless::SetScreenBitsPerPixel(bits);
    const HDC screen = GetDC(0);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), bits);
    const HDC memory = CreateCompatibleDC(screen);
    EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 1) << "the depth of its stock bitmap";
    DeleteDC(memory);
    ReleaseDC(0, screen);
  }
}

}  // namespace
