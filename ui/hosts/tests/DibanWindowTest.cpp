// The host control over a real player window: the commands it sends (seen
// through a recording sub-class) and the notifications it turns into events.
#include "ui/hosts/DibanWindow.h"

#include <array>
#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/vcl/forms/Screen.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/player/PlayerWindow.h"
#include "scenes/protocol/PlayerProtocol.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/PlayerRecorder.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxhosts {
namespace {

using namespace vxscene;
using le::Put16;
using le::Put32;

class DibanWindowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The host sub-classes the player's class, so the class must be registered before the host's
    // window is created.
    ASSERT_TRUE(RegisterPlayerWindowClass());
    host = Place<TDibanWindow>(form.get(), 0, 0, 200, 150);
    ShowForm();
    // The recorder needs the window's handle and therefore comes after ShowForm; messages sent
    // while the window was being created are not in its record.
    recorder = std::make_unique<PlayerRecorder>(host->Handle());
  }
  void TearDown() override {
    // The recorder hangs on the host's window, so it is released before the base class tears down.
    recorder.reset();
    KitTest::TearDown();
  }
  // Takes the player's own route: the message goes to the host's window, reaches Dispatch, and the
  // returned value is the Result set there.
  LRESULT Notify(UINT message, WPARAM wParam, const void* record) {
    return SendMessageW(host->Handle(), message, wParam, LPARAM(record));
  }
  TDibanWindow* host = nullptr;
  std::unique_ptr<PlayerRecorder> recorder;
};

TEST_F(DibanWindowTest, SpeedIsStoredAndSentOnlyWhenSet) {
  EXPECT_EQ(host->Speed(), 40);
  // Naming the same message as both ends limits the search to that one command. None is expected
  // yet, although Speed() already reports its initial 40.
  EXPECT_TRUE(recorder->Between(DAM_SETSPEED, DAM_SETSPEED).empty());
  host->SetSpeed(20);
  const auto sent = recorder->Between(DAM_SETSPEED, DAM_SETSPEED);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].WParam, 20u);
  EXPECT_EQ(host->Speed(), 20);
}

TEST_F(DibanWindowTest, PropertiesReadBackFromThePlayer) {
  host->SetTextAlignment(2);
  host->SetTextLayout(1);
  host->SetTextLayout(7);  // ignored by the player
  // The getters ask the player instead of a stored copy, which is why the layout reads 1 and not
  // the rejected 7.
  EXPECT_EQ(host->TextAlignment(), 2);
  EXPECT_EQ(host->TextLayout(), 1);
  host->SetRunning(true);
  EXPECT_TRUE(host->Running());
  host->SetRunning(false);
  EXPECT_FALSE(host->Running());
}

TEST_F(DibanWindowTest, LoadsAndRedrawsAScene) {
  TTempFolder folder;
  writer::TSceneDescription scene;
  writer::TObjectRecord background;
  background.TypeCode = SOT_BACKGROUND;
  background.Common.Width = 320;
  background.Common.Height = 240;
  background.ClassData = writer::BackgroundData({0x0000FF}, SCENE_VERSION4);
  scene.Objects.push_back(background);
  const std::string path = folder.Path("Scene.dad");
  ASSERT_TRUE(writer::WriteSceneFile(scene, path));
  host->LoadScene(path);
  host->Redraw();
  Pump();
  EXPECT_NE(host->GetBackDib(), 0);
  EXPECT_EQ(ShownAt(10, 10), 0xFF0000u);  // the background's colour, stored as BGR
  // The scene holds nothing but the background, so looking for id 5 must answer 0, the value for
  // no object.
  EXPECT_EQ(host->FindObject(5), 0u);
}

TEST_F(DibanWindowTest, ButtonNumbersAreSigned16Bit) {
  std::vector<int> ids;
  host->OnButtonEvent = [&](TPersistent*, std::int16_t id) { ids.push_back(id); };
  // Only the low word counts, read as signed: 0xFFFF becomes -1, and 0x1000A loses its high word
  // and becomes 0x000A, which is 10.
  Notify(DAN_BUTTONEVENT, 0xFFFF, nullptr);
  Notify(DAN_BUTTONEVENT, 0x1000A, nullptr);
  EXPECT_EQ(ids, (std::vector<int>{-1, 10}));
}

TEST_F(DibanWindowTest, MouseEventAnswersWhetherItWasProcessed) {
  // Seven packed bytes: the task first, then the id at offset 1 and the object at offset 3.
  std::array<BYTE, 7> record{mtDown};
  Put16(record.data() + 1, 7);
  Put32(record.data() + 3, 0x1234);
  // No handler is set yet, so the event must count as not processed.
  EXPECT_EQ(Notify(DAN_MOUSEEVENT, 0, record.data()), 0);
  TSceneObject seen = 0;
  host->OnMouseEvent = [&](TPersistent*, TMouseTask task, std::int16_t id, TSceneObject object,
                           bool& processed) {
    EXPECT_EQ(task, mtDown);
    EXPECT_EQ(id, 7);
    seen = object;
    processed = true;
  };
  EXPECT_EQ(Notify(DAN_MOUSEEVENT, 0, record.data()), 1);
  EXPECT_EQ(seen, 0x1234u);
}

TEST_F(DibanWindowTest, SetCursorFollowsTheDibCursorSetting) {
  // Cursor number 0 stands for the arrow, and the answer 1 says the host has set the cursor.
  EXPECT_EQ(Notify(DAN_SETCURSOR, 0, nullptr), 1);
  EXPECT_EQ(host->Cursor(), crArrow);
  EXPECT_EQ(Notify(DAN_SETCURSOR, WPARAM(crCross), nullptr), 1);
  EXPECT_EQ(host->Cursor(), crCross);
  host->SetUseDibCursor(true);
  EXPECT_EQ(recorder->Between(DAM_USEDIBCURSOR, DAM_USEDIBCURSOR).back().WParam, 1u);
  // The same message that chose the arrow before is now answered 0, and the cross from the
  // previous step stays.
  EXPECT_EQ(Notify(DAN_SETCURSOR, 0, nullptr), 0);
  EXPECT_EQ(host->Cursor(), crCross);
}

TEST_F(DibanWindowTest, UserEventRecordIsRead) {
  std::array<BYTE, 12> user{};
  Put32(user.data(), 9);
  // -3 is stored as its 32-bit pattern 0xFFFFFFFD and must come back signed.
  Put32(user.data() + 4, std::uint32_t(-3));
  Put32(user.data() + 8, 13);
  // 64-bit elements hold both the unsigned object and the signed parameters without changing a
  // value.
  std::array<std::int64_t, 3> seen{};
  host->OnUserEvent = [&](TPersistent*, TSceneObject object, std::int32_t a, std::int32_t b) {
    seen = {object, a, b};
  };
  Notify(DAN_USEREVENT, 0, user.data());
  EXPECT_EQ(seen, (std::array<std::int64_t, 3>{9, -3, 13}));
}

// The id text of a track record ends at its NUL or at the end of its field.
TEST_F(DibanWindowTest, TrackTextIsBoundedByItsField) {
  struct Case {
    std::size_t textLength;
    std::size_t expected;
  };
  // The lengths cover a short text, one whose NUL is the field's last byte, and one that fills the
  // field with no NUL at all.
  for (const Case& c : {Case{5, 5}, Case{255, 255}, Case{256, 256}}) {
    // Sides, text field and 16 more bytes; since those are filled with x too, reading past the
    // field would make the id longer than 256.
    std::array<BYTE, 16 + 256 + 16> record{};
    record.fill('x');  // no NUL after the field either
    for (int side = 0; side < 4; ++side) Put32(record.data() + 4 * side, std::uint32_t(side + 1));
    // For length 256 the NUL would fall at offset 272, outside the field, so none is written.
    if (c.textLength < 256) record[16 + c.textLength] = 0;
    std::string id;
    RECT rect{};
    host->OnTrack = [&](TPersistent*, const RECT& r, const std::string& text) {
      rect = r;
      id = text;
    };
    Notify(DAN_TRACK, 0, record.data());
    EXPECT_EQ(id.size(), c.expected);
    // The sides were stored as 1, 2, 3, 4 in the order left, top, right, bottom, so right must be
    // 3.
    EXPECT_EQ(rect.right, 3);
  }
}

}  // namespace
}  // namespace vxhosts
