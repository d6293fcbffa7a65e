// The clipboard. Data are global memory blocks (GlobalMemory.h) that belong
// to the clipboard once set. CF_TEXT and CF_UNICODETEXT stand in for each
// other: asking for the one that was not set converts the other (8-bit text
// as Windows-1252). Text also goes to and comes from the desktop's clipboard
// where the back end has one: what the program sets reaches other programs
// when it closes the clipboard, and text another program put there replaces
// the process's own clipboard when the program next looks; other formats
// stay within the process.
#pragma once

#include "platform/windows/window/UserTypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;
constexpr UINT CF_WAVE = 12;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_HDROP = 15;
constexpr UINT CF_LOCALE = 16;
constexpr UINT CF_PRIVATEFIRST = 0x0200;
constexpr UINT CF_PRIVATELAST = 0x02FF;

// FALSE while another window has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees all data (the old owner gets WM_DESTROYCLIPBOARD); the opener becomes the owner.
BOOL EmptyClipboard();
// The block on success, 0 when the clipboard is not open or `data` is 0.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's own block (do not free it); 0 when absent or not open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// Formats in the order they were set; 0 after the last.
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// The same number (0xC000 up) for the same name in any case.
UINT RegisterClipboardFormatW(LPCWSTR name);
int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int capacity);

namespace vxwin {

// A window is going: it no longer owns or holds the clipboard.
void ForgetClipboardWindow(HWND hwnd);

}  // namespace vxwin
