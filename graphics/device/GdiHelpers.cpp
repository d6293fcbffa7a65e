/*
 * Draws fonts, frames, shadowed text and device bitmaps with GDI calls. LoadBitmap256 and
 * ReadBitmap share one path: a packed DIB is obtained as a global memory block, and BitmapOfBlock
 * turns it into a device bitmap and frees the block. The text functions put the caller's font back
 * but leave the text colour and background mode changed. The bitmap functions copy through a
 * temporary memory context. Several results come from the final clean-up call and do not report
 * whether the drawing succeeded.
 */
#include "graphics/device/GdiHelpers.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/drawing/PenPath.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/DeviceBitmaps.h"
#include "graphics/formats/PackedDib.h"
#include "graphics/formats/ResourcePictures.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/ByteOrder.h"
#include "platform/files/FileBytes.h"
#include "platform/files/Streams.h"
#include "platform/windows/painting/Painting.h"

namespace {

constexpr LONG kPointsPerInch = 72;
constexpr WORD kBitmapSignature = 0x4D42;  // "BM"
// bfOffBits sits at byte 10 of the file header.
constexpr std::size_t kPixelOffsetField = 10;

// Selects the object and returns the one it replaces, as the device context
// reports it (a device context still on its stock object reports that).
HGDIOBJ SelectReplacing(HDC hdc, HGDIOBJ object, UINT type) {
  // Asked before SelectObject, since afterwards the context would report the new object.
  const HGDIOBJ previous = GetCurrentObject(hdc, type);
  SelectObject(hdc, object);
  return previous;
}

// Header and colour table of the file's picture followed by the rows found
// at bfOffBits, as one packed DIB; 0 when they do not fit in the file.
HGLOBAL PictureOfBitmapFile(const std::vector<BYTE>& file) {
  // The size test comes first so that the signature is read only from a buffer that holds it. The
  // empty buffer of a failed read also ends here.
  if (file.size() <= kBitmapFileHeaderSize || le::Get16(file.data()) != kBitmapSignature) return 0;
  const BYTE* body = file.data() + kBitmapFileHeaderSize;
  const std::size_t bodySize = file.size() - kBitmapFileHeaderSize;
  TPackedDibLayout layout;
  if (!CheckPackedDib(body, bodySize, layout)) return 0;
  const std::uint64_t pixels = le::Get32(file.data() + kPixelOffsetField);
  // The sum is made in 64 bits, so a bfOffBits near 4 GB cannot wrap round and pass as a small
  // offset.
  if (pixels < kBitmapFileHeaderSize || pixels + std::uint64_t(layout.ImageSize) > std::uint64_t(file.size()))
    return 0;
  // A BMP file may leave a gap between colour table and rows, but a packed DIB may not. With
  // DataOffset 40 and bfOffBits 70, file bytes 54 to 69 are dropped and the rows follow the header
  // directly.
  std::vector<BYTE> picture(body, body + layout.DataOffset);
  picture.insert(picture.end(), file.begin() + std::ptrdiff_t(pixels),
                 file.begin() + std::ptrdiff_t(pixels + std::uint64_t(layout.ImageSize)));
  return BlockOfBytes(picture);
}

// Takes over the block and frees it whether or not a bitmap was made. A zero block leaves palette
// untouched, which is why the callers clear it first.
HBITMAP BitmapOfBlock(HGLOBAL block, HPALETTE& palette) {
  if (block == 0) return 0;
  const HBITMAP bitmap = BitmapFromDIB(block, palette);
  GlobalFree(block);
  return bitmap;
}

}  // namespace

