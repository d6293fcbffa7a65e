// The decorated form: its frame zones and cursors, sizing by the frame with
// the minimum kept, the border styles that neither paint nor size, a client
// size set before the window exists, the 3-D scheme taken from its colour,
// and the scheme reaching what it owns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/scheme/Control256.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/resources/Cursors.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/decoform/DecoForm.h"

namespace {

// Records the order in which the scheme reaches it.
class SchemeRecorder final : public TCustomControl256 {
 public:
  SchemeRecorder(TComponent* owner, std::vector<std::string>* log, std::string name)
      : TCustomControl256(owner), log_(log), name_(std::move(name)) {}
  // The name is logged before the message is passed on, so the log shows the order of arrival.
  void Dispatch(TMessage& message) override {
    if (message.Msg == CM_SETCOLORSCHEME) log_->push_back(name_);
    TCustomControl256::Dispatch(message);
  }

 private:
  // Borrowed, so the log must outlive the recorder: the test declares it before the form that owns
  // the recorders.
  std::vector<std::string>* log_;
  std::string name_;
};

class DecoFormTest : public KitTest {
 protected:
  // Loaded is called by hand because no form stream is read here. The pump lets the pending
  // messages run before a test reads pixels or presses a button.
  std::unique_ptr<TDecoForm> Deco(TFormBorderStyle style) {
    auto deco = std::make_unique<TDecoForm>(nullptr);
    deco->SetBorderStyle(style);
    deco->SetBounds(50, 40, 300, 200);
    deco->Loaded();
    deco->Show();
    Pump();
    return deco;
  }
  // Presses the left button at a screen point, moves through the points
  // and releases at the last.
  static void Drag(POINT from, const std::vector<POINT>& path) {
    // Each step is pumped on its own, since the form may resize under the pointer and the next
    // point has to meet its new bounds. The path needs at least one point, as the release reads
    // its last.
    vxheadless::MoveMouse(from);
    vxheadless::PressButton(from);
    Pump();
    for (POINT p : path) {
      vxheadless::MoveMouse(p);
      Pump();
    }
    vxheadless::ReleaseButton(path.back());
    Pump();
  }
  // Pixels lie row by row, so (x, y) is entry y * width + x. The mask drops the top byte and
  // leaves the three colour channels.
  static std::uint32_t WindowPixel(TDecoForm& deco, int x, int y) {
    const Surface* pixels = vxheadless::WindowPixels(deco.Handle());
    return pixels->pixels[std::size_t(y * pixels->width + x)] & 0xFFFFFF;
  }
};

TEST_F(DecoFormTest, ZonesAndCursorsOfTheFrame) {
  // Zones run clockwise from the left edge, 0, to the bottom left corner, 7, with -1 for none.
  // Corners reach 16 pixels along an edge: x = 15 is still corner, x = 16 is top edge. The left
  // frame covers 0 to 2, while the right one starts at W - F + 1 = 198, so 197 is already outside
  // it.
  constexpr int W = 200, H = 150, F = 3;
  const struct {
    POINT p;
    int zone;
    LPCWSTR cursor;
  } kCases[] = {
      {{0, 16}, 0, IDC_SIZEWE},          {{F - 1, H - 17}, 0, IDC_SIZEWE},
      {{F, 50}, -1, IDC_ARROW},          {{0, 0}, 1, IDC_SIZENWSE},
      {{15, 15}, 1, IDC_SIZENWSE},       {{16, 0}, 2, IDC_SIZENS},
      {{W - 17, F - 1}, 2, IDC_SIZENS},  {{100, F}, -1, IDC_ARROW},
      {{W - 16, 0}, 3, IDC_SIZENESW},    {{W - 1, 15}, 3, IDC_SIZENESW},
      {{W - F + 1, 16}, 4, IDC_SIZEWE},  {{W - F, 50}, -1, IDC_ARROW},
      {{W - 1, H - 17}, 4, IDC_SIZEWE},  {{W - 16, H - 16}, 5, IDC_SIZENWSE},
      {{W - 1, H - 1}, 5, IDC_SIZENWSE}, {{16, H - F + 1}, 6, IDC_SIZENS},
      {{100, H - F}, -1, IDC_ARROW},     {{0, H - 16}, 7, IDC_SIZENESW},
      {{15, H - 1}, 7, IDC_SIZENESW},    {{W, 50}, -1, IDC_ARROW},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DecoSizingZone(c.p, {W, H}, F), c.zone) << c.p.x << "," << c.p.y;
    EXPECT_EQ(DecoZoneCursor(c.zone), c.cursor) << c.zone;
  }
}

