// The scheme's page control: wide captions over padded "A" runs, turned
// captions on vertical tabs, dark inactive tabs, the scroller painted in
// the scheme with its pressed look, and sheets painted in the page colour
// that still pass their destruction on.
#include <gtest/gtest.h>

#include "controls/pages/AdvPageControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/bars/TabControlClass.h"
#include "platform/stdctrls/bars/UpDownClass.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/pictures/PaintBox.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/ImageList.h"
#include "platform/windows/WinUser.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// These values hold blue above green above red, so kBack is red F0, green E0, blue C8. The three
// differ from each other, which lets a single pixel tell which scheme colour was painted.
constexpr TColor kBack = 0x00C8E0F0;
constexpr TColor kHigh = 0x00FFFFF0;
constexpr TColor kShad = 0x00605040;

// A sheet that notes WM_DESTROY reaching its own procedure.
class WatchedSheet final : public TTabSheet {
 public:
  using TTabSheet::TTabSheet;
  // Null switches the counting off. The counter belongs to the test, which must reset this pointer
  // before the counter goes out of scope.
  int* destroys = nullptr;
  void Dispatch(TMessage& message) override {
    if (message.Msg == WM_DESTROY && destroys != nullptr) ++*destroys;
    TTabSheet::Dispatch(message);
  }
};

