/*
 * Tests resource lookup in two modules: the library at TEST_LIBRARY_PATH, loaded by the fixture,
 * and the test program, whose own resources are declared here. Bytes runs the load, lock and size
 * steps so that a test can compare contents as a string. The checks cover text and integer ids,
 * the separation of the modules, and the end of the handles when the library goes.
 */
#include "platform/modules/Resources.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"

namespace {

const BYTE kProgramBytes[] = {'p', 'r', 'o', 'g'};
// An array needs at least one element, so the empty resource points at one byte and is declared
// with size 0.
const BYTE kEmptyBytes[] = {0};

}  // namespace

MODULE_RESOURCE(kProgramResource, u"TESTDATA", u"Program", kProgramBytes, sizeof kProgramBytes);
MODULE_RESOURCE(kEmptyResource, u"TESTDATA", 7, kEmptyBytes, 0);

namespace {

std::string Bytes(HMODULE module, HRSRC resource) {
  const HGLOBAL loaded = LoadResource(module, resource);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  // An unknown handle and an empty resource both give an empty string, so tests of those look at
  // handles and sizes instead.
  return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(module, resource));
}

class LibraryResources : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(module_, 0u); }
  void TearDown() override { FreeLibrary(module_); }
  HMODULE module_ = LoadLibraryW(Utf8ToUtf16(TEST_LIBRARY_PATH).c_str());
};

TEST_F(LibraryResources, AreFoundByTypeAndNameAsTextOrNumber) {
  const HRSRC code = FindResourceW(module_, u"VCodeTab", u"KRDATA");
  ASSERT_NE(code, 0u);
  EXPECT_EQ(SizeofResource(module_, code), 4u);
  EXPECT_EQ(Bytes(module_, code), "code");

  const HRSRC numbered = FindResourceW(module_, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(10));
  EXPECT_EQ(Bytes(module_, numbered), std::string("\1\2\3"));
  EXPECT_NE(FindResourceA(module_, "ICOINFO", MAKEINTRESOURCEA(14)), 0u);
}

TEST_F(LibraryResources, NamesIgnoreLetterCaseAndNeedTheRightType) {
  // Both spellings must give the same handle, so a repeated find makes no second one.
  EXPECT_EQ(FindResourceA(module_, "vcodetab", "krdata"), FindResourceW(module_, u"VCodeTab", u"KRDATA"));
  EXPECT_EQ(FindResourceW(module_, u"VCodeTab", u"DEXBITMAP"), 0u);
  EXPECT_EQ(FindResourceW(module_, u"VCaseTab", u"KRDATA"), 0u);
  EXPECT_EQ(FindResourceW(module_, MAKEINTRESOURCEW(102), MAKEINTRESOURCEW(10)), 0u);
  // The text "101" is not the integer id 101.
  EXPECT_EQ(FindResourceW(module_, u"101", MAKEINTRESOURCEW(10)), 0u);
}

TEST_F(LibraryResources, AreNotThoseOfTheProgram) {
  EXPECT_EQ(FindResourceW(module_, u"Program", u"TESTDATA"), 0u);
  EXPECT_EQ(FindResourceW(0, u"VCodeTab", u"KRDATA"), 0u);
}

TEST_F(LibraryResources, StayLoadedUntilTheLibraryIsFreed) {
  const HRSRC code = FindResourceW(module_, u"VCodeTab", u"KRDATA");
  const HGLOBAL loaded = LoadResource(module_, code);
  EXPECT_EQ(LoadResource(module_, code), loaded);
  EXPECT_EQ(FreeResource(loaded), FALSE);
  EXPECT_EQ(GlobalLock(loaded), nullptr);

  // The count goes from one to two and back, which must leave the resource handle valid.
  const HMODULE again = LoadLibraryW(Utf8ToUtf16(TEST_LIBRARY_PATH).c_str());
  FreeLibrary(again);
  EXPECT_EQ(Bytes(module_, code), "code");

  FreeLibrary(module_);
  // Keeps TearDown from freeing the old handle a second time; it then calls FreeLibrary(0), which
  // returns FALSE.
  module_ = 0;
  EXPECT_EQ(SizeofResource(0, code), 0u);
  EXPECT_EQ(LoadResource(0, code), 0u);
  EXPECT_EQ(LockResource(loaded), nullptr);
}

TEST(ProgramResources, AreFoundThroughModuleZeroAndTheProgramHandle) {
  const HRSRC resource = FindResourceW(0, u"Program", u"TESTDATA");
  ASSERT_NE(resource, 0u);
  EXPECT_EQ(Bytes(0, resource), "prog");
  EXPECT_EQ(FindResourceW(GetModuleHandleW(nullptr), u"PROGRAM", u"testdata"), resource);
  // This unit is linked into the program, so ThisModule names the same module as 0.
  EXPECT_EQ(FindResourceW(ThisModule(), u"Program", u"TESTDATA"), resource);
}

TEST(ProgramResources, AnEmptyResourceLoadsAsAnEmptyBlock) {
  const HRSRC resource = FindResourceW(0, MAKEINTRESOURCEW(7), u"TESTDATA");
  ASSERT_NE(resource, 0u);
  EXPECT_EQ(SizeofResource(0, resource), 0u);
  EXPECT_NE(LoadResource(0, resource), 0u);
}

TEST(ProgramResources, BadArgumentsFindNothing) {
  EXPECT_EQ(FindResourceW(0, nullptr, u"TESTDATA"), 0u);
  EXPECT_EQ(FindResourceA(0, "Program", nullptr), 0u);
  EXPECT_EQ(FindResourceW(0x4321, u"Program", u"TESTDATA"), 0u);
  EXPECT_EQ(LoadResource(0, 0x4321), 0u);
  EXPECT_EQ(SizeofResource(0, 0x4321), 0u);
  EXPECT_EQ(LockResource(0), nullptr);
  // A live handle of another kind must not pass for a loaded resource.
  const HGLOBAL block = GlobalAlloc(GHND, 4);
  EXPECT_EQ(LockResource(block), nullptr);
  GlobalFree(block);
}

}  // namespace
