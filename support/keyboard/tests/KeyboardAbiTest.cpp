// Both builds of the keyboard library, loaded as other libraries load them
// and called only through their exports.
#include <gtest/gtest.h>

#include <string>

#include "Modules.h"
#include "Resources.h"

namespace {

struct Build {
  const char* path;
  const char16_t* internalName;
  const char* testName;
};

void PrintTo(const Build& build, std::ostream* out) { *out << build.testName; }

class KeyboardLibrary : public testing::TestWithParam<Build> {
 protected:
  void SetUp() override { ASSERT_NE(module_, 0u) << GetParam().path; }
  void TearDown() override { FreeLibrary(module_); }

  template <typename Function>
  Function Export(const char* name) {
    FARPROC address = GetProcAddress(module_, name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<Function>(address);
  }

  HMODULE module_ = LoadLibraryA(GetParam().path);
};

using CharFunction = BYTE (*)(BYTE);
using StringFunction = char* (*)(char*);
using ComposeFunction = BYTE (*)(BYTE, BYTE);

TEST_P(KeyboardLibrary, CallsEachCharacterExportByName) {
  EXPECT_EQ(Export<CharFunction>("VUpcase")(0xbe), 0x5f);
  EXPECT_EQ(Export<CharFunction>("VLowcase")(0x23), 0xbd);
  EXPECT_EQ(Export<CharFunction>("IUpCase")(0xe9), 0xc9);
  EXPECT_EQ(Export<CharFunction>("ILowCase")(0xc9), 0xe9);
  EXPECT_EQ(Export<ComposeFunction>("VChar")(6, 0x61), 0xdd);
  EXPECT_EQ(Export<ComposeFunction>("IntChar")(9, 0x44), 0xd0);
  EXPECT_EQ(Export<WCHAR (*)(BYTE)>("VietUnicode")(0xbd), 0x0111);

  char text[] = "ab";
  EXPECT_STREQ(Export<StringFunction>("StrVUpper")(text), "AB");
  EXPECT_STREQ(Export<StringFunction>("StrVLower")(text), "ab");
  EXPECT_STREQ(Export<StringFunction>("StrIUpper")(text), "AB");
  EXPECT_STREQ(Export<StringFunction>("StrILower")(text), "ab");

  Export<void (*)(DWORD, const char*, const char*)>("SetVietCharOfNumber")(9, "x", "y");
  EXPECT_EQ(Export<ComposeFunction>("VChar")(9, 'x'), 'y');
}

TEST_P(KeyboardLibrary, OrdinalsMatchTheNames) {
  const char* names[] = {"VUpcase",   "VLowcase",  "VChar",     "IntChar",     "StrVLower",
                         "StrVUpper", "ILowCase",  "IUpCase",   "StrILower",   "StrIUpper",
                         "VietUnicode", "SetVietCharOfNumber"};
  WORD ordinal = 4;
  for (const char* name : names) {
    EXPECT_EQ(GetProcAddress(module_, reinterpret_cast<const char*>(std::uintptr_t(ordinal++))),
              GetProcAddress(module_, name))
        << name;
  }
}

TEST_P(KeyboardLibrary, CarriesItsOwnVersionInformation) {
  const HRSRC version = FindResourceW(module_, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));
  ASSERT_NE(version, 0u);
  const auto* text = static_cast<const char16_t*>(LockResource(LoadResource(module_, version)));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"InternalName=" + std::u16string(GetParam().internalName));
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, KeyboardLibrary,
                         testing::Values(Build{QXSYSTEM_PATH, u"QXSystem", "QXSystem"},
                                         Build{KRSYSTEM_PATH, u"KRSystem", "KRSystem"}),
                         [](const testing::TestParamInfo<Build>& info) { return info.param.testName; });

}  // namespace
