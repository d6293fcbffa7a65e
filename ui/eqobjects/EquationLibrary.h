// The equation library, bound at run time from the program's folder: the
// equation objects reach it only through its exports. The ui layer links
// no equation library.
#pragma once

#include "ui/eqwire/EquationInterface.h"

namespace vxeqobjects {

inline constexpr char kEquationLibraryFile[] = "libqxeqs.so";

// The exports the hosts use, typed by the library's interface.
struct TEquationExports {
  eqCreateEquationProc* CreateEquation;
  eqFreeEquationProc* FreeEquation;
  eqLoadFromBufferSizedProc* LoadFromBufferSized;
  eqSaveToBufferProc* SaveToBuffer;
  eqSetFontNameProc* SetFontName;
  eqSetFontSizeProc* SetFontSize;
  eqSetColorProc* SetColor;
  eqSetCanvasProc* SetCanvas;
  eqInvalidateProc* Invalidate;
  eqGetWidthProc* GetWidth;
  eqGetAboveHeightProc* GetAboveHeight;
  eqGetBelowHeightProc* GetBelowHeight;
  eqGetBaselineProc* GetBaseline;
  eqGetDataSizeProc* GetDataSize;
  eqSetBasePointProc* SetBasePoint;
  eqDrawProc* Draw;
  eqSetFormColorsProc* SetFormColors;
  eqCreateForEditorProc* CreateForEditor;
  eqModifyFromEditorProc* ModifyFromEditor;
  GetEquationCodeProc* GetEquationCode;
  DrawSpecTextDCProc* DrawSpecTextDC;
};

// The library's exports; the first call loads it. Nil when the library or
// one of the exports is missing: the equation objects then make nothing
// and draw nothing.
const TEquationExports* EquationExports();

}  // namespace vxeqobjects
