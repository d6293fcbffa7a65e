// What a scene of the core does when the script commands and functions ask
// its parts: objects changed through their own members, the pen's drawing
// on the back buffer, picture entries replaced, sounds queued, the program
// showing the scene asked (or answered for without one).
#include "scenes/core/scripting/SceneScripting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "platform/headless/Headless.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneEntries.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "testsupport/scenes/RecordingHost.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

// Members are built before the constructor body runs, so the scene t_ already exists when the
// headless platform is installed. The fixture is made anew for each test, so queued sounds, pen
// state and pictures do not carry over from one test to the next.
class SceneScriptingTest : public ::testing::Test {
 protected:
  SceneScriptingTest() { vxheadless::Install(); }
  TTestScene t_;
  // Bound to the scene inside t_, so t_ has to stay declared above it; in the other order the
  // reference would be taken from a scene not yet built.
  TSceneScripting& scripting_ = t_.Scene.Scripting();
};

// Each row runs Before, then Change, then Holds on its own ball. Where a change could be hidden by
// the value the ball already has, Before first sets the opposite: "shown" starts from Visible 0,
// so finding 1 afterwards proves that the call did it.
TEST_F(SceneScriptingTest, ObjectChangesReachTheObject) {
  using F = TObjectFlag;
  const struct {
    const char* Name;
    // May be null, which leaves the ball as Object made it.
    std::function<void(TAnimateObj&)> Before;
    std::function<void(TSceneScripting&, TAnimateObj&)> Change;
    std::function<bool(const TAnimateObj&)> Holds;
  } cases[] = {
      {"shown", [](TAnimateObj& o) { o.Visible = 0; },
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::Visible, true); },
       [](const TAnimateObj& o) { return o.Visible == 1; }},
      {"hidden", nullptr, [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::Visible, false); },
       [](const TAnimateObj& o) { return o.Visible == 0; }},
      {"activated", [](TAnimateObj& o) { o.Active = 0; },
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::Active, true); },
       [](const TAnimateObj& o) { return o.Active == 1; }},
      {"deactivated", nullptr,
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::Active, false); },
       [](const TAnimateObj& o) { return o.Active == 0; }},
      {"may float", nullptr,
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::CanFloat, true); },
       [](const TAnimateObj& o) { return o.CanFloat == 1; }},
      {"no end event", nullptr,
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::EndEvent, false); },
       [](const TAnimateObj& o) { return o.EnableEndEvent == 0; }},
      {"no click event", nullptr,
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::ClickEvent, false); },
       [](const TAnimateObj& o) { return o.EnableClickEvent == 0; }},
      {"no collide event", nullptr,
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::CollideEvent, false); },
       [](const TAnimateObj& o) { return o.EnableCollideEvent == 0; }},
      {"collides", nullptr,
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectFlag(o, F::Collision, true); },
       [](const TAnimateObj& o) { return o.Collision == 1; }},
      {"flag read", [](TAnimateObj& o) { o.Collision = 1; },
       [](TSceneScripting& s, TAnimateObj& o) { o.Store1 = s.ObjectFlag(o, F::Collision); },
       [](const TAnimateObj& o) { return o.Store1 == 1; }},
      {"x", nullptr, [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectX(o, 4464); },
       [](const TAnimateObj& o) { return o.XPos == 4464; }},
      {"y", nullptr, [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectY(o, -4464); },
       [](const TAnimateObj& o) { return o.YPos == -4464; }},
      {"picture", nullptr, [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectPicture(o, 0); },
       [](const TAnimateObj& o) { return o.Picture() != nullptr; }},
      {"released", nullptr, [](TSceneScripting& s, TAnimateObj& o) { s.ReleaseObject(o); },
       [](const TAnimateObj& o) { return o.Visible == 0; }},
      {"floated", [](TAnimateObj& o) { o.CanFloat = 1; },
       [](TSceneScripting& s, TAnimateObj& o) {
         // The object may float because Before set CanFloat. With the mouse at 100 the expected
         // position is 98 on both axes: 100 less 2, half of a 4-pixel side.
         s.FloatObject(o);
         o.MouseMove(100, 100);
       },
       // Gripped at its middle, it follows the mouse from there.
       [](const TAnimateObj& o) { return o.Pressed == 1 && o.XPos == 98 && o.YPos == 98; }},
      {"property", nullptr,
       [](TSceneScripting& s, TAnimateObj& o) { s.SetObjectProperty(o, PropertyCode("XPos"), 12, {}); },
       [](const TAnimateObj& o) { return o.XPos == 12; }},
  };
  for (const auto& c : cases) {
    // A fresh scene for every row, not the fixture's t_, so one row's flags or position cannot
    // make a later row pass. The picture goes in before the ball is made, which gives the
    // "picture" row an entry 0 to ask for.
    TTestScene t;
    t.AddPicture(SolidPicture8(4, 4));
    TAnimateObj* ball = t.Object("Ball");
    // An empty std::function tests false; calling it would throw std::bad_function_call.
    if (c.Before) c.Before(*ball);
    c.Change(t.Scene.Scripting(), *ball);
    EXPECT_TRUE(c.Holds(*ball)) << c.Name;
  }
}

