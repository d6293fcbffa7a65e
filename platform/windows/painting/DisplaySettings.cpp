#include "platform/windows/painting/DisplaySettings.h"

#include <atomic>

#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/painting/SystemMetrics.h"

namespace {

constexpr DWORD kBitsPerPixel = 32;
constexpr DWORD kFrequency = 60;

DEVMODEW ScreenMode() {
  DEVMODEW mode;
  mode.dmSize = sizeof(DEVMODEW);
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;
  mode.dmBitsPerPel = kBitsPerPixel;
  mode.dmPelsWidth = DWORD(GetSystemMetrics(SM_CXSCREEN));
  mode.dmPelsHeight = DWORD(GetSystemMetrics(SM_CYSCREEN));
  mode.dmDisplayFrequency = kFrequency;
  return mode;
}

// Text is drawn smoothed unless a font asks otherwise, so the setting starts on.
std::atomic<bool> g_fontSmoothing{true};

}  // namespace

BOOL EnumDisplaySettingsW(LPCWSTR deviceName, DWORD modeNum, DEVMODEW* mode) {
  if (mode == nullptr) return FALSE;
  if (modeNum != 0 && modeNum != ENUM_CURRENT_SETTINGS && modeNum != ENUM_REGISTRY_SETTINGS) return FALSE;
  *mode = ScreenMode();
  return TRUE;
}

LONG ChangeDisplaySettingsW(DEVMODEW* mode, DWORD flags) {
  if (mode == nullptr) return vxwin::CurrentBackEnd().ChangeDisplayMode(nullptr, flags);
  const DEVMODEW screen = ScreenMode();
  DEVMODEW wanted = screen;
  if (mode->dmFields & DM_PELSWIDTH) wanted.dmPelsWidth = mode->dmPelsWidth;
  if (mode->dmFields & DM_PELSHEIGHT) wanted.dmPelsHeight = mode->dmPelsHeight;
  if (mode->dmFields & DM_BITSPERPEL) wanted.dmBitsPerPel = mode->dmBitsPerPel;
  if (mode->dmFields & DM_DISPLAYFREQUENCY) wanted.dmDisplayFrequency = mode->dmDisplayFrequency;
  if (wanted.dmPelsWidth != screen.dmPelsWidth || wanted.dmPelsHeight != screen.dmPelsHeight)
    return DISP_CHANGE_BADMODE;
  return vxwin::CurrentBackEnd().ChangeDisplayMode(&wanted, flags);
}

BOOL SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni) {
  switch (action) {
    case SPI_GETFONTSMOOTHING:
      if (value == nullptr) return FALSE;
      *static_cast<BOOL*>(value) = g_fontSmoothing ? TRUE : FALSE;
      return TRUE;
    case SPI_SETFONTSMOOTHING:
      g_fontSmoothing = param != 0;
      return TRUE;
    default: return FALSE;
  }
}
