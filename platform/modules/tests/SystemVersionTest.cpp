/*
 * Checks the fixed version answer, the size check that guards it and the order in which version
 * parts are compared.
 */
#include "platform/modules/SystemVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemVersion, AnswersAsNtFivePointOne) {
  OSVERSIONINFOW info;
  // A wrong starting value shows that the call overwrites the field.
  info.dwMajorVersion = 99;
  ASSERT_EQ(GetVersionExW(&info), TRUE);
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(info.dwMajorVersion, 5u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(info.szCSDVersion[0], 0);
}

TEST(SystemVersion, RefusesARecordOfAnotherSize) {
  OSVERSIONINFOW info;
  info.dwOSVersionInfoSize = 20;
  EXPECT_EQ(GetVersionExW(&info), FALSE);
  // A refused record is left untouched.
  EXPECT_EQ(info.dwMajorVersion, 0u);
  EXPECT_EQ(GetVersionExW(nullptr), FALSE);
}

TEST(SystemVersion, VersionTestComparesMajorThenMinor) {
  EXPECT_TRUE(WinVersionAtLeast(5, 1));
  // Major 5 is above 4, so minor 90 does not matter.
  EXPECT_TRUE(WinVersionAtLeast(4, 90));
  EXPECT_TRUE(WinVersionAtLeast(5, 0));
  EXPECT_FALSE(WinVersionAtLeast(5, 2));
  EXPECT_FALSE(WinVersionAtLeast(6, 0));
}

}  // namespace
