/*
 * Draws and measures 8-bit text by copying or blending cells of the font's glyph atlas. The public
 * calls pick a drawing step and hand over to WriteLine for one line, or to DrawWrapped, which asks
 * WrapLine for each break and passes the pieces to WriteLine. From there DrawGlyph sends each
 * character to a drawing operation of the target or to the coverage blend. The blend alone obeys
 * the clip rectangle, which all fonts share, so a value set for one font stays in force for the
 * next until it is reset.
 */
#include "graphics/fonts/DibFont.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr RECT kFullClip{0, 0, 65535, 65535};
RECT g_clip = kFullClip;

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kSpace = 32;

// One cell of a grey image blended onto a 24-bit target in Color: each
// non-zero coverage byte b gives the colour the weight (b x F) shr 8, F =
// round(Percent x 256 / 100). The area is the target cut to the clip
// rectangle; its last column and row are not drawn.
void DrawGlyphCoverage(TDibBaseObj* target, const TDib8Bits& source, LONG cellX, LONG cellWidth, LONG x,
                       LONG y, COLORREF color, WORD percent) {
  // A target that is not 24-bit is left untouched without any sign to the caller.
  if (target == nullptr || !target->HasImage() || target->BytesPerPixel != 3 || !source.HasImage()) return;
  const LONG areaLeft = std::max<LONG>(0, g_clip.left);
  const LONG areaTop = std::max<LONG>(0, g_clip.top);
  const LONG areaRight = std::min(target->Width - 1, g_clip.right);
  const LONG areaBottom = std::min(target->Height - 1, g_clip.bottom);
  if (areaLeft > areaRight || areaTop > areaBottom) return;
  if (x > areaRight || y > areaBottom) return;
  // The cell cut to the source image, then to the area.
  std::int64_t sx = std::max<LONG>(cellX, 0);
  std::int64_t width = std::min<std::int64_t>(std::int64_t(cellX) + cellWidth, source.Width) - sx;
  std::int64_t height = source.Height;
  std::int64_t tx = x, ty = y;
  std::int64_t sy = 0;
  // Right and bottom are cut first, then left and top. With x = -3 and areaLeft = 0, the width
  // loses 3, sx moves on by 3 and tx becomes 0, so the remaining columns keep their place on the
  // target.
  width = std::min<std::int64_t>(width, areaRight - tx);
  height = std::min<std::int64_t>(height, areaBottom - ty);
  if (tx < areaLeft) {
    width -= areaLeft - tx;
    sx += areaLeft - tx;
    tx = areaLeft;
  }
  if (ty < areaTop) {
    height -= areaTop - ty;
    sy += areaTop - ty;
    ty = areaTop;
  }
  if (width <= 0 || height <= 0) return;
  // 50 percent gives 128 and 100 gives 256; higher values are held at 256 so that k below cannot
  // pass 255.
  const int f = std::min(int(std::nearbyint(percent * 256.0 / 100)), 256);
  // Blue, green, red is the byte order of a 24-bit DIB pixel.
  const BYTE channels[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
  for (std::int64_t row = 0; row < height; ++row) {
    const BYTE* coverage = source.RowAddress(LONG(sy + row)) + sx;
    BYTE* pixel = target->PixelAddress(LONG(tx), LONG(ty + row));
    for (std::int64_t i = 0; i < width; ++i, pixel += 3) {
      const int b = coverage[i];
      // Skipping zero coverage also protects the background: with k = 0 the formula below would
      // turn a channel of 200 into (200 x 255) >> 8 = 199.
      if (b == 0) continue;
      // For b = 128 and f = 128, k is 64 and m is 191; a pixel channel of 200 under a colour
      // channel of 100 becomes 149 + 25 = 174. As k + m is 255, the sum stays within a byte.
      const int k = (b * f) >> 8, m = 255 - k;
      for (int c = 0; c < 3; ++c) pixel[c] = BYTE(((pixel[c] * m) >> 8) + ((channels[c] * k) >> 8));
    }
  }
}

}  // namespace

// Replaces the rectangle rather than intersecting it with the previous one. DrawTextEx sets and
// resets the same variable, so a rectangle set here does not outlast such a call.
void SetDibFontClipRect(const RECT& Rect) { g_clip = Rect; }

void ResetDibFontClipRect() { g_clip = kFullClip; }

// The atlas is not changed; the coverage blend reads these colours at the next draw. Color3 is set
// directly on the field.
void TDibFont::SetColor(COLORREF NewTextColor, COLORREF NewColor2) {
  TextColor = NewTextColor;
  Color2 = NewColor2;
}

void TDibFont::UpdateColors() {
  // Colors is kept when there is no atlas yet. Loading or building brings a new atlas with its own
  // palette, so this has to be called again afterwards.
  if (!Atlas || Atlas->DibPal == nullptr) return;
  for (int i = 0; i < 256; ++i) {
    Atlas->DibPal[i].rgbBlue = GetBValue(Colors[i]);
    Atlas->DibPal[i].rgbGreen = GetGValue(Colors[i]);
    Atlas->DibPal[i].rgbRed = GetRValue(Colors[i]);
  }
}

