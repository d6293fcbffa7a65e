// A scene frame, Step and Draw timed apart: an 800 x 600 view holding a
// background, 30 keyed 8-bit 64 x 64 sprites, 10 24-bit sprites with alpha
// planes and 9 colliding floats, under a fade and a three-line caption; the
// same with 128 x 128 sprites. pixman composites the same sprites,
// background and fade on its best formats as the peer of Draw (the caption
// is text, which it does not draw), the frames compared first. Also: PixelTest calls
// per step among 50 overlapping colliders, the worst frame while scrolling
// across 100 lazy 320 x 240 pictures, and loading 200 pictures, half lazy.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/PixelBench.h"
#include "graphics/dib/DibObj.h"
#include "graphics/fonts/DibFont.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/objects/BackgroundObj.h"
#include "scenes/objects/DibDrawObj.h"
#include "scenes/objects/DibFloatObj.h"
#include "scenes/objects/PictureObjects.h"

namespace {

using namespace vxscene;

// Times a scene of one background and 49 moving sprites, both stepping alone and stepping with
// drawing, and compares its drawing with pixman's. The pixman side copies pictures and positions
// from a scene that has just been built, and neither side moves anything afterwards, so the two
// frames stay comparable. Further benchmarks count pixel tests among overlapping objects, find the
// slowest frame of a long scroll, and time loading a file of pictures. Those last two write a
// temporary scene file first and remove it at the end.
constexpr int kViewWidth = 800, kViewHeight = 600;
constexpr int kSprite = 64;
constexpr BYTE kKey = 0;

// A disc of colours on the key, Size x Size.
std::unique_ptr<TDib8Bits> KeyedSprite(int seed, int Size = kSprite) {
  auto dib = std::make_unique<TDib8Bits>();
  dib->SetSize(Size, Size);
  for (int i = 0; i < 256; ++i) dib->DibPal[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
  // The radius is 30 for a 64-pixel sprite and 60 for a 128-pixel one, which leaves a margin of
  // key pixels on every side.
  const int radius = Size * 15 / 32;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const int dx = x - Size / 2, dy = y - Size / 2;
      // Disc pixels take indices 1 to 250, so none of them can equal the key 0 and turn
      // transparent.
      dib->PutPixel(x, y, dx * dx + dy * dy < radius * radius ? BYTE(1 + (x + y + seed) % 250) : kKey);
    }
  dib->TransColor = kKey;
  return dib;
}

// Colour and opacity both grow across the picture. With Size 64 the alpha runs from 0 at the top
// left to 126 * 128 / 64 = 252 at the bottom right, so blending meets a wide range of values. The
// alpha plane has to be created before it is painted.
std::unique_ptr<TDib24Bits> AlphaSprite(int seed, int Size) {
  auto dib = std::make_unique<TDib24Bits>();
  dib->SetSize(Size, Size);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      dib->PutPixel(x, y, RGB(BYTE(x * 256 / Size), BYTE(y * 256 / Size), BYTE(seed * 20)));
  dib->CreateAlphaChannel();
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) dib->AlphaDib->PutPixel(x, y, BYTE((x + y) * 128 / Size));
  return dib;
}

struct TBenchScene {
  TDibAnimator Scene;
  TDibFont Font;
  std::string Caption =
      "Choose a unit to begin. Each unit holds a reading, a listening and a speaking part, "
      "then a test. Press Escape to leave the lesson chooser at any moment.";

  const int Sprite;

  explicit TBenchScene(int Sprite_ = kSprite) : Sprite(Sprite_) {
    // Fixed key state and a constant random value keep outside input from changing the scene
    // between runs.
    Scene.UseKeyState([](int) -> SHORT { return 0; });
    Scene.UseRandom([] { return 0.5; });
    Scene.SetSceneSize(kViewWidth, kViewHeight);
    Scene.SetViewSize(kViewWidth, kViewHeight);
    auto background = std::make_unique<TBackgroundObj>();
    background->Width = kViewWidth - 1;
    background->Height = kViewHeight - 1;
    background->Color = 0x204060;
    background->SetAnimator(&Scene);
    Scene.Add(background.release());
    // The last argument but one numbers the sprites 0 to 48 across the three loops, and AddFloat
    // derives position and speed from it. Objects are added background first, and the pixman side
    // walks the scene's list to get its own drawing order.
    for (int i = 0; i < 30; ++i) AddFloat(KeyedSprite(i, Sprite), i, false);
    for (int i = 0; i < 10; ++i) AddFloat(AlphaSprite(i, Sprite), 30 + i, false);
    for (int i = 0; i < 9; ++i) AddFloat(KeyedSprite(40 + i, Sprite), 40 + i, true);
    Font.CreateFontExFrom("Arial", 14, 0, 0, 0, 32, 255);
    Scene.SetDibFont(&Font);
    Scene.SetCaptionRect(RECT{40, 500, 760, 590});
    Scene.SetCaption(Caption.c_str(), WORD(Caption.size()));
  }

