/*
 * Checks how a dialog plays its lines: activation starts the first line, the end of its sound
 * starts a wait, and the next line follows when the wait is over. No real sound is played; the
 * tests step the dialog by hand and report each sound's end themselves, so every frame can be
 * counted. The test scene records the scripts bound and run and the sounds queued, and the
 * expectations read those records.
 */
#include <gtest/gtest.h>

#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneEntries.h"
#include "scenes/widgets/DialogObj.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

struct DialogTest : ::testing::Test {
  TTestScene Test;
  TDialogObj* Dialog = nullptr;

  // Three lines on sounds 0, 1, 2 ("Hello", "Sound_", "Bye").
  void SetUp() override {
    for (const char* name : {"Hello", "Sound_", "Bye"}) {
      auto* entry = new TSoundEntry(&Test.Scene);
      entry->Name = name;
      Test.Scene.AddSoundEntry(entry);
    }
    Test.Scene.SetRunning(true);
    Dialog = Test.Add(std::make_unique<TDialogObj>());
    for (int i = 0; i < 3; ++i)
      Dialog->Items.push_back({std::int16_t(i), "start" + std::to_string(i), "end" + std::to_string(i)});
    TTestScene::SetEvent(*Dialog, SEV_END, "done");
  }
  // Steps until a line starts (at most limit frames); the frames taken.
  int FramesToNextLine(int limit = 100) {
    // Only a change of Current is noticed, so a return to -1 when the dialog finishes would count
    // as well, and -1 as a result means nothing changed within the limit.
    const std::int32_t before = Dialog->Current;
    for (int frame = 1; frame <= limit; ++frame) {
      Dialog->Step();
      if (Dialog->Current != before) return frame;
    }
    return -1;
  }
  // Plays the part of the sound player, passing the current line's index, the same number the
  // queued sound carries as its Tag.
  void EndSound() { Dialog->DoSoundEnd(Dialog->Current); }
};

TEST_F(DialogTest, LinesFollowEachOtherIntervalFramesAfterTheSoundEnds) {
  Dialog->SetActive(true);
  EXPECT_EQ(FramesToNextLine(), 1);
  EXPECT_EQ(Dialog->Current, 0);
  EXPECT_EQ(Test.Engine.Bound, std::vector<std::string>{"start0"});
  ASSERT_EQ(Test.Scene.QueuedSounds().size(), 1u);
  EXPECT_EQ(Test.Scene.QueuedSounds()[0].Tag, 0);
  EXPECT_EQ(FramesToNextLine(50), -1);  // waits for the sound
  EndSound();
  EXPECT_EQ(Test.Engine.Bound.back(), "end0");
  EXPECT_EQ(FramesToNextLine(), 10);
  EXPECT_EQ(Dialog->Current, 1);
  EndSound();
  EXPECT_EQ(FramesToNextLine(), 10);
  EndSound();
  // The steps are taken by hand to pin down the last wait: after 9 frames the end script has not
  // run, and the 10th runs it, clears Active and puts Current back to -1.
  for (int frame = 0; frame < 9; ++frame) Dialog->Step();
  EXPECT_TRUE(Test.Engine.Runs.empty());
  Dialog->Step();
  EXPECT_EQ(Test.Engine.Runs, std::vector<std::string>{"done 3 0 0"});
  EXPECT_EQ(Dialog->Active, 0);
  EXPECT_EQ(Dialog->Current, -1);
}

TEST_F(DialogTest, PlayLinesOneOnePlaysTheSecondLineOnly) {
  Dialog->PlayLines(1, 1);
  EXPECT_EQ(FramesToNextLine(), 1);
  EXPECT_EQ(Dialog->Current, 1);
  EndSound();
  // Twenty frames outlast the 10-frame wait, so a third line would have queued a second sound by
  // now.
  for (int frame = 0; frame < 20; ++frame) Dialog->Step();
  EXPECT_EQ(Dialog->Active, 0);
  EXPECT_EQ(Test.Scene.QueuedSounds().size(), 1u);
  EXPECT_EQ(Test.Engine.Bound, (std::vector<std::string>{"start1", "end1"}));
}

TEST_F(DialogTest, ALineWithoutASceneSoundWaitsButPausingAndDeactivationWork) {
  // The scene has sounds 0 to 2, so 9 names none: nothing is queued, yet the line counts as
  // started and waits.
  Dialog->Items[0].Sound = 9;
  Dialog->SetActive(true);
  Dialog->Step();
  EXPECT_TRUE(Test.Scene.QueuedSounds().empty());
  EXPECT_EQ(Dialog->Waiting, 1);
  Dialog->SetActive(false);
  EXPECT_EQ(Dialog->Active, 0);
  Dialog->SetActive(true);
  Dialog->SetProp(PROP_PAUSING, 1, "");
  EXPECT_EQ(FramesToNextLine(20), -1);
}

// Both ways of starting must refuse an empty list, as there is no line for Current to point at.
TEST_F(DialogTest, NoLinesStayInactive) {
  Dialog->Items.clear();
  Dialog->SetActive(true);
  EXPECT_EQ(Dialog->Active, 0);
  Dialog->PlayLines(0, 3);
  EXPECT_EQ(Dialog->Active, 0);
}

TEST_F(DialogTest, ItemPropertiesAddressTheSelectedLine) {
  EXPECT_EQ(Dialog->GetProp(PROP_TEXT).Text, "");  // no line selected
  Dialog->SetProp(PROP_ITEMINDEX, 2, "");
  EXPECT_EQ(Dialog->GetProp(PROP_TEXT).Text, "Bye");
  // Setting the text looks up the sound by name without regard to case, so "hello" finds "Hello"
  // and the line's data becomes 0.
  Dialog->SetProp(PROP_TEXT, 0, "hello");
  EXPECT_EQ(Dialog->GetProp(PROP_ITEMDATA).Number, 0);
  Dialog->SetProp(PROP_ITEMDATA, 2, "");  // the last sound of the scene
  EXPECT_EQ(Dialog->ItemData(2), 2);
  // One past the last sound, so the value is refused and the line keeps sound 2.
  Dialog->SetProp(PROP_ITEMDATA, 3, "");
  EXPECT_EQ(Dialog->ItemData(2), 2);
  EXPECT_EQ(Dialog->ItemText(1), "Sound_");
  EXPECT_EQ(Dialog->ItemData(7), -1);
  EXPECT_EQ(ItemObjectOf(Dialog, false), Dialog);
  EXPECT_EQ(ItemObjectOf(Dialog, true), nullptr);
}

}  // namespace
}  // namespace vxscene::testing
