// The drawing dialog: the preview, the header it writes on OK, the margins
// check and the two ways it is run.
#include <gtest/gtest.h>

#include "editor/dialogs/drawing/DrawingDlg.h"
#include "editor/dialogs/drawing/ObjectLayoutControls.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/forms/Application.h"
#include "testsupport/editor/DialogRun.h"

namespace vxedit {
namespace {

// A COLORREF keeps red in its lowest byte.
constexpr COLORREF kRed = 0x0000FF;

class DrawingDlgTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Set directly, as there is no editor window to publish it. It must be in place before a form
    // is constructed, because the edits have their limits from then on.
    ObjectTextArea() = {400, 300, 96, 96};
    vxheadless::ClearShownMessageBoxes();
  }
};

// A header with telling values in the fields that OK may write, so that a kept field can be told
// from a reset one. InFlow is 0, so a form loaded from it starts with wrap off.
TObjectInfo PlacedHeader() {
  TObjectInfo header;
  header.Kind = OBJ_DRAWING;
  header.Id = 7;
  header.SetName("old");
  header.Width = 120;
  header.Height = 80;
  header.Linked = 1;
  header.KindParam = 5;
  header.Top = 33;
  header.Anchor = 12;
  header.Side = 1;
  header.LeftDistance = 10;
  header.TopDistance = 20;
  header.RightDistance = 30;
  header.BottomDistance = 40;
  header.InFlow = 0;
  return header;
}

// The pixels of the preview in the colour, as the shown form has them.
int PreviewPixelsOf(TDrawingFrm& form, COLORREF color) {
  form.SetBounds(0, 0, form.Width(), form.Height());
  form.Show();
  // The paint messages have to be handled before the window's pixels are read.
  Application->ProcessMessages();
  const Surface* pixels = vxheadless::WindowPixels(form.Handle());
  RECT window;
  GetWindowRect(form.Handle(), &window);
  // The paint box's position is relative to its panel. It is turned into screen coordinates
  // through the panel's handle, and subtracting the window's corner then gives the place in the
  // window's surface.
  POINT origin{form.pbPreview->Left(), form.pbPreview->Top()};
  ClientToScreen(form.panPreview->Handle(), &origin);
  // The surface has red in the third byte and blue in the lowest, the reverse of a COLORREF:
  // 0x0000FF becomes 0xFF0000.
  const std::uint32_t rgb = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
  int count = 0;
  for (int y = 0; y < form.pbPreview->Height(); ++y) {
    const std::uint32_t* row = pixels->Row(origin.y - window.top + y) + (origin.x - window.left);
    for (int x = 0; x < form.pbPreview->Width(); ++x) count += row[x] == rgb;
  }
  return count;
}

TEST_F(DrawingDlgTest, ALineKeepsItsPenWithTheOutlineOff) {
  TDrawingFrm form(nullptr);
  form.CutDown();
  TDrawingData line;
  line.Shape = SHAPE_LINE;
  line.Outline = 0;
  line.LineColor = kRed;
  line.LineWidth = 1;
  form.LoadData(line);
  // One pixel for each step across the inset, the end point left out.
  EXPECT_EQ(PreviewPixelsOf(form, kRed), 92);
  TDrawingData box = line;
  box.Shape = SHAPE_RECTANGLE;
  form.LoadData(box);
  // The same record as a rectangle shows no red, so the outline flag does count for a closed
  // shape.
  EXPECT_EQ(PreviewPixelsOf(form, kRed), 0);
  box.Outline = 1;
  form.LoadData(box);
  EXPECT_GT(PreviewPixelsOf(form, kRed), 0);
}

TEST_F(DrawingDlgTest, ControlsStoreTheAttributes) {
  TDrawingFrm form(nullptr);
  form.LoadData({});
  form.grpShape->SetItemIndex(2);
  form.chkFill->SetChecked(true);
  form.chkOutline->SetChecked(false);
  form.edLineWidth->SetValue(5);
  // The handler is called by hand, so the test does not depend on SetValue raising it.
  form.edLineWidth->OnChange(form.edLineWidth);
  EXPECT_EQ(form.Data().Shape, SHAPE_ELLIPSE);
  EXPECT_EQ(form.Data().Filled, 1);
  EXPECT_EQ(form.Data().Outline, 0);
  EXPECT_EQ(form.Data().LineWidth, 5);
  // A shape byte from a document that the group does not list is kept.
  TDrawingData unknown;
  unknown.Shape = 5;
  form.LoadData(unknown);
  EXPECT_EQ(form.Data().Shape, 5);
}

