// Display modes and the font-smoothing setting. Neither reaches the user's
// desktop: the one mode is the program's own 800 x 600 screen, which a mode
// change shows on the whole display (the back end decides how), and font
// smoothing is a setting of this process alone.
#pragma once

#include "platform/windows/window/UserTypes.h"

constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF;
constexpr DWORD ENUM_REGISTRY_SETTINGS = 0xFFFFFFFE;

constexpr DWORD CDS_FULLSCREEN = 0x00000004;

constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;

constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFLAGS = 0x00200000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

constexpr UINT SPI_GETFONTSMOOTHING = 0x004A;
constexpr UINT SPI_SETFONTSMOOTHING = 0x004B;
constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
constexpr UINT SPIF_SENDCHANGE = 0x0002;

struct POINTL {
  LONG x = 0;
  LONG y = 0;
};

// The display side of the device-mode record, 220 bytes as the platform lays it out.
struct DEVMODEW {
  WCHAR dmDeviceName[32] = {};
  WORD dmSpecVersion = 0;
  WORD dmDriverVersion = 0;
  WORD dmSize = 0;
  WORD dmDriverExtra = 0;
  DWORD dmFields = 0;
  POINTL dmPosition;
  DWORD dmDisplayOrientation = 0;
  DWORD dmDisplayFixedOutput = 0;
  SHORT dmColor = 0;
  SHORT dmDuplex = 0;
  SHORT dmYResolution = 0;
  SHORT dmTTOption = 0;
  SHORT dmCollate = 0;
  WCHAR dmFormName[32] = {};
  WORD dmLogPixels = 0;
  DWORD dmBitsPerPel = 0;
  DWORD dmPelsWidth = 0;
  DWORD dmPelsHeight = 0;
  DWORD dmDisplayFlags = 0;
  DWORD dmDisplayFrequency = 0;
  DWORD dmICMMethod = 0;
  DWORD dmICMIntent = 0;
  DWORD dmMediaType = 0;
  DWORD dmDitherType = 0;
  DWORD dmReserved1 = 0;
  DWORD dmReserved2 = 0;
  DWORD dmPanningWidth = 0;
  DWORD dmPanningHeight = 0;
};

// Mode 0 (or the current or registry settings) is the one mode: 800 x 600,
// 32 bits a pixel, 60 Hz. There is one display, whatever the device name.
BOOL EnumDisplaySettingsW(LPCWSTR deviceName, DWORD modeNum, DEVMODEW* mode);
// A mode of the screen's size (the fields it leaves out as they are) shows
// the program's screen on the whole display; null goes back to a window on
// the desktop. DISP_CHANGE_BADMODE for any other size.
LONG ChangeDisplaySettingsW(DEVMODEW* mode, DWORD flags);
// SPI_GETFONTSMOOTHING (into a BOOL at `value`) and SPI_SETFONTSMOOTHING
// (from `param`); FALSE for anything else.
BOOL SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni);
