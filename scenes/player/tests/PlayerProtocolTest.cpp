/*
 * Drives a player window by messages and checks the outcome on the player, its main and sub
 * scenes, and the notifications that the host procedure logged. The fixture loads a small scene
 * with a button, an external object and a floating picture, and leaves it running. Time is
 * virtual, so a frame comes when a test advances the clock or sends DAM_TICK, and simulated mouse
 * input is followed by a pump before its effects are read. State carries over between sends within
 * a test, so the order of the steps matters.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/formats/PictureLibrary.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"

#include "graphics/fonts/DibFont.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/ObjectHandles.h"
#include "scenes/player/tests/PlayerTesting.h"

namespace vxscene::testing {
namespace {

// A negative identifier shows that 16-bit values keep their sign: the tests pass it as 0xFFFE in
// DAM_FINDBUTTON and read -2 from DAN_BUTTONEVENT.
constexpr std::int16_t kButtonId = -2;
constexpr std::int16_t kExternalId = 5;

// The tests rely on this layout. The button covers 5 to 14 on both axes, the external object 30 to
// 39 by 5 to 14, and the floating picture 5 to 14 by 30 to 39, so (7, 7), (32, 7) and (7, 32) each
// hit one of them. The push order gives the indices 0, 1 and 2. At 128 by 48 with a 64 by 48 view,
// the scene scrolls sideways but not down.
writer::TSceneDescription ProtocolScene() {
  writer::TSceneDescription scene;
  scene.Width = 128;
  scene.Height = 48;
  scene.ViewWidth = 64;
  scene.ViewHeight = 48;
  scene.Pictures.push_back({writer::DexOf(*Strip(4, 10, 10))});
  writer::TButtonFields button;
  button.Identifier = kButtonId;
  auto unit = Record(SOT_BUTTON, 0, "Unit1", writer::ButtonData(button, SCENE_VERSION4));
  unit.Common.XPos = 5;
  unit.Common.YPos = 5;
  scene.Objects.push_back(unit);
  auto external = Record(SOT_EXTERNAL, 0xFFFF, "Ext", writer::ExternalData(kExternalId));
  external.Common.XPos = 30;
  external.Common.YPos = 5;
  external.Common.Width = external.Common.Height = 10;
  scene.Objects.push_back(external);
  auto floating = Record(SOT_DIBDRAW, 0, "Float", writer::PictureData({}, SCENE_VERSION4));
  floating.Common.XPos = 5;
  floating.Common.YPos = 30;
  floating.Common.CanFloat = 1;
  scene.Objects.push_back(floating);
  // The test engine logs a run as the section's source followed by numbers, so DAM_SETDATA with 3
  // and -1 shows up as "app 34 3 -1".
  scene.Sections.push_back({SEV_APPLICATION, "app", {}});
  return scene;
}

// The 68 commands: 1025-1042, 1053, 1054, 1057-1095, 1097-1105.
bool IsCommand(UINT message) {
  // The ranges hold 18, 1, 1, 39 and 9 values, 68 together; 1043 to 1052, 1055, 1056 and 1096 are
  // gaps that must stay unhandled.
  return (message >= 1025 && message <= 1042) || message == 1053 || message == 1054 ||
         (message >= 1057 && message <= 1095) || (message >= 1097 && message <= 1105);
}

class PlayerProtocolTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Load(ProtocolScene());
  }
  TDibAnimator& Main() { return player_->MainScene; }
  // The result of FindObject is dereferenced at once, so the name must exist in the loaded scene.
  LRESULT HandleOf(const std::string& name) { return LRESULT(Main().FindObject(name)->Handle()); }
};

// HandleMessage is called directly because its return value tells whether the player took the
// message, which the result of a sent message does not. The commands thereby also run with zero
// parameters, so null file names and record pointers have to be survived.
TEST_F(PlayerProtocolTest, TheCommandsAreExactlyTheSixtyEightListedValues) {
  int commands = 0;
  for (UINT message = 1000; message <= 1120; ++message) {
    LRESULT result = 0;
    const bool handled = player_->HandleMessage(message, 0, 0, result);
    EXPECT_EQ(handled, IsCommand(message)) << message;
    commands += handled;
  }
  EXPECT_EQ(commands, 68);
}

// One command with its parameters, and a check that receives the result before the next command is
// sent.
struct TCommandCase {
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
  std::function<void(LRESULT)> Check;
};

// The cases form one sequence, and later expectations build on earlier commands. DAM_GETSPEED must
// read 40 before DAM_SETSPEED makes it 25, and DAM_GETCAPTIONALIGN answers 2 because
// DAM_SETTEXTALIGNMENT set it. Moving or inserting a case can break the ones after it.
TEST_F(PlayerProtocolTest, EveryCommandInOrder) {
  const char* caption = "Hello";
  char hostCaption[8];
  std::strcpy(hostCaption, caption);
  // Four little-endian 32-bit values: left 1, top 2, right 30 and bottom 40.
  BYTE rect[16] = {1, 0, 0, 0, 2, 0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0};
  BYTE rectOut[16] = {};
  std::vector<BYTE> cursorRecord(kCursorRecordSize, 0);
  const auto strip = Strip(2, 8, 8);
  // The cursor gets a byte copy of the strip's memory, so the handle in the record is not the one
  // that strip holds. A moveable block has to be locked to obtain an address and unlocked
  // afterwards.
  const SIZE_T blockSize = GlobalSize(strip->Handle);
  const HGLOBAL cursorBlock = GlobalAlloc(GMEM_MOVEABLE, blockSize);
  std::memcpy(GlobalLock(cursorBlock), strip->DibPtr, blockSize);
  GlobalUnlock(cursorBlock);
  // Offset 4 holds the picture's handle and offset 8 the frame count, here 2 to match the two
  // cells of the strip.
  le::Put32(&cursorRecord[4], cursorBlock);
  le::Put32(&cursorRecord[8], 2);
  le::Put32(&cursorRecord[12], 1);
  std::vector<BYTE> libraryRecord(kCursorRecordSize, 0);
  const std::string missing = folder_.Path("none.dil");
  const std::string subScene = folder_.Path("sub.dad");
  ASSERT_TRUE(writer::WriteSceneFile(ProtocolScene(), subScene));
  TDibAnimator& main = Main();
  TDibAnimator& sub = player_->SubScene;

  // The lambdas capture locals by reference and the parameters hold raw pointers into the strings
  // and buffers above, so these must outlive the loop and must not be reallocated.
  const std::vector<TCommandCase> cases = {
      {DAM_GETMAINANIMATOR, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, LRESULT(&main)); }},
      {DAM_GETSUBANIMATOR, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, LRESULT(&sub)); }},
      {DAM_GETRUNNING, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 1); }},
      {DAM_RUN, 1, 0, [&](LRESULT) { EXPECT_EQ(player_->Running, 1); }},
      {DAM_SETTARGETWINDOW, 0, 0, [&](LRESULT) { EXPECT_EQ(player_->TargetWindow, window_); }},
      {DAM_GETDIBFONT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, LRESULT(player_->DibFont.get())); }},
      {DAM_GETSPEED, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 40); }},
      {DAM_SETSPEED, 25, 0, [&](LRESULT) { EXPECT_EQ(player_->Speed, 25); }},
      {DAM_GETTEXTALIGNMENT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_SETTEXTALIGNMENT, 2, 0, [&](LRESULT) { EXPECT_EQ(main.Caption().Alignment, 2); }},
      {DAM_GETTEXTLAYOUT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_SETTEXTLAYOUT, 1, 0, [&](LRESULT) { EXPECT_EQ(player_->TextLayout, 1); }},
      {DAM_GETHOTCURSOR, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 1); }},
      {DAM_SETHOTCURSOR, 0xFFFE, 0, [&](LRESULT) { EXPECT_EQ(player_->HotCursor, -2); }},
      {DAM_GETCURSORINDEX, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_SETCURSORINDEX, 1, 0, [&](LRESULT) { EXPECT_EQ(player_->Cursors.Current, 1); }},
      // While running, a load waits for the task queue.
      {DAM_LOADSCENE, 0, LPARAM(subScene.c_str()),
       [&](LRESULT) {
         // The file holds the same scene as the one already loaded, so the sizes and counts
         // expected further down are right both before and after the queued load runs.
         ASSERT_EQ(player_->Tasks.size(), 1u);
         EXPECT_EQ(player_->Tasks[0].Task, SCENETASK_LOADSCENE);
         EXPECT_EQ(player_->Tasks[0].FileName, subScene);
       }},
      {DAM_LOADSUBSCENE, 0, LPARAM(subScene.c_str()), [&](LRESULT) { EXPECT_EQ(sub.Count, 3); }},
      {DAM_REDRAW, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_TICK, 0, 0, [&](LRESULT) { EXPECT_EQ(Of(DAN_AFTERACTION).size(), 1u); }},
      {DAM_GETSCROLLX, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_SETSCROLLX, WPARAM(std::intptr_t(-10)), 0, [&](LRESULT) { EXPECT_EQ(main.ScrollX(), -10); }},
      {DAM_GETSCROLLY, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_SETSCROLLY, 5, 0,
       [&](LRESULT) { EXPECT_EQ(main.ScrollY(), 0); }},  // the scene is no taller than the view
      {DAM_GETDIBCOUNT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 1); }},
      {DAM_GETDIB, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, LRESULT(main.GetDib(0))); }},
      {DAM_GETDIBENTRY, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, LRESULT(main.GetDibEntry(0))); }},
      {DAM_GETBACKBUFFER, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, LRESULT(main.BackBuffer())); }},
      {DAM_GETBACKBITMAP, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, LRESULT(main.BackBitmap())); }},
      {DAM_GETSOUNDENTRY, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_GETSOUNDCOUNT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_GETSCENEWIDTH, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 128); }},
      {DAM_SETSCENEWIDTH, 200, 0, [&](LRESULT) { EXPECT_EQ(main.SceneWidth(), 200); }},
      {DAM_GETSCENEHEIGHT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 48); }},
      {DAM_SETSCENEHEIGHT, 60, 0, [&](LRESULT) { EXPECT_EQ(main.SceneHeight(), 60); }},
      {DAM_GETVIEWWIDTH, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 64); }},
      {DAM_SETVIEWWIDTH, 100, 0,
       [&](LRESULT) {
         // The new width is stored at once, while the back buffer keeps the 64 pixels it was made
         // with.
         EXPECT_EQ(main.ViewWidth(), 100);
         EXPECT_EQ(main.BackBuffer()->Width, 64);
       }},
      {DAM_GETVIEWHEIGHT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 48); }},
      {DAM_SETVIEWHEIGHT, 48, 0, [&](LRESULT) { EXPECT_EQ(main.ViewHeight(), 48); }},
      {DAM_GETOBJECT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, HandleOf("Unit1")); }},
      {DAM_GETOBJECTCOUNT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 3); }},
      {DAM_FINDOBJECT, 0, LPARAM("ext"), [&](LRESULT r) { EXPECT_EQ(r, HandleOf("Ext")); }},
      {DAM_GETOBJECTVISIBLE, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 1); }},
      {DAM_SETOBJECTVISIBLE, 2, 0, [&](LRESULT) { EXPECT_FALSE(main.GetVisible(2)); }},
      {DAM_FINDEXTERNAL, kExternalId, 0, [&](LRESULT r) { EXPECT_EQ(r, HandleOf("Ext")); }},
      {DAM_FINDBUTTON, 0xFFFE, 0, [&](LRESULT r) { EXPECT_EQ(r, HandleOf("Unit1")); }},
      {DAM_GETCAPTION, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      // The text is copied: the host's buffer may go.
      {DAM_SETCAPTION, 0, LPARAM(hostCaption),
       [&](LRESULT) {
         // Setting the text leaves the caption count at 0, as the next case reads. A count of 50
         // is then cut to 5, the length of "Hello".
         std::strcpy(hostCaption, "Bye");
         EXPECT_STREQ(main.Caption().Text, "Hello");
       }},
      {DAM_GETCAPTIONCOUNT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 0); }},
      {DAM_SETCAPTIONCOUNT, 50, 0, [&](LRESULT) { EXPECT_EQ(main.Caption().Length, 5); }},
      {DAM_GETCAPTIONRECT, 0, LPARAM(rectOut), [&](LRESULT) { EXPECT_EQ(le::GetI32(rectOut + 8), 320); }},
      {DAM_SETCAPTIONRECT, 0, LPARAM(rect),
       [&](LRESULT) {
         // The first and last fields show that all 16 bytes were read in order. The case before
         // read the right edge at offset 8 as 320, equal to the window's width.
         EXPECT_EQ(main.Caption().Rect.left, 1);
         EXPECT_EQ(main.Caption().Rect.bottom, 40);
       }},
      {DAM_GETCAPTIONALIGN, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 2); }},
      {DAM_SETCAPTIONALIGN, 1, 0, [&](LRESULT) { EXPECT_EQ(main.Caption().Alignment, 1); }},
      {DAM_GETCAPTIONLAYOUT, 0, 0, [&](LRESULT r) { EXPECT_EQ(r, 1); }},
      {DAM_SETCAPTIONLAYOUT, 8, 0, [&](LRESULT) { EXPECT_EQ(main.Caption().Layout, 8); }},
      {DAM_SELECTANIMATOR, 1, 0, [&](LRESULT) { EXPECT_EQ(player_->SelectedScene, &sub); }},
      {DAM_SETCHARPATH, 0, LPARAM("chars/"), [&](LRESULT) { EXPECT_EQ(sub.CharPath, "chars/"); }},
      {DAM_SETSOUNDPATH, 0, LPARAM("data/"), [&](LRESULT) { EXPECT_EQ(sub.DataPath, "data/"); }},
      {DAM_USEDIBCURSOR, 1, 0, [&](LRESULT) { EXPECT_EQ(player_->UseDibCursor, 1); }},
      // The result is the application script's $ApplicationValue.
      {DAM_SETDATA, 3, -1,
       [&](LRESULT r) {
         // The sub scene is selected by now, which is why the character and sound paths above
         // landed there; DAM_SETSCENEPATH at the end still reaches the main scene.
         EXPECT_EQ(r, -1);
         EXPECT_EQ(engine_.Runs.back(), "app 34 3 -1");
       }},
      {DAM_ADDCURSOR, 0, LPARAM(cursorRecord.data()), [&](LRESULT r) { EXPECT_EQ(r, 2); }},
      {DAM_ADDLIBCURSOR, WPARAM(missing.c_str()), LPARAM(libraryRecord.data()),
       [&](LRESULT r) { EXPECT_EQ(r, -1); }},
      {DAM_CLEARCURSORS, 0, 0,
       [&](LRESULT) {
         // Clearing removes the two default cursors as well as the added one, which had got index
         // 2 after their 0 and 1. With no entry left, the current index becomes -1 rather than 0.
         EXPECT_TRUE(player_->Cursors.Entries.empty());
         EXPECT_EQ(player_->Cursors.Current, -1);
       }},
      {DAM_QUEUETASK, SCENETASK_SETDATA, LPARAM(0xFFFF0003),
       [&](LRESULT) {
         EXPECT_EQ(player_->Tasks.back().Value1, 3);
         EXPECT_EQ(player_->Tasks.back().Value2, -1);
       }},
      {DAM_PAUSE, 0, 0, [&](LRESULT) { EXPECT_EQ(player_->Paused, 1); }},
      {DAM_RESUME, 0, 0, [&](LRESULT) { EXPECT_EQ(player_->Paused, 0); }},
      {DAM_SETSCENEPATH, 0, LPARAM("scenes/"), [&](LRESULT) { EXPECT_EQ(main.ScenePath, "scenes/"); }},
  };
  ASSERT_EQ(cases.size(), 68u);
  for (const TCommandCase& c : cases) {
    SCOPED_TRACE(c.Message);
    c.Check(Send(c.Message, c.WParam, c.LParam));
    // Loading, selecting the sub scene and changing sizes must all leave the main scene attached
    // to the window.
    EXPECT_EQ(main.OwnerWindow(), window_);
  }
}

// HostProc would log these numbers as if the player had raised them, so the test bypasses the
// window and asks HandleMessage directly.
TEST_F(PlayerProtocolTest, NotificationValuesSentAsCommandsGoToDefWindowProc) {
  for (UINT message = DAN_BUTTONEVENT; message <= DAN_TRACK; ++message) {
    LRESULT result = 0;
    EXPECT_FALSE(player_->HandleMessage(message, 1, 0, result)) << message;
  }
}

// Cause provokes the notification, and Check receives the first one logged with that number.
struct TNotificationCase {
  UINT Message;
  std::function<void()> Cause;
  std::function<void(const TNotification&)> Check;
};

TEST_F(PlayerProtocolTest, EveryNotification) {
  TDibAnimator& main = Main();
  // Reads the bytes that HostProc copied during the send. It uses EXPECT_TRUE because the ASSERT
  // macros need a function returning void, and this lambda returns the record.
  const auto hostRecord = [](const TNotification& note) {
    THostObjectRecord record;
    EXPECT_TRUE(ReadHostObjectRecord(note.Record.data(), note.Record.size(), record));
    return record;
  };
  const std::vector<TNotificationCase> cases = {
      {DAN_BUTTONEVENT,
       [] {
         // The point lies on the button. Its identifier arrives in WParam and is narrowed to LONG,
         // which shows the -2.
         vxheadless::MoveMouse({7, 7});
         vxheadless::Click({7, 7});
       },
       [](const TNotification& n) { EXPECT_EQ(LONG(n.WParam), -2); }},
      {DAN_AFTERACTION, [&] { Send(DAM_TICK); }, [](const TNotification& n) { EXPECT_EQ(n.WParam, 0u); }},
      // Only kind 0 (draw) is ever sent.
      {DAN_TASK, [&] { Send(DAM_TICK); },
       [&](const TNotification& n) {
         // The record's handle field is 32 bits wide, so the expected handle is narrowed the same
         // way.
         EXPECT_EQ(hostRecord(n), (THostObjectRecord{0, kExternalId, std::uint32_t(HandleOf("Ext"))}));
       }},
      {DAN_MOUSEEVENT,
       [] {
         vxheadless::MoveMouse({32, 7});
       },
       [&](const TNotification& n) {
         EXPECT_EQ(hostRecord(n), (THostObjectRecord{3, kExternalId, std::uint32_t(HandleOf("Ext"))}));
       }},
      {DAN_DROP,
       [] {
         // Pressing on the floating picture and releasing two pixels right and one down makes a
         // drag; the drop names the scene in WParam and the object in LParam.
         vxheadless::PressButton({7, 32});
         vxheadless::ReleaseButton({9, 33});
       },
       [&](const TNotification& n) {
         EXPECT_EQ(n.WParam, WPARAM(&main));
         EXPECT_EQ(n.LParam, HandleOf("Float"));
       }},
      {DAN_SETCURSOR,
       [] {
         vxheadless::MoveMouse({7, 8});
       },
       [](const TNotification& n) {
         EXPECT_EQ(n.WParam, 1u);  // the button's cursor index
         EXPECT_EQ(GET_X_LPARAM(n.LParam), 7);
       }},
      {DAN_USEREVENT, [&] { main.Host()->UserEvent(main, 1, -2, 3); },
       [](const TNotification& n) {
         TUserEventRecord record;
         ASSERT_TRUE(ReadUserEventRecord(n.Record.data(), n.Record.size(), record));
         EXPECT_EQ(record.Values[1], -2);
         EXPECT_EQ(record.Values[2], 3);
       }},
      {DAN_HOTTRACK,
       [&] {
         // The host hook is called directly, as for the user event above, so the case covers the
         // packing into a record and the sending, not what triggers them in a scene.
         main.Host()->HotTrack(main, *main.GetObject(0), RECT{1, 2, 3, 4}, "unit 3");
       },
       [](const TNotification& n) {
         TTrackRecord record;
         ASSERT_TRUE(ReadTrackRecord(n.Record.data(), n.Record.size(), record));
         EXPECT_EQ(record.Rect.bottom, 4);
         EXPECT_EQ(record.Text, "unit 3");
       }},
      {DAN_TRACK,
       [&] {
         main.Host()->Track(main, *main.GetObject(0), RECT{5, 6, 7, 8}, "x");
       },
       [](const TNotification& n) {
         TTrackRecord record;
         ASSERT_TRUE(ReadTrackRecord(n.Record.data(), n.Record.size(), record));
         EXPECT_EQ(record.Rect.left, 5);
       }},
  };
  for (const TNotificationCase& c : cases) {
    SCOPED_TRACE(c.Message);
    // Without clearing, a notification left by an earlier cause could satisfy this case. The pump
    // comes before the lookup so that queued mouse input has been delivered.
    log_.clear();
    c.Cause();
    vxheadless::PumpMessages();
    const auto found = Of(c.Message);
    ASSERT_FALSE(found.empty());
    c.Check(found.front());
  }
}

// The host's values 0, 1 and 2 become the caption layouts 0, 1 and 8. DAM_GETTEXTLAYOUT must
// answer the host's 2 and not the caption's 8, so both forms are checked. An unknown value leaves
// both as they were.
TEST_F(PlayerProtocolTest, TextLayoutMapsToCaptionLayout) {
  const std::pair<WPARAM, std::int16_t> cases[] = {{0, 0}, {1, 1}, {2, 8}};
  for (const auto& [layout, caption] : cases) {
    Send(DAM_SETTEXTLAYOUT, layout);
    EXPECT_EQ(Main().Caption().Layout, caption);
    EXPECT_EQ(Send(DAM_GETTEXTLAYOUT), LRESULT(layout));
  }
  Send(DAM_SETTEXTLAYOUT, 3);  // ignored
  EXPECT_EQ(Main().Caption().Layout, 8);
  EXPECT_EQ(Send(DAM_GETTEXTLAYOUT), 2);
}

TEST_F(PlayerProtocolTest, QueuedSetDataRunsTheApplicationScriptWithSignedHalves) {
  Send(DAM_QUEUETASK, SCENETASK_SETDATA, LPARAM(0xFFFF0003));
  // At the default speed of 40 frames a second, one frame takes 1000 / 40 = 25 ms, and the queue
  // is worked off with it.
  vxheadless::AdvanceTime(25);
  EXPECT_EQ(engine_.Runs.back(), "app 34 3 -1");
  EXPECT_TRUE(player_->Tasks.empty());
}

// A speed of 0 is raised to 1, which makes a frame 1000 ms long: nothing may happen in 999 ms, and
// one more brings the tick. The player is stopped first because a new speed takes effect at the
// next start.
TEST_F(PlayerProtocolTest, SpeedZeroRunsAtOneFrameASecond) {
  Send(DAM_RUN, 0);
  Send(DAM_SETSPEED, 0);
  EXPECT_EQ(Send(DAM_GETSPEED), 1);
  Send(DAM_RUN, 1);
  log_.clear();
  vxheadless::AdvanceTime(999);
  EXPECT_TRUE(Of(DAN_AFTERACTION).empty());
  vxheadless::AdvanceTime(1);
  EXPECT_EQ(Of(DAN_AFTERACTION).size(), 1u);
}

TEST_F(PlayerProtocolTest, SpeedChangesWhileRunningApplyAtTheNextStart) {
  const auto ticksIn = [this](int ms) {
    log_.clear();
    // Steps of 5 ms divide both frame times, 25 and 40 ms, so each frame is due exactly at the end
    // of a step: 100 / 25 gives 4 ticks and 120 / 40 gives 3.
    for (int i = 0; i < ms / 5; ++i) vxheadless::AdvanceTime(5);
    return Of(DAN_AFTERACTION).size();
  };
  Send(DAM_SETSPEED, 25);  // 40 ms a frame once restarted; 25 ms until then
  EXPECT_EQ(ticksIn(100), 4u);
  Send(DAM_RUN, 0);
  Send(DAM_RUN, 1);
  EXPECT_EQ(ticksIn(120), 3u);
}

// The host's description and the engine's differ; the engine's holds.
TEST_F(PlayerProtocolTest, LoadSceneKeepsTheSubSceneAndClearsOnlyItsFocus) {
  const std::string path = folder_.Path("other.dad");
  ASSERT_TRUE(writer::WriteSceneFile(ProtocolScene(), path));
  Send(DAM_LOADSUBSCENE, 0, LPARAM(path.c_str()));
  // The focus must be set beforehand, or the null expected at the end would prove nothing.
  player_->SubScene.SetFocusObject(player_->SubScene.GetObject(0));
  // A running player would queue the load; stopped, it loads within the send and can answer 1.
  Send(DAM_RUN, 0);
  EXPECT_EQ(Send(DAM_LOADSCENE, 0, LPARAM(path.c_str())), 1);
  EXPECT_EQ(player_->SubScene.Count, 3);
  EXPECT_EQ(player_->SubScene.FocusObject(), nullptr);
}

// The hot cursor is set to 0 while the button's own cursor index is 1, so reading back 1 shows
// that the button's index was used.
TEST_F(PlayerProtocolTest, HotCursorIsOnlyStored) {
  Send(DAM_SETHOTCURSOR, 0);
  vxheadless::MoveMouse({7, 8});  // over the button, whose cursor index is 1
  vxheadless::PumpMessages();
  EXPECT_EQ(Send(DAM_GETCURSORINDEX), 1);
  EXPECT_EQ(Send(DAM_GETHOTCURSOR), 0);
}

// HostProc returns the registered answer to the player. A nonzero one makes it leave its cursor
// index at 0, where the same move without an answer changes it to 1.
TEST_F(PlayerProtocolTest, AHostThatSetsTheCursorItselfKeepsTheDibCursor) {
  answers_[DAN_SETCURSOR] = [](const TNotification&) { return LRESULT(1); };
  vxheadless::MoveMouse({7, 8});
  vxheadless::PumpMessages();
  EXPECT_EQ(Send(DAM_GETCURSORINDEX), 0);
}

TEST_F(PlayerProtocolTest, LoadSceneFromAButtonHandlerWaitsForTheNextFrame) {
  const std::string path = folder_.Path("next.dad");
  writer::TSceneDescription next = ProtocolScene();
  // Without the floating picture the new scene has two objects, so the count tells which scene is
  // loaded.
  next.Objects.pop_back();
  ASSERT_TRUE(writer::WriteSceneFile(next, path));
  onNotification_ = [&](const TNotification& note) {
    // This send arrives while the player is still inside its own notification. Replacing the scene
    // at this point would take the objects away from the code walking over them, so the load is
    // queued.
    if (note.Message == DAN_BUTTONEVENT) SendMessageW(window_, DAM_LOADSCENE, 0, LPARAM(path.c_str()));
  };
  vxheadless::MoveMouse({7, 7});
  vxheadless::Click({7, 7});
  vxheadless::PumpMessages();
  ASSERT_EQ(Of(DAN_BUTTONEVENT).size(), 1u);
  EXPECT_EQ(Main().Count, 3);  // not under the walk
  vxheadless::AdvanceTime(25);
  EXPECT_EQ(Main().Count, 2);
  EXPECT_EQ(player_->Running, 1);
  EXPECT_EQ(engine_.Bound.empty(), false);
}

// No frame comes while the player is stopped, so a load left to the next frame would never run.
// Pumping alone must be enough; the clock is not advanced.
TEST_F(PlayerProtocolTest, LoadSceneFromAHandlerWhileStoppedLoadsWhenTheMessageEnds) {
  const std::string path = folder_.Path("next.dad");
  writer::TSceneDescription next = ProtocolScene();
  next.Objects.pop_back();
  ASSERT_TRUE(writer::WriteSceneFile(next, path));
  Send(DAM_RUN, 0);
  onNotification_ = [&](const TNotification& note) {
    if (note.Message == DAN_MOUSEEVENT) SendMessageW(window_, DAM_LOADSCENE, 0, LPARAM(path.c_str()));
  };
  vxheadless::MoveMouse({32, 7});
  vxheadless::PumpMessages();
  EXPECT_EQ(Main().Count, 2);
  EXPECT_EQ(player_->Running, 0);
}

// The tasks queued behind the load and behind the clear are what make this a test: a mark still
// set when they run would start the init or stop script a second time. Pause is followed by resume
// so that the second half still gets its frame.
TEST_F(PlayerProtocolTest, EachSubSceneMarkAppliesOnceRightAfterItsTask) {
  const std::string path = folder_.Path("sub.dad");
  writer::TSceneDescription sub = ProtocolScene();
  sub.Sections = {{SEV_INIT, "subinit", {}}, {SEV_SCENESTOP, "substop", {}}};
  ASSERT_TRUE(writer::WriteSceneFile(sub, path));
  Send(DAM_QUEUETASK, SCENETASK_LOADSUBSCENE, LPARAM(path.c_str()));
  Send(DAM_QUEUETASK, SCENETASK_PAUSE, 0);
  Send(DAM_QUEUETASK, SCENETASK_RESUME, 0);
  // Cleared just before the frame, so the count covers what the queue runs.
  engine_.Runs.clear();
  vxheadless::AdvanceTime(25);
  EXPECT_EQ(std::count(engine_.Runs.begin(), engine_.Runs.end(), "subinit 32 0 0"), 1);
  Send(DAM_QUEUETASK, SCENETASK_CLEARSUBSCENE, 0);
  Send(DAM_QUEUETASK, SCENETASK_SETDATA, 0);
  engine_.Runs.clear();
  vxheadless::AdvanceTime(25);
  EXPECT_EQ(std::count(engine_.Runs.begin(), engine_.Runs.end(), "substop 38 0 0"), 1);
  EXPECT_EQ(player_->SubScene.Count, 0);
}

// Tasks wait for the end of the frame in the order they came, each with its
// values, a file task with its own copy of the file name.
TEST_F(PlayerProtocolTest, QueuedTasksKeepTheirValuesAndTheirFileNames) {
  std::string name = "next.dad";
  // The low half of LPARAM is the first value and the high half the second, both signed:
  // 0x00040003 gives 3 and 4, and 0x0002FFFF gives -1 and 2.
  Send(DAM_QUEUETASK, SCENETASK_SETDATA, LPARAM(0x00040003));
  Send(DAM_QUEUETASK, SCENETASK_SETSUBDATA, LPARAM(0x0002FFFF));
  Send(DAM_QUEUETASK, SCENETASK_LOADSCENE, LPARAM(name.c_str()));
  name = "sub.dad";
  Send(DAM_QUEUETASK, SCENETASK_LOADSUBSCENE, LPARAM(name.c_str()));
  name = "overwritten";
  for (const int task : {SCENETASK_CLEARSUBSCENE, SCENETASK_PAUSE, SCENETASK_RESUME})
    Send(DAM_QUEUETASK, WPARAM(task), 0);
  const auto& tasks = player_->Tasks;
  ASSERT_EQ(tasks.size(), 7u);
  EXPECT_EQ(tasks[0].Task, SCENETASK_SETDATA);
  EXPECT_EQ(tasks[0].Value1, 3);
  EXPECT_EQ(tasks[0].Value2, 4);
  EXPECT_EQ(tasks[1].Task, SCENETASK_SETSUBDATA);
  EXPECT_EQ(tasks[1].Value1, -1);
  EXPECT_EQ(tasks[1].Value2, 2);
  EXPECT_EQ(tasks[2].Task, SCENETASK_LOADSCENE);
  EXPECT_EQ(tasks[2].FileName, "next.dad");
  EXPECT_EQ(tasks[3].FileName, "sub.dad");
  EXPECT_EQ(tasks[4].Task, SCENETASK_CLEARSUBSCENE);
  EXPECT_EQ(tasks[5].Task, SCENETASK_PAUSE);
  EXPECT_EQ(tasks[6].Task, SCENETASK_RESUME);
  player_->Tasks.clear();
}

// The temporary path string dies at the end of the sending statement, so the queue needs its own
// copy. The failed load keeps the old scene with its 3 objects, and the task is not tried again.
TEST_F(PlayerProtocolTest, ATaskWithAMissingFileIsDropped) {
  Send(DAM_QUEUETASK, SCENETASK_LOADSCENE, LPARAM(folder_.Path("none.dad").c_str()));
  vxheadless::AdvanceTime(25);
  EXPECT_EQ(Main().Count, 3);
  EXPECT_TRUE(player_->Tasks.empty());
}

TEST_F(PlayerProtocolTest, PausedTicksDoNothingAndPaintShowsTheLastFrame) {
  vxheadless::AdvanceTime(25);
  Send(DAM_PAUSE);
  log_.clear();
  vxheadless::AdvanceTime(100);
  EXPECT_TRUE(Of(DAN_AFTERACTION).empty());
  // No tick draws while paused, so the repaint has to come from the frame made before the pause.
  InvalidateRect(window_, nullptr, TRUE);
  vxheadless::PumpMessages();
  // Window pixel (7, 7) is pixel (2, 2) of the button, below the transparent top row of its
  // picture. The mask drops the top byte, which is not part of the colour.
  const Surface* pixels = vxheadless::WindowPixels(window_);
  ASSERT_NE(pixels, nullptr);
  // The button's first cell (palette grey 1) at its place.
  EXPECT_EQ(pixels->Row(7)[7] & 0xFFFFFF, 0x010101u);
}

TEST_F(PlayerProtocolTest, AddedCursorsAnswerTheirIndexAndRefuseBadRecords) {
  std::vector<BYTE> record(kCursorRecordSize, 0);
  le::Put32(&record[4], 0x7777);  // no block
  EXPECT_EQ(Send(DAM_ADDCURSOR, 0, LPARAM(record.data())), -1);
  // This handle is real, but 10 bytes cannot hold even a 40-byte bitmap info header.
  const HGLOBAL garbage = GlobalAlloc(GMEM_MOVEABLE, 10);
  le::Put32(&record[4], garbage);
  EXPECT_EQ(Send(DAM_ADDCURSOR, 0, LPARAM(record.data())), -1);
  EXPECT_EQ(Send(DAM_ADDCURSOR, 0, 0), -1);
  EXPECT_EQ(player_->Cursors.Entries.size(), 2u);
}

}  // namespace
}  // namespace vxscene::testing

namespace vxscene::testing {
namespace {

// Builds a library with one picture: a bitmap is saved, its path is written to a list file, and
// the library is made from the list. Items count from 1, so 1 gets index 2 behind the two default
// cursors, while 0 and 2 are refused with -1.
TEST_F(PlayerProtocolTest, ALibraryCursorAnswersItsIndexOrMinusOne) {
  const std::string bmp = folder_.Path("cursor.bmp"), list = folder_.Path("list.txt");
  const std::string library = folder_.Path("cursors.dil");
  ASSERT_TRUE(Strip(2, 8, 8)->SaveToFile(bmp.c_str()));
  FILE* file = std::fopen(list.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fprintf(file, "%s\n", bmp.c_str());
  // Closing flushes the list to disk before CreateArrayDibFile reads it.
  std::fclose(file);
  ASSERT_NE(CreateArrayDibFile(list.c_str(), library.c_str()), 0);
  std::vector<BYTE> record(kCursorRecordSize, 0);
  const struct {
    std::int32_t Item;
    LRESULT Index;
  } cases[] = {{1, 2}, {2, -1}, {0, -1}};
  for (const auto& c : cases) {
    le::Put32(&record[0], std::uint32_t(c.Item));
    le::Put32(&record[8], 2);
    EXPECT_EQ(Send(DAM_ADDLIBCURSOR, WPARAM(library.c_str()), LPARAM(record.data())), c.Index) << c.Item;
  }
  // The strip is 16 pixels wide with 2 frames, which makes a frame 8 wide.
  Send(DAM_SETCURSORINDEX, 2);
  EXPECT_EQ(player_->Cursors.FrameWidth, 8);
}

// Both scenes hold an external object, so a sub scene that reported to the host would raise a
// second DAN_TASK.
TEST_F(PlayerProtocolTest, TheSubSceneHasNoHostHooks) {
  const std::string path = folder_.Path("sub.dad");
  ASSERT_TRUE(writer::WriteSceneFile(ProtocolScene(), path));
  Send(DAM_LOADSUBSCENE, 0, LPARAM(path.c_str()));
  log_.clear();
  Send(DAM_TICK);
  EXPECT_EQ(Of(DAN_TASK).size(), 1u);  // the main scene's host-drawn object only
  EXPECT_EQ(player_->SubScene.EventHost(), nullptr);
}

}  // namespace
}  // namespace vxscene::testing

namespace vxscene::testing {
namespace {

// The frames lie side by side, and both pictures have 42-pixel frames: 84 / 2 and 168 / 4.
TEST_F(PlayerProtocolTest, TheDefaultCursorsComeFromTheLibrarysResources) {
  const struct {
    LONG Width;
    int Frames;
  } cases[] = {{84, 2}, {168, 4}};
  ASSERT_EQ(player_->Cursors.Entries.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TCursorEntry& entry = player_->Cursors.Entries[i];
    ASSERT_NE(entry.Dib, nullptr);
    EXPECT_EQ(entry.Dib->Width, cases[i].Width);
    EXPECT_EQ(entry.Dib->Height, 42);
    EXPECT_EQ(entry.Dib->BytesPerPixel, 1);
    EXPECT_EQ(entry.Frames, cases[i].Frames);
    EXPECT_EQ(entry.Delay, 3);
    EXPECT_EQ(entry.HotX, 4);
    EXPECT_EQ(entry.HotY, 2);
  }
  EXPECT_EQ(player_->Cursors.Current, 0);
  EXPECT_EQ(player_->Cursors.FrameWidth, 42);
}

TEST_F(PlayerProtocolTest, WindowMessagesOfThePlayer) {
  // 0x85 combines DLGC_WANTARROWS, DLGC_WANTALLKEYS and DLGC_WANTCHARS, so a dialog leaves these
  // keys to the player.
  EXPECT_EQ(Send(WM_GETDLGCODE), 0x85);
  EXPECT_EQ(Send(WM_ERASEBKGND), 1);
}

// With a delay of 3 the frame changes on the third tick and again on the sixth, where it wraps
// from 1 to 0 because the cursor has two frames. The pointer rests at (20, 20), clear of the
// objects, and the clock stands still, so the sent ticks alone count.
TEST_F(PlayerProtocolTest, TheCursorFramesAdvanceEveryDelayTicks) {
  Send(DAM_USEDIBCURSOR, 1);
  vxheadless::MoveMouse({20, 20});
  vxheadless::PumpMessages();
  std::vector<int> frames;
  for (int tick = 0; tick < 7; ++tick) {
    Send(DAM_TICK);
    frames.push_back(player_->Cursors.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 0, 0}));
}

}  // namespace
}  // namespace vxscene::testing

namespace vxscene::testing {
namespace {

// A host may close the player from inside a notification: the state lives
// until the message that sent it ends.
TEST_F(PlayerProtocolTest, AHostMayDestroyThePlayerInsideANotification) {
  for (UINT message : {DAN_BUTTONEVENT, DAN_AFTERACTION, DAN_TASK}) {
    SCOPED_TRACE(message);
    onNotification_ = [this, message](const TNotification& note) {
      if (note.Message == message) DestroyWindow(window_);
    };
    vxheadless::MoveMouse({7, 7});
    vxheadless::Click({7, 7});
    vxheadless::PumpMessages();
    Send(DAM_TICK);
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(FindPlayer(window_), nullptr);
    // The handler has to go before a new window exists, or that window would be destroyed at its
    // next matching notification.
    onNotification_ = nullptr;
    window_ =
        CreateWindowExW(0, kPlayerClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0, nullptr);
    // The replacement window starts with the player's own procedure, so HostProc is put in front
    // again; player_ is then renewed because the old state is gone.
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PlayerTest::HostProc)));
    player_ = FindPlayer(window_);
    Load(ProtocolScene());
  }
}

}  // namespace
}  // namespace vxscene::testing

namespace vxscene::testing {
namespace {

// Uses the plain fixture and a second window, because the script engine is chosen when a window is
// created and the fixture's window already has the test engine.
TEST_F(PlayerTest, BothScenesShareTheApplicationVariablesOfTheScriptEngine) {
  SetPlayerScriptEngine(nullptr);  // the scene script engine
  const HWND window =
      CreateWindowExW(0, kPlayerClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, 0, 0, 0, nullptr);
  TAnimatorWndObj* player = FindPlayer(window);
  ASSERT_NE(player, nullptr);
  writer::TSceneDescription main, sub;
  main.Sections = {
      {SEV_APPLICATION,
       "AppVar $total Number\r\n$total := $total + $ApplicationID\r\n$ApplicationValue := $total",
       {}}};
  sub.Sections = {{SEV_APPLICATION, "AppVar $total Number\r\n$ApplicationValue := $total * 10", {}}};
  const std::string mainPath = folder_.Path("main.dad"), subPath = folder_.Path("sub.dad");
  ASSERT_TRUE(writer::WriteSceneFile(main, mainPath));
  ASSERT_TRUE(writer::WriteSceneFile(sub, subPath));
  SendMessageW(window, DAM_LOADSCENE, 0, LPARAM(mainPath.c_str()));
  SendMessageW(window, DAM_LOADSUBSCENE, 0, LPARAM(subPath.c_str()));
  SendMessageW(window, DAM_RUN, 1, 0);
  // The total grows from 0 to 3 and then to 7. The sub scene's script multiplies that same total
  // by 10, and its 70 shows that the variable is shared.
  EXPECT_EQ(SendMessageW(window, DAM_SETDATA, 3, 0), 3);
  EXPECT_EQ(SendMessageW(window, DAM_SETDATA, 4, 0), 7);
  EXPECT_EQ(player->SubScene.ApplicationEvent(0, 0), 70);
  EXPECT_EQ(player->MainScene.Scripting().ApplicationVariables(),
            player->SubScene.Scripting().ApplicationVariables());
  // TearDown knows only the fixture's window, so this one is destroyed here.
  DestroyWindow(window);
}

}  // namespace
}  // namespace vxscene::testing
