/*
 * Exercises TCharacterObj inside a test scene: its idle, walking and guide-sound decisions,
 * properties, cloning, hot regions, drawing and falling, and then its reading from scene records.
 * The fixture replaces the scene's random source with a queue of draws, so a test fixes the
 * decisions in advance and counts the steps until they fall due. Make writes a figure file, adds
 * the object, loads the figure and prepares it, in that order. The record tests go through
 * ReadSceneImage instead, which needs the class registered first.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "scenes/characters/CharacterObj.h"
#include "scenes/characters/tests/CharacterTesting.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneEntries.h"
#include "scenes/files/SceneFile.h"
#include "testsupport/TempFolder.h"

namespace vxscene::testing {
namespace {

// The draw that makes RandomBelow(n) give value.
double Below(int value, int n) { return (value + 0.5) / n; }

// A background a figure can stand on.
struct TGround final : TAnimateObj {
  TGround() { TypeCode = SOT_BACKGROUND; }
};

struct CharacterObjTest : ::testing::Test {
  TTestScene Test{64, 48};
  TTempFolder Folder;
  TCharacterObj* Object = nullptr;
  // Used from the front, and 0.99 once empty. Below aims half a step above the value, which keeps
  // rounding from reaching a neighbour: 20 of 1000 is 0.0205.
  std::deque<double> Draws;

  void SetUp() override {
    Test.Scene.UseRandom([this] {
      if (Draws.empty()) return 0.99;
      const double draw = Draws.front();
      Draws.pop_front();
      return draw;
    });
  }
  void Make(const writer::TCharacterDescription& figure,
            const std::function<void(TCharacterObj&)>& setUp = {}) {
    auto object = std::make_unique<TCharacterObj>();
    object->FileName = WriteFile(Folder, "figure.chr", writer::WriteCharacter(figure));
    Object = Test.Add(std::move(object));
    if (setUp) setUp(*Object);
    Object->LoadCharacter();
    ASSERT_NE(Object->Character, nullptr);
    // Set as soon as there is a figure to hold it, ahead of Prepare and the first step, so that no
    // sound device is needed: each call just reports success.
    Object->Character->PlayWave = [](const void*, SIZE_T, DWORD) { return TRUE; };
    Object->Prepare();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Object->Step();
  }
  std::string Shown() const { return Object->Character->CurrentName; }
};

// The walking and idle gestures; idle decisions every second step.
writer::TCharacterDescription WalkingFigure() {
  // The walking gestures have two frames of duration 1 with a shift of 4 to the left or right, so
  // a walk covers 4 pixels a step.
  return Figure({Gesture("Yawn", 2, 1), Gesture("GoLeft", 2, 2, 1, -4), Gesture("GoRight", 2, 2, 1, 4),
                 Gesture("Speaking", 2, 1)});
}

void Idling(TCharacterObj& object) {
  object.EnableIdle = 1;
  object.IdleInterval = 2;
  object.IdleGestures = {"Yawn"};
  object.RepeatTime = 2;
  // The middle is 20, so a figure at 10 is in the left half and one at 30 in the right.
  object.LeftBound = 0;
  object.RightBound = 40;
}

TEST_F(CharacterObjTest, IdleDecisionsFollowTheDraws) {
  struct TCase {
    const char* Name;
    BYTE Going;
    std::int16_t X;
    // In the order they are taken: whether to walk, if walking is enabled; then how far to walk,
    // or else whether to idle; then which idle gesture.
    std::vector<double> Draws;
    const char* Shown;
    std::int16_t Repeat;
    std::int32_t Bound;
  };
  // The walking draw is taken modulo 255 and must give an even multiple of 5: 265 gives 10 and
  // walks, 5 is odd, 4 is no multiple of 5. The next draw, below 40, is the distance: 10 + 15 puts
  // the bound at 25, 30 - 15 at 15, and 30 - 39 is held at LeftBound, 0. Without a walk, a draw
  // below 1000 starts an idle gesture if it is a multiple of 10.
  const TCase cases[] = {
      {"a draw of 0 mod 10 starts an idle gesture", 0, 10, {Below(20, 1000), Below(7, 1000)}, "Yawn", 2, 640},
      {"a draw of 3 starts none", 0, 10, {Below(3, 1000)}, "RestPose", 0, 640},
      {"r mod 255 = 10 walks right from the left half",
       1,
       10,
       {Below(265, 2000), Below(15, 40)},
       "GoRight",
       0,
       25},
      {"and left from the right half", 1, 30, {Below(10, 2000), Below(15, 40)}, "GoLeft", 0, 15},
      {"a walk stops at the bound", 1, 30, {Below(10, 2000), Below(39, 40)}, "GoLeft", 0, 0},
      {"r mod 255 odd does not walk",
       1,
       10,
       {Below(5, 2000), Below(0, 1000), Below(0, 1000)},
       "Yawn",
       2,
       640},
      {"r mod 255 not by 5 does not walk", 1, 10, {Below(4, 2000), Below(1, 1000)}, "RestPose", 0, 640},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Make(WalkingFigure(), [&](TCharacterObj& object) {
      Idling(object);
      object.EnableGoing = c.Going;
      object.XPos = c.X;
    });
    // Filled after Make, so that nothing drawn while loading can use them up.
    Draws.assign(c.Draws.begin(), c.Draws.end());
    Steps(1);
    EXPECT_EQ(Shown(), "RestPose");
    Steps(1);
    EXPECT_EQ(Shown(), c.Shown);
    EXPECT_EQ(Object->RepeatCounter, c.Repeat);
    EXPECT_EQ(Object->Character->Bound, c.Bound);
    EXPECT_TRUE(Draws.empty());
  }
}

TEST_F(CharacterObjTest, AnIdleGestureLastsRepeatTimeIntervals) {
  Make(WalkingFigure(), Idling);
  Draws = {Below(0, 1000), Below(0, 1000)};
  // The gesture starts at step 2 with the counter at RepeatTime, 2. Each further interval of 2
  // steps takes one off, and at 0, after step 6, the rest pose returns.
  Steps(2);
  ASSERT_EQ(Shown(), "Yawn");
  Steps(2);
  EXPECT_EQ(Object->RepeatCounter, 1);
  EXPECT_EQ(Shown(), "Yawn");
  Steps(2);
  EXPECT_EQ(Object->RepeatCounter, 0);
  EXPECT_EQ(Shown(), "RestPose");
}

TEST_F(CharacterObjTest, AWalkEndsAtItsBoundWithOnStop) {
  Make(WalkingFigure(), [](TCharacterObj& object) {
    Idling(object);
    object.EnableGoing = 1;
    object.XPos = 10;
  });
  TTestScene::SetEvent(*Object, SEV_USER, "stopped");
  Draws = {Below(10, 2000), Below(15, 40)};
  std::vector<int> xs;
  for (int i = 0; i < 12 && Test.Engine.Runs.empty(); ++i) {
    Object->Step();
    xs.push_back(Object->XPos);
  }
  // The walk is chosen at step 2 with a bound of 10 + 15 = 25 and moves by 4 from step 4 on. From
  // 22 the next move would reach 26, past the bound, so the figure stays and the script runs.
  EXPECT_EQ(xs, (std::vector<int>{10, 10, 10, 14, 18, 22, 22}));
  EXPECT_EQ(Test.Engine.Runs, std::vector<std::string>{"stopped 10 0 0"});
  EXPECT_EQ(Object->Character->X, 22);
}

TEST_F(CharacterObjTest, GuideSoundsMakeTheFigureSpeakUntilTheSoundEnds) {
  // This sound gets index 0, so of the two in the guide list 0 can be played and 7 cannot.
  Test.Scene.AddSoundEntry(new TSoundEntry(&Test.Scene));
  Make(WalkingFigure(), [](TCharacterObj& object) {
    Idling(object);
    object.EnableGuide = 1;
    object.GuideInterval = 3;
    object.GuideList = "7, x, 0";
  });
  TTestScene::SetEvent(*Object, SEV_SOUNDEND, "said");
  EXPECT_EQ(Object->Sounds, (std::vector<std::int32_t>{7, 0}));
  // Sound 7 is not in the scene: the figure does not start speaking.
  // Idle decisions draw at steps 2, 4 and 6, the guide at 3 and 6.
  Draws = {Below(3, 1000), Below(0, 2), Below(3, 1000), Below(3, 1000), Below(1, 2)};
  Steps(3);
  EXPECT_EQ(Object->Speaking, 0);
  EXPECT_TRUE(Test.Scene.QueuedSounds().empty());
  Steps(3);
  EXPECT_EQ(Object->Speaking, 1);
  ASSERT_EQ(Test.Scene.QueuedSounds().size(), 1u);
  EXPECT_EQ(Test.Scene.QueuedSounds()[0].Tag, 2);
  EXPECT_EQ(Object->Pose, "Speaking");
  EXPECT_EQ(Shown(), "Speaking");
  // Idle and guide wait while it speaks.
  Steps(10);
  EXPECT_EQ(Object->IdleCounter, 0);
  EXPECT_EQ(Object->GuideCounter, 0);
  Object->DoSoundEnd(2);
  EXPECT_EQ(Object->Speaking, 0);
  EXPECT_EQ(Object->Pose, "RestPose");
  EXPECT_EQ(Shown(), "RestPose");
  EXPECT_EQ(Test.Engine.Runs, std::vector<std::string>{"said 9 2 0"});
}

TEST_F(CharacterObjTest, PropertiesReachTheFigure) {
  Make(Figure({Gesture("Sit", 2, 1), Gesture("Nod", 2, 1)}));
  // Set so that the check of Runs further down can show that moving by PROP_FX and PROP_FY runs no
  // move script.
  TTestScene::SetEvent(*Object, SEV_MOVE, "moved");
  Object->SetProp(PROP_SCALE, 150, "");
  EXPECT_EQ(Object->GetProp(PROP_SCALE).Number, 150);
  EXPECT_EQ(Object->Bounds.right, 6);
  Object->SetProp(PROP_BOUNDARY, 77, "");
  EXPECT_EQ(Object->Character->Bound, 77);
  Object->SetProp(PROP_FAST, 5, "");
  EXPECT_EQ(Object->Character->Fast, 1);
  Object->SetProp(PROP_FX, 33, "");
  Object->SetProp(PROP_FY, 12, "");
  EXPECT_EQ(Object->Character->X, 33);
  EXPECT_EQ(Object->Character->Y, 12);
  Object->SetProp(PROP_POSE, 0, "Sit");
  EXPECT_EQ(Shown(), "Sit");
  EXPECT_EQ(Object->GetProp(PROP_POSE).Text, "Sit");
  EXPECT_EQ(Object->GetProp(PROP_POSEINDEX).Number, 1);
  Object->SetProp(PROP_FORCEPLAY, 1, "");
  Object->SetProp(PROP_POSE, 0, "Nod");
  EXPECT_EQ(Shown(), "Nod");
  // ForcePlay serves one change of pose and is then cleared.
  EXPECT_EQ(Object->ForcePlay, 0);
  // Codes 104 to 106 and 172 are flags, which turn 9 into 1; the others keep the number.
  for (const int code : {104, 105, 106, 107, 108, 109, 110, 111, 172}) {
    Object->SetProp(code, 9, "");
    EXPECT_EQ(Object->GetProp(code).Number, code <= 106 || code == 172 ? 1 : 9) << code;
  }
  EXPECT_TRUE(Test.Engine.Runs.empty());

  // Without a figure, the properties that belong to it can still be set, to no effect, and read as
  // 0.
  TCharacterObj empty;
  empty.SetProp(PROP_SCALE, 150, "");
  EXPECT_EQ(empty.GetProp(PROP_SCALE).Number, 0);
  EXPECT_EQ(empty.GetProp(PROP_POSEINDEX).Number, 0);
}

TEST_F(CharacterObjTest, ACloneOpensItsOwnFigure) {
  Make(Figure({Gesture("Sit", 2, 1)}), [](TCharacterObj& object) {
    object.XPos = 9;
    object.IdleGestures = {"Sit"};
  });
  Object->SetProp(PROP_SCALE, 150, "");
  auto* clone = static_cast<TCharacterObj*>(Test.Scene.CloneObject(Object));
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone->Character, nullptr);
  // The figure holds the position and the current gesture, so a shared one would make the clone's
  // change of pose below show in both objects.
  EXPECT_NE(clone->Character, Object->Character);
  EXPECT_EQ(clone->Character->X, 9);
  EXPECT_EQ(clone->Character->Scale, 150);
  EXPECT_EQ(clone->IdleGestures, Object->IdleGestures);
  clone->SetProp(PROP_POSE, 0, "Sit");
  EXPECT_EQ(clone->Character->CurrentName, "Sit");
  EXPECT_EQ(Shown(), "RestPose");
}

TEST_F(CharacterObjTest, AHotRegionRunsItsScriptOnlyOnAVisiblePixel) {
  Test.Scene.SetRunning(true);
  // The click at (11, 12) is inside the region in both rounds, on pixel (1, 2) of the frame; the
  // alpha alone decides whether it counts.
  for (const BYTE alpha : {255, 0}) {
    SCOPED_TRACE(int(alpha));
    writer::TCharacterDescription figure = Figure();
    figure.Gestures[0].Frames[0].Dex = writer::SolidFrameDex(4, 4, 5, alpha);
    Make(figure, [](TCharacterObj& object) {
      object.EnableRegion = 1;
      object.XPos = 10;
      object.YPos = 10;
      object.HotRegions = {{{0, 0, 4, 4}, "clicked"}};
    });
    Test.Engine.Bound.clear();
    EXPECT_EQ(Object->MouseDown(11, 12), alpha != 0);
    EXPECT_EQ(Test.Engine.Bound, alpha ? std::vector<std::string>{"clicked"} : std::vector<std::string>{});
    EXPECT_EQ(Object->MouseDown(15, 12), false);
  }
}

TEST_F(CharacterObjTest, DrawsTheFigureAtItsScale) {
  Make(Figure(), [](TCharacterObj& object) {
    object.XPos = 3;
    object.YPos = 2;
  });
  Object->SetProp(PROP_SCALE, 150, "");
  const COLORREF background = Test.Pixel(8, 7);
  Object->Draw();
  // The frame is a dark grey.
  EXPECT_LT(Test.Pixel(8, 7), 0x101010u);
  // The frame's 4 pixels become 6 at 150 percent: from (3, 2) it covers up to (8, 7), so (9, 8) is
  // the first pixel past its corner.
  EXPECT_EQ(Test.Pixel(9, 8), background);
}

TEST_F(CharacterObjTest, AFigureFallsOntoTheGroundAndStandsThere) {
  auto ground = std::make_unique<TGround>();
  ground->Collision = 1;
  ground->YPos = 30;
  ground->Width = 60;
  ground->Height = 10;
  Test.Add(std::move(ground));
  Make(Figure(), [](TCharacterObj& object) {
    object.Collision = 1;
    object.Gravity = 4;
    object.XPos = 5;
  });
  std::vector<int> ys;
  std::vector<int> onGround;
  for (int i = 0; i < 8; ++i) {
    Object->Step();
    ys.push_back(Object->YPos);
    onGround.push_back(Object->OnGround);
  }
  // The fall is 4 a step and does not speed up. The figure is 4 high and the ground begins at 30,
  // so it stands at 26: from 24 the seventh step would give 28 and is pushed back by 2, which is
  // when OnGround becomes 1.
  EXPECT_EQ(ys, (std::vector<int>{4, 8, 12, 16, 20, 24, 26, 26}));
  EXPECT_EQ(onGround, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(Object->GetProp(PROP_ONGROUND).Number, 1);
}

TEST_F(CharacterObjTest, WithoutAReadableFileThereIsNoFigure) {
  const writer::TBytes sound = writer::WriteCharacter(Figure());
  writer::TBytes longer = sound;
  longer.push_back(0);
  struct TCase {
    const char* Name;
    std::string FileName;
  };
  const TCase cases[] = {
      {"missing", Folder.Path("missing.chr")},
      {"stored size differs", WriteFile(Folder, "longer.chr", longer)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto object = std::make_unique<TCharacterObj>();
    object->FileName = c.FileName;
    TCharacterObj* added = Test.Add(std::move(object));
    added->LoadCharacter();
    added->Prepare();
    EXPECT_EQ(added->Character, nullptr);
    const COLORREF background = Test.Pixel(1, 1);
    added->Step();
    added->Draw();
    EXPECT_EQ(Test.Pixel(1, 1), background);
    EXPECT_FALSE(added->HitTest(1, 1));
  }
  // A name not found as it stands is looked for in the character folder.
  WriteFile(Folder, "figure.chr", sound);
  Test.Scene.CharPath = Folder.Path("");
  TCharacterObj* found = Test.Add(std::make_unique<TCharacterObj>());
  // The folder does not match and the letters differ in case, so the last part of the name alone
  // has to lead to figure.chr.
  found->FileName = "C:\\figures\\FIGURE.CHR";
  found->LoadCharacter();
  EXPECT_NE(found->Character, nullptr);
}

writer::TBytes RecordData(const std::string& fileName) {
  writer::TCharacterFields fields;
  fields.FileName = fileName;
  fields.Pose = "Sit";
  fields.Boundary = 300;
  fields.Fast = 1;
  fields.Gravity = 4;
  fields.Reserved = 9;
  fields.EnableIdle = fields.EnableGoing = 1;
  fields.IdleGestures = {"Yawn", "Stretch"};
  fields.IdleInterval = 50;
  fields.LeftBound = 10;
  fields.RightBound = 200;
  fields.GoLeftName = "Left";
  fields.GoRightName = "Right";
  fields.SpeakingName = "";
  fields.RepeatTime = 5;
  fields.GuideList = "1,2";
  fields.GuideInterval = 90;
  fields.EnableRegion = 1;
  // A script of 300 characters does not fit a length kept in one byte.
  fields.HotRegions = {{1, 2, 3, 4, std::string(300, 'x')}};
  return writer::CharacterData(fields);
}

writer::TBytes SceneWith(const writer::TBytes& data) {
  writer::TSceneDescription scene;
  writer::TObjectRecord record;
  record.TypeCode = SOT_CHARACTER;
  record.Common.XPos = 7;
  // The class data comes last in the scene's bytes; the cutting test relies on this when it counts
  // back from the end to find its start.
  record.ClassData = data;
  scene.Objects.push_back(record);
  return writer::WriteScene(scene);
}

struct CharacterRecordTest : ::testing::Test {
  // The reader can make a TCharacterObj for SOT_CHARACTER only after this, so it runs once before
  // the first test of the group.
  static void SetUpTestSuite() { RegisterCharacterObjects(); }
  TTempFolder Folder;
};

TEST_F(CharacterRecordTest, ReadsEveryFieldAndLoadsTheFigure) {
  const std::string path = WriteFile(Folder, "figure.chr", writer::WriteCharacter(Figure()));
  const writer::TBytes bytes = SceneWith(RecordData(path));
  TDibAnimator scene;
  ASSERT_TRUE(ReadSceneImage(scene, bytes.data(), bytes.size()));
  ASSERT_EQ(scene.Count, 1);
  auto& object = static_cast<TCharacterObj&>(*scene.GetObject(0));
  EXPECT_EQ(object.ObjectType(), SOT_CHARACTER);
  EXPECT_EQ(object.FileName, path);
  EXPECT_EQ(object.Pose, "Sit");
  EXPECT_EQ(object.Boundary, 300);
  EXPECT_EQ(object.Fast, 1);
  EXPECT_EQ(object.Gravity, 4);
  EXPECT_EQ(object.Reserved, 9);
  EXPECT_EQ(object.EnableIdle, 1);
  EXPECT_EQ(object.EnableGoing, 1);
  EXPECT_EQ(object.EnableGuide, 0);
  EXPECT_EQ(object.IdleGestures, (std::vector<std::string>{"Yawn", "Stretch"}));
  EXPECT_EQ(object.IdleInterval, 50);
  EXPECT_EQ(object.LeftBound, 10);
  EXPECT_EQ(object.RightBound, 200);
  EXPECT_EQ(object.GoLeftName, "Left");
  EXPECT_EQ(object.GoRightName, "Right");
  EXPECT_EQ(object.SpeakingName, "");
  EXPECT_EQ(object.RepeatTime, 5);
  EXPECT_EQ(object.GuideList, "1,2");
  EXPECT_EQ(object.GuideInterval, 90);
  EXPECT_EQ(object.EnableRegion, 1);
  ASSERT_EQ(object.HotRegions.size(), 1u);
  EXPECT_EQ(object.HotRegions[0].Rect.bottom, 4);
  EXPECT_EQ(object.HotRegions[0].Script, std::string(300, 'x'));
  EXPECT_EQ(object.UserEventName(), "OnStop");
  ASSERT_NE(object.Character, nullptr);
  EXPECT_EQ(object.Character->X, 7);
  EXPECT_EQ(object.Width, 4);
  EXPECT_EQ(object.Height, 4);
}

TEST_F(CharacterRecordTest, ACutRecordFailsTheLoadAndGarbageNeverCrashes) {
  // The named file does not exist, so these rounds are about the record alone and not about
  // loading a figure.
  const writer::TBytes data = RecordData(Folder.Path("none.chr"));
  const writer::TBytes bytes = SceneWith(data);
  const std::size_t start = bytes.size() - data.size();
  for (std::size_t size = start; size < bytes.size(); ++size) {
    TDibAnimator scene;
    EXPECT_FALSE(ReadSceneImage(scene, bytes.data(), size)) << size;
    EXPECT_EQ(scene.Count, 0);
  }
  for (std::size_t at = start; at < bytes.size(); ++at) {
    writer::TBytes damaged = bytes;
    // Exclusive or with a value other than 0 changes the byte for certain. Some changes leave a
    // readable record, so the result is not checked.
    damaged[at] ^= 0xA5;
    TDibAnimator scene;
    ReadSceneImage(scene, damaged.data(), damaged.size());
  }
}

}  // namespace
}  // namespace vxscene::testing
