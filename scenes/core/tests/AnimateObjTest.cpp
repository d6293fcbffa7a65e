/*
 * Checks how single scene objects collide, take the mouse, are cloned, follow their parents and
 * answer properties by code. Each test builds its own TTestScene, hands it objects through Add and
 * works on with the raw pointers that come back. The test engine records a script run as its text,
 * its runner code and two event values, so comparing Engine.Runs with a list checks which events
 * fired, in which order and with which numbers.
 */
#include "scenes/core/AnimateObj.h"

#include <gtest/gtest.h>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "testsupport/scenes/RecordingHost.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene {
namespace {

using testing::THostCall;
using testing::TRecordingHost;
using testing::TTestScene;

// Position goes straight into the fields, not through SetXPos, so placing a sprite moves no
// children and raises no events. The caller still has to pass the object to Add. Coordinates are
// cut to 16 bits, which is enough for the largest one used here, 29995.
std::unique_ptr<TAnimateObj> Sprite(TTestScene& t, int index, int x, int y) {
  auto object = std::make_unique<TAnimateObj>();
  object->SetAnimator(&t.Scene);
  object->DibID = std::int16_t(index);
  object->TakePicture(t.Scene.GetDib(index));
  object->XPos = std::int16_t(x);
  object->YPos = std::int16_t(y);
  return object;
}

// Bits 2 and 4 trade places while 1 and 8 stay as they are. The last case has two bits set, 12
// becoming 10, to show that each bit is mapped by itself.
TEST(AnimateObj, DirectionMasksBecomeEdgeMasks) {
  const std::pair<int, int> cases[] = {{1, 1}, {4, 2}, {2, 4}, {8, 8}, {4 | 8, 2 | 8}};
  for (auto [direction, edge] : cases) EXPECT_EQ(EdgeMaskOf(direction), edge) << direction;
}

// The mover covers columns 0 to 9 and the other 12 to 21, so they start apart. SetXPos(5) brings
// the mover to columns 5 to 14, over columns 12 to 14 of the other. The geometry is the same in
// the three cases, so only the other's level or collision flag can decide the result.
TEST(AnimateObj, OnlyObjectsOnTheSameLevelWithCollisionSetCollide) {
  struct Case {
    std::int16_t otherLevel;
    BYTE otherCollision;
    bool collides;
  } cases[] = {{0, 1, true}, {1, 1, false}, {0, 0, false}};
  for (const Case& c : cases) {
    TTestScene t;
    const int solid = t.AddPicture(testing::SolidPicture8(10, 10));
    TAnimateObj* mover = t.Add(Sprite(t, solid, 0, 0));
    TAnimateObj* other = t.Add(Sprite(t, solid, 12, 0));
    mover->Collision = 1;
    other->Collision = c.otherCollision;
    other->Level = c.otherLevel;
    TTestScene::SetEvent(*mover, SEV_COLLIDE, "mover");
    TTestScene::SetEvent(*other, SEV_COLLIDE, "other");
    mover->SetXPos(5);
    if (!c.collides) {
      EXPECT_TRUE(t.Engine.Runs.empty()) << c.otherLevel << int(c.otherCollision);
      continue;
    }
    // Moving right: the other sees this object and edge 2, then this one
    // sees the other.
    EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"other 6 " + std::to_string(mover->Handle()) + " 2",
                                                       "mover 6 " + std::to_string(other->Handle()) + " 2"}));
  }
}

// Whether the two objects show a pixel at one point, a moved by (dx, dy):
// every point of the plane around them, tested one by one.
bool PixelsMeetAnywhere(const TAnimateObj& a, int dx, int dy, const TAnimateObj& b) {
  // PixelTest takes points relative to the object, hence the subtraction of each position. The
  // square from -30 to 59 is ample for the test below, whose objects reach no further than column
  // 26 and row 19; larger objects would need wider bounds.
  for (int y = -30; y < 60; ++y)
    for (int x = -30; x < 60; ++x)
      if (a.PixelTest(x - a.XPos - dx, y - a.YPos - dy) && b.PixelTest(x - b.XPos, y - b.YPos)) return true;
  return false;
}

