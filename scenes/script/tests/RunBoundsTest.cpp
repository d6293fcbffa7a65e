// The bounds of a chain of runs against scripts that would hold the
// interface thread or fill the memory: each stops within its time bound and
// a little more, under a fixed ceiling of heap, writes nothing past a bound
// of text, and leaves its scene to run the next script. Every operator new
// of this executable counts the heap it takes, so the ceiling is what a run
// took.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "platform/base/Clock.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/script/Interpreter.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/tests/RecordingScene.h"
#include "scenes/script/tests/ScriptFixture.h"
#include "scenes/widgets/ListObj.h"
#include "testsupport/scenes/HostileScripts.h"

namespace {
std::atomic<std::size_t> heapBytes{0};
std::atomic<std::size_t> heapPeak{0};

void Took(void* block) {
  const std::size_t now = heapBytes += malloc_usable_size(block);
  std::size_t peak = heapPeak;
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
}
void GaveBack(void* block) {
  if (block) heapBytes -= malloc_usable_size(block);
  std::free(block);
}
}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  Took(block);
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { GaveBack(block); }
void operator delete[](void* block) noexcept { GaveBack(block); }
void operator delete(void* block, std::size_t) noexcept { GaveBack(block); }
void operator delete[](void* block, std::size_t) noexcept { GaveBack(block); }

namespace vxscene::script {
namespace {

// A short bound keeps the tests short; what they check is how far past it
// a run goes.
constexpr std::uint64_t kTestBound = 1'000'000;
constexpr std::uint64_t kPastTheBoundAtMost = 500'000;
// The arrays' bound, a few copies of the longest text, and room.
constexpr std::size_t kHeapCeiling = std::size_t(96) << 20;

class ShortTimeBound : public ::testing::Test {
 protected:
  void SetUp() override { SetRunTimeBound(kTestBound); }
  void TearDown() override { SetRunTimeBound(kRunTimeBoundMicroseconds); }
};

// Runs on the recording scene: what the language bounds.
class RunBounds : public ShortTimeBound {
 protected:
  // The script as the click script of an object of the scene.
  void Click(const std::string& script) {
    TAnimateObj* button = t_.Object("Button");
    t_.SetEventScript(*button, SEV_CLICK, script);
    t_.RunEvent(*button, SEV_CLICK);
  }
  void ExpectTheSceneGoesOn() {
    EXPECT_TRUE(t_.Running);
    t_.Run("@Value1 := 7");
    EXPECT_EQ(t_.Value1, 7) << "the next run runs";
  }

  TRecordingScene t_;
};

// Runs in a real scene: the work a scene does for a script (pictures
// compared, list items, copies and moves of objects) within the bounds.
class SceneWorkBounds : public ShortTimeBound {
 protected:
  void Click(const std::string& script) {
    TAnimateObj* button = t_.Object("Button");
    vxscene::testing::TTestScene::SetEvent(*button, SEV_CLICK, script);
    button->Prepare();
    button->RunEvent(SEV_CLICK);
  }
  void ExpectTheSceneGoesOn() {
    EXPECT_TRUE(t_.Scene.Running());
    t_.Run("@Value1 := 7");
    EXPECT_EQ(t_.Scene.Value1, 7) << "the next run runs";
  }

