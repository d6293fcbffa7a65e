#include <gtest/gtest.h>

#include "graphics/dib/DibObj.h"
#include "platform/base/GlobalMemory.h"
#include "platform/headless/Headless.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneEntries.h"
#include "scenes/core/ScriptedObjects.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/player/AnimatorWndObj.h"
#include "scenes/player/PlayerWindow.h"
#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"
#include "scenes/script/tests/ScriptFixture.h"
#include "testsupport/scenes/RecordingHost.h"

namespace vxscene::script {
namespace {

using vxscene::testing::TRecordingHost;
using vxscene::testing::TTestScene;

class TListObject final : public TAnimateObj, public TItemObject {
 public:
  explicit TListObject(BYTE type) { TypeCode = type; }
  std::vector<std::string> Texts{"a", "b"};
  std::string Played;
  std::string ItemText(std::int32_t) const override { return {}; }
  std::int32_t ItemData(std::int32_t) const override { return 0; }
  void ClearItems() override { Texts.clear(); }
  void DeleteItem(std::int32_t i) override {
    if (i >= 0 && i < std::int32_t(Texts.size())) Texts.erase(Texts.begin() + i);
  }
  void AddItem(const std::string& text, std::int32_t data) override {
    Texts.push_back(text + std::to_string(data));
  }
  void PlayLines(std::int32_t a, std::int32_t b) override {
    Played = std::to_string(a) + ".." + std::to_string(b);
  }
};

TEST(ObjectCommands, EachChangesItsTarget) {
  struct TCase {
    const char* Line;
    std::function<void(TAnimateObj&)> Before;
    std::function<bool(const TAnimateObj&)> Holds;
  } cases[] = {
      {"Show Ball", [](TAnimateObj& o) { o.Visible = 0; },
       [](const TAnimateObj& o) { return o.Visible == 1; }},
      {"SwapVisible Ball", nullptr, [](const TAnimateObj& o) { return o.Visible == 0; }},
      {"Deactive Ball", nullptr, [](const TAnimateObj& o) { return o.Active == 0; }},
      {"Active Ball", [](TAnimateObj& o) { o.Active = 0; },
       [](const TAnimateObj& o) { return o.Active == 1; }},
      {"SwapActive Ball", nullptr, [](const TAnimateObj& o) { return o.Active == 0; }},
      {"Die Ball", nullptr, [](const TAnimateObj& o) { return o.Visible == 0; }},
      {"ShowAndActive Ball", [](TAnimateObj& o) { o.Visible = o.Active = 0; },
       [](const TAnimateObj& o) { return o.Visible && o.Active; }},
      {"SetXPos Ball 70000", nullptr, [](const TAnimateObj& o) { return o.XPos == 4464; }},
      {"SetYPos Ball -70000", nullptr, [](const TAnimateObj& o) { return o.YPos == -4464; }},
      {"MakeFloat Ball 1", nullptr, [](const TAnimateObj& o) { return o.CanFloat == 1; }},
      {"SwapFloat Ball", nullptr, [](const TAnimateObj& o) { return o.CanFloat == 1; }},
      {"EnableEndEvent Ball 0", nullptr, [](const TAnimateObj& o) { return o.EnableEndEvent == 0; }},
      {"EnableOnClick Ball 0", nullptr, [](const TAnimateObj& o) { return o.EnableClickEvent == 0; }},
      {"EnableCollide Ball 0", nullptr, [](const TAnimateObj& o) { return o.EnableCollideEvent == 0; }},
      {"SwapCollide Ball", nullptr, [](const TAnimateObj& o) { return o.Collision == 1; }},
      {"SetDib Ball 0", nullptr, [](const TAnimateObj& o) { return o.Dib != nullptr; }},
      {"Ball.XPos := 12", nullptr, [](const TAnimateObj& o) { return o.XPos == 12; }},
      {"Float Ball", [](TAnimateObj& o) { o.CanFloat = 1; },
       [](const TAnimateObj& o) { return o.Pressed == 1 && o.DragX == 2 && o.DragY == 2; }},
  };
  vxheadless::Install();
  for (const TCase& c : cases) {
    TScriptScene t;
    t.AddPicture(vxscene::testing::SolidPicture8(4, 4));
    TAnimateObj* ball = t.Object("Ball");
    if (c.Before) c.Before(*ball);
    t.Run(c.Line);
    EXPECT_TRUE(c.Holds(*ball)) << c.Line;
  }
}

// Every command that acts on T leaves the scene alone when T is nil, and
// the type-bound commands leave an object of another type alone.
TEST(ObjectCommands, ANilOrUnsuitableTargetIsANoOp) {
  const char* lines[] = {
      "Show $t",
      "Hide $t",
      "SwapVisible $t",
      "Active $t",
      "Deactive $t",
      "SwapActive $t",
      "Die $t",
      "ShowAndActive $t",
      "SetXPos $t 5",
      "SetYPos $t 5",
      "SetDib $t 0",
      "PlayFrames $t 1, 2",
      "MakeFloat $t 1",
      "SwapFloat $t",
      "EnableEndEvent $t 0",
      "EnableOnClick $t 0",
      "EnableCollide $t 0",
      "SwapCollide $t",
      "Bury $t",
      "NewFrom $t",
      "MoveFront $t",
      "MoveBack $t",
      "MoveAbove $t 0",
      "MoveBelow $t 0",
      "Float $t",
      "Clear $t",
      "DeleteItem $t 0",
      "AddItem $t \"x\", 1",
      "odfAppendBlank $t",
      "odfInsertBlank $t",
      "odfFlush $t",
      "CallOnClick $t",
      "PlayFrames $t 5, 0",
  };
  struct TTarget {
    const char* Name;
    BYTE Type;  // 0: no object at all
    bool ListCommandsOnly;
  } targets[] = {
      {"nil", 0, false}, {"picture object", SOT_DIBDRAW, true}, {"group-typed list", SOT_GROUP, true}};
  vxheadless::Install();
  for (const TTarget& target : targets) {
    for (const char* line : lines) {
      const std::string text(line);
      const bool typeBound = text.starts_with("Clear") || text.starts_with("DeleteItem") ||
                             text.starts_with("AddItem") || text.starts_with("odf") ||
                             text.starts_with("PlayFrames");
      if (target.ListCommandsOnly && !typeBound) continue;
      TScriptScene t;
      auto* list = t.Add(std::make_unique<TListObject>(target.Type));
      list->Name = "L";
      const double handle = target.Type ? list->Handle : 0;
      t.Run(Lines({"AppVar $t Number", "$t := " + std::to_string(std::int64_t(handle)), line}));
      t.Scene.Step();
      EXPECT_EQ(t.Scene.Count, 1) << target.Name << ": " << line;
      EXPECT_EQ(list->Texts.size(), 2u) << target.Name << ": " << line;
      EXPECT_EQ(list->Played, "") << target.Name << ": " << line;
      EXPECT_EQ(list->XPos, 0) << target.Name << ": " << line;
      EXPECT_EQ(list->Visible, 1) << target.Name << ": " << line;
    }
  }
}

TEST(ObjectCommands, ListAndDialogCommandsActOnTheirTypes) {
  vxheadless::Install();
  TScriptScene t;
  auto* list = t.Add(std::make_unique<TListObject>(kListType));
  list->Name = "List";
  auto* dialog = t.Add(std::make_unique<TListObject>(kDialogType));
  dialog->Name = "Dialog";
  t.Run(Lines({"DeleteItem List 0", "AddItem List \"c\", 3", "PlayFrames Dialog 2, 0", "Clear Dialog"}));
  EXPECT_EQ(list->Texts, (std::vector<std::string>{"b", "c3"}));
  EXPECT_EQ(dialog->Played, "2..0");
  EXPECT_EQ(dialog->Texts.size(), 2u);
  t.Run("Clear List");
  EXPECT_TRUE(list->Texts.empty());
}

TEST(ObjectCommands, HideOfAHiddenObjectRunsNoSecondHideEvent) {
  vxheadless::Install();
  TScriptScene t;
  t.Run("AppVar $hides Number");
  TAnimateObj* ball = t.Object("Ball");
  TTestScene::SetEvent(*ball, SEV_HIDE, "$hides := $hides + 1");
  ball->Prepare();
  t.Run(Lines({"Hide Ball", "Hide Ball"}));
  EXPECT_EQ(t.Number("$hides"), 1);
  EXPECT_EQ(ball->Visible, 0);
}

TEST(ObjectCommands, PlayFramesFiveToZeroPlaysBackToOne) {
  vxheadless::Install();
  TScriptScene t;
  auto movie = std::make_unique<TDibMovieObj>();
  movie->Name = "Movie";
  const int picture = t.AddPicture(vxscene::testing::SolidPicture8(60, 10));
  movie->DibID = std::int16_t(picture);
  movie->Dib = t.Scene.GetDib(picture);
  movie->MaxFrames = 6;
  movie->Height = 10;
  movie->Speed = 1;
  TDibMovieObj* added = t.Add(std::move(movie));
  added->Prepare();
  t.Run("PlayFrames Movie 5, 0");
  std::vector<int> frames{added->Frame};
  for (int i = 0; i < 4; ++i) {
    added->Step();
    frames.push_back(added->Frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{5, 4, 3, 2, 1}));
  t.Run("PlayFrames Movie 0, 3");
  EXPECT_EQ(added->Frame, 1);
}

// r 0.25 gives 1 (0.5 rounds to even), just above gives 2, 0.75 gives 3.
TEST(ValueCommands, RandomRoundsTheSpreadHalfToEven) {
  const std::pair<double, double> cases[] = {{0, 1},    {0.25, 1},   {0.2501, 2}, {0.5, 2},
                                             {0.75, 3}, {0.7499, 2}, {0.99, 3}};
  vxheadless::Install();
  for (auto [r, expected] : cases) {
    TScriptScene t;
    t.NextRandom = r;
    TAnimateObj* ball = t.Object("Ball");
    t.Run(Lines({"AppVar $x Number", "Random $x 1, 3", "Random Ball.XPos 1, 3", "Random @Value1 1, 3"}));
    EXPECT_EQ(t.Number("$x"), expected) << r;
    EXPECT_EQ(ball->XPos, expected) << r;
    EXPECT_EQ(t.Scene.Value1, expected) << r;
  }
}

TEST(ValueCommands, ArraysThroughVariables) {
  vxheadless::Install();
  TScriptScene t;
  t.Run(Lines({"AppVar $b Number", "AppVar $i Number", "AppVar $r Number", "$b := NewByteArray(2)",
               "$i := NewIntArray(2)", "SetArray $b 1, 300", "SetArray $i 1, 70000", "SetArray $i 2, 5",
               "$r := Array($b, 1) + Array($i, 1)", "FreeArray $b", "FreeArray $b"}));
  EXPECT_EQ(t.Number("$r"), 44 + 70000);
  EXPECT_EQ(FindArray(std::uint32_t(t.Number("$b"))), nullptr);
  ASSERT_NE(FindArray(std::uint32_t(t.Number("$i"))), nullptr);
  EXPECT_EQ(FindArray(std::uint32_t(t.Number("$i")))->Elements, (std::vector<std::int32_t>{0, 70000}));
}

// Only numbers of the kind the command frees are freed, each once.
TEST(ValueCommands, FreeCommandsGoThroughTheReferenceTable) {
  vxheadless::Install();
  TScriptScene t;
  TAnimateObj* ball = t.Object("Ball");
  const std::uint32_t picture = AddPictureReference(vxscene::testing::SolidPicture8(2, 2));
  const std::uint32_t block = AddBlockReference(GlobalAlloc(GMEM_MOVEABLE, 16));
  t.Run(Lines({"AppVar $p Number", "AppVar $d Number", "AppVar $o Number", "$p := " + std::to_string(picture),
               "$d := " + std::to_string(block), "$o := " + std::to_string(ball->Handle), "FreeData $p",
               "FreeDib $d", "FreeDib $o", "FreeData $o"}));
  EXPECT_NE(FindPicture(picture), nullptr);
  EXPECT_NE(FindBlock(block), 0u);
  EXPECT_EQ(t.Scene.FindObject("Ball"), ball);
  t.Run(Lines({"FreeDib $p", "FreeData $d", "FreeDib $p", "FreeData $d"}));
  EXPECT_EQ(FindPicture(picture), nullptr);
  EXPECT_EQ(FindBlock(block), 0u);
}

TEST(EventCommands, CallOnClickOfAnotherObjectKeepsThisTheCaller) {
  vxheadless::Install();
  TScriptScene t;
  t.Run("AppVar $who Number");
  TAnimateObj* caller = t.Object("Caller");
  TAnimateObj* button = t.Object("Button");
  TTestScene::SetEvent(*button, SEV_CLICK, "$who := THIS");
  TTestScene::SetEvent(*caller, SEV_ACTION, "CallOnClick Button");
  button->Prepare();
  caller->Prepare();
  caller->RunEvent(SEV_ACTION);
  EXPECT_EQ(t.Number("$who"), caller->Handle);
}

TEST(EventCommands, RaiseEventAndExecute) {
  vxheadless::Install();
  TScriptScene t;
  TAnimateObj* ball = t.Object("Ball");
  TRecordingHost host;
  t.Scene.Host = &host;
  t.Run(Lines({"RaiseEvent Ball 7, 8", "Execute Ball \"THIS.XPos := 9\""}));
  EXPECT_EQ(host.ValuesOf("UserEvent"),
            (std::vector<std::vector<std::int32_t>>{{std::int32_t(ball->Handle), 7, 8}}));
  EXPECT_EQ(ball->XPos, 9);
}

TEST(SceneCommands, ViewPenAndPictures) {
  vxheadless::Install();
  TScriptScene t;
  t.Scene.SetSceneSize(200, 100);
  TTestScene direct;
  direct.Scene.SetSceneSize(200, 100);
  direct.Scene.ScrollBy(5, 6);
  t.AddPicture(vxscene::testing::SolidPicture8(1, 1));
  const std::uint32_t keyed =
      AddPictureReference(vxscene::testing::AlphaPicture24(2, 2, RGB(255, 0, 0), 255));
  const std::uint32_t picture = AddPictureReference(vxscene::testing::SolidPicture8(2, 2, 7));
  t.Run(Lines({"Scroll NULL 5, 6", "MoveTo NULL 3, 4", "SetGraph NULL 255, 2", "SetGraphOpacity NULL 50",
               "AppVar $p Number", "AppVar $k Number", "$p := " + std::to_string(picture),
               "$k := " + std::to_string(keyed), "DrawDib $p 10, 11", "DrawDib $k 20, 21",
               "ReplaceDib NULL 1, $p", "ReplaceDib NULL 0, $p"}));
  EXPECT_EQ(t.Scene.ScrollX, direct.Scene.ScrollX);
  EXPECT_EQ(t.Scene.ScrollY, direct.Scene.ScrollY);
  EXPECT_EQ(t.Scene.PenX, 3);
  EXPECT_EQ(t.Scene.PenY, 4);
  EXPECT_EQ(t.Scene.PenColor, 255u);
  EXPECT_EQ(t.Scene.PenWidth, 2);
  EXPECT_EQ(t.Scene.PenOpacity, 50);
  EXPECT_EQ(t.Scene.BackBuffer->GetPixelEx(10, 11), RGB(7, 7, 7));
  EXPECT_GE(GetRValue(t.Scene.BackBuffer->GetPixelEx(20, 21)), 250);
  // The scene took the picture: its number finds nothing now.
  EXPECT_EQ(FindPicture(picture), nullptr);
  ASSERT_NE(t.Scene.GetDib(0), nullptr);
  EXPECT_EQ(t.Scene.GetDib(0)->Width, 2);
}

// The line starts at the pen position, which does not move.
TEST(SceneCommands, SmoothLineToDrawsFromThePen) {
  vxheadless::Install();
  TScriptScene t;
  t.Scene.BackBuffer->Bar(0, 0, 64, 48, RGB(255, 255, 255));
  t.Run(Lines({"MoveTo NULL 4, 10", "SetGraph NULL 0, 1", "SmoothLineTo NULL 40, 10"}));
  EXPECT_EQ(t.Scene.PenX, 4);
  EXPECT_EQ(t.Scene.BackBuffer->GetPixelEx(20, 10), RGB(0, 0, 0));
  EXPECT_EQ(t.Scene.BackBuffer->GetPixelEx(20, 20), RGB(255, 255, 255));
}

// A sound named by text, else by number, queued for the owner with its tag.
TEST(SoundCommands, PlaySoundQueuesForTheOwner) {
  vxheadless::Install();
  TScriptScene t;
  auto* sound = new TSoundEntry(&t.Scene);
  sound->Name = "Ding";
  sound->Data = vxscene::testing::SilentWaveBlock(10);
  t.Scene.Sounds.Add(sound);
  TAnimateObj* ball = t.Object("Ball");
  t.Run(Lines({"PlaySound Ball \"ding\", 5", "PlaySound Ball 0, 6", "PlaySound Ball \"none\", 7",
               "PlaySound Ball 3, 8"}));
  ASSERT_EQ(t.Scene.SoundQueue.size(), 2u);
  EXPECT_EQ(t.Scene.SoundQueue[0].Tag, 5);
  EXPECT_EQ(t.Scene.SoundQueue[0].Owner.Get(), ball);
  EXPECT_EQ(t.Scene.SoundQueue[0].Entry, sound);
  EXPECT_EQ(t.Scene.SoundQueue[1].Tag, 6);
}

TEST(TaskCommands, DataTaskParameterPacksTwoLow16Bits) {
  EXPECT_EQ(DataTaskParameter(3, 4), 262147);
  EXPECT_EQ(DataTaskParameter(-1, 2), 0x0002FFFF);
  EXPECT_EQ(std::uint32_t(DataTaskParameter(3, -1)), 0xFFFF0003u);
}

// Tasks go to the owner window as DAM_QUEUETASK and wait there for the end
// of the frame.
TEST(TaskCommands, TasksReachThePlayerQueue) {
  vxheadless::Install();
  ASSERT_TRUE(RegisterPlayerWindowClass());
  const HWND window = CreateWindowExW(0, kPlayerClassName, u"", WS_POPUP, 0, 0, 320, 240, 0, 0, 0, nullptr);
  TAnimatorWndObj* player = FindPlayer(window);
  ASSERT_NE(player, nullptr);
  TDibAnimator& scene = player->MainScene;
  scene.SetRunning(true);
  ExecuteCode(&scene.Scripting, nullptr,
              Lines({"SetData NULL 3, 4", "SetSubData NULL -1, 2", "LoadScene \"next.dad\"",
                     "LoadSubScene \"sub.dad\"", "ClearSubScene", "ScenePause", "SceneResume"}));
  ASSERT_EQ(player->Tasks.size(), 7u);
  const auto& tasks = player->Tasks;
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
  scene.SetRunning(false);
  DestroyWindow(window);
  vxheadless::PumpMessages();
}

TEST(ExecuteCode, BlankUnknownOrStoppedTextDoesNothing) {
  vxheadless::Install();
  TScriptScene t;
  TAnimateObj* ball = t.Object("Ball");
  for (const char* text : {"", "   ", "\r\n\t", "Jump Ball 3", "Ball.XPos := 5\r\nJump Ball 3"}) {
    ExecuteCode(&t.Scene.Scripting, ball, text);
    EXPECT_EQ(ball->XPos, 0) << text;
  }
  ExecuteCode(nullptr, ball, "THIS.XPos := 5");
  t.Scene.SetRunning(false);
  ExecuteCode(&t.Scene.Scripting, ball, "THIS.XPos := 5");
  EXPECT_EQ(ball->XPos, 0);
  t.Scene.SetRunning(true);
  ExecuteCode(&t.Scene.Scripting, ball, "THIS.XPos := 5");
  EXPECT_EQ(ball->XPos, 5);
}

}  // namespace
}  // namespace vxscene::script
