#include "platform/windows/painting/DisplaySettings.h"

#include <algorithm>
#include <atomic>

#include <vector>

#include "platform/gdi/dc/SurfaceDC.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/window/WindowObject.h"

namespace {

constexpr DWORD kBitsPerPixel = 32;
constexpr DWORD kFrequency = 60;
// The classic screen a program may ask for on a larger desktop.
constexpr SIZE kClassicScreen{800, 600};

SIZE g_desktop{800, 600};
RECT g_desktopWorkArea{0, 0, 800, 600};
// The screen is in a mode of its own, not the desktop's.
bool g_inMode = false;

DEVMODEW ModeOfSize(SIZE size) {
  DEVMODEW mode;
  mode.dmSize = sizeof(DEVMODEW);
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;
  mode.dmBitsPerPel = kBitsPerPixel;
  mode.dmPelsWidth = DWORD(size.cx);
  mode.dmPelsHeight = DWORD(size.cy);
  mode.dmDisplayFrequency = kFrequency;
  return mode;
}

DEVMODEW ScreenMode() {
  return ModeOfSize(SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

// The desktop's own size first, then the classic screen where the desktop
// has another size: the back end scales it onto any display.
std::vector<SIZE> ModeSizes() {
  std::vector<SIZE> sizes{g_desktop};
  if (g_desktop.cx != kClassicScreen.cx || g_desktop.cy != kClassicScreen.cy) sizes.push_back(kClassicScreen);
  return sizes;
}

// Metrics, the screen DC's size and the desktop window all follow the screen.
void ApplyScreen(SIZE size, const RECT& workArea) {
  vxwin::SetScreenMetrics(size, workArea);
  SetScreenSize(size.cx, size.cy);
  vxwin::Window& desktop = vxwin::Desktop();
  desktop.rect = desktop.client = desktop.normalRect = RECT{0, 0, size.cx, size.cy};
}

// Text is drawn smoothed unless a font asks otherwise, so the setting starts on.
std::atomic<bool> g_fontSmoothing{true};

}  // namespace

namespace vxwin {

void SetDesktopArea(SIZE size, const RECT& workArea) {
  g_desktop = size;
  g_desktopWorkArea = workArea;
  if (!g_inMode) ApplyScreen(size, workArea);
}

}  // namespace vxwin

BOOL EnumDisplaySettingsW(LPCWSTR deviceName, DWORD modeNum, DEVMODEW* mode) {
  if (mode == nullptr) return FALSE;
  const std::vector<SIZE> sizes = ModeSizes();
  if (modeNum == ENUM_CURRENT_SETTINGS) {
    *mode = ScreenMode();
  } else if (modeNum == ENUM_REGISTRY_SETTINGS) {
    *mode = ModeOfSize(g_desktop);
  } else if (modeNum < sizes.size()) {
    *mode = ModeOfSize(sizes[modeNum]);
  } else {
    return FALSE;
  }
  return TRUE;
}

// The screen takes the mode's size before the back end hears of it, so that
// the windows it places find the screen they will stand on.
LONG ChangeDisplaySettingsW(DEVMODEW* mode, DWORD flags) {
  if (mode == nullptr) {
    g_inMode = false;
    ApplyScreen(g_desktop, g_desktopWorkArea);
    return vxwin::CurrentBackEnd().ChangeDisplayMode(nullptr, flags);
  }
  DEVMODEW wanted = ScreenMode();
  if (mode->dmFields & DM_PELSWIDTH) wanted.dmPelsWidth = mode->dmPelsWidth;
  if (mode->dmFields & DM_PELSHEIGHT) wanted.dmPelsHeight = mode->dmPelsHeight;
  if (mode->dmFields & DM_BITSPERPEL) wanted.dmBitsPerPel = mode->dmBitsPerPel;
  if (mode->dmFields & DM_DISPLAYFREQUENCY) wanted.dmDisplayFrequency = mode->dmDisplayFrequency;
  const SIZE size{LONG(wanted.dmPelsWidth), LONG(wanted.dmPelsHeight)};
  const std::vector<SIZE> sizes = ModeSizes();
  if (std::none_of(sizes.begin(), sizes.end(), [&](SIZE s) { return s.cx == size.cx && s.cy == size.cy; }))
    return DISP_CHANGE_BADMODE;
  const bool wasInMode = g_inMode;
  const SIZE before{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT workBefore = vxwin::WorkArea();
  g_inMode = true;
  ApplyScreen(size, RECT{0, 0, size.cx, size.cy});
  const LONG result = vxwin::CurrentBackEnd().ChangeDisplayMode(&wanted, flags);
  if (result != DISP_CHANGE_SUCCESSFUL) {
    g_inMode = wasInMode;
    ApplyScreen(before, workBefore);
  }
  return result;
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
    case SPI_GETWORKAREA:
      if (value == nullptr) return FALSE;
      *static_cast<RECT*>(value) = vxwin::WorkArea();
      return TRUE;
    default:
      return FALSE;
  }
}
