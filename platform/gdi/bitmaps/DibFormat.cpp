#include "platform/gdi/bitmaps/DibFormat.h"

#include <immintrin.h>

#include <bit>
#include <cstring>
#include <limits>

#include "platform/base/ByteOrder.h"
#include "platform/base/ProcessorPath.h"

namespace {

// 24-bit pixels to 0x00RRGGBB where the processor has AVX2: each 16-byte
// lane takes four pixels' 12 bytes, the second lane loaded from byte 8 on so
// that no byte past the eight pixels is read. Sixteen a step, two stores
// of eight, then eight more when they are there: a step of eight alone
// waits on its own loop. Gives the pixels done; the caller's loop does the
// rest.
__attribute__((target("avx2"))) inline __m256i EightColors(const BYTE* p) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
  const __m256i bytes =
      _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)), 1);
  return _mm256_shuffle_epi8(bytes, spread);
}

__attribute__((target("avx2"))) int DecodeColorsAvx2(const BYTE* Colors, int Count, std::uint32_t* Out) {
  int i = 0;
  for (; i + 16 <= Count; i += 16) {
    const BYTE* p = Colors + 3 * i;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + i), EightColors(p));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + i + 8), EightColors(p + 24));
  }
  if (i + 8 <= Count) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Out + i), EightColors(Colors + 3 * i));
    i += 8;
  }
  return i;
}

