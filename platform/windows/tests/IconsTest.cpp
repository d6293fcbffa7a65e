/*
 * Checks icons from both ends: handles that LoadIcon, CreateIconIndirect and DrawIcon pass around,
 * and the two readers that turn raw image and group bytes into an icon or a refusal. The byte
 * vectors at the top are registered as resources of the test program itself, so LoadIcon can look
 * them up by name, while the last test damages copies of the same bytes and hands them straight to
 * the readers. Drawing tests paint on a small memory bitmap of one known colour and read single
 * pixels back, so an untouched pixel shows transparency.
 */
#include "platform/windows/resources/Icons.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/modules/Modules.h"
#include "platform/modules/Resources.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/resources/IconArt.h"

namespace {

using vxwin::IconArt;
using vxwin::IconColor;

// Icon resources of the test program: a sound one, one cut short by a
// byte, one of garbage, a group of garbage and a group naming no image.
const std::vector<BYTE> kImage = vxwin::IconImageBytes({IconColor::kGreen, IconColor::kBlack, 'K'});
const std::vector<BYTE> kGroup = vxwin::IconGroupBytes(201, DWORD(kImage.size()));
// The group is given the same shortened length that image 202 is registered with below, so the two
// lengths agree and only the image data is too short.
const std::vector<BYTE> kShortGroup = vxwin::IconGroupBytes(202, DWORD(kImage.size() - 1));
const std::vector<BYTE> kGarbageGroup = vxwin::IconGroupBytes(203, 40);
const std::vector<BYTE> kLostGroup = vxwin::IconGroupBytes(299, DWORD(kImage.size()));
constexpr BYTE kGarbage[] = "not an icon, just forty bytes of text....";

// These registrations use the data pointers and sizes of the vectors above, so they must stay
// below them: objects of one source file are initialised in the order of their definitions.
MODULE_RESOURCE(kImageResource, vxwin::kIconResourceType, 201, kImage.data(), DWORD(kImage.size()));
MODULE_RESOURCE(kShortImageResource, vxwin::kIconResourceType, 202, kImage.data(), DWORD(kImage.size() - 1));
// The length is given as 40 because the array is longer; it also holds a terminating null.
MODULE_RESOURCE(kGarbageImageResource, vxwin::kIconResourceType, 203, kGarbage, 40);
MODULE_RESOURCE(kGroupResource, vxwin::kIconGroupResourceType, u"GOODICON", kGroup.data(),
                DWORD(kGroup.size()));
MODULE_RESOURCE(kShortGroupResource, vxwin::kIconGroupResourceType, u"SHORTICON", kShortGroup.data(),
                DWORD(kShortGroup.size()));
MODULE_RESOURCE(kGarbageGroupResource, vxwin::kIconGroupResourceType, u"GARBAGEICON", kGarbageGroup.data(),
                DWORD(kGarbageGroup.size()));
MODULE_RESOURCE(kBadGroupResource, vxwin::kIconGroupResourceType, u"BADGROUP", kGarbage, 40);
MODULE_RESOURCE(kLostGroupResource, vxwin::kIconGroupResourceType, u"LOSTICON", kLostGroup.data(),
                DWORD(kLostGroup.size()));

// A colour that none of the icons tested here uses, so a pixel that still has it was not painted.
constexpr COLORREF kBackground = RGB(0, 99, 0);

// A 64 x 64 memory DC filled with kBackground.
class IconCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(0);
    // Created without pixel data, so its contents are not defined until the FillRect below.
    bitmap_ = CreateBitmap(64, 64, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    const HBRUSH brush = CreateSolidBrush(kBackground);
    // FillRect leaves out the right and bottom edges, so 64 covers pixels 0 to 63.
    const RECT all{0, 0, 64, 64};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  void TearDown() override {
    // The bitmap must leave the DC before it is deleted, since GDI does not delete a bitmap that
    // is still selected.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) { return GetPixel(dc_, x, y); }
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

// In the pictures of IconArt (0, 0) lies outside, (16, 4) on the face and
// `stroke` on the letter.
struct StandardCase {
  LPCWSTR name;
  COLORREF face;
  COLORREF ink;
  // Relative to the icon's top left corner; the test adds the drawing position.
  POINT stroke;
};

TEST_F(IconCanvas, StandardIconsAreSharedAndDrawnOverWhatIsThere) {
  const StandardCase cases[] = {{IDI_ERROR, RGB(255, 0, 0), RGB(255, 255, 255), {8, 5}},
                                {IDI_WARNING, RGB(255, 255, 0), RGB(0, 0, 0), {14, 5}},
                                {IDI_APPLICATION, RGB(192, 192, 192), RGB(0, 0, 0), {8, 8}},
                                {IDI_WINLOGO, RGB(0, 128, 128), RGB(255, 255, 255), {8, 5}}};
  for (const StandardCase& c : cases) {
    const HICON icon = LoadIconW(0, c.name);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(LoadIconW(0, c.name), icon);
    EXPECT_FALSE(DestroyIcon(icon)) << "loaded icons live on";
    // Drawn away from the origin to show that the position is honoured: the stroke {8, 5} of
    // IDI_ERROR is read at (18, 25). Each round paints over the last one in the same place, and
    // the corner stays background throughout.
    ASSERT_TRUE(DrawIcon(dc_, 10, 20, icon));
    EXPECT_EQ(At(10, 20), kBackground);
    EXPECT_EQ(At(10 + 16, 20 + 4), c.face);
    EXPECT_EQ(At(10 + c.stroke.x, 20 + c.stroke.y), c.ink);
  }
  EXPECT_EQ(LoadIconW(0, IDI_HAND), LoadIconW(0, IDI_ERROR));
  EXPECT_NE(LoadIconW(0, IDI_QUESTION), 0u);
  EXPECT_NE(LoadIconA(0, MAKEINTRESOURCEA(32516)), 0u);
  EXPECT_EQ(LoadIconW(0, MAKEINTRESOURCEW(32600)), 0u);
  EXPECT_EQ(LoadIconW(0, u"GOODICON"), 0u) << "module 0 holds only the standard icons";
}

TEST_F(IconCanvas, IconsFromBitmapsKeepTheirOwnCopiesAndScale) {
  // 2 x 2: the left column transparent, the right one red.
  const BYTE maskRows[] = {0x80, 0, 0x80, 0};
  // Pixels are stored as 0xRRGGBB, the reverse of a COLORREF, so 0xFF0000 is red here.
  const DWORD colorRows[] = {0, 0xFF0000, 0, 0xFF0000};
  ICONINFO info;
  info.hbmMask = CreateBitmap(2, 2, 1, 1, maskRows);
  info.hbmColor = CreateBitmap(2, 2, 1, 32, colorRows);
  const HICON icon = CreateIconIndirect(&info);
  // Both sources go before the first drawing, so the icon can only be drawn from copies.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  ASSERT_NE(icon, 0u);

  // Each source pixel becomes a 4 x 4 block: columns 0 to 3 are transparent, 4 to 7 red, and
  // column 8 is already outside.
  ASSERT_TRUE(DrawIconEx(dc_, 0, 0, icon, 8, 8, 0, 0, DI_NORMAL));
  EXPECT_EQ(At(3, 7), kBackground);
  EXPECT_EQ(At(4, 0), RGB(255, 0, 0));
  EXPECT_EQ(At(8, 0), kBackground);
  // Zero sizes without DI_DEFAULTSIZE mean the icon's own 2 x 2.
  ASSERT_TRUE(DrawIconEx(dc_, 20, 0, icon, 0, 0, 0, 0, DI_IMAGE));
  EXPECT_EQ(At(20, 0), RGB(0, 0, 0)) << "the picture alone, without its mask";
  // With DI_DEFAULTSIZE zero sizes mean the system icon size of 32, so (61, 31) is the last pixel
  // of the red half.
  ASSERT_TRUE(DrawIconEx(dc_, 30, 0, icon, 0, 0, 0, 0, DI_NORMAL | DI_DEFAULTSIZE));
  EXPECT_EQ(At(30 + 31, 31), RGB(255, 0, 0));

  ICONINFO copy;
  // GetIconInfo makes new bitmaps that the caller owns, hence the two deletions below.
  ASSERT_TRUE(GetIconInfo(icon, &copy));
  // The hot spot of an icon is its centre: 2 / 2 = 1.
  EXPECT_EQ(copy.xHotspot, 1u);
  BITMAP b;
  ASSERT_NE(GetObjectW(copy.hbmColor, sizeof b, &b), 0);
  EXPECT_EQ(b.bmWidth, 2);
  EXPECT_NE(copy.hbmMask, info.hbmMask);
  DeleteObject(copy.hbmMask);
  DeleteObject(copy.hbmColor);

  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(dc_, 0, 0, icon));
  EXPECT_FALSE(GetIconInfo(icon, &copy));
}

TEST(Icons, CreateIconIndirectWantsTwoBitmapsOfOneSize) {
  ICONINFO info;
  info.hbmMask = CreateBitmap(2, 2, 1, 1, nullptr);
  EXPECT_EQ(CreateIconIndirect(&info), 0u);
  // Only the width differs from the mask, 3 against 2.
  info.hbmColor = CreateBitmap(3, 2, 1, 32, nullptr);
  EXPECT_EQ(CreateIconIndirect(&info), 0u);
  EXPECT_EQ(CreateIconIndirect(nullptr), 0u);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
}

TEST_F(IconCanvas, ModuleIconsComeFromTheirGroupAndImageResources) {
  const HMODULE program = ThisModule();
  // Names match whatever their case, and the narrow and wide calls must yield one shared handle.
  const HICON icon = LoadIconA(program, "goodicon");
  ASSERT_NE(icon, 0u);
  EXPECT_EQ(LoadIconW(program, u"GOODICON"), icon);
  ASSERT_TRUE(DrawIcon(dc_, 0, 0, icon));
  EXPECT_EQ(At(0, 0), kBackground);
  EXPECT_EQ(At(16, 4), RGB(0, 255, 0));
  EXPECT_EQ(At(8, 5), RGB(0, 0, 0));
  EXPECT_EQ(At(16, 1), RGB(0, 0, 0)) << "the rim";

  // The last name has no group at all; the others do have one, and fail on what it holds or on the
  // image it names.
  for (const char* name : {"SHORTICON", "GARBAGEICON", "BADGROUP", "LOSTICON", "NOSUCHICON"})
    EXPECT_EQ(LoadIconA(program, name), 0u) << name;
}

// Each check of the two readers, by a field of a sound image or group set
// to what the check refuses.
TEST(Icons, ARefusedImageOrGroupNamesItsCheck) {
  using enum vxwin::TIconGuard;
  // Returns a copy of the sound image with one little-endian field of two or four bytes replaced
  // at a byte offset, so each case breaks a single thing.
  const auto image = [](std::size_t at, DWORD value, std::size_t width) {
    std::vector<BYTE> bytes = kImage;
    if (width == 4) le::Put32(&bytes[at], value);
    if (width == 2) le::Put16(&bytes[at], WORD(value));
    return bytes;
  };
  // The offsets are those of a BITMAPINFOHEADER: 0 size, 4 width, 8 height, 12 planes, 14 bits a
  // pixel, 16 compression, 32 colours used. The header takes 40 bytes, so 39 is one too few. The
  // height counts picture and mask together, which is why an odd one is refused.
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    vxwin::TIconGuard guard;
  } images[] = {
      {"sound", kImage, None},
      {"header cut", {kImage.begin(), kImage.begin() + 39}, Cut},
      {"header size 12", image(0, 12, 4), Header},
      {"header size past the end", image(0, DWORD(kImage.size()), 4), Cut},
      {"no width", image(4, 0, 4), Size},
      {"257 wide", image(4, 257, 4), Size},
      {"odd height", image(8, 65, 4), Size},
      {"two planes", image(12, 2, 2), Format},
      {"16 bits a pixel", image(14, 16, 2), Format},
      {"compressed", image(16, 2, 4), Format},
      {"17 of 16 colours", image(32, 17, 4), Colors},
      {"mask cut by a byte", {kImage.begin(), kImage.end() - 1}, Cut},
  };
  for (const auto& c : images) {
    const HICON icon = vxwin::IconFromImage(c.bytes.data(), DWORD(c.bytes.size()));
    EXPECT_EQ(icon != 0, c.guard == None) << c.name;
    EXPECT_EQ(LastRefusal<vxwin::TIconGuard>(), c.guard) << c.name;
    DestroyIcon(icon);
  }
  std::vector<BYTE> reserved = kGroup, moreEntries = kGroup;
  le::Put16(&reserved[0], 1);
  // The count now promises two entries while the bytes still hold one.
  le::Put16(&moreEntries[4], 2);
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    WORD type;
    vxwin::TIconGuard guard;
  } groups[] = {
      {"sound", kGroup, vxwin::kIconGroup, None},
      {"reserved word set", reserved, vxwin::kIconGroup, Group},
      {"read as a cursor group", kGroup, vxwin::kCursorGroup, Group},
      {"count cut", {kGroup.begin(), kGroup.begin() + 5}, vxwin::kIconGroup, Cut},
      {"two entries, one there", moreEntries, vxwin::kIconGroup, Cut},
  };
  for (const auto& c : groups) {
    const WORD id = vxwin::NearestGroupImage(c.bytes.data(), DWORD(c.bytes.size()), c.type);
    EXPECT_EQ(id, c.guard == None ? 201 : 0) << c.name;
    // The last image case was refused as Cut, so the sound group also shows that an earlier
    // refusal is not carried over.
    EXPECT_EQ(LastRefusal<vxwin::TIconGuard>(), c.guard) << c.name;
  }
}

}  // namespace
