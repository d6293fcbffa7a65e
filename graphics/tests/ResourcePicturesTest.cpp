#include <gtest/gtest.h>

#include <memory>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/ResourcePictures.h"
#include "graphics/tests/FormatTestFiles.h"
#include "platform/modules/Resources.h"

namespace {

// clang-format off
// A raw DEX image of one 24-bit pixel, then the packed DIB.
const BYTE kOnePixelDex[] = {
    0x0A, 0xDE, 0x00, 0x00,  // signature
    0x00, 0x00, 0x01, 0x00,  // version: raw
    68, 0, 0, 0,             // total size
    24, 0,                   // bit count
    44, 0, 0, 0,             // colour block size
    0, 0, 0, 0,              // no alpha block
    24, 0,                   // header size
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,  // size, width, height, planes, depth
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x30, 0x20, 0x10, 0x00};  // blue, green, red, row padding
// The same with a colour block that ends early.
const BYTE kCutDex[] = {
    0x0A, 0xDE, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 68, 0, 0, 0, 24, 0, 44, 0, 0, 0, 0, 0, 0, 0, 24, 0,
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0};
// A packed DIB of one 24-bit pixel, as BITMAP resources hold pictures.
const BYTE kOnePixelDib[] = {
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 2, 3, 0};
// clang-format on

}  // namespace

MODULE_RESOURCE(kDexResource, u"DEXBITMAP", u"ONEPIXEL", kOnePixelDex, sizeof kOnePixelDex);
MODULE_RESOURCE(kCutResource, u"DEXBITMAP", u"CUT", kCutDex, sizeof kCutDex);
MODULE_RESOURCE(kBitmapResource, 2, u"PATTERN", kOnePixelDib, sizeof kOnePixelDib);

namespace {

TEST(ResourcePictures, DexResourceBecomesAnObject) {
  std::unique_ptr<TDibBaseObj> object(LoadDexFromResource(ThisModule(), "OnePixel"));
  ASSERT_NE(dynamic_cast<TDib24Bits*>(object.get()), nullptr);
  EXPECT_EQ(object->Width, 1);
  EXPECT_EQ(object->GetPixelEx(0, 0), RGB(0x10, 0x20, 0x30));
}

TEST(ResourcePictures, UnreadableDexResourceGivesAnEmptyObject) {
  std::unique_ptr<TDibBaseObj> object(LoadDexFromResource(ThisModule(), "CUT"));
  ASSERT_NE(dynamic_cast<TDib24Bits*>(object.get()), nullptr);
  EXPECT_EQ(object->Handle, 0u);
}

TEST(ResourcePictures, NameThatIsNoDexResourceGivesNull) {
  EXPECT_EQ(LoadDexFromResource(ThisModule(), "PATTERN"), nullptr);
  EXPECT_EQ(LoadDexFromResource(ThisModule(), "MISSING"), nullptr);
}

TEST(ResourcePictures, BitmapResourcesAreCopiedIntoBlocks) {
  const std::vector<BYTE> expected(std::begin(kOnePixelDib), std::end(kOnePixelDib));
  const HGLOBAL fixed = LoadResDIB(ThisModule(), "PATTERN");
  EXPECT_EQ(BlockBytes(fixed), expected);
  const HGLOBAL pattern = GetDibPattern("Pattern");
  EXPECT_EQ(BlockBytes(pattern), expected);
  GlobalFree(fixed);
  GlobalFree(pattern);
  EXPECT_EQ(LoadResDIB(ThisModule(), "ONEPIXEL"), 0u);
  EXPECT_EQ(GetDibPattern("MISSING"), 0u);
}

}  // namespace
