// The colour dialog in process: the record's layout, the caller's window
// owning the dialog, the pages the flags show, clicks on the table, the
// plane, the bar and the named colours each giving exactly the colour shown
// there, the level's cells, and typed RGB values that stay as typed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/device/ColorModel.h"
#include "platform/headless/ScreenDepth.h"
#include "platform/stdctrls/bars/TabControlClass.h"
#include "platform/vcl/forms/AppWindow.h"
#include "testsupport/modules/ScriptedClicks.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"
#include "ui/colordlg/ColorSelector.h"
#include "ui/colordlg/SelectColorDialog.h"

namespace {

// Gives each test a fresh form, not yet shown, with a colour that matches no named entry. Tests
// that run SelectColorDialog reset this form first, because it bears the same caption by which
// they look for the dialog.
class ColorSelectorTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    selector = std::make_unique<TColorSelector>(nullptr);
    selector->SetInitialColor(0x123456);
  }
  void TearDown() override {
    selector.reset();
    KitTest::TearDown();
  }
  void Show() {
    selector->Show();
    Pump();
  }
  // What ResultColor returns for an unnamed colour; c must have its top byte clear.
  static COLORREF Relative(COLORREF c) { return c | 0x02000000; }
  std::unique_ptr<TColorSelector> selector;
};

TEST_F(ColorSelectorTest, TheRecordKeepsItsFieldsWhereCallersPutThem) {
  COLORREF color = 0;
  TSelectColorParams params;
  params.OwnerWindow = 0x11223344;
  params.Color = &color;
  params.Palette = 0x55667788;
  params.BackColor = TColor(0x01020304);
  params.HighColor = TColor(0x05060708);
  params.ShadColor = TColor(0x090A0B0C);
  params.ShowStandardPage = -1;
  params.ShowSystemColors = 0;
  BYTE bytes[sizeof params];
  std::memcpy(bytes, &params, sizeof params);
  // Little-endian bytes of the record without the pointer, whose value is not fixed. So golden[8]
  // answers to bytes[16], after 4 bytes of size, 4 of owner and 8 of address, and the 24 bytes
  // from there make up the 40.
  const BYTE golden[] = {40, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 4, 3, 2, 1,
                         8,  7, 6, 5, 0x0C, 0x0B, 0x0A, 0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(bytes, golden, 8), 0) << "size and owner";
  COLORREF* address = nullptr;
  std::memcpy(&address, bytes + 8, sizeof address);
  EXPECT_EQ(address, &color) << "the address at its natural width";
  EXPECT_EQ(std::memcmp(bytes + 16, golden + 8, 24), 0) << "palette, colours and flags";
}

TEST_F(ColorSelectorTest, RefusedRecordsShowNothing) {
  selector.reset();
  COLORREF color = 0xFF;
  TSelectColorParams params;
  params.Color = &color;
  // Color is valid here, so the size alone causes the refusal; 41 shows that a longer record is
  // refused as well as a short one.
  for (DWORD size : {0u, 35u, 36u, 41u}) {
    params.Size = size;
    EXPECT_EQ(SelectColorDialog(&params), 0) << size;
  }
  params.Size = sizeof params;
  params.Color = nullptr;
  EXPECT_EQ(SelectColorDialog(&params), 0);
  EXPECT_EQ(SelectColorDialog(nullptr), 0);
  EXPECT_EQ(FindWindowW(nullptr, u"Select color"), 0u);
}

TEST_F(ColorSelectorTest, WithoutTheStandardPageOnlyTheCustomPageShows) {
  selector->HideStandardPage();
  Show();
  // Asks the native tab control, so a page that was hidden but kept its tab would fail.
  EXPECT_EQ(selector->pageMain->Perform(TCM_GETITEMCOUNT), 1);
  EXPECT_EQ(selector->pageMain->ActivePage(), selector->tshCustoms);
  EXPECT_TRUE(selector->panColor->Showing());
}

