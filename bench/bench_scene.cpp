// A scene frame, Step and Draw timed apart: an 800 x 600 view holding a
// background, 30 keyed 8-bit 64 x 64 sprites, 10 24-bit sprites with alpha
// planes and 9 colliding floats, under a fade and a three-line caption.
// pixman composites the same sprites, background and fade as the peer of
// Draw (the caption is text, which it does not draw). Also: PixelTest calls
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

#include "scenes/objects/BackgroundObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/objects/DibDrawObj.h"
#include "scenes/objects/DibFloatObj.h"
#include "graphics/fonts/DibFont.h"
#include "graphics/dib/DibObj.h"
#include "scenes/objects/PictureObjects.h"
#include "scenes/files/SceneWriter.h"

namespace {

using namespace vxscene;

constexpr int kViewWidth = 800, kViewHeight = 600;
constexpr int kSprite = 64;
constexpr BYTE kKey = 0;

// A disc of radius 30 about (32, 32) on a field of the key colour. The disc uses indexes 1 to 250,
// so it never holds the key by accident; the centre with seed 1 gets 1 + 65 = 66.
std::unique_ptr<TDib8Bits> KeyedSprite(int seed) {
  auto dib = std::make_unique<TDib8Bits>();
  dib->SetSize(kSprite, kSprite);
  // RGBQUAD runs blue, green, red, and the red term wraps: entry 100 is blue 100, green 155, red
  // 300 - 256 = 44.
  for (int i = 0; i < 256; ++i) dib->DibPal[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      const int dx = x - kSprite / 2, dy = y - kSprite / 2;
      dib->PutPixel(x, y, dx * dx + dy * dy < 900 ? BYTE(1 + (x + y + seed) % 250) : kKey);
    }
  dib->TransColor = kKey;
  return dib;
}

std::unique_ptr<TDib24Bits> AlphaSprite(int seed) {
  auto dib = std::make_unique<TDib24Bits>();
  dib->SetSize(kSprite, kSprite);
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) dib->PutPixel(x, y, RGB(BYTE(x * 4), BYTE(y * 4), BYTE(seed * 20)));
  dib->CreateAlphaChannel();
  // The alpha plane must exist before it is filled. Its values run from 0 at one corner to (63 +
  // 63) * 2 = 252 at the opposite one, so they fit a byte and most pixels need real blending.
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) dib->AlphaDib->PutPixel(x, y, BYTE((x + y) * 2));
  return dib;
}

// The scene shared by the step and draw benchmarks. Each benchmark call builds a new one, so all
// of them start from the same positions, and the pixman peer reads its sprites and places from the
// same object list.
struct TBenchScene {
  TDibAnimator Scene;
  TDibFont Font;
  std::string Caption =
      "Choose a unit to begin. Each unit holds a reading, a listening and a speaking part, "
      "then a test. Press Escape to leave the lesson chooser at any moment.";

  TBenchScene() {
    // No key is ever down and the random source is constant, so neither can make one run differ
    // from another.
    Scene.Services.KeyState = [](int) -> SHORT { return 0; };
    Scene.Services.Random = [] { return 0.5; };
    Scene.SetSceneSize(kViewWidth, kViewHeight);
    Scene.SetViewSize(kViewWidth, kViewHeight);
    auto background = std::make_unique<TBackgroundObj>();
    background->Width = kViewWidth - 1;
    background->Height = kViewHeight - 1;
    background->Color = 0x204060;
    // The background has to be added first: BM_SceneDrawPixman skips the first item of the list
    // and treats the rest as sprites.
    Scene.Add(background.release());
    // The second argument runs from 0 to 48 across the three loops, so the 49 floats continue one
    // pattern of positions and speeds.
    for (int i = 0; i < 30; ++i) AddFloat(KeyedSprite(i), i, false);
    for (int i = 0; i < 10; ++i) AddFloat(AlphaSprite(i), 30 + i, false);
    for (int i = 0; i < 9; ++i) AddFloat(KeyedSprite(40 + i), 40 + i, true);
    Font.CreateFontExFrom("Arial", 14, 0, 0, 0, 32, 255);
    Scene.DibFont = &Font;
    Scene.CaptionRect = RECT{40, 500, 760, 590};
    Scene.SetCaption(Caption.c_str(), WORD(Caption.size()));
  }

