/*
 * Fetches the dialog function by ordinal and runs it on a copy of the caller's colour, so color
 * changes only when the dialog reports a choice. The palette and the three scheme colours are read
 * from the current scheme at the time of the call, so a caller that wants its own must set them
 * first.
 */
#include "controls/colors/ColorDialog.h"

#include "controls/scheme/ColorScheme.h"
#include "platform/modules/Modules.h"

namespace {

constexpr WORD kSelectColorDialog = 18;
using SelectColorDialogProc = BOOL (*)(TSelectColorParams*);

SelectColorDialogProc FindSelectColorDialog() {
  // The static keeps the handle, so the load is tried once and a failure is remembered as well.
  static const HMODULE library = LoadLibraryA("libqxgdi.so");
  if (library == 0) return nullptr;
  return reinterpret_cast<SelectColorDialogProc>(
      GetProcAddress(library, reinterpret_cast<const char*>(std::uintptr_t(kSelectColorDialog))));
}

}  // namespace

bool ExecuteColorDialog(HWND ownerWindow, COLORREF& color, BYTE options) {
  const SelectColorDialogProc dialog = FindSelectColorDialog();
  if (dialog == nullptr) return false;
  COLORREF chosen = color;
  TSelectColorParams params;
  params.OwnerWindow = ownerWindow;
  params.Color = &chosen;
  params.Palette = CurrentPalette;
  params.BackColor = CurrentBackColor;
  params.HighColor = CurrentHighColor;
  params.ShadColor = CurrentShadColor;
  params.ShowStandardPage = (options & 2) != 0 ? -1 : 0;
  params.ShowSystemColors = (options & 1) != 0 ? -1 : 0;
  if (!dialog(&params)) return false;
  color = chosen;
  return true;
}
