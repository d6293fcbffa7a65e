// DIB drawing against pixman on the same pixels: an 8-bit keyed sprite drawn
// onto an 800 x 600 24-bit back buffer (pixman: OVER of the indexed sprite
// through an a8 mask made from the key), a 50 % blend of a 256 x 256 sprite
// with an alpha plane (pixman: OVER through a mask holding the same weights,
// (A * 128) shr 8), and Scale of an 800 x 600 picture to 1024 x 768 (pixman:
// a nearest-filter transform).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <memory>
#include <vector>

#include "DibObj.h"

namespace {

constexpr LONG kWidth = 800;
constexpr LONG kHeight = 600;
constexpr LONG kSprite = 256;
constexpr LONG kSpriteX = 272;
constexpr LONG kSpriteY = 172;
constexpr BYTE kKey = 0;
constexpr WORD kHalf = 50;

std::unique_ptr<TDib24Bits> BackBuffer(LONG Width, LONG Height) {
  auto dib = std::make_unique<TDib24Bits>();
  dib->SetSize(Width, Height);
  for (LONG y = 0; y < Height; ++y)
    for (LONG x = 0; x < Width; ++x) dib->PutPixel(x, y, RGB(BYTE(x), BYTE(y), BYTE(x ^ y)));
  return dib;
}

// Indices in a pattern with about a third of the pixels on the key.
std::unique_ptr<TDib8Bits> Sprite(LONG Width, LONG Height, bool Keyed) {
  auto dib = std::make_unique<TDib8Bits>();
  dib->SetSize(Width, Height);
  for (LONG y = 0; y < Height; ++y)
    for (LONG x = 0; x < Width; ++x) {
      const BYTE index = BYTE(1 + (x * 7 + y * 3) % 254);
      dib->PutPixel(x, y, Keyed && (x / 8 + y / 8) % 3 == 0 ? kKey : index);
    }
  dib->TransColor = Keyed ? kKey : 255;
  return dib;
}

// DIB rows lie bottom-up: to pixman, which counts rows from the first in
// memory, a picture is upside down, and so is every rectangle on it.
pixman_image_t* Wrap(TDibBaseObj& Dib, pixman_format_code_t Format) {
  return pixman_image_create_bits(Format, Dib.Width, Dib.Height,
                                  reinterpret_cast<uint32_t*>(Dib.DibData), Dib.AlignWidth);
}

LONG FlippedY(LONG Y, LONG Height, LONG TargetHeight) { return TargetHeight - Y - Height; }

pixman_image_t* WrapIndexed(TDib8Bits& Dib, pixman_indexed_t& Indexed) {
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& e = Dib.DibPal[i];
    Indexed.rgba[i] =
        0xFF000000u | uint32_t(e.rgbRed) << 16 | uint32_t(e.rgbGreen) << 8 | e.rgbBlue;
  }
  pixman_image_t* image = Wrap(Dib, PIXMAN_c8);
  pixman_image_set_indexed(image, &Indexed);
  return image;
}

void BM_KeyedSpriteOurs(benchmark::State& state) {
  auto target = BackBuffer(kWidth, kHeight);
  auto sprite = Sprite(kSprite, kSprite, true);
  for (auto _ : state) {
    target->DrawTransparent(kSpriteX, kSpriteY, sprite.get(), 1, 1);
    benchmark::DoNotOptimize(target->DibData);
    benchmark::ClobberMemory();
  }
}

void BM_KeyedSpritePixman(benchmark::State& state) {
  auto target = BackBuffer(kWidth, kHeight);
  auto sprite = Sprite(kSprite, kSprite, true);
  TDib8Bits mask;
  mask.SetSize(kSprite, kSprite);
  for (LONG y = 0; y < kSprite; ++y)
    for (LONG x = 0; x < kSprite; ++x)
      mask.PutPixel(x, y, sprite->GetPixel(x, y) == kKey ? 0 : 0xFF);
  auto indexed = std::make_unique<pixman_indexed_t>();
  pixman_image_t* source = WrapIndexed(*sprite, *indexed);
  pixman_image_t* maskImage = Wrap(mask, PIXMAN_a8);
  pixman_image_t* dest = Wrap(*target, PIXMAN_r8g8b8);
  const LONG y = FlippedY(kSpriteY, kSprite, kHeight);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, maskImage, dest, 0, 0, 0, 0, kSpriteX, y,
                             kSprite, kSprite);
    benchmark::DoNotOptimize(target->DibData);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(dest);
  pixman_image_unref(maskImage);
  pixman_image_unref(source);
}

