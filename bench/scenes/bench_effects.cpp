// The effect objects, one frame (Step and Draw) each, drawing a 256 x 256
// 8-bit picture into an 800 x 600 24-bit back buffer: rotation at 200 percent
// (against pixman compositing the same picture through a rotating, scaling
// transform onto its best format, the first frames compared), a 320 x 240 wave distortion, a perspective band
// over 1025 columns, 200 stars and 100 squares, and the other classes alike.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "bench/PixelBench.h"
#include "graphics/dib/DibObj.h"
#include "graphics/drawing/OffsetTables.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/effects/EffectObjects.h"
#include "scenes/effects/PaletteObjects.h"
#include "scenes/effects/PerspectiveObjects.h"
#include "scenes/effects/RotateObjects.h"
#include "scenes/effects/ScaleObjects.h"
#include "scenes/effects/ScrollObjects.h"
#include "scenes/effects/StarObjects.h"
#include "scenes/effects/WaveObjects.h"

namespace {

using namespace vxscene;

constexpr int kViewWidth = 800, kViewHeight = 600;
constexpr int kPicture = 256;

// Rings of colour with a transparent (index 0) corner pattern.
std::unique_ptr<TDib8Bits> Picture(int width, int height) {
  auto dib = std::make_unique<TDib8Bits>();
  dib->SetSize(width, height);
  for (int i = 0; i < 256; ++i) dib->DibPal[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = x - width / 2, dy = y - height / 2;
      const int ring = int(std::sqrt(double(dx * dx + dy * dy))) / 8;
      dib->PutPixel(x, y, (x / 32 + y / 32) % 5 == 0 ? 0 : 1 + ring % 255);
    }
  dib->TransColor = 0;
  return dib;
}

// An 800 x 600 scene holding one effect object on a picture of its own.
struct TEffectScene {
  TDibAnimator Scene;

  TEffectScene() {
    Scene.UseRandom([] { return 0.37; });
    Scene.UseKeyState([](int) -> SHORT { return 0; });
    Scene.SetSceneSize(kViewWidth, kViewHeight);
    Scene.SetViewSize(kViewWidth, kViewHeight);
  }
  template <typename T>
  T* Add(std::unique_ptr<TDibBaseObj> picture) {
    auto* entry = new TDibEntry(&Scene);
    TDibBaseObj* dib = picture.get();
    entry->Dib = std::move(picture);
    Scene.AddDibEntry(entry);
    auto* object = new T();
    object->SetAnimator(&Scene);
    object->DibID = std::int16_t(Scene.DibCount() - 1);
    object->TakePicture(dib);
    Scene.Add(object);
    return object;
  }
};

void RunFrames(benchmark::State& state, TAnimateObj& object) {
  for (auto _ : state) {
    object.Step();
    object.Draw();
    benchmark::DoNotOptimize(object.OwnerScene()->BackBuffer()->DibData[0]);
  }
}

// The 256 x 256 picture at 200 % about the centre of the view, turning by
// 7 degrees a frame.
struct TOurRotation {
  TEffectScene Scene;
  TScaleRotate* Object = Scene.Add<TScaleRotate>(Picture(kPicture, kPicture));

  TOurRotation() {
    TScaleRotate& o = *Object;
    o.OriginScaleX = o.OriginScaleY = o.MaxScaleX = o.MaxScaleY = 200;
    o.ScaleX = o.ScaleY = 200;
    o.DScaleX = o.DScaleY = 0;
    o.DX = o.DY = 0;
    o.XPos = 144, o.YPos = 44;
    o.ToX = 800, o.ToY = 600;
    o.DAngle = 7;
  }
  void Frame() {
    Object->Step();
    Object->Draw();
    benchmark::DoNotOptimize(Scene.Scene.BackBuffer()->DibData[0]);
  }
};

// pixman's rotation of the same picture: an a8r8g8b8 copy (transparent on
// the key) through a rotating, scaling transform with the nearest filter,
// composited OVER an x8r8g8b8 view, the angle turning as ours does.
struct TPixmanRotation {
  std::unique_ptr<pixelbench::TPixmanPicture> Source;
  pixelbench::TPixmanPicture View{kViewWidth, kViewHeight, PIXMAN_x8r8g8b8};
  int Angle = 0;

  TPixmanRotation() {
    auto picture = Picture(kPicture, kPicture);
    Source = std::make_unique<pixelbench::TPixmanPicture>(kPicture, kPicture, PIXMAN_a8r8g8b8);
    Source->Fill([&](int x, int y) {
      return *picture->PixelAddress(x, y) == 0 ? 0u : 0xFF000000u | pixelbench::ColorAt(*picture, x, y);
    });
    pixman_image_set_filter(Source->Image, PIXMAN_FILTER_NEAREST, nullptr, 0);
  }
  void Frame() {
    Angle = Angle + 7 > 360 - 7 ? 0 : Angle + 7;
    const double radians = Angle * std::numbers::pi / 180;
    // Target to source about the centre of a 724 x 724 square (the turned
    // 512 x 512 square's bound) centred on the view's (400, 300).
    constexpr double kHalfSquare = 362;
    pixman_f_transform forward;
    pixman_f_transform_init_identity(&forward);
    pixman_f_transform_translate(&forward, nullptr, -kPicture / 2.0, -kPicture / 2.0);
    pixman_f_transform_scale(&forward, nullptr, 2, 2);
    pixman_f_transform_rotate(&forward, nullptr, std::cos(radians), std::sin(radians));
    pixman_f_transform_translate(&forward, nullptr, kHalfSquare, kHalfSquare);
    pixman_f_transform inverse;
    pixman_f_transform_invert(&inverse, &forward);
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &inverse);
    pixman_image_set_transform(Source->Image, &fixed);
    pixman_image_composite32(PIXMAN_OP_OVER, Source->Image, nullptr, View.Image, 0, 0, 0, 0,
                             kViewWidth / 2 - int(kHalfSquare), kViewHeight / 2 - int(kHalfSquare),
                             2 * int(kHalfSquare), 2 * int(kHalfSquare));
    benchmark::DoNotOptimize(View.Storage.data());
  }
};

