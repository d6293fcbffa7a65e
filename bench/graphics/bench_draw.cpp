// DIB drawing against pixman on the same pictures, each case twice: on
// pixman's best formats ("pixman": x8r8g8b8 targets, a8r8g8b8 or x8r8g8b8
// sources made once outside the timed loop) and on the 24-bit pixels of today
// ("pixman-r8g8b8", pixman's slow path), with a memcpy of the target bytes as
// the limit. Cases: an 8-bit keyed sprite (256 x 256, and 64 x 64 where the
// set-up of a call weighs) drawn onto an 800 x 600 24-bit back buffer, the
// 256 x 256 one again with new indices on every drawing, a 50 %
// blend of a 256 x 256 24-bit sprite with an alpha plane and without one,
// Scale of an 800 x 600 8-bit picture to 1024 x 768 (pixman: a nearest-filter
// transform that samples the same source pixels), and a fill of the whole
// back buffer. Before timing, each case draws once on both sides and checks
// that the pictures agree.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/PixelBench.h"
#include "graphics/dib/DibObj.h"

namespace {

using pixelbench::TPixmanPicture;

constexpr LONG kWidth = 800;
constexpr LONG kHeight = 600;
constexpr LONG kSprite = 256;
constexpr LONG kSmallSprite = 64;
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

// Indices in a pattern with about a third of the pixels on the key; each
// frame of an animation moves the pattern's indices, the keyed pixels
// staying where they are.
std::unique_ptr<TDib8Bits> Sprite(LONG Width, LONG Height, bool Keyed, int Frame = 0) {
  auto dib = std::make_unique<TDib8Bits>();
  dib->SetSize(Width, Height);
  for (LONG y = 0; y < Height; ++y)
    for (LONG x = 0; x < Width; ++x) {
      const BYTE index = BYTE(1 + (x * 7 + y * 3 + Frame * 37) % 254);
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

using peercompare::TPeerPath;

// The draw of both sides timed, each picture checked first against the
// other within Tolerance steps.
peercompare::TComparison CompareDraw(std::shared_ptr<TDib24Bits> Ours, std::function<void()> DrawOurs,
                                     std::shared_ptr<TPixmanPicture> Target, std::function<void()> DrawPeer,
                                     int Tolerance) {
  return pixelbench::CompareDrawing(
      [Ours, DrawOurs] {
        DrawOurs();
        benchmark::DoNotOptimize(Ours->DibData);
        benchmark::ClobberMemory();
      },
      [Target, DrawPeer] {
        DrawPeer();
        benchmark::DoNotOptimize(Target->Storage.data());
        benchmark::ClobberMemory();
      },
      [=] { return pixelbench::Disagreement(*Ours, *Target, Tolerance); });
}

// pixman's OVER of Source (through Mask, when there is one) at (X, Y).
std::function<void()> Composite(std::shared_ptr<TPixmanPicture> Source, std::shared_ptr<TPixmanPicture> Mask,
                                std::shared_ptr<TPixmanPicture> Target, int X, int Y) {
  return [=] {
    pixman_image_composite32(PIXMAN_OP_OVER, Source->Image, Mask ? Mask->Image : nullptr, Target->Image, 0, 0,
                             0, 0, X, Y, Source->Width, Source->Height);
  };
}

// A keyed 8-bit sprite of Size x Size pixels drawn onto the back buffer.
// Best: an a8r8g8b8 sprite, transparent on the key. The same pixels: the
// indexed sprite through an a8 mask made from the key. Both exact.
bool RegisterKeyedSprite(LONG Size, const char* Peer, bool Best) {
  const std::string name = "keyed_sprite_" + std::to_string(Size);
  return peercompare::RegisterOnEveryProcessorPath(
      Peer, name,
      [Size, Best] {
        const LONG x = (kWidth - Size) / 2, y = (kHeight - Size) / 2;
        std::shared_ptr<TDib24Bits> ours = BackBuffer(kWidth, kHeight);
        std::shared_ptr<TDib8Bits> sprite = Sprite(Size, Size, true);
        std::shared_ptr<TPixmanPicture> target = PixmanCopy(*ours, Best ? PIXMAN_x8r8g8b8 : PIXMAN_r8g8b8);
        auto opaque = [&](int px, int py) { return *sprite->PixelAddress(px, py) == kKey ? 0u : 0xFFu; };
        auto indexed = std::make_shared<pixman_indexed_t>();
        std::shared_ptr<TPixmanPicture> source;
        std::shared_ptr<TPixmanPicture> mask;
        if (Best) {
          source = std::make_shared<TPixmanPicture>(Size, Size, PIXMAN_a8r8g8b8);
          source->Fill([&](int px, int py) {
            return opaque(px, py) == 0 ? 0u : 0xFF000000u | pixelbench::ColorAt(*sprite, px, py);
          });
        } else {
          source = IndexedCopy(*sprite, *indexed);
          mask = std::make_shared<TPixmanPicture>(Size, Size, PIXMAN_a8);
          mask->Fill(opaque);
        }
        return CompareDraw(
            ours, [=] { ours->DrawTransparent(x, y, sprite.get(), 1, 1); }, target,
            [=, keep = indexed] { Composite(source, mask, target, x, y)(); }, 0);
      },
      Best ? TPeerPath::kBest : TPeerPath::kSlow);
}

const bool kKeyedSprites = RegisterKeyedSprite(kSprite, "pixman", true) &&
                           RegisterKeyedSprite(kSprite, "pixman-r8g8b8", false) &&
                           RegisterKeyedSprite(kSmallSprite, "pixman", true);

// A keyed 256 x 256 sprite whose indices change on every drawing, as an
// animation drawn into one picture does, so that no colour kept from the
// drawing before stands: each repetition of both sides writes the next of
// two frames' indices into the sprite (the same bytes on both sides), then
// draws it through the palette. pixman's best: its indexed format, the key's
// palette entry transparent, over an x8r8g8b8 target. Both exact.
bool RegisterChangingSprite() {
  return peercompare::RegisterOnEveryProcessorPath("pixman", "changing_sprite_256", [] {
    const LONG x = (kWidth - kSprite) / 2, y = (kHeight - kSprite) / 2;
    std::shared_ptr<TDib24Bits> ours = BackBuffer(kWidth, kHeight);
    std::shared_ptr<TDib8Bits> sprite = Sprite(kSprite, kSprite, true);
    std::shared_ptr<TPixmanPicture> target = PixmanCopy(*ours, PIXMAN_x8r8g8b8);
    auto indexed = std::make_shared<pixman_indexed_t>();
    std::shared_ptr<TPixmanPicture> source = IndexedCopy(*sprite, *indexed);
    indexed->rgba[kKey] = 0;
    // Each frame's indices as our sprite and pixman's picture hold them.
    auto frames = std::make_shared<std::vector<std::vector<BYTE>>>();
    auto peerFrames = std::make_shared<std::vector<std::vector<std::uint32_t>>>();
    for (int frame = 0; frame < 2; ++frame) {
      const std::unique_ptr<TDib8Bits> picture = Sprite(kSprite, kSprite, true, frame);
      frames->emplace_back(picture->DibData, picture->DibData + picture->DibSize);
      pixelbench::CopyToPixman(*picture, *source);
      peerFrames->push_back(source->Storage);
    }
    auto oursFrame = std::make_shared<std::size_t>(0);
    auto peerFrame = std::make_shared<std::size_t>(0);
    return CompareDraw(
        ours,
        [=] {
          const std::vector<BYTE>& frame = (*frames)[(*oursFrame)++ % frames->size()];
          std::memcpy(sprite->DibData, frame.data(), frame.size());
          ours->DrawTransparent(x, y, sprite.get(), 1, 1);
        },
        target,
        [=, keep = indexed] {
          const std::vector<std::uint32_t>& frame = (*peerFrames)[(*peerFrame)++ % peerFrames->size()];
          std::memcpy(source->Storage.data(), frame.data(), 4 * frame.size());
          Composite(source, nullptr, target, x, y)();
        },
        0);
  });
}

const bool kChangingSprite = RegisterChangingSprite();

std::unique_ptr<TDib24Bits> AlphaSprite() {
  auto sprite = BackBuffer(kSprite, kSprite);
  sprite->CreateAlphaChannel();
  for (LONG y = 0; y < kSprite; ++y)
    for (LONG x = 0; x < kSprite; ++x) sprite->AlphaDib->PutPixel(x, y, BYTE(x + 2 * y));
  return sprite;
}

// Ours merging Sprite at 50 % onto a back buffer.
std::function<void()> OursMerge(std::shared_ptr<TDib24Bits> Ours, std::shared_ptr<TDib24Bits> Sprite) {
  return [=] { Ours->DrawMerge(kSpriteX, kSpriteY, Sprite.get(), 0, 0, kSprite, kSprite, 1, 1, kHalf); };
}

// 50 % is the weight 128 of 256: ours mixes with c = (A * 128) shr 8 as
// (c * s) shr 8 + ((255 - c) * t) shr 8. Best: a premultiplied a8r8g8b8
// sprite of alpha c and colour (c * s) shr 8, so only the target's share
// differs, t * (255 - c) / 255 rounded against divided by 256 and cut: at
// most two steps (c = 2, t = 171: 170 against 168). The same pixels: the
// 24-bit sprite through an a8 mask of c, the source's share rounded too: at
// most three.
bool RegisterAlphaBlend(const char* Peer, bool Best) {
  return peercompare::RegisterOnEveryProcessorPath(
      Peer, "alpha_blend_50_256",
      [Best] {
        std::shared_ptr<TDib24Bits> ours = BackBuffer(kWidth, kHeight);
        std::shared_ptr<TDib24Bits> sprite = AlphaSprite();
        std::shared_ptr<TPixmanPicture> target = PixmanCopy(*ours, Best ? PIXMAN_x8r8g8b8 : PIXMAN_r8g8b8);
        auto weight = [&](int x, int y) {
          return std::uint32_t(*sprite->AlphaDib->PixelAddress(x, y) * 128) >> 8;
        };
        std::shared_ptr<TPixmanPicture> source;
        std::shared_ptr<TPixmanPicture> mask;
        if (Best) {
          source = std::make_shared<TPixmanPicture>(kSprite, kSprite, PIXMAN_a8r8g8b8);
          source->Fill([&](int x, int y) {
            const std::uint32_t c = weight(x, y);
            const std::uint32_t s = pixelbench::ColorAt(*sprite, x, y);
            std::uint32_t pixel = c << 24;
            for (int shift = 0; shift < 24; shift += 8) pixel |= ((c * ((s >> shift) & 0xFF)) >> 8) << shift;
            return pixel;
          });
        } else {
          source = PixmanCopy(*sprite, PIXMAN_r8g8b8);
          mask = std::make_shared<TPixmanPicture>(kSprite, kSprite, PIXMAN_a8);
          mask->Fill(weight);
        }
        return CompareDraw(ours, OursMerge(ours, sprite), target,
                           Composite(source, mask, target, kSpriteX, kSpriteY), Best ? 2 : 3);
      },
      Best ? TPeerPath::kBest : TPeerPath::kSlow);
}

const bool kAlphaBlends = RegisterAlphaBlend("pixman", true) && RegisterAlphaBlend("pixman-r8g8b8", false);

// A 24-bit sprite without alpha at 50 %: ours keeps s div 2 + t div 2,
// pixman (an x8r8g8b8 sprite through a solid mask of 128) rounds
// s * 128 / 255 + t * 127 / 255: at most one step apart.
const bool kBlend = peercompare::RegisterOnEveryProcessorPath("pixman", "blend_50_256", [] {
  std::shared_ptr<TDib24Bits> ours = BackBuffer(kWidth, kHeight);
  std::shared_ptr<TDib24Bits> sprite = BackBuffer(kSprite, kSprite);
  std::shared_ptr<TPixmanPicture> target = PixmanCopy(*ours, PIXMAN_x8r8g8b8);
  std::shared_ptr<TPixmanPicture> source = PixmanCopy(*sprite, PIXMAN_x8r8g8b8);
  const pixman_color_t half = {0, 0, 0, 0x8000};
  std::shared_ptr<pixman_image_t> mask(pixman_image_create_solid_fill(&half), pixman_image_unref);
  return CompareDraw(
      ours, OursMerge(ours, sprite), target,
      [=] {
        pixman_image_composite32(PIXMAN_OP_OVER, source->Image, mask.get(), target->Image, 0, 0, 0, 0,
                                 kSpriteX, kSpriteY, kSprite, kSprite);
      },
      1);
});

constexpr LONG kScaledWidth = 1024;
constexpr LONG kScaledHeight = 768;
constexpr WORD kScalePercent = 128;  // 800 x 128 % = 1024, 600 x 128 % = 768

// Scale puts source pixel i at floor(1.28 i) as a block two pixels wide, the
// later block winning: target pixel t shows source pixel ceil((t + 1) / 1.28)
// - 1. pixman's nearest filter samples target pixel centres, t + 0.5, mapped
// through the transform and rounded down after a step back of one fixed-point
// unit; a shift of half a target pixel makes it pick the same source pixels,
// so both pictures are equal. Best: an x8r8g8b8 source; the same pixels: the
// indexed picture.
bool RegisterScale(const char* Peer, bool Best) {
  return peercompare::RegisterOnEveryProcessorPath(
      Peer, "scale_800x600_to_1024x768",
      [Best] {
        std::shared_ptr<TDib8Bits> picture = Sprite(kWidth, kHeight, false);
        std::shared_ptr<TDib24Bits> ours = BackBuffer(kScaledWidth, kScaledHeight);
        std::shared_ptr<TPixmanPicture> target = PixmanCopy(*ours, Best ? PIXMAN_x8r8g8b8 : PIXMAN_r8g8b8);
        auto indexed = std::make_shared<pixman_indexed_t>();
        std::shared_ptr<TPixmanPicture> source =
            Best ? PixmanCopy(*picture, PIXMAN_x8r8g8b8) : IndexedCopy(*picture, *indexed);
        const double step = double(kWidth) / kScaledWidth;
        pixman_transform_t transform;
        pixman_transform_init_scale(&transform, pixman_double_to_fixed(step), pixman_double_to_fixed(step));
        pixman_transform_translate(&transform, nullptr, pixman_double_to_fixed(step / 2),
                                   pixman_double_to_fixed(step / 2));
        pixman_image_set_transform(source->Image, &transform);
        pixman_image_set_filter(source->Image, PIXMAN_FILTER_NEAREST, nullptr, 0);
        return CompareDraw(
            ours, [=] { ours->Scale(0, 0, kScalePercent, kScalePercent, picture.get()); }, target,
            [=, keep = indexed] {
              pixman_image_composite32(PIXMAN_OP_SRC, source->Image, nullptr, target->Image, 0, 0, 0, 0, 0, 0,
                                       kScaledWidth, kScaledHeight);
            },
            0);
      },
      Best ? TPeerPath::kBest : TPeerPath::kSlow);
}

const bool kScales = RegisterScale("pixman", true) && RegisterScale("pixman-r8g8b8", false);

// The whole back buffer filled with one colour: pixman's fill of an
// x8r8g8b8 picture of the same size.
const bool kFill = peercompare::RegisterOnEveryProcessorPath("pixman", "fill_800x600", [] {
  std::shared_ptr<TDib24Bits> ours = BackBuffer(kWidth, kHeight);
  std::shared_ptr<TPixmanPicture> target = PixmanCopy(*ours, PIXMAN_x8r8g8b8);
  constexpr COLORREF kColor = RGB(0x60, 0x40, 0x20);
  return CompareDraw(
      ours, [=] { ours->Bar(0, 0, kWidth - 1, kHeight - 1, kColor); }, target,
      [=] {
        pixman_fill(target->Storage.data(), target->Stride / 4, 32, 0, 0, kWidth, kHeight, 0xFF604020u);
      },
      0);
});

void BM_SpriteLimit(benchmark::State& state) { pixelbench::MemcpyLimit(state, kSpriteBytes); }
void BM_ScaleLimit(benchmark::State& state) {
  pixelbench::MemcpyLimit(state, std::size_t(3 * kScaledWidth) * kScaledHeight);
}
void BM_FillLimit(benchmark::State& state) {
  pixelbench::MemcpyLimit(state, std::size_t(3 * kWidth) * kHeight);
}

}  // namespace

BENCHMARK(BM_SpriteLimit)->Name("limit:memcpy:keyed_sprite_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteLimit)->Name("limit:memcpy:alpha_blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteLimit)->Name("limit:memcpy:blend_50_256")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleLimit)->Name("limit:memcpy:scale_800x600_to_1024x768")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillLimit)->Name("limit:memcpy:fill_800x600")->Unit(benchmark::kMicrosecond);
