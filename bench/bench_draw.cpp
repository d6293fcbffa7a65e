// DIB drawing against pixman on the same pictures, each case twice: on
// pixman's best formats ("pixman": x8r8g8b8 targets, a8r8g8b8 or x8r8g8b8
// sources made once outside the timed loop) and on the 24-bit pixels of today
// ("pixman-r8g8b8"), with a memcpy of the target bytes as the limit. Cases: an
// 8-bit keyed sprite drawn onto an 800 x 600 24-bit back buffer, a 50 % blend
// of a 256 x 256 24-bit sprite with an alpha plane and without one, and Scale
// of an 800 x 600 8-bit picture to 1024 x 768 (pixman: a nearest-filter
// transform that samples the same source pixels). Before timing, each case
// draws once on both sides and checks that the pictures agree.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <memory>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "bench/PixelBench.h"

namespace {

using pixelbench::TPixmanPicture;

constexpr LONG kWidth = 800;
constexpr LONG kHeight = 600;
constexpr LONG kSprite = 256;
constexpr LONG kSpriteX = 272;
constexpr LONG kSpriteY = 172;
constexpr BYTE kKey = 0;
constexpr WORD kHalf = 50;
constexpr std::size_t kSpriteBytes = std::size_t(3 * kSprite) * kSprite;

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

// pixman's picture of an object, in Format.
std::unique_ptr<TPixmanPicture> PixmanCopy(const TDibBaseObj& Dib, pixman_format_code_t Format) {
  auto picture = std::make_unique<TPixmanPicture>(Dib.Width, Dib.Height, Format);
  pixelbench::CopyToPixman(Dib, *picture);
  return picture;
}

// An 8-bit picture as pixman's c8 with the object's palette.
std::unique_ptr<TPixmanPicture> IndexedCopy(const TDib8Bits& Dib, pixman_indexed_t& Indexed) {
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& e = Dib.DibPal[i];
    Indexed.rgba[i] = 0xFF000000u | uint32_t(e.rgbRed) << 16 | uint32_t(e.rgbGreen) << 8 | e.rgbBlue;
  }
  auto picture = PixmanCopy(Dib, PIXMAN_c8);
  pixman_image_set_indexed(picture->Image, &Indexed);
  return picture;
}

