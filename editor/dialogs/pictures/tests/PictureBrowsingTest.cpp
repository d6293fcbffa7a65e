// The picture browser's listing, names and return folder, and where the
// dialogs draw a picture: the preview's fit, the thumbnail's scale, the
// decoding scale of JPEG thumbnails and the text-room check.
#include "editor/dialogs/pictures/PictureBrowsing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/dialogs/pictures/JPEGDlg.h"
#include "editor/dialogs/pictures/ObjectLayoutPage.h"
#include "editor/dialogs/pictures/PictureFitting.h"
#include "editor/dialogs/pictures/tests/TestPictures.h"

namespace vxedit {
namespace {

namespace fs = std::filesystem;

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(PictureBrowsing, NamesShowInTitleCase) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"my photo.bmp", "My Photo.bmp"}, {"a.BMP", "A.bmp"}, {"TWO  SPACES.Bmp", "Two  Spaces.bmp"},
               {" lead.bmp", " Lead.bmp"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(TitleCase(c.name), c.shown) << c.name;
}

TEST(PictureBrowsing, ListsPlainVisibleFilesOfTheExtensionsInOrder) {
  const TTempFolder folder("browse-list");
  for (const char* name : {"my photo.bmp", "a.BMP", "b.jpeg", "c.JPG", "z.jpg", ".hidden.bmp", "notes.txt", "bmp"})
    Touch(folder / name);
  fs::create_directories(folder / "folder.bmp");
  fs::create_directories(folder / "Sub");
  fs::create_directories(folder / ".secret");
  EXPECT_EQ(PictureFiles(folder.Path(), {".bmp"}), (std::vector<std::string>{"a.BMP", "my photo.bmp"}));
  EXPECT_EQ(PictureFiles(folder.Path(), {".jpg", ".jpeg"}), (std::vector<std::string>{"c.JPG", "z.jpg", "b.jpeg"}));
  EXPECT_EQ(SubFolders(folder.Path()), (std::vector<std::string>{"folder.bmp", "Sub"}));
  EXPECT_TRUE(HasSubFolders(folder.Path()));
  EXPECT_FALSE(HasSubFolders(folder / "Sub"));
  EXPECT_TRUE(PictureFiles(folder / "missing", {".bmp"}).empty());
  EXPECT_TRUE(SubFolders(folder / "missing").empty());
}

TEST(PictureBrowsing, ADeletedFolderGivesItsNearestExistingParent) {
  const TTempFolder folder("browse-nearest");
  fs::create_directories(folder / "kept/gone/deeper");
  fs::remove_all(folder / "kept/gone");
  EXPECT_EQ(NearestExistingFolder(folder / "kept/gone/deeper", "/data"), folder / "kept");
  EXPECT_EQ(NearestExistingFolder(folder / "kept", "/data"), folder / "kept");
  EXPECT_EQ(NearestExistingFolder(folder / "kept/", "/data"), folder / "kept");
  EXPECT_EQ(NearestExistingFolder("relative/path", "/data"), "/data");
  EXPECT_EQ(NearestExistingFolder("", "/data"), "/data");
}

TEST(PictureFitting, ThePreviewShrinksOnlyWhatDoesNotFitAndCentresIt) {
  const struct {
    int w, h;
    RECT expected;
  } cases[] = {
      {1024, 768, {0, 18, 149, 130}},  // width first: 111.75 rounds to 112
      {100, 400, {56, 0, 93, 149}},    // portrait: 37.25 rounds to 37
      {320, 200, {0, 28, 149, 121}},   // 93.125
      {149, 149, {0, 0, 149, 149}},    // fits exactly
      {40, 20, {54, 64, 94, 84}},      // small: unchanged, centred
      {300, 2, {0, 74, 149, 75}},      // 0.99 rounds to 1
      {0, 10, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const RECT r = FitIntoArea(c.w, c.h, 149, 149);
    EXPECT_EQ(r.left, c.expected.left) << c.w << "x" << c.h;
    EXPECT_EQ(r.top, c.expected.top) << c.w << "x" << c.h;
    EXPECT_EQ(r.right, c.expected.right) << c.w << "x" << c.h;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.w << "x" << c.h;
  }
}

TEST(PictureFitting, AThumbnailScalesUpOrDownIntoItsBox) {
  const struct {
    int w, h;
    int width, height;
  } cases[] = {
      {1024, 768, 59, 44},  // wider than high, but the full width would be too high
      {640, 200, 64, 20},   // wide: full width
      {16, 8, 64, 32},      // small pictures grow too
      {100, 400, 11, 44},   // tall: full height
      {50, 50, 44, 44},     // square counts as not wider
      {5, 400, 1, 44},      // 0.55 rounds to 1
  };
  for (const auto& c : cases) {
    const RECT r = ScaleIntoBox(c.w, c.h, 64, 44);
    EXPECT_EQ(r.right - r.left, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(r.bottom - r.top, c.height) << c.w << "x" << c.h;
    EXPECT_EQ(r.left, (64 - c.width) / 2) << c.w << "x" << c.h;
    EXPECT_EQ(r.top, (44 - c.height) / 2) << c.w << "x" << c.h;
  }
}

TEST(PictureFitting, JpegThumbnailsDecodeAtTheSmallestScaleThatCoversTheBox) {
  const struct {
    int w, h, denom;
  } cases[] = {{4000, 3000, 8}, {512, 352, 8}, {511, 352, 4}, {256, 176, 4}, {200, 100, 2}, {64, 44, 1}, {10, 10, 1}};
  for (const auto& c : cases) EXPECT_EQ(ThumbnailScaleDenom(c.w, c.h, {64, 44}), c.denom) << c.w << "x" << c.h;
}

TEST(PictureFitting, TextRoomIsComparedInPixelsWithoutRounding) {
  // A 624-pixel text area at 96 dpi with 2-point distances (2.67 pixels
  // each) leaves more than 48 pixels beside objects up to 570 pixels.
  const struct {
    int objectWidth;
    bool room;
  } cases[] = {{0, true}, {570, true}, {571, false}, {600, false}};
  for (const auto& c : cases) EXPECT_EQ(ObjectLeavesTextRoom(2, 2, c.objectWidth, 624, 96), c.room) << c.objectWidth;
  EXPECT_TRUE(ObjectLeavesTextRoom(200, 200, 0, 624, 96));
  EXPECT_FALSE(ObjectLeavesTextRoom(250, 250, 0, 624, 96));
  EXPECT_TRUE(ObjectLeavesTextRoom(0, 0, 575, 624, 96));
  EXPECT_FALSE(ObjectLeavesTextRoom(0, 0, 576, 624, 96));
}

}  // namespace
}  // namespace vxedit