class AdvPageControlTest : public KitTest {
 protected:
  // Builds a page control in the test scheme with sheets named Page0, Page1 and so on. Every sheet
  // is a WatchedSheet, which the casts in the destruction test depend on.
  TAdvPageControl* Pages(int count, RECT r = {10, 10, 290, 190}) {
    auto pages = Place<TAdvPageControl>(form.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    pages->SetColors(0, kBack, kHigh, kShad);
    for (int i = 0; i < count; ++i) {
      auto sheet = new WatchedSheet(form.get());
      sheet->SetCaption("Page" + std::to_string(i));
      sheet->SetPageControl(pages);
    }
    return pages;
  }
  // The rectangle is in the page control's own coordinates. Add its Left and Top before reading
  // pixels of the form.
  static RECT TabRect(TAdvPageControl* pages, int i) {
    RECT r{};
    pages->Perform(TCM_GETITEMRECT, WPARAM(i), LPARAM(&r));
    return r;
  }
  int WidthOfA() {
    const HDC dc = GetDC(0);
    const HGDIOBJ old = SelectObject(dc, form->Font()->Handle());
    SIZE size;
    GetTextExtentPoint32W(dc, u"A", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return size.cx;
  }
  // Pixels of the tab in the form that are neither of the two given colours
  // (its ink), counted in the first and the second half along the tab.
  std::pair<int, int> InkHalves(TAdvPageControl* pages, const RECT& tab, std::uint32_t a, std::uint32_t b) {
    const POINT origin{pages->Left(), pages->Top()};
    int first = 0, second = 0;
    // Three pixels are left out on each side to keep the tab's borders from counting as ink. The
    // halves are split by height: in a tab from 10 to 50, row 29 is in the first half and row 30
    // in the second. For horizontal tabs the tests therefore use the sum.
    for (int y = tab.top + 3; y < tab.bottom - 3; ++y)
      for (int x = tab.left + 3; x < tab.right - 3; ++x) {
        const std::uint32_t c = ShownAt(origin.x + x, origin.y + y);
        if (c == a || c == b) continue;
        ((y - tab.top) * 2 < tab.bottom - tab.top ? first : second) += 1;
      }
    return {first, second};
  }
  // Converts to the byte order of the shown pixels, with red on top: kBack becomes F0E0C8.
  static std::uint32_t Rgb(TColor c) {
    const COLORREF v = ColorToRGB(c);
    return (std::uint32_t(GetRValue(v)) << 16) | (std::uint32_t(GetGValue(v)) << 8) | GetBValue(v);
  }
};

TEST_F(AdvPageControlTest, PadCaptionRoundsUpToWholeRuns) {
  const int a = WidthOfA();
  const HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, form->Font()->Handle());
  // The count is the width divided by the width of "A", rounded up. One pixel already takes a
  // whole run, one pixel past a run takes a second, and width 0 gives an empty caption.
  const struct {
    int width;
    std::size_t runs;
  } kCases[] = {{0, 0}, {1, 1}, {a, 1}, {a + 1, 2}, {3 * a, 3}, {3 * a + a - 1, 4}};
  for (const auto& c : kCases) EXPECT_EQ(PadCaption(dc, "A", c.width), std::string(c.runs, 'A')) << c.width;
  SelectObject(dc, old);
  ReleaseDC(0, dc);
}

TEST_F(AdvPageControlTest, WideCaptionsCoverTheFirstPagesOnlyAndArePaddedOnce) {
  auto pages = Pages(5);
  TWideStringList wide;
  wide.Add(u"Tiếng Việt");
  wide.Add(u"Ô");
  wide.Add(u"Những cây");
  pages->SetUCaptions(&wide);
  ShowForm();
  const int a = WidthOfA();
  const HDC dc = GetDC(0);
  // The wide text is measured in the page control's font and "A" in the form's, so the expected
  // counts hold while the two fonts agree.
  const HGDIOBJ old = SelectObject(dc, pages->Font()->Handle());
  for (int i = 0; i < 3; ++i) {
    SIZE size;
    GetTextExtentPoint32W(dc, wide.Strings(i).c_str(), int(wide.Strings(i).size()), &size);
    const std::string runs = pages->Pages(i)->Caption();
    // Adding a - 1 before the division rounds up: with "A" 8 wide, a text of 61 pixels needs (61 +
    // 7) / 8 = 8 runs.
    EXPECT_EQ(runs, std::string(std::size_t((size.cx + a - 1) / a), 'A')) << i;
    // The stored caption holds the padding that sizes the tab, while TabCaption returns the text
    // to be shown.
    EXPECT_EQ(pages->TabCaption(i), wide.Strings(i));
  }
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  // Pages past the end of the wide list keep their ordinary caption, and TabCaption falls back to
  // it.
  EXPECT_EQ(pages->Pages(3)->Caption(), "Page3");
  EXPECT_EQ(pages->TabCaption(4), u"Page4");
  // The first tab is sized for its run, not for the wide text.
  const RECT first = TabRect(pages, 0);
  const RECT second = TabRect(pages, 1);
  // Comparing two tabs cancels the margins they share, which leaves the difference in run lengths.
  EXPECT_EQ((first.right - first.left) - (second.right - second.left),
            a * int(pages->Pages(0)->Caption().size() - pages->Pages(1)->Caption().size()));
  const std::string before = pages->Pages(0)->Caption();
  // A new font height changes the width of "A", yet the runs made earlier must stay as they were.
  pages->Font()->SetHeight(-20);
  Pump();
  EXPECT_EQ(pages->Pages(0)->Caption(), before) << "not padded again";
}

TEST_F(AdvPageControlTest, VerticalCaptionsRunUpOnTheLeftAndDownOnTheRight) {
  const struct {
    TTabPosition position;
    int side;
    bool inkAtTop;
  } kCases[] = {{tpTop, 0, false}, {tpBottom, 1, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.side);
    auto pages = Pages(2);
    pages->Font()->SetColor(clBlack);
    // The trailing spaces make the tab long while the ink stays at the caption's start. The half
    // where the caption begins must show ink and the other half none, which reveals the reading
    // direction.
    pages->Pages(1)->SetCaption("MM      ");
    pages->SetOrientation(tcsVertical);
    pages->SetTabPosition(c.position);
    ShowForm();
    EXPECT_EQ(pages->TabSide(), c.side);
    const RECT tab = TabRect(pages, 1);
    EXPECT_GT(tab.bottom - tab.top, tab.right - tab.left) << "tabs stand upright";
    const auto [top, bottom] = InkHalves(pages, tab, Rgb(kBack), Rgb(kShad));
    EXPECT_GT(c.inkAtTop ? top : bottom, 0);
    EXPECT_EQ(c.inkAtTop ? bottom : top, 0)
        << "the caption starts at the " << (c.inkAtTop ? "top" : "bottom");
    // Each round places its control at the same spot, so the old one has to go before the next is
    // drawn.
    delete pages;
  }
}

TEST_F(AdvPageControlTest, TabPicturesStandBeforeTheirCaptions) {
  TImageList images(nullptr);
  images.SetSize(8, 8);
  TBitmap red;
  red.SetSize(8, 8);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(RECT{0, 0, 8, 8});
  images.Add(&red, nullptr);
  const struct {
    TTabCtrlOrient orientation;
    TTabPosition position;
    const char* where;
  } kCases[] = {
      {tcsHorizontal, tpTop, "left"}, {tcsVertical, tpTop, "bottom"}, {tcsVertical, tpBottom, "top"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.where);
    auto pages = Pages(2);
    pages->SetOrientation(c.orientation);
    pages->SetTabPosition(c.position);
    ShowForm();
    // Measured before the images are set, so that the difference is the room added for the
    // picture.
    const RECT plain = TabRect(pages, 1);
    pages->SetImages(&images);
    pages->Pages(1)->SetImageIndex(0);
    Pump();
    const RECT tab = TabRect(pages, 1);
    const int along = c.orientation == tcsHorizontal ? (tab.right - tab.left) - (plain.right - plain.left)
                                                     : (tab.bottom - tab.top) - (plain.bottom - plain.top);
    // The picture's 8 pixels and a gap of 6.
    EXPECT_EQ(along, 8 + 6) << "the tab makes room for the picture";
    const int midX = (tab.left + tab.right) / 2, midY = (tab.top + tab.bottom) / 2;
    // The probe lies 8 pixels in from the end where the caption starts: left for horizontal tabs,
    // bottom for those on the left side and top for those on the right.
    const POINT centre = c.orientation == tcsHorizontal ? POINT{tab.left + 8, midY}
                         : c.position == tpTop          ? POINT{midX, tab.bottom - 8}
                                                        : POINT{midX, tab.top + 8};
    EXPECT_EQ(ShownAt(pages->Left() + centre.x, pages->Top() + centre.y), Rgb(clRed));
    // The image list outlives the control and serves the next round, so it is detached before the
    // control is deleted.
    pages->SetImages(nullptr);
    delete pages;
  }
}

TEST_F(AdvPageControlTest, DarkInactiveTabsAreShadWithHighCaptions) {
  auto pages = Pages(2);
  pages->Font()->SetColor(clBlack);
  pages->SetDarkInactive(true);
  ShowForm();
  const RECT inactive = TabRect(pages, 1);
  const RECT active = TabRect(pages, 0);
  // Three pixels in from the corner is inside the border and still ahead of the caption, so the
  // tab's background shows there.
  EXPECT_EQ(ShownAt(pages->Left() + inactive.left + 3, pages->Top() + inactive.top + 3), Rgb(kShad));
  EXPECT_EQ(ShownAt(pages->Left() + active.left + 3, pages->Top() + active.top + 3), Rgb(kBack));
  // Both expected colours are passed as the ones to ignore, so a single pixel in the black font
  // colour would make the sum nonzero.
  const auto [ink, more] = InkHalves(pages, inactive, Rgb(kShad), Rgb(kHigh));
  EXPECT_EQ(ink + more, 0) << "the inactive caption is drawn in HighColor only";
  const auto [activeInk, activeMore] = InkHalves(pages, active, Rgb(kBack), Rgb(kHigh));
  EXPECT_GT(activeInk + activeMore, 0) << "the active caption in the font colour";
}

TEST_F(AdvPageControlTest, TheScrollerIsPaintedInTheSchemeAndLooksPressed) {
  // Eight tabs do not fit into 150 pixels, which brings up the scroller this test needs.
  auto pages = Pages(8, {10, 10, 160, 120});
  ShowForm();
  const HWND scroller = FindWindowExW(pages->Handle(), 0, kUpDownClassName, nullptr);
  ASSERT_NE(scroller, 0u);
  // The scroller is a window of its own, so the scheme paints it through a replaced window
  // procedure.
  EXPECT_EQ(WNDPROC(GetWindowLongPtrW(scroller, GWLP_WNDPROC)), TabScrollerWindowProc);
  RECT box;
  GetClientRect(scroller, &box);
  POINT corner{box.right / 2, 0};  // the right half's top-left
  // Takes a point of the scroller and reads it from the form's pixels, with the top byte masked
  // off. The index relies on rows of 300 pixels and on the form standing at the screen's origin.
  const auto shown = [&](POINT p) {
    ClientToScreen(scroller, &p);
    return vxheadless::WindowPixels(form->Handle())->pixels[std::size_t(p.y * 300 + p.x)] & 0xFFFFFF;
  };
  EXPECT_EQ(shown(corner), Rgb(kBack)) << "raised: the outer ring is BackColor at top-left";
  POINT screen{box.right - 3, box.bottom / 2};
  ClientToScreen(scroller, &screen);
  vxheadless::MoveMouse(screen);
  // The button is pressed and held, since a full click would return to the raised look before the
  // pixels could be read.
  vxheadless::PressButton(screen);
  Pump();
  EXPECT_EQ(shown(corner), Rgb(kShad)) << "pressed";
  EXPECT_EQ(shown({box.right / 2 + 1, 1}), 0u) << "pressed: the inner ring is black";
  vxheadless::ReleaseButton(screen);
  Pump();
  EXPECT_EQ(shown(corner), Rgb(kBack));
  // Tab 1 now begins the row, at the 2-pixel inset.
  EXPECT_EQ(TabRect(pages, 1).left, 2) << "the row moved on by one tab";
}

TEST_F(AdvPageControlTest, SheetsPaintInBackColorAndPassTheirDestructionOn) {
  auto pages = Pages(2);
  auto box = Place<TPaintBox>(pages->Pages(0), 10, 10, 40, 12);
  // The paint box has no window of its own, so its red appears only if the sheet's replaced
  // painting also draws its graphic controls.
  box->OnPaint = [box](TPersistent*) {
    box->Canvas()->Brush()->SetColor(clRed);
    box->Canvas()->FillRect({0, 0, 40, 12});
  };
  ShowForm();
  const HWND sheet = pages->Pages(0)->Handle();
  EXPECT_EQ(WNDPROC(GetWindowLongPtrW(sheet, GWLP_WNDPROC)), TabSheetWindowProc);
  const RECT area = pages->DisplayRect();
  EXPECT_EQ(ShownAt(pages->Left() + area.left + 2, pages->Top() + area.top + 2), Rgb(kBack));
  // The box starts at 10,10 on the sheet, so this point lies two pixels inside it.
  EXPECT_EQ(ShownAt(pages->Left() + area.left + 12, pages->Top() + area.top + 12), 0xFF0000u)
      << "the sheet's graphic control is painted";
  int destroys = 0;
  // Counting is switched on just for the recreation. It is switched off straight after it, because
  // the later teardown would otherwise write to a local that no longer exists.
  static_cast<WatchedSheet*>(pages->Pages(0))->destroys = &destroys;
  pages->RecreateWnd();
  static_cast<WatchedSheet*>(pages->Pages(0))->destroys = nullptr;
  EXPECT_EQ(destroys, 1) << "WM_DESTROY reached the sheet's own procedure";
  ShowForm();
  // The recreated sheet has a new window, which must be given the scheme's procedure again.
  EXPECT_EQ(WNDPROC(GetWindowLongPtrW(pages->Pages(0)->Handle(), GWLP_WNDPROC)), TabSheetWindowProc);
}

}  // namespace
