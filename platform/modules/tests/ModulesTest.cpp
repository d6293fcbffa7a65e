/*
 * Tests the module functions against a real shared library at TEST_LIBRARY_PATH and against the
 * test program itself. The LoadedLibrary fixture takes one reference for each test and gives it
 * back afterwards; the plain tests do their own loading and freeing. Since the process shares one
 * table of modules, a test has to leave no reference behind, or the checks that a freed library is
 * gone would fail.
 */
#include "platform/modules/Modules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/base/TextEncodings.h"

namespace {

const std::u16string kLibraryPath = Utf8ToUtf16(TEST_LIBRARY_PATH);

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(module, name));
}

// Passes the number in place of the name pointer, which GetProcAddress recognises by its value
// below 0x10000.
const char* Ordinal(WORD ordinal) { return reinterpret_cast<const char*>(std::uintptr_t(ordinal)); }

class LoadedLibrary : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(module_, 0u); }
  void TearDown() override { FreeLibrary(module_); }
  HMODULE module_ = LoadLibraryW(kLibraryPath.c_str());
};

TEST_F(LoadedLibrary, ExportsAreFoundByNameAndByOrdinal) {
  using Add = int (*)(int, int);
  using Twice = int (*)(int);
  ASSERT_NE(Export<Add>(module_, "TestAdd"), nullptr);
  EXPECT_EQ(Export<Add>(module_, "TestAdd"), Export<Add>(module_, Ordinal(1)));
  EXPECT_EQ(Export<Add>(module_, "TestAdd")(2, 3), 5);
  EXPECT_EQ(Export<Twice>(module_, Ordinal(2))(21), 42);
}

// TestHidden is a global symbol, so finding it would mean that the lookup bypassed the table. The
// table's ordinals are 1, 2 and 9, and names match by letter case.
TEST_F(LoadedLibrary, OnlyTheTableIsExported) {
  EXPECT_EQ(GetProcAddress(module_, "TestHidden"), nullptr);
  EXPECT_EQ(GetProcAddress(module_, "testadd"), nullptr);
  EXPECT_EQ(GetProcAddress(module_, Ordinal(3)), nullptr);
  EXPECT_EQ(GetProcAddress(module_, Ordinal(0)), nullptr);
  EXPECT_EQ(GetProcAddress(module_, nullptr), nullptr);
}

TEST_F(LoadedLibrary, TheLibraryKnowsItsOwnHandle) {
  using OwnModule = HMODULE (*)();
  // ThisModule is static inline, so the library has its own copy, whose address lies inside the
  // library.
  EXPECT_EQ(Export<OwnModule>(module_, "TestOwnModule")(), module_);
}

TEST_F(LoadedLibrary, IsFoundByFileNameAndPath) {
  EXPECT_EQ(GetModuleHandleW(kLibraryPath.c_str()), module_);
  const std::u16string name = Utf8ToUtf16(BaseName(TEST_LIBRARY_PATH));
  EXPECT_EQ(GetModuleHandleW(name.c_str()), module_);
  EXPECT_EQ(GetModuleHandleW(u"libnothing-here.so"), 0u);
}

TEST_F(LoadedLibrary, ReportsItsPath) {
  WCHAR path[4096];
  const DWORD length = GetModuleFileNameW(module_, path, 4096);
  EXPECT_EQ(std::u16string(path, length), kLibraryPath);
}

TEST_F(LoadedLibrary, CutsAPathToTheBuffer) {
  WCHAR path[5];
  // Four characters and the NUL fill the buffer, and the result 5 signals the cut.
  EXPECT_EQ(GetModuleFileNameW(module_, path, 5), 5u);
  EXPECT_EQ(std::u16string(path), kLibraryPath.substr(0, 4));
}

TEST(Modules, LoadingAgainSharesTheHandleAndCountsReferences) {
  const HMODULE first = LoadLibraryW(kLibraryPath.c_str());
  const HMODULE second = LoadLibraryW(kLibraryPath.c_str());
  ASSERT_NE(first, 0u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(FreeLibrary(first), TRUE);
  // One of the two references is left, so the handle still works.
  EXPECT_NE(GetProcAddress(first, "TestAdd"), nullptr);
  EXPECT_EQ(FreeLibrary(first), TRUE);
  EXPECT_EQ(FreeLibrary(first), FALSE);
  EXPECT_EQ(GetProcAddress(first, "TestAdd"), nullptr);
  EXPECT_EQ(GetModuleHandleW(kLibraryPath.c_str()), 0u);
}

TEST(Modules, BadNamesAndHandlesFail) {
  EXPECT_EQ(LoadLibraryW(u"/no/such/library.so"), 0u);
  EXPECT_EQ(LoadLibraryA(nullptr), 0u);
  EXPECT_EQ(LoadLibraryA(""), 0u);
  EXPECT_EQ(FreeLibrary(0), FALSE);
  EXPECT_EQ(FreeLibrary(0x1234), FALSE);
  EXPECT_EQ(GetProcAddress(0x1234, "TestAdd"), nullptr);
  // Starts non-empty so that the check below proves the buffer was cleared.
  WCHAR path[16] = u"x";
  EXPECT_EQ(GetModuleFileNameW(0x1234, path, 16), 0u);
  EXPECT_EQ(path[0], 0);
}

TEST(Modules, ABareFileNameIsLookedForOnlyInTheProgramFolder) {
  // The library lies in another folder; a search path must not find it.
  const std::string name = BaseName(TEST_LIBRARY_PATH);
  // Guards the premise: if the library lay in the program's folder, the load below could succeed.
  ASSERT_NE(ProgramFolderPath(name), TEST_LIBRARY_PATH);
  EXPECT_EQ(LoadLibraryA(name.c_str()), 0u);
}

TEST(Modules, TheProgramIsModuleOfItsOwnCode) {
  const HMODULE program = GetModuleHandleW(nullptr);
  ASSERT_NE(program, 0u);
  EXPECT_EQ(ThisModule(), program);
  // The program's handle holds no LoadLibrary reference to give back.
  EXPECT_EQ(FreeLibrary(program), FALSE);

  char exe[4096];
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe);
  ASSERT_GT(length, 0);
  // readlink writes no NUL, so the length bounds the string.
  const std::string exePath(exe, length);
  WCHAR path[4096];
  const DWORD copied = GetModuleFileNameW(0, path, 4096);
  EXPECT_EQ(std::u16string(path, copied), Utf8ToUtf16(exePath));
  EXPECT_EQ(ProgramFolder(), exePath.substr(0, exePath.rfind('/') + 1));
  EXPECT_EQ(ProgramFolderPath("x.so"), ProgramFolder() + "x.so");
}

}  // namespace
