// The "Select font" dialog and the component that runs it: the form's
// layout by options, OK and Cancel through a modal run, and the dialog
// opened on a record, compared with a committed PNG. To regenerate the
// reference after an intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R FontDialog
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "controls/scheme/ColorManager.h"
#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/text/Text.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/ScreenshotCompare.h"
#include "ui/fontdlg/ExFontDialog.h"
#include "ui/fontdlg/SelFontDlg.h"

namespace {

// Runs the dialog without a real screen, on a virtual clock. Execute does not return until the
// dialog closes, so a test arms a timer with WhileOpen first and lets it act from inside the modal
// message loop.
class FontDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    // A fixed pointer position keeps the mouse of an earlier test from influencing this one.
    vxheadless::MoveMouse({900, 900});
  }
  void TearDown() override {
    // The timer goes before the last messages are pumped, so it cannot fire into a test that is
    // over.
    timer.reset();
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
  }
  // Runs action on the open dialog once the modal run has started.
  void WhileOpen(std::function<void(TSelFontDlg&)> action) {
    timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(50);
    // The action is copied into the handler because WhileOpen returns before the timer fires.
    // Anything the action captures by reference must live until Execute returns.
    timer->SetOnTimer([this, action](TPersistent*) {
      // Stops the timer first so the action runs once, even if it pumps messages itself.
      timer->SetEnabled(false);
      // Execute creates the form internally, so it is looked up among the open forms by its type.
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto dialog = dynamic_cast<TSelFontDlg*>(Screen->Forms(i))) action(*dialog);
    });
  }

  std::unique_ptr<TTimer> timer;
};

TEST_F(FontDialogTest, OkTakesTheEditedRecordAndCancelLeavesItAlone) {
  TExFontDialog dialog(nullptr);
  dialog.SetFontSize(12);
  const TExLogFont before = dialog.ExLogFont();
  // At 96 dots per inch 12 points are 12 * 96 / 72 = 16 pixels; the negative sign means character
  // height, not cell height.
  EXPECT_EQ(before.LogFont.lfHeight, -16);
  EXPECT_EQ(before.LogFont.lfCharSet, DEFAULT_CHARSET);

  // Cancel comes first because both runs share one dialog: after OK the record would no longer
  // equal the saved one.
  for (const TModalResult answer : {mrCancel, mrOk}) {
    WhileOpen([answer](TSelFontDlg& form) {
      TFontSelector* selector = form.Selector();
      EXPECT_EQ(selector->FontSize(), 12);
      selector->DoubleStrikeOut()->SetChecked(true);
      selector->SizeList()->SetItemIndex(selector->SizeList()->Items()->IndexOf("20"));
      // The index is set from code, so the click handler is called by hand to make the selector
      // take the size.
      selector->SizeList()->OnClick(selector->SizeList());
      form.SetModalResult(answer);
    });
    const bool taken = dialog.Execute();
    EXPECT_EQ(taken, answer == mrOk);
    if (!taken) {
      // Compares every byte of the record, so a cancelled edit to a field not named here would
      // show too.
      EXPECT_EQ(std::memcmp(&dialog.ExLogFont(), &before, sizeof before), 0);
      EXPECT_EQ(dialog.FontSize(), 12);
    } else {
      // The field holds 2 for a double strike-out, so it is more than a yes or no.
      EXPECT_EQ(dialog.ExLogFont().LogFont.lfStrikeOut, 2);
      EXPECT_EQ(dialog.FontSize(), 20);
      // 20 * 96 / 72 = 26.67, rounded to 27.
      EXPECT_EQ(dialog.ExLogFont().LogFont.lfHeight, -27);
    }
  }
  // A form still owned by the component after either run would be counted here.
  EXPECT_EQ(dialog.ComponentCount(), 0);
}

