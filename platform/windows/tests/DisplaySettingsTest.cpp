/*
 * Checks display modes, screen metrics and font smoothing against a headless display whose size,
 * work area and answer to mode changes the tests choose. A requested mode is first compared with
 * the sizes on offer; those that pass reach the back end, which records them and decides the
 * result. Tests compare that record, the system metrics and the rectangles of real windows. All of
 * this state is shared by the process, so it is put back after each test.
 */
#include "testsupport/platform/WindowTestSupport.h"

namespace {

class DisplaySettingsTest : public WindowTest {
 protected:
  void TearDown() override {
    vxheadless::ClearDisplayModeChanges();
    // The answer must be success again before the mode is reset below, since a refused reset would
    // leave the screen as it was.
    vxheadless::SetDisplayModeResult(DISP_CHANGE_SUCCESSFUL);
    SystemParametersInfoW(SPI_SETFONTSMOOTHING, TRUE, nullptr, 0);
    ChangeDisplaySettingsW(nullptr, 0);
    // Clears the record again because resetting the mode adds an entry of its own.
    vxheadless::ClearDisplayModeChanges();
    vxheadless::SetDisplay(SIZE{800, 600});
    WindowTest::TearDown();
  }

  static DEVMODEW CurrentMode() {
    DEVMODEW mode;
    EXPECT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    return mode;
  }
};

TEST_F(DisplaySettingsTest, TheOneModeIsTheScreen) {
  EXPECT_EQ(sizeof(DEVMODEW), 220u);
  // With a display of 800 x 600 the current mode, the stored mode and the first in the list are
  // the same.
  for (DWORD modeNum : {ENUM_CURRENT_SETTINGS, ENUM_REGISTRY_SETTINGS, DWORD(0)}) {
    DEVMODEW mode;
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, modeNum, &mode)) << modeNum;
    EXPECT_EQ(mode.dmSize, sizeof(DEVMODEW));
    EXPECT_EQ(mode.dmFields & (DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL),
              DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL);
    EXPECT_EQ(mode.dmPelsWidth, DWORD(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(mode.dmPelsHeight, DWORD(GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_EQ(mode.dmBitsPerPel, 32u);
  }
  DEVMODEW mode;
  EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 1, &mode)) << "the list of modes ends after one";
  EXPECT_FALSE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, nullptr));
}

TEST_F(DisplaySettingsTest, FullScreenAndBackReachTheBackEndWithTheirSizesAndFlags) {
  DEVMODEW mode = CurrentMode();
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(ChangeDisplaySettingsW(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  // This mode names no size, and the back end is still told 800 x 600, the size of the screen.
  DEVMODEW sizeLeftOut;
  EXPECT_EQ(ChangeDisplaySettingsW(&sizeLeftOut, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  // A null mode means going back to the stored one and is recorded with zero sizes and flags.
  const std::vector<vxheadless::DisplayModeChange> expected = {
      {true, 800, 600, CDS_FULLSCREEN}, {false, 0, 0, 0}, {true, 800, 600, CDS_FULLSCREEN}};
  EXPECT_EQ(vxheadless::DisplayModeChanges(), expected);
}

TEST_F(DisplaySettingsTest, OtherSizesAreRefusedBeforeTheBackEnd) {
  struct SizeCase {
    // The fields tell which sizes are meant. The last two cases name one dimension, and one that
    // differs is enough to refuse the mode.
    DWORD fields;
    DWORD width;
    DWORD height;
  };
  for (const SizeCase& c :
       {SizeCase{DM_PELSWIDTH | DM_PELSHEIGHT, 1024, 768}, SizeCase{DM_PELSWIDTH | DM_PELSHEIGHT, 640, 480},
        SizeCase{DM_PELSWIDTH, 1024, 600}, SizeCase{DM_PELSHEIGHT, 800, 768}}) {
    DEVMODEW mode = CurrentMode();
    mode.dmFields = c.fields;
    mode.dmPelsWidth = c.width;
    mode.dmPelsHeight = c.height;
    EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE)
        << c.width << " x " << c.height;
  }
  EXPECT_TRUE(vxheadless::DisplayModeChanges().empty());
}

TEST_F(DisplaySettingsTest, TheBackEndsAnswerIsTheResult) {
  vxheadless::SetDisplayModeResult(DISP_CHANGE_FAILED);
  DEVMODEW mode = CurrentMode();
  EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
  // A failed change is recorded too, which shows that the answer came from the back end and not
  // from the size check.
  EXPECT_EQ(vxheadless::DisplayModeChanges().size(), 1u);
}

TEST_F(DisplaySettingsTest, TheScreenIsTheDisplayAndWindowsOfAnySizeThatFitsKeepIt) {
  // Returns the window's rectangle on the screen followed by its client width and height.
  const auto placed = [this](RECT at) {
    const HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, at);
    RECT r, client;
    GetWindowRect(w, &r);
    GetClientRect(w, &client);
    return std::vector<LONG>{r.left, r.top, r.right, r.bottom, client.right, client.bottom};
  };
  // The window asks for 900 x 700 and gets 812 x 612, the screen's size plus 12 each way. The
  // frame takes 8 and 27 pixels of that, which leaves a client area of 804 x 585.
  EXPECT_EQ(placed({50, 40, 950, 740}), (std::vector<LONG>{50, 40, 862, 652, 804, 585}))
      << "800 x 600 clamps";
  // The second rectangle is the work area; it starts 24 pixels down, as if a panel ran along the
  // top.
  vxheadless::SetDisplay(SIZE{1280, 1024}, RECT{0, 24, 1280, 1024});
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1280);
  // The work area is 1024 - 24 = 1000 high, and a maximized window's caption comes off that.
  EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1000 - GetSystemMetrics(SM_CYCAPTION));
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ((std::vector<LONG>{work.left, work.top, work.right, work.bottom}),
            (std::vector<LONG>{0, 24, 1280, 1024}));
  const HDC screen = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1024);
  ReleaseDC(0, screen);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(desktop.right, 1280);
  // The same request now fits and is kept whole: 900 - 8 = 892 and 700 - 27 = 673.
  EXPECT_EQ(placed({50, 40, 950, 740}), (std::vector<LONG>{50, 40, 950, 740, 892, 673}));
}

