// The borders dialog: loading, the presets and side buttons, and picking a
// side in the preview.
#include <gtest/gtest.h>

#include "editor/dialogs/paragraph/BorderDlg.h"
#include "testsupport/editor/DialogRun.h"

namespace vxedit {
namespace {

using BorderDlgTest = DialogTest;

std::array<BYTE, 4> Styles(const TParaBorders& borders) {
  return {borders[0].Style, borders[1].Style, borders[2].Style, borders[3].Style};
}

// Style packs two things: the low four bits hold the line kind, 0 for no line, and the bits 0x10
// and 0x20 mark the box and the shadow preset. Sides are indexed left, top, right, bottom.
TEST_F(BorderDlgTest, LoadingSetsThePresetAndSideButtons) {
  TBorderDlg form(nullptr);
  form.LoadBorders({});
  EXPECT_TRUE(form.cmdNone->Down());
  EXPECT_FALSE(form.cmdBox->Down());
  EXPECT_EQ(form.lstStyle->ItemIndex(), 0);

  TParaBorders borders{};
  borders[1] = {BYTE(0x10 | 3), 4.5, 0x00FF00};
  borders[3] = {BYTE(0x20 | 7), 1.0, 0x0000FF};
  form.LoadBorders(borders);
  // Side 1 carries the box bit and side 3 the shadow bit; with both present the shadow button is
  // the one that goes down.
  EXPECT_TRUE(form.cmdShadow->Down());
  EXPECT_FALSE(form.cmdBox->Down());
  EXPECT_FALSE(form.cmdNone->Down());
  EXPECT_FALSE(form.SideButton(sdLeft)->Down());
  EXPECT_TRUE(form.SideButton(sdTop)->Down());
  EXPECT_TRUE(form.SideButton(sdBottom)->Down());
  // A list row is the kind minus one, so kind 3 selects row 2. Row, distance and colour come from
  // side 1, the first side with a line, and not from side 3, whose kind 7 would select row 6.
  EXPECT_EQ(form.lstStyle->ItemIndex(), 2);
  EXPECT_DOUBLE_EQ(double(form.edDistance->GetValue()), 4.5);
  EXPECT_EQ(form.ctColor->SelColor(), COLORREF(0x00FF00));
}

TEST_F(BorderDlgTest, PresetsGiveAllSidesTheirKind) {
  // Item 8 is kind 9, which is paired with kind 10: the box gives left and top 0x10 + 9 = 25 and
  // right and bottom 0x10 + 10 = 26, while the shadow swaps the pair to 0x20 + 10 = 42 and 0x20 +
  // 9 = 41. Item 2 is kind 3, the same on all sides: 0x10 + 3 = 19.
  const struct {
    int item;
    TDexToolBox* TBorderDlg::*preset;
    std::array<BYTE, 4> styles;
  } kCases[] = {
      {8, &TBorderDlg::cmdBox, {25, 25, 26, 26}},
      {9, &TBorderDlg::cmdShadow, {42, 42, 41, 41}},
      {2, &TBorderDlg::cmdBox, {19, 19, 19, 19}},
  };
  for (const auto& c : kCases) {
    TBorderDlg form(nullptr);
    form.lstStyle->SetItemIndex(c.item);
    TDexToolBox* preset = form.*c.preset;
    // The click handler goes by the state the button is already in, so SetDown has to come first:
    // down applies the preset, up takes it off again further below.
    preset->SetDown(true);
    form.PresetClick(preset);
    EXPECT_EQ(Styles(form.Borders()), c.styles) << c.item;
    for (TBorderSide side : {sdLeft, sdTop, sdRight, sdBottom}) EXPECT_TRUE(form.SideButton(side)->Down());
    // A side button pressed again after the preset draws a plain line there.
    form.SideButton(sdRight)->SetDown(false);
    form.SideClick(sdRight);
    EXPECT_EQ(form.Borders()[2].Style, 0);
    form.SideButton(sdRight)->SetDown(true);
    form.SideClick(sdRight);
    // The redrawn side has neither the preset bit nor the partner kind: for item 8 it holds 9,
    // where the box preset had put 26.
    EXPECT_EQ(form.Borders()[2].Style, c.item + 1);
    // Releasing the preset keeps the kinds without the preset bits.
    preset->SetDown(false);
    form.PresetClick(preset);
    // Masking keeps the kind each side really had: 25 becomes 9, but the shadow's 42 becomes 10,
    // not the 9 of the list row.
    EXPECT_EQ(form.Borders()[0].Style, c.styles[0] & 0x0F);
  }
}

TEST_F(BorderDlgTest, NoneClearsEverySide) {
  TBorderDlg form(nullptr);
  form.lstStyle->SetItemIndex(0);
  form.cmdBox->SetDown(true);
  form.PresetClick(form.cmdBox);
  form.cmdNone->SetDown(true);
  form.NoneClick();
  EXPECT_EQ(Styles(form.Borders()), (std::array<BYTE, 4>{0, 0, 0, 0}));
  EXPECT_FALSE(form.cmdBox->Down());
  EXPECT_FALSE(form.SideButton(sdTop)->Down());
  // Drawing one side again has to lift the "none" button, since the paragraph then has a border.
  form.SideButton(sdTop)->SetDown(true);
  form.SideClick(sdTop);
  EXPECT_FALSE(form.cmdNone->Down());
}

TEST_F(BorderDlgTest, APreviewClickPicksTheSideNearIt) {
  TBorderDlg form(nullptr);
  const int w = form.pbPreview->Width(), h = form.pbPreview->Height();
  // The first row lies near the middle of each side. The second holds the corners, where two sides
  // are in reach and the later one in the order left, top, right, bottom wins, so (16, 16) is top
  // and not left. The last has the centre and a point too far out, which pick no side.
  const struct {
    int x, y;
    TBorderSide side;
  } kCases[] = {
      {16, h / 2, sdLeft},    {w / 2, 14, sdTop},    {w - 13, h / 2, sdRight}, {w / 2, h - 20, sdBottom},
      {16, 16, sdTop},        {w - 16, 16, sdRight}, {16, h - 16, sdBottom},   {w - 16, h - 16, sdBottom},
      {w / 2, h / 2, sdNone}, {2, h / 2, sdNone},
  };
  for (const auto& c : kCases) {
    form.PreviewMouseDown(c.x, c.y);
    EXPECT_EQ(form.CurrentSide(), c.side) << c.x << "," << c.y;
    EXPECT_EQ(form.imgMarks[0]->Visible() || form.imgMarks[2]->Visible(), c.side != sdNone);
  }
}

TEST_F(BorderDlgTest, ListAndColourChangeOnlyTheCurrentSide) {
  TBorderDlg form(nullptr);
  TParaBorders borders{};
  borders[0] = {2, 3.0, 0x00FF00};
  form.LoadBorders(borders);
  // A click in the centre leaves no current side, so the list and colour changes that follow must
  // not reach side 0.
  form.PreviewMouseDown(form.pbPreview->Width() / 2, form.pbPreview->Height() / 2);
  form.lstStyle->SetItemIndex(5);
  form.StyleClick();
  form.ctColor->SetSelColor(0x0000FF);
  form.ColorClick();
  EXPECT_EQ(Styles(form.Borders()), (std::array<BYTE, 4>{2, 0, 0, 0}));
  EXPECT_EQ(form.Borders()[0].Color, COLORREF(0x00FF00));

  form.PreviewMouseDown(16, form.pbPreview->Height() / 2);
  // Picking the left side loads its line into the controls: kind 2 shows as row 1. Row 5, chosen
  // next, is stored as kind 6.
  EXPECT_EQ(form.lstStyle->ItemIndex(), 1);
  form.lstStyle->SetItemIndex(5);
  form.StyleClick();
  form.ctColor->SetSelColor(0x0000FF);
  form.ColorClick();
  form.edDistance->SetValue(7.5);
  form.DistanceChange();
  EXPECT_EQ(form.Borders()[0].Style, 6);
  EXPECT_EQ(form.Borders()[0].Color, COLORREF(0x0000FF));
  EXPECT_EQ(form.Borders()[0].Distance, 7.5);
}

TEST_F(BorderDlgTest, TheCallersBordersChangeOnlyOnOk) {
  for (const TModalResult answer : {mrCancel, mrOk}) {
    TParaBorders borders{};
    // The callback is registered before the dialog is run, because FormatBorderDialog returns only
    // after the dialog has closed.
    WhileOpen<TBorderDlg>([answer](TBorderDlg& form) {
      form.cmdBox->SetDown(true);
      form.PresetClick(form.cmdBox);
      form.SetModalResult(answer);
    });
    EXPECT_EQ(FormatBorderDialog(borders, 0, 0), answer == mrOk);
    EXPECT_EQ(borders[1].Style, answer == mrOk ? 0x11 : 0);
  }
}

TEST_F(BorderDlgTest, TheFirstBoxOfABorderlessParagraphIsDrawnInTheWindowTextColour) {
  TParaBorders borders{};
  WhileOpen<TBorderDlg>([](TBorderDlg& form) {
    form.cmdBox->SetDown(true);
    form.PresetClick(form.cmdBox);
    ExpectLooksLikeReference(form, "borders-dialog-first-box");
    form.SetModalResult(mrOk);
  });
  ASSERT_TRUE(FormatBorderDialog(borders, 0, 0));
  // The stored colour is the resolved RGB value, not the system colour constant, hence ColorToRGB
  // on the expected side.
  for (const TBorderLine& line : borders) EXPECT_EQ(line.Color, ColorToRGB(clWindowText));
}

TEST_F(BorderDlgTest, TheBoxPresetLooksRight) {
  TBorderDlg form(nullptr);
  // The row is chosen before the preset is pressed, because PresetClick takes the line kind from
  // the list at that moment.
  form.lstStyle->SetItemIndex(1);
  form.ctColor->SetSelColor(0x800000);
  form.cmdBox->SetDown(true);
  form.PresetClick(form.cmdBox);
  form.PreviewMouseDown(16, form.pbPreview->Height() / 2);
  ExpectLooksLikeReference(form, "borders-dialog");
}

}  // namespace
}  // namespace vxedit
