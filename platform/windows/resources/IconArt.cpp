/*
 * Draws an icon pixel by pixel and writes it in the layout of an icon resource. Each pixel is
 * sorted by its distance from the centre into outside, rim or face, and face pixels are then
 * tested against an enlarged letter. The part decides the colour index and the mask bit. The group
 * bytes are built apart from the image and tied to it by the id and byte count passed in.
 */
#include "platform/windows/resources/IconArt.h"

#include "platform/base/BitmapHeaders.h"
#include "platform/base/ByteOrder.h"

namespace vxwin {
namespace {

// The order is blue, green, red, reserved, so {0, 0, 128, 0} is dark red. Positions must match the
// values of IconColor, which are written as indices into this table.
constexpr RGBQUAD kStandardColors[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
};

// 5 x 7 letters, one row a byte, the leftmost pixel in bit 4.
struct Glyph {
  char letter;
  BYTE rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
};

// The letter is drawn three times its size, centred.
constexpr int kScale = 3;
// With a 32-pixel icon the letter starts at column (32 - 15) / 2 = 8 and row (32 - 21) / 2 = 5.
constexpr int kLetterLeft = (kIconSize - 5 * kScale) / 2;
constexpr int kLetterTop = (kIconSize - 7 * kScale) / 2;

// Null for a letter without a glyph; LetterAt then finds no ink and the face stays plain.
const BYTE* GlyphRows(char letter) {
  for (const Glyph& g : kGlyphs)
    if (g.letter == letter) return g.rows;
  return nullptr;
}

bool LetterAt(const BYTE* rows, int x, int y) {
  const int gx = (x - kLetterLeft) / kScale, gy = (y - kLetterTop) / kScale;
  // The tests against left and top are needed because division rounds towards zero: x = 7 gives -1
  // / 3 = 0, which would pass as the first column.
  if (!rows || x < kLetterLeft || y < kLetterTop || gx >= 5 || gy >= 7) return false;
  return (rows[gy] >> (4 - gx)) & 1;
}

// Twice the distance from the centre, squared, against the face's edge.
int Distance2(int x, int y) {
  // Doubling keeps the centre, which falls between pixels 15 and 16, in whole numbers: x = 15
  // gives -1 and x = 16 gives 1.
  return (2 * x + 1 - kIconSize) * (2 * x + 1 - kIconSize) +
         (2 * y + 1 - kIconSize) * (2 * y + 1 - kIconSize);
}
// The edges are 30 x 30 = 900 and 26 x 26 = 676. In row 16, x = 0 gives 962 (outside), x = 1 gives
// 842 (rim) and x = 3 gives 626 (face).
constexpr int kFaceEdge = (kIconSize - 2) * (kIconSize - 2);
constexpr int kRimEdge = (kIconSize - 6) * (kIconSize - 6);

enum class Part { kOutside, kRim, kFace, kLetter };

Part PartAt(const BYTE* letter, int x, int y) {
  const int d = Distance2(x, y);
  if (d > kFaceEdge) return Part::kOutside;
  if (d > kRimEdge) return Part::kRim;
  return LetterAt(letter, x, y) ? Part::kLetter : Part::kFace;
}

constexpr int kColorRowBytes = kIconSize / 2;  // 4 bits a pixel: already a multiple of 4
constexpr int kMaskRowBytes = kIconSize / 8;   // 1 bit a pixel: already a multiple of 4

}  // namespace

std::vector<BYTE> IconImageBytes(const IconArt& art) {
  BITMAPINFOHEADER header;
  header.biSize = 40;
  header.biWidth = kIconSize;
  header.biHeight = 2 * kIconSize;  // the colour rows and the mask rows
  header.biPlanes = 1;
  header.biBitCount = 4;
  header.biSizeImage = (kColorRowBytes + kMaskRowBytes) * kIconSize;
  // 40 header bytes, 64 of colours and (16 + 4) * 32 = 640 of rows make 744. They start at zero,
  // which the |= writes below rely on.
  std::vector<BYTE> bytes(40 + 16 * 4 + header.biSizeImage);
  WriteBitmapInfoHeader(bytes.data(), header);
  BYTE* palette = bytes.data() + 40;
  for (const RGBQUAD& c : kStandardColors) {
    *palette++ = c.rgbBlue;
    *palette++ = c.rgbGreen;
    *palette++ = c.rgbRed;
    *palette++ = 0;
  }
  BYTE* colors = palette;
  BYTE* mask = colors + kColorRowBytes * kIconSize;
  const BYTE* letter = GlyphRows(art.letter);
  for (int y = 0; y < kIconSize; ++y) {
    const int row = kIconSize - 1 - y;  // bottom-up
    for (int x = 0; x < kIconSize; ++x) {
      const Part part = PartAt(letter, x, y);
      const BYTE index = part == Part::kOutside ? 0
                         : part == Part::kRim   ? BYTE(IconColor::kBlack)
                         : part == Part::kFace  ? BYTE(art.face)
                                                : BYTE(art.ink);
      // The left pixel of a pair takes the high four bits: x = 4 and x = 5 share byte 2, with 5 in
      // the low half.
      colors[row * kColorRowBytes + x / 2] |= BYTE(x % 2 ? index : index << 4);
      // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1. Outside pixels also keep
      // colour 0, black, so that XORing them leaves the background alone.
      if (part == Part::kOutside) mask[row * kMaskRowBytes + x / 8] |= BYTE(0x80 >> (x % 8));
    }
  }
  return bytes;
}

std::vector<BYTE> IconGroupBytes(WORD imageId, DWORD imageBytes) {
  // reserved, type 1 (icons), one entry: width, height, colour count,
  // reserved, planes, bits a pixel, image bytes, image id.
  std::vector<BYTE> bytes(6 + 14);
  le::Put16(&bytes[2], 1);
  le::Put16(&bytes[4], 1);
  bytes[6] = kIconSize;
  bytes[7] = kIconSize;
  bytes[8] = 16;
  le::Put16(&bytes[10], 1);
  le::Put16(&bytes[12], 4);
  le::Put32(&bytes[14], imageBytes);
  le::Put16(&bytes[18], imageId);
  return bytes;
}

}  // namespace vxwin