  void AddFloat(std::unique_ptr<TDibBaseObj> picture, int n, bool colliding) {
    auto* entry = new TDibEntry(&Scene);
    entry->Dib = std::move(picture);
    Scene.Dibs.Add(entry);
    auto object = std::make_unique<TDibFloatObj>();
    // The entry was just added, so its index is Count - 1. The entry owns the picture and the
    // object only borrows the pointer, which is taken from the entry because the parameter is
    // empty after the move.
    object->DibID = std::int16_t(Scene.Dibs.Count - 1);
    object->Dib = entry->Dib.get();
    object->Width = object->Height = kSprite;
    // Spreads the floats without a random source: n = 10 starts at (20 + 970 % 700, 20 + 530 %
    // 500) = (290, 50) and moves by (2, 1). The largest possible start, (719, 519), is still
    // inside the region's limits of 736 and 536.
    object->XPos = std::int16_t(20 + (n * 97) % 700);
    object->YPos = std::int16_t(20 + (n * 53) % 500);
    object->DX = std::int16_t(1 + n % 3);
    object->DY = std::int16_t(1 + n % 2);
    object->RegionRight = kViewWidth - kSprite;
    object->RegionBottom = kViewHeight - kSprite;
    object->Collision = colliding;
    object->SetAnimator(&Scene);
    Scene.Add(object.release());
  }