// Compares CollisionTest with the slow search of PixelsMeetAnywhere over 864 arrangements: 4
// flips, 3 mover modes, 2 other modes and 36 positions. A shortcut in the collision code that
// skips an area where pixels show would make the two answers differ.
TEST(AnimateObj, CollisionsWalkOnlyThePicturesAndFindWhatEveryPointWouldFind) {
  // Objects larger than their 4 x 4 picture, whose opaque pixels are the
  // first row and the diagonal.
  const auto picture = [] {
    return testing::MakePicture8(4, 4, [](int x, int y) { return x == y || y == 0 ? 1 : 0; });
  };
  // Counts of all arrangements and of those that meet, to prove at the end that both answers
  // occurred.
  int checked = 0, met = 0;
  for (int flip : {0, 1, 2, 3})
    for (BYTE moverMode : {0, 1, 2})
      for (BYTE otherMode : {1, 3})
        for (int x = 0; x < 16; x += 3)
          for (int y = 0; y < 12; y += 2) {
            TTestScene t;
            const int index = t.AddPicture(picture());
            TAnimateObj* mover = t.Add(Sprite(t, index, 0, 0));
            TAnimateObj* other = t.Add(Sprite(t, index, x, y));
            for (TAnimateObj* object : {mover, other}) {
              object->Width = 12;
              object->Height = 10;
              object->Collision = 1;
            }
            // Bit 1 of flip mirrors the mover left to right and bit 2 mirrors the other top to
            // bottom, so 3 does both at once.
            mover->FlipX = flip & 1 ? -1 : 1;
            other->FlipY = flip & 2 ? -1 : 1;
            mover->SetDrawMode(moverMode);
            other->SetDrawMode(otherMode);
            // The expected answer is worked out before CollisionTest runs, for the same step of
            // one pixel to the right.
            const bool expected = PixelsMeetAnywhere(*mover, 1, 0, *other);
            EXPECT_EQ(mover->CollisionTest(1, 0) != 0, expected)
                << "flip " << flip << " modes " << int(moverMode) << int(otherMode) << " at " << x << ","
                << y;
            ++checked;
            met += expected;
          }
  // Without these two checks the test would also pass if no arrangement, or every one, collided,
  // and then the agreement would prove little.
  EXPECT_GT(met, 0);
  EXPECT_LT(met, checked);
}

// The 30000 pixel rectangles overlap in every case, so only the place of the 4 pixel pictures
// decides. In the last case the mirrored mover shows columns 29996 to 29999, one further after the
// step, and the other shows 29995 to 29998, so they meet. With both unmirrored and the other at
// 40, columns 1 to 4 miss 40 to 43. Visiting every point of such rectangles would mean 900 million
// tests.
TEST(AnimateObj, HugeObjectsWithASmallPictureCollideAsTheirPicturesDo) {
  // A mirrored object shows its picture at its right end.
  const struct {
    int otherX;
    std::int16_t moverFlip, otherFlip;
    bool collides;
  } cases[] = {
      {2, 1, 1, true}, {40, 1, 1, false}, {2, -1, -1, true}, {2, -1, 1, false}, {29995, -1, 1, true}};
  for (const auto& c : cases) {
    TTestScene t;
    const int solid = t.AddPicture(testing::SolidPicture8(4, 4));
    TAnimateObj* mover = t.Add(Sprite(t, solid, 0, 0));
    TAnimateObj* other = t.Add(Sprite(t, solid, c.otherX, 0));
    for (TAnimateObj* object : {mover, other}) {
      object->Width = object->Height = 30000;
      object->Collision = 1;
    }
    mover->FlipX = c.moverFlip;
    other->FlipX = c.otherFlip;
    other->Container = 1;
    EXPECT_EQ(mover->CollisionTest(1, 1) != 0, c.collides)
        << c.otherX << " flips " << c.moverFlip << c.otherFlip;
    // The same answer is expected from the other side, here with the mover's rectangle where it
    // stands and not moved by (1, 1); the cases are chosen so that this one pixel changes nothing.
    EXPECT_EQ(other->CollideRect(*mover, mover->GetRect()), c.collides)
        << c.otherX << " flips " << c.moverFlip << c.otherFlip;
  }
}