// The pointer leads into Header, so its contents change when a font is loaded or built. Code 65 is
// entry 33 of the table.
const TDibFontGlyph* TDibFont::GlyphOf(unsigned char Code) const {
  if (Code < kFirstGlyphCode) return nullptr;
  return &Header.Glyphs[std::size_t(Code - kFirstGlyphCode)];
}

// With Kerning 1, cells 10 and 12 wide give 9 + 11 = 20. The sum wraps at 65536, and a null Text
// gives 0.
WORD TDibFont::TextWidth(const char* Text, LONG Length) const {
  WORD width = 0;
  for (LONG i = 0; Text != nullptr && i < Length; ++i) {
    if (const TDibFontGlyph* glyph = GlyphOf(static_cast<unsigned char>(Text[i])))
      width = WORD(width + Advance(*glyph));
  }
  return width;
}

// WriteLine has already checked Atlas and Target, which are used here without a test. The atlas is
// a single row of cells, so the source always starts at row 0 and is TextHeight high.
void TDibFont::DrawGlyph(const TDibFontGlyph& Glyph, TDibBaseObj* Target, LONG X, LONG Y, TStepStyle Style) {
  const LONG height = Header.TextHeight;
  switch (Style.step) {
    case TStep::kPeace:
      Target->DrawPeace(X, Y, Atlas.get(), Glyph.X, 0, Glyph.Width, height, 1, 1);
      break;
    case TStep::kShadow:
      Target->DrawPeaceShadow(X, Y, Atlas.get(), Glyph.X, 0, Glyph.Width, height, 1, 1, Style.percent);
      break;
    case TStep::kMerge:
      Target->DrawMerge(X, Y, Atlas.get(), Glyph.X, 0, Glyph.Width, height, 1, 1, Style.percent);
      break;
    case TStep::kCoverage:
      // The order is the stacking order: Image3 lies at the bottom, Image2 over it and the atlas
      // on top, so the letter is not covered by its own ring.
      if (Image3 && UseImage3)
        DrawGlyphCoverage(Target, *Image3, Glyph.X, Glyph.Width, X, Y, Color3, Style.percent);
      if (Image2 && UseImage2)
        DrawGlyphCoverage(Target, *Image2, Glyph.X, Glyph.Width, X, Y, Color2, Style.percent);
      DrawGlyphCoverage(Target, *Atlas, Glyph.X, Glyph.Width, X, Y, TextColor, Style.percent);
      break;
  }
}

void TDibFont::WriteLine(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                         TStepStyle Style) {
  if (!Atlas || Target == nullptr || Text == nullptr) return;
  // For an atlas with an alpha plane the percentage, the tint colours, Image2 and Image3 have no
  // effect, and the clip rectangle is not consulted.
  if (Style.step == TStep::kCoverage && Atlas->AlphaDib != nullptr) Style = {TStep::kPeace, 100};
  // The pen is 16-bit here and after each step: an X of 40000 starts at -25536.
  SHORT x = SHORT(X);
  for (LONG i = 0; i < Length; ++i) {
    const TDibFontGlyph* glyph = GlyphOf(static_cast<unsigned char>(Text[i]));
    // Control codes and empty cells draw nothing and do not move the pen.
    if (glyph == nullptr || glyph->Width == 0) continue;
    DrawGlyph(*glyph, Target, x, Y, Style);
    x = SHORT(x + Advance(*glyph));
  }
}

void TDibFont::WriteText8(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y) {
  WriteLine(Text, Length, Target, X, Y, {TStep::kPeace, 100});
}

void TDibFont::WriteText24(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y) {
  WriteLine(Text, Length, Target, X, Y, {TStep::kPeace, 100});
}

void TDibFont::WriteTextShadow8(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y) {
  WriteLine(Text, Length, Target, X, Y, {TStep::kShadow, 100});
}

void TDibFont::WriteTextShadow24(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                                 WORD Percent) {
  WriteLine(Text, Length, Target, X, Y, {TStep::kShadow, Percent});
}

void TDibFont::WriteTextMerge(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                              WORD Percent) {
  WriteLine(Text, Length, Target, X, Y, {TStep::kMerge, Percent});
}

void TDibFont::WriteTextEx(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y, WORD Percent) {
  WriteLine(Text, Length, Target, X, Y, {TStep::kCoverage, Percent});
}

void TDibFont::WriteTextMergeAligned(const char* Text, LONG Length, TDibBaseObj* Target, const RECT& Rect,
                                     LONG Flags, WORD Percent) {
  // With Rect.left 10, Rect.right 110 and a text 40 wide, centring gives 10 + (101 - 40) / 2 = 40
  // and right alignment 110 - 40 = 70. The text is neither wrapped nor cut to Rect, so a wider one
  // starts left of it.
  const LONG width = TextWidth(Text, Length);
  LONG x = Rect.left, y = Rect.top;
  if (Flags & 1) {
    x = Rect.left + (Rect.right + 1 - Rect.left - width) / 2;
  } else if (Flags & 2) {
    x = Rect.right - width;
  }
  if (Flags & 4) y = Rect.top + (Rect.bottom - Rect.top - Header.TextHeight - 1) / 2;
  WriteLine(Text, Length, Target, x, y, {TStep::kMerge, Percent});
}