  TScriptScene t_;
};

class HostileScripts : public RunBounds,
                       public ::testing::WithParamInterface<vxscene::testing::THostileScript> {};

TEST_P(HostileScripts, StopWithinTheBoundUnderTheCeiling) {
  const std::size_t heapBefore = heapBytes;
  heapPeak = heapBefore;
  const std::uint64_t start = vxclock::ThreadTime();
  Click(GetParam().Text);
  EXPECT_LE(vxclock::ThreadTime() - start, kTestBound + kPastTheBoundAtMost);
  EXPECT_LE(heapPeak - heapBefore, kHeapCeiling);
  ExpectTheSceneGoesOn();
}

INSTANTIATE_TEST_SUITE_P(Scripts, HostileScripts, ::testing::ValuesIn(vxscene::testing::HostileScripts()),
                         [](const auto& info) { return std::string(info.param.Name); });

// $s: a text of 2 MiB, the longest a value may be ("ab" doubled 20 times).
const std::string kLongest =
    Lines({"AppVar $s String", "AppVar $t String", "AppVar $after Number", "Var $i Number", "$s := \"ab\"",
           "For $i = 1 to 20", "$s := $s + $s", "EndFor", "$t := \"before\""});

// A statement that would make a text past the bound of a value stops the
// chain and writes nothing; nor does any statement after it run.
TEST_F(RunBounds, ATextPastTheBoundOfAValueStopsTheRunWritingNothing) {
  const char* statements[] = {"$t := $s + \"x\"", "$t := REPLICATE($s, 2)", "$t := LEFT($s + $s, 3)"};
  for (const char* statement : statements) {
    t_.Run(kLongest + Lines({statement, "$after := 1"}));
    EXPECT_EQ(t_.Text("$s").size(), kMaxTextBytes) << statement;
    EXPECT_EQ(t_.Text("$t"), "before") << statement;
    EXPECT_EQ(t_.Number("$after"), 0) << statement;
    ExpectTheSceneGoesOn();
  }
}

// Variables together hold at most kMaxHeldTextBytes (what their texts
// take from the heap): the store that would pass it stops the chain and
// writes nothing.
TEST_F(RunBounds, VariablesTogetherHoldTextsUpToTheirBound) {
  t_.Run(kLongest + Lines({"AppVar $a String", "AppVar $b String", "AppVar $c String", "AppVar $d String",
                           "$a := $s", "$b := $s", "$c := $s", "$d := $s", "$after := 1"}));
  EXPECT_LE(THeldText::Held(), kMaxHeldTextBytes);
  EXPECT_EQ(t_.Text("$a").size(), kMaxTextBytes);
  EXPECT_EQ(t_.Text("$d"), "");
  EXPECT_EQ(t_.Number("$after"), 0);
  ExpectTheSceneGoesOn();
}

// The pixels a collision test walks count as work: an endless loop of tests
// of two large pictures that never meet stops within the bound.
TEST_F(SceneWorkBounds, CollisionTestsOfPicturesThatNeverMeetStopWithinTheBound) {
  constexpr int kSide = 2000;
  for (const char* name : {"A", "B"}) {
    TAnimateObj* object = t_.Object(name);
    object->Width = object->Height = kSide;
    object->TakePicture(t_.Scene.GetDib(
        t_.AddPicture(vxscene::testing::MakePicture8(kSide, kSide, [](int, int) { return 0; }))));
    object->SetDrawMode(1);
  }
  const std::uint64_t start = vxclock::ThreadTime();
  Click(
      Lines({"Var $c Number", "While 1", "$c := Collided(GetObject(\"A\"), GetObject(\"B\"))", "EndWhile"}));
  EXPECT_LE(vxclock::ThreadTime() - start, kTestBound + kPastTheBoundAtMost);
  ExpectTheSceneGoesOn();
}

// A frame runs the action script of every object, each a chain of its own,
// and chains that start close together share a reading of the thread's
// clock: still each looping script, storing into its object's property at
// once, is stopped by its own bound, whichever comes first (a fast build
// spends the statement budget before the time, a sanitized one the
// reverse), and every other object's script runs.
TEST_F(SceneWorkBounds, EachLoopingActionScriptOfAFrameStopsWithinItsOwnBound) {
  // A pass of the loop is three statements: the While, the store and the
  // EndWhile.
  constexpr std::int64_t kPassesInTheBudget = kRunStatementBudget / 3;
  constexpr int kObjects = 200;
  const auto loops = [](int i) { return i == 50 || i == 150; };
  std::vector<TAnimateObj*> objects;
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(t_.Object("O" + std::to_string(i)));
    vxscene::testing::TTestScene::SetEvent(
        *objects.back(), SEV_ACTION,
        loops(i) ? Lines({"While 1", "THIS.Store1 := THIS.Store1 + 1", "EndWhile"})
                 : Lines({"THIS.Store1 := THIS.Store1 + 1"}));
  }
  t_.Scene.Start();
  const std::uint64_t start = vxclock::ThreadTime();
  t_.Scene.Step();
  const std::uint64_t worked = vxclock::ThreadTime() - start;
  int stoppedByTime = 0;
  for (int i = 0; i < kObjects; ++i) {
    if (!loops(i)) {
      EXPECT_EQ(objects[i]->Store1, 1) << i;
      continue;
    }
    // Never past its own budget; short of it only when its own time ran out.
    EXPECT_GT(objects[i]->Store1, 1) << i;
    EXPECT_LE(objects[i]->Store1, kPassesInTheBudget) << i;
    if (objects[i]->Store1 < kPassesInTheBudget) ++stoppedByTime;
  }
  EXPECT_GE(worked, std::uint64_t(stoppedByTime) * (kTestBound - kTestBound / 10))
      << stoppedByTime << " of the loops stopped short of the budget before their time was up";
  EXPECT_LE(worked, 2 * (kTestBound + kPastTheBoundAtMost));
  ExpectTheSceneGoesOn();
}

// An array past the bound of the live arrays stops the chain as a text past
// its bound does, and a chain that stopped leaves none of the arrays it made
// live: the whole bound can be had again.
TEST_F(RunBounds, AnArrayPastTheBoundStopsTheRunAndTheRunsArraysAreFreed) {
  const std::vector<std::string> makers[] = {
      {"$a := NewIntArray(100000000)"},
      {"$a := NewByteArray(1000)", "$a := NewIntArray(" + std::to_string(kMaxArrayBytes / 4) + ")"},
      {"While 1", "$a := NewIntArray(4000000)", "EndWhile"},
  };
  for (const auto& maker : makers) {
    std::string script = Lines({"AppVar $a Number", "AppVar $after Number", "$after := 0"});
    for (const std::string& line : maker) script += Lines({line});
    t_.Run(script + Lines({"$after := 1"}));
    EXPECT_EQ(t_.Number("$after"), 0) << maker.back();
    const std::uint32_t whole = AddArrayReference(TArrayKind::Integers, kMaxArrayBytes / 4);
    EXPECT_NE(whole, 0u) << maker.back();
    FreeArrayReference(whole);
    ExpectTheSceneGoesOn();
  }
}

// List items and objects' texts count with variables against the bound of
// held texts; the objects the scenes hold and the moves of the drawing order
// queued for the next frame have bounds of their own. A statement past any
// of them stops the chain, and the scene goes on.
TEST_F(SceneWorkBounds, ItemsCopiesAndMovesStopTheRunAtTheirBounds) {
  auto list = std::make_unique<TAniListObj>();
  list->Name = "Lst";
  list->Width = list->Height = 40;
  t_.Add(std::move(list));
  t_.Object("A");
  const std::string longest = Lines({"$s := \"ab\"", "For $i = 1 to 20", "$s := $s + $s", "EndFor"});
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"items of the longest text", longest + Lines({"For $i = 1 to 8", "AddItem Lst $s, 0", "EndFor"})},
      {"items by property", longest + Lines({"For $i = 1 to 8", "Lst.NewItem := $s", "EndFor"})},
      {"copies of an object with the longest text",
       longest + Lines({"A.Info := $s", "For $i = 1 to 8", "NewFrom A", "EndFor"})},
      {"moves without end", Lines({"For $i = 1 to 100000", "MoveBack A", "MoveFront A", "EndFor"})},
      // Last: the copies stay in the scene.
      {"copies without end",
       Lines({"For $i = 1 to " + std::to_string(kMaxLiveObjects + 100), "NewFrom A", "EndFor"})},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(t_.Run(Lines({"AppVar $after Number", "Var $i Number", "Var $s String", "$after := 0",
                              "Clear Lst", "A.Info := \"\""}) +
                       c.script + Lines({"$after := 1"})))
        << c.name;
    EXPECT_EQ(t_.Number("$after"), 0) << c.name;
    EXPECT_LE(THeldText::Held(), kMaxHeldTextBytes) << c.name;
    EXPECT_LE(t_.Scene.QueuedMoves(), TDibAnimator::kMaxQueuedMoves) << c.name;
    ExpectTheSceneGoesOn();
  }
}

