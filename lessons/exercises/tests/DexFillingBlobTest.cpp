/*
 * Checks the byte layout of the picture fill-in blob and the reader's answer to damaged ones.
 * WriteDexFilling turns a small picture, a font size and three items into bytes, and
 * ReadDexFilling turns them back into a content object. The tests patch copies of that sound blob
 * at fixed offsets: a 23-byte header, then the picture, then the items. A refused read must give
 * the right result, name the check that stopped it and leave the caller's content as it was.
 */
#include "lessons/exercises/picture/DexFillingBlob.h"

#include <gtest/gtest.h>

#include "graphics/exports/DibObjectExports.h"
#include "platform/base/ByteOrder.h"
#include "platform/gdi/regions/Region.h"
#include "testsupport/lessons/BlockCuts.h"

namespace {

std::unique_ptr<TDibBaseObj> SmallPicture() {
  std::unique_ptr<TDibBaseObj> picture(CreateDibObject(24));
  dibSetAttributes(picture.get(), 10, 8);
  dibBar(picture.get(), 0, 0, 9, 7, RGB(200, 210, 220));
  return picture;
}

// A text is stored with its closing zero, two bytes a character, and an empty one takes no bytes.
// The first has 13 characters, so (13 + 1) * 2 = 28 bytes follow its 23-byte record, and T2 takes
// (2 + 1) * 2 = 6.
const std::vector<TDexFieldRecord> kItems = {
    {FIELD_KIND_EDIT, {10, 10, 59, 29}, FIELD_FLAG_CENTER, u"went\\has gone"},
    {FIELD_KIND_HOTREGION, {0, 0, 5, 5}, 0x100, u""},
    {FIELD_KIND_CHECK, {1, 2, 3, 4}, 0, u"T2"},
};

std::vector<BYTE> FillingBlob() { return WriteDexFilling(SmallPicture().get(), 14, kItems); }

}  // namespace

TEST(DexFillingBlob, ThreeItemsRoundTripWithTheHeaderAsStored) {
  const std::vector<BYTE> bytes = FillingBlob();
  ASSERT_FALSE(bytes.empty());
  // The signature ends in a zero within its six bytes, which lets it be read as a C string; the
  // total size follows at offset 6.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "WPNDF");
  EXPECT_EQ(le::Get32(bytes.data() + 6), bytes.size());
  const std::uint32_t dexSize = le::Get32(bytes.data() + 10);
  EXPECT_EQ(le::Get16(bytes.data() + 14), 3u);
  EXPECT_EQ(bytes[16], 0);
  EXPECT_EQ(le::Get16(bytes.data() + 17), 14u);
  EXPECT_EQ(le::Get32(bytes.data() + 19), 0u);
  // 23 + picture + (23 + 28) + 23 + (23 + 6)
  EXPECT_EQ(bytes.size(), 23 + dexSize + 51 + 23 + 29);

  TDexFillingContent content;
  ASSERT_EQ(ReadDexFilling(bytes.data(), bytes.size(), content), TBlobResult::Ok);
  EXPECT_EQ(content.FontSize, 14);
  ASSERT_NE(content.Picture, nullptr);
  EXPECT_EQ(dibGetHeight(content.Picture.get()), 8);
  ASSERT_EQ(content.Items.size(), 3u);
  for (size_t i = 0; i < kItems.size(); ++i) {
    EXPECT_EQ(content.Items[i].Kind, kItems[i].Kind);
    EXPECT_TRUE(EqualRect(&content.Items[i].Rect, &kItems[i].Rect));
    EXPECT_EQ(content.Items[i].Flags, kItems[i].Flags);
    EXPECT_EQ(content.Items[i].Text, kItems[i].Text);
  }
}