LONG TDibFont::WrapLine(const RECT& Rect, const char* Text, LONG Length) const {
  // This value survives only if no break is accepted, which is how an overlong first word takes
  // the rest of the text with it.
  LONG result = std::max<LONG>(Length, 0);
  // left is where the current word starts and word its width so far. With Rect from 0 to 50 and
  // advances of 10, "ab cde" accepts the space at 2, then finds 30 + 30 > 50 at the end and
  // returns 2.
  std::int64_t left = Rect.left, word = 0;
  // Position Length counts as the end of the text; what lies there is not
  // read.
  for (LONG i = 0; i <= Length; ++i) {
    const unsigned char c = i < Length ? static_cast<unsigned char>(Text[i]) : 0;
    if (c == 0 || c == kCarriageReturn) {
      // When the last word does not fit, the break falls back to the last accepted space.
      if (Rect.right >= left + word) result = i;
      break;
    }
    if (c == kSpace) {
      if (Rect.right < left + word) break;
      result = i;
      // The space is added only after the test, so a space at the end of a line may reach past the
      // right edge.
      left += word + Advance(*GlyphOf(c));
      word = 0;
    } else if (c > kSpace) {
      word += Advance(*GlyphOf(c));
    }
  }
  return result;
}

// A null Style only measures, and Target is then not used. Nothing stops at Rect.bottom; lines
// below it are still passed on and counted.
LONG TDibFont::DrawWrapped(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect,
                           const TStepStyle* Style, TSkip Skip) {
  if (Text == nullptr) return 0;
  LONG used = 0;
  std::int64_t y = Rect.top;
  LONG position = 0, remaining = Length;
  while (remaining > 0) {
    const LONG line = WrapLine(Rect, Text + position, remaining);
    if (line > 0) {
      LONG width = TextWidth(Text + position, line);
      if (Style != nullptr && Style->step == TStep::kCoverage && Align == 2) width -= Kerning;
      const LONG x = Align == 1   ? Rect.left + (Rect.right - Rect.left - width) / 2
                     : Align == 2 ? Rect.right - width
                                  : Rect.left;
      if (Style != nullptr) WriteLine(Text + position, line, Target, x, LONG(y), *Style);
      used += Header.TextHeight;
    }
    // An empty line moves y but adds nothing to the result. With a height of 16, "a", CR, CR, "b"
    // puts b at top + 32 and returns 32.
    y += Header.TextHeight;
    // The extra 1 steps over the space, CR or NUL at the break and guarantees progress when line
    // is 0. At the end of the text remaining becomes -1, which ends the loop before Text is read
    // again.
    position += line + 1;
    remaining -= line + 1;
    // kUpToSpace drops leading spaces of the next line, while kControls keeps them and drops only
    // codes below 32, such as the LF after a CR. A NUL is dropped too, but ends the skipping.
    const unsigned char last = Skip == TSkip::kUpToSpace ? kSpace : kSpace - 1;
    while (Skip != TSkip::kNothing && remaining > 0 && static_cast<unsigned char>(Text[position]) <= last) {
      const char skipped = Text[position++];
      --remaining;
      if (skipped == 0) break;
    }
  }
  return used;
}

LONG TDibFont::DrawText8(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect) {
  const TStepStyle style{TStep::kPeace, 100};
  return DrawWrapped(Text, Length, Align, Target, Rect, &style, TSkip::kUpToSpace);
}

LONG TDibFont::DrawText24(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect) {
  const TStepStyle style{TStep::kPeace, 100};
  return DrawWrapped(Text, Length, Align, Target, Rect, &style, TSkip::kControls);
}

LONG TDibFont::DrawTextMerge(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect,
                             WORD Percent) {
  const TStepStyle style{TStep::kMerge, Percent};
  return DrawWrapped(Text, Length, Align, Target, Rect, &style, TSkip::kNothing);
}

LONG TDibFont::DrawTextEx(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect,
                          WORD Percent) {
  const TStepStyle style{TStep::kCoverage, Percent};
  // The blend needs the clip to keep long words and surplus lines inside Rect. Afterwards the full
  // rectangle is restored, not the one in force before.
  SetDibFontClipRect(Rect);
  const LONG used = DrawWrapped(Text, Length, Align, Target, Rect, &style, TSkip::kNothing);
  ResetDibFontClipRect();
  return used;
}

LONG TDibFont::CalcText(const RECT& Rect, const char* Text, LONG Length) {
  // Skips nothing after a break, as DrawTextMerge and DrawTextEx do, so the height matches theirs;
  // DrawText8 and DrawText24 may break the same text differently.
  return DrawWrapped(Text, Length, 0, nullptr, Rect, nullptr, TSkip::kNothing);
}