  // Puts the picture in a new entry of the scene and adds a float that shows it. For n = 10 and
  // 64-pixel sprites, x is 20 + 970 % 696 = 294, y is 20 + 530 % 496 = 54, and the speed is (2,
  // 1). The remainders keep every start inside the region set below.
  void AddFloat(std::unique_ptr<TDibBaseObj> picture, int n, bool colliding) {
    auto* entry = new TDibEntry(&Scene);
    entry->Dib = std::move(picture);
    Scene.AddDibEntry(entry);
    auto object = std::make_unique<TDibFloatObj>();
    // The new entry is the last one, so its index is the count less one. This must be read before
    // another entry is added.
    object->DibID = std::int16_t(Scene.DibCount() - 1);
    // The argument was moved from above and is now null, so the picture has to be reached through
    // the entry.
    object->TakePicture(entry->Dib.get());
    object->Width = object->Height = std::int16_t(Sprite);
    object->XPos = std::int16_t(20 + (n * 97) % (kViewWidth - Sprite - 40));
    object->YPos = std::int16_t(20 + (n * 53) % (kViewHeight - Sprite - 40));
    object->DX = std::int16_t(1 + n % 3);
    object->DY = std::int16_t(1 + n % 2);
    object->RegionRight = kViewWidth - Sprite;
    object->RegionBottom = kViewHeight - Sprite;
    object->Collision = colliding;
    object->SetAnimator(&Scene);
    Scene.Add(object.release());
  }

  // A fade that covers the view at half strength on every frame.
  void HoldFade() {
    Scene.FadeStep = 1;
    Scene.FadeLevel = 50;
    Scene.FadeColor = 0x000000;
  }
};

void BM_SceneStep(benchmark::State& state) {
  TBenchScene bench;
  for (auto _ : state) {
    bench.Scene.Step();
    benchmark::ClobberMemory();
  }
}

void BM_SceneStepDraw(benchmark::State& state) {
  TBenchScene bench;
  for (auto _ : state) {
    bench.Scene.Step();
    // Set after Step and before Draw, so Draw starts from level 50 whatever Step did to the fade.
    bench.HoldFade();
    bench.Scene.Draw();
    benchmark::ClobberMemory();
  }
}

// pixman's frame: an x8r8g8b8 view, the sprites as premultiplied a8r8g8b8
// pictures made once (transparent on the key, or with the alpha plane's
// alpha), the background filled, each sprite composited OVER in the scene's
// order, then the fade.
struct TPixmanFrame {
  pixelbench::TPixmanPicture View{kViewWidth, kViewHeight, PIXMAN_x8r8g8b8};
  // A snapshot of one sprite: its converted picture and its position when the frame object was
  // built. Later movement in the scene does not reach it.
  struct TSprite {
    std::unique_ptr<pixelbench::TPixmanPicture> Picture;
    int X, Y;
  };
  std::vector<TSprite> Sprites;
  std::uint32_t Background = 0;

  // Walks the scene's list once and converts what it finds. The background contributes only a
  // colour; any other object must have a picture, and one that is not 8-bit must have an alpha
  // plane, since both are dereferenced unchecked.
  explicit TPixmanFrame(TDibAnimator& scene) {
    for (TItemNode* node = scene.First; node; node = node->Next) {
      auto& object = *static_cast<TAnimateObj*>(node);
      if (auto* background = dynamic_cast<TBackgroundObj*>(&object)) {
        // COLORREF keeps red in the lowest byte, while the view wants it above green and blue:
        // 0x204060 becomes 0xFF604020.
        const COLORREF c = background->Color;
        Background =
            0xFF000000u | std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        continue;
      }
      const TDibBaseObj& dib = *object.Picture();
      auto picture = std::make_unique<pixelbench::TPixmanPicture>(dib.Width, dib.Height, PIXMAN_a8r8g8b8);
      picture->Fill([&](int x, int y) {
        const std::uint32_t alpha = dib.BytesPerPixel == 1 ? (*dib.PixelAddress(x, y) == kKey ? 0 : 255)
                                                           : *dib.AlphaDib->PixelAddress(x, y);
        const std::uint32_t color = pixelbench::ColorAt(dib, x, y);
        std::uint32_t pixel = alpha << 24;
        // OVER in pixman expects colour already multiplied by alpha. Adding 127 before the
        // division rounds to the nearest value: 200 at alpha 130 gives (26000 + 127) / 255 = 102.
        for (int shift = 0; shift < 24; shift += 8)
          pixel |= (((color >> shift) & 0xFF) * alpha + 127) / 255 << shift;
        return pixel;
      });
      Sprites.push_back({std::move(picture), object.XPos, object.YPos});
    }
  }