// A 4 x 3 picture at (10, 10) covers columns 10 to 13 and rows 10 to 12. The point (13, 12) is
// therefore the last one inside, while column 14 and row 13 lie just past the edges.
TEST(AnimateObj, HitTestExcludesTheRightAndBottomEdges) {
  TTestScene t;
  TAnimateObj* object = t.Add(Sprite(t, t.AddPicture(testing::SolidPicture8(4, 3)), 10, 10));
  object->SetDrawMode(0);
  const std::tuple<int, int, bool> cases[] = {
      {10, 10, true}, {13, 12, true}, {14, 10, false}, {10, 13, false}, {9, 10, false}};
  for (auto [x, y, hit] : cases) EXPECT_EQ(object->HitTest(x, y), hit) << x << "," << y;
}

TEST(AnimateObj, MirroredHitTestFindsThePixelWhereItIsDrawn) {
  TTestScene t;
  // Only the first column is opaque; mirrored it shows at the last column.
  const int index = t.AddPicture(testing::MakePicture8(4, 2, [](int x, int) { return x == 0 ? 1 : 0; }));
  TAnimateObj* object = t.Add(Sprite(t, index, 10, 0));
  object->SetDrawMode(1);
  object->FlipX = -1;
  // HitTest takes view coordinates and PixelTest object coordinates: the opaque column 0 is
  // mirrored to column 3, which is 13 in the view for an object at 10.
  EXPECT_TRUE(object->HitTest(13, 0));
  EXPECT_FALSE(object->HitTest(10, 0));
  EXPECT_TRUE(object->PixelTest(3, 1));
  EXPECT_FALSE(object->PixelTest(0, 1));
  object->FlipX = 1;
  EXPECT_TRUE(object->HitTest(10, 0));
  EXPECT_FALSE(object->HitTest(13, 0));
}

// Press and release both fall on the object at (2, 3), so the release counts as a click. The drop
// script and the host's Drop hook run as well, since the object floats.
TEST(AnimateObj, MouseUpRunsClickThenMouseUpThenDropHookThenDrop) {
  TTestScene t;
  TAnimateObj* object = t.Add(Sprite(t, t.AddPicture(testing::SolidPicture8(8, 8)), 0, 0));
  object->CanFloat = 1;
  TTestScene::SetEvent(*object, SEV_CLICK, "click");
  TTestScene::SetEvent(*object, SEV_MOUSEUP, "up");
  TTestScene::SetEvent(*object, SEV_DROP, "drop");
  bool pressedInHook = false;
  TRecordingHost host;
  t.Scene.SetHost(&host);
  // The hook writes into the same list as the scripts, which makes its place between the mouse-up
  // and drop scripts visible.
  host.OnCall = [&](const THostCall& call) {
    if (call.Hook != "Drop") return;
    t.Engine.Runs.push_back("hook");
    pressedInHook = call.Object->Pressed;
  };
  EXPECT_TRUE(t.Scene.MouseDown(2, 3));
  t.Scene.MouseUp(2, 3);
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"click 1 0 0", "up 5 2 3", "hook", "drop 8 0 0"}));
  // Pressed still holds while the host's hook runs and is cleared by the time MouseUp returns, so
  // a host may read it in the hook.
  EXPECT_TRUE(pressedInHook);
  EXPECT_FALSE(object->Pressed);
}

// The release at column 20 is far outside the 8 pixel object, yet the object that was pressed
// still hears of it, with the point of the release as its event values.
TEST(AnimateObj, ReleaseOutsideRaisesMouseUpButNoClick) {
  TTestScene t;
  TAnimateObj* object = t.Add(Sprite(t, t.AddPicture(testing::SolidPicture8(8, 8)), 0, 0));
  TTestScene::SetEvent(*object, SEV_CLICK, "click");
  TTestScene::SetEvent(*object, SEV_MOUSEUP, "up");
  EXPECT_FALSE(t.Scene.MouseDown(1, 1));  // not floating: the press goes on to objects behind
  t.Scene.MouseUp(20, 1);
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"up 5 20 1"}));
}

