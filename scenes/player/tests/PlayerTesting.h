// A real player window on the headless back end in virtual time, sub-classed
// by a recording host that logs the notifications (with a copy of the
// record each carries) and answers them as a test says; and the class data
// of button, movie and host-drawn object records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/player/AnimatorWndObj.h"
#include "scenes/player/PlayerRecords.h"
#include "scenes/player/PlayerWindow.h"
#include "scenes/protocol/PlayerProtocol.h"
#include "testsupport/TempFolder.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {

struct TNotification {
  UINT Message = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  std::vector<BYTE> Record;  // the bytes lParam pointed at, when it carries a record
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window_, message, wParam, lParam);
  }
  // Loads a scene file built from the description and starts it when asked.
  void Load(const writer::TSceneDescription& scene, bool run = true);
  std::vector<UINT> Messages() const;
  // The notifications of one kind.
  std::vector<TNotification> Of(UINT message) const;

  static std::vector<TNotification> log_;
  static std::map<UINT, std::function<LRESULT(const TNotification&)>> answers_;
  static std::function<void(const TNotification&)> onNotification_;
  static WNDPROC original_;
  static LRESULT HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The engine the window runs scripts with: by default one that records
  // the runs instead.
  virtual TScriptEngine* Engine() { return &engine_; }

  HWND window_ = 0;
  TAnimatorWndObj* player_ = nullptr;
  TRecordingEngine engine_;
  TTempFolder folder_;
};

// An 8-bit strip of `frames` cells of width x height; cell k filled with
// index k + 1 below a transparent top row.
std::unique_ptr<TDib8Bits> Strip(int frames, int width, int height);
// A record of 10 x 10 pixels at (0, 0).
writer::TObjectRecord Record(std::uint8_t type, std::uint16_t picture, const std::string& name,
                             writer::TBytes data);

}  // namespace vxscene::testing
