/*
 * Plain functions that put a TDibFont behind a pointer. dfCreateDibFont makes the font, the calls
 * in between take that pointer as their first argument and forward to the method, and
 * dfFreeDibFont ends its life. Each forwarder tests the font before using it, along with the
 * Stream or Rect pointers it has to dereference itself. Name and Target go on to the font as
 * given, and so does Text except in dfWrapLine.
 */
#include "graphics/exports/DibFontExports.h"

// The caller owns the result and hands it back to dfFreeDibFont, so the module that allocated the
// font also releases it.
TDibFont* dfCreateDibFont() { return new TDibFont; }

void dfFreeDibFont(TDibFont* Font) { delete Font; }

BOOL dfLoadFromFile(TDibFont* Font, const char* Name) { return Font != nullptr && Font->LoadFromFile(Name); }

// The stream is handed on as an object, not as a pointer, so a null Stream has to be stopped
// before *Stream is formed.
BOOL dfLoadFromStream(TDibFont* Font, TStream* Stream) {
  return Font != nullptr && Stream != nullptr && Font->LoadFromStream(*Stream);
}

BOOL dfLoadPaletteFormat(TDibFont* Font, TStream* Stream) {
  return Font != nullptr && Stream != nullptr && Font->LoadPaletteFormat(*Stream);
}

BOOL dfSavePaletteFormat(TDibFont* Font, const char* Name) {
  return Font != nullptr && Font->SavePaletteFormat(Name);
}

TDib8Bits* dfCreateFontExFrom(TDibFont* Font, const char* Face, LONG Size, LONG Bold, LONG Italic,
                              LONG Outline, LONG FirstCode, LONG LastCode) {
  if (Font == nullptr) return nullptr;
  return Font->CreateFontExFrom(Face, Size, Bold, Italic, Outline, FirstCode, LastCode);
}

void dfSetColor(TDibFont* Font, COLORREF TextColor, COLORREF Color2) {
  if (Font != nullptr) Font->SetColor(TextColor, Color2);
}

void dfUpdateColors(TDibFont* Font) {
  if (Font != nullptr) Font->UpdateColors();
}

WORD dfTextWidth(TDibFont* Font, const char* Text, LONG Length) {
  return Font != nullptr ? Font->TextWidth(Text, Length) : 0;
}

void dfWriteText8(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y) {
  if (Font != nullptr) Font->WriteText8(Text, Length, Target, X, Y);
}

void dfWriteText24(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y) {
  if (Font != nullptr) Font->WriteText24(Text, Length, Target, X, Y);
}

void dfWriteTextShadow8(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y) {
  if (Font != nullptr) Font->WriteTextShadow8(Text, Length, Target, X, Y);
}

void dfWriteTextShadow24(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                         WORD Percent) {
  if (Font != nullptr) Font->WriteTextShadow24(Text, Length, Target, X, Y, Percent);
}

void dfWriteTextMerge(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                      WORD Percent) {
  if (Font != nullptr) Font->WriteTextMerge(Text, Length, Target, X, Y, Percent);
}

void dfWriteTextMergeAligned(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target,
                             const RECT* Rect, LONG Flags, WORD Percent) {
  if (Font != nullptr && Rect != nullptr)
    Font->WriteTextMergeAligned(Text, Length, Target, *Rect, Flags, Percent);
}

// With no font or no rectangle nothing is drawn and the answer is 0; otherwise the LONG is the
// font's own result, passed back unchanged.
LONG dfDrawText8(TDibFont* Font, const char* Text, LONG Length, LONG Align, TDibBaseObj* Target,
                 const RECT* Rect) {
  if (Font == nullptr || Rect == nullptr) return 0;
  return Font->DrawText8(Text, Length, Align, Target, *Rect);
}

LONG dfDrawText24(TDibFont* Font, const char* Text, LONG Length, LONG Align, TDibBaseObj* Target,
                  const RECT* Rect) {
  if (Font == nullptr || Rect == nullptr) return 0;
  return Font->DrawText24(Text, Length, Align, Target, *Rect);
}

LONG dfDrawTextMerge(TDibFont* Font, const char* Text, LONG Length, LONG Align, TDibBaseObj* Target,
                     const RECT* Rect, WORD Percent) {
  if (Font == nullptr || Rect == nullptr) return 0;
  return Font->DrawTextMerge(Text, Length, Align, Target, *Rect, Percent);
}

LONG dfCalcText(TDibFont* Font, const RECT* Rect, const char* Text, LONG Length) {
  if (Font == nullptr || Rect == nullptr) return 0;
  return Font->CalcText(*Rect, Text, Length);
}

const char* dfWrapLine(TDibFont* Font, const RECT* Rect, const char* Text, LONG Length) {
  if (Font == nullptr || Rect == nullptr || Text == nullptr) return nullptr;
  // WrapLine gives an offset, not a pointer, so a result of 12 becomes Text + 12. Text is tested
  // above because an offset from null means nothing. Subtracting Text from the result gives the
  // offset back.
  return Text + Font->WrapLine(*Rect, Text, Length);
}

BOOL dfSaveToFile(TDibFont* Font, const char* Name) { return Font != nullptr && Font->SaveToFile(Name); }

void dfWriteTextEx(TDibFont* Font, const char* Text, LONG Length, TDibBaseObj* Target, LONG X, LONG Y,
                   WORD Percent) {
  if (Font != nullptr) Font->WriteTextEx(Text, Length, Target, X, Y, Percent);
}

LONG dfDrawTextEx(TDibFont* Font, const char* Text, LONG Length, LONG Align, TDibBaseObj* Target,
                  const RECT* Rect, WORD Percent) {
  if (Font == nullptr || Rect == nullptr) return 0;
  return Font->DrawTextEx(Text, Length, Align, Target, *Rect, Percent);
}

void dfSetAttr(TDibFont* Font, LONG Attr, LONG Value) {
  // The value is cut to 16 bits: -32768 to 32767 pass unchanged, while 65535 arrives as -1.
  if (Font != nullptr && Attr == kDibFontKerning) Font->Kerning = SHORT(Value);
}

// The result is pointer-sized because one attribute is an address; the others are numbers widened
// to the same type. A 0 can mean no font, an unknown attribute or a value that really is 0.
std::intptr_t dfGetAttr(TDibFont* Font, LONG Attr) {
  if (Font == nullptr) return 0;
  switch (Attr) {
    case kDibFontImage:
      // The font's smart pointer keeps ownership of the atlas, so the caller must not delete it or
      // use it after the font has let go of it.
      return reinterpret_cast<std::intptr_t>(Font->Atlas.get());
    case kDibFontTextHeight:
      return Font->Header.TextHeight;
    case kDibFontBaseline:
      return Font->Header.Baseline;
    case kDibFontExternalLeading:
      return Font->Header.ExternalLeading;
    case kDibFontKerning:
      return Font->Kerning;
    default:
      return 0;
  }
}