// Draws once on both sides, checks the pictures, then times pixman's draw.
template <typename Draw>
void TimePixman(benchmark::State& state, const TDib24Bits& Ours, const TPixmanPicture& Target,
                int Tolerance, Draw&& draw) {
  draw();
  pixelbench::Agree(state, Ours, Target, Tolerance);  // a skipped benchmark runs no loop
  for (auto _ : state) {
    draw();
    benchmark::DoNotOptimize(Target.Storage.data());
    benchmark::ClobberMemory();
  }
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

// Best: an a8r8g8b8 sprite, transparent on the key. The same pixels: the
// indexed sprite through an a8 mask made from the key. Both exact.
template <bool Best>
void BM_KeyedSpritePixman(benchmark::State& state) {
  auto ours = BackBuffer(kWidth, kHeight);
  auto sprite = Sprite(kSprite, kSprite, true);
  auto target = PixmanCopy(*ours, Best ? PIXMAN_x8r8g8b8 : PIXMAN_r8g8b8);
  ours->DrawTransparent(kSpriteX, kSpriteY, sprite.get(), 1, 1);
  auto opaque = [&](int x, int y) { return *sprite->PixelAddress(x, y) == kKey ? 0u : 0xFFu; };
  auto indexed = std::make_unique<pixman_indexed_t>();
  std::unique_ptr<TPixmanPicture> source;
  std::unique_ptr<TPixmanPicture> mask;
  if (Best) {
    source = std::make_unique<TPixmanPicture>(kSprite, kSprite, PIXMAN_a8r8g8b8);
    source->Fill([&](int x, int y) {
      return opaque(x, y) == 0 ? 0u : 0xFF000000u | pixelbench::ColorAt(*sprite, x, y);
    });
  } else {
    source = IndexedCopy(*sprite, *indexed);
    mask = std::make_unique<TPixmanPicture>(kSprite, kSprite, PIXMAN_a8);
    mask->Fill(opaque);
  }
  TimePixman(state, *ours, *target, 0, [&] {
    pixman_image_composite32(PIXMAN_OP_OVER, source->Image, mask ? mask->Image : nullptr,
                             target->Image, 0, 0, 0, 0, kSpriteX, kSpriteY, kSprite, kSprite);
  });
}

std::unique_ptr<TDib24Bits> AlphaSprite() {
  auto sprite = BackBuffer(kSprite, kSprite);
  sprite->CreateAlphaChannel();
  for (LONG y = 0; y < kSprite; ++y)
    for (LONG x = 0; x < kSprite; ++x) sprite->AlphaDib->PutPixel(x, y, BYTE(x + 2 * y));
  return sprite;
}

template <bool Alpha>
void BM_BlendOurs(benchmark::State& state) {
  auto target = BackBuffer(kWidth, kHeight);
  auto sprite = Alpha ? AlphaSprite() : BackBuffer(kSprite, kSprite);
  for (auto _ : state) {
    target->DrawMerge(kSpriteX, kSpriteY, sprite.get(), 0, 0, kSprite, kSprite, 1, 1, kHalf);
    benchmark::DoNotOptimize(target->DibData);
    benchmark::ClobberMemory();
  }
}

// 50 % is the weight 128 of 256: ours mixes with c = (A * 128) shr 8 as
// (c * s) shr 8 + ((255 - c) * t) shr 8. Best: a premultiplied a8r8g8b8
// sprite of alpha c and colour (c * s) shr 8, so only the target's share
// differs, t * (255 - c) / 255 rounded against divided by 256 and cut: at
// most two steps (c = 2, t = 171: 170 against 168). The same pixels: the
// 24-bit sprite through an a8 mask of c, the source's share rounded too: at
// most three.
template <bool Best>
void BM_AlphaBlendPixman(benchmark::State& state) {
  auto ours = BackBuffer(kWidth, kHeight);
  auto sprite = AlphaSprite();
  auto target = PixmanCopy(*ours, Best ? PIXMAN_x8r8g8b8 : PIXMAN_r8g8b8);
  ours->DrawMerge(kSpriteX, kSpriteY, sprite.get(), 0, 0, kSprite, kSprite, 1, 1, kHalf);
  auto weight = [&](int x, int y) { return std::uint32_t(*sprite->AlphaDib->PixelAddress(x, y) * 128) >> 8; };
  std::unique_ptr<TPixmanPicture> source;
  std::unique_ptr<TPixmanPicture> mask;
  if (Best) {
    source = std::make_unique<TPixmanPicture>(kSprite, kSprite, PIXMAN_a8r8g8b8);
    source->Fill([&](int x, int y) {
      const std::uint32_t c = weight(x, y);
      const std::uint32_t s = pixelbench::ColorAt(*sprite, x, y);
      std::uint32_t pixel = c << 24;
      for (int shift = 0; shift < 24; shift += 8) pixel |= ((c * ((s >> shift) & 0xFF)) >> 8) << shift;
      return pixel;
    });
  } else {
    source = PixmanCopy(*sprite, PIXMAN_r8g8b8);
    mask = std::make_unique<TPixmanPicture>(kSprite, kSprite, PIXMAN_a8);
    mask->Fill(weight);
  }
  TimePixman(state, *ours, *target, Best ? 2 : 3, [&] {
    pixman_image_composite32(PIXMAN_OP_OVER, source->Image, mask ? mask->Image : nullptr,
                             target->Image, 0, 0, 0, 0, kSpriteX, kSpriteY, kSprite, kSprite);
  });
}

// A 24-bit sprite without alpha at 50 %: ours keeps s div 2 + t div 2,
// pixman (an x8r8g8b8 sprite through a solid mask of 128) rounds
// s * 128 / 255 + t * 127 / 255: at most one step apart.
void BM_BlendPixman(benchmark::State& state) {
  auto ours = BackBuffer(kWidth, kHeight);
  auto sprite = BackBuffer(kSprite, kSprite);
  auto target = PixmanCopy(*ours, PIXMAN_x8r8g8b8);
  ours->DrawMerge(kSpriteX, kSpriteY, sprite.get(), 0, 0, kSprite, kSprite, 1, 1, kHalf);
  auto source = PixmanCopy(*sprite, PIXMAN_x8r8g8b8);
  const pixman_color_t half = {0, 0, 0, 0x8000};
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  TimePixman(state, *ours, *target, 1, [&] {
    pixman_image_composite32(PIXMAN_OP_OVER, source->Image, mask, target->Image, 0, 0, 0, 0,
                             kSpriteX, kSpriteY, kSprite, kSprite);
  });
  pixman_image_unref(mask);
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

// Scale puts source pixel i at floor(1.28 i) as a block two pixels wide, the
// later block winning: target pixel t shows source pixel ceil((t + 1) / 1.28)
// - 1. pixman's nearest filter samples target pixel centres, t + 0.5, mapped
// through the transform and rounded down after a step back of one fixed-point
// unit; a shift of half a target pixel makes it pick the same source pixels,
// so both pictures are equal.
template <bool Best>
void BM_ScalePixman(benchmark::State& state) {
  auto picture = Sprite(kWidth, kHeight, false);
  auto ours = BackBuffer(kScaledWidth, kScaledHeight);
  auto target = PixmanCopy(*ours, Best ? PIXMAN_x8r8g8b8 : PIXMAN_r8g8b8);
  ours->Scale(0, 0, kScalePercent, kScalePercent, picture.get());
  auto indexed = std::make_unique<pixman_indexed_t>();
  auto source = Best ? PixmanCopy(*picture, PIXMAN_x8r8g8b8) : IndexedCopy(*picture, *indexed);
  const double step = double(kWidth) / kScaledWidth;
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(step), pixman_double_to_fixed(step));
  pixman_transform_translate(&transform, nullptr, pixman_double_to_fixed(step / 2),
                             pixman_double_to_fixed(step / 2));
  pixman_image_set_transform(source->Image, &transform);
  pixman_image_set_filter(source->Image, PIXMAN_FILTER_NEAREST, nullptr, 0);
  TimePixman(state, *ours, *target, 0, [&] {
    pixman_image_composite32(PIXMAN_OP_SRC, source->Image, nullptr, target->Image, 0, 0, 0, 0, 0,
                             0, kScaledWidth, kScaledHeight);
  });
}

void BM_SpriteLimit(benchmark::State& state) { pixelbench::MemcpyLimit(state, kSpriteBytes); }
void BM_ScaleLimit(benchmark::State& state) {
  pixelbench::MemcpyLimit(state, std::size_t(3 * kScaledWidth) * kScaledHeight);
}

}  // namespace

BENCHMARK(BM_KeyedSpriteOurs)->Name("ours:keyed_sprite_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyedSpritePixman<true>)->Name("peer:pixman:keyed_sprite_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyedSpritePixman<false>)
    ->Name("peer:pixman-r8g8b8:keyed_sprite_256")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteLimit)->Name("limit:memcpy:keyed_sprite_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendOurs<true>)->Name("ours:alpha_blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlphaBlendPixman<true>)->Name("peer:pixman:alpha_blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlphaBlendPixman<false>)
    ->Name("peer:pixman-r8g8b8:alpha_blend_50_256")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteLimit)->Name("limit:memcpy:alpha_blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendOurs<false>)->Name("ours:blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlendPixman)->Name("peer:pixman:blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteLimit)->Name("limit:memcpy:blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleOurs)->Name("ours:scale_800x600_to_1024x768")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScalePixman<true>)
    ->Name("peer:pixman:scale_800x600_to_1024x768")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScalePixman<false>)
    ->Name("peer:pixman-r8g8b8:scale_800x600_to_1024x768")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleLimit)->Name("limit:memcpy:scale_800x600_to_1024x768")->Unit(benchmark::kMicrosecond);
