/*
 * Runs a scene frame by frame and checks what Step and Draw do and in which order, along with the
 * input, scrolling, deletion and scene values that act between frames. Step does the timed work
 * and runs scripts, while Draw renders the view that Pixel reads back. The test engine logs script
 * runs as text, runner code and two event values. Keys, random numbers and the clock are set by
 * the tests, so results do not depend on the machine or its speed.
 */
#include "scenes/core/DibAnimator.h"

#include <gtest/gtest.h>

#include <limits>

#include "graphics/fonts/DibFont.h"
#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/windows/input/VirtualKeys.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneValues.h"
#include "scenes/objects/BackgroundObj.h"
#include "scenes/sound/SceneSound.h"
#include "testsupport/TempFolder.h"
#include "testsupport/scenes/RecordingHost.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene {
namespace {

using testing::TRecordingHost;
using testing::TTestScene;

// A black background over the whole view, so that each frame starts clean.
TBackgroundObj* Backdrop(TTestScene& t) {
  auto backdrop = std::make_unique<TBackgroundObj>();
  backdrop->Width = std::int16_t(t.Scene.ViewWidth());
  backdrop->Height = std::int16_t(t.Scene.ViewHeight());
  return t.Add(std::move(backdrop));
}

// Pixels read from the view hold red in bits 16 to 23, while a COLORREF passed to the scene holds
// it in the low byte. A view pixel of 0xFF0000 gives 255.
int RedOf(COLORREF color) { return int(color >> 16); }

// Puts every test on the virtual clock before wave output is opened, and undoes both in reverse
// order, so that sounds end when a test advances the time and no later test inherits the setting.
// SetUp goes on only when DAWaveInitialize gives -1.
class SceneFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxclock::UseVirtualTime(true);
    ASSERT_EQ(DAWaveInitialize(1), -1);
  }
  void TearDown() override {
    DAWaveUnInitialize();
    vxclock::UseVirtualTime(false);
  }
  // Entries are numbered from 0 in the order they are added, which is how the tests address them
  // later. The scene is handed the raw pointer and the tests never delete it.
  TSoundEntry* AddSound(TTestScene& t, int ms) {
    auto* entry = new TSoundEntry(&t.Scene);
    entry->Data = testing::SilentWaveBlock(ms);
    t.Scene.AddSoundEntry(entry);
    return entry;
  }
};

