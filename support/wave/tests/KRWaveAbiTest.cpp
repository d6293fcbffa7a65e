// The library loaded as the program's loader would, reached by name and by
// ordinal.
#include <gtest/gtest.h>

#include "platform/base/GlobalMemory.h"
#include "platform/modules/Modules.h"

namespace {

TEST(KRWaveLibrary, ExportsItsFiveFunctionsByNameAndOrdinal) {
  HMODULE module = LoadLibraryA(KRWAVE_PATH);
  ASSERT_NE(module, 0u);
  const char* names[] = {"KRInitialize", "UnInitialize", "KRPlaySound", "KRPlayFile", "KRPause"};
  // Ordinals start at 1 and the array at 0, so the names must stand in the order of the export
  // table.
  for (std::uintptr_t ordinal = 1; ordinal <= 5; ++ordinal) {
    FARPROC byName = GetProcAddress(module, names[ordinal - 1]);
    EXPECT_NE(byName, nullptr) << names[ordinal - 1];
    // GetProcAddress reads a pointer value below 0x10000 as an ordinal, not as the address of a
    // name.
    EXPECT_EQ(GetProcAddress(module, reinterpret_cast<const char*>(ordinal)), byName);
  }
  using PlaySoundFunction = BOOL (*)(HGLOBAL, HWND);
  auto play = reinterpret_cast<PlaySoundFunction>(GetProcAddress(module, "KRPlaySound"));
  // No player exists yet, so the result is 0 whatever the arguments are.
  EXPECT_EQ(play(0, 0), 0) << "not initialised";
  EXPECT_EQ(GetProcAddress(module, "KRStop"), nullptr);
  FreeLibrary(module);
}

}  // namespace
