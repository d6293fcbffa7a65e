/*
 * Checks how records of the registered object classes are read from scene files of several
 * versions. Cases pairs the sample records with checks on the object each one yields, and the
 * fixture registers the classes before a test reads a record. The other tests cut, damage or
 * overstate records and expect the load to refuse them.
 */
#include <gtest/gtest.h>

#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/objects/AniExternalObj.h"
#include "scenes/objects/DibButton.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FrameMovies.h"
#include "scenes/objects/PictureObjects.h"
#include "scenes/objects/PlayerObjects.h"
#include "testsupport/scenes/RecordCases.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

// The checks are matched to the samples by the name in front, and each static_cast relies on that
// sample being of the named class; a check under the wrong name would read the object as the wrong
// type.
std::vector<TRecordCase> Cases() {
  const auto asButton = [](TAnimateObj& o) -> TDibButton& { return static_cast<TDibButton&>(o); };
  return WithChecks(
      ObjectRecordSamples(),
      {
          {"button v4",
           [=](TAnimateObj& o) {
             EXPECT_EQ(asButton(o).GroupID, 5);
             EXPECT_EQ(asButton(o).Identifier, -7);
             EXPECT_EQ(asButton(o).RangeEnd, 3);
           }},
          {"button v2",
           [=](TAnimateObj& o) {
             EXPECT_EQ(asButton(o).UpDownStyle, 0);
             EXPECT_EQ(asButton(o).Identifier, -7);
             EXPECT_EQ(o.Visible, 1);
           }},
          {"moving button v4",
           [](TAnimateObj& o) {
             auto& b = static_cast<TMoveButton&>(o);
             EXPECT_EQ(b.DX, 2);
             EXPECT_EQ(b.UpDownStyle, 0);  // the second one wins
             EXPECT_EQ(b.SyncWith, 0);
           }},
          {"moving button v1", [](TAnimateObj& o) { EXPECT_EQ(static_cast<TMoveButton&>(o).DX, 2); }},
          {"movie v4",
           [](TAnimateObj& o) {
             EXPECT_EQ(static_cast<TDibMovieObj&>(o).PlayTo, 5);
             EXPECT_EQ(static_cast<TDibMovieObj&>(o).LoopCount, 2);
           }},
          {"movie v2",
           [](TAnimateObj& o) {
             // With version 2 the range ends at the last cell, so the whole sheet plays.
             EXPECT_EQ(static_cast<TDibMovieObj&>(o).PlayTo, 6);  // MaxFrames
             EXPECT_EQ(static_cast<TDibMovieObj&>(o).LoopCount, 0);
           }},
          {"frame movie v4",
           [](TAnimateObj& o) {
             auto& m = static_cast<TDibMovieExObj&>(o);
             ASSERT_EQ(m.FrameCount(), 2);
             EXPECT_EQ(m.Frames[1].Y, 40);
             EXPECT_EQ(m.PlayTo, 2);
           }},
          {"frame movie v2", [](TAnimateObj& o) { EXPECT_EQ(static_cast<TDibMovieExObj&>(o).PlayTo, 2); }},
          {"marker v3", [](TAnimateObj& o) { EXPECT_EQ(o.UserEventName(), "OnInView"); }},
          {"host object v4", [](TAnimateObj& o) { EXPECT_EQ(static_cast<TAniExternalObj&>(o).Id, 9); }},
          {"host object v1", [](TAnimateObj& o) { EXPECT_EQ(o.FindExternal(9), &o); }},
      });
}

class ObjectRecordsTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. The reader makes objects through the registered classes, so a
  // record read before this would have no class to become.
  static void SetUpTestSuite() {
    RegisterPictureObjects();
    RegisterPlayerObjects();
  }
};

TEST_F(ObjectRecordsTest, EachRecordReadsItsFields) { ExpectEachRecordReadsItsFields(Cases()); }

TEST_F(ObjectRecordsTest, ACutRecordFailsTheLoadAndLeavesNoObject) { ExpectEveryCutRecordFails(Cases()); }

TEST_F(ObjectRecordsTest, ADamagedFrameCountIsRefused) {
  // Each row names a sample, the offset to overwrite, the new bytes and the guard expected to
  // refuse the record.
  ExpectDamagedFieldsAreRefused(ObjectRecordSamples(),
                                {
                                    {"frame movie v4", 20, {0xFF, 0xFF, 0xFF, 0x7F}, TSceneGuard::Record},
                                    {"frame movie v4", 20, {0xFF, 0xFF, 0xFF, 0xFF}, TSceneGuard::Record},
                                    {"frame movie v2", 20, {0xFF, 0xFF, 0xFF, 0x7F}, TSceneGuard::Record},
                                });
}

TEST_F(ObjectRecordsTest, AFrameCountBeyondTheFileFails) {
  writer::TFrameMovieFields frames;
  frames.Entries = {{1, 1, 0, 0}};
  writer::TBytes data = writer::FrameMovieData(frames, SCENE_VERSION4);
  // The single entry leaves 1 in the low byte, so the count reads 127 * 256 + 1, while the data
  // holds one entry: the reader must fail at the end of the data instead of believing the count.
  data[23] = 0x7F;  // the entry count's high byte: 32513 entries
  TDibAnimator scene;
  const writer::TBytes bytes = SceneWith({"count", SOT_MOVIEEX, SCENE_VERSION4, data, {}});
  EXPECT_FALSE(ReadSceneImage(scene, bytes.data(), bytes.size()));
  // A failed load leaves nothing behind, not even part of an object list.
  EXPECT_EQ(scene.Count, 0);
}

}  // namespace
}  // namespace vxscene::testing
