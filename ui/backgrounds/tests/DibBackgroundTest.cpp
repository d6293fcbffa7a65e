// The picture background: its path and name rules, when it loads, and the
// size it takes from the picture.
#include "ui/backgrounds/DibBackground.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "graphics/formats/BmpFile.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/backend/BackEnd.h"
#include "testsupport/graphics/PackedDibBuilder.h"

int FormPictureCount();

namespace {

// Builds a library of two pictures, 30 x 20 and 50 x 40, in a folder named after the process. The
// control starts at 10 x 10, a size neither picture has, so a test can tell whether a picture was
// taken.
class DibBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("dibbackground-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream list(folder / "list.txt");
    for (auto [number, width, height] : {std::tuple{1, 30, 20}, {2, 50, 40}}) {
      const std::string bmp = (folder / ("p" + std::to_string(number) + ".bmp")).string();
      const HGLOBAL dib = ToBlock(BuildPackedDib({width, height, 24}));
      SaveDibToBitmap(bmp.c_str(), dib);
      // The block is only needed until the bitmap file is written.
      GlobalFree(dib);
      list << bmp << "\n";
    }
    // Closing writes out what the stream still buffers; CreateArrayDibFile opens the list by name
    // and would otherwise find it incomplete.
    list.close();
    ASSERT_NE(
        CreateArrayDibFile((folder / "list.txt").string().c_str(), (folder / "Pics.dil").string().c_str()),
        0);
    background.SetBounds(5, 6, 10, 10);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // Activates last, since a change of path, name or index switches the control off. The folder in
  // the name is a false one: it is dropped, and the library is found through the path alone.
  void Point(int index) {
    background.SetPath(folder.string());
    background.SetFilename("C:\\Elsewhere\\Pics.dil");
    background.SetIndex(index);
    background.SetActive(true);
  }

  std::filesystem::path folder;
  TDibBackground background{nullptr};
};

TEST_F(DibBackgroundTest, PathGetsABackslashAndTheNameLosesItsFolders) {
  background.SetPath("C:\\Data");
  EXPECT_EQ(background.Path(), "C:\\Data\\");
  background.SetPath("");
  EXPECT_EQ(background.Path(), "");
  background.SetFilename("C:\\Elsewhere\\Pics.dil");
  EXPECT_EQ(background.Filename(), "Pics.dil");
}

// The position stays at (5, 6) and only the size changes, to the 50 x 40 of the second picture.
// Activating again must keep the same block, not load a new one.
TEST_F(DibBackgroundTest, ActivatingLoadsThePictureAndTakesItsSize) {
  Point(2);
  ASSERT_NE(background.Picture(), 0u);
  EXPECT_EQ(background.Left(), 5);
  EXPECT_EQ(background.Top(), 6);
  EXPECT_EQ(background.Width(), 50);
  EXPECT_EQ(background.Height(), 40);
  const HGLOBAL loaded = background.Picture();
  background.SetActive(true);
  EXPECT_EQ(background.Picture(), loaded);
}

// An index below 1 is ignored without switching the control off, while a valid new one does switch
// it off and frees the picture.
TEST_F(DibBackgroundTest, IndexBelowOneKeepsTheIndexAndThePicture) {
  Point(1);
  for (int index : {0, -4}) {
    background.SetIndex(index);
    EXPECT_EQ(background.Index(), 1);
    EXPECT_TRUE(background.Active());
    EXPECT_NE(background.Picture(), 0u);
  }
  background.SetIndex(2);
  EXPECT_FALSE(background.Active());
  EXPECT_EQ(background.Picture(), 0u);
}

TEST_F(DibBackgroundTest, MissingFileOrPictureLeavesItEmptyAndItsSize) {
  // Index 1 goes with a file that does not exist, index 9 with a library that holds only two
  // pictures.
  for (int index : {1, 9}) {
    background.SetFilename(index == 1 ? "Missing.dil" : "Pics.dil");
    background.SetPath(folder.string());
    background.SetIndex(index);
    background.SetActive(true);
    EXPECT_EQ(background.Picture(), 0u) << index;
    EXPECT_EQ(background.Width(), 10);
    background.SetActive(false);
  }
}

// One copy lacks its last 7 bytes; the other has the full length but repeats a single byte. Both
// files exist, so it is the library reader that has to refuse them.
TEST_F(DibBackgroundTest, CutOrGarbageLibraryLeavesItEmptyAndItsSize) {
  const std::filesystem::path whole = folder / "Pics.dil";
  const std::uintmax_t size = std::filesystem::file_size(whole);
  std::filesystem::copy_file(whole, folder / "Cut.dil");
  std::filesystem::resize_file(folder / "Cut.dil", size - 7);
  std::ofstream(folder / "Garbage.dil", std::ios::binary) << std::string(std::size_t(size), '\xA5');
  for (const char* name : {"Cut.dil", "Garbage.dil"}) {
    background.SetPath(folder.string());
    background.SetFilename(name);
    background.SetIndex(2);
    background.SetActive(true);
    EXPECT_EQ(background.Picture(), 0u) << name;
    EXPECT_EQ(background.Width(), 10) << name;
    background.SetActive(false);
  }
}

}  // namespace

namespace {

// The tool cursors are resources of the program, drawn at build time.
TEST(ToolCursors, RegistrationFillsTheScreensCursorTable) {
  static_cast<void>(FormPictureCount());  // links the resources' unit
  // The arrow stands for "not loaded": before registration each tool number yields it, afterwards
  // none may.
  const HCURSOR arrow = Screen->Cursors(crArrow);
  for (TCursor number : {crPenCursor, crPickCursor, crFillCursor, crPanCursor, crStampCursor})
    EXPECT_EQ(Screen->Cursors(number), arrow) << "the default before registration";
  RegisterToolCursors();
  struct Expected {
    TCursor number;
    POINT hotSpot;
  };
  for (const Expected& e :
       {Expected{crPenCursor, {0, 31}}, Expected{crPickCursor, {0, 31}}, Expected{crFillCursor, {1, 31}},
        Expected{crPanCursor, {15, 18}}, Expected{crStampCursor, {16, 28}}}) {
    SCOPED_TRACE(e.number);
    const HCURSOR cursor = Screen->Cursors(e.number);
    EXPECT_NE(cursor, arrow);
    vxwin::CursorShape shape;
    ASSERT_TRUE(vxwin::GetCursorShape(cursor, shape));
    EXPECT_EQ(shape.width, 32);
    EXPECT_EQ(shape.height, 32);
    EXPECT_EQ(shape.hotSpot.x, e.hotSpot.x);
    EXPECT_EQ(shape.hotSpot.y, e.hotSpot.y);
    // Pixels are stored row by row, 32 to a row, so the pen's hot spot (0, 31) is pixel 31 * 32 +
    // 0 = 992. Its top byte is the alpha, and 0xFF means opaque.
    EXPECT_EQ(shape.pixels[std::size_t(e.hotSpot.y) * 32 + std::size_t(e.hotSpot.x)] >> 24, 0xFFu)
        << "the hot spot lies on the picture";
  }
}

}  // namespace