TEST_F(SceneScriptingTest, HidingAnObjectRunsItsHideEvent) {
  TAnimateObj* ball = t_.Object("Ball");
  TTestScene::SetEvent(*ball, SEV_HIDE, "hide");
  ball->Prepare();
  scripting_.SetObjectFlag(*ball, TObjectFlag::Visible, false);
  // Comparing the whole list also proves that the event ran once and that no other event ran with
  // it. The entry holds the script text, the event code and two zero values.
  EXPECT_EQ(t_.Engine.Runs, (std::vector<std::string>{"hide " + std::to_string(SEV_HIDE) + " 0 0"}));
}

// Items and lines of an object of another type code.
class TItemsObj final : public TAnimateObj, public TItemObject {
 public:
  // The type code comes from the caller, so one C++ class can stand as list, dialog or group. As
  // all three have the same item members, different answers can come from TypeCode alone.
  explicit TItemsObj(BYTE type) { TypeCode = type; }
  // Stays empty until PlayLines is called, which is how the test tells an object that was passed
  // over.
  std::string Played;
  std::string ItemText(std::int32_t) const override { return {}; }
  std::int32_t ItemData(std::int32_t) const override { return 0; }
  void PlayLines(std::int32_t a, std::int32_t b) override {
    Played = std::to_string(a) + ".." + std::to_string(b);
  }
};

// Lists answer for their items, dialogs too where any item object will do;
// a dialog plays its lines where a movie would play its frames; an object
// of another type code is none of these.
TEST_F(SceneScriptingTest, ItemObjectsAndLinesGoByTypeCode) {
  TItemsObj* list = t_.Add(std::make_unique<TItemsObj>(kListType));
  TItemsObj* dialog = t_.Add(std::make_unique<TItemsObj>(kDialogType));
  TItemsObj* group = t_.Add(std::make_unique<TItemsObj>(SOT_GROUP));
  // With true as the second argument just the list is accepted; with false the dialog is as well.
  // The group is refused even though it has the item members, and a null object gives null back.
  EXPECT_EQ(scripting_.ItemObject(list, true), list);
  EXPECT_EQ(scripting_.ItemObject(dialog, true), nullptr);
  EXPECT_EQ(scripting_.ItemObject(dialog, false), dialog);
  EXPECT_EQ(scripting_.ItemObject(group, false), nullptr);
  EXPECT_EQ(scripting_.ItemObject(nullptr, false), nullptr);
  // The range runs backwards on purpose: the dialog must receive 2 and 0 as given, neither swapped
  // nor clamped, hence "2..0".
  for (TItemsObj* object : {list, dialog, group}) scripting_.PlayObjectFrames(*object, 2, 0);
  EXPECT_EQ(dialog->Played, "2..0");
  EXPECT_EQ(list->Played, "");
  EXPECT_EQ(group->Played, "");
}

