/*
 * Checks that a group acts as one object towards the scene while its members keep their own
 * positions, names and scripts. The first half builds a group in memory and moves, scrolls,
 * clicks, steps, draws and clones it. The second half writes scene files byte by byte and reads
 * them back, covering good groups as well as damaged ones, which must fail the load. The file
 * tests need the widget classes registered first, which their suite setup does once.
 */
#include <gtest/gtest.h>

#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/objects/PictureObjects.h"
#include "scenes/widgets/GroupObj.h"
#include "scenes/widgets/WidgetObjects.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

struct GroupTest : ::testing::Test {
  TTestScene Test{100, 100};
  TAniGroupObj* Group = nullptr;
  TAnimateObj* Left = nullptr;
  TAnimateObj* Right = nullptr;

  // Two overlapping 20 x 20 pictures at (10, 10) and (20, 10) in one group.
  void SetUp() override {
    const int picture = Test.AddPicture(SolidPicture8(20, 20, 4));
    Group = Test.Add(std::make_unique<TAniGroupObj>());
    Group->Name = "Box";
    // Left covers x 10 to 29 and Right x 20 to 39, so they share x 20 to 29. Right is added last
    // and so lies on top.
    for (int x : {10, 20}) {
      auto* member = new TAnimateObj();
      member->DibID = std::int16_t(picture);
      member->TakePicture(Test.Scene.GetDib(picture));
      member->Width = member->Height = 20;
      member->XPos = std::int16_t(x);
      member->YPos = 10;
      member->Name = x == 10 ? "Left" : "Right";
      Group->AddMember(member);
      (x == 10 ? Left : Right) = member;
    }
  }
};

TEST_F(GroupTest, MovingTheGroupMovesEveryMemberAndRunsItsMoveScript) {
  TTestScene::SetEvent(*Group, SEV_MOVE, "moved");
  // The group stands at x 0, so this is a move by 10, which is added to each member: 10 becomes 20
  // and 20 becomes 30. The script receives the same distance, the 10 in the recorded run.
  Group->SetXPos(Group->XPos + 10);
  EXPECT_EQ(Left->XPos, 20);
  EXPECT_EQ(Right->XPos, 30);
  ASSERT_EQ(Test.Engine.Runs.size(), 1u);
  EXPECT_EQ(Test.Engine.Runs[0], "moved 2 10 0");
}

TEST_F(GroupTest, ScrollingMovesTheMembersButNotTheGroup) {
  Test.Scene.SetSceneSize(400, 400);
  Test.Scene.ScrollBy(30, 0);
  ASSERT_EQ(Test.Scene.ScrollX(), -30);
  EXPECT_EQ(Group->XPos, 0);
  // Scroll offsets are negative, so the members' positions are 10 - 30 = -20 and 20 - 30 = -10.
  EXPECT_EQ(Left->XPos, -20);
  EXPECT_EQ(Right->XPos, -10);
}

TEST_F(GroupTest, TheTopmostMemberTakesTheMouseAndBecomesHot) {
  TTestScene::SetEvent(*Left, SEV_MOUSEDOWN, "left");
  TTestScene::SetEvent(*Right, SEV_MOUSEDOWN, "right");
  Left->CanFloat = Right->CanFloat = 1;  // a floating object takes the press
  // x 25 lies in the shared strip, so both members could take the press, but only the upper one's
  // script may run. Later x 12 is over Left alone, and x 45 is past Right's edge.
  Test.Scene.MouseDown(25, 15);
  ASSERT_EQ(Test.Engine.Runs.size(), 1u);
  EXPECT_EQ(Test.Engine.Runs[0].substr(0, 5), "right");
  Test.Scene.MouseUp(25, 15);
  Test.Scene.MouseMove(12, 15);
  EXPECT_EQ(Test.Scene.HotObject(), Left);
  EXPECT_TRUE(Group->HitTest(12, 15));
  EXPECT_FALSE(Group->HitTest(45, 15));
}

TEST_F(GroupTest, FindObjectReachesMembersAndTheGroupItself) {
  // Both lookups use a different case from the stored names, so the search must ignore case.
  EXPECT_EQ(Test.Scene.FindObject("right"), Right);
  EXPECT_EQ(Test.Scene.FindObject("BOX"), Group);
}

TEST_F(GroupTest, AnInactiveGroupStepsNoMember) {
  TTestScene::SetEvent(*Left, SEV_ACTION, "act");
  Group->Active = 0;
  Test.Scene.Step();
  EXPECT_TRUE(Test.Engine.Runs.empty());
  Group->Active = 1;
  Test.Scene.Step();
  EXPECT_EQ(Test.Engine.Runs.size(), 1u);
}

