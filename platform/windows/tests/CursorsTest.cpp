/*
 * Builds cursor images and the groups that name them, registers sound and damaged pairs as module
 * resources, and checks which ones load. A group is found by name, and the id in its entry leads
 * to the image, so a failure in either resource must give no cursor. The second test sets a loaded
 * cursor with a recording back end in place and then reads back its size, hot spot and pixels.
 */
#include "platform/windows/resources/Cursors.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/modules/Modules.h"
#include "platform/modules/Resources.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/resources/IconArt.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace cursors {

using vxwin::IconColor;

// An RT_CURSOR image: the hot spot, then the picture of an icon image.
std::vector<BYTE> CursorImage(WORD x, WORD y) {
  std::vector<BYTE> bytes(4);
  le::Put16(bytes.data(), x);
  le::Put16(bytes.data() + 2, y);
  const std::vector<BYTE> picture = vxwin::IconImageBytes({IconColor::kGreen, IconColor::kBlack, 'K'});
  bytes.insert(bytes.end(), picture.begin(), picture.end());
  return bytes;
}

// A cursor group naming 32 x 32 images of 4 bits: {width, height * 2,
// planes, bits, size, id} each.
std::vector<BYTE> CursorGroup(std::vector<WORD> ids, WORD count) {
  // Six header bytes, then 14 per entry. `count` is passed apart from the ids so that a group can
  // claim more entries than it holds.
  std::vector<BYTE> bytes(6 + 14 * ids.size());
  le::Put16(bytes.data() + 2, 2);
  le::Put16(bytes.data() + 4, count);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    BYTE* entry = bytes.data() + 6 + 14 * i;
    le::Put16(entry, 32);
    // The stored height covers the colour picture and the mask below it, so 32 rows are written as
    // 64.
    le::Put16(entry + 2, 64);
    le::Put16(entry + 4, 1);
    le::Put16(entry + 6, 4);
    // The size is left 0 even in the group that loads, so the loader must not depend on it.
    le::Put32(entry + 8, 0);
    le::Put16(entry + 12, ids[i]);
  }
  return bytes;
}

const std::vector<BYTE> kImage = CursorImage(3, 30);
// Rows run from 0 to 31, so a hot spot at y = 32 lies just outside the picture, while 30 above is
// inside.
const std::vector<BYTE> kFarHotSpot = CursorImage(3, 32);
const std::vector<BYTE> kGroup = CursorGroup({301}, 1);
const std::vector<BYTE> kShortImageGroup = CursorGroup({302}, 1);
const std::vector<BYTE> kGarbageImageGroup = CursorGroup({303}, 1);
const std::vector<BYTE> kFarGroup = CursorGroup({304}, 1);
// No image is registered as 399, so this group leads nowhere.
const std::vector<BYTE> kLostGroup = CursorGroup({399}, 1);
// Two entries need 6 + 28 = 34 bytes, but the group has 20.
const std::vector<BYTE> kCountedTooMany = CursorGroup({301}, 2);
constexpr BYTE kGarbage[] = "not a cursor, just forty bytes of text..";

MODULE_RESOURCE(kImageResource, vxwin::kCursorResourceType, 301, kImage.data(), DWORD(kImage.size()));
MODULE_RESOURCE(kShortImageResource, vxwin::kCursorResourceType, 302, kImage.data(),
                DWORD(kImage.size() - 1));
MODULE_RESOURCE(kGarbageImageResource, vxwin::kCursorResourceType, 303, kGarbage, 40);
MODULE_RESOURCE(kFarImageResource, vxwin::kCursorResourceType, 304, kFarHotSpot.data(),
                DWORD(kFarHotSpot.size()));
MODULE_RESOURCE(kGroupResource, vxwin::kCursorGroupResourceType, u"GOODCURSOR", kGroup.data(),
                DWORD(kGroup.size()));
MODULE_RESOURCE(kShortGroupResource, vxwin::kCursorGroupResourceType, u"SHORTCURSOR", kShortImageGroup.data(),
                DWORD(kShortImageGroup.size()));
MODULE_RESOURCE(kGarbageGroupResource, vxwin::kCursorGroupResourceType, u"GARBAGECURSOR",
                kGarbageImageGroup.data(), DWORD(kGarbageImageGroup.size()));
MODULE_RESOURCE(kFarGroupResource, vxwin::kCursorGroupResourceType, u"FARCURSOR", kFarGroup.data(),
                DWORD(kFarGroup.size()));