  void Draw() {
    // The fill covers the whole view on each call; without it the previous frame would show
    // through and darken again with every fade. pixman_fill counts its stride in 32-bit words,
    // hence the division by 4.
    pixman_fill(View.Storage.data(), View.Stride / 4, 32, 0, 0, kViewWidth, kViewHeight, Background);
    for (const TSprite& s : Sprites)
      pixman_image_composite32(PIXMAN_OP_OVER, s.Picture->Image, nullptr, View.Image, 0, 0, 0, 0, s.X, s.Y,
                               s.Picture->Width, s.Picture->Height);
    // pixman colours have 16 bits a channel, so 0x8000 is about half opacity, the counterpart of
    // fade level 50. The fade goes last so that it darkens background and sprites alike.
    static const pixman_color_t fade{0, 0, 0, 0x8000};
    static const pixman_rectangle16_t view{0, 0, kViewWidth, kViewHeight};
    pixman_image_fill_rectangles(PIXMAN_OP_OVER, View.Image, &fade, 1, &view);
  }
};

// The largest channel difference between our frame and pixman's outside the
// caption, which pixman does not draw.
std::string FrameDifference(TBenchScene& bench, const pixelbench::TPixmanPicture& peer, int Tolerance) {
  const RECT& caption = bench.Scene.Caption().Rect;
  int largest = 0;
  for (int y = 0; y < kViewHeight; ++y)
    for (int x = 0; x < kViewWidth; ++x) {
      // Both edges of the rectangle count as caption here: one from 40 to 760 leaves out 721
      // columns.
      if (x >= caption.left && x <= caption.right && y >= caption.top && y <= caption.bottom) continue;
      largest =
          std::max(largest, pixelbench::ChannelDifference(
                                pixelbench::ColorAt(*bench.Scene.BackBuffer(), x, y), peer.ColorAt(x, y)));
    }
  // An empty string stands for a match. With a tolerance of 3, a largest difference of 3 passes
  // and 4 produces the message.
  return largest <= Tolerance ? std::string() : "the frames differ by " + std::to_string(largest) + " steps";
}

// Our frame drawn whole (background, sprites, fade and caption) against
// pixman's; the merges of the two round apart by a few steps.
bool RegisterSceneDraw(const std::string& Case, int Sprite) {
  return peercompare::RegisterOnEveryProcessorPath("pixman", Case, [Sprite] {
    // The callbacks below hold shared pointers, so scene and peer live as long as any of them
    // does, beyond the return of this lambda.
    auto bench = std::make_shared<TBenchScene>(Sprite);
    // The peer must be built before the scene is stepped, because it copies positions only here.
    auto peer = std::make_shared<TPixmanFrame>(bench->Scene);
    return pixelbench::CompareDrawing(
        [bench] {
          // Only Draw is timed, without Step, which keeps the sprites where the peer recorded
          // them. The fade is set again for each frame.
          bench->HoldFade();
          bench->Scene.Draw();
          benchmark::DoNotOptimize(bench->Scene.BackBuffer()->DibData);
          benchmark::ClobberMemory();
        },
        [peer] {
          peer->Draw();
          benchmark::DoNotOptimize(peer->View.Storage.data());
          benchmark::ClobberMemory();
        },
        [bench, peer] { return FrameDifference(*bench, peer->View, 3); });
  });
}

// Initialising this constant registers the cases before main runs. The second case is registered
// only if the first call returned true.
const bool kSceneDraws = RegisterSceneDraw("scene draw", kSprite) && RegisterSceneDraw("scene draw 128", 128);

// Counts the pixel tests its collision tests make.
class TCountingFloat final : public TDibFloatObj {
 public:
  static inline std::int64_t Calls = 0;
  // Overriding the virtual test lets the scene's own collision code do the counting; the result is
  // passed on unchanged. The counter is static, so all objects add to one total.
  bool PixelTest(int x, int y) const override {
    ++Calls;
    return TDibFloatObj::PixelTest(x, y);
  }
};