// The overlap is 10 minus the offset on each axis. At (6, 0) it is only 4 wide but all 10 high,
// and one axis is enough; at (5, 5) exactly half counts; at (6, 6) both sides are 4, below the 5
// needed.
TEST(AnimateObj, DropTargetNeedsHalfTheWidthOrHalfTheHeightOfOverlap) {
  struct Case {
    int x, y;
    bool lands;
  } cases[] = {
      {6, 6, false},   // 4 x 4 of 10 x 10
      {6, 0, true},    // 4 wide, 10 high
      {0, 6, true},    // 10 wide, 4 high
      {5, 5, true},    // 5 x 5: half of each
      {11, 0, false},  // no overlap
  };
  for (const Case& c : cases) {
    TTestScene t;
    const int solid = t.AddPicture(testing::SolidPicture8(10, 10));
    TAnimateObj* container = t.Add(Sprite(t, solid, 0, 0));
    container->Container = 1;
    TAnimateObj* dropped = t.Add(Sprite(t, solid, c.x, c.y));
    EXPECT_EQ(t.Scene.FindDropTarget(*dropped), c.lands ? container : nullptr) << c.x << "," << c.y;
  }
}

// The source gets values unlike the defaults, so that what is copied (level, position, picture,
// events) can be told from what is reset (parent, Store1, visibility).
TEST(AnimateObj, ACloneIsNamedCopyAndLeavesParentAndStoresBehind) {
  TTestScene t;
  TAnimateObj* source = t.Add(Sprite(t, t.AddPicture(testing::SolidPicture8(4, 4)), 3, 4));
  TAnimateObj* after = t.Add(std::make_unique<TAnimateObj>());
  source->Name = "Ball";
  source->ParentName = "Box";
  source->Store1 = 9;
  source->Level = 2;
  source->Visible = 0;
  TTestScene::SetEvent(*source, SEV_CLICK, "click");
  TAnimateObj* copy = t.Scene.CloneObject(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name, "Ball_copy");
  EXPECT_EQ(copy->ParentName, "");
  EXPECT_EQ(copy->Store1, 0);
  EXPECT_EQ(copy->Level, 2);
  EXPECT_EQ(copy->Visible, 1);
  EXPECT_EQ(copy->Picture(), source->Picture());
  EXPECT_EQ(copy->XPos, 3);
  ASSERT_TRUE(copy->HasEvent(SEV_CLICK));
  // The copy has a script of its own with the same text, and cloning binds it: the scene was never
  // started, so that is the one entry in Bound. Sharing the script would tie the copy to the
  // source's lifetime.
  EXPECT_NE(copy->EventScript(SEV_CLICK), source->EventScript(SEV_CLICK));
  EXPECT_EQ(t.Engine.Bound, (std::vector<std::string>{"click"}));
  // The copy goes directly after its source in the scene's list, ahead of the object that followed
  // it.
  EXPECT_EQ(source->Next, copy);
  EXPECT_EQ(copy->Next, after);
  EXPECT_EQ(t.Scene.LastCreated(), copy);
}

// A cycle of parents would send a move round without end, so SetParent leaves the parent name
// empty when the link would close one, whether directly or through grandchildren.
TEST(AnimateObj, ParentsRefuseThemselvesAndCycles) {
  TTestScene t;
  TAnimateObj* a = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* b = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* c = t.Add(std::make_unique<TAnimateObj>());
  a->Name = "A", b->Name = "B", c->Name = "C";
  a->SetParent("A");
  EXPECT_EQ(a->ParentName, "");
  b->SetParent("A");
  c->SetParent("B");
  a->SetParent("C");  // C is A's grandchild
  EXPECT_EQ(a->ParentName, "");
  a->SetXPos(5);
  EXPECT_EQ(b->XPos, 5);
  EXPECT_EQ(c->XPos, 5);
  EXPECT_TRUE(c->TakeParentMove());

  // A cycle named in the records is cut where it would close when the
  // scene relinks at Start: C takes A, A takes B, B refuses C.
  a->ParentName = "C";
  t.Scene.Start();
  EXPECT_EQ(c->Children(), (std::vector<TObjRef>{a}));
  EXPECT_TRUE(b->Children().empty());
  a->SetXPos(9);
  // A moves from 5 to 9 and takes B along by the same 4. C stays at 5, because its link to B was
  // the one refused.
  EXPECT_EQ(b->XPos, 9);
  EXPECT_EQ(c->XPos, 5);
}