// The rows of the view in which the caption left any pixel that is not white.
std::vector<int> CaptionRows(TTestScene& t) {
  // Rows come out in ascending order and once each, as the inner loop stops at the first mark, so
  // front() is the top row of the caption. This needs a view that is white apart from the caption.
  std::vector<int> rows;
  for (int y = 0; y < t.Scene.ViewHeight(); ++y)
    for (int x = 0; x < t.Scene.ViewWidth(); ++x)
      if (t.Pixel(x, y) != 0xFFFFFF) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// Gives one Step work for each of its parts. The expected log shows their order: deletion, ended
// sounds, held keys, the objects' actions, and last the queued sounds, which start when the frame
// with its caption has been drawn.
TEST_F(SceneFrameTest, StepRunsItsPartsInOrder) {
  TTestScene t;
  auto& runs = t.Engine.Runs;
  TAnimateObj* doomed = t.Add(std::make_unique<TAnimateObj>());
  doomed->SetDeleteHook([&](TAnimateObj&) { runs.push_back("delete hook"); });
  TAnimateObj* singer = t.Add(std::make_unique<TAnimateObj>());
  TTestScene::SetEvent(*singer, SEV_SOUNDEND, "sound ended");
  TAnimateObj* first = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* second = t.Add(std::make_unique<TAnimateObj>());
  TTestScene::SetEvent(*first, SEV_ACTION, "first action");
  TTestScene::SetEvent(*second, SEV_ACTION, "second action");
  t.SetSceneScript(5, "space held");
  AddSound(t, 10);
  AddSound(t, 10);

  TDibFont font;
  ASSERT_NE(font.CreateFontExFrom("VX Test Fixed", 10, 0, 0, 0, 32, 255), nullptr);
  t.Scene.SetDibFont(&font);
  const std::string caption = "Step";
  t.Scene.SetCaption(caption.c_str(), WORD(caption.size()));
  // Appended to the log entries, this tells whether an event came before or after the frame was
  // drawn.
  auto captionShown = [&] { return CaptionRows(t).empty() ? "" : " over the caption"; };

  // The owner and tag given here come back when the sound ends: the singer's script runs with code
  // 9 and the value 4.
  t.Scene.GetSoundEntry(0)->Play(singer, 4);
  // Moves the clock beyond the end of the 10 ms sound, so that Step finds it finished.
  vxclock::Advance(20 * 1000);
  t.Scene.DeleteObject(doomed);
  t.KeysDown[VK_SPACE] = true;
  t.Engine.OnRun = [&](TScriptedScene& scene, TAnimateObj*, const std::string& text) {
    runs.back() += captionShown();
    // Requests are made only in the last action script, when the objects' order and the sounds can
    // no longer change what ran before.
    if (text != "second action") return;
    // Requests made by the objects' scripts: moves in request order, sounds
    // newest first.
    scene.Libraries().Of<TObjectLibrary>()->MoveBack(*second);
    scene.Libraries().Of<TObjectLibrary>()->MoveAbove(*first, second);
    scene.Libraries().Of<TSoundLibrary>()->QueueSound(first, 0, 1);
    scene.Libraries().Of<TSoundLibrary>()->QueueSound(second, 1, 2);
  };
  t.Scene.SoundManager().OnSoundStart = [&](TAnimateObj*, std::int32_t tag) {
    runs.push_back("sound " + std::to_string(tag) + captionShown());
  };
  t.Scene.Step();
  EXPECT_EQ(runs, (std::vector<std::string>{"delete hook", "sound ended 9 4 0", "space held 0 0 0",
                                            "first action 7 0 0", "second action 7 0 0",
                                            "sound 2 over the caption", "sound 1 over the caption"}));
  EXPECT_EQ(t.Scene.Count, 3);
  // The list was singer, first, second. Moving second to the back gives second, singer, first, and
  // putting first above second gives second, first, singer. The opposite order of requests would
  // have ended with singer in the middle.
  EXPECT_EQ(t.Scene.GetObject(0), second);
  EXPECT_EQ(t.Scene.GetObject(1), first);
  EXPECT_EQ(t.Scene.GetObject(2), singer);
}

// A Step from inside a running script must do nothing, or scripts would nest and the action would
// appear in the log. The same is asked of a paused scene, and the last Step shows that work
// resumes after the pause.
TEST_F(SceneFrameTest, NothingStepsWhileAScriptRunsOrThePlayerPauses) {
  TTestScene t;
  TAnimateObj* object = t.Add(std::make_unique<TAnimateObj>());
  TTestScene::SetEvent(*object, SEV_ACTION, "action");
  // A tick that arrives while a script runs (inside its message box, say).
  t.SetSceneScript(SEV_MAINPROC, "ticks");
  t.Engine.OnRun = [&t](TScriptedScene&, TAnimateObj*, const std::string& text) {
    if (text == "ticks") t.Scene.Step();
  };
  t.Scene.RunSceneScript(SEV_MAINPROC, 0, 0);
  EXPECT_FALSE(t.Scene.ScriptRunning());
  t.Scene.SetPaused(true);
  t.Scene.Step();
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"ticks 30 0 0"}));
  t.Scene.SetPaused(false);
  t.Scene.Step();
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"ticks 30 0 0", "action 7 0 0"}));
}

// Section 5 answers the held space key and 15 its release. Over three frames down and two up, the
// held script runs three times and the release script only on the first frame up.
TEST_F(SceneFrameTest, HeldKeysRunEveryFrameAndReleasedKeysOnce) {
  TTestScene t;
  t.SetSceneScript(5, "held");
  t.SetSceneScript(15, "released");
  for (bool down : {true, true, true, false, false}) {
    t.KeysDown[VK_SPACE] = down;
    t.Scene.Step();
  }
  EXPECT_EQ(t.Engine.Runs,
            (std::vector<std::string>{"held 0 0 0", "held 0 0 0", "held 0 0 0", "released 0 0 0"}));
}

