// The commands against the scene's parts as small fakes: each asks the part
// of the scene its family acts on for what it does, with its target and
// operands as the language gives them. What a scene of the core then does
// is tested with that scene (scenes/core/tests/SceneScriptingTest.cpp).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"
#include "scenes/script/tests/RecordingScene.h"
#include "scenes/script/tests/ScriptFixture.h"

namespace vxscene::script {
namespace {

using TCalls = std::vector<std::string>;

// The items of a list or dialog object.
class TItems final : public TItemObject {
 public:
  std::vector<std::string> Texts{"a", "b"};
  std::string ItemText(std::int32_t) const override { return {}; }
  std::int32_t ItemData(std::int32_t) const override { return 0; }
  void ClearItems() override { Texts.clear(); }
  void DeleteItem(std::int32_t i) override {
    if (i >= 0 && i < std::int32_t(Texts.size())) Texts.erase(Texts.begin() + i);
  }
  void AddItem(const std::string& text, std::int32_t data) override {
    Texts.push_back(text + std::to_string(data));
  }
};

// A flag already as asked is not set again (setting runs what it starts),
// except the activation of ShowAndActive; operand flags are set whatever
// they were; positions keep their low 16 bits.
TEST(ObjectCommands, EachAsksTheObjectsForItsChange) {
  using F = TObjectFlag;
  const struct {
    const char* Lines;
    std::vector<TObjectFlag> Before;
    TCalls Calls;
  } cases[] = {
      {"Show Ball", {}, {"SetObjectFlag Ball Visible 1"}},
      {"Show Ball", {F::Visible}, {}},
      {"Hide Ball\r\nHide Ball", {F::Visible}, {"SetObjectFlag Ball Visible 0"}},
      {"SwapVisible Ball", {F::Visible}, {"SetObjectFlag Ball Visible 0"}},
      {"Active Ball", {}, {"SetObjectFlag Ball Active 1"}},
      {"Deactive Ball", {F::Active}, {"SetObjectFlag Ball Active 0"}},
      {"Deactive Ball", {}, {}},
      {"SwapActive Ball", {}, {"SetObjectFlag Ball Active 1"}},
      {"ShowAndActive Ball", {F::Visible, F::Active}, {"SetObjectFlag Ball Active 1"}},
      {"ShowAndActive Ball", {}, {"SetObjectFlag Ball Visible 1", "SetObjectFlag Ball Active 1"}},
      {"MakeFloat Ball 1", {F::CanFloat}, {"SetObjectFlag Ball CanFloat 1"}},
      {"SwapFloat Ball", {}, {"SetObjectFlag Ball CanFloat 1"}},
      {"EnableEndEvent Ball 0", {}, {"SetObjectFlag Ball EndEvent 0"}},
      {"EnableOnClick Ball 0", {F::ClickEvent}, {"SetObjectFlag Ball ClickEvent 0"}},
      {"EnableCollide Ball 1", {}, {"SetObjectFlag Ball CollideEvent 1"}},
      {"SwapCollide Ball", {F::Collision}, {"SetObjectFlag Ball Collision 0"}},
      {"Die Ball", {}, {"ReleaseObject Ball"}},
      {"SetXPos Ball 70000", {}, {"SetObjectX Ball 4464"}},
      {"SetYPos Ball -70000", {}, {"SetObjectY Ball -4464"}},
      {"SetDib Ball 3", {}, {"SetObjectPicture Ball 3"}},
      {"PlayFrames Ball 5, 0", {}, {"PlayObjectFrames Ball 5 0"}},
      {"Float Ball", {}, {"FloatObject Ball"}},
  };
  for (const auto& c : cases) {
    TRecordingScene t;
    TAnimateObj* ball = t.Object("Ball");
    for (TObjectFlag flag : c.Before) t.Objects.SetObjectFlag(*ball, flag, true);
    t.Log.Calls.clear();
    t.Run(c.Lines);
    EXPECT_EQ(t.Log.Calls, c.Calls) << c.Lines;
  }
}

// Every command that acts on T asks nothing of the scene when T is nil,
// and the list and table commands ask nothing for an object of another
// kind.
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
  };
  for (const bool nil : {true, false}) {
    for (const char* line : lines) {
      const std::string text(line);
      const bool kindBound = text.starts_with("Clear") || text.starts_with("DeleteItem") ||
                             text.starts_with("AddItem") || text.starts_with("odf");
      if (!nil && !kindBound) continue;
      TRecordingScene t;
      const TAnimateObj* plain = t.Object("Plain");
      const std::int64_t handle = nil ? 0 : plain->Handle();
      t.Run(Lines({"AppVar $t Number", "$t := " + std::to_string(handle)}));
      t.Log.Calls.clear();
      t.Run(line);
      EXPECT_EQ(t.Log.Calls, TCalls{}) << (nil ? "nil: " : "plain object: ") << line;
    }
  }
}