TEST_F(ColorSelectorTest, ConfirmingUnchangedGivesTheNamedOrThePaletteRelativeColour) {
  EXPECT_EQ(COLORREF(selector->ResultColor()), Relative(0x123456));
  selector->SetInitialColor(clRed);
  EXPECT_EQ(selector->ResultColor(), clRed);
  selector->SetInitialColor(clBtnFace);
  EXPECT_EQ(selector->ResultColor(), clBtnFace) << "a system colour keeps its name";
  EXPECT_EQ(selector->CurrentColor(), ColorToRGB(clBtnFace));
  // This changes visibility alone; the selected index stays and still decides the result.
  selector->ShowSystemColors(false);
  EXPECT_EQ(selector->ResultColor(), clBtnFace) << "a hidden list still names the colour";
  selector->SetInitialColor(clRed);
  EXPECT_EQ(COLORREF(selector->ResultColor()), COLORREF(0x0000FF))
      << "the initial red comes back as it was given";
}

TEST_F(ColorSelectorTest, ASchemeChangeRestylesTheTableAndTheCaptions) {
  const struct {
    int bits;
    TColor back;
    TColorStyle style;
    TColor labels;
  } kCases[] = {{8, TColor(0xE0E0E0), cts_16Color, clWindowText},
                {32, TColor(0x202020), cts_TrueColor, clWhite}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bits);
    // Set before SetColors, because the table's style is chosen while that change is handled. With
    // palette 0 the style depends on the depth alone.
    vxheadless::SetScreenBitsPerPixel(c.bits);
    selector->SetColors(0, c.back, clBtnHighlight, clBtnShadow);
    EXPECT_EQ(selector->MainColor->EffectiveStyle(), c.style);
    EXPECT_EQ(selector->lbStdColors->Font()->Color(), c.labels);
    EXPECT_EQ(selector->cbStdColors->Font()->Color(), clWindowText) << "the list keeps dark text";
  }
  vxheadless::SetScreenBitsPerPixel(32);
}

TEST_F(ColorSelectorTest, ClicksGiveExactlyTheColourUnderThem) {
  Show();
  // A table cell.
  ClickAt(selector->MainColor, {5 + 14 * 3 + 2, 5 + 14 * 2 + 2});
  // The expected colour is read from the cell the table reports at the clicked point, so the test
  // does not depend on the table's contents.
  const int cell = selector->MainColor->CellAt({5 + 14 * 3 + 2, 5 + 14 * 2 + 2});
  ASSERT_GE(cell, 0);
  EXPECT_EQ(COLORREF(selector->ResultColor()), Relative(selector->MainColor->Cell(cell)));
  // A named colour.
  selector->cbStdColors->SetItemIndex(11);
  // The index alone satisfies this check, as ResultColor reads the list; the next one also needs
  // OnChange to have stored the RGB value.
  EXPECT_EQ(selector->ResultColor(), clYellow);
  EXPECT_EQ(selector->CurrentColor(), COLORREF(0x00FFFF)) << "not turned into (254, 255, 0)";
  // A plane point, at each level.
  selector->pageMain->SetActivePage(selector->tshCustoms);
  Pump();
  // The same point falls in different cells: (70, 90) is hue 70, saturation 165 at level 1 and hue
  // 64, saturation 176 at level 16.
  for (int level : {1, 16}) {
    SCOPED_TRACE(level);
    selector->SetLevel(level);
    ClickAt(selector->panColor, {2 + 70, 2 + 90});
    const PlaneCell under = PlaneCellAt(level, 70, 90);
    EXPECT_EQ(COLORREF(selector->ResultColor()), Relative(HLStoRGB(under.hue, 128, under.saturation)));
    // Equality is exact because PlaneMouse hands the cell's own values to the edits instead of
    // deriving them from rounded RGB.
    EXPECT_EQ(int(selector->edHue->GetValue()), under.hue);
    EXPECT_EQ(int(selector->edSat->GetValue()), under.saturation);
  }
  // The bar: lightness from the height.
  selector->SetLevel(1);
  // Row 55 gives 255 - 55 = 200; x plays no part.
  ClickAt(selector->ColorBar, {5, 55});
  EXPECT_EQ(int(selector->edLum->GetValue()), 200);
}