// All four keys are down, but sections 1 and 5 stay silent, since an object in focus that accepts
// keys takes the arrow and the space for itself. KeyDown returns true for a key the object takes
// and false for Enter, which is left to others.
TEST_F(SceneFrameTest, AFocusObjectThatTakesKeysLeavesOnlyEnterAndEscapeToTheScene) {
  TTestScene t;
  TAnimateObj* text = t.Add(std::make_unique<TAnimateObj>());
  text->AcceptKeys();
  t.Scene.SetFocusObject(text);
  t.SetSceneScript(1, "left");
  t.SetSceneScript(5, "space");
  t.SetSceneScript(6, "enter");
  t.SetSceneScript(7, "escape");
  for (int vk : {VK_LEFT, VK_SPACE, VK_RETURN, VK_ESCAPE}) t.KeysDown[vk] = true;
  t.Scene.Step();
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"enter 0 0 0", "escape 0 0 0"}));
  EXPECT_TRUE(t.Scene.KeyDown(VK_LEFT));
  EXPECT_FALSE(t.Scene.KeyDown(VK_RETURN));
  EXPECT_TRUE(t.Scene.KeyPress('a'));
}

// The share of white starts at 100 percent and falls by 10 after each frame: the second frame is
// 255 * 90 / 100 = 229, the tenth 25, and from the eleventh the black backdrop shows alone. The
// backdrop repaints the view each time, so the blends do not add up.
TEST_F(SceneFrameTest, FadeInOfStepTenBlendsFromAllToATenth) {
  TTestScene t;
  Backdrop(t);
  t.Scene.FadeIn(-10, 0xFFFFFF);  // the sign of the step is ignored
  std::vector<int> reds;
  for (int frame = 0; frame < 12; ++frame) {
    t.Scene.Draw();
    reds.push_back(RedOf(t.Pixel(3, 3)));
  }
  // White at p percent over black: 255 * p / 100.
  EXPECT_EQ(reds, (std::vector<int>{255, 229, 204, 178, 153, 127, 102, 76, 51, 25, 0, 0}));
}

// The level falls from 100 by 30 a frame and stops at 0: 100, 70, 40, 10, 0. White covers what is
// missing from 100, so the fourth frame shows 255 * 90 / 100 = 229 and the fifth is fully white.
TEST_F(SceneFrameTest, FadeOutOfStepThirtyIsDoneOnTheFourthFrame) {
  TTestScene t;
  Backdrop(t);
  t.SetSceneScript(SEV_FADEDONE, "done");
  t.Scene.FadeOut(30, 0xFFFFFF);
  std::vector<int> reds;
  std::vector<std::size_t> doneRuns;
  for (int frame = 0; frame < 6; ++frame) {
    t.Scene.Draw();
    reds.push_back(RedOf(t.Pixel(0, 0)));
    // Taken after each Draw, the number of runs so far tells on which frame the fade-done script
    // first ran.
    doneRuns.push_back(t.Engine.Runs.size());
  }
  EXPECT_EQ(reds, (std::vector<int>{0, 76, 153, 229, 255, 255}));
  // The level reaches 0 after the fourth frame's blend; from then on every
  // frame runs the fade-done script.
  EXPECT_EQ(doneRuns, (std::vector<std::size_t>{0, 0, 0, 1, 2, 3}));
  EXPECT_EQ(t.Engine.Runs.front(), "done 33 0 0");
}

