/*
 * Checks the picture control inside a real host window and the whole-picture helpers on a plain
 * bitmap. The control sits at (10, 10) on a white panel and is 40 x 30, while its strip holds two
 * images of 10 x 10. Painted tells whether a window pixel differs from white after pending
 * messages have run.
 */
#include "controls/dex/DexPicture.h"

#include <gtest/gtest.h>

#include "controls/dex/tests/DexTestPictures.h"
#include "platform/vcl/controls/base/WinControl.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "testsupport/platform/HostWindowTest.h"

namespace {

// A white windowed control in the host window, the parent of the pictures.
class WhitePanel final : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  // The white ground makes each other colour inside the panel a sign of the picture.
  void Paint() override {
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(ClientRect());
  }
};

class DexPictureTest : public HostWindowTest {
 protected:
  void SetUp() override {
    HostWindowTest::SetUp();
    panel = new WhitePanel(&owner);
    panel->SetBounds(0, 0, 100, 100);
    panel->SetParentWindow(host_);
    picture = new TDexPicture(&owner);
    picture->SetBounds(10, 10, 40, 30);
    picture->SetParent(panel);
    strip = new TDEXImage(&owner);
    TMemoryStream stream;
    // Without an alpha plane the picture is opaque, so its whole area covers the white.
    FillStream(stream, TestDex(20, 10, 24, false));
    strip->DEXBitmap()->LoadFromStream(stream);
    strip->SetCount(2);  // two images of 10 x 10
  }
  void TearDown() override {
    // The panel stands in host_, so the components go before the base class cleans up.
    owner.DestroyComponents();
    HostWindowTest::TearDown();
  }
  bool Painted(int x, int y) {
    vxheadless::PumpMessages();
    // The mask leaves out the top byte, which holds no colour.
    return (vxheadless::WindowPixels(host_)->Row(y)[x] & 0xFFFFFF) != 0xFFFFFF;
  }

  TComponent owner{nullptr};
  WhitePanel* panel = nullptr;
  TDexPicture* picture = nullptr;
  TDEXImage* strip = nullptr;
};

TEST_F(DexPictureTest, ShowsTheFirstImageAtTheCornerOrCentred) {
  // Nothing is set yet, which proves that later hits come from the strip.
  EXPECT_FALSE(Painted(10, 10));
  picture->SetPicture(strip);
  EXPECT_TRUE(Painted(10, 10));
  EXPECT_TRUE(Painted(19, 19));
  EXPECT_FALSE(Painted(20, 10));  // only image 0
  picture->SetCenter(true);
  // (40 - 10) / 2 = 15 and (30 - 10) / 2 = 10 inside the control.
  EXPECT_FALSE(Painted(24, 20));
  // The offsets 15 and 10 plus the control's place (10, 10) put the image at x 25 to 34 and y 20
  // to 29.
  EXPECT_TRUE(Painted(25, 20));
  EXPECT_TRUE(Painted(34, 29));
  EXPECT_FALSE(Painted(35, 29));
}

TEST_F(DexPictureTest, FreedStripIsForgotten) {
  picture->SetPicture(strip);
  // Freeing the strip notifies the control, which must clear its pointer before the next paint.
  delete strip;
  EXPECT_EQ(picture->Picture(), nullptr);
  picture->Invalidate();
  EXPECT_FALSE(Painted(12, 12));
}

TEST_F(DexPictureTest, WholeBitmapHelpersDrawOnlyPictures) {
  TBitmap target;
  target.SetSize(30, 20);
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect({0, 0, 30, 20});
  const TDEXBitmap empty;
  DrawDexBitmap(empty, *target.Canvas(), 0, 0);
  DrawDexBitmapMerged(empty, *target.Canvas(), 0, 0, 50);
  EXPECT_EQ(target.Canvas()->Pixels(3, 3), RGB(255, 255, 255));

  DrawDexBitmap(*strip->DEXBitmap(), *target.Canvas(), 5, 5);
  // The picture covers x 5 to 24, so x 20 is its column 15, beyond the first image of the strip:
  // the helpers draw the whole picture, not one image.
  const COLORREF full = target.Canvas()->Pixels(20, 10);
  EXPECT_NE(full, RGB(255, 255, 255));
  EXPECT_EQ(target.Canvas()->Pixels(4, 5), RGB(255, 255, 255));
  target.Canvas()->FillRect({0, 0, 30, 20});
  DrawDexBitmapMerged(*strip->DEXBitmap(), *target.Canvas(), 5, 5, 50);
  // Half of the colour over white is their mean, within a rounding of 2.
  EXPECT_NEAR(GetGValue(target.Canvas()->Pixels(20, 10)), (GetGValue(full) + 255) / 2, 2);
}

}  // namespace
