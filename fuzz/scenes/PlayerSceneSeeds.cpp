// Scene files of versions 2 and 4 holding the player's objects: a button,
// a moving button, a movie, a frame-list movie, a marker and a host-drawn
// object.
#include "fuzz/FuzzTargets.h"
#include "fuzz/scenes/SeedScenes.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/files/SceneFile.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/objects/FrameMovies.h"

namespace vxfuzz {
namespace {

namespace w = vxscene::writer;

// Passes no sections to SceneSeed, so the scene of either version gets the default start script.
Bytes PlayerScene(std::int32_t version) {
  using namespace vxscene;
  w::TButtonFields button;
  button.GroupID = 5, button.NormalEnd = 2;
  w::TMoveButtonFields move;
  move.DX = 2, move.RegionRight = 96, move.RegionBottom = 64;
  w::TMovieFields movie;
  movie.DX = 1, movie.MaxFrames = 3, movie.PlayTo = 3, movie.LoopCount = 2;
  w::TFrameMovieFields frames;
  // MaxFrames and PlayTo both equal the number of entries here, two.
  frames.MaxFrames = 2, frames.PlayTo = 2, frames.Entries = {{1, 2, 10, 20}, {2, 1, 30, 40}};
  std::vector<w::TObjectRecord> objects{
      SceneObject(SOT_BUTTON, 0, "Press", w::ButtonData(button, version)),
      SceneObject(SOT_MOVEBUTTON, 1, "Slide", w::MoveButtonData(button, move, version)),
      SceneObject(SOT_MOVIE, 1, "Movie", w::MovieData(movie, version)),
      SceneObject(SOT_MOVIEEX, 0, "Frames", w::FrameMovieData(frames, version)),
      SceneObject(SOT_EXTERNAL, 0xFFFF, "Host", w::ExternalData(9))};
  // The marker and the event go in from SCENE_VERSION3 on: the version 2 scene keeps five objects
  // and no event, the version 4 scene has six objects.
  if (version >= SCENE_VERSION3) {
    objects.push_back(SceneObject(SOT_MARKER, 0xFFFF, "Mark", w::MarkerData()));
    // Index 0 is the button, so the button must stay first in the list above. The script adds to
    // $Score, which the default start script declares and sets to 7.
    objects[0].Common.Events = {{1, "$Score := $Score + 1"}};
  }
  return SceneSeed(version, objects);
}

}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(PlayerScene)() {
  return {{"version2.dad", PlayerScene(vxscene::SCENE_VERSION2)},
          {"version4.dad", PlayerScene(vxscene::SCENE_VERSION4)}};
}
