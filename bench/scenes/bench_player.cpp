// One DAM_TICK of the player window end to end, headless: both scenes
// stepped and drawn, the DIB cursor drawn and the 800 x 520 view blitted to
// the window's surface. The scene: a background, eight unit buttons with
// three frames, a looping movie and six floating sprites. Reported as
// frames a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "graphics/dib/DibObj.h"
#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/objects/DibMovieObj.h"
#include "scenes/player/PlayerWindow.h"
#include "scenes/protocol/PlayerProtocol.h"

namespace {

using namespace vxscene;

// Writes a scene file, has a headless player window load and run it, and times the tick message
// sent straight to that window. Messages are sent rather than posted, so each is handled before
// the next line runs: the scene is loaded before the cursor is switched on and the run starts. The
// clock is set to virtual time before the window exists and set back once the window is gone.
constexpr int kWidth = 800, kHeight = 520;

// Lays the frames side by side in one bitmap, with row 0 left at index 0. The index is cut to a
// byte, so it wraps in long strips: frame 6 at y = 15 gives 1 + 240 + 15 = 256, stored as 0.
std::unique_ptr<TDib8Bits> Strip(int frames, int side) {
  auto dib = std::make_unique<TDib8Bits>();
  dib->SetSize(frames * side, side);
  for (int i = 0; i < 256; ++i) dib->DibPal[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < frames * side; ++x)
      dib->PutPixel(x, y, y == 0 ? 0 : BYTE(1 + (x / side) * 40 + y % 30));
  return dib;
}

// Fills the fields that all object types share and takes over the class-specific bytes. Width and
// height both come from side, so an object that is not square must set them afterwards, as the
// background does.
writer::TObjectRecord Object(std::uint8_t type, std::uint16_t picture, int x, int y, int side,
                             writer::TBytes data) {
  writer::TObjectRecord record;
  record.TypeCode = type;
  record.DibIndex = picture;
  record.Common.Name = "Object" + std::to_string(x) + "_" + std::to_string(y);
  record.Common.XPos = std::int16_t(x);
  record.Common.YPos = std::int16_t(y);
  record.Common.Width = record.Common.Height = std::int16_t(side);
  record.ClassData = std::move(data);
  return record;
}

std::string WriteChooser() {
  writer::TSceneDescription scene;
  scene.Width = scene.ViewWidth = kWidth;
  scene.Height = scene.ViewHeight = kHeight;
  // Objects refer to pictures by position in this list: 0 is the button strip, 1 the movie strip
  // and 2 the floating sprite. Reordering these lines would give objects the wrong picture.
  scene.Pictures.push_back({writer::DexOf(*Strip(3, 80))});
  scene.Pictures.push_back({writer::DexOf(*Strip(8, 64))});
  scene.Pictures.push_back({writer::DexOf(*Strip(1, 48))});
  writer::TObjectRecord background =
      Object(SOT_BACKGROUND, 0xFFFF, 0, 0, 0, writer::BackgroundData({0x336699}, SCENE_VERSION4));
  background.Common.Width = kWidth;
  background.Common.Height = kHeight;
  scene.Objects.push_back(background);
  for (int unit = 0; unit < 8; ++unit) {
    writer::TButtonFields button;
    button.Frames = 3;
    button.Identifier = std::int16_t(unit + 1);
    // Four buttons to a row: unit 5 lands at x = 40 + 1 * 190 = 230 and y = 120 + 1 * 160 = 280.
    scene.Objects.push_back(Object(SOT_BUTTON, 0, 40 + (unit % 4) * 190, 120 + (unit / 4) * 160, 80,
                                   writer::ButtonData(button, SCENE_VERSION4)));
  }
  writer::TMovieFields movie;
  movie.MaxFrames = 8;
  movie.PlayTo = 8;
  movie.DX = 2;
  movie.RegionRight = kWidth - 64;
  scene.Objects.push_back(Object(SOT_MOVIE, 1, 10, 10, 64, writer::MovieData(movie, SCENE_VERSION4)));
  for (int i = 0; i < 6; ++i) {
    writer::TFloatFields floating;
    floating.DX = std::int16_t(1 + i);
    floating.RegionRight = kWidth - 48;
    floating.RegionBottom = kHeight - 48;
    scene.Objects.push_back(
        Object(SOT_DIBFLOAT, 2, 100 + 90 * i, 400, 48, writer::FloatData(floating, SCENE_VERSION4)));
  }
  const std::string path = (std::filesystem::temp_directory_path() / "vx_bench_player.dad").string();
  writer::WriteSceneFile(scene, path);
  return path;
}

void BM_PlayerTick(benchmark::State& state) {
  vxheadless::Install();
  vxclock::UseVirtualTime(true);
  RegisterPlayerWindowClass();
  const HWND window = CreateWindowExW(0, kPlayerClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                      0, 0, 0, nullptr);
  const std::string path = WriteChooser();
  SendMessageW(window, DAM_LOADSCENE, 0, LPARAM(path.c_str()));
  SendMessageW(window, DAM_USEDIBCURSOR, 1, 0);
  SendMessageW(window, DAM_RUN, 1, 0);
  // This point lies in the gap between the button columns (310 to 420) and rows (200 to 280), so
  // the cursor rests on no button.
  vxheadless::MoveMouse({400, 260});
  vxheadless::PumpMessages();
  for (auto _ : state) SendMessageW(window, DAM_TICK, 0, 0);
  // A rate counter is divided by the elapsed time, so 200 ticks in half a second report 400.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  DestroyWindow(window);
  vxheadless::PumpMessages();
  std::filesystem::remove(path);
  vxclock::UseVirtualTime(false);
}

}  // namespace

BENCHMARK(BM_PlayerTick)->Name("player tick 800x520")->Unit(benchmark::kMillisecond);
