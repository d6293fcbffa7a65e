// The graphics library's colour dialog, reached by its ordinal through the
// loaded library; without the library or the export nothing changes.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"
#include "platform/vcl/graphics/Graphics.h"

// What the dialog is handed, in process: the colour's address at its
// natural width, so the record is 40 bytes and Size must say so.
struct TSelectColorParams {
  DWORD Size = 40;
  HWND OwnerWindow = 0;
  COLORREF* Color = nullptr;
  HPALETTE Palette = 0;
  TColor BackColor = 0;
  TColor HighColor = 0;
  TColor ShadColor = 0;
  LONG ShowStandardPage = 0;
  LONG ShowSystemColors = 0;
};
static_assert(sizeof(TSelectColorParams) == 40 && offsetof(TSelectColorParams, Color) == 8 &&
              offsetof(TSelectColorParams, Palette) == 16 &&
              offsetof(TSelectColorParams, ShowSystemColors) == 36);

// Runs the dialog on color in the current scheme; Options bit 1 and bit 0
// become the two flags (-1 when set). True when a colour was chosen.
bool ExecuteColorDialog(HWND ownerWindow, COLORREF& color, BYTE options);