// Ours paints each source pixel forward as a block, pixman samples each
// target pixel back: the two pick different source pixels along the seams
// between blocks, so the first frames are compared by the share of pixels
// that differ.
std::string RotationDifference(TDib24Bits& Ours, const pixelbench::TPixmanPicture& Peer) {
  int differing = 0;
  for (LONG y = 0; y < Ours.Height; ++y)
    for (LONG x = 0; x < Ours.Width; ++x)
      differing += pixelbench::ColorAt(Ours, x, y) != Peer.ColorAt(x, y) ? 1 : 0;
  const double share = double(differing) / (double(Ours.Width) * Ours.Height);
  return share <= 0.05 ? std::string()
                       : "the frames differ in " + std::to_string(share * 100) + " % of the pixels";
}

const bool kRotate200 = peercompare::RegisterOnEveryProcessorPath("pixman", "rotate_200", [] {
  auto ours = std::make_shared<TOurRotation>();
  auto peer = std::make_shared<TPixmanRotation>();
  TDib24Bits& view = *ours->Scene.Scene.BackBuffer();
  view.Bar(0, 0, kViewWidth - 1, kViewHeight - 1, 0);
  return pixelbench::CompareDrawing([ours] { ours->Frame(); }, [peer] { peer->Frame(); },
                                    [ours, peer, &view] { return RotationDifference(view, peer->View); });
});

void BM_Distortion(benchmark::State& state) {
  TEffectScene s;
  auto* o = s.Add<TDibDistortY>(Picture(320, 240));
  GetSinLine(20, 12, o->Wave.data());
  o->MaxPoint = 100;
  o->XPos = 240, o->YPos = 180;
  o->RegionRight = 800, o->RegionBottom = 600;
  RunFrames(state, *o);
}

void BM_Perspective(benchmark::State& state) {
  TEffectScene s;
  auto* o = s.Add<TRunPersYObj>(Picture(kPicture, kPicture));
  for (int d = 0; d < kOffsetTableSize; ++d) {
    o->Edges[d] = SHORT(300 - d / 8);
    o->Edges[kOffsetTableSize + d] = SHORT(420 + d / 6);
  }
  o->RegionRight = 1025;
  o->Increasement = 2;
  RunFrames(state, *o);
}

void BM_StarsAndSquares(benchmark::State& state) {
  TEffectScene s;
  auto* stars = s.Add<TStarsObj>(nullptr);
  stars->Width = kViewWidth, stars->Height = kViewHeight;
  stars->StarCount = 200;
  stars->Rebuild();
  auto* squares = s.Add<TAniSquaresObj>(nullptr);
  squares->Width = kViewWidth, squares->Height = kViewHeight;
  squares->SquareCount = 100;
  squares->Rebuild();
  for (auto _ : state) {
    stars->Step();
    squares->Step();
    stars->Draw();
    squares->Draw();
    benchmark::DoNotOptimize(s.Scene.BackBuffer()->DibData[0]);
  }
}

// The other classes, each drawing the 256 x 256 picture once a frame.
template <typename T>
void RunClass(benchmark::State& state, const std::function<void(T&)>& setUp) {
  TEffectScene s;
  auto* o = s.Add<T>(Picture(kPicture, kPicture));
  o->XPos = 272, o->YPos = 172;
  setUp(*o);
  RunFrames(state, *o);
}

void BM_RotatePlain(benchmark::State& state) {
  RunClass<TDibRotate>(state, [](TDibRotate& o) { o.RegionRight = 800, o.RegionBottom = 600; });
}
void BM_Scale(benchmark::State& state) {
  RunClass<TDibScaleObj>(state, [](TDibScaleObj& o) { o.ScaleFrom = 50, o.ScaleTo = 150; });
}
void BM_RunScale(benchmark::State& state) {
  RunClass<TRunScaleObj>(state, [](TRunScaleObj& o) { o.FromY = 0, o.ToY = 300, o.DX = 0; });
}
void BM_Scroll(benchmark::State& state) {
  RunClass<TDibRunHorz>(state, [](TDibRunHorz& o) { o.OriginX = 100; });
}
void BM_Pulse(benchmark::State& state) {
  RunClass<TMergeObj>(state, [](TMergeObj& o) { o.RegionRight = 800, o.RegionBottom = 600; });
}
void BM_Brightness(benchmark::State& state) {
  RunClass<TBrightObj>(state, [](TBrightObj& o) { o.MinIndex = -100, o.MaxIndex = 100; });
}
void BM_PaletteRotation(benchmark::State& state) {
  RunClass<TAniPaletteObj>(state, [](TAniPaletteObj& o) { o.FirstIndex = 1; });
}

}  // namespace

BENCHMARK(BM_Distortion)->Name("distortion 320x240")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Perspective)->Name("perspective 1025 columns")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarsAndSquares)->Name("200 stars and 100 squares")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotatePlain)->Name("rotate 100%")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scale)->Name("scale 50..150%")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunScale)->Name("run-scale")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll)->Name("endless scroll")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pulse)->Name("opacity pulse")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brightness)->Name("brightness")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteRotation)->Name("palette rotation")->Unit(benchmark::kMillisecond);
