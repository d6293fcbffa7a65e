// Bitmap fonts: 8-bit text drawn into DIB objects without GDI. Every
// character of the codes 32 to 255 is a cell of one grey glyph atlas (pixel
// values are coverage, 0 = background), optionally with a second image (an
// outline ring) and a third image of the same layout. Fonts are built from
// an installed font, saved to and loaded from ".dff" files, and drawn glyph
// by glyph with the DIB drawing operations or by a coverage blend that
// tints the atlas in a colour.
#pragma once

#include <memory>

#include "graphics/dib/DibObj.h"
#include "graphics/fonts/DibFontHeader.h"
#include "platform/files/ReadRefusal.h"
#include "platform/files/Streams.h"

// The clip rectangle of the coverage blend, shared by every font;
// (0, 0, 65535, 65535) at start.
void SetDibFontClipRect(const RECT& Rect);
void ResetDibFontClipRect();

// The checks of the font file readers; the one that refused a file is
// LastRefusal<TDibFontGuard>().
enum class TDibFontGuard {
  None,
  Open,       // the file cannot be opened, or the stream read
  Header,     // the stream ends inside the header
  Signature,  // neither font signature
  Sizes,      // no height or width, an atlas beyond reason, a glyph cell
              // outside it, or in the palette format an image size other
              // than the atlas's
  Images,     // the stream ends before the images the header announces
};

class TDibFont final {
 public:
  TDibFont() = default;
  TDibFont(const TDibFont&) = delete;
  TDibFont& operator=(const TDibFont&) = delete;

  std::unique_ptr<TDib8Bits> Atlas;
  std::unique_ptr<TDib8Bits> Image2;
  std::unique_ptr<TDib8Bits> Image3;
  COLORREF TextColor = 0x00FF0000;
  COLORREF Color2 = 0x00FFFFFF;
  COLORREF Color3 = 0;
  bool UseImage2 = false;
  bool UseImage3 = false;
  TDibFontHeader Header;
  // Palette colours for the atlas, copied in by UpdateColors.
  COLORREF Colors[256] = {};
  SHORT Kerning = 0;

  // Files. A file that is not a font, or whose sizes disagree with each
  // other or with its length, fails and leaves the font as it was.
  bool LoadFromFile(const char* Name);
  bool LoadFromStream(TStream& Stream);
  bool LoadPaletteFormat(TStream& Stream);
  // False without an atlas or when the file cannot be written; a name
  // without extension gets ".dff".
  bool SaveToFile(const char* Name);
  bool SavePaletteFormat(const char* Name);

  // Builds the atlas (and with Outline the outline ring as Image2) from an
  // installed font of Size points for the codes 32 to LastCode (at most
  // 255); any non-zero Bold or Italic counts as set. FirstCode is not used.
  TDib8Bits* CreateFontExFrom(const char* Face, LONG Size, LONG Bold, LONG Italic, LONG Outline,
                              LONG FirstCode, LONG LastCode);
  void SetColor(COLORREF NewTextColor, COLORREF NewColor2);
  // Atlas palette entry i takes the blue, green and red of Colors[i].
  void UpdateColors();

  // Sum of (Width - Kerning) over the characters, 16-bit; codes below 32
  // count 0.
  WORD TextWidth(const char* Text, LONG Length) const;

  // One line at (X, Y), the first cell's top-left; X wraps as a signed
  // 16-bit value.
  void WriteText8(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y);
  void WriteText24(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y);
  void WriteTextShadow8(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y);
  void WriteTextShadow24(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y, WORD Percent);
  void WriteTextMerge(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y, WORD Percent);
  // The atlas (and the images chosen by UseImage2 and UseImage3) tinted in
  // their colours through the coverage blend; an atlas with an alpha plane
  // is drawn as WriteText24 draws it.
  void WriteTextEx(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y, WORD Percent);
  // Flags: 1 centres, else 2 right-aligns, horizontally; 4 centres
  // vertically.
  void WriteTextMergeAligned(const char* Text, LONG Length, TDibBaseObj* Target, const RECT& Rect, LONG Flags,
                             WORD Percent);

  // Word-wrapped output in Rect with Align 0 left, 1 centre, 2 right;
  // the result is the height of the lines drawn.
  LONG DrawText8(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect);
  LONG DrawText24(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect);
  LONG DrawTextMerge(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect,
                     WORD Percent);
  LONG DrawTextEx(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect,
                  WORD Percent);
  LONG CalcText(const RECT& Rect, const char* Text, LONG Length);
  // The position where the line starting at Text ends: at the last space
  // that still fits, at a CR or NUL, or at Length. A first word that does
  // not fit leaves it at Length.
  LONG WrapLine(const RECT& Rect, const char* Text, LONG Length) const;

 private:
  enum class TStep { kPeace, kShadow, kMerge, kCoverage };
  struct TStepStyle {
    TStep step;
    WORD percent;
  };
  enum class TSkip { kNothing, kUpToSpace, kControls };

  // The glyph of an 8-bit code; null for codes below 32.
  const TDibFontGlyph* GlyphOf(unsigned char Code) const;
  SHORT Advance(const TDibFontGlyph& Glyph) const { return SHORT(Glyph.Width - Kerning); }
  void WriteLine(const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y, TStepStyle Style);
  void DrawGlyph(const TDibFontGlyph& Glyph, TDibBaseObj* Target, LONG X, LONG Y, TStepStyle Style);
  LONG DrawWrapped(const char* Text, LONG Length, LONG Align, TDibBaseObj* Target, const RECT& Rect,
                   const TStepStyle* Style, TSkip Skip);
  // The readers' bodies: each throws the check that refuses the file, the
  // font left as it was.
  void ReadFont(TStream& Stream);
  void ReadPaletteFormat(TStream& Stream);
  void ReadGreyFormat(TStream& Stream, const TDibFontHeader& Header);
  bool WriteFile(const char* Name, bool Palette);
};