void GetFont(HDC Hdc, LOGFONTA& LogFont, const char* FaceName, LONG PointSize, LONG Bold, BYTE Italic,
             BYTE Underline) {
  LogFont = LOGFONTA{};
  // The product is formed as a double so that fractions survive until rounding: 10 points at 96
  // dpi give 13.33, hence lfHeight -13, and 12 points give -16.
  const double pixels = double(PointSize) * GetDeviceCaps(Hdc, LOGPIXELSY) / kPointsPerInch;
  // A negative height asks GDI for the character height without internal leading; a positive one
  // would mean the cell height. Ties round to even in the default mode, so 12.5 becomes 12.
  LogFont.lfHeight = -LONG(std::nearbyint(pixels));
  LogFont.lfWeight = Bold != 0 ? FW_BOLD : FW_NORMAL;
  LogFont.lfItalic = Italic;
  LogFont.lfUnderline = Underline;
  // Copies at most 31 characters. The last byte keeps the zero set above, so a longer name still
  // ends properly.
  if (FaceName != nullptr) std::strncpy(LogFont.lfFaceName, FaceName, LF_FACESIZE - 1);
}

// The caller owns the returned font and must delete it.
HFONT CreatePhysFont(HDC Hdc, const char* FaceName, LONG PointSize, LONG Bold, LONG Italic, LONG Underline) {
  LOGFONTA font;
  GetFont(Hdc, font, FaceName, PointSize, Bold, BYTE(Italic), BYTE(Underline));
  return CreateFontIndirectA(&font);
}

HBITMAP LoadBitmap256(HMODULE Module, const char* Name, HPALETTE& Palette) {
  Palette = 0;
  return BitmapOfBlock(LoadResDIB(Module, Name), Palette);
}

// FillRect leaves out the right and bottom edges. The result is that of deleting the brush.
BOOL FillBox(HDC Hdc, LONG Left, LONG Top, LONG Right, LONG Bottom, COLORREF Color) {
  const RECT rect{Left, Top, Right, Bottom};
  const HBRUSH brush = CreateSolidBrush(Color);
  FillRect(Hdc, &rect, brush);
  return DeleteObject(brush);
}

BOOL Line(HDC Hdc, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color) {
  const POINT points[] = {{X1, Y1}, {X2, Y2}};
  return DrawPenPath(Hdc, PS_SOLID, Width, Color, points, 2);
}

BOOL DisplayRect(HDC Hdc, LONG X1, LONG Y1, LONG X2, LONG Y2, LONG Width, COLORREF Color) {
  return DrawCornerOutline(Hdc, X1, Y1, X2, Y2, Width, Color);
}

HMODULE AdvInstance() { return ThisModule(); }

// The caller must hand the context back with ReleaseDC.
HDC AdvGetDC(HWND Window, HPALETTE Palette, BYTE Background) {
  const HDC hdc = GetDC(Window);
  SelectAndRealizePalette(hdc, Palette, Background != 0);
  return hdc;
}

void DrawDipRectColor(HDC Hdc, LONG Left, LONG Top, LONG Right, LONG Bottom, COLORREF Dark, COLORREF Middle,
                      COLORREF Light) {
  // For the rectangle 0, 0, 10, 10 the paths are (0,9)-(0,0)-(10,0), (1,9)-(9,9)-(9,0),
  // (1,8)-(1,1)-(9,1) and (2,8)-(8,8)-(8,1). The last point of each later path lies on a line
  // drawn before it, so changing the order or the ends can alter the corners.
  const POINT outerDark[] = {{Left, Bottom - 1}, {Left, Top}, {Right, Top}};
  const POINT middle[] = {{Left + 1, Bottom - 1}, {Right - 1, Bottom - 1}, {Right - 1, Top}};
  const POINT light[] = {{Left + 1, Bottom - 2}, {Left + 1, Top + 1}, {Right - 1, Top + 1}};
  const POINT innerDark[] = {{Left + 2, Bottom - 2}, {Right - 2, Bottom - 2}, {Right - 2, Top + 1}};
  DrawPenPath(Hdc, PS_SOLID, 1, Dark, outerDark, 3);
  DrawPenPath(Hdc, PS_SOLID, 1, Middle, middle, 3);
  DrawPenPath(Hdc, PS_SOLID, 1, Light, light, 3);
  DrawPenPath(Hdc, PS_SOLID, 1, Dark, innerDark, 3);
}

