// The picture browser's listing, names and return folder, and the decoding
// scale of JPEG thumbnails.
#include "editor/dialogs/pictures/PictureBrowsing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/dialogs/pictures/JPEGDlg.h"
#include "testsupport/TempFolder.h"
#include "testsupport/editor/TestPictures.h"

namespace vxedit {
namespace {

namespace fs = std::filesystem;

// Writes one byte; the temporary stream closes the file at the end of the statement.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// Each word gets a capital and its other letters and the extension become lower case, while
// leading and doubled spaces stay as they are.
TEST(PictureBrowsing, NamesShowInTitleCase) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"my photo.bmp", "My Photo.bmp"},
               {"a.BMP", "A.bmp"},
               {"TWO  SPACES.Bmp", "Two  Spaces.bmp"},
               {" lead.bmp", " Lead.bmp"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(TitleCase(c.name), c.shown) << c.name;
}

TEST(PictureBrowsing, ListsPlainVisibleFilesOfTheExtensionsInOrder) {
  const TTempFolder folder("browse-list");
  for (const char* name :
       {"my photo.bmp", "a.BMP", "b.jpeg", "c.JPG", "z.jpg", ".hidden.bmp", "notes.txt", "bmp"})
    Touch(folder / name);
  fs::create_directories(folder / "folder.bmp");
  fs::create_directories(folder / "Sub");
  fs::create_directories(folder / ".secret");
  // Left out are the dot file, the file named just bmp, which has no extension, and folder.bmp,
  // which is a directory.
  EXPECT_EQ(PictureFiles(folder.Path(), {".bmp"}), (std::vector<std::string>{"a.BMP", "my photo.bmp"}));
  // The order of the extensions comes before the names: both .jpg files precede b.jpeg, and c.JPG
  // matches in spite of its case.
  EXPECT_EQ(PictureFiles(folder.Path(), {".jpg", ".jpeg"}),
            (std::vector<std::string>{"c.JPG", "z.jpg", "b.jpeg"}));
  // Case is ignored in sorting; by byte value Sub would come first.
  EXPECT_EQ(SubFolders(folder.Path()), (std::vector<std::string>{"folder.bmp", "Sub"}));
  EXPECT_TRUE(HasSubFolders(folder.Path()));
  EXPECT_FALSE(HasSubFolders(folder / "Sub"));
  EXPECT_TRUE(PictureFiles(folder / "missing", {".bmp"}).empty());
  EXPECT_TRUE(SubFolders(folder / "missing").empty());
}

// The second argument is the fallback for a relative or empty path. A trailing slash is dropped
// from the result.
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

// The largest divisor that still leaves at least 64 x 44 wins: 512 x 352 by 8 is exactly 64 x 44,
// but 511 / 8 falls below 64, so 4 is used. A picture smaller than the box keeps 1.
TEST(PictureBrowsing, JpegThumbnailsDecodeAtTheSmallestScaleThatCoversTheBox) {
  const struct {
    int w, h, denom;
  } cases[] = {{4000, 3000, 8}, {512, 352, 8}, {511, 352, 4}, {256, 176, 4},
               {200, 100, 2},   {64, 44, 1},   {10, 10, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(ThumbnailScaleDenom(c.w, c.h, {64, 44}), c.denom) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace vxedit