TEST_F(GroupTest, MembersDrawAndCloneIntoTheNewGroup) {
  Test.Scene.Draw();
  // x 35 is covered by Right alone, so this pixel shows that a member is drawn through its group.
  EXPECT_EQ(Test.Pixel(35, 15), 0x040404u);
  TAnimateObj* copy = Test.Scene.CloneObject(Group);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->Members()->Count, 2);
  auto* member = static_cast<TAnimateObj*>(copy->Members()->First);
  // The copied member has to point at the new group; a pointer kept from the source would tie it
  // to the wrong owner.
  EXPECT_EQ(member->Group(), copy);
  EXPECT_EQ(member->Name, "Left_copy");
}

// Scene files holding a group of records.
writer::TBytes GroupScene(const std::vector<writer::TObjectRecord>& members, std::uint16_t count) {
  writer::TByteWriter data;
  // A group's class data is a 16-bit member count followed by whole object records. The count is
  // passed separately from the members so that a test can write one that does not match.
  data.U16(count);
  for (const writer::TObjectRecord& member : members)
    data.Append(writer::ObjectRecordBytes(member, SCENE_VERSION4));
  writer::TSceneDescription scene;
  scene.Version = SCENE_VERSION4;
  writer::TObjectRecord record;
  record.TypeCode = SOT_GROUP;
  record.Common.Name = "Box";
  record.ClassData = data.Bytes();
  scene.Objects.push_back(record);
  return writer::WriteScene(scene);
}

writer::TObjectRecord TimerRecord(const std::string& name) {
  writer::TObjectRecord record;
  record.TypeCode = 37;
  record.Common.Name = name;
  // The layout follows the timer's loader: Interval 5, AutoDie 1, then the two words it skips, 7
  // bytes in all.
  record.ClassData = writer::TByteWriter().I16(5).U8(1).U16(0).U16(0).Bytes();
  return record;
}

class GroupFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterWidgetObjects(); }
};

TEST_F(GroupFileTest, MembersAreReadIntoTheGroup) {
  const writer::TBytes bytes = GroupScene({TimerRecord("A"), TimerRecord("B")}, 2);
  TDibAnimator scene;
  ASSERT_TRUE(ReadSceneImage(scene, bytes.data(), bytes.size()));
  ASSERT_EQ(scene.Count, 1);
  TLinkList* members = scene.GetObject(0)->Members();
  ASSERT_NE(members, nullptr);
  ASSERT_EQ(members->Count, 2);
  EXPECT_EQ(scene.FindObject("B")->Group(), scene.GetObject(0));
}

TEST_F(GroupFileTest, AMemberThatCannotBeBuiltFailsTheLoad) {
  writer::TObjectRecord unknown = TimerRecord("X");
  unknown.TypeCode = 200;  // names no class
  const writer::TBytes bytes = GroupScene({TimerRecord("A"), unknown}, 2);
  TDibAnimator scene;
  EXPECT_FALSE(ReadSceneImage(scene, bytes.data(), bytes.size()));
  // The valid member A does not save the group: one bad member fails the whole load and leaves the
  // scene empty.
  EXPECT_EQ(scene.Count, 0);
}

TEST_F(GroupFileTest, ACountBeyondTheFileAndCutFilesFail) {
  // The count promises 40000 members but only one record follows, so the reader must stop at the
  // end of the data.
  writer::TBytes bytes = GroupScene({TimerRecord("A")}, 40000);
  TDibAnimator scene;
  EXPECT_FALSE(ReadSceneImage(scene, bytes.data(), bytes.size()));
  bytes = GroupScene({TimerRecord("A")}, 1);
  // Cuts 20 down to 1 bytes off a valid file, with a fresh scene for each length so that no
  // earlier attempt affects the count.
  for (std::size_t size = bytes.size() - 20; size < bytes.size(); ++size) {
    TDibAnimator cut;
    EXPECT_FALSE(ReadSceneImage(cut, bytes.data(), size)) << size;
    EXPECT_EQ(cut.Count, 0);
  }
}

TEST_F(GroupFileTest, GroupsNestedBeyondTheLimitFail) {
  // Each level: a group record whose class data is one more group.
  writer::TBytes inner = writer::TByteWriter().U16(0).Bytes();
  // Wraps from the inside out, starting with an empty group. Forty passes plus the outer record
  // give 41 nested groups, each correctly counted, so only the depth can make the load fail.
  for (int depth = 0; depth < 40; ++depth) {
    writer::TObjectRecord record;
    record.TypeCode = SOT_GROUP;
    record.ClassData = inner;
    inner = writer::TByteWriter().U16(1).Append(writer::ObjectRecordBytes(record, SCENE_VERSION4)).Bytes();
  }
  writer::TSceneDescription scene;
  scene.Version = SCENE_VERSION4;
  writer::TObjectRecord outer;
  outer.TypeCode = SOT_GROUP;
  outer.ClassData = inner;
  scene.Objects.push_back(outer);
  const writer::TBytes bytes = writer::WriteScene(scene);
  TDibAnimator loaded;
  EXPECT_FALSE(ReadSceneImage(loaded, bytes.data(), bytes.size()));
}

}  // namespace
}  // namespace vxscene::testing