TEST_F(ColorSelectorTest, Level16CutsThePlaneIntoCellsSixteenPixelsWide) {
  const struct {
    int x1, x2;
    bool same;
  } kPairs[] = {{0, 15, true}, {15, 16, false}, {16, 31, true}, {31, 32, false}, {240, 254, true}};
  // The pairs around 16 and 32 pin the borders to the pixel. The last cell stops at column 254,
  // the plane's edge, so it is 15 pixels wide.
  for (const auto& p : kPairs) {
    const PlaneCell a = PlaneCellAt(16, p.x1, 40);
    const PlaneCell b = PlaneCellAt(16, p.x2, 40);
    EXPECT_EQ(a.hue == b.hue, p.same) << p.x1 << " " << p.x2;
  }
  // Rows 0 to 15 share the capped saturation 255; row 16 starts the next cell at 16 * 15 = 240.
  EXPECT_EQ(PlaneCellAt(16, 40, 0).saturation, PlaneCellAt(16, 40, 15).saturation);
  EXPECT_NE(PlaneCellAt(16, 40, 15).saturation, PlaneCellAt(16, 40, 16).saturation);
  EXPECT_EQ(PlaneCellAt(1, 7, 0).hue, 7);
  EXPECT_EQ(PlaneCellAt(1, 7, 0).saturation, 255);
  // Drawn so: the plane's pixels change every 16 pixels.
  selector->SetLevel(16);
  selector->pageMain->SetActivePage(selector->tshCustoms);
  Show();
  const POINT origin = selector->panColor->ClientToScreen({2, 2});
  const POINT form = selector->ClientToScreen({0, 0});
  const Surface* pixels = vxheadless::WindowPixels(selector->Handle());
  // form.y cancels out, which leaves the plane's screen position less the form's Top and Left,
  // taken as the corner where the surface starts.
  const auto at = [&](int x, int y) {
    return pixels->Row(origin.y - form.y + y + (form.y - selector->Top()))[origin.x - selector->Left() + x];
  };
  EXPECT_EQ(at(17, 40), at(30, 40));
  EXPECT_NE(at(15, 40), at(16, 40));
}

TEST_F(ColorSelectorTest, TypedRgbStaysAsTypedAndTheHlsEditsFollow) {
  Show();
  selector->edRed->SetValue(255);
  selector->edGreen->SetValue(255);
  selector->edBlue->SetValue(0);
  selector->edBlue->SetFocus();
  // The values are set by code, so the modified flag is set by hand. Moving the focus then raises
  // OnExit, and RgbEdited reads all three edits, so one modified edit is enough.
  selector->edBlue->SetModified(true);
  selector->edRed->SetFocus();
  Pump();
  // COLORREF keeps red in the lowest byte, so red 255, green 255, blue 0 is 0x00FFFF.
  EXPECT_EQ(selector->CurrentColor(), COLORREF(0x00FFFF));
  EXPECT_EQ(COLORREF(selector->ResultColor()), Relative(0x00FFFF));
  int h = 0, l = 0, s = 0;
  RGBtoHLS(0x00FFFF, h, l, s);
  EXPECT_EQ(int(selector->edHue->GetValue()), h);
  EXPECT_EQ(int(selector->edLum->GetValue()), l);
  EXPECT_EQ(int(selector->edSat->GetValue()), s);
  EXPECT_EQ(int(selector->edGreen->GetValue()), 255);
}

TEST_F(ColorSelectorTest, AltWithTheHlsLabelsKeysFocusesTheirEdits) {
  Show();
  selector->edRed->SetFocus();
  // The letters are those after the & in the label captions. The focus starts on edRed, so a key
  // that does nothing fails the test.
  const struct {
    char key;
    TAdvSpinEdit* edit;
  } kKeys[] = {{'H', selector->edHue}, {'S', selector->edSat}, {'L', selector->edLum}};
  for (const auto& k : kKeys) {
    vxheadless::KeyDown(VK_MENU);
    vxheadless::PressKey(k.key);
    vxheadless::KeyUp(VK_MENU);
    Pump();
    // The focus may land on the edit or on a window inside it.
    EXPECT_TRUE(k.edit->Focused() || IsChild(k.edit->Handle(), GetFocus())) << k.key;
  }
}