TEST_F(DrawingDlgTest, OkWritesTheHeaderAndKeepsPlacementWithoutWrap) {
  TDrawingFrm form(nullptr);
  form.LoadHeader(PlacedHeader());
  EXPECT_FALSE(form.Layout.edDistance[0]->Enabled());
  // A disabled edit still takes a value from code. The 99 and the left side set here must not
  // reach the header while wrap is off.
  form.Layout.edDistance[0]->SetValue(99);
  form.Layout.rbLeft->SetChecked(true);
  form.Layout.edWidth->SetValue(150);
  ASSERT_TRUE(form.Accept());
  const TObjectInfo& h = form.Header();
  // OK clears the name, the link and the kind parameter and marks the object as floating, while
  // Id, Top and Anchor pass through.
  EXPECT_EQ(h.GetName(), "");
  EXPECT_EQ(h.Width, 150);
  EXPECT_EQ(h.Height, 80);
  EXPECT_EQ(h.Linked, 0);
  EXPECT_EQ(h.Floating, 1);
  EXPECT_EQ(h.KindParam, 0u);
  EXPECT_EQ(h.InFlow, 0);
  // Side 1 and the distances 10 and 40 are those of the loaded header, not what the controls now
  // hold.
  EXPECT_EQ(h.Side, 1);
  EXPECT_DOUBLE_EQ(h.LeftDistance, 10);
  EXPECT_DOUBLE_EQ(h.BottomDistance, 40);
  EXPECT_EQ(h.Id, 7);
  EXPECT_EQ(h.Top, 33);
  EXPECT_EQ(h.Anchor, 12);

  // With wrap on the side and distances are taken from the controls.
  form.Layout.chkWrap->SetChecked(true);
  EXPECT_TRUE(form.Layout.edDistance[0]->Enabled());
  ASSERT_TRUE(form.Accept());
  EXPECT_EQ(form.Header().InFlow, 1);
  EXPECT_EQ(form.Header().Side, 0);
  EXPECT_DOUBLE_EQ(form.Header().LeftDistance, 99);
  // This edit was not touched, so it gives back the 20 it was loaded with.
  EXPECT_DOUBLE_EQ(form.Header().TopDistance, 20);
}

// A width of 400 in the 400 pixel area leaves 0, not more than the 48 needed, so OK is refused
// with wrap. Without wrap, or in the cut-down form, the same width is accepted.
TEST_F(DrawingDlgTest, AWidthFillingTheTextAreaIsRefusedOnlyWithWrap) {
  const struct {
    bool wrap;
    bool cut;
    bool accepted;
  } kCases[] = {{true, false, false}, {false, false, true}, {true, true, true}};
  for (const auto& c : kCases) {
    // Shown messages add up across forms, so they are cleared for each case to make the count
    // below its own.
    vxheadless::ClearShownMessageBoxes();
    TDrawingFrm form(nullptr);
    TObjectInfo header = PlacedHeader();
    header.InFlow = c.wrap ? 1 : 0;
    header.Width = 400;
    header.LeftDistance = header.RightDistance = 0;
    form.LoadHeader(header);
    if (c.cut) form.CutDown();
    EXPECT_EQ(form.Accept(), c.accepted) << c.wrap << c.cut;
    ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text,
                u"The margins are too large.\r\nPlease specify the smaller margins!");
    }
  }
}

TEST_F(DrawingDlgTest, SizeAndDistanceEditsAreLimitedToTheTextArea) {
  ObjectTextArea() = {480, 240, 96, 96};
  TDrawingFrm form(nullptr);
  EXPECT_FLOAT_EQ(form.Layout.edWidth->Max(), 480);
  EXPECT_FLOAT_EQ(form.Layout.edHeight->Max(), 240);
  // Sizes are limited in pixels but distances in points: 480 × 72 / 96 = 360 across and 240 × 72 /
  // 96 = 180 down.
  EXPECT_FLOAT_EQ(form.Layout.edDistance[0]->Max(), 360);
  EXPECT_FLOAT_EQ(form.Layout.edDistance[1]->Max(), 180);
}

TEST_F(DrawingDlgTest, NewDrawingAsksOnlyTheAttributes) {
  WhileOpen<TDrawingFrm>([](TDrawingFrm& form) {
    EXPECT_TRUE(form.IsCutDown());
    EXPECT_EQ(form.ClientWidth(), 245);
    EXPECT_EQ(form.cmdOK->Left(), 52);
    EXPECT_EQ(form.cmdCancel->Left(), 124);
    form.grpShape->SetItemIndex(1);
    form.cmdOK->OnClick(form.cmdOK);
  });
  TDrawingData data;
  ASSERT_TRUE(NewDrawingDialog(data));
  // The group's rows follow the shapes: row 1 is the rectangle, and row 2 the ellipse in the tests
  // above.
  EXPECT_EQ(data.Shape, SHAPE_RECTANGLE);
}

TEST_F(DrawingDlgTest, CancelLeavesTheRecords) {
  WhileOpen<TDrawingFrm>([](TDrawingFrm& form) {
    form.grpShape->SetItemIndex(2);
    form.Layout.edWidth->SetValue(10);
    form.SetModalResult(mrCancel);
  });
  TDrawingData data;
  TObjectInfo header = PlacedHeader();
  EXPECT_FALSE(EditDrawingDialog(data, header));
  // The line is what a new record starts with, so the ellipse picked before the cancel has not
  // reached the caller.
  EXPECT_EQ(data.Shape, SHAPE_LINE);
  EXPECT_EQ(header.Width, 120);
}

TEST_F(DrawingDlgTest, LooksLikeItsReferences) {
  TDrawingData data;
  data.Shape = SHAPE_ELLIPSE;
  data.Filled = 1;
  data.FillColor = 0x80FFFF;
  data.LineColor = kRed;
  data.LineWidth = 2;
  TDrawingFrm full(nullptr);
  full.LoadHeader(PlacedHeader());
  full.LoadData(data);
  ExpectLooksLikeReference(full, "drawing-dialog");
  TDrawingFrm cut(nullptr);
  // Reduces the form before the data is loaded. The same record then has to match a second
  // reference picture.
  cut.CutDown();
  cut.LoadData(data);
  ExpectLooksLikeReference(cut, "drawing-dialog-new");
}

}  // namespace
}  // namespace vxedit