TEST_F(DisplaySettingsTest, ALargerDisplayOffersTheClassicScreenAsAMode) {
  vxheadless::SetDisplay(SIZE{1280, 1024}, RECT{0, 0, 1280, 994});
  const auto size = [](DWORD modeNum) {
    DEVMODEW mode;
    if (!EnumDisplaySettingsW(nullptr, modeNum, &mode)) return std::vector<DWORD>{};
    return std::vector<DWORD>{mode.dmPelsWidth, mode.dmPelsHeight};
  };
  // The display's own size comes first and 800 x 600 second; index 2 is past the end and yields an
  // empty vector.
  EXPECT_EQ(size(0), (std::vector<DWORD>{1280, 1024}));
  EXPECT_EQ(size(1), (std::vector<DWORD>{800, 600}));
  EXPECT_EQ(size(2), std::vector<DWORD>{});
  DEVMODEW mode = CurrentMode();
  mode.dmPelsWidth = 1024;
  mode.dmPelsHeight = 768;
  // 1024 x 768 would fit on this display but is not in the list, so it is refused.
  EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  ASSERT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(size(ENUM_CURRENT_SETTINGS), (std::vector<DWORD>{800, 600}));
  // A full-screen change is temporary: the current mode follows it while the stored mode keeps the
  // display's size, which a null mode later restores.
  EXPECT_EQ(size(ENUM_REGISTRY_SETTINGS), (std::vector<DWORD>{1280, 1024}));
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.bottom, 600) << "a mode of its own has no panels";
  ASSERT_EQ(ChangeDisplaySettingsW(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.bottom, 994);
  vxheadless::SetDisplayModeResult(DISP_CHANGE_FAILED);
  EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280) << "a refused mode leaves the screen as it was";
}

TEST_F(DisplaySettingsTest, FontSmoothingIsTheProgramsOwnSetting) {
  BOOL on = FALSE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &on, 0));
  EXPECT_TRUE(on) << "text is drawn smoothed";
  // The new value travels in the second argument, so the pointer may be null here. Reading needs
  // the pointer, and without one the call fails.
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETFONTSMOOTHING, FALSE, nullptr, SPIF_SENDCHANGE));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &on, 0));
  EXPECT_FALSE(on);
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETFONTSMOOTHING, 1, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &on, 0));
  EXPECT_TRUE(on);
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfoW(0x0010, 0, &on, 0)) << "a setting this platform does not keep";
}

}  // namespace
