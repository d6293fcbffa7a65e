// Scene files made to hang or crash a player (endless loops, runs that
// multiply, runs and calls nested deep, huge colliding objects, lines to far
// points and of huge pens, endless loops of slow statements or of missing
// variables, a label of one word longer than a screen can hold, texts
// doubled and replaced past any size, collision tests in a loop, labels of
// megabytes of text, list items of long texts and copies of objects without
// end, tables that name another file as their index), played in a real
// player window with
// their scripts: each loads, runs and returns while the pointer moves and
// clicks over it, and the scene goes on. Scripts that hold the thread
// through work that grows with its operands, clicked in a button: the
// player answers the next click.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Clock.h"
#include "platform/files/FileBytes.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/objects/DibButton.h"
#include "scenes/player/tests/PlayerTesting.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/SceneScriptEngine.h"
#include "testsupport/FuzzRegressions.h"
#include "testsupport/HeapInUse.h"
#include "testsupport/scenes/HostileScripts.h"

namespace vxscene::testing {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace hostile_scenes {

// The inputs are the scene player target's regression inputs.
std::string FoundInput(const char* name) { return vxtest::FuzzRegression("ScenePlay", name); }

class HostileSceneTest : public PlayerTest {
 protected:
  TScriptEngine* Engine() override { return &script::SceneScriptEngine(); }
  // Four frames of the pointer moving and clicking over the scene; after
  // each, afterFrame.
  static void PlayFrames(const std::function<void()>& afterFrame) {
    for (int frame = 0; frame < 4; ++frame) {
      const POINT point{25 + 40 * frame, 15 + 30 * frame};
      vxheadless::MoveMouse(point);
      vxheadless::AdvanceTime(25);
      vxheadless::Click(point);
      vxheadless::AdvanceTime(25);
      afterFrame();
    }
  }
  // A fresh copy of a found table (or a file beside it) in the folder.
  void CopyTable(const char* name) {
    std::filesystem::copy_file(FoundInput((std::string("tables/") + name).c_str()), folder_.Path(name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Plays a found scene in the folder, whose names are relative, then loads
  // an empty scene, which frees its objects and closes their tables.
  void PlayInTheFolder(const char* scene) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path(""));
    const std::string path = FoundInput(scene);
    ASSERT_EQ(Send(DAM_LOADSCENE, 0, LPARAM(path.c_str())), 1) << scene;
    Send(DAM_RUN, 1);
    PlayFrames([] {});
    Load(writer::TSceneDescription());
    std::filesystem::current_path(home);
  }
};

// The same with a short run time bound: what the tests check is how far past
// it the player goes.
class BoundedRunTest : public HostileSceneTest {
 protected:
  void SetUp() override {
    HostileSceneTest::SetUp();
    script::SetRunTimeBound(kBound);
  }
  void TearDown() override {
    script::SetRunTimeBound(script::kRunTimeBoundMicroseconds);
    HostileSceneTest::TearDown();
  }
  static constexpr std::uint64_t kBound = 1'000'000;
};

TEST_F(HostileSceneTest, EachFoundScenePlaysAndReturns) {
  const char* names[] = {
      "endless-while-on-init.dad",  "click-raising-itself-twice.dad", "events-and-calls-nested.dad",
      "huge-colliding-objects.dad", "smooth-line-to-a-far-point.dad", "smooth-line-of-a-huge-pen.dad",
      "line-to-a-far-point.dad",    "endless-wide-lines.dad",         "endless-missing-variable.dad",
      "label-of-one-long-word.dad", "text-doubled-27-times.dad",      "replace-over-a-32-mb-text.dad"};
  for (const char* name : names) {
    const std::string path = FoundInput(name);
    vxheadless::ClearShownMessageBoxes();
    ASSERT_EQ(Send(DAM_LOADSCENE, 0, LPARAM(path.c_str())), 1) << name;
    Send(DAM_RUN, 1);
    PlayFrames([] {});
    EXPECT_TRUE(player_->MainScene.Running()) << name;
    EXPECT_EQ(player_->MainScene.ScriptRunning(), 0) << name;
    // A name missing in an endless loop is reported once.
    EXPECT_LE(vxheadless::ShownMessageBoxes().size(), 1u) << name;
  }
}

struct TFoundScene {
  const char* Name;  // a test name
  const char* File;
  friend void PrintTo(const TFoundScene& scene, std::ostream* out) { *out << scene.Name; }
};

// Scenes that hold their player through work their runs do not see: an
// endless loop of collision tests of huge objects, labels of megabytes of
// text, one pixel wide and wider. Each plays its frames in its real window
// within its run's bound and a few seconds more, under a ceiling of memory,
// and a click after them is answered.
class FoundScenePlayTest : public BoundedRunTest, public ::testing::WithParamInterface<TFoundScene> {
 protected:
  static constexpr std::uint64_t kFewSeconds = 3'000'000;
  static constexpr std::size_t kMemoryCeiling = std::size_t(200) << 20;
  static constexpr int kFrames = 50;
};

TEST_P(FoundScenePlayTest, PlaysItsFramesPromptlyInBoundedMemory) {
  const std::string path = FoundInput(GetParam().File);
  const std::uint64_t start = vxclock::ThreadTime();
  ASSERT_EQ(Send(DAM_LOADSCENE, 0, LPARAM(path.c_str())), 1);
  Send(DAM_RUN, 1);
  std::size_t heapPeak = vxtest::HeapBytesInUse();
  for (int frame = 0; frame < kFrames; ++frame) {
    vxheadless::MoveMouse({5 + 3 * frame, 5 + 2 * frame});
    vxheadless::AdvanceTime(25);
    heapPeak = std::max(heapPeak, vxtest::HeapBytesInUse());
  }
  EXPECT_LE(vxclock::ThreadTime() - start, kBound + kFewSeconds);
  EXPECT_LT(heapPeak, kMemoryCeiling);
  SetFocus(0);
  vxheadless::Click({20, 20});
  vxheadless::AdvanceTime(25);
  EXPECT_EQ(GetFocus(), window_) << "the click reached the player";
  EXPECT_TRUE(player_->MainScene.Running());
  EXPECT_EQ(player_->MainScene.ScriptRunning(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FoundScenePlayTest,
    ::testing::Values(TFoundScene{"CollidedInALoop", "collided-in-a-loop-over-huge-objects.dad"},
                      TFoundScene{"LabelOfOneLongWord", "label-of-one-long-word.dad"},
                      TFoundScene{"LabelOnePixelWide", "label-1-pixel-wide-of-a-2-mb-word.dad"},
                      TFoundScene{"LabelOfManyWords", "label-of-2-mb-of-words.dad"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Scenes whose scripts fill lists with long texts and copy objects without
// end, on every move of the pointer or as they start: each plays its frames
// within its runs' bounds and the heap's ceiling, and a click after them is
// answered by the scene's own script.
TEST_F(HostileSceneTest, FoundScenesOfItemsAndCopiesPlayWithinBoundsAndAnswerAClick) {
  constexpr std::size_t kHeapCeiling = std::size_t(200) << 20;
  constexpr std::uint64_t kPlayedWithinMicroseconds = 4 * script::kRunTimeBoundMicroseconds;
  const char* names[] = {"list-items-of-a-2-mb-text-on-every-move.dad",
                         "copies-without-end-on-every-move.dad", "copies-of-an-object-holding-2-mb.dad"};
  for (const char* name : names) {
    const std::string path = FoundInput(name);
    const std::size_t heapBefore = vxtest::HeapBytesInUse();
    std::size_t heapPeak = heapBefore;
    const std::uint64_t start = vxclock::ThreadTime();
    ASSERT_EQ(Send(DAM_LOADSCENE, 0, LPARAM(path.c_str())), 1) << name;
    Send(DAM_RUN, 1);
    PlayFrames([&] { heapPeak = std::max(heapPeak, vxtest::HeapBytesInUse()); });
    EXPECT_LE(vxclock::ThreadTime() - start, kPlayedWithinMicroseconds) << name;
    EXPECT_LE(heapPeak - heapBefore, kHeapCeiling) << name;
    TDibAnimator& scene = player_->MainScene;
    auto answer = std::make_unique<TScript>();
    answer->Text = "@Value1 := 7\r\n";
    scene.SetSceneScript(SEV_SCENEMOUSEDOWN, std::move(answer));
    scene.ScriptEngine()->Bind(*scene.SceneScript(SEV_SCENEMOUSEDOWN), scene.Scripting(), nullptr);
    scene.Value1 = 0;
    vxheadless::Click({5, 5});
    vxheadless::AdvanceTime(25);
    EXPECT_EQ(scene.Value1, 7) << name;
    EXPECT_TRUE(scene.Running()) << name;
  }
}

constexpr int kButtonSide = 30;

// A scene of one button whose click runs the script.
writer::TSceneDescription OneButton(const std::string& click) {
  writer::TSceneDescription scene;
  scene.Pictures.push_back({writer::DexOf(*Strip(3, kButtonSide, kButtonSide))});
  writer::TButtonFields fields;
  fields.Frames = 3;
  fields.Identifier = 5;
  auto button = Record(SOT_BUTTON, 0, "Button", writer::ButtonData(fields, SCENE_VERSION4));
  button.Common.XPos = button.Common.YPos = 40;
  button.Common.Width = button.Common.Height = kButtonSide;
  button.Common.Events = {{SEV_CLICK, click}};
  scene.Objects.push_back(button);
  return scene;
}

class HostileClickTest : public BoundedRunTest, public ::testing::WithParamInterface<THostileScript> {
 protected:
  void ClickTheButton() {
    const POINT point{40 + kButtonSide / 2, 40 + kButtonSide / 2};
    vxheadless::MoveMouse(point);
    vxheadless::AdvanceTime(25);
    vxheadless::Click(point);
    vxheadless::AdvanceTime(25);
  }
};

TEST_P(HostileClickTest, TheClickAfterTheRunawayScriptIsAnswered) {
  Load(OneButton(GetParam().Text));
  vxheadless::AdvanceTime(25);
  const std::uint64_t start = vxclock::ThreadTime();
  ClickTheButton();
  EXPECT_LE(vxclock::ThreadTime() - start, kBound + 500'000);
  EXPECT_EQ(player_->MainScene.ScriptRunning(), 0);
  ClickTheButton();
  EXPECT_EQ(Of(DAN_BUTTONEVENT).size(), 2u);
  EXPECT_TRUE(player_->MainScene.Running());
}

INSTANTIATE_TEST_SUITE_P(Scripts, HostileClickTest, ::testing::ValuesIn(HostileScripts()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Scenes whose table objects name another table, the table itself, a text
// (through a crafted insert mark) or a sibling's index as their index, one
// of them through its script: each plays in a folder of fresh copies of the
// files it names (its names are relative), and leaves every one of them
// byte for byte.
TEST_F(HostileSceneTest, ScenesNamingAnotherFileAsAnIndexLeaveItWhole) {
  struct TCase {
    const char* scene;
    std::vector<const char*> tables;
  };
  const std::vector<const char*> fifth{"empty.odf", "empty.idx", "results.odf"};
  const TCase cases[] = {
      {"table-index-is-another.dad", fifth},
      {"table-index-is-itself.dad", fifth},
      {"table-index-set-by-script.dad", fifth},
      // A table whose one field has no name, its insert mark naming a text.
      {"table-unnamed-field-marked-notes.dad", {"hostile.odf", "hostile.odf.inserting", "notes.txt"}},
      // A table of the same shape as another opened with that one's index,
      // which its insert must not write.
      {"table-sibling-index-insert.dad", {"classb.odf", "results.odf", "results.idx"}},
      // A table whose keys are all blank, inserting through an index named
      // after no table: blank keys prove no order.
      {"table-blank-keys-insert.dad", {"blank.odf", "names.idx"}},
  };
  for (const TCase& c : cases) {
    for (const char* table : c.tables) CopyTable(table);
    PlayInTheFolder(c.scene);
    for (const char* table : c.tables) {
      if (std::string(table) == "hostile.odf.inserting") continue;  // the rebuild it asks for is refused
      EXPECT_EQ(ReadFileBytes(FoundInput((std::string("tables/") + table).c_str()), kMaxFileBytes),
                ReadFileBytes(folder_.Path(table), kMaxFileBytes))
          << c.scene << ": " << table;
    }
  }
}

// After a sibling's scene left a table's index alone, the table's own insert
// through that index is made.
TEST_F(HostileSceneTest, ATablesOwnInsertThroughItsIndexIsMadeAfterASiblingsScene) {
  for (const char* table : {"classb.odf", "results.odf", "results.idx"}) CopyTable(table);
  PlayInTheFolder("table-sibling-index-insert.dad");
  const std::optional<std::vector<BYTE>> before = ReadFileBytes(folder_.Path("results.idx"), kMaxFileBytes);
  PlayInTheFolder("table-own-index-insert.dad");
  const std::optional<std::vector<BYTE>> after = ReadFileBytes(folder_.Path("results.idx"), kMaxFileBytes);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(after->size(), before->size() + 4);
}

}  // namespace hostile_scenes
}  // namespace
}  // namespace vxscene::testing