TEST(DexFillingBlob, RefusedBlobsLeaveTheContentAlone) {
  const std::vector<BYTE> good = FillingBlob();
  std::vector<BYTE> signature = good;
  // Changes the fifth letter of the signature and leaves the sizes as they were.
  signature[4] = 'G';
  std::vector<BYTE> moreItems = good;
  // Claims a fourth item while the bytes end after the third.
  le::Put16(moreItems.data() + 14, 4);
  std::vector<BYTE> longText = good;
  // The first item's text byte count, past the end of the blob.
  const std::uint32_t firstItem = 23 + le::Get32(good.data() + 10);
  // The text's byte count is the last two bytes of the 23-byte item record, hence offset 21.
  le::Put16(longText.data() + firstItem + 21, 0xFFF0);
  std::vector<BYTE> picture = good;
  picture[23 + 2] ^= 0xFF;
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    TBlobResult result;
  } cases[] = {
      {"empty", {}, TBlobResult::Truncated},
      {"short header", {good.begin(), good.begin() + 22}, TBlobResult::Truncated},
      {"header only", {good.begin(), good.begin() + 23}, TBlobResult::BadPicture},
      {"wrong signature", signature, TBlobResult::WrongSignature},
      {"count beyond the blob", moreItems, TBlobResult::Truncated},
      {"text beyond the blob", longText, TBlobResult::Truncated},
      {"last text cut", {good.begin(), good.end() - 1}, TBlobResult::Truncated},
      {"picture damaged", picture, TBlobResult::BadPicture},
  };
  for (const Case& c : cases) {
    TDexFillingContent content;
    // A value set beforehand shows that a refused read does not write even the font size, which
    // stands in the header ahead of the damaged parts.
    content.FontSize = 9;
    EXPECT_EQ(ReadDexFilling(c.bytes.data(), c.bytes.size(), content), c.result) << c.name;
    EXPECT_EQ(content.FontSize, 9) << c.name;
    EXPECT_EQ(content.Picture, nullptr) << c.name;
  }
}

TEST(DexFillingBlob, ARefusedBlobNamesItsCheck) {
  const std::vector<BYTE> good = FillingBlob();
  std::vector<BYTE> signature = good;
  signature[4] = 'G';
  std::vector<BYTE> picture = good;
  picture[23 + 2] ^= 0xFF;
  std::vector<BYTE> moreItems = good;
  le::Put16(moreItems.data() + 14, 4);
  using enum TBlobGuard;
  ExpectRefusalsNamed<TBlobGuard>(
      {
          {"sound", good, None},
          {"empty", {}, Header},
          {"short header", {good.begin(), good.begin() + 22}, Header},
          {"signature", signature, Signature},
          {"picture", picture, Picture},
          {"an item more than the blob holds", moreItems, Cut},
          {"last text cut", {good.begin(), good.end() - 1}, Cut},
      },
      [](const BYTE* bytes, SIZE_T size) {
        TDexFillingContent content;
        ReadDexFilling(bytes, size, content);
      });
  // A null handle is refused by ReadGlobalBlob itself: the callback would say Ok, yet the result
  // is Truncated and the refusal is recorded under Header.
  EXPECT_EQ(ReadGlobalBlob(0, [](const BYTE*, SIZE_T) { return TBlobResult::Ok; }), TBlobResult::Truncated);
  EXPECT_EQ(LastRefusal<TBlobGuard>(), Header);
}

TEST(DexFillingBlob, EveryCutAndEveryFlippedByteIsSafe) {
  const std::vector<BYTE> good = FillingBlob();
  ExpectCutsRefusedAndFlipsSafe(good, [](const BYTE* bytes, SIZE_T size) {
    // Each call reads into a fresh content, so nothing from one altered blob carries over to the
    // next.
    TDexFillingContent content;
    return ReadDexFilling(bytes, size, content) == TBlobResult::Ok;
  });
}

TEST(DexFillingBlob, TextsThatDoNotFitTheirCountAreRefusedOnSave) {
  const auto picture = SmallPicture();
  // The text's byte count has 16 bits. 32767 characters and the closing zero take 65536 bytes, one
  // more than the count can hold; with one character fewer it is 65534 and the save goes through.
  std::vector<TDexFieldRecord> items = {{FIELD_KIND_EDIT, {}, 0, std::u16string(32767, u'a')}};
  EXPECT_TRUE(WriteDexFilling(picture.get(), 10, items).empty());
  items[0].Text.pop_back();
  EXPECT_FALSE(WriteDexFilling(picture.get(), 10, items).empty());
  // Without a picture there is nothing to save, whatever the items.
  EXPECT_TRUE(WriteDexFilling(nullptr, 10, {}).empty());
}