TEST_F(SceneFrameTest, AnEmptySceneStepsAndDrawsItsFade) {
  TTestScene t(8, 8);
  t.Scene.FadeIn(50, 0x0000FF);
  t.Scene.Step();
  t.Scene.Draw();
  // The first drawn frame is all fade colour even though a Step came before it, so it is Draw that
  // moves the fade on. COLORREF 0x0000FF is red and reads back as 0xFF0000; (7, 7) is the last
  // pixel of the view.
  EXPECT_EQ(t.Pixel(7, 7), 0xFF0000u);
}

// Layout 0 puts the text at the top of the rectangle, 8 at the bottom and 1 in the middle. The
// middle case is checked only against the other two, so it does not depend on the exact height of
// the font.
TEST_F(SceneFrameTest, TheCaptionIsPlacedByItsLayout) {
  TDibFont font;
  ASSERT_NE(font.CreateFontExFrom("VX Test Fixed", 10, 0, 0, 0, 32, 255), nullptr);
  const std::string text = "Hi";
  struct Case {
    std::int16_t layout;
    bool nearTop;
  } cases[] = {{0, true}, {8, false}, {1, false}};
  std::vector<int> firstRows;
  for (const Case& c : cases) {
    TTestScene t(40, 60);
    // White, because CaptionRows takes every other colour for part of the caption.
    Backdrop(t)->Color = 0xFFFFFF;
    t.Scene.SetDibFont(&font);
    t.Scene.SetCaptionRect(RECT{0, 0, 40, 60});
    t.Scene.SetCaptionLayout(c.layout);
    t.Scene.SetCaption(text.c_str(), WORD(text.size()));
    t.Scene.Draw();
    const std::vector<int> rows = CaptionRows(t);
    ASSERT_FALSE(rows.empty()) << c.layout;
    firstRows.push_back(rows.front());
    // A null text of length 0 removes the caption, and the backdrop of the next frame paints over
    // what it left.
    t.Scene.SetCaption(nullptr, 0);
    t.Scene.Draw();
    EXPECT_TRUE(CaptionRows(t).empty()) << c.layout;
  }
  // Top, then bottom, then centred between them.
  EXPECT_LT(firstRows[0], 10);
  EXPECT_GT(firstRows[1], 40);
  EXPECT_GT(firstRows[2], firstRows[0]);
  EXPECT_LT(firstRows[2], firstRows[1]);
}

// The caret placed at (2, 1) with height 4 covers columns 2 and 3 and rows 1 to 4. Pixel (3, 4) is
// its last corner, and the two pixels checked at the end lie just outside it. Black at 60 percent
// over white leaves 255 * 40 / 100 = 102, or 0x66.
TEST_F(SceneFrameTest, TheCaretBlinksOnTheFocusedOwner) {
  TTestScene t(16, 16);
  TBackgroundObj* owner = Backdrop(t);
  owner->Color = 0xFFFFFF;
  owner->ShowCaret(4);
  t.Scene.PlaceCaret(*owner, 2, 1);
  t.Scene.SetFocusObject(owner);
  std::vector<COLORREF> seen;
  for (int frame = 0; frame < 7; ++frame) {
    t.Scene.Draw();
    seen.push_back(t.Pixel(3, 4));
  }
  // Countdown 6: shown on the sixth frame, two columns blended at 60 percent.
  EXPECT_EQ(seen,
            (std::vector<COLORREF>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x666666, 0x666666}));
  EXPECT_EQ(t.Pixel(4, 4), 0xFFFFFFu);
  EXPECT_EQ(t.Pixel(3, 5), 0xFFFFFFu);
}

