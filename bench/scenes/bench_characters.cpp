// Animated characters: one scene tick (Step and Draw) of an 800 x 600 view
// with five 96 x 128 figures walking back and forth at Scale 150, and the
// same at Scale 100. The figures walk, idle and switch gestures as the
// scene's generator draws.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/FileBytes.h"
#include "scenes/characters/CharacterObj.h"
#include "scenes/characters/CharacterWriter.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"

namespace {

using namespace vxscene;

// Writes a character file with four gestures, loads it into five figures on one scene, and times a
// scene step followed by a draw. The whole scene is built before the timed loop begins, so writing
// and loading the file are not measured. The scale arrives as the benchmark argument and is set on
// each figure as a property, after its character has loaded.
constexpr int kViewWidth = 800, kViewHeight = 600;
constexpr int kFigureWidth = 96, kFigureHeight = 128;
constexpr int kFigures = 5;

// Frame k is filled with the single value 10 + k, so an eight-frame walk uses 10 to 17. Every
// frame carries the same dx, which is 0 for the gestures that stay in place.
writer::TCharacterGesture Walk(const char* name, std::uint8_t loopMode, int frames, std::int32_t dx) {
  writer::TCharacterGesture gesture;
  gesture.Name = name;
  gesture.LoopMode = loopMode;
  for (int k = 0; k < frames; ++k)
    gesture.Frames.push_back(
        {2, dx, 0, writer::SolidFrameDex(kFigureWidth, kFigureHeight, std::uint8_t(10 + k))});
  return gesture;
}

std::string WriteFigure() {
  writer::TCharacterDescription figure;
  figure.FrameWidth = kFigureWidth;
  figure.FrameHeight = kFigureHeight;
  figure.Gestures = {Walk("RestPose", 2, 2, 0), Walk("GoLeft", 2, 8, -3), Walk("GoRight", 2, 8, 3),
                     Walk("Wave", 1, 6, 0)};
  const writer::TBytes bytes = writer::WriteCharacter(figure);
  const std::string path = (std::filesystem::temp_directory_path() / "bench_figure.chr").string();
  WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

struct TBenchScene {
  explicit TBenchScene(int scale) {
    // A function-local static is initialised once per process, so the scenes for both scales load
    // the same file.
    static const std::string path = WriteFigure();
    Scene.SetSceneSize(kViewWidth, kViewHeight);
    Scene.SetViewSize(kViewWidth, kViewHeight);
    for (int i = 0; i < kFigures; ++i) {
      auto* figure = new TCharacterObj();
      figure->SetAnimator(&Scene);
      figure->FileName = path;
      // The starts run from (40, 100) to (600, 340), so each x lies within the bounds 0 to 650 set
      // below.
      figure->XPos = std::int16_t(40 + i * 140);
      figure->YPos = std::int16_t(100 + i * 60);
      figure->EnableIdle = figure->EnableGoing = 1;
      figure->IdleInterval = 5;
      figure->IdleGestures = {"Wave"};
      figure->LeftBound = 0;
      figure->RightBound = kViewWidth - 150;
      figure->LoadCharacter();
      figure->Character->PlayWave = [](const void*, SIZE_T, DWORD) { return TRUE; };
      figure->SetProp(PROP_SCALE, scale, "");
      Scene.Add(figure);
    }
    Scene.Start();
  }
  TDibAnimator Scene;
};

void BM_Tick(benchmark::State& state) {
  TBenchScene bench(int(state.range(0)));
  for (auto _ : state) {
    bench.Scene.Step();
    bench.Scene.Draw();
  }
}

}  // namespace

BENCHMARK(BM_Tick)->Name("5 characters tick, scale")->Arg(150)->Arg(100)->Unit(benchmark::kMillisecond);
