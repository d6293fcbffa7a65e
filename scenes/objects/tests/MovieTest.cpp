/*
 * Steps movies by hand and compares the frames they show with written-out sequences. The fixture's
 * scene owns the movies and its engine logs the event scripts, so a test can check both the frame
 * and how often an event ran. Sheet movies, frame-list movies and markers are covered, with
 * forward, backward and returning ranges.
 */
#include <gtest/gtest.h>

#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FrameMovies.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

class MovieTest : public ::testing::Test {
 protected:
  TDibMovieObj* AddMovie(int playFrom, int playTo, int speed, bool back = false) {
    auto movie = std::make_unique<TDibMovieObj>();
    // Row 0 holds index 0 and the rows below hold the cell's number, 1 to 4, so the four 10-pixel
    // cells can be told apart.
    const int picture =
        scene_.AddPicture(MakePicture8(40, 10, [](int x, int y) { return BYTE(y == 0 ? 0 : x / 10 + 1); }));
    movie->DibID = std::int16_t(picture);
    movie->TakePicture(scene_.Scene.GetDib(picture));
    movie->MaxFrames = 4;
    movie->Height = 10;
    movie->PlayFrom = std::int16_t(playFrom);
    movie->PlayTo = std::int16_t(playTo);
    movie->Speed = std::int16_t(speed);
    movie->Return = back;
    TDibMovieObj* added = scene_.Add(std::move(movie));
    added->Prepare();
    return added;
  }
  // Each entry is taken after a step, so the frame shown before the first step is not in the list.
  std::vector<int> Frames(TDibMovieObj& movie, int ticks) {
    std::vector<int> frames;
    for (int i = 0; i < ticks; ++i) {
      movie.Step();
      frames.push_back(movie.Frame);
    }
    return frames;
  }
  TTestScene scene_{64, 48};
};

// At speed 2 the first step still shows 1, then each frame lasts two. With Return the end frames 4
// and 1 show twice at the turn; without it the range wraps, 4 to 1 or, backwards, 1 to 4.
TEST_F(MovieTest, PlayRunsByTheTable) {
  struct TCase {
    int From, To, Speed;
    bool Return;
    std::vector<int> Shown;
  } cases[] = {
      {1, 4, 2, false, {1, 2, 2, 3, 3, 4, 4, 1, 1, 2}},
      {1, 4, 1, true, {2, 3, 4, 4, 3, 2, 1, 1, 2, 3}},
      {4, 1, 1, false, {3, 2, 1, 4, 3}},
      // A range beyond the sheet's four cells ends at the last cell.
      {1, 9, 1, false, {2, 3, 4, 1}},
  };
  for (const TCase& c : cases) {
    TDibMovieObj* movie = AddMovie(c.From, c.To, c.Speed, c.Return);
    EXPECT_EQ(Frames(*movie, int(c.Shown.size())), c.Shown) << c.From << ".." << c.To;
  }
}

// Three steps reach frame 4; the remaining three leave it there, and the end event is still logged
// only once.
TEST_F(MovieTest, TheLastPassEndsTheRunOnceAndAutoDieHidesIt) {
  TDibMovieObj* movie = AddMovie(1, 4, 1);
  movie->LoopCount = 1;
  movie->AutoDie = 1;
  TTestScene::SetEvent(*movie, SEV_END, "end");
  EXPECT_EQ(Frames(*movie, 6), (std::vector<int>{2, 3, 4, 4, 4, 4}));
  EXPECT_EQ(scene_.Engine.Runs, (std::vector<std::string>{"end 3 0 0"}));
  EXPECT_EQ(movie->Active, 0);
  EXPECT_EQ(movie->Visible, 0);
}

TEST_F(MovieTest, PlayFramesBackwardsWrapsToItsStart) {
  TDibMovieObj* movie = AddMovie(1, 4, 1);
  TTestScene::SetEvent(*movie, SEV_USER, "change");
  // The change event runs inside PlayFrames, before a step is made, and the movie already stands
  // at 4, so the first step shows 3.
  movie->PlayFrames(4, 1);
  EXPECT_EQ(scene_.Engine.Runs, (std::vector<std::string>{"change 17 1 4"}));
  EXPECT_EQ(Frames(*movie, 4), (std::vector<int>{3, 2, 1, 4}));
}