// A view of 20 x 10 in a scene of 50 x 30 can scroll 30 across and 20 down, stored as negative
// offsets. After (25, 5) the request for (10, 30) is cut to the 5 and 15 that are left. Scripts
// and loose objects get this applied change, not the requested one, or objects would drift away
// from the view; the fixed object stays.
TEST_F(SceneFrameTest, ScrollingClampsAndMovesObjectsByTheAppliedChange) {
  TTestScene t(20, 10);
  t.Scene.SetSceneSize(50, 30);
  TAnimateObj* loose = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* pinned = t.Add(std::make_unique<TAnimateObj>());
  pinned->SetFixed(1);
  t.SetSceneScript(SEV_SCROLL, "scroll");
  TRecordingHost host;
  t.Scene.SetHost(&host);
  t.Scene.ScrollBy(25, 5);
  t.Scene.ScrollBy(10, 30);
  EXPECT_EQ(t.Scene.ScrollX(), -30);
  EXPECT_EQ(t.Scene.ScrollY(), -20);
  EXPECT_EQ(loose->XPos, -30);
  EXPECT_EQ(loose->YPos, -20);
  EXPECT_EQ(pinned->XPos, 0);
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"scroll 31 -25 -5", "scroll 31 -5 -15"}));
  EXPECT_EQ(host.ValuesOf("ViewChanged").size(), 2u);
  t.Scene.ScrollTo(4, 0);
  EXPECT_EQ(t.Scene.ScrollX(), -4);
  EXPECT_EQ(loose->XPos, -4);
  // Offsets run from 0 downwards, so a positive one is cut to 0.
  t.Scene.SetScrollY(5);
  EXPECT_EQ(t.Scene.ScrollY(), 0);
  EXPECT_EQ(loose->YPos, 0);
}

// Both the sum of offset and request and the difference of scene and view can leave the range of
// int here: kMax less kMin is far too large for 32 bits. The result must still be held between 0
// and -kMax, and a scene smaller than its view does not scroll at all.
TEST_F(SceneFrameTest, ScrollNumbersAtTheEndsOfTheRangeClampWithoutOverflow) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const struct {
    std::int32_t sceneWidth, viewWidth;
    bool to;  // ScrollTo, else ScrollBy
    int value;
    int scrollX;
  } cases[] = {
      {50, 20, false, kMin, 0},     {50, 20, false, kMax, -30},       {50, 20, true, kMin, 0},
      {50, 20, true, kMax, -30},    {kMax, kMin, false, kMax, -kMax}, {kMax, kMin, true, kMax, -kMax},
      {kMax, kMin, false, kMin, 0}, {kMin, kMax, false, kMax, 0},
  };
  for (const auto& c : cases) {
    TTestScene t(20, 10);
    t.Scene.SetSceneWidth(c.sceneWidth);
    t.Scene.SetViewWidth(c.viewWidth);
    TAnimateObj* loose = t.Add(std::make_unique<TAnimateObj>());
    if (c.to)
      t.Scene.ScrollTo(c.value, 0);
    else
      t.Scene.ScrollBy(c.value, 0);
    EXPECT_EQ(t.Scene.ScrollX(), c.scrollX) << c.sceneWidth << " " << c.viewWidth << " " << c.value;
    // Scrolling began at 0, so the applied change equals the new offset.
    EXPECT_EQ(t.Scene.EventValue1, c.scrollX) << "the applied change";
    // Object positions keep the low 16 bits only: an offset of -kMax, 0x80000001 in 32 bits,
    // leaves 1.
    EXPECT_EQ(loose->XPos, std::int16_t(c.scrollX));
    t.Scene.ScrollBy(c.value, 0);
    t.Scene.ScrollTo(-c.value / 2, 0);
  }
}

// Two floating objects lie on the same spot, and the one added last is in front and takes the
// press. Moving the mouse from 4 to 6 drags it by 2, while the scene's own scripts get the points
// themselves. After the release, a move over empty ground is taken by nobody.
TEST_F(SceneFrameTest, MouseWalksFromTheFrontAndTheSceneScriptsSeeThePoint) {
  TTestScene t;
  const int solid = t.AddPicture(testing::SolidPicture8(10, 10));
  std::vector<TAnimateObj*> objects;
  for (int i = 0; i < 2; ++i) {
    auto object = std::make_unique<TAnimateObj>();
    object->TakePicture(t.Scene.GetDib(solid));
    object->Width = object->Height = 10;
    object->CanFloat = 1;
    objects.push_back(t.Add(std::move(object)));
  }
  t.SetSceneScript(SEV_SCENEMOUSEDOWN, "down");
  t.SetSceneScript(SEV_SCENEMOUSEMOVE, "move");
  EXPECT_TRUE(t.Scene.MouseDown(4, 5));
  EXPECT_FALSE(objects[0]->Pressed);
  EXPECT_TRUE(objects[1]->Pressed);
  EXPECT_TRUE(t.Scene.MouseMove(6, 5));
  EXPECT_EQ(objects[1]->XPos, 2);  // dragged by its grip
  EXPECT_EQ(t.Scene.HotObject(), objects[1]);
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"down 35 4 5", "move 36 6 5"}));
  t.Scene.MouseUp(6, 5);
  EXPECT_FALSE(t.Scene.MouseMove(40, 40));
}