void BM_OverlappingColliders(benchmark::State& state) {
  TDibAnimator scene;
  scene.UseKeyState([](int) -> SHORT { return 0; });
  scene.SetSceneSize(320, 240);
  scene.SetViewSize(320, 240);
  auto* entry = new TDibEntry(&scene);
  entry->Dib = KeyedSprite(1);
  scene.AddDibEntry(entry);
  for (int i = 0; i < 50; ++i) {
    auto object = std::make_unique<TCountingFloat>();
    object->DibID = 0;
    object->TakePicture(entry->Dib.get());
    object->Width = object->Height = kSprite;
    // Offsets of at most 6 and 4 pixels between 64-pixel sprites make all 50 overlap at the start,
    // which is 50 * 49 / 2 = 1225 pairs. Odd objects head right and even ones left.
    object->XPos = std::int16_t(100 + i % 7);
    object->YPos = std::int16_t(80 + i % 5);
    object->DX = std::int16_t(i % 2 ? 1 : -1);
    object->DY = 0;
    object->RegionLeft = 0;
    object->RegionRight = 300;
    object->RegionBottom = 240;
    object->Collision = 1;
    object->SetAnimator(&scene);
    scene.Add(object.release());
  }
  std::int64_t steps = 0;
  // The library may call this function several times with different iteration counts, so the
  // shared total starts from zero each time.
  TCountingFloat::Calls = 0;
  for (auto _ : state) {
    scene.Step();
    ++steps;
  }
  // Dividing by at least 1 avoids a division by zero if no step was run.
  state.counters["PixelTest/step"] = double(TCountingFloat::Calls) / double(std::max<std::int64_t>(steps, 1));
}

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// 16 pixels a frame from the first picture to the last.
constexpr int kScrollFrames = 99 * 320 / 16;

void BM_ScrollAcrossLazyPictures(benchmark::State& state) {
  RegisterPictureObjects();
  writer::TSceneDescription description;
  // The scene is 32000 pixels wide. The last picture starts at 99 * 320 = 31680, which still fits
  // the 16-bit XPos; more pictures of this width would soon overflow it.
  description.Width = 100 * 320;
  description.Height = description.ViewHeight = 240;
  description.ViewWidth = 320;
  for (int i = 0; i < 100; ++i) {
    auto picture = std::make_unique<TDib24Bits>();
    picture->SetSize(320, 240);
    picture->Bar(0, 0, 319, 239, RGB(BYTE(i * 2), BYTE(255 - i), 80));
    description.Pictures.push_back({writer::DexOf(*picture), 1});
    writer::TObjectRecord record;
    record.DibIndex = std::uint16_t(i);
    record.TypeCode = SOT_DIBDRAW;
    record.Common.XPos = std::int16_t(i * 320);
    record.Common.Width = 320, record.Common.Height = 240, record.Common.DrawMode = 0;
    record.ClassData = writer::PictureData({1, 1}, SCENE_VERSION4);
    description.Objects.push_back(record);
  }
  const std::string path = TempPath("vx_bench_scroll.dad");
  writer::WriteSceneFile(description, path);
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass loads a new scene with the timer stopped, so it starts from the left again and
    // does not profit from pictures an earlier pass had loaded.
    TDibAnimator scene;
    scene.UseKeyState([](int) -> SHORT { return 0; });
    if (!LoadSceneFile(scene, path)) state.SkipWithError("the scene did not load");
    state.ResumeTiming();
    for (int frame = 0; frame < kScrollFrames; ++frame) {
      // Every frame has its own clock reading around scroll, step and draw, since the benchmark's
      // timer covers all 1980 frames together and would hide a single slow one.
      const auto start = std::chrono::steady_clock::now();
      scene.ScrollBy(16, 0);
      scene.Step();
      scene.Draw();
      worst = std::max(
          worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  // The maximum is kept across passes, not averaged.
  state.counters["worst frame ms"] = worst;
  std::filesystem::remove(path);
}

void BM_LoadTwoHundredPictures(benchmark::State& state) {
  RegisterPictureObjects();
  writer::TSceneDescription description;
  for (int i = 0; i < 200; ++i) {
    auto picture = std::make_unique<TDib24Bits>();
    picture->SetSize(128, 96);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 128; ++x) picture->PutPixel(x, y, RGB(BYTE(x * i), BYTE(y + i), BYTE(x ^ y)));
    // Odd pictures get 1 and even ones 0, so 100 of the 200 are lazy.
    description.Pictures.push_back({writer::DexOf(*picture), BYTE(i % 2)});
  }
  const std::string path = TempPath("vx_bench_load.dad");
  writer::WriteSceneFile(description, path);
  for (auto _ : state) {
    // The scene is created and destroyed inside the loop, so the time includes both along with the
    // load.
    TDibAnimator scene;
    benchmark::DoNotOptimize(LoadSceneFile(scene, path));
  }
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_SceneStep)->Name("scene step")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneStepDraw)->Name("scene step+draw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlappingColliders)->Name("50 overlapping colliders step")->Unit(benchmark::kMillisecond);
// Three passes are fixed because each one already draws 1980 frames.
BENCHMARK(BM_ScrollAcrossLazyPictures)
    ->Name("scroll across 100 lazy pictures")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_LoadTwoHundredPictures)->Name("load 200 pictures, half lazy")->Unit(benchmark::kMillisecond);
