#include "testsupport/WindowTestSupport.h"

namespace {

class DisplaySettingsTest : public WindowTest {
 protected:
  void TearDown() override {
    vxheadless::ClearDisplayModeChanges();
    vxheadless::SetDisplayModeResult(DISP_CHANGE_SUCCESSFUL);
    SystemParametersInfoW(SPI_SETFONTSMOOTHING, TRUE, nullptr, 0);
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
  for (DWORD modeNum : {ENUM_CURRENT_SETTINGS, ENUM_REGISTRY_SETTINGS, DWORD(0)}) {
    DEVMODEW mode;
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, modeNum, &mode)) << modeNum;
    EXPECT_EQ(mode.dmSize, sizeof(DEVMODEW));
    EXPECT_EQ(mode.dmFields & (DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL), DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL);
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
  DEVMODEW sizeLeftOut;
  EXPECT_EQ(ChangeDisplaySettingsW(&sizeLeftOut, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  const std::vector<vxheadless::DisplayModeChange> expected = {
      {true, 800, 600, CDS_FULLSCREEN}, {false, 0, 0, 0}, {true, 800, 600, CDS_FULLSCREEN}};
  EXPECT_EQ(vxheadless::DisplayModeChanges(), expected);
}

TEST_F(DisplaySettingsTest, OtherSizesAreRefusedBeforeTheBackEnd) {
  struct SizeCase {
    DWORD fields;
    DWORD width;
    DWORD height;
  };
  for (const SizeCase& c : {SizeCase{DM_PELSWIDTH | DM_PELSHEIGHT, 1024, 768}, SizeCase{DM_PELSWIDTH | DM_PELSHEIGHT, 640, 480},
                            SizeCase{DM_PELSWIDTH, 1024, 600}, SizeCase{DM_PELSHEIGHT, 800, 768}}) {
    DEVMODEW mode = CurrentMode();
    mode.dmFields = c.fields;
    mode.dmPelsWidth = c.width;
    mode.dmPelsHeight = c.height;
    EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE) << c.width << " x " << c.height;
  }
  EXPECT_TRUE(vxheadless::DisplayModeChanges().empty());
}

TEST_F(DisplaySettingsTest, TheBackEndsAnswerIsTheResult) {
  vxheadless::SetDisplayModeResult(DISP_CHANGE_FAILED);
  DEVMODEW mode = CurrentMode();
  EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
  EXPECT_EQ(vxheadless::DisplayModeChanges().size(), 1u);
}

TEST_F(DisplaySettingsTest, FontSmoothingIsTheProgramsOwnSetting) {
  BOOL on = FALSE;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &on, 0));
  EXPECT_TRUE(on) << "text is drawn smoothed";
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETFONTSMOOTHING, FALSE, nullptr, SPIF_SENDCHANGE));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &on, 0));
  EXPECT_FALSE(on);
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETFONTSMOOTHING, 1, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &on, 0));
  EXPECT_TRUE(on);
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfoW(0x0030, 0, &on, 0)) << "a setting this platform does not keep";
}

}  // namespace
