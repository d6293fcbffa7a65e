// The screen, display modes and the font-smoothing setting. None reaches the
// user's desktop: the screen is the desktop's display (as the back end
// reports it), a mode change gives the program a screen of the mode's size
// that the back end shows on the whole display, and font smoothing is a
// setting of this process alone.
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

constexpr UINT SPI_GETWORKAREA = 0x0030;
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

// Mode 0 (and the registry settings) is the desktop's size, mode 1 the
// classic 800 x 600 where the desktop has another size; the current settings are
// the screen's size now. 32 bits a pixel, 60 Hz. There is one display,
// whatever the device name.
BOOL EnumDisplaySettingsW(LPCWSTR deviceName, DWORD modeNum, DEVMODEW* mode);
// A mode of a listed size (the fields it leaves out as they are) makes the
// screen that size, shown on the whole display; null goes back to the
// desktop. DISP_CHANGE_BADMODE for any other size.
LONG ChangeDisplaySettingsW(DEVMODEW* mode, DWORD flags);
// SPI_GETFONTSMOOTHING (into a BOOL at `value`), SPI_SETFONTSMOOTHING (from
// `param`) and SPI_GETWORKAREA (into a RECT: the screen without the
// desktop's panels); FALSE for anything else.
BOOL SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni);

namespace vxwin {

// The back end's display: its size and the part of it free of the desktop's
// panels (screen coordinates). The screen follows it unless a mode is set.
void SetDesktopArea(SIZE size, const RECT& workArea);

}  // namespace vxwin
