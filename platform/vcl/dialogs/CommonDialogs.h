// The open and save dialogs in the platform's own classic look: a modal
// window with a file list filtered by the chosen filter, a folder list, a
// name edit, the filter list and OK/Cancel. Names are the file system's
// bytes (UTF-8).
#pragma once

#include "platform/base/WinTypes.h"

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
// Accepted for the callers that pass them: the one look has no read-only
// box to hide.
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAMEA {
  DWORD lStructSize = sizeof(OPENFILENAMEA);
  HWND hwndOwner = 0;
  // Description and pattern parts ("*.ydf;*.ytf") in turns, each ended by
  // a NUL, the list by a second NUL.
  const char* lpstrFilter = nullptr;
  DWORD nFilterIndex = 0;     // 1-based, handed back; 0 takes the first
  char* lpstrFile = nullptr;  // in: a name to start with; out: the full path
  DWORD nMaxFile = 0;         // bytes of lpstrFile, its NUL included
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;               // out: where the name starts in lpstrFile
  WORD nFileExtension = 0;            // out: where its extension starts, 0 without one
  const char* lpstrDefExt = nullptr;  // added to a name without an extension
};

// TRUE when a file was chosen; FALSE when cancelled, for a record of
// another size, or when the path does not fit lpstrFile (left untouched).
BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn);
