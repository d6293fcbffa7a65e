/*
 * Reports one fixed system version, 5.1 build 2600 of the NT platform, and compares required
 * versions against it.
 */
#include "platform/modules/SystemVersion.h"

BOOL GetVersionExW(OSVERSIONINFOW* info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) return FALSE;
  *info = OSVERSIONINFOW{};
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  return TRUE;
}

bool WinVersionAtLeast(DWORD major, DWORD minor) {
  OSVERSIONINFOW version;
  if (!GetVersionExW(&version)) return false;
  // The minor number counts only when the majors are equal, so a request for 4.90 passes.
  return version.dwMajorVersion > major ||
         (version.dwMajorVersion == major && version.dwMinorVersion >= minor);
}