// Runner code 13 is logged for the child before the parent, so a parent's hide script finds its
// children hidden already.
TEST(AnimateObj, HidingHidesChildrenFirstThenRaisesHide) {
  TTestScene t;
  TAnimateObj* parent = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* child = t.Add(std::make_unique<TAnimateObj>());
  parent->Name = "P";
  child->SetParent("P");
  TTestScene::SetEvent(*parent, SEV_HIDE, "parent");
  TTestScene::SetEvent(*child, SEV_HIDE, "child");
  parent->SetVisible(false);
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"child 13 0 0", "parent 13 0 0"}));
  EXPECT_FALSE(child->Visible);
}

// Names are matched without regard to case, and 0 stands for an unknown name as the empty string
// does for an unknown code. The cases then write through SetProp and read back through GetProp;
// writing a read-only code is harmless and leaves the old value.
TEST(AnimateObj, PropertiesByNameAndCode) {
  TTestScene t;
  TAnimateObj* object = t.Add(std::make_unique<TAnimateObj>());
  for (const char* name : {"xpos", "XPOS", "XPos"}) EXPECT_EQ(PropertyCode(name), 5) << name;
  EXPECT_EQ(PropertyCode("Nothing"), 0);
  EXPECT_EQ(PropertyCode("@milisecond"), 129);
  EXPECT_EQ(PropertyName(185), "Deleted");
  EXPECT_EQ(PropertyName(186), "");

  struct Case {
    int code;
    std::int32_t set;
    double read;
  } cases[] = {
      {PROP_LEVEL, 70000, 4464},  // the low 16 bits
      {PROP_VISIBLE, 5, 1},       // flags store 1
      {PROP_COLLISION, -3, 1},
      {PROP_TAG, 70000, 70000},   // 32 bits
      {PROP_DIBID, 7, -1},        // read-only
      {PROP_MOUSEPRESSED, 1, 0},  // read-only
      {31, 12, 0},                // named, but no class answers it
  };
  for (const Case& c : cases) {
    object->SetProp(c.code, c.set, "");
    const TPropValue value = object->GetProp(c.code);
    EXPECT_EQ(value.Kind, kPropNumber) << c.code;
    EXPECT_EQ(value.Number, c.read) << c.code;
  }
  object->SetProp(PROP_NAME, 0, "Ball");
  EXPECT_EQ(object->GetProp(PROP_NAME).Kind, kPropText);
  EXPECT_EQ(object->GetProp(PROP_NAME).Text, "Ball");

  // ListProps has an order of its own, not that of the codes: DibID, code 121, comes first. A new
  // property has to be added to this list at its place.
  std::vector<TPropEntry> list;
  object->ListProps(list);
  std::vector<int> codes;
  for (const TPropEntry& entry : list) codes.push_back(entry.Code);
  EXPECT_EQ(codes,
            (std::vector<int>{121, 2,  3,  4,   5,   6,   119, 120, 7,   8,   9,   10,  11,  12,  13, 14,
                              15,  16, 82, 100, 132, 135, 1,   134, 157, 158, 116, 117, 118, 177, 183}));
  EXPECT_EQ(list.front().Name, "DibID");
}

// PROP_FX puts the parent at 7 without a script and without moving the child. Setting PROP_XPOS to
// 10 is then a move by 3, which is what the child travels and what the move script receives.
TEST(AnimateObj, FxMovesWithoutEventsAndXPosMovesChildren) {
  TTestScene t;
  TAnimateObj* parent = t.Add(std::make_unique<TAnimateObj>());
  TAnimateObj* child = t.Add(std::make_unique<TAnimateObj>());
  parent->Name = "P";
  child->SetParent("P");
  TTestScene::SetEvent(*parent, SEV_MOVE, "move");
  parent->SetProp(PROP_FX, 7, "");
  EXPECT_EQ(child->XPos, 0);
  EXPECT_TRUE(t.Engine.Runs.empty());
  parent->SetProp(PROP_XPOS, 10, "");
  EXPECT_EQ(child->XPos, 3);
  EXPECT_EQ(t.Engine.Runs, (std::vector<std::string>{"move 2 3 0"}));
}

}  // namespace
}  // namespace vxscene
