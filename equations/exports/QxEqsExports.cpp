// The export table of the equation library QXEQS, by name and by ordinal.
// Ordinals 1-46 are the equation functions, 47-50 special text, and 51 the
// sized buffer reader the system's own hosts use.
#include "equations/exports/EqExports.h"
#include "platform/modules/ModuleExports.h"

using namespace vxeq;

// A list macro: whoever expands it supplies EXPORT, which is then applied once per function to the
// exported name, its ordinal and the function wrapped in GUARDED. The ordinals run from 1 to 51
// without a gap, and a host that binds by number depends on them, so an entry keeps its number and
// a new function takes the next one, 52. Each line but the last ends in a backslash; a line
// without it would cut the list short, and a line comment before a backslash would swallow the
// lines after it.
#define QXEQS_EXPORTS(EXPORT)                                       \
  EXPORT(eqCreateEquation, 1, GUARDED(vxeq::eqCreateEquation))      \
  EXPORT(eqFreeEquation, 2, GUARDED(vxeq::eqFreeEquation))          \
  EXPORT(eqSaveTo, 3, GUARDED(vxeq::eqSaveTo))                      \
  EXPORT(eqExportTo, 4, GUARDED(vxeq::eqExportTo))                  \
  EXPORT(eqImportFrom, 5, GUARDED(vxeq::eqImportFrom))              \
  EXPORT(eqSetBasePoint, 6, GUARDED(vxeq::eqSetBasePoint))          \
  EXPORT(eqCalcRegion, 7, GUARDED(vxeq::eqCalcRegion))              \
  EXPORT(eqClear, 8, GUARDED(vxeq::eqClear))                        \
  EXPORT(eqDraw, 9, GUARDED(vxeq::eqDraw))                          \
  EXPORT(eqDrawScale, 10, GUARDED(vxeq::eqDrawScale))               \
  EXPORT(eqGetItem, 11, GUARDED(vxeq::eqGetItem))                   \
  EXPORT(eqInvalidate, 12, GUARDED(vxeq::eqInvalidate))             \
  EXPORT(eqRead, 13, GUARDED(vxeq::eqRead))                         \
  EXPORT(eqWrite, 14, GUARDED(vxeq::eqWrite))                       \
  EXPORT(eqSaveToBuffer, 15, GUARDED(vxeq::eqSaveToBuffer))         \
  EXPORT(eqLoadFromBuffer, 16, GUARDED(vxeq::eqLoadFromBuffer))     \
  EXPORT(eqLoadFromFile, 17, GUARDED(vxeq::eqLoadFromFile))         \
  EXPORT(eqSaveToFile, 18, GUARDED(vxeq::eqSaveToFile))             \
  EXPORT(eqGetTextTo, 19, GUARDED(vxeq::eqGetTextTo))               \
  EXPORT(eqGetWidth, 20, GUARDED(vxeq::eqGetWidth))                 \
  EXPORT(eqGetHeight, 21, GUARDED(vxeq::eqGetHeight))               \
  EXPORT(eqGetAboveHeight, 22, GUARDED(vxeq::eqGetAboveHeight))     \
  EXPORT(eqGetBelowHeight, 23, GUARDED(vxeq::eqGetBelowHeight))     \
  EXPORT(eqGetCount, 24, GUARDED(vxeq::eqGetCount))                 \
  EXPORT(eqGetRegion, 25, GUARDED(vxeq::eqGetRegion))               \
  EXPORT(eqGetBoundsRect, 26, GUARDED(vxeq::eqGetBoundsRect))       \
  EXPORT(eqGetBasePoint, 27, GUARDED(vxeq::eqGetBasePoint))         \
  EXPORT(eqGetCanvas, 28, GUARDED(vxeq::eqGetCanvas))               \
  EXPORT(eqSetCanvas, 29, GUARDED(vxeq::eqSetCanvas))               \
  EXPORT(eqGetFontID, 30, GUARDED(vxeq::eqGetFontID))               \
  EXPORT(eqSetFontID, 31, GUARDED(vxeq::eqSetFontID))               \
  EXPORT(eqGetFontName, 32, GUARDED(vxeq::eqGetFontName))           \
  EXPORT(eqSetFontName, 33, GUARDED(vxeq::eqSetFontName))           \
  EXPORT(eqGetFontSize, 34, GUARDED(vxeq::eqGetFontSize))           \
  EXPORT(eqSetFontSize, 35, GUARDED(vxeq::eqSetFontSize))           \
  EXPORT(eqGetParentObj, 36, GUARDED(vxeq::eqGetParentObj))         \
  EXPORT(eqSetParentObj, 37, GUARDED(vxeq::eqSetParentObj))         \
  EXPORT(eqGetColor, 38, GUARDED(vxeq::eqGetColor))                 \
  EXPORT(eqSetColor, 39, GUARDED(vxeq::eqSetColor))                 \
  EXPORT(eqGetTextColor, 40, GUARDED(vxeq::eqGetTextColor))         \
  EXPORT(eqSetTextColor, 41, GUARDED(vxeq::eqSetTextColor))         \
  EXPORT(eqGetDataSize, 42, GUARDED(vxeq::eqGetDataSize))           \
  EXPORT(eqGetBaseline, 43, GUARDED(vxeq::eqGetBaseline))           \
  EXPORT(eqCreateForEditor, 44, GUARDED(vxeq::eqCreateForEditor))   \
  EXPORT(eqModifyFromEditor, 45, GUARDED(vxeq::eqModifyFromEditor)) \
  EXPORT(eqSetFormColors, 46, GUARDED(vxeq::eqSetFormColors))       \
  EXPORT(GetEquationCode, 47, GUARDED(vxeq::GetEquationCode))       \
  EXPORT(DrawSpecText, 48, GUARDED(vxeq::DrawSpecText))             \
  EXPORT(DrawSpecTextDC, 49, GUARDED(vxeq::DrawSpecTextDC))         \
  EXPORT(SetSpecTextColor, 50, GUARDED(vxeq::SetSpecTextColor))     \
  EXPORT(eqLoadFromBufferSized, 51, GUARDED(vxeq::eqLoadFromBufferSized))

// The list is passed by name, without arguments, so it is not expanded at this point;
// MODULE_EXPORTS can apply it with an EXPORT of its own. A function left out of the list is still
// compiled but gets no entry in this table.
MODULE_EXPORTS(QXEQS_EXPORTS);

// Declared at global scope, before the unnamed namespace opens: inside it this would declare a
// separate function with internal linkage, and the call below would not reach the pictures' unit.
int EquationPictureCount();

namespace {

// Loading the library keeps its pictures' unit, which the formula editor's
// about window draws from.
struct LibraryLife {
  // Runs during static initialisation, when the library is loaded. The count itself is not needed,
  // hence the cast to void; the call is a reference to the unit that defines the function, which
  // makes a linker take that unit from a static library.
  LibraryLife() { static_cast<void>(EquationPictureCount()); }
} gLibraryLife;

}  // namespace