MODULE_RESOURCE(kLostGroupResource, vxwin::kCursorGroupResourceType, u"LOSTCURSOR", kLostGroup.data(),
                DWORD(kLostGroup.size()));
MODULE_RESOURCE(kTooManyResource, vxwin::kCursorGroupResourceType, u"TOOMANYCURSOR", kCountedTooMany.data(),
                DWORD(kCountedTooMany.size()));
MODULE_RESOURCE(kBadGroupResource, vxwin::kCursorGroupResourceType, u"BADGROUP", kGarbage, 40);
// Five bytes end inside the six-byte group header.
MODULE_RESOURCE(kCutGroupResource, vxwin::kCursorGroupResourceType, u"CUTGROUP", kGroup.data(), 5);

// Remembers the cursors it was told of.
class CursorRecorder final : public vxwin::BackEnd {
 public:
  // Keeps each handle in call order, so a missing or repeated notice shows up in the comparison.
  void CursorChanged(HCURSOR cursor, bool) override { told.push_back(cursor); }
  std::vector<HCURSOR> told;
};

TEST(Cursors, ModuleCursorsComeFromTheirGroupAndImageResources) {
  const HMODULE program = ThisModule();
  const HCURSOR cursor = LoadCursorA(program, "goodcursor");
  ASSERT_NE(cursor, 0u);
  // A second load gives the same handle, whatever the case of the name or the width of its
  // characters.
  EXPECT_EQ(LoadCursorW(program, u"GOODCURSOR"), cursor);
  EXPECT_EQ(vxwin::StandardCursorId(cursor), 0);
  EXPECT_EQ(LoadCursorW(0, u"GOODCURSOR"), 0u) << "module 0 holds only the standard cursors";

  EXPECT_FALSE(DestroyCursor(cursor)) << "loaded cursors live on";

  // A cursor made straight from image bytes belongs to the caller, unlike a loaded one, and can be
  // destroyed once.
  const HCURSOR made = vxwin::CursorFromImage(kImage.data(), DWORD(kImage.size()));
  ASSERT_NE(made, 0u);
  EXPECT_TRUE(DestroyCursor(made));
  EXPECT_FALSE(DestroyCursor(made));
  // Three bytes cannot hold even the four-byte hot spot.
  EXPECT_EQ(vxwin::CursorFromImage(kImage.data(), 3), 0u);
  EXPECT_EQ(vxwin::CursorFromImage(nullptr, 0), 0u);

  for (const char* name : {"NOSUCHCURSOR", "SHORTCURSOR", "GARBAGECURSOR", "FARCURSOR", "LOSTCURSOR",
                           "TOOMANYCURSOR", "BADGROUP", "CUTGROUP"})
    EXPECT_EQ(LoadCursorA(program, name), 0u) << name;
}

TEST(Cursors, TheBackEndIsToldTheShapeAndHotSpot) {
  const HCURSOR cursor = LoadCursorW(ThisModule(), u"GOODCURSOR");
  CursorRecorder recorder;
  vxwin::SetBackEnd(&recorder);
  const HCURSOR old = SetCursor(cursor);
  // The recorder is a local object, so it is taken out as soon as the one call of interest is
  // over.
  vxwin::SetBackEnd(nullptr);
  ASSERT_EQ(recorder.told, std::vector<HCURSOR>{cursor});

  vxwin::CursorShape shape;
  ASSERT_TRUE(vxwin::GetCursorShape(cursor, shape));
  EXPECT_EQ(shape.width, 32);
  EXPECT_EQ(shape.height, 32);
  EXPECT_EQ(shape.hotSpot.x, 3);
  EXPECT_EQ(shape.hotSpot.y, 30);
  ASSERT_EQ(shape.pixels.size(), 32u * 32u);
  EXPECT_EQ(shape.pixels[0], 0u) << "transparent outside the face";
  // Row 4, column 16 of a 32-pixel-wide picture is index 144. The top byte is the opacity, so this
  // is solid green and the 0 above is fully transparent.
  EXPECT_EQ(shape.pixels[4 * 32 + 16], 0xFF00FF00u);
  EXPECT_FALSE(vxwin::GetCursorShape(LoadCursorW(0, IDC_ARROW), shape)) << "standard shapes have no picture";
  EXPECT_FALSE(vxwin::GetCursorShape(HCURSOR(99999), shape));
  // The current cursor is shared by the whole process, so the earlier one is put back.
  SetCursor(old);
}

}  // namespace cursors
}  // namespace