HFONT TextShadow(HDC Hdc, LONG X, LONG Y, const char* Text, COLORREF Color, COLORREF ShadowColor, HFONT Font,
                 LONG Offset) {
  const HGDIOBJ old = SelectReplacing(Hdc, Font, OBJ_FONT);
  SetBkMode(Hdc, TRANSPARENT);
  // A null text counts as length 0, so strlen is never given a null pointer.
  const int length = Text == nullptr ? 0 : int(std::strlen(Text));
  // The shadow goes first so that the real text covers it where they overlap.
  SetTextColor(Hdc, ShadowColor);
  TextOutA(Hdc, X + Offset, Y + Offset, Text, length);
  SetTextColor(Hdc, Color);
  TextOutA(Hdc, X, Y, Text, length);
  return HFONT(SelectObject(Hdc, old));
}

HFONT DrawTextShadow(HDC Hdc, LONG Left, LONG Top, LONG Right, LONG Bottom, const char* Text, COLORREF Color,
                     COLORREF ShadowColor, HFONT Font, LONG Offset, WORD Format) {
  const HGDIOBJ old = SelectReplacing(Hdc, Font, OBJ_FONT);
  SetBkMode(Hdc, TRANSPARENT);
  // Both rectangles have the same size, so Format wraps and aligns the two copies alike. They are
  // separate variables because DrawTextA can write to its rectangle, for example with DT_CALCRECT.
  RECT shadow{Left + Offset, Top + Offset, Right + Offset, Bottom + Offset};
  RECT rect{Left, Top, Right, Bottom};
  SetTextColor(Hdc, ShadowColor);
  DrawTextA(Hdc, Text, -1, &shadow, Format);
  SetTextColor(Hdc, Color);
  DrawTextA(Hdc, Text, -1, &rect, Format);
  return HFONT(SelectObject(Hdc, old));
}

BOOL PutBitmap(HDC Hdc, LONG X, LONG Y, HBITMAP Bitmap, HPALETTE Palette, BYTE Background) {
  // Zeroed so that a failed GetObject leaves a 0 x 0 size and nothing is copied.
  BITMAP info{};
  GetObject(Bitmap, sizeof info, &info);
  SelectAndRealizePalette(Hdc, Palette, Background != 0);
  const HDC memory = CreateCompatibleDC(Hdc);
  {
    // The inner block ends the selection before DeleteDC destroys the context.
    const TSelection selected(memory, Bitmap);
    BitBlt(Hdc, X, Y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  }
  return DeleteDC(memory);
}

BOOL PutStretchBitmap(HDC Hdc, LONG X, LONG Y, LONG Width, LONG Height, LONG FactorX, LONG FactorY,
                      HBITMAP Bitmap, HPALETTE Palette, BYTE Background) {
  BITMAP info{};
  GetObject(Bitmap, sizeof info, &info);
  const HDC memory = CreateCompatibleDC(Hdc);
  SelectAndRealizePalette(Hdc, Palette, Background != 0);
  // The memory context gets the same palette as the target, so that colour indices mean the same
  // on both sides of the copy.
  SelectAndRealizePalette(memory, Palette, Background != 0);
  {
    const TSelection selected(memory, Bitmap);
    // COLORONCOLOR drops surplus rows and columns instead of combining their pixels, which would
    // spoil colours in a palette picture.
    SetStretchBltMode(Hdc, COLORONCOLOR);
    StretchBlt(Hdc, X, Y, Width, Height, memory, 0, 0, FactorX * info.bmWidth, FactorY * info.bmHeight,
               SRCCOPY);
  }
  return DeleteDC(memory);
}

HBITMAP ReadBitmap(const char* FileName, HPALETTE& Palette) {
  Palette = 0;
  // A failed read becomes an empty vector, which PictureOfBitmapFile turns into 0 and
  // BitmapOfBlock passes on as no bitmap.
  return BitmapOfBlock(
      PictureOfBitmapFile(ReadFileBytes(FileName, kMaxFileBytes).value_or(std::vector<BYTE>{})), Palette);
}