TEST_F(ColorSelectorTest, TheExportShowsTheFormModallyAndWritesTheChoiceBack) {
  selector.reset();
  // A point inside the OK button, which is placed at (169, 351) and measures 64 by 25; moving the
  // button means changing this too.
  const AbiClick ok{nullptr, 0, 169 + 30, 351 + 12};
  // Set up before the call, because SelectColorDialog does not return until the dialog closes.
  AbiScriptClicks("Select color", &ok, 1);
  COLORREF color = 0xFF;
  TSelectColorParams params;
  params.Color = &color;
  params.ShowStandardPage = -1;
  params.ShowSystemColors = -1;
  EXPECT_EQ(SelectColorDialog(&params), -1);
  EXPECT_TRUE(AbiScriptRan());
  // 0xFF equals the named red, so it comes back without the top byte of 2 that an unnamed colour
  // gets.
  EXPECT_EQ(color, COLORREF(0xFF)) << "red, by its name";
  Application->OnIdle = nullptr;
}

// What the caller's window saw of the dialog: each change of its enabled
// state, with the owner of "Select color" at that moment.
struct HostSighting {
  BOOL enabled;
  HWND dialogOwner;
  bool operator==(const HostSighting&) const = default;
};
// Global because a window procedure is a plain function with no object to keep it in.
std::vector<HostSighting> hostSightings;

LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ENABLE) {
    // Looked up as the message arrives, since the dialog is gone once the call returns. An owner
    // of 0 can also mean that no dialog was found.
    const HWND dialog = FindWindowW(nullptr, u"Select color");
    hostSightings.push_back({BOOL(wParam), dialog != 0 ? GetWindow(dialog, GW_OWNER) : 0});
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(ColorSelectorTest, TheCallersWindowOwnsTheDialogAndIsDisabledWhileItShows) {
  selector.reset();
  WNDCLASSW wc{};
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = u"ColorDialogHost";
  RegisterClassW(&wc);
  const HWND host = CreateWindowExW(0, u"ColorDialogHost", u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    300, 200, 0, 0, 0, nullptr);
  ASSERT_NE(host, 0u);
  // Cleared after the window is made, so the comparison covers the changes during the dialog.
  hostSightings.clear();
  const AbiClick cancel{nullptr, 0, 241 + 30, 351 + 12};
  AbiScriptClicks("Select color", &cancel, 1);
  COLORREF color = 0xFF;
  TSelectColorParams params;
  params.OwnerWindow = host;
  params.Color = &color;
  EXPECT_EQ(SelectColorDialog(&params), 0);
  EXPECT_TRUE(AbiScriptRan());
  Application->OnIdle = nullptr;
  // The order matters: the host is enabled again while the dialog still exists. On Windows,
  // closing a dialog whose owner is still disabled lets another window take the activation.
  EXPECT_EQ(hostSightings, (std::vector<HostSighting>{{FALSE, host}, {TRUE, host}}))
      << "disabled for as long as the dialog it owns is up";
  EXPECT_TRUE(IsWindowEnabled(host));
  EXPECT_EQ(AppWindow(), 0u) << "the library has no application window between dialogs";
  // The window goes first, as a class cannot be unregistered while a window of it exists.
  DestroyWindow(host);
  UnregisterClassW(u"ColorDialogHost", 0);
}

TEST_F(ColorSelectorTest, BothPagesMatchTheirReferences) {
  // Replaces the font picked in the constructor, which depends on whether Tahoma is installed.
  selector->Font()->SetName("VX Test Fixed");
  selector->SetInitialColor(clRed);
  Show();
  // Makes the new colour differ from the initial red, so the two previews can be told apart; it
  // takes effect when the focus moves to OK.
  selector->edBlue->SetValue(128);
  selector->edBlue->SetFocus();
  selector->edBlue->SetModified(true);
  selector->cmdOK->SetFocus();
  Pump();
  for (const char* page : {"color-dialog-standard", "color-dialog-custom"}) {
    SCOPED_TRACE(page);
    if (std::string(page) == "color-dialog-custom") {
      selector->pageMain->SetActivePage(selector->tshCustoms);
      // Button 2 is level 8, so the picture shows cells and not the smooth plane of level 1.
      selector->opLevels[2]->SetChecked(true);
      Pump();
    }
    const Surface* pixels = vxheadless::WindowPixels(selector->Handle());
    ASSERT_NE(pixels, nullptr);
    const ReferenceComparison result = CompareWithReference(*pixels, page, testing::TempDir(), kTextEdges);
    if (result.written) continue;  // a new reference, looked at before it is committed
    EXPECT_EQ(result.failure, "");
  }
}

}  // namespace