TEST_F(SceneScriptingTest, ViewPenAndPictures) {
  t_.Scene.SetSceneSize(200, 100);
  // A second scene of the same size is scrolled by its own member. The scripted scroll is compared
  // with it instead of with fixed numbers, so the test holds however the scene limits a scroll.
  TTestScene direct;
  direct.Scene.SetSceneSize(200, 100);
  direct.Scene.ScrollBy(5, 6);
  // Entry 0 starts 1 pixel wide and is later replaced by a picture 2 wide, so the width read at
  // the end shows which of the two is there.
  t_.AddPicture(SolidPicture8(1, 1));
  auto keyed = AlphaPicture24(2, 2, RGB(255, 0, 0), 255);
  auto picture = SolidPicture8(2, 2, 7);
  scripting_.ScrollBy(5, 6);
  scripting_.GraphMoveTo(3, 4);
  scripting_.SetGraph(255, 2);
  scripting_.SetGraphOpacity(50);
  // Has to come before ReplaceDib, which is given this picture by std::move and leaves the local
  // pointer empty. The pen's opacity is 50 by now, yet the pixel is expected at its full RGB(7, 7,
  // 7): the pen settings do not fade pictures.
  scripting_.DrawPicture(*picture, 10, 11);
  scripting_.DrawPicture(*keyed, 20, 21);
  EXPECT_TRUE(scripting_.HasDibEntry(0));
  EXPECT_FALSE(scripting_.HasDibEntry(1));
  scripting_.ReplaceDib(0, std::move(picture));
  EXPECT_EQ(t_.Scene.ScrollX(), direct.Scene.ScrollX());
  EXPECT_EQ(t_.Scene.ScrollY(), direct.Scene.ScrollY());
  EXPECT_EQ(t_.Scene.Pen().X, 3);
  EXPECT_EQ(t_.Scene.Pen().Y, 4);
  EXPECT_EQ(t_.Scene.Pen().Color, 255u);
  EXPECT_EQ(t_.Scene.Pen().Width, 2);
  EXPECT_EQ(t_.Scene.Pen().Opacity, 50);
  EXPECT_EQ(t_.Scene.BackBuffer()->GetPixelEx(10, 11), RGB(7, 7, 7));
  // A lower bound instead of an exact 255 leaves room for rounding when the picture is blended by
  // its alpha.
  EXPECT_GE(GetRValue(t_.Scene.BackBuffer()->GetPixelEx(20, 21)), 250);
  ASSERT_NE(t_.Scene.GetDib(0), nullptr);
  EXPECT_EQ(t_.Scene.GetDib(0)->Width, 2);
}

// The line starts at the pen position, which does not move.
TEST_F(SceneScriptingTest, SmoothLineToDrawsFromThePen) {
  // A white ground makes both pixel checks meaningful: the black one at (20, 10) lies on the line
  // from (4, 10) to (40, 10), and the white one ten rows lower shows that nothing spilled.
  t_.Scene.BackBuffer()->Bar(0, 0, 64, 48, RGB(255, 255, 255));
  scripting_.GraphMoveTo(4, 10);
  scripting_.SetGraph(0, 1);
  scripting_.GraphSmoothLineTo(40, 10);
  EXPECT_EQ(t_.Scene.Pen().X, 4);
  EXPECT_EQ(t_.Scene.BackBuffer()->GetPixelEx(20, 10), RGB(0, 0, 0));
  EXPECT_EQ(t_.Scene.BackBuffer()->GetPixelEx(20, 20), RGB(255, 255, 255));
}

// A sound is found by its name in any letter case; one queued for an owner
// is kept with its tag, a number of no sound queues nothing.
TEST_F(SceneScriptingTest, SoundsQueueForTheirOwner) {
  auto* sound = new TSoundEntry(&t_.Scene);
  sound->Name = "Ding";
  sound->Data = SilentWaveBlock(10);
  t_.Scene.AddSoundEntry(sound);
  TAnimateObj* ball = t_.Object("Ball");
  EXPECT_EQ(scripting_.FindSound("ding"), 0);
  // The -1 for an unknown name is the same number that QueueSound ignores below, so a script can
  // pass on the result of a failed search without testing it.
  EXPECT_EQ(scripting_.FindSound("none"), -1);
  scripting_.QueueSound(ball, 0, 5);
  // The same sound for the same owner with another tag is queued again, not merged, so two entries
  // remain in call order. Of the refused numbers, -1 lies below the table and 3 beyond its one
  // entry.
  scripting_.QueueSound(ball, 0, 6);
  scripting_.QueueSound(ball, -1, 7);
  scripting_.QueueSound(ball, 3, 8);
  ASSERT_EQ(t_.Scene.QueuedSounds().size(), 2u);
  EXPECT_EQ(t_.Scene.QueuedSounds()[0].Tag, 5);
  EXPECT_EQ(t_.Scene.QueuedSounds()[0].Owner.Get(), ball);
  EXPECT_EQ(t_.Scene.QueuedSounds()[0].Entry, sound);
  EXPECT_EQ(t_.Scene.QueuedSounds()[1].Tag, 6);
}