// The doomed object is deleted twice and then named in two moves, once as the object to move and
// once as the target. The next Step has to release it once, skip the moves that mention it and
// leave nothing queued.
TEST_F(SceneFrameTest, DeletingAndMovingTheSameObjectBetweenTicksFreesItOnce) {
  TTestScene t;
  TAnimateObj* keep = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* doomed = t.Add(std::make_unique<TAnimateObj>());
  // A click script between ticks asks for both.
  t.Scene.DeleteObject(doomed);
  t.Scene.DeleteObject(doomed);
  t.Scene.MoveFront(doomed);
  t.Scene.MoveAbove(keep, doomed);
  t.Scene.MoveBack(keep);
  t.Scene.Step();
  EXPECT_EQ(t.Scene.Count, 1);
  EXPECT_EQ(t.Scene.GetObject(0), keep);
  EXPECT_EQ(t.Scene.QueuedMoves(), 0u);
}

// Collects the ways the scene can refer to an object (handle, focus, caret owner, last created,
// child list) and checks that each reads as null after deletion. The focus is already gone before
// the Step.
TEST_F(SceneFrameTest, ReferencesToADeletedObjectActAsNil) {
  TTestScene t;
  TAnimateObj* parent = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* child = t.Add(std::make_unique<TAnimateObj>());
  parent->Name = "P";
  child->SetParent("P");
  TAnimateObj* copy = t.Scene.CloneObject(child);
  copy->ShowCaret(10);
  t.Scene.SetFocusObject(copy);
  // Read before the deletion, because the object cannot be asked for its handle afterwards.
  const std::uint32_t childHandle = child->Handle();
  t.Scene.DeleteObject(child);
  t.Scene.DeleteObject(copy);
  EXPECT_EQ(t.Scene.FocusObject(), nullptr);
  t.Scene.Step();
  EXPECT_EQ(FindObjectByHandle(childHandle), nullptr);
  EXPECT_EQ(t.Scene.LastCreated(), nullptr);
  EXPECT_EQ(t.Scene.Caret().Owner.Get(), nullptr);
  // The child list keeps its slot with an empty reference. The clone is not in the list, since a
  // copy starts without a parent.
  ASSERT_EQ(parent->Children().size(), 1u);
  EXPECT_EQ(parent->Children()[0].Get(), nullptr);
  parent->SetXPos(3);  // the dead child is skipped
  t.Scene.SetFocusObject(parent);
  parent->ShowCaret(10);
  t.Scene.Draw();
  // Handle 0 and a number no object here was given find nothing, just like the handle of a deleted
  // object.
  EXPECT_EQ(FindObjectByHandle(0), nullptr);
  EXPECT_EQ(FindObjectByHandle(0xFFFFFFF0u), nullptr);
}

