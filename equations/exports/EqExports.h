// The flat functions of the equation library. An equation is a 32-bit
// handle of one table, valid from eqCreateEquation to eqFreeEquation; a
// freed or made-up handle gives each function's failure result (0, false,
// nothing). Items are 32-bit references handed out by eqGetItem and
// eqGetParentObj, checked against the items of the live equations. Texts
// are NUL-terminated 8-bit ANSI; geometry is in pixels of the context last
// given.
#pragma once

#include <cstdint>

#include "equations/EqFontId.h"
#include "platform/gdi/Gdi.h"

class TCanvas;

namespace vxeq {

using EqHandle = std::uint32_t;
using EqItemRef = std::uint32_t;
using EqBool = std::int32_t;

// The stream object of eqRead and eqWrite: a block of `Size` bytes read or
// written from `Position`, which moves past what was read or written.
struct EqStream {
  std::uint8_t* Data;
  std::int32_t Size;
  std::int32_t Position;
};

// eqLoadFromBuffer has no length: it reads at most this many bytes.
inline constexpr std::uint32_t kUnsizedBufferCap = 4u << 20;

EqHandle eqCreateEquation();
void eqFreeEquation(EqHandle eq);
void eqSaveTo(EqHandle eq, std::uint8_t** p);
std::int32_t eqExportTo(EqHandle eq, char* dest, std::int32_t* pos);
void eqImportFrom(EqHandle eq, const char* text, std::int32_t* pos);
void eqSetBasePoint(EqHandle eq, std::int32_t x, std::int32_t y);
void eqCalcRegion(EqHandle eq);
void eqClear(EqHandle eq);
void eqDraw(EqHandle eq);
void eqDrawScale(EqHandle eq, std::int32_t width, std::int32_t height);
EqItemRef eqGetItem(EqHandle eq, std::int32_t index);
void eqInvalidate(EqHandle eq);
std::int32_t eqRead(EqHandle eq, EqStream* stream);
void eqWrite(EqHandle eq, EqStream* stream);
void eqSaveToBuffer(EqHandle eq, std::uint8_t* buffer);
void eqLoadFromBuffer(EqHandle eq, const std::uint8_t* buffer);
EqBool eqLoadFromFile(EqHandle eq, const char* fileName);
EqBool eqSaveToFile(EqHandle eq, const char* fileName);
std::int32_t eqGetTextTo(EqHandle eq, char* dest);
std::int32_t eqGetWidth(EqHandle eq);
std::int32_t eqGetHeight(EqHandle eq);
std::int32_t eqGetAboveHeight(EqHandle eq);
std::int32_t eqGetBelowHeight(EqHandle eq);
std::int32_t eqGetCount(EqHandle eq);
void eqGetRegion(RECT* rect, EqHandle eq);
void eqGetBoundsRect(RECT* rect, EqHandle eq);
void eqGetBasePoint(POINT* point, EqHandle eq);
HDC eqGetCanvas(EqHandle eq);
void eqSetCanvas(EqHandle eq, HDC dc);
void eqGetFontID(TEqFontID* font, EqHandle eq);
void eqSetFontID(EqHandle eq, TEqFontID font);
const char* eqGetFontName(EqHandle eq);
void eqSetFontName(EqHandle eq, const char* name);
std::int32_t eqGetFontSize(EqHandle eq);
void eqSetFontSize(EqHandle eq, std::int32_t size);
EqItemRef eqGetParentObj(EqHandle eq);
void eqSetParentObj(EqHandle eq, EqItemRef item);
COLORREF eqGetColor(EqHandle eq);
void eqSetColor(EqHandle eq, COLORREF color);
COLORREF eqGetTextColor(EqHandle eq);
void eqSetTextColor(EqHandle eq, COLORREF color);
std::int32_t eqGetDataSize(EqHandle eq);
std::int32_t eqGetBaseline(EqHandle eq);
// The formula editor, modal, in library mode. On OK: a new equation in *eq
// (44) or in the record's first four bytes, the old handle freed (45), and
// the 200-byte object description (at `info`, or at record + 4) given the
// row's size; otherwise nothing is written and the result is 0.
EqBool eqCreateForEditor(EqHandle* eq, void* info);
std::int32_t eqModifyFromEditor(EqHandle eq, void* record);
void eqSetFormColors(COLORREF back, COLORREF high, COLORREF shadow);
// Special text of a formatted editor in a new movable global block (the
// caller frees it); 0 for an empty editor or a block that cannot be had.
HGLOBAL GetEquationCode(HWND editor);
// Special text drawn or measured with the library's mark colours; nil
// arguments give 0.
std::int32_t DrawSpecText(TCanvas* canvas, RECT* rect, const char16_t* text, std::int32_t flags);
std::int32_t DrawSpecTextDC(HDC dc, RECT* rect, const char16_t* text, std::int32_t flags);
void SetSpecTextColor(COLORREF first, COLORREF second);
// eqLoadFromBuffer with the size of the block, which the hosts know.
void eqLoadFromBufferSized(EqHandle eq, const std::uint8_t* buffer, std::uint32_t size);

// The colours the library keeps for the formula editor and special text.
struct EqLibraryColors {
  COLORREF back, high, shadow;
  COLORREF specialFirst, specialSecond;
};
EqLibraryColors LibraryColors();

}  // namespace vxeq