// As an author types: the face edit opens with its text selected, so a
// typed face replaces it; a size typed and taken by Enter, which presses
// OK without leaving the edit, is the size the dialog gives.
TEST_F(FontDialogTest, TheFaceOpensSelectedAndASizeTypedBeforeEnterIsTaken) {
  TExFontDialog dialog(nullptr);
  dialog.SetFontSize(11);
  // These starting values fail the checks below if the action never runs.
  int selectedFrom = -1, selectedLength = -1, faceLength = 0;
  WhileOpen([&](TSelFontDlg& form) {
    TFontSelector* selector = form.Selector();
    ASSERT_TRUE(selector->FaceEdit()->Focused());
    selectedFrom = selector->FaceEdit()->SelStart();
    selectedLength = selector->FaceEdit()->SelLength();
    faceLength = int(selector->FaceEdit()->Text().size());
    selector->SizeEdit()->SetFocus();
    selector->SizeEdit()->SelectAll();
    vxheadless::TypeCharacters(u"20");
    // Enter is pressed with the focus still in the size edit, so the size cannot have been taken
    // by the edit losing the focus beforehand.
    vxheadless::PressKey(VK_RETURN);
    Application->ProcessMessages();
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(selectedFrom, 0);
  EXPECT_GT(faceLength, 0);
  EXPECT_EQ(selectedLength, faceLength);
  EXPECT_EQ(dialog.FontSize(), 20);
  EXPECT_EQ(dialog.ExLogFont().LogFont.lfHeight, -27);
}

TEST_F(FontDialogTest, ACallersSizeIsHeldToTheLargestOffered) {
  // 129 is the first size over the limit. 2147483647 is the largest LONG, which would overflow if
  // it were scaled to pixels before being limited.
  const struct { LONG given, kept; } kCases[] = {{12, 12}, {128, 128}, {129, 128}, {2147483647, 128}};
  for (const auto& c : kCases) {
    TExFontDialog dialog(nullptr);
    dialog.SetFontSize(c.given);
    EXPECT_EQ(dialog.FontSize(), c.kept) << c.given;
    EXPECT_EQ(dialog.ExLogFont().LogFont.lfHeight, FontHeightOfPoints(c.kept)) << c.given;
  }
}

TEST_F(FontDialogTest, TheRunHandsOptionsColoursAndTextToTheForm) {
  TExFontDialog dialog(nullptr);
  dialog.SetOptions(TFontSelectorOptions{foColor});
  dialog.SetColors(0, TColor(0x503010), TColor(0x906040), TColor(0x301000));
  dialog.SetDisplayText(u"Xin chào");
  dialog.SetSmooth(true);
  WhileOpen([](TSelFontDlg& form) {
    EXPECT_EQ(form.Selector()->Height(), 180);
    EXPECT_EQ(form.Caption(), "Select font");
    EXPECT_EQ(form.BackColor(), TColor(0x503010));
    EXPECT_EQ(form.Selector()->BackColor(), TColor(0x503010));
    // The text goes in as UTF-16 and comes back in 8 bits, with the accented letter as the single
    // byte 0xE0. The hex escape ends before the o, which is not a hex digit.
    EXPECT_EQ(form.Selector()->DisplayText(), "Xin ch\xe0o");
    EXPECT_TRUE(form.DecoCaption()->Smooth());
    // The buttons close it as a modal form is closed.
    form.CancelButton()->Click();
  });
  EXPECT_FALSE(dialog.Execute());
}

// The component answers the palette messages as every palette-aware
// control does: a colour manager's scheme (its colours only while not
// locked), its palette object's changes, and the question for its handle.
TEST_F(FontDialogTest, TheComponentAnswersThePaletteMessages) {
  // Neither dialog is linked to the manager by hand; they merely share this owner.
  TForm owner(nullptr);
  auto* manager = new TColorManager(&owner);
  auto* palette = new TPaletteObj(&owner);
  auto* dialog = new TExFontDialog(&owner);
  auto* locked = new TExFontDialog(&owner);
  locked->SetLockColor(true);
  // LOGPALETTE declares room for one entry, so this struct repeats its layout with 256. The
  // version and count must come first and in this order for the cast below to hold.
  struct {
    WORD version = 0x300;
    WORD count = 256;
    PALETTEENTRY entries[256];
  } grey;
  for (int i = 0; i < 256; ++i) grey.entries[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
  const HPALETTE first = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&grey));
  manager->SetColors(first, TColor(0x203040), TColor(0x405060), TColor(0x102030));
  for (TExFontDialog* d : {dialog, locked}) {
    // The lock covers colours but not the palette: both dialogs take the handle.
    EXPECT_EQ(d->PaletteHandle(), first);
    EXPECT_EQ(HPALETTE(d->Perform(CM_GETPALETTEHANDLE)), first);
  }
  EXPECT_EQ(dialog->BackColor(), TColor(0x203040));
  EXPECT_EQ(dialog->ShadColor(), TColor(0x102030));
  EXPECT_EQ(locked->BackColor(), clBtnFace) << "a locked dialog keeps its colours";
  dialog->SetPalette(palette);
  palette->SetHandle(first);
  palette->Changed();
  EXPECT_EQ(dialog->PaletteHandle(), palette->Handle());
  // The locked dialog was given first above, so this check needs the palette object to hold a
  // handle of its own.
  EXPECT_NE(locked->PaletteHandle(), palette->Handle()) << "only the dialog whose palette it is";
  // The dialog must let go of a palette object that is deleted before it, dropping both the
  // pointer and the handle.
  delete palette;
  EXPECT_EQ(dialog->Palette(), nullptr);
  EXPECT_EQ(dialog->PaletteHandle(), HPALETTE(0));
  DeleteObject(first);
}

TEST_F(FontDialogTest, TheFormFollowsTheSelectorsHeight) {
  // Everything around the selector adds up to 176 pixels: 25 above it, then 14, 81, 2, 13, 4, 25
  // and 12 below. Selector heights of 274, 180 and 130 thus give 450, 356 and 306.
  const struct {
    TFontSelectorOptions options;
    int clientHeight;
  } kCases[] = {{kDefaultFontSelectorOptions, 450}, {TFontSelectorOptions{foColor}, 356}, {{}, 306}};
  TSelFontDlg form(nullptr);
  for (const auto& c : kCases) {
    form.SetOptions(c.options);
    EXPECT_EQ(form.ClientHeight(), c.clientHeight) << c.options.Bits();
    EXPECT_EQ(form.OkButton()->Top() + form.OkButton()->Height() + 12, c.clientHeight);
    // The preview's parent is the panel, and 14 is the height of the label between it and the
    // selector.
    EXPECT_EQ(form.Preview()->Parent()->Top(), form.Selector()->Top() + form.Selector()->Height() + 14);
  }
}

TEST_F(FontDialogTest, FontDialogOpenedOnARecordMatchesTheReference) {
  TSelFontDlg form(nullptr);
  form.SetBounds(0, 0, form.Width(), form.Height());
  TFontSelector* selector = form.Selector();
  selector->HandleNeeded();
  TExLogFont rec = DefaultExLogFont();
  std::strcpy(rec.LogFont.lfFaceName, "Times New Roman");
  // 32 pixels are 32 * 72 / 96 = 24 points.
  rec.LogFont.lfHeight = -32;
  rec.LogFont.lfWeight = 700;
  // Colours are stored as 0x00BBGGRR, so this is red and the underline's 0xC00000 is blue.
  rec.Color = 0x0000C0;
  rec.LogFont.lfUnderline = 6;
  rec.UnderlineColor = 0xC00000;
  rec.ShadowOffset = 2;
  rec.StrikeColor = 0x008000;
  selector->SetDisplayText("Xin ch\xe0o");
  selector->SetExLogFont(rec);
  form.Show();
  Application->ProcessMessages();
  // The description arrives through the selector's OnChanged, which loading the record raises.
  EXPECT_EQ(form.Description()->Caption(), "This is a scalable font. It can be used on screen and printer.");
  const Surface* pixels = vxheadless::WindowPixels(form.Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "font-dialog", testing::TempDir(), kTextEdges);
  // When the reference was written instead of compared, the test is skipped so that it does not
  // count as a pass.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace
