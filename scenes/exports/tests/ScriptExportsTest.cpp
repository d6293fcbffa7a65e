/*
 * Checks the script exports by direct calls on a test scene, and the player window's handling of
 * typed keys. The fixture gives each of its tests a fresh running scene with one object, "Ball",
 * which the tests change directly and read through the exports, or the other way round. Buffers
 * are filled with a marker byte first, so that missing writes and writes past the end both show.
 * The last test uses no fixture: it makes a real player window and sends it messages.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/exports/ScriptExports.h"
#include "scenes/player/AnimatorWndObj.h"
#include "scenes/player/PlayerWindow.h"
#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/ScriptValues.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene {
namespace {

using vxscene::testing::TTestScene;

// The codes are looked up by name during static initialization, so the property table must be
// usable before main starts.
const int kXPos = PropertyCode("XPos");
const int kName = PropertyCode("Name");
const int kInfo = PropertyCode("Info");

// An object whose Tag reads back as a fraction, for the rounding of DAGet;
// its type code and cursor are set here as a record would give them.
class TFractionObject final : public TAnimateObj {
 public:
  using TAnimateObj::CursorIndex;
  using TAnimateObj::TypeCode;
  double Fraction = 0;
  // Only Tag is replaced; other codes still reach the base class, so Name, Info and XPos behave as
  // on an ordinary object.
  TPropValue GetProp(int code) const override {
    if (code == PropertyCode("Tag")) return {kPropNumber, Fraction, {}};
    return TAnimateObj::GetProp(code);
  }
};

class ScriptExportsTest : public ::testing::Test {
 protected:
  // The script engine must be set before a test runs script text through the scene.
  ScriptExportsTest() {
    vxheadless::Install();
    t_.Scene.SetScriptEngine(&script::SceneScriptEngine());
    t_.Scene.SetRunning(true);
    auto ball = std::make_unique<TFractionObject>();
    ball->Name = "Ball";
    ball_ = t_.Add(std::move(ball));
  }
  TTestScene t_;
  // Not owned: the object was moved into the test scene, and this pointer is kept so that tests
  // can reach its fields.
  TFractionObject* ball_;
};

TEST_F(ScriptExportsTest, TheObjectInformationRecordIsByteExact) {
  ball_->ParentName = "Group";
  ball_->Info = "info";
  ball_->Level = -2;
  ball_->Collision = 1;
  ball_->Active = 0;
  ball_->Visible = 1;
  ball_->DibID = 3;
  ball_->TypeCode = 26;
  ball_->XPos = -300;
  ball_->YPos = 400;
  ball_->SetDrawMode(4);
  ball_->OriginX = 5, ball_->OriginY = 6;
  ball_->FlipX = -1, ball_->FlipY = 1;
  ball_->Opacity = 70;
  ball_->Width = 640, ball_->Height = 48;
  ball_->CanFloat = 1, ball_->Sensitive = 1, ball_->SetFixed(1);
  ball_->Tag = -123456;
  ball_->Container = 1;
  ball_->CursorIndex = 9;
  // Starts as zeros, so bytes not set below must be zero in the record too, among them the picture
  // reference at 773, as Ball has no picture.
  std::array<BYTE, 810> expected{};
  std::memcpy(&expected[0], "Group", 5);
  std::memcpy(&expected[256], "Ball", 4);
  std::memcpy(&expected[512], "info", 4);
  // Offset and value of the 16-bit fields. Negative values check the two's complement form: -300
  // is 0xFED4, stored as D4 FE.
  const std::pair<std::size_t, std::int16_t> words[] = {{768, -2}, {778, 3},   {781, -300}, {783, 400},
                                                        {786, 5},  {788, 6},   {790, -1},   {792, 1},
                                                        {794, 70}, {796, 640}, {798, 48},   {808, 9}};
  for (auto [offset, value] : words) le::Put16(&expected[offset], std::uint16_t(value));
  expected[770] = 1, expected[771] = 0, expected[772] = 1, expected[777] = 1;
  expected[780] = 26, expected[785] = 4, expected[800] = 1, expected[801] = 1, expected[802] = 1,
  expected[807] = 1;
  le::Put32(&expected[803], std::uint32_t(-123456));
  // Two bytes longer than the record, so that a write past byte 809 would change the 0xEE markers.
  std::array<BYTE, 812> record;
  record.fill(0xEE);
  DAGetObjectInfo(ball_->Handle(), record.data());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), record.begin()));
  EXPECT_EQ(record[810], 0xEE);
  EXPECT_EQ(record[811], 0xEE);
}

TEST_F(ScriptExportsTest, TheRecordCutsNamesAndNamesThePicture) {
  // 300 characters do not fit the 256-byte field: 255 are kept, and reading it as a C string must
  // stop at byte 511, just before Info.
  ball_->Name = std::string(300, 'n');
  ball_->TakePicture(t_.Scene.GetDib(t_.AddPicture(vxscene::testing::SolidPicture8(2, 2))));
  std::array<BYTE, 810> record;
  record.fill(0xEE);
  DAGetObjectInfo(ball_->Handle(), record.data());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[256])), std::string(255, 'n'));
  // The number in the record is a reference that must lead back to the very picture the object
  // holds.
  EXPECT_EQ(script::FindPicture(le::Get32(&record[773])), ball_->Picture());
  record.fill(0xEE);
  // Handle 0 names no object, so the buffer must keep its marker.
  DAGetObjectInfo(0, record.data());
  EXPECT_EQ(record[0], 0xEE);
}

TEST_F(ScriptExportsTest, DAGetRoundsHalfToEven) {
  // The halves separate this rule from rounding away from zero, which would give 3 for 2.5 and -3
  // for -2.5.
  const std::pair<double, std::int32_t> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {-0.5, 0}};
  const int tag = PropertyCode("Tag");
  for (auto [fraction, expected] : cases) {
    ball_->Fraction = fraction;
    EXPECT_EQ(DAGet(ball_->Handle(), tag), expected) << fraction;
    EXPECT_EQ(DAGetName("ball", &t_.Scene, tag), expected) << fraction;
  }
  EXPECT_EQ(DAGet(ball_->Handle(), kName), 0);
  EXPECT_EQ(DAGet(0, kXPos), 0);
  EXPECT_EQ(DAGetName("Ball", nullptr, kXPos), 0);
  EXPECT_EQ(DAGetName(nullptr, &t_.Scene, kXPos), 0);
}

TEST_F(ScriptExportsTest, SetAndGetPropertiesAndTexts) {
  DASet(ball_->Handle(), kXPos, 12, "");
  EXPECT_EQ(ball_->XPos, 12);
  DASetName("BALL", &t_.Scene, kInfo, 0, "hello");
  EXPECT_EQ(ball_->Info, "hello");
  // The code travels as 16 bits.
  DASet(ball_->Handle(), kXPos + 0x10000, 13, "");
  EXPECT_EQ(ball_->XPos, 13);
  DASet(0, kXPos, 14, "");
  DASetName("Nobody", &t_.Scene, kXPos, 14, "");
  EXPECT_EQ(ball_->XPos, 13);

  // Longer than the 256 bytes an export may write, so that the byte at index 256 can show an
  // overrun.
  char buffer[300];
  std::memset(buffer, 'x', sizeof buffer);
  DAGetStr(ball_->Handle(), kInfo, buffer);
  EXPECT_STREQ(buffer, "hello");
  DAGetStr(ball_->Handle(), kXPos, buffer);
  EXPECT_STREQ(buffer, "");
  // Old content makes sure that an unknown name empties the buffer and does not merely leave it
  // alone.
  std::strcpy(buffer, "stale");
  DAGetStrName("Nobody", &t_.Scene, kInfo, buffer);
  EXPECT_STREQ(buffer, "");
  // At most 255 characters and a NUL.
  ball_->Info = std::string(400, 'i');
  std::memset(buffer, 'x', sizeof buffer);
  DAGetStrName("Ball", &t_.Scene, kInfo, buffer);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(buffer[256], 'x');
}

TEST_F(ScriptExportsTest, VariablesOfTheSceneAndTheApplication) {
  // The variables are declared in one call and read by later ones, so they must outlive the script
  // text that made them.
  ExecuteCodeExport(&t_.Scene, 0, "AppVar $n Number\r\nAppVar $s String\r\n$n := 2.5\r\n$s := \"text\"");
  EXPECT_EQ(DAGetVar(&t_.Scene, "$N"), 2);
  char buffer[300];
  DAGetVarStr(&t_.Scene, "$s", buffer);
  EXPECT_STREQ(buffer, "text");
  DAGetVarStr(&t_.Scene, "$n", buffer);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(DAGetVar(&t_.Scene, "$s"), 0);
  // Both writes have the wrong type for their variable and must change nothing, as the reads after
  // them show.
  DASetVar(&t_.Scene, "$s", 5);
  DASetVarStr(&t_.Scene, "$n", "5");
  DAGetVarStr(&t_.Scene, "$s", buffer);
  EXPECT_STREQ(buffer, "text");
  EXPECT_EQ(DAGetVar(&t_.Scene, "$n"), 2);
  DASetVar(&t_.Scene, "$n", 9);
  // The export passes on all 400 characters; the cut to 255 happens when the text is copied out.
  DASetVarStr(&t_.Scene, "$s", std::string(400, 'a').c_str());
  EXPECT_EQ(DAGetVar(&t_.Scene, "$n"), 9);
  DAGetVarStr(&t_.Scene, "$s", buffer);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(DAGetVar(&t_.Scene, "$missing"), 0);
  EXPECT_EQ(DAGetVar(nullptr, "$n"), 0);
  DASetVar(nullptr, "$n", 1);
}

TEST_F(ScriptExportsTest, ExecuteCodeWithBlankOrUnknownTextDoesNothing) {
  // In the last text the first line alone would be valid. XPos must still be 0, so an unknown
  // command anywhere keeps the whole text from running.
  for (const char* text : {"", "  \t ", "Teleport Ball 3", "Ball.XPos := 7\r\nTeleport Ball 3"}) {
    ExecuteCodeExport(&t_.Scene, ball_->Handle(), text);
    EXPECT_EQ(ball_->XPos, 0) << text;
  }
  ExecuteCodeExport(&t_.Scene, ball_->Handle(), nullptr);
  ExecuteCodeExport(nullptr, ball_->Handle(), "THIS.XPos := 7");
  // The same text with a scene does run, so the line itself is valid script.
  ExecuteCodeExport(&t_.Scene, ball_->Handle(), "THIS.XPos := 7");
  EXPECT_EQ(ball_->XPos, 7);
}

// Keys typed into a player window reach the objects as keys; no host path
// hands typed text to the script engine.
TEST(TypedText, IsNeverRunAsScript) {
  vxheadless::Install();
  ASSERT_TRUE(RegisterPlayerWindowClass());
  const HWND window =
      CreateWindowExW(0, kPlayerClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0, nullptr);
  TAnimatorWndObj* player = FindPlayer(window);
  ASSERT_NE(player, nullptr);
  auto object = std::make_unique<TAnimateObj>();
  object->Name = "Box";
  object->AcceptKeys();
  // The scene's Add takes a plain pointer, so the unique_ptr must let go of the object first.
  TAnimateObj* box = object.release();
  box->SetAnimator(&player->MainScene);
  player->MainScene.Add(box);
  // Without the focus the typed characters would not be aimed at Box, and the test would prove
  // little.
  player->MainScene.SetFocusObject(box);
  SendMessageW(window, DAM_RUN, 1, 0);
  for (char c : std::string("THIS.XPos := 99\r")) SendMessageW(window, WM_CHAR, WPARAM(c), 0);
  // Return is sent as a key press as well as the '\r' character above, so both ways of ending a
  // line are tried.
  SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
  // A tick gives work that the player puts off until then its chance to run before XPos is
  // checked.
  SendMessageW(window, DAM_TICK, 0, 0);
  EXPECT_EQ(box->XPos, 0);
  SendMessageW(window, DAM_RUN, 0, 0);
  DestroyWindow(window);
  vxheadless::PumpMessages();
}

}  // namespace
}  // namespace vxscene