__m128i Load16(const BYTE* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
__m128i Load8(const BYTE* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// SSSE3, sixteen pixels a step from their 48 bytes, none read past the
// step: a byte shuffle of each four pixels' 16-byte load, the last four
// loaded from four bytes before them.
__attribute__((target("ssse3"))) int DecodeColorsSsse3(const BYTE* Colors, int Count, std::uint32_t* Out) {
  const __m128i low = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i high = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
  int i = 0;
  for (; i + 16 <= Count; i += 16) {
    const BYTE* p = Colors + 3 * i;
    __m128i* out = reinterpret_cast<__m128i*>(Out + i);
    _mm_storeu_si128(out, _mm_shuffle_epi8(Load16(p), low));
    _mm_storeu_si128(out + 1, _mm_shuffle_epi8(Load16(p + 12), low));
    _mm_storeu_si128(out + 2, _mm_shuffle_epi8(Load16(p + 24), low));
    _mm_storeu_si128(out + 3, _mm_shuffle_epi8(Load16(p + 32), high));
  }
  return i;
}

// SSE2, without a byte shuffle, and with few of the shifts and unpacks that
// share the shuffle's ports: each pair of pixels one 8-byte load (the last
// pair of the step from two bytes before it, so that none is read past the
// step), two pairs to a register, the second pixel of each pair moved up a
// byte and the spare bytes cleared. Every register of the step is loaded
// before the first is stored, so that the loads run ahead of the work.
template <int Fours>
[[gnu::always_inline]] inline void ShiftColors(const BYTE* Colors, __m128i* Out) {
  const __m128i first = _mm_set1_epi64x(0xFFFFFF);
  const __m128i second = _mm_set1_epi64x(0xFFFFFF00000000);
  __m128i pairs[Fours];
  for (int k = 0; k < Fours; ++k) {
    const BYTE* four = Colors + 12 * k;
    const __m128i last = k < Fours - 1 ? Load8(four + 6) : _mm_srli_epi64(Load8(four + 4), 16);
    pairs[k] = _mm_unpacklo_epi64(Load8(four), last);
  }
  for (int k = 0; k < Fours; ++k)
    _mm_storeu_si128(Out + k, _mm_or_si128(_mm_and_si128(pairs[k], first),
                                           _mm_and_si128(_mm_slli_epi64(pairs[k], 8), second)));
}

// Thirty-two pixels a step, then sixteen when they are there.
int DecodeColorsSse2(const BYTE* Colors, int Count, std::uint32_t* Out) {
  int i = 0;
  for (; i + 32 <= Count; i += 32) ShiftColors<8>(Colors + 3 * i, reinterpret_cast<__m128i*>(Out + i));
  if (i + 16 <= Count) {
    ShiftColors<4>(Colors + 3 * i, reinterpret_cast<__m128i*>(Out + i));
    i += 16;
  }
  return i;
}

int DecodeColorsFast(const BYTE* Colors, int Count, std::uint32_t* Out) {
  switch (ProcessorPath::Current()) {
    case ProcessorPath::TPath::kAvx512:
    case ProcessorPath::TPath::kAvx2:
      return DecodeColorsAvx2(Colors, Count, Out);
    case ProcessorPath::TPath::kSsse3:
      return DecodeColorsSsse3(Colors, Count, Out);
    case ProcessorPath::TPath::kSse2:
      break;
  }
  return DecodeColorsSse2(Colors, Count, Out);
}

// Width and height beyond this are refused, so row sizes and image sizes
// always fit their types.
constexpr int kMaxDimension = 32768;
// The largest bitmap header (the fifth version).
constexpr DWORD kLargestBitmapHeaderSize = 124;

std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t v = (value & mask) >> shift;
  if (bits >= 8) return v >> (bits - 8);
  return v * 255 / ((1u << bits) - 1);
}

int Distance(std::uint32_t a, const RGBQUAD& q) {
  const int dr = int((a >> 16) & 0xFF) - q.rgbRed;
  const int dg = int((a >> 8) & 0xFF) - q.rgbGreen;
  const int db = int(a & 0xFF) - q.rgbBlue;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

std::size_t DibStride(int width, int bitCount) {
  return ((std::size_t(width) * std::size_t(bitCount) + 31) / 32) * 4;
}

std::optional<LONG> DibRows(LONG biHeight) {
  if (biHeight == std::numeric_limits<LONG>::min()) return std::nullopt;
  return biHeight < 0 ? -biHeight : biHeight;
}

std::uint32_t PixelFromColorRef(COLORREF c) {
  return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

COLORREF ColorRefFromPixel(std::uint32_t p) { return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p)); }

std::uint32_t PixelFromQuad(const RGBQUAD& q) {
  return (std::uint32_t(q.rgbRed) << 16) | (std::uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

int NearestColorIndex(const std::vector<RGBQUAD>& colors, std::uint32_t pixel) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const int d = Distance(pixel, colors[i]);
    if (d < bestDistance) {
      bestDistance = d;
      best = int(i);
      if (d == 0) break;
    }
  }
  return best;
}

bool ReadDibLayout(const BITMAPINFO* info, UINT usage, const std::vector<PALETTEENTRY>* palette,
                   DibLayout& out) {
  if (info == nullptr) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // The colour table follows the header, so its size must be one a header
  // can have.
  if (h.biSize < kBitmapInfoHeaderSize || h.biSize > kLargestBitmapHeaderSize) return false;
  if (h.biWidth <= 0 || h.biWidth > kMaxDimension || h.biHeight == 0 || h.biHeight < -kMaxDimension ||
      h.biHeight > kMaxDimension)
    return false;
  switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      if (h.biCompression != BI_RGB) return false;
      break;
    case 16:
    case 32:
      if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return false;
      break;
    default:
      return false;
  }
  out = DibLayout{};
  out.width = h.biWidth;
  out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  out.topDown = h.biHeight < 0;
  out.bitCount = h.biBitCount;
  out.stride = DibStride(out.width, out.bitCount);
  const BYTE* table = reinterpret_cast<const BYTE*>(info) + h.biSize;
  if (h.biCompression == BI_BITFIELDS) {
    // The three masks sit 40 bytes in: right after a plain header, or as
    // fields of a larger one.
    const BYTE* masks = reinterpret_cast<const BYTE*>(info) + kBitmapInfoHeaderSize;
    for (int i = 0; i < 3; ++i) out.masks[i] = le::Get32(masks + 4 * i);
  } else if (out.bitCount == 16) {
    out.masks[0] = 0x7C00;
    out.masks[1] = 0x03E0;
    out.masks[2] = 0x001F;
  } else if (out.bitCount == 32) {
    out.masks[0] = 0xFF0000;
    out.masks[1] = 0x00FF00;
    out.masks[2] = 0x0000FF;
  }
  if (out.bitCount <= 8) {
    const std::size_t maxColors = std::size_t(1) << out.bitCount;
    const std::size_t count = h.biClrUsed == 0 || h.biClrUsed > maxColors ? maxColors : h.biClrUsed;
    out.colors.resize(maxColors);
    for (std::size_t i = 0; i < count; ++i) {
      if (usage == DIB_PAL_COLORS) {
        const WORD index = le::Get16(table + 2 * i);
        if (palette != nullptr && index < palette->size()) {
          const PALETTEENTRY& e = (*palette)[index];
          out.colors[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
        }
      } else {
        std::memcpy(&out.colors[i], table + 4 * i, 4);
      }
    }
    out.colors.resize(count);
  }
  return true;
}

void DecodeDibRow(const DibLayout& layout, const BYTE* row, int x, int count, std::uint32_t* out) {
  const int colorCount = int(layout.colors.size());
  const auto lookup = [&](int index) {
    return index < colorCount ? PixelFromQuad(layout.colors[std::size_t(index)]) : 0u;
  };
  switch (layout.bitCount) {
    case 1:
      for (int i = 0; i < count; ++i) {
        const int px = x + i;
        out[i] = lookup((row[px >> 3] >> (7 - (px & 7))) & 1);
      }
      break;
    case 4:
      for (int i = 0; i < count; ++i) {
        const int px = x + i;
        out[i] = lookup((px & 1) ? (row[px >> 1] & 0x0F) : (row[px >> 1] >> 4));
      }
      break;
    case 8:
      for (int i = 0; i < count; ++i) out[i] = lookup(row[x + i]);
      break;
    case 16:
      for (int i = 0; i < count; ++i) {
        const std::uint32_t v = le::Get16(row + 2 * (x + i));
        out[i] = (Channel(v, layout.masks[0]) << 16) | (Channel(v, layout.masks[1]) << 8) |
                 Channel(v, layout.masks[2]);
      }
      break;
    case 24: {
      const BYTE* colors = row + 3 * std::size_t(x);
      for (int i = DecodeColorsFast(colors, count, out); i < count; ++i) {
        const BYTE* p = colors + 3 * i;
        out[i] = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
      }
      break;
    }
    case 32:
      if (layout.masks[0] == 0xFF0000 && layout.masks[1] == 0xFF00 && layout.masks[2] == 0xFF) {
        for (int i = 0; i < count; ++i) out[i] = le::Get32(row + 4 * (x + i)) & 0xFFFFFF;
      } else {
        for (int i = 0; i < count; ++i) {
          const std::uint32_t v = le::Get32(row + 4 * (x + i));
          out[i] = (Channel(v, layout.masks[0]) << 16) | (Channel(v, layout.masks[1]) << 8) |
                   Channel(v, layout.masks[2]);
        }
      }
      break;
    default:
      break;
  }
}

void EncodeDibPixel(const DibLayout& layout, BYTE* row, int x, std::uint32_t pixel) {
  switch (layout.bitCount) {
    case 1: {
      const BYTE bit = BYTE(0x80 >> (x & 7));
      if (NearestColorIndex(layout.colors, pixel) != 0) {
        row[x >> 3] |= bit;
      } else {
        row[x >> 3] &= BYTE(~bit);
      }
      break;
    }
    case 4: {
      const BYTE index = BYTE(NearestColorIndex(layout.colors, pixel));
      BYTE& b = row[x >> 1];
      b = (x & 1) ? BYTE((b & 0xF0) | index) : BYTE((b & 0x0F) | (index << 4));
      break;
    }
    case 8:
      row[x] = BYTE(NearestColorIndex(layout.colors, pixel));
      break;
    case 16:
    case 32: {
      if (layout.bitCount == 32 && layout.masks[0] == 0xFF0000 && layout.masks[1] == 0xFF00 &&
          layout.masks[2] == 0xFF) {
        le::Put32(row + 4 * x, pixel & 0xFFFFFF);
        break;
      }
      std::uint32_t v = 0;
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t mask = layout.masks[c];
        if (mask == 0) continue;
        const int shift = std::countr_zero(mask);
        const int bits = std::popcount(mask);
        const std::uint32_t channel = (pixel >> (16 - 8 * c)) & 0xFF;
        v |= ((bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits)) << shift) & mask;
      }
      if (layout.bitCount == 16) {
        le::Put16(row + 2 * x, WORD(v));
      } else {
        le::Put32(row + 4 * x, v);
      }
      break;
    }
    case 24: {
      BYTE* p = row + 3 * std::size_t(x);
      p[0] = BYTE(pixel);
      p[1] = BYTE(pixel >> 8);
      p[2] = BYTE(pixel >> 16);
      break;
    }
    default:
      break;
  }
}
