// The graphics library's colour dialog, reached by its ordinal through the
// loaded library; without the library or the export nothing changes.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/vcl/graphics/Graphics.h"

// What the dialog is handed; Size is 36.
struct TSelectColorParams {
  DWORD Size = 36;
  HWND OwnerWindow = 0;
  COLORREF* Color = nullptr;
  HPALETTE Palette = 0;
  TColor BackColor = 0;
  TColor HighColor = 0;
  TColor ShadColor = 0;
  LONG Flag1 = 0;
  LONG Flag2 = 0;
};

// Runs the dialog on color in the current scheme; Options bit 1 and bit 0
// become the two flags (-1 when set). True when a colour was chosen.
bool ExecuteColorDialog(HWND ownerWindow, COLORREF& color, BYTE options);