// Start resets the scene's values, numbers the objects from 1 in list order and binds scene
// scripts, then procedures, then object events. Init is the only script that runs; the click
// script is bound but waits for its event.
TEST_F(SceneFrameTest, StartBindsTheScriptsNumbersTheObjectsAndRunsOnInit) {
  TTestScene t;
  t.Scene.Value1 = 5;
  TAnimateObj* a = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* b = t.Add(std::make_unique<TAnimateObj>());
  TTestScene::SetEvent(*b, SEV_CLICK, "click");
  t.SetSceneScript(SEV_INIT, "init");
  t.Scene.AddProcedure(std::make_unique<TProcedureInfo>());
  t.Scene.Procedures().back()->Body.Text = "body";
  t.Scene.Start();
  EXPECT_EQ(t.Scene.Value1, 0);
  EXPECT_EQ(a->OrderNo(), 1);
  EXPECT_EQ(b->OrderNo(), 2);
  EXPECT_EQ(t.Engine.Bound, (std::vector<std::string>{"init", "body", "click"}));
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"init 32 0 0"}));
}

TEST_F(SceneFrameTest, AFrameIsSavedAsPng) {
  TTestScene t(6, 4);
  TBackgroundObj* backdrop = Backdrop(t);
  backdrop->Color = 0x00336699;  // COLORREF: red 0x99
  t.Scene.Draw();
  TTempFolder folder;
  ASSERT_TRUE(t.Scene.SaveFramePng(folder.Path("frame.png")));
  Surface surface;
  ASSERT_TRUE(LoadPng(folder.Path("frame.png"), surface));
  EXPECT_EQ(surface.width, 6);
  // COLORREF 0x00336699 has red 0x99, green 0x66 and blue 0x33, which the loaded surface holds as
  // 0x996633. Row 3, column 5 is the last pixel of the 6 x 4 frame, so a file cut short would show
  // here.
  EXPECT_EQ(surface.Row(3)[5], 0x996633u);
}

TEST_F(SceneFrameTest, SceneValuesReadTheFixedClock) {
  TTestScene t;
  // The third field of SYSTEMTIME is the day of the week, so the time set is 13:45:30.125.
  vxclock::SetVirtualLocalTime(SYSTEMTIME{2024, 5, 0, 6, 13, 45, 30, 125});
  const std::pair<const char*, double> cases[] = {
      {"@Hour", 13}, {"@Minute", 45}, {"@Second", 30}, {"@Milisecond", 125}};
  for (auto [name, value] : cases)
    EXPECT_EQ(GetSceneValue(t.Scene, PropertyCode(name)).Number, value) << name;
  t.Scene.SetSceneSize(200, 100);
  t.Scene.SetScrollX(-12);
  // The offset is stored as -12 but scripts read the position as 12, with the sign turned.
  EXPECT_EQ(GetSceneValue(t.Scene, PropertyCode("@PositionX")).Number, 12);
  // Setting returns true for a value scripts may change and false for one they can only read, such
  // as the hour.
  EXPECT_TRUE(SetSceneValue(t.Scene, PropertyCode("@Value2"), 8, ""));
  EXPECT_EQ(t.Scene.Value2, 8);
  EXPECT_FALSE(SetSceneValue(t.Scene, PropertyCode("@Hour"), 1, ""));
}

// The scene's one generator gives whole numbers through two named ranges.
TEST(SceneRandomTest, RangesUpToAndBelowN) {
  // UpTo is the whole part of R * (N + 1) and Below that of R * N: for R 0.8 and N 4 these are 4
  // and 3.2, giving 4 and 3. An R of 1.0 would give 5 and 4 and is held to 4 and 3, and an N of 0
  // or less gives 0 for both.
  struct TCase {
    double R;
    int N, UpTo, Below;
  } cases[] = {
      {0.0, 4, 0, 0},    {0.19, 4, 0, 0}, {0.2, 4, 1, 0}, {0.5, 4, 2, 2},  {0.79, 4, 3, 3}, {0.8, 4, 4, 3},
      {0.9999, 4, 4, 3}, {1.0, 4, 4, 3},  {0.7, 0, 0, 0}, {0.7, -3, 0, 0}, {0.5, 1, 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.R << " " << c.N);
    TTestScene t;
    t.NextRandom = c.R;
    EXPECT_EQ(t.Scene.RandomUpTo(c.N), c.UpTo);
    EXPECT_EQ(t.Scene.RandomBelow(c.N), c.Below);
  }
}

}  // namespace
}  // namespace vxscene
