// The control bar: children become bands in the rows their tops lie in,
// each after a grabber; band frames and grabbers are painted unless the
// band-paint event leaves them out.
#include "platform/vcl/controls/bars/ControlBar.h"

#include "platform/vcl/controls/panels/Panel.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

class ControlBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    bar = Place<TCustomControlBar>(form.get(), 0, 0, 300, 60);
    bar->SetColor(TColor(0x00C0C0C0));
    bar->SetRowSize(25);
    second = Place<TPanel>(bar, 100, 3, 40, 10);
    first = Place<TPanel>(bar, 10, 0, 50, 10);
    below = Place<TPanel>(bar, 5, 30, 60, 10);
  }
  TCustomControlBar* bar = nullptr;
  TPanel* first = nullptr;
  TPanel* second = nullptr;
  TPanel* below = nullptr;
};

TEST_F(ControlBarTest, BandsLineUpInTheirRowsAfterTheirGrabbers) {
  bar->Realign();
  const struct {
    TControl* control;
    int left, top;
  } kCases[] = {{first, 2 + 11, 2}, {second, 13 + 50 + 4 + 11, 2}, {below, 13, 25 + 2}};
  for (const auto& c : kCases) {
    EXPECT_EQ(c.control->Left(), c.left);
    EXPECT_EQ(c.control->Top(), c.top);
    EXPECT_EQ(c.control->Height(), 25 - 4);
  }
  const RECT band = bar->BandRect(*first);
  EXPECT_EQ(band.left, 2);
  EXPECT_EQ(band.right, 13 + 50 + 2);
  bar->SetAutoSize(true);
  EXPECT_EQ(bar->Height(), 50);
}

TEST_F(ControlBarTest, BandPaintEventCanLeaveOutTheGrabber) {
  ShowForm();
  // The first grabber bar's lit edge: 3 pixels into the band, 2 below its top.
  const RECT band = bar->BandRect(*first);
  const POINT grabber{band.left + 3, band.top + 4};
  EXPECT_EQ(ShownAt(grabber.x, grabber.y), 0xFFFFFFu);
  bar->OnBandPaint = [](TPersistent*, TControl*, TCanvas*, RECT&, TBandPaintOptions& options) {
    options.Exclude(bpoGrabber);
  };
  bar->Invalidate();
  Pump();
  EXPECT_EQ(ShownAt(grabber.x, grabber.y), 0xC0C0C0u);
}

}  // namespace