// Item commands reach list objects only; PlayFrames asks the scene to play
// whatever the object, and the scene plays a dialog's lines.
TEST(ObjectCommands, ItemCommandsActOnListObjectsOnly) {
  TRecordingScene t;
  TItems list, dialog;
  t.Objects.Lists[t.Object("List")] = &list;
  t.Objects.Dialogs[t.Object("Dialog")] = &dialog;
  t.Run(Lines({"DeleteItem List 0", "AddItem List \"c\", 3", "PlayFrames Dialog 2, 0", "Clear Dialog",
               "DeleteItem Dialog 0", "AddItem Dialog \"d\", 4"}));
  EXPECT_EQ(list.Texts, (std::vector<std::string>{"b", "c3"}));
  EXPECT_EQ(dialog.Texts, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(t.Log.Calls, (TCalls{"PlayObjectFrames Dialog 2 0"}));
  t.Run("Clear List");
  EXPECT_TRUE(list.Texts.empty());
}

// r 0.25 gives 1 (0.5 rounds to even), just above gives 2, 0.75 gives 3.
TEST(ValueCommands, RandomRoundsTheSpreadHalfToEven) {
  const std::pair<double, double> cases[] = {{0, 1},    {0.25, 1},   {0.2501, 2}, {0.5, 2},
                                             {0.75, 3}, {0.7499, 2}, {0.99, 3}};
  for (auto [r, expected] : cases) {
    TRecordingScene t;
    t.Chance = [r] { return r; };
    TAnimateObj* ball = t.Object("Ball");
    t.Run(Lines({"AppVar $x Number", "Random $x 1, 3", "Random Ball.XPos 1, 3", "Random @Value1 1, 3"}));
    EXPECT_EQ(t.Number("$x"), expected) << r;
    EXPECT_EQ(t.Property(*ball, "XPos").Number, expected) << r;
    EXPECT_EQ(t.Value1, expected) << r;
  }
}

TEST(ValueCommands, ArraysThroughVariables) {
  TRecordingScene t;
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
  TRecordingScene t;
  TAnimateObj* ball = t.Object("Ball");
  const std::uint32_t picture = AddPictureReference(vxscene::testing::SolidPicture8(2, 2));
  const std::uint32_t block = AddBlockReference(GlobalAlloc(GMEM_MOVEABLE, 16));
  t.Run(Lines({"AppVar $p Number", "AppVar $d Number", "AppVar $o Number", "$p := " + std::to_string(picture),
               "$d := " + std::to_string(block), "$o := " + std::to_string(ball->Handle()), "FreeData $p",
               "FreeDib $d", "FreeDib $o", "FreeData $o"}));
  EXPECT_NE(FindPicture(picture), nullptr);
  EXPECT_NE(FindBlock(block), 0u);
  EXPECT_EQ(t.ScriptObject("Ball"), ball);
  t.Run(Lines({"FreeDib $p", "FreeData $d", "FreeDib $p", "FreeData $d"}));
  EXPECT_EQ(FindPicture(picture), nullptr);
  EXPECT_EQ(FindBlock(block), 0u);
}

TEST(EventCommands, CallOnClickOfAnotherObjectKeepsThisTheCaller) {
  TRecordingScene t;
  t.Run("AppVar $who Number");
  TAnimateObj* caller = t.Object("Caller");
  TAnimateObj* button = t.Object("Button");
  t.SetEventScript(*button, SEV_CLICK, "$who := THIS");
  t.SetEventScript(*caller, SEV_ACTION, "CallOnClick Button");
  t.RunEvent(*caller, SEV_ACTION);
  EXPECT_EQ(t.Number("$who"), caller->Handle());
}

TEST(EventCommands, RaiseEventAndExecute) {
  TRecordingScene t;
  TAnimateObj* ball = t.Object("Ball");
  t.Run(Lines({"RaiseEvent Ball 7, 8", "Execute Ball \"THIS.XPos := 9\""}));
  EXPECT_EQ(t.Log.Calls, (TCalls{"RaiseUserEvent Ball 7 8", "SetObjectProperty Ball 5 9 "}));
  EXPECT_EQ(t.Property(*ball, "XPos").Number, 9);
}

// A picture number is drawn when it names a picture with pixels; the scene
// takes a replacing picture for an entry it has, after which its number
// finds nothing.
TEST(DrawingCommands, PicturesByNumber) {
  vxheadless::Install();
  TRecordingScene t;
  t.Drawing.DibEntries = {0};
  const std::uint32_t keyed =
      AddPictureReference(vxscene::testing::AlphaPicture24(2, 2, RGB(255, 0, 0), 255));
  const std::uint32_t picture = AddPictureReference(vxscene::testing::SolidPicture8(2, 2, 7));
  const std::uint32_t empty = AddPictureReference(std::make_unique<TDib24Bits>());
  t.Run(Lines({"AppVar $p Number", "AppVar $k Number", "AppVar $e Number", "$p := " + std::to_string(picture),
               "$k := " + std::to_string(keyed), "$e := " + std::to_string(empty), "DrawDib $p 10, 11",
               "DrawDib $k 20, 21", "DrawDib $e 30, 31", "DrawDib NULL 40, 41", "ReplaceDib NULL 1, $k",
               "ReplaceDib NULL 0, 0", "ReplaceDib NULL 0, $p"}));
  EXPECT_EQ(t.Log.Calls, (TCalls{"DrawPicture 10 11", "DrawPicture 20 21", "ReplaceDib 0"}));
  EXPECT_EQ(FindPicture(picture), nullptr);
  EXPECT_NE(FindPicture(keyed), nullptr);
  FreePictureReference(keyed);
  FreePictureReference(empty);
}

TEST(TaskCommands, DataTaskParameterPacksTwoLow16Bits) {
  EXPECT_EQ(DataTaskParameter(3, 4), 262147);
  EXPECT_EQ(DataTaskParameter(-1, 2), 0x0002FFFF);
  EXPECT_EQ(std::uint32_t(DataTaskParameter(3, -1)), 0xFFFF0003u);
}

// The tasks the owner window was sent, a file task with its file name.
struct TSentTask {
  WPARAM Task;
  LPARAM Parameter;
  std::string FileName;
  bool operator==(const TSentTask&) const = default;
};
std::vector<TSentTask> sentTasks;

LRESULT TaskWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != DAM_QUEUETASK) return DefWindowProcW(window, message, wParam, lParam);
  const bool file = wParam == SCENETASK_LOADSCENE || wParam == SCENETASK_LOADSUBSCENE;
  sentTasks.push_back({wParam, file ? 0 : lParam, file ? reinterpret_cast<const char*>(lParam) : ""});
  return 0;
}