// Texts a scene loaded count as held but are not bounded: past the bound,
// a statement that adds no text still runs.
TEST_F(RunBounds, StatementsThatAddNoTextRunBesideLoadedTextsPastTheBound) {
  TAnimateObj* loaded = t_.Object("A");
  loaded->Info = std::string(kMaxHeldTextBytes + 1, 'x');
  t_.Run(Lines({"AppVar $after Number", "A.XPos := 3", "$after := 1"}));
  EXPECT_EQ(t_.Property(*loaded, "XPos").Number, 3);
  EXPECT_EQ(t_.Number("$after"), 1);
}

// The bound counts the time the thread works: a run that waits (here on the
// source of chance, as on a message box or a host's dialog) longer than the
// bound goes on to its end.
TEST_F(RunBounds, TimeSpentWaitingDoesNotCount) {
  SetRunTimeBound(200'000);
  t_.Chance = [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return 0.5;
  };
  t_.Run(Lines({"AppVar $n Number", "AppVar $r Number", "Var $k Number", "Var $j Number", "For $k = 1 to 3",
                "$r := $r + RND(1, 3)", "For $j = 1 to 2000", "$n := $n + 1", "EndFor", "EndFor"}));
  EXPECT_EQ(t_.Number("$r"), 6);
  EXPECT_EQ(t_.Number("$n"), 6000);
}

// A run's bound counts the work of its own chain: the thread's work between
// runs (drawing frames, a host's own work) does not count towards the next
// run, though runs that start close together share a reading of the
// thread's clock. Here the run waits first, so that its bound is looked at
// before it has worked that long; then each pass of its loop copies a text
// of 64 KiB, so that in every build its time runs out long before its
// statement budget.
TEST_F(RunBounds, WorkBetweenRunsDoesNotCount) {
  t_.Chance = [] {
    std::this_thread::sleep_for(std::chrono::microseconds(kTestBound / 2));
    return 0.5;
  };
  t_.Run("@Value1 := 1");
  const std::uint64_t busyFrom = vxclock::ThreadTime();
  volatile std::uint64_t sum = 0;
  while (vxclock::ThreadTime() - busyFrom < kTestBound / 2) sum = sum + 1;
  const std::uint64_t start = vxclock::ThreadTime();
  Click(Lines({"Var $s String", "Var $t String", "Var $r Number", "Var $i Number", "$r := RND(1, 3)",
               "$t := \"ab\"", "For $i = 1 to 15", "$t := $t + $t", "EndFor", "While 1", "$s := $t + \"x\"",
               "EndWhile"}));
  const std::uint64_t worked = vxclock::ThreadTime() - start;
  EXPECT_GE(worked, kTestBound - kTestBound / 10);
  EXPECT_LE(worked, kTestBound + kPastTheBoundAtMost);
  ExpectTheSceneGoesOn();
}

}  // namespace
}  // namespace vxscene::script