  // A fade that covers the view at half strength on every frame.
  void HoldFade() {
    // Set again before each Draw, so that a change to the fade in one frame cannot alter the work
    // of the next.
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

// Draw without Step: the sprites stay at their starting places, which are also the places the
// pixman peer uses.
void BM_SceneDrawOurs(benchmark::State& state) {
  TBenchScene bench;
  for (auto _ : state) {
    bench.HoldFade();
    bench.Scene.Draw();
    benchmark::DoNotOptimize(bench.Scene.BackBuffer->DibData);
    benchmark::ClobberMemory();
  }
}

void BM_SceneStepDraw(benchmark::State& state) {
  TBenchScene bench;
  for (auto _ : state) {
    bench.Scene.Step();
    // After Step, so that stepping cannot move the fade off half strength before it is drawn.
    bench.HoldFade();
    bench.Scene.Draw();
    benchmark::ClobberMemory();
  }
}

// DIB rows lie bottom-up: to pixman the picture is upside down.
pixman_image_t* Wrap(TDibBaseObj& dib, pixman_format_code_t format) {
  // pixman uses the DIB's memory in place, with AlignWidth as the bytes per row. The DIB must
  // therefore outlive the image.
  return pixman_image_create_bits(format, dib.Width, dib.Height,
                                  reinterpret_cast<uint32_t*>(dib.DibData), dib.AlignWidth);
}

// Keeps the images together with the memory they point into: Mask reads MaskDib's pixels and
// Source reads the palette in Indexed. Both are held by pointer, so their addresses stay the same
// when the struct moves into the vector. The images are not freed by the struct and need an unref
// by hand.
struct TPixmanSprite {
  pixman_image_t* Source;
  pixman_image_t* Mask;
  int X, Y;
  std::unique_ptr<TDib8Bits> MaskDib;
  std::unique_ptr<pixman_indexed_t> Indexed;
};

void BM_SceneDrawPixman(benchmark::State& state) {
  TBenchScene bench;
  TDib24Bits& target = *bench.Scene.BackBuffer;
  pixman_image_t* dest = Wrap(target, PIXMAN_r8g8b8);
  std::vector<TPixmanSprite> sprites;
  // Starts after the background. The cast relies on each remaining item being a sprite object with
  // a picture.
  for (TItemNode* node = bench.Scene.First->Next; node; node = node->Next) {
    auto& object = *static_cast<TAnimateObj*>(node);
    TPixmanSprite sprite{};
    sprite.X = object.XPos;
    // The target is upside down to pixman, so the place is counted from the bottom: YPos 50
    // becomes 600 - 50 - 64 = 486. The sprites' rows are bottom-up too, so they need no flip of
    // their own.
    sprite.Y = kViewHeight - object.YPos - kSprite;
    sprite.MaskDib = std::make_unique<TDib8Bits>();
    sprite.MaskDib->SetSize(kSprite, kSprite);
    if (object.Dib->BytesPerPixel == 1) {
      sprite.Indexed = std::make_unique<pixman_indexed_t>();
      for (int i = 0; i < 256; ++i) {
        const RGBQUAD& e = object.Dib->DibPal[i];
        // pixman wants alpha, red, green, blue from the top byte down; palette entry 100 of
        // KeyedSprite becomes 0xFF2C9B64.
        sprite.Indexed->rgba[i] = 0xFF000000u | uint32_t(e.rgbRed) << 16 | uint32_t(e.rgbGreen) << 8 | e.rgbBlue;
      }
      sprite.Source = Wrap(*object.Dib, PIXMAN_c8);
      pixman_image_set_indexed(sprite.Source, sprite.Indexed.get());
      // pixman is given the key colour as a mask: 0 where the pixel is the key, 255 elsewhere.
      // This is done before timing, so the peer pays only for compositing.
      for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
          sprite.MaskDib->PutPixel(x, y, object.Dib->GetPixel(x, y) == kKey ? 0 : 0xFF);
    } else {
      sprite.Source = Wrap(*object.Dib, PIXMAN_r8g8b8);
      for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
          sprite.MaskDib->PutPixel(x, y, object.Dib->AlphaDib->GetPixel(x, y));
    }
    sprite.Mask = Wrap(*sprite.MaskDib, PIXMAN_a8);
    sprites.push_back(std::move(sprite));
  }
  // The scene's background 0x204060 holds blue in its high byte, so red is 0x60 and blue 0x20;
  // each is widened to 16 bits by repeating the byte.
  const pixman_color_t background{0x6060, 0x4040, 0x2020, 0xFFFF};
  // Black at 0x8000 of 0xFFFF, about half, to match the FadeLevel of 50 in HoldFade.
  const pixman_color_t fade{0, 0, 0, 0x8000};
  const pixman_rectangle16_t view{0, 0, kViewWidth, kViewHeight};
  for (auto _ : state) {
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, dest, &background, 1, &view);
    // List order decides which sprite lies on top where they overlap.
    for (const TPixmanSprite& s : sprites)
      pixman_image_composite32(PIXMAN_OP_OVER, s.Source, s.Mask, dest, 0, 0, 0, 0, s.X, s.Y, kSprite,
                               kSprite);
    pixman_image_fill_rectangles(PIXMAN_OP_OVER, dest, &fade, 1, &view);
    benchmark::DoNotOptimize(target.DibData);
    benchmark::ClobberMemory();
  }
  // The images go before the vector and the scene free the pixels and palettes they point into.
  for (TPixmanSprite& s : sprites) {
    pixman_image_unref(s.Mask);
    pixman_image_unref(s.Source);
  }
  pixman_image_unref(dest);
}

// Counts the pixel tests its collision tests make.
class TCountingFloat : public TDibFloatObj {
 public:
  // One count for all objects of the class. It outlives a benchmark call, so it is set to zero
  // before each timed loop.
  static inline std::int64_t Calls = 0;
  bool PixelTest(int x, int y) const override {
    ++Calls;
    return TDibFloatObj::PixelTest(x, y);
  }
};

void BM_OverlappingColliders(benchmark::State& state) {
  TDibAnimator scene;
  scene.Services.KeyState = [](int) -> SHORT { return 0; };
  scene.SetSceneSize(320, 240);
  scene.SetViewSize(320, 240);
  auto* entry = new TDibEntry(&scene);
  entry->Dib = KeyedSprite(1);
  scene.Dibs.Add(entry);
  for (int i = 0; i < 50; ++i) {
    auto object = std::make_unique<TCountingFloat>();
    object->DibID = 0;
    object->Dib = entry->Dib.get();
    object->Width = object->Height = kSprite;
    // The starts differ by at most 6 pixels across and 4 down, far less than the 64-pixel sprites,
    // so all 50 rectangles overlap at first. Odd objects then move right and even ones left.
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
  TCountingFloat::Calls = 0;
  for (auto _ : state) {
    scene.Step();
    ++steps;
  }
  // The benchmark library chooses the number of iterations, so the count is divided by the steps
  // made; the lower bound of 1 keeps the division defined.
  state.counters["PixelTest/step"] = double(TCountingFloat::Calls) / double(std::max<std::int64_t>(steps, 1));
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// 16 pixels a frame from the first picture to the last.
constexpr int kScrollFrames = 99 * 320 / 16;

void BM_ScrollAcrossLazyPictures(benchmark::State& state) {
  RegisterPictureObjects();
  writer::TSceneDescription description;
  description.Width = 100 * 320;
  description.Height = description.ViewHeight = 240;
  description.ViewWidth = 320;
  for (int i = 0; i < 100; ++i) {
    auto picture = std::make_unique<TDib24Bits>();
    picture->SetSize(320, 240);
    picture->Bar(0, 0, 319, 239, RGB(BYTE(i * 2), BYTE(255 - i), 80));
    // The 1 marks the picture as lazy; BM_LoadTwoHundredPictures sets it on every second one.
    description.Pictures.push_back({writer::DexOf(*picture), 1});
    writer::TObjectRecord record;
    record.DibIndex = std::uint16_t(i);
    record.TypeCode = SOT_DIBDRAW;
    // The last picture starts at 99 * 320 = 31680, just within 16 bits. Beyond 103 pictures of
    // this width the position would overflow.
    record.Common.XPos = std::int16_t(i * 320);
    record.Common.Width = 320, record.Common.Height = 240, record.Common.DrawMode = 0;
    record.ClassData = writer::PictureData({1, 1}, SCENE_VERSION4);
    description.Objects.push_back(record);
  }
  const std::string path = TempPath("vx_bench_scroll.dad");
  writer::WriteSceneFile(description, path);
  double worst = 0;
  for (auto _ : state) {
    // Each pass loads a new scene outside the timing, so pictures brought in by the last pass are
    // not already there.
    state.PauseTiming();
    TDibAnimator scene;
    scene.Services.KeyState = [](int) -> SHORT { return 0; };
    if (!LoadSceneFile(scene, path)) state.SkipWithError("the scene did not load");
    state.ResumeTiming();
    // 1980 frames of 16 pixels end at 31680, where the last picture exactly fills the view.
    for (int frame = 0; frame < kScrollFrames; ++frame) {
      // The library reports the time of a whole pass, which would hide one slow frame, so each
      // frame is timed on its own and the maximum is kept over all passes.
      const auto start = std::chrono::steady_clock::now();
      scene.ScrollBy(16, 0);
      scene.Step();
      scene.Draw();
      worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  state.counters["worst frame ms"] = worst;
  std::filesystem::remove(path);
}

void BM_LoadTwoHundredPictures(benchmark::State& state) {
  RegisterPictureObjects();
  writer::TSceneDescription description;
  for (int i = 0; i < 200; ++i) {
    auto picture = std::make_unique<TDib24Bits>();
    picture->SetSize(128, 96);
    // The products wrap in a byte (x = 100, i = 3 gives 44), which makes the pictures differ and
    // vary from pixel to pixel.
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 128; ++x) picture->PutPixel(x, y, RGB(BYTE(x * i), BYTE(y + i), BYTE(x ^ y)));
    description.Pictures.push_back({writer::DexOf(*picture), BYTE(i % 2)});
  }
  const std::string path = TempPath("vx_bench_load.dad");
  writer::WriteSceneFile(description, path);
  for (auto _ : state) {
    // The scene is made and destroyed inside the loop, so the time includes both as well as the
    // load.
    TDibAnimator scene;
    benchmark::DoNotOptimize(LoadSceneFile(scene, path));
  }
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_SceneStep)->Name("scene step")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneDrawOurs)->Name("ours:scene draw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneDrawPixman)->Name("peer:pixman:scene draw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneStepDraw)->Name("scene step+draw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlappingColliders)->Name("50 overlapping colliders step")->Unit(benchmark::kMillisecond);
// A fixed three passes, so the worst frame is taken from 3 * 1980 = 5940 frames.
BENCHMARK(BM_ScrollAcrossLazyPictures)->Name("scroll across 100 lazy pictures")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadTwoHundredPictures)->Name("load 200 pictures, half lazy")->Unit(benchmark::kMillisecond);
