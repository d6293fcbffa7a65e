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

#include "AnimatorWndObj.h"
#include "Clock.h"
#include "Headless.h"
#include "PlayerProtocol.h"
#include "PlayerRecords.h"
#include "PlayerWindow.h"
#include "SceneTesting.h"
#include "SceneWriter.h"
#include "WinUser.h"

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

  HWND window_ = 0;
  TAnimatorWndObj* player_ = nullptr;
  TRecordingEngine engine_;
  TTempFolder folder_;
};

// Class data after the common part.
struct TButtonFields {
  std::uint8_t UpDownStyle = 0, Downed = 0;
  std::int16_t GroupID = 0, Frames = 4;
  std::int16_t NormalStart = 1, NormalEnd = 1, HotStart = 2, HotEnd = 2, PressedStart = 3,
               PressedEnd = 3, Speed = 1;
  std::uint8_t Recycled = 0;
  std::int16_t Identifier = 0;
};
writer::TBytes ButtonData(const TButtonFields& fields, std::int32_t version);
struct TMovieFields {
  std::int16_t DX = 0, DY = 0, RegionLeft = 0, RegionTop = 0, RegionRight = 320, RegionBottom = 200;
  std::uint8_t Vertical = 0, Flip = 0, EnableFlipX = 1, EnableFlipY = 1, Return = 0;
  std::int16_t Increasement = 1, MaxFrames = 4;
  std::uint8_t WithShadow = 0;
  std::int16_t ShadowX = 5, ShadowY = 5, FromX = 0, FromY = 0;
  std::uint8_t MoveReturn = 1, Random = 0;
  std::int16_t Speed = 1, PlayFrom = 1, PlayTo = 4, LoopCount = 0;
  std::uint8_t AutoDie = 0;
};
writer::TBytes MovieData(const TMovieFields& fields, std::int32_t version);
writer::TBytes ExternalData(std::int16_t id);

// An 8-bit strip of `frames` cells of width x height; cell k filled with
// index k + 1 below a transparent top row.
std::unique_ptr<TDib8Bits> Strip(int frames, int width, int height);
// A record of 10 x 10 pixels at (0, 0).
writer::TObjectRecord Record(std::uint8_t type, std::uint16_t picture, const std::string& name,
                             writer::TBytes data);

}  // namespace vxscene::testing