std::unique_ptr<TDib24Bits> AlphaSprite() {
  auto sprite = BackBuffer(kSprite, kSprite);
  sprite->CreateAlphaChannel();
  for (LONG y = 0; y < kSprite; ++y)
    for (LONG x = 0; x < kSprite; ++x) sprite->AlphaDib->PutPixel(x, y, BYTE(x + 2 * y));
  return sprite;
}

void BM_AlphaBlendOurs(benchmark::State& state) {
  auto target = BackBuffer(kWidth, kHeight);
  auto sprite = AlphaSprite();
  for (auto _ : state) {
    target->DrawMerge(kSpriteX, kSpriteY, sprite.get(), 0, 0, kSprite, kSprite, 1, 1, kHalf);
    benchmark::DoNotOptimize(target->DibData);
    benchmark::ClobberMemory();
  }
}

void BM_AlphaBlendPixman(benchmark::State& state) {
  auto target = BackBuffer(kWidth, kHeight);
  auto sprite = AlphaSprite();
  TDib8Bits weights;
  weights.SetSize(kSprite, kSprite);
  // 50 % is the weight 128 of 256.
  for (LONG y = 0; y < kSprite; ++y)
    for (LONG x = 0; x < kSprite; ++x)
      weights.PutPixel(x, y, (sprite->AlphaDib->GetPixel(x, y) * 128) >> 8);
  pixman_image_t* source = Wrap(*sprite, PIXMAN_r8g8b8);
  pixman_image_t* mask = Wrap(weights, PIXMAN_a8);
  pixman_image_t* dest = Wrap(*target, PIXMAN_r8g8b8);
  const LONG y = FlippedY(kSpriteY, kSprite, kHeight);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, dest, 0, 0, 0, 0, kSpriteX, y, kSprite,
                             kSprite);
    benchmark::DoNotOptimize(target->DibData);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(dest);
  pixman_image_unref(mask);
  pixman_image_unref(source);
}

constexpr LONG kScaledWidth = 1024;
constexpr LONG kScaledHeight = 768;
constexpr WORD kScalePercent = 128;  // 800 x 128 % = 1024, 600 x 128 % = 768

void BM_ScaleOurs(benchmark::State& state) {
  auto picture = Sprite(kWidth, kHeight, false);
  auto target = BackBuffer(kScaledWidth, kScaledHeight);
  for (auto _ : state) {
    target->Scale(0, 0, kScalePercent, kScalePercent, picture.get());
    benchmark::DoNotOptimize(target->DibData);
    benchmark::ClobberMemory();
  }
}

void BM_ScalePixman(benchmark::State& state) {
  auto picture = Sprite(kWidth, kHeight, false);
  auto target = BackBuffer(kScaledWidth, kScaledHeight);
  auto indexed = std::make_unique<pixman_indexed_t>();
  pixman_image_t* source = WrapIndexed(*picture, *indexed);
  pixman_image_t* dest = Wrap(*target, PIXMAN_r8g8b8);
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(double(kWidth) / kScaledWidth),
                              pixman_double_to_fixed(double(kHeight) / kScaledHeight));
  pixman_image_set_transform(source, &transform);
  pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, 0, 0, 0, 0, 0, 0, kScaledWidth,
                             kScaledHeight);
    benchmark::DoNotOptimize(target->DibData);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(dest);
  pixman_image_unref(source);
}

}  // namespace

BENCHMARK(BM_KeyedSpriteOurs)->Name("ours:keyed_sprite_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyedSpritePixman)
    ->Name("peer:pixman:keyed_sprite_256")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlphaBlendOurs)->Name("ours:alpha_blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlphaBlendPixman)
    ->Name("peer:pixman:alpha_blend_50_256")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleOurs)->Name("ours:scale_800x600_to_1024x768")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScalePixman)
    ->Name("peer:pixman:scale_800x600_to_1024x768")
    ->Unit(benchmark::kMicrosecond);