// Without a program showing the scene the cursors are answered for, and
// without a font a text has no width.
TEST_F(SceneScriptingTest, WithoutAHostOrAFont) {
  // With a picture at entry 0, the -1 from AddCursorFromDib comes from the absent host and not
  // from an absent picture.
  t_.AddPicture(SolidPicture8(4, 4));
  EXPECT_TRUE(scripting_.CursorVisible());
  EXPECT_EQ(scripting_.CursorCount(), kHostlessCursors);
  EXPECT_EQ(scripting_.AddCursorFromDib(0, 1, 1, 0, 0), -1);
  // Has no result to check; the test just needs the call to return without a host.
  scripting_.ReplaceCursorFromDib(3, 0, 1, 1, 0, 0);
  EXPECT_EQ(scripting_.TextWidth("abc"), 0);
}

TEST_F(SceneScriptingTest, AUserEventReachesTheHostWithTheObjectsHandle) {
  TRecordingHost host;
  t_.Scene.SetHost(&host);
  TAnimateObj* ball = t_.Object("Ball");
  scripting_.RaiseUserEvent(ball, 7, 8);
  // An event without an object reaches the host with handle 0, and its two values still arrive
  // unchanged.
  scripting_.RaiseUserEvent(nullptr, 1, 2);
  EXPECT_EQ(host.ValuesOf("UserEvent"),
            (std::vector<std::vector<std::int32_t>>{{std::int32_t(ball->Handle()), 7, 8}, {0, 1, 2}}));
}

TEST_F(SceneScriptingTest, ObjectsOverlapWhereBothShowAPixel) {
  TAnimateObj* ball = t_.Object("Ball", 0, 0);
  TAnimateObj* wall = t_.Object("Wall", 2, 2);
  TAnimateObj* far = t_.Object("Far", 40, 40);
  // The 4 by 4 pictures put the ball on pixels 0 to 3 and the wall on 2 to 5 along both axes, so
  // they share 2 and 3. The far one starts at 40 and shares none.
  for (TAnimateObj* object : {ball, wall, far}) {
    object->TakePicture(t_.Scene.GetDib(t_.AddPicture(SolidPicture8(4, 4))));
    object->SetDrawMode(0);
  }
  // Accepts whatever it is asked, which leaves the answer to the objects' pixels.
  const auto any = [](std::size_t) { return true; };
  EXPECT_TRUE(scripting_.ObjectsOverlap(*ball, *wall, any));
  EXPECT_FALSE(scripting_.ObjectsOverlap(*ball, *far, any));
  const RECT rect = scripting_.ObjectRect(*wall);
  // Right and bottom are the last pixels inside, not one past them: 2 + 4 - 1 = 5.
  EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
            (std::vector<LONG>{2, 2, 5, 5}));
}

// An object that counts the pixel tests asked of it.
class TCountingObj final : public TAnimateObj {
 public:
  bool PixelTest(int x, int y) const override {
    ++Tests;
    return TAnimateObj::PixelTest(x, y);
  }
  // Mutable because PixelTest is const and still has to count.
  mutable int Tests = 0;
};

// Objects far larger than their pictures: an overlap test walks no more
// than where both pictures show, and none at all without pictures.
TEST_F(SceneScriptingTest, OverlapTestsOnlyWhereBothPicturesShow) {
  // Going by size alone, all three pairs would overlap, as 3000-pixel objects at most 100 apart
  // do. By their pictures just the middle pair does: shifted by 2, the 4-pixel squares share
  // columns 2 and 3.
  const struct {
    bool pictures;
    int otherX;
    bool overlap;
  } cases[] = {{false, 0, false}, {true, 2, true}, {true, 100, false}};
  for (const auto& c : cases) {
    TCountingObj* objects[2];
    for (int k = 0; k < 2; ++k) {
      auto object = std::make_unique<TCountingObj>();
      object->XPos = std::int16_t(k * c.otherX);
      if (c.pictures) object->TakePicture(t_.Scene.GetDib(t_.AddPicture(SolidPicture8(4, 4))));
      // Set after TakePicture, so the large size stands whatever the picture did to it.
      object->Width = object->Height = 3000;
      object->SetDrawMode(1);
      objects[k] = t_.Add(std::move(object));
    }
    EXPECT_EQ(scripting_.ObjectsOverlap(*objects[0], *objects[1], [](std::size_t) { return true; }),
              c.overlap)
        << c.otherX;
    // At most 16 pixels for each of the two objects, 32 together, where walking the shared object
    // area would take millions. New objects in each case start their counts at 0.
    EXPECT_LE(objects[0]->Tests + objects[1]->Tests, 2 * 4 * 4) << c.otherX;
  }
}

}  // namespace
}  // namespace vxscene::testing
