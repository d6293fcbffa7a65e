// Fonts installed while the program is in the background: when it becomes
// active again, its top-level windows get WM_FONTCHANGE. The test runs alone
// in its process, on a font configuration of its own whose one folder it
// fills.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "testsupport/platform/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;

bool Got(HWND hwnd, UINT message) {
  for (const LoggedMessage& logged : Log())
    if (logged.hwnd == hwnd && logged.message == message) return true;
  return false;
}

class FontChangeTest : public WindowTest {
 protected:
  void SetUp() override {
    // Before anything reads the installed fonts.
    folder = fs::path(testing::TempDir()) / "vx-font-change";
    fs::remove_all(folder);
    fs::create_directories(folder / "fonts");
    std::ofstream(folder / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" << (folder / "fonts").string()
        << "</dir>\n<cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    unsetenv("FONTCONFIG_FILE");
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(FontChangeTest, BecomingActiveAfterAFontWasInstalledTellsTheTopLevelWindows) {
  const HWND first = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  vxheadless::PumpMessages();
  EXPECT_FALSE(Got(first, WM_FONTCHANGE)) << "nothing changed";
  DestroyWindow(first);
  // A font arrives while no window of the program is active. Fontconfig
  // dates its readings in whole seconds and takes no date in the future:
  // the folder changes in a later second than the reading.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "fonts" / "Added.ttf");
  Log().clear();
  const HWND second = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND other = Make(WS_POPUP, {0, 0, 50, 50});
  vxheadless::PumpMessages();
  EXPECT_TRUE(Got(second, WM_FONTCHANGE));
  // Only once for one change.
  Log().clear();
  SetActiveWindow(other);
  SetActiveWindow(second);
  vxheadless::PumpMessages();
  EXPECT_FALSE(Got(second, WM_FONTCHANGE));
}

}  // namespace
