// The main window started on the sample Data folder (through a link in a
// scratch program folder), headless and on virtual time.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "lessons/app/shell/MainForm.h"
#include "lessons/data/MainData.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/painting/DisplaySettings.h"
#include "testsupport/foundation/AccentTyping.h"
#include "testsupport/platform/KitTestSupport.h"

namespace lessons::testing {

namespace fs = std::filesystem;

// The message that names a table at `path` the program cannot read.
inline std::u16string UnreadableTableMessage(const std::string& path) {
  return u"Không đọc được tệp dữ liệu \"" + Utf8ToUtf16(path) +
         u"\": tệp bị thiếu hoặc bị hỏng. Hãy cài đặt lại chương trình.";
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::MoveMouse({1000, 1000});
    vxheadless::ClearDisplayModeChanges();
    vxheadless::SetDisplayModeResult(DISP_CHANGE_SUCCESSFUL);
    folder = fs::temp_directory_path() / ("vx-main-" + std::to_string(getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::create_directory_symlink(VX_DATA_DIR, folder / "Data");
    BOOL off = FALSE;
    SystemParametersInfoW(SPI_SETFONTSMOOTHING, off, nullptr, 0);
  }
  void TearDown() override {
    Stop();
    Application->OnActivate = nullptr;
    Application->OnDeactivate = nullptr;
    Application->OnIdle = nullptr;
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
    fs::remove_all(folder);
  }
  void WriteSetting(const char* name, const std::string& text) {
    std::ofstream(folder / name) << text << "\r\n";
  }
  void Start() {
    MainData = new lessons::TMainData(nullptr);
    lessons::SetDataFolders(folder.string() + "/");
    MainData->MainPath->SetPath(lessons::DataFolder);
    MainData->DataPath->SetPath(lessons::DataFolder);
    new lessons::TMainFrm(nullptr);
    MainFrm->AfterConstruction();
    MainFrm->Show();
    Pump();
  }
  static void Stop() {
    delete MainFrm;
    delete MainData;
    MainData = nullptr;
  }
  static void Pump() { Application->ProcessMessages(); }
  static void Click(TControl* control) {
    const POINT point = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
    vxheadless::MoveMouse(point);
    Pump();
    vxheadless::Click(point);
    Pump();
    vxheadless::AdvanceTime(1000);
  }
  // A click at a point of the child area, with time for the scene's frames.
  static void ClickChildArea(POINT point) {
    const POINT screen = MainFrm->ClientToScreen({point.x, point.y + 48});
    vxheadless::MoveMouse(screen);
    vxheadless::AdvanceTime(100);
    Pump();
    vxheadless::Click(screen);
    vxheadless::AdvanceTime(100);
    Pump();
  }
  // The keys pressed one at a time, each while the program waits in its
  // idle loop, as keys come to a busy program: it finds each key in its
  // queue and looks at it before it takes it.
  static void TypeWhileIdle(std::u16string_view keys) {
    const TNotifyEvent idle = Application->OnIdle;
    std::size_t next = 0;
    Application->OnIdle = [&](TPersistent*) {
      if (next < keys.size()) PressTypingKey(keys[next++]);
    };
    while (next < keys.size()) Application->HandleMessage();
    Application->OnIdle = idle;
    Pump();
  }
  const std::vector<vxheadless::DisplayModeChange>& Modes() { return vxheadless::DisplayModeChanges(); }
  static vxheadless::DisplayModeChange FullScreen() { return {true, 800, 600, CDS_FULLSCREEN}; }
  static vxheadless::DisplayModeChange Windowed() { return {}; }

  fs::path folder;
};

}  // namespace lessons::testing
