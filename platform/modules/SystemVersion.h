// The version of the system as programs ask for it. This layer answers as
// Windows NT 5.1, so code that tests for NT 5 features takes those paths.
#pragma once

#include "platform/base/WinTypes.h"

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  WCHAR szCSDVersion[128] = {};
};

// FALSE unless dwOSVersionInfoSize holds the record's size.
BOOL GetVersionExW(OSVERSIONINFOW* info);

// True when the system's version is above major, or major with at least
// `minor` (5, 1: Windows XP features such as drop shadows).
bool WinVersionAtLeast(DWORD major, DWORD minor);
