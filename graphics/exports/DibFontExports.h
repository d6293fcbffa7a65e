// The flat functions through which other modules reach bitmap fonts. A null
// font, target, rectangle or text does nothing and gives 0 or null.
#pragma once

#include <cstdint>

#include "graphics/fonts/DibFont.h"

// What dfGetAttr reads and dfSetAttr writes.
enum TDibFontAttr : LONG {
  kDibFontImage = 0,            // the atlas object (read only)
  kDibFontTextHeight = 1,       // read only
  kDibFontBaseline = 2,         // read only
  kDibFontExternalLeading = 3,  // read only
  kDibFontKerning = 4,
};

TDibFont* dfCreateDibFont();
void dfFreeDibFont(TDibFont* Font);
BOOL dfLoadFromFile(TDibFont* Font, const char* Name);
BOOL dfLoadFromStream(TDibFont* Font, TStream* Stream);
BOOL dfLoadPaletteFormat(TDibFont* Font, TStream* Stream);
BOOL dfSavePaletteFormat(TDibFont* Font, const char* Name);
TDib8Bits* dfCreateFontExFrom(TDibFont* Font, const char* Face, LONG Size, LONG Bold, LONG Italic,
                              LONG Outline, LONG FirstCode, LONG LastCode);
void dfSetColor(TDibFont* Font, COLORREF TextColor, COLORREF Color2);
void dfUpdateColors(TDibFont* Font);
WORD dfTextWidth(TDibFont* Font, const char* Text, LONG Length);
void dfWriteText8(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y);
void dfWriteText24(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y);
void dfWriteTextShadow8(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y);
void dfWriteTextShadow24(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                         WORD Percent);
void dfWriteTextMerge(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                      WORD Percent);
void dfWriteTextMergeAligned(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target,
                             const RECT* Rect, LONG Flags, WORD Percent);
LONG dfDrawText8(TDibFont* Font, const char* Text, LONG Length, LONG Align, TDibBaseObj* Target,
                 const RECT* Rect);
LONG dfDrawText24(TDibFont* Font, const char* Text, LONG Length, LONG Align, TDibBaseObj* Target,
                  const RECT* Rect);
LONG dfDrawTextMerge(TDibFont* Font, const char* Text, LONG Length, LONG Align, TDibBaseObj* Target,
                     const RECT* Rect, WORD Percent);
LONG dfCalcText(TDibFont* Font, const RECT* Rect, const char* Text, LONG Length);
// Where the line starting at Text ends; null without a font, text or
// rectangle.
const char* dfWrapLine(TDibFont* Font, const RECT* Rect, const char* Text, LONG Length);
BOOL dfSaveToFile(TDibFont* Font, const char* Name);
void dfWriteTextEx(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                   WORD Percent);
LONG dfDrawTextEx(TDibFont* Font, const char* Text, LONG Length, LONG Align, TDibBaseObj* Target,
                  const RECT* Rect, WORD Percent);
// Only the kerning can be set; other attributes are ignored.
void dfSetAttr(TDibFont* Font, LONG Attr, LONG Value);
// 0 for an unknown attribute.
std::intptr_t dfGetAttr(TDibFont* Font, LONG Attr);
