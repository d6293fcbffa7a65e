// The flat functions of the equation library, each declared with its type
// from the library's C interface (ui/eqwire/EquationInterface.h, which says
// what they take and give): a definition that strays from the interface
// declares another function, and the export table does not build.
#pragma once

#include <cstdint>

#include "ui/eqwire/EquationInterface.h"

namespace vxeq {

// eqLoadFromBuffer has no length: it reads at most this many bytes.
inline constexpr std::uint32_t kUnsizedBufferCap = 4u << 20;

eqCreateEquationProc eqCreateEquation;
eqFreeEquationProc eqFreeEquation;
eqSaveToProc eqSaveTo;
eqExportToProc eqExportTo;
eqImportFromProc eqImportFrom;
eqSetBasePointProc eqSetBasePoint;
eqCalcRegionProc eqCalcRegion;
eqClearProc eqClear;
eqDrawProc eqDraw;
eqDrawScaleProc eqDrawScale;
eqGetItemProc eqGetItem;
eqInvalidateProc eqInvalidate;
eqReadProc eqRead;
eqWriteProc eqWrite;
eqSaveToBufferProc eqSaveToBuffer;
eqLoadFromBufferProc eqLoadFromBuffer;
eqLoadFromFileProc eqLoadFromFile;
eqSaveToFileProc eqSaveToFile;
eqGetTextToProc eqGetTextTo;
eqGetWidthProc eqGetWidth;
eqGetHeightProc eqGetHeight;
eqGetAboveHeightProc eqGetAboveHeight;
eqGetBelowHeightProc eqGetBelowHeight;
eqGetCountProc eqGetCount;
eqGetRegionProc eqGetRegion;
eqGetBoundsRectProc eqGetBoundsRect;
eqGetBasePointProc eqGetBasePoint;
eqGetCanvasProc eqGetCanvas;
eqSetCanvasProc eqSetCanvas;
eqGetFontIDProc eqGetFontID;
eqSetFontIDProc eqSetFontID;
eqGetFontNameProc eqGetFontName;
eqSetFontNameProc eqSetFontName;
eqGetFontSizeProc eqGetFontSize;
eqSetFontSizeProc eqSetFontSize;
eqGetParentObjProc eqGetParentObj;
eqSetParentObjProc eqSetParentObj;
eqGetColorProc eqGetColor;
eqSetColorProc eqSetColor;
eqGetTextColorProc eqGetTextColor;
eqSetTextColorProc eqSetTextColor;
eqGetDataSizeProc eqGetDataSize;
eqGetBaselineProc eqGetBaseline;
eqCreateForEditorProc eqCreateForEditor;
eqModifyFromEditorProc eqModifyFromEditor;
eqSetFormColorsProc eqSetFormColors;
GetEquationCodeProc GetEquationCode;
DrawSpecTextProc DrawSpecText;
DrawSpecTextDCProc DrawSpecTextDC;
SetSpecTextColorProc SetSpecTextColor;
eqLoadFromBufferSizedProc eqLoadFromBufferSized;

// The colours the library keeps for the formula editor and special text.
struct EqLibraryColors {
  COLORREF back, high, shadow;
  COLORREF specialFirst, specialSecond;
};
EqLibraryColors LibraryColors();

}  // namespace vxeq