// Tasks go to the owner window as DAM_QUEUETASK: a file task with its file
// name, a data task with the low 16 bits of each operand.
TEST(TaskCommands, TasksGoToTheOwnerWindow) {
  vxheadless::Install();
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = TaskWindowProc;
  windowClass.lpszClassName = u"VxTaskOwner";
  RegisterClassW(&windowClass);
  TRecordingScene t;
  t.OwnerWindow = CreateWindowExW(0, u"VxTaskOwner", u"", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  sentTasks.clear();
  t.Run(Lines({"SetData NULL 3, 4", "SetSubData NULL -1, 2", "LoadScene \"next.dad\"",
               "LoadSubScene \"sub.dad\"", "ClearSubScene", "ScenePause", "SceneResume"}));
  EXPECT_EQ(sentTasks, (std::vector<TSentTask>{{SCENETASK_SETDATA, DataTaskParameter(3, 4), ""},
                                               {SCENETASK_SETSUBDATA, DataTaskParameter(-1, 2), ""},
                                               {SCENETASK_LOADSCENE, 0, "next.dad"},
                                               {SCENETASK_LOADSUBSCENE, 0, "sub.dad"},
                                               {SCENETASK_CLEARSUBSCENE, 0, ""},
                                               {SCENETASK_PAUSE, 0, ""},
                                               {SCENETASK_RESUME, 0, ""}}));
  DestroyWindow(t.OwnerWindow);
  UnregisterClassW(u"VxTaskOwner", 0);
}

TEST(ExecuteCode, BlankUnknownOrStoppedTextDoesNothing) {
  TRecordingScene t;
  TAnimateObj* ball = t.Object("Ball");
  for (const char* text : {"", "   ", "\r\n\t", "Jump Ball 3", "Ball.XPos := 5\r\nJump Ball 3"}) {
    ExecuteCode(&t, ball, text);
    EXPECT_EQ(t.Property(*ball, "XPos").Number, 0) << text;
  }
  ExecuteCode(nullptr, ball, "THIS.XPos := 5");
  t.Running = 0;
  ExecuteCode(&t, ball, "THIS.XPos := 5");
  EXPECT_EQ(t.Property(*ball, "XPos").Number, 0);
  t.Running = 1;
  ExecuteCode(&t, ball, "THIS.XPos := 5");
  EXPECT_EQ(t.Property(*ball, "XPos").Number, 5);
}

// A scene that leaves out the parts the families act on runs their
// commands as nothing and gives no value for their functions; the
// language's own commands and functions work as in any scene.
TEST(CommandFamilies, AFamilyTheSceneLeavesOutDoesNothing) {
  TRecordingScene t;
  t.LeaveOutLibraries();
  TAnimateObj* ball = t.Object("Ball");
  t.Objects.Focused = ball;
  t.Run(Lines({"AppVar $focus Number", "AppVar $width Number", "AppVar $cursors Number", "$focus := 9",
               "$width := 9", "$cursors := 9", "Show Ball", "Scroll NULL 1, 2", "LineTo NULL 3, 4",
               "HideCursor NULL", "PlaySound Ball 1, 2", "$focus := GetFocus()",
               "$width := DibTextWidth(\"abc\")", "$cursors := CursorCount()", "@Value1 := 5",
               "Ball.XPos := 6"}));
  EXPECT_EQ(t.Log.Calls, (TCalls{"SetSceneValue 78 5", "SetObjectProperty Ball 5 6 "}));
  EXPECT_EQ(t.Number("$focus"), 0);
  EXPECT_EQ(t.Number("$width"), 0);
  EXPECT_EQ(t.Number("$cursors"), 0);
}

}  // namespace
}  // namespace vxscene::script
