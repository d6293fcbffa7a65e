/*
 * Checks what a label shows, measures and hits by drawing it into a small black back buffer and
 * counting or comparing pixels. LabelTest holds one label in a scene, and FontObjectTest adds
 * bitmap font files that a font object loads for that label. The layout cases build a scene of
 * their own for each frame, so that a kept layout can be compared with one made from nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "graphics/fonts/DibFont.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/widgets/DibFontObj.h"
#include "scenes/widgets/LabelObj.h"
#include "testsupport/TempFolder.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

struct LabelTest : ::testing::Test {
  TTestScene Test{120, 60};
  TDibLabelObj* Label = nullptr;

  void SetUp() override {
    Label = Test.Add(std::make_unique<TDibLabelObj>());
    Label->SetPos(10, 10);
    Label->Width = 100;
    Label->Height = 40;
    ClearBuffer();
  }
  // The corners are the last pixels of the 120 x 60 buffer, so these numbers must follow the
  // scene's size.
  void ClearBuffer() { Test.Scene.BackBuffer()->Bar(0, 0, 119, 59, 0); }
  // Pixels of the back buffer that are not black.
  int LitPixels() const {
    // Counts whatever was drawn since the buffer was last cleared, so a test that compares two
    // frames must clear it between them.
    int lit = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 120; ++x) lit += Test.Pixel(x, y) != 0;
    return lit;
  }
};

TEST_F(LabelTest, UseValueShowsTheSignedNumber) {
  Label->Info = "text";
  // The number is stored at once, but the text keeps showing until UseValue is set; any value such
  // as 5 is then kept as 1.
  Label->SetProp(PROP_VALUE, -12, "");
  EXPECT_EQ(Label->Shown(), "text");
  Label->SetProp(PROP_USEVALUE, 5, "");
  EXPECT_EQ(Label->UseValue, 1);
  EXPECT_EQ(Label->Shown(), "-12");
}

TEST_F(LabelTest, JitterMovesThereAndBackEveryPeriod) {
  Label->SetProp(PROP_DX, 3, "");
  Label->SetProp(PROP_SPEED, 2, "");
  // Fixes the phase: with a period of 2 the moves fall on steps 2, 4 and 6, which take x from 10
  // to 13, back to 10 and to 13 again.
  Label->JitterCountdown = 2;
  std::vector<int> xs;
  for (int frame = 0; frame < 6; ++frame) {
    Label->Step();
    xs.push_back(Label->XPos);
  }
  EXPECT_EQ(xs, (std::vector<int>{10, 13, 13, 10, 10, 13}));
}

TEST_F(LabelTest, NoJitterStaysPut) {
  for (int frame = 0; frame < 5; ++frame) Label->Step();
  EXPECT_EQ(Label->XPos, 10);
  EXPECT_EQ(Label->YPos, 10);
}

TEST_F(LabelTest, AWindowsFontLabelDrawsItsTextWithAHalo) {
  Label->Info = "Hi";
  Label->FontName = "VX Test Fixed";
  Test.Scene.Draw();
  const int plain = LitPixels();
  EXPECT_GT(plain, 0);
  EXPECT_EQ(Test.Pixel(5, 5), 0u);  // outside the label
  // Without this the second count would include the pixels of the first frame and could not show
  // what the halo adds.
  ClearBuffer();
  Label->Outline = 1;
  Label->OutlineColor = 0x0000FF;
  Test.Scene.Draw();
  EXPECT_GT(LitPixels(), plain);
  EXPECT_GT(Label->TextWidth(), 0);
  EXPECT_GT(Label->GetProp(PROP_TEXTHEIGHT).Number, 0);
}

// A label keeps its text laid out from frame to frame: after each change of
// what the layout depends on, it draws what a label made with the change
// draws at its first frame.
TEST(LabelLayout, AChangeOfTextFontSizeOrAlignmentShowsAtTheNextFrame) {
  using TChange = std::function<void(TDibLabelObj&)>;
  // Each change has to alter the picture as well as the layout. The label starts with one word a
  // line and one line showing, so a width of 100 brings more words onto that line and a height of
  // 50 uncovers further lines.
  const struct {
    const char* name;
    TChange change;
  } cases[] = {
      {"text", [](TDibLabelObj& label) { label.SetProp(PROP_TEXT, 0, "a bc"); }},
      {"info", [](TDibLabelObj& label) { label.SetProp(PROP_INFO, 0, "a"); }},
      {"value", [](TDibLabelObj& label) { label.SetProp(PROP_USEVALUE, 1, ""); }},
      {"width", [](TDibLabelObj& label) { label.Width = 100; }},
      {"height", [](TDibLabelObj& label) { label.Height = 50; }},
      {"font size", [](TDibLabelObj& label) { label.SetProp(PROP_SIZE, 8, ""); }},
      {"alignment", [](TDibLabelObj& label) { label.Alignment = 2; }},
  };
  // The pixels of a frame of a label wrapping "ab cd ef" to one word a line
  // with one line showing, changed before that frame and, when asked, drawn
  // once before the change.
  const auto frame = [](const TChange& change, bool drawnBefore) {
    TTestScene test{120, 60};
    auto* label = test.Add(std::make_unique<TDibLabelObj>());
    label->SetPos(10, 0);
    label->Width = 30;
    label->Height = 15;
    label->Info = "ab cd ef";
    label->FontName = "VX Test Fixed";
    label->Size = 12;
    // This draw makes the label lay out its text, so the change that follows meets a layout
    // already kept.
    if (drawnBefore) test.Scene.Draw();
    change(*label);
    // Wipes the earlier frame, so that the pixels compared come from the draw after the change
    // alone.
    test.Scene.BackBuffer()->Bar(0, 0, 119, 59, 0);
    test.Scene.Draw();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 120; ++x) pixels.push_back(test.Pixel(x, y));
    return pixels;
  };
  const std::vector<COLORREF> unchanged = frame([](TDibLabelObj&) {}, false);
  for (const auto& c : cases) {
    const std::vector<COLORREF> changed = frame(c.change, true);
    // A change that left the picture as it was would pass the next check even with a stale layout.
    EXPECT_NE(changed, unchanged) << c.name;
    EXPECT_EQ(changed, frame(c.change, false)) << c.name;
  }
}

TEST_F(LabelTest, WithoutAnyBitmapFontNothingIsDrawnAndWidthIsZero) {
  Label->Info = "Hi";
  Label->UseDibFont = 1;
  // Neither a font object of this name nor a font of the scene exists, and the label does not fall
  // back to a Windows font.
  Label->FontName = "NoSuchFont";
  Test.Scene.Draw();
  EXPECT_EQ(LitPixels(), 0);
  EXPECT_EQ(Label->TextWidth(), 0);
}

TEST_F(LabelTest, HitTestsExcludeTheRightAndBottomEdges) {
  EXPECT_TRUE(Label->HitTest(10, 10));
  // The label covers x 10 to 109 and y 10 to 49. PixelTest counts from the label's own corner, so
  // the same last pixel is (99, 39) there.
  EXPECT_TRUE(Label->HitTest(109, 49));
  EXPECT_FALSE(Label->HitTest(110, 20));
  EXPECT_FALSE(Label->HitTest(20, 50));
  EXPECT_TRUE(Label->PixelTest(99, 39));
  EXPECT_FALSE(Label->PixelTest(100, 0));
}

TEST_F(LabelTest, AClonePutsAlignmentAndJitterBack) {
  Label->Alignment = 2;
  Label->JitterX = 4;
  Label->FontColor = 0x123456;
  std::unique_ptr<TAnimateObj> clone(Label->CreateClone());
  auto& copy = static_cast<TDibLabelObj&>(*clone);
  // A clone takes over the colour but starts with alignment 1 and no jitter, whatever the source
  // had.
  EXPECT_EQ(copy.Alignment, 1);
  EXPECT_EQ(copy.JitterX, 0);
  EXPECT_EQ(copy.FontColor, 0x123456u);
}

// Bitmap fonts written to files of a temporary folder.
struct FontObjectTest : LabelTest {
  TTempFolder Folder;
  std::string FontFile(const char* name, LONG size) {
    TDibFont font;
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a string cannot do.
    EXPECT_NE(font.CreateFontExFrom("VX Test Fixed", size, 0, 0, 0, 32, 255), nullptr);
    const std::string path = Folder.Path(name);
    EXPECT_TRUE(font.SaveToFile(path.c_str()));
    return path;
  }
  // The scene owns the object; the pointer is only borrowed. It is left inactive so that a test
  // can set more fields, such as Path, before the file is loaded.
  TDibFontObj* FontObject(const std::string& filename) {
    auto* object = Test.Add(std::make_unique<TDibFontObj>());
    object->Name = "Big";
    object->Filename = filename;
    return object;
  }
};

TEST_F(FontObjectTest, AMissingFileLeavesTheObjectInactive) {
  TDibFontObj* fonts = FontObject(Folder.Path("none.dff"));
  fonts->SetActive(true);
  EXPECT_EQ(fonts->Active, 0);
  EXPECT_EQ(fonts->Font, nullptr);
}

TEST_F(FontObjectTest, AFileInAMissingFolderIsFoundInPathByItsBareName) {
  FontFile("big.dff", 20);
  // Nothing exists under this relative path, so the load can succeed only with the part after the
  // last backslash, looked up in Path. Path must be set before SetActive, which does the loading.
  TDibFontObj* fonts = FontObject("no\\such\\folder\\big.dff");
  fonts->Path = Folder.Path("");
  fonts->SetActive(true);
  EXPECT_EQ(fonts->Active, 1);
  ASSERT_NE(fonts->Font, nullptr);
}

TEST_F(FontObjectTest, ALabelTakesTheNamedFontAndFollowsAFilenameChange) {
  const std::string small = FontFile("small.dff", 10);
  const std::string big = FontFile("big.dff", 24);
  TDibFontObj* fonts = FontObject(small);
  Label->Info = "Hello";
  Label->UseDibFont = 1;
  // The object is named "Big": the lookup ignores case.
  Label->FontName = "big";
  // Prepare finds the font object by name and activates it, so the test never calls SetActive
  // itself.
  Label->Prepare();
  EXPECT_EQ(fonts->Active, 1);
  const int smallWidth = Label->TextWidth();
  EXPECT_GT(smallWidth, 0);
  fonts->SetProp(PROP_FILENAME, 0, big);
  EXPECT_EQ(fonts->Active, 1);  // the label re-resolved at once and activated it again
  EXPECT_GT(Label->TextWidth(), smallWidth);
  Test.Scene.Draw();
  EXPECT_GT(LitPixels(), 0);
  fonts->SetProp(PROP_FILENAME, 0, Folder.Path("gone.dff"));
  EXPECT_EQ(fonts->Active, 0);
  EXPECT_EQ(Label->TextWidth(), 0);  // no scene font either
}

}  // namespace
}  // namespace vxscene::testing