// Asked by a script through its scene: from a frame past the first back to
// none plays back down to the first frame; to a frame from none starts at
// the first.
TEST_F(MovieTest, FramesAScriptPlaysThroughTheScene) {
  auto made = std::make_unique<TDibMovieObj>();
  const int picture = scene_.AddPicture(SolidPicture8(60, 10));
  made->DibID = std::int16_t(picture);
  made->TakePicture(scene_.Scene.GetDib(picture));
  made->MaxFrames = 6;
  made->Height = 10;
  made->Speed = 1;
  TDibMovieObj* movie = scene_.Add(std::move(made));
  movie->Prepare();
  scene_.Scene.Scripting().PlayObjectFrames(*movie, 5, 0);
  std::vector<int> frames{movie->Frame};
  const std::vector<int> rest = Frames(*movie, 4);
  frames.insert(frames.end(), rest.begin(), rest.end());
  EXPECT_EQ(frames, (std::vector<int>{5, 4, 3, 2, 1}));
  scene_.Scene.Scripting().PlayObjectFrames(*movie, 0, 3);
  EXPECT_EQ(movie->Frame, 1);
}

TEST_F(MovieTest, NoCellsCountAsOneAndAMirroredTestTakesTheLastColumn) {
  TDibMovieObj* movie = AddMovie(1, 1, 1);
  // Draw comes before the checks because it sets Width from the sheet: 40 pixels in one cell, then
  // 40 / 4 = 10, which is the width PixelTest mirrors in.
  movie->MaxFrames = 0;
  movie->Draw();
  EXPECT_EQ(movie->Width, 40);
  movie->MaxFrames = 4;
  movie->Draw();
  movie->FlipX = -1;
  movie->Frame = 1;
  // Column 9 of cell 1 shows at x 0; x 10 is outside the cell.
  EXPECT_TRUE(movie->PixelTest(0, 5));
  EXPECT_FALSE(movie->PixelTest(10, 5));
}

TEST_F(MovieTest, FrameListRunsTheRuleForABackwardsRange) {
  auto movie = std::make_unique<TDibMovieExObj>();
  for (int i = 1; i <= 6; ++i) movie->Frames.push_back({std::int16_t(i), 1, std::int16_t(i), 0});
  movie->PlayFrom = 5;
  movie->PlayTo = 2;
  movie->Return = 0;
  TDibMovieExObj* added = scene_.Add(std::move(movie));
  added->Prepare();
  std::vector<int> shown;
  for (int tick = 0; tick < 6; ++tick) {
    added->Step();
    shown.push_back(added->Cell);
  }
  // Moving backwards out of the range restarts at its upper end.
  EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 5, 4}));
}

TEST_F(MovieTest, AFrameListEndsAfterItsLoopsAndAutoDieHidesIt) {
  auto movie = std::make_unique<TDibMovieExObj>();
  for (int i = 1; i <= 3; ++i) movie->Frames.push_back({std::int16_t(i), 1, 0, 0});
  movie->PlayTo = 3;
  movie->Return = 0;
  movie->LoopCount = 2;
  movie->AutoDie = 1;
  TDibMovieExObj* added = scene_.Add(std::move(movie));
  TTestScene::SetEvent(*added, SEV_END, "end");
  added->Prepare();
  std::vector<int> shown;
  // Two loops of three entries take six ticks; the seventh still shows 3 but hides the movie,
  // which ends this loop before its limit of 8.
  for (int tick = 0; tick < 8 && added->Visible; ++tick) {
    added->Step();
    shown.push_back(added->Cell);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 3}));
  EXPECT_EQ(scene_.Engine.Runs, (std::vector<std::string>{"end 3 0 0"}));
  EXPECT_EQ(added->Visible, 0);
}

// From 10 to -5 crosses the left edge in a move of 15 pixels, and the event runs. From 100 to -100
// crosses it too, but 200 pixels is more than the view, so the count stays 1.
TEST_F(MovieTest, AMarkerRaisesItsEventCrossingTheLeftEdgeOnlyWithinAView) {
  auto* marker = scene_.Add(std::make_unique<TMarkerObj>());
  TTestScene::SetEvent(*marker, SEV_USER, "inview");
  marker->XPos = 10;
  marker->MoveBy(-15, 0);
  EXPECT_EQ(scene_.Engine.Runs.size(), 1u);
  marker->XPos = 100;
  marker->MoveBy(-200, 0);  // wider than the 64-pixel view
  EXPECT_EQ(scene_.Engine.Runs.size(), 1u);
}

}  // namespace
}  // namespace vxscene::testing