// The left edge dragged across the right one stops while the width is
// still above the minimum.
TEST_F(DecoFormTest, DraggingTheLeftEdgeStopsAtTheMinimumWidth) {
  // The form spans x 50 to 350 and is grabbed at 51, so steps of 5 give widths 300, 295 and so on
  // down to 105. The next, 100, is not above the minimum and is refused; with the constraint the
  // last width is 155.
  const struct { int constraint, minimum; } kCases[] = {{0, 100}, {150, 150}};
  for (const auto& c : kCases) {
    auto deco = Deco(bsSizeable);
    deco->Constraints()->SetMinWidth(c.constraint);
    const int right = deco->Left() + deco->Width();
    const POINT from{deco->Left() + 1, deco->Top() + 100};
    std::vector<POINT> path;
    for (int x = from.x; x < right + 60; x += 5) path.push_back({x, from.y});
    Drag(from, path);
    EXPECT_EQ(deco->SizingZone(), -1);
    EXPECT_GT(deco->Width(), c.minimum);
    EXPECT_LE(deco->Width(), c.minimum + 5);
    EXPECT_EQ(deco->Left() + deco->Width(), right) << "the right edge stays";
  }
}

TEST_F(DecoFormTest, OnlySizeableStylesSizeAndOnlyBorderedOnesPaintAFrame) {
  const struct {
    TFormBorderStyle style;
    bool frame, sizes;
  } kCases[] = {
      {bsNone, false, false}, {bsDialog, true, false}, {bsSizeable, true, true}, {bsSizeToolWin, true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.style));
    auto deco = Deco(c.style);
    EXPECT_EQ(deco->FrameWidth() > 0, c.frame);
    // The 3-D frame ends in a black line at the bottom right.
    EXPECT_EQ(WindowPixel(*deco, deco->Width() - 1, deco->Height() - 1) == 0, c.frame);
    const int width = deco->Width();
    // The press lands on the last column, halfway down and clear of both corners. The drag goes
    // outwards, so a minimum size cannot be what keeps the width unchanged.
    const POINT from{deco->Left() + deco->Width() - 1, deco->Top() + 100};
    Drag(from, {{from.x + 20, from.y}, {from.x + 40, from.y}});
    EXPECT_EQ(deco->Width() != width, c.sizes);
  }
}

TEST_F(DecoFormTest, AClientSizeSetBeforeTheWindowExistsIsTheShownClientSize) {
  const struct {
    TFormBorderStyle style;
    int width, height;
  } kCases[] = {{bsNone, 324, 106},
                {bsDialog, 408, 381},
                {bsSizeable, 538, 347},
                {bsToolWindow, 416, 208},
                {bsSizeToolWin, 200, 150}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(int(c.style));
    // Loaded is not called here, so the shown size rests on the two setters and Show alone.
    auto deco = std::make_unique<TDecoForm>(nullptr);
    deco->SetBorderStyle(c.style);
    deco->SetClientWidth(c.width);
    deco->SetClientHeight(c.height);
    deco->Show();
    Pump();
    EXPECT_EQ(deco->ClientWidth(), c.width);
    EXPECT_EQ(deco->ClientHeight(), c.height);
  }
  auto bare = std::make_unique<TDecoForm>(nullptr);
  bare->Show();
  Pump();
  EXPECT_EQ(bare->ClientWidth(), 538) << "the stored layout";
  EXPECT_EQ(bare->ClientHeight(), 347);
}

TEST_F(DecoFormTest, LoadedTakesTheSchemeFromALightColour) {
  // With Ctl3D on, each channel moves by 30 and is clamped: RGB(240, 20, 128) gives a highlight of
  // 255 (from 270), 50, 158 and a shadow of 210, 0 (from -10), 98. With it off the colour leaves
  // the standard scheme in place.
  const struct {
    bool ctl3D;
    TColor color, back, high, shad;
  } kCases[] = {
      {true, TColor(RGB(240, 20, 128)), TColor(RGB(240, 20, 128)), TColor(RGB(255, 50, 158)),
       TColor(RGB(210, 0, 98))},
      {true, TColor(RGB(230, 230, 230)), TColor(RGB(230, 230, 230)), TColor(RGB(255, 255, 255)),
       TColor(RGB(200, 200, 200))},
      {false, TColor(RGB(230, 230, 230)), clBlack, clBtnHighlight, clBtnShadow},
  };
  for (const auto& c : kCases) {
    TDecoForm deco(nullptr);
    deco.SetCtl3D(c.ctl3D);
    deco.SetColor(c.color);
    deco.Loaded();
    EXPECT_EQ(deco.BackColor(), c.back);
    EXPECT_EQ(deco.HighColor(), c.high);
    EXPECT_EQ(deco.ShadColor(), c.shad);
  }
}

TEST_F(DecoFormTest, TheSchemeReachesEveryOwnedComponentInOrder) {
  std::vector<std::string> log;
  TDecoForm deco(nullptr);
  for (const char* name : {"first", "second", "third"}) {
    auto recorder = new SchemeRecorder(&deco, &log, name);
    // The second recorder is owned but has no parent, so walking the child controls alone would
    // miss it. The other two are both owned and parented, yet must be logged once.
    if (std::string(name) != "second") recorder->SetParent(&deco);
  }
  auto palette = new TPaletteObj(&deco);
  deco.Loaded();
  EXPECT_EQ(deco.FindPaletteObj(), palette);
  deco.SetColors(0, TColor(0x102030), TColor(0x405060), TColor(0x708090));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(deco.Color(), TColor(0x102030));
  EXPECT_EQ(deco.DecoCaption()->BackColor(), TColor(0xFFAA00)) << "the caption bar keeps its own colours";
}

}  // namespace
