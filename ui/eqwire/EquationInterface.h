/* The C interface of the equation library libqxeqs.so: its types and the
   type of every function it exports, in the order of their ordinals. The
   library declares its functions with these types and the hosts bind the
   exports through them, so both sides read one declaration. Plain C, as
   the programs that bind the library with dlopen and dlsym are.

   An equation is a 32-bit handle of one table, valid from eqCreateEquation
   to eqFreeEquation; a freed or made-up handle gives each function's
   failure result (0, false, nothing). Items are 32-bit references handed
   out by eqGetItem and eqGetParentObj, checked against the items of the
   live equations. Texts are NUL-terminated 8-bit ANSI, special text
   NUL-terminated UTF-16; geometry is in pixels of the context last given.
   Device contexts, windows and global memory blocks are the platform's
   32-bit handles, colours 0x00BBGGRR values. */
#ifndef VX_EQUATION_INTERFACE_H
#define VX_EQUATION_INTERFACE_H

#include <stdint.h>

#ifdef __cplusplus
#include "platform/base/WinTypes.h"
class TCanvas;
typedef RECT EqRect;
typedef POINT EqPoint;
#else
#include <uchar.h>
typedef struct TCanvas TCanvas;
/* The platform's RECT and POINT. */
typedef struct {
  int32_t left, top, right, bottom;
} EqRect;
typedef struct {
  int32_t x, y;
} EqPoint;
#endif

typedef uint32_t EqHandle;
typedef uint32_t EqItemRef;
typedef int32_t EqBool;

/* The font record that travels through an equation tree and the stored
   forms: 136 bytes. The size is in points. */
#pragma pack(push, 1)
typedef struct {
  char Name[129]; /* face name, NUL-terminated ANSI */
  uint8_t Bold;   /* 0 or 1 */
  uint8_t Italic;
  uint8_t Underline;
  int32_t Size;
} EqFontRecord;
#pragma pack(pop)

/* The stream object of eqRead and eqWrite: a block of `Size` bytes read or
   written from `Position`, which moves past what was read or written. */
typedef struct {
  uint8_t* Data;
  int32_t Size;
  int32_t Position;
} EqStream;

/* The flags of DrawSpecText and DrawSpecTextDC. */
enum { SPECTEXT_MEASURE_ONLY = 1, SPECTEXT_ONE_LINE = 2 };

typedef EqHandle eqCreateEquationProc(void);
typedef void eqFreeEquationProc(EqHandle eq);
typedef void eqSaveToProc(EqHandle eq, uint8_t** p);
typedef int32_t eqExportToProc(EqHandle eq, char* dest, int32_t* pos);
typedef void eqImportFromProc(EqHandle eq, const char* text, int32_t* pos);
typedef void eqSetBasePointProc(EqHandle eq, int32_t x, int32_t y);
typedef void eqCalcRegionProc(EqHandle eq);
typedef void eqClearProc(EqHandle eq);
typedef void eqDrawProc(EqHandle eq);
typedef void eqDrawScaleProc(EqHandle eq, int32_t width, int32_t height);
typedef EqItemRef eqGetItemProc(EqHandle eq, int32_t index);
typedef void eqInvalidateProc(EqHandle eq);
typedef int32_t eqReadProc(EqHandle eq, EqStream* stream);
typedef void eqWriteProc(EqHandle eq, EqStream* stream);
typedef void eqSaveToBufferProc(EqHandle eq, uint8_t* buffer);
/* Without a length; the hosts use eqLoadFromBufferSized. */
typedef void eqLoadFromBufferProc(EqHandle eq, const uint8_t* buffer);
typedef EqBool eqLoadFromFileProc(EqHandle eq, const char* fileName);
typedef EqBool eqSaveToFileProc(EqHandle eq, const char* fileName);
typedef int32_t eqGetTextToProc(EqHandle eq, char* dest);
typedef int32_t eqGetWidthProc(EqHandle eq);
typedef int32_t eqGetHeightProc(EqHandle eq);
typedef int32_t eqGetAboveHeightProc(EqHandle eq);
typedef int32_t eqGetBelowHeightProc(EqHandle eq);
typedef int32_t eqGetCountProc(EqHandle eq);
typedef void eqGetRegionProc(EqRect* rect, EqHandle eq);
typedef void eqGetBoundsRectProc(EqRect* rect, EqHandle eq);
typedef void eqGetBasePointProc(EqPoint* point, EqHandle eq);
typedef uint32_t eqGetCanvasProc(EqHandle eq);
typedef void eqSetCanvasProc(EqHandle eq, uint32_t dc);
typedef void eqGetFontIDProc(EqFontRecord* font, EqHandle eq);
typedef void eqSetFontIDProc(EqHandle eq, EqFontRecord font);
typedef const char* eqGetFontNameProc(EqHandle eq);
typedef void eqSetFontNameProc(EqHandle eq, const char* name);
typedef int32_t eqGetFontSizeProc(EqHandle eq);
typedef void eqSetFontSizeProc(EqHandle eq, int32_t size);
typedef EqItemRef eqGetParentObjProc(EqHandle eq);
typedef void eqSetParentObjProc(EqHandle eq, EqItemRef item);
typedef uint32_t eqGetColorProc(EqHandle eq);
typedef void eqSetColorProc(EqHandle eq, uint32_t color);
typedef uint32_t eqGetTextColorProc(EqHandle eq);
typedef void eqSetTextColorProc(EqHandle eq, uint32_t color);
typedef int32_t eqGetDataSizeProc(EqHandle eq);
typedef int32_t eqGetBaselineProc(EqHandle eq);
/* The formula editor, modal, in library mode. On OK: a new equation in *eq
   (eqCreateForEditor) or in the record's first four bytes, the old handle
   freed (eqModifyFromEditor), and the 200-byte object description (at
   `info`, or at record + 4) given the row's size; otherwise nothing is
   written and the result is 0. */
typedef EqBool eqCreateForEditorProc(EqHandle* eq, void* info);
typedef int32_t eqModifyFromEditorProc(EqHandle eq, void* record);
typedef void eqSetFormColorsProc(uint32_t back, uint32_t high, uint32_t shadow);
/* Special text of a formatted editor window in a new movable global block
   (the caller frees it); 0 for an empty editor or a block that cannot be
   had. */
typedef uint32_t GetEquationCodeProc(uint32_t editor);
/* Special text drawn or measured with the library's mark colours; null
   arguments give 0. */
typedef int32_t DrawSpecTextProc(TCanvas* canvas, EqRect* rect, const char16_t* text, int32_t flags);
typedef int32_t DrawSpecTextDCProc(uint32_t dc, EqRect* rect, const char16_t* text, int32_t flags);
typedef void SetSpecTextColorProc(uint32_t first, uint32_t second);
/* eqLoadFromBuffer with the size of the block, which the hosts know. */
typedef void eqLoadFromBufferSizedProc(EqHandle eq, const uint8_t* buffer, uint32_t size);

#endif
