/*
 * Builds a colour picker form and keeps its controls in step around one value, current_. Picks
 * from the table, the named list, the plane, the bar and the edits end in SetColor or UserChanged,
 * which store the colour and let ShowCurrent refresh the rest. The list selection is a second
 * piece of state: while an entry is selected, ResultColor returns it instead of current_, so picks
 * made elsewhere clear it. The plane is drawn ahead into a bitmap that has to be rebuilt when
 * level_ changes.
 */
#include "ui/colordlg/ColorSelector.h"

#include <algorithm>
#include <iterator>

#include "controls/colors/RecentColors.h"
#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "foundation/fonts/FontInstalled.h"
#include "graphics/device/ColorModel.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/controls/text/Label.h"
#include "platform/vcl/graphics/ColorNames.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr int kPlaneSize = 255;
// Button i of opLevels shows and sets entry i.
constexpr int kLevels[] = {1, 4, 8, 12, 16};

template <class T = TAdvLabel>
T* Label(TComponent* owner, TWinControl* parent, int left, int top, const char* caption, int width = 90) {
  auto label = PlaceControl<T>(owner, parent, left, top, width, 13);
  label->SetTransparent(true);
  label->SetCaption(caption);
  return label;
}

TAdvSpinEdit* SpinEdit(TComponent* owner, TWinControl* parent, int top) {
  auto edit = PlaceControl<TAdvSpinEdit>(owner, parent, 350, top, 49, 19);
  edit->SetMin(0);
  edit->SetMax(255);
  edit->SetIncreasement(1);
  edit->SetValue(0);
  return edit;
}

// Clears the top byte before setting it to 2, the Windows mark of a palette-relative value:
// 0x123456 becomes 0x02123456.
COLORREF PaletteRelative(COLORREF color) { return (color & 0xFFFFFF) | 0x02000000; }

}  // namespace

// Points outside the plane are pulled to its edge, so a drag that leaves the panel still gives a
// valid cell. At level 16 the point (70, 90) gives hue 16 * 4 = 64 and saturation 16 * (16 - 5) =
// 176.
PlaneCell PlaneCellAt(int level, int x, int y) {
  x = std::clamp(x, 0, kPlaneSize - 1);
  y = std::clamp(y, 0, kPlaneSize - 1);
  if (level <= 1) return {x, kPlaneSize - y};
  const int n = 256 / level;
  // The top row at level 16 comes to 16 * 16 = 256, past the range, hence the cap at 255.
  return {level * (x / level), std::min(255, level * (n - y / level))};
}

TColorSelector::TColorSelector(TComponent* owner) : TDecoForm(owner), plane_(new TBitmap) {
  SetCaption("Select color");
  DecoCaption()->SetSysButtons(TCaptionButtons{cpClose});
  SetBorderStyle(bsDialog);
  SetPosition(poDesktopCenter);
  if (IsFontInstalled("Tahoma")) Font()->SetName("Tahoma");
  SetClientWidth(408);
  SetClientHeight(381);
  pageMain = PlaceControl<TAdvPageControl>(this, this, 7, 25, 298, 322);
  tshStandard = new TTabSheet(this);
  tshStandard->SetCaption("Standard");
  tshStandard->SetPageControl(pageMain);
  tshCustoms = new TTabSheet(this);
  tshCustoms->SetCaption("Customs");
  tshCustoms->SetPageControl(pageMain);
  BuildStandardPage();
  BuildCustomPage();
  BuildEdits();
  cmdOK = PlaceControl<TPicButtonW>(this, this, 169, 351, 64, 25);
  cmdOK->SetCaptionW(u"OK");
  cmdOK->SetDefault(true);
  cmdOK->SetModalResult(mrOk);
  cmdOK->OnClick = [this](TPersistent*) { ModuleRecentColors().Add(current_ & 0xFFFFFF); };
  cmdCancel = PlaceControl<TPicButtonW>(this, this, 241, 351, 64, 25);
  cmdCancel->SetCaptionW(u"Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->SetModalResult(mrCancel);
  BuildPlane();
  // current_ starts as COLORREF(-1), so black passes the equality test in SetColor and fills the
  // edits. The call writes to controls made by the three builders and must stay after them.
  SetColor(0);
  SetTableStyle();
}

TColorSelector::~TColorSelector() = default;

void TColorSelector::BuildStandardPage() {
  Label(this, tshStandard, 4, 12, "Colors:");
  MainColor = PlaceControl<TColorTable>(this, tshStandard, 46, 8, 171, 171);
  MainColor->SetBevel(bvNone);
  MainColor->SetCellSize(14);
  MainColor->OnClick = [this](TPersistent*) {
    // SetColor leaves the list alone, so without this ResultColor would go on returning the name
    // selected earlier.
    cbStdColors->SetItemIndex(-1);
    SetColor(MainColor->SelColor());
  };
  lbStdColors = Label(this, tshStandard, 76, 266, "System colors:");
  cbStdColors = PlaceControl<TAdvComboBox>(this, tshStandard, 157, 261, 120, 23);
  // Items and namedColors_ are filled together because one index serves both; sorting just one of
  // them would pair names with the wrong colours.
  for (const TColorName& name : ColorNames()) {
    cbStdColors->Items()->Add(name.Name);
    namedColors_.push_back(name.Value);
  }
  cbStdColors->SetItemHeight(0);
  cbStdColors->SetOnDrawItem([this](TPersistent*, int index, const RECT& r, TOwnerDrawState state) {
    const HDC dc = cbStdColors->List()->Canvas()->Handle();
    const bool selected = state.Contains(odSelected);
    FillRectColor(dc, r, selected ? clHighlight : clWindow);
    const RECT swatch{r.left + 2, r.top + 2, r.left + 18, r.bottom - 2};
    FillRectColor(dc, swatch, namedColors_[std::size_t(index)]);
    DrawFrame3D(dc, swatch, selected ? clWhite : clBlack, selected ? clWhite : clBlack);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(selected ? clHighlightText : clWindowText));
    const std::u16string name = cbStdColors->TextCodec().Widen(cbStdColors->Items()->Strings(index));
    TextOutW(dc, r.left + 20, r.top + 1, name.c_str(), int(name.size()));
  });
  cbStdColors->OnChange = [this](TPersistent*) {
    // Uses SetColor because UserChanged would clear the selection just made. The value may be a
    // system colour, so it is resolved to RGB first.
    const int index = cbStdColors->ItemIndex();
    if (index >= 0) SetColor(ColorToRGB(namedColors_[std::size_t(index)]));
  };
}

void TColorSelector::BuildCustomPage() {
  Label(this, tshCustoms, 4, 0, "Colors:");
  // 259 is the 255-pixel plane plus a 2-pixel frame on both sides; PaintPlane and PlaneMouse use
  // the same offset of 2.
  panColor = PlaceControl<TAdvPanel>(this, tshCustoms, 4, 14, 259, 259);
  panColor->SetBevelOuter(bvLowered);
  panColor->SetBevelWidth(2);
  panColor->OnPaint = [this](TPersistent*) { PaintPlane(); };
  panColor->OnMouseDown = [this](TPersistent*, TMouseButton button, TShiftState, int x, int y) {
    if (button == mbLeft) PlaneMouse(x, y);
  };
  panColor->OnMouseMove = [this](TPersistent*, TShiftState shift, int x, int y) {
    if (shift.Contains(ssLeft)) PlaneMouse(x, y);
  };
  ColorBar = PlaceControl<TPaintBox>(this, tshCustoms, 266, 14, 17, 255);
  ColorBar->OnPaint = [this](TPersistent*) { PaintBar(); };
  ColorBar->OnMouseDown = [this](TPersistent*, TMouseButton button, TShiftState, int, int y) {
    if (button == mbLeft) BarMouse(y);
  };
  ColorBar->OnMouseMove = [this](TPersistent*, TShiftState shift, int, int y) {
    if (shift.Contains(ssLeft)) BarMouse(y);
  };
  Indicator = PlaceControl<TPaintBox>(this, tshCustoms, 284, 87, 8, 8);
  Indicator->OnPaint = [this](TPersistent*) {
    // The rows start at x = 7, 6, 5, 4 and then 4, 5, 6, 7, a triangle whose tip points left at
    // the bar.
    for (int row = 0; row < 4; ++row)
      PolylineColor(Indicator->Canvas()->Handle(), clBlack, {{3 - row + 4, row}, {8, row}});
    for (int row = 4; row < 8; ++row)
      PolylineColor(Indicator->Canvas()->Handle(), clBlack, {{row, row}, {8, row}});
  };
  Indicator->OnMouseDown = [this](TPersistent*, TMouseButton button, TShiftState, int, int) {
    // A press on the indicator counts as one on the bar at the height of the indicator's middle.
    if (button == mbLeft) BarMouse(Indicator->Top() + Indicator->Height() / 2 - ColorBar->Top());
  };
  Label(this, tshCustoms, 4, 278, "Level:");
  for (int i = 0; i < 5; ++i) {
    opLevels[i] = PlaceControl<TRadioButton256>(this, tshCustoms, 80 + 36 * i, 276, 34, 17);
    opLevels[i]->SetCaption(std::to_string(kLevels[i]));
    opLevels[i]->SetTag(kLevels[i]);
    opLevels[i]->OnClick = [this, i](TPersistent*) {
      if (opLevels[i]->Checked()) SetLevel(kLevels[i]);
    };
  }
  // level_ is already 1, so if this raises OnClick, SetLevel returns at once. That matters here,
  // because PlaceMarks reads an edit that BuildEdits has yet to make.
  opLevels[0]->SetChecked(true);
}

void TColorSelector::BuildEdits() {
  // Entries pair by position with edits[] below.
  const struct {
    int top;
    const char* caption;
  } kEditLabels[] = {{59, "&Hue:"}, {83, "&Sat:"},   {107, "&Lum:"},
                     {174, "Red:"}, {198, "Green:"}, {222, "Blue:"}};
  edHue = SpinEdit(this, this, 56);
  edSat = SpinEdit(this, this, 80);
  edLum = SpinEdit(this, this, 104);
  edRed = SpinEdit(this, this, 171);
  edGreen = SpinEdit(this, this, 195);
  edBlue = SpinEdit(this, this, 219);
  TAdvSpinEdit* const edits[] = {edHue, edSat, edLum, edRed, edGreen, edBlue};
  for (std::size_t i = 0; i < std::size(kEditLabels); ++i)
    Label<TLabel>(this, this, 310, kEditLabels[i].top, kEditLabels[i].caption, 40)->SetFocusControl(edits[i]);
  for (TAdvSpinEdit* edit : {edRed, edGreen, edBlue}) {
    edit->OnSpin = [this](TPersistent*) { RgbEdited(); };
    // Without the Modified test, tabbing through an edit would clear the list selection through
    // UserChanged.
    edit->OnExit = [this, edit](TPersistent*) {
      if (edit->Modified()) RgbEdited();
    };
  }
  for (TAdvSpinEdit* edit : {edHue, edSat, edLum}) {
    edit->OnSpin = [this](TPersistent*) { HlsEdited(); };
    // Here the test also protects the colour itself: HLS values are rounded, so rebuilding RGB
    // from them on a mere pass through could shift it.
    edit->OnExit = [this, edit](TPersistent*) {
      if (edit->Modified()) HlsEdited();
    };
  }
  Label(this, this, 322, 258, "Current", 40);
  Label(this, this, 364, 258, "New", 32);
  auto panPreview = PlaceControl<TAdvPanel>(this, this, 322, 273, 74, 32);
  panPreview->SetBevelOuter(bvNone);
  panPreview->OnPaint = [panPreview](TPersistent*) {
    const HDC dc = panPreview->Canvas()->Handle();
    const TSelection black(dc, GetStockObject(BLACK_PEN));
    OutlineRect(dc, {0, 0, panPreview->Width(), panPreview->Height()});
  };
  OldPreview = PlaceControl<TPaintBox>(this, panPreview, 1, 1, 36, 30);
  OldPreview->OnPaint = [this](TPersistent*) { PaintPreview(OldPreview, old_); };
  Preview = PlaceControl<TPaintBox>(this, panPreview, 37, 1, 36, 30);
  Preview->OnPaint = [this](TPersistent*) { PaintPreview(Preview, current_); };
}

// The lightness is fixed at 128, the value PlaneMouse also uses, so the bitmap depends on level_
// alone and a new colour needs no rebuild.
void TColorSelector::BuildPlane() {
  plane_->SetSize(kPlaneSize, kPlaneSize);
  TCanvas* canvas = plane_->Canvas();
  if (level_ == 1) {
    for (int y = 0; y < kPlaneSize; ++y)
      for (int x = 0; x < kPlaneSize; ++x) {
        const PlaneCell cell = PlaneCellAt(1, x, y);
        canvas->SetPixels(x, y, TColor(HLStoRGB(cell.hue, 128, cell.saturation)));
      }
    return;
  }
  // At level 16 the last cell starts at 240 and its rectangle ends at 256, past the bitmap, where
  // drawing is clipped.
  for (int top = 0; top < kPlaneSize; top += level_)
    for (int left = 0; left < kPlaneSize; left += level_) {
      const PlaneCell cell = PlaneCellAt(level_, left, top);
      canvas->Brush()->SetColor(TColor(HLStoRGB(cell.hue, 128, cell.saturation)));
      canvas->FillRect({left, top, left + level_, top + level_});
    }
}

void TColorSelector::PaintPlane() {
  TCanvas* canvas = panColor->Canvas();
  canvas->Draw(2, 2, plane_.get());
  const HDC dc = canvas->Handle();
  DrawFrame3D(dc, {0, 0, panColor->Width(), panColor->Height()}, ShadColor(), HighColor());
  DrawFrame3D(dc, {1, 1, panColor->Width() - 1, panColor->Height() - 1}, clBlack, BackColor());
  // The pick mark: a ring of 7 x 7 around the current colour's place.
  int hue = 0, lightness = 0, saturation = 0;
  RGBtoHLS(current_ & 0xFFFFFF, hue, lightness, saturation);
  const int half = level_ > 1 ? level_ / 2 : 0;
  // Three pixels on either side of the point, plus 2 for the frame. At level 1, hue 70 and
  // saturation 165 give left 69, top 89, right 76 and bottom 96, centred on panel point (72, 92),
  // which is plane point (70, 90).
  const RECT mark{hue + half - 3 + 2, 252 - saturation + half + 2, hue + half + 4 + 2,
                  259 - saturation + half + 2};
  const TColor ink = lightness > 128 || saturation < 64 ? clBlack : clWhite;
  DrawFrame3D(dc, mark, ink, ink);
}

void TColorSelector::PaintBar() {
  TCanvas* canvas = ColorBar->Canvas();
  // Read from the edits and not from current_, because black, white and greys carry no hue in RGB
  // and the bar would lose its tint there.
  const int hue = Edit(edHue);
  const int saturation = Edit(edSat);
  if (level_ == 1) {
    for (int i = 0; i < 256; ++i) {
      canvas->Brush()->SetColor(TColor(HLStoRGB(hue, i, saturation)));
      canvas->FillRect({0, 255 - i, ColorBar->Width(), 256 - i});
    }
    return;
  }
  const int n = 256 / level_;
  for (int i = 0; i <= n; ++i) {
    canvas->Brush()->SetColor(TColor(HLStoRGB(hue, std::min(255, i * level_), saturation)));
    canvas->FillRect({0, (n - i) * level_, ColorBar->Width(), (n - i + 1) * level_});
  }
}

void TColorSelector::PaintPreview(TPaintBox* box, COLORREF color) {
  box->Canvas()->Brush()->SetColor(TColor(PaletteRelative(color)));
  box->Canvas()->FillRect({0, 0, box->Width(), box->Height()});
}

// Reads edLum, so the edits must be up to date first. The indicator lies on the page and not in
// the bar, hence the bar's Top is added: at level 1 lightness 200 gives middle 55 and Top 14 + 55
// - 4 = 65.
void TColorSelector::PlaceMarks() {
  const int lightness = Edit(edLum);
  const int middle = level_ == 1 ? 255 - lightness : 255 - lightness - level_ / 2;
  Indicator->SetTop(ColorBar->Top() + middle - Indicator->Height() / 2);
  panColor->Invalidate();
}

// current_ must already hold the new colour, as the RGB edits are filled from it. HLS is passed in
// so that a pick keeps its exact hue and saturation even where RGB cannot carry them, as in black.
void TColorSelector::ShowCurrent(int hue, int lightness, int saturation) {
  // While this is set, RgbEdited and HlsEdited return at once, so a handler raised by SetValue
  // cannot build a colour from half-updated edits.
  updating_ = true;
  edHue->SetValue(hue);
  edLum->SetValue(lightness);
  edSat->SetValue(saturation);
  edRed->SetValue(GetRValue(current_));
  edGreen->SetValue(GetGValue(current_));
  edBlue->SetValue(GetBValue(current_));
  updating_ = false;
  ColorBar->Invalidate();
  Preview->Invalidate();
  PlaceMarks();
}

void TColorSelector::SetColor(COLORREF color) {
  if (color == current_) return;
  int hue = 0, lightness = 0, saturation = 0;
  RGBtoHLS(color, hue, lightness, saturation);
  current_ = color;
  ShowCurrent(hue, lightness, saturation);
}

void TColorSelector::UserChanged(COLORREF color, int hue, int lightness, int saturation) {
  // Comes before the equality test, so even a pick that lands on the current colour drops the
  // name.
  cbStdColors->SetItemIndex(-1);
  if (color == current_) return;
  current_ = color;
  ShowCurrent(hue, lightness, saturation);
}

void TColorSelector::SetInitialColor(TColor color) {
  old_ = ColorToRGB(color);
  OldPreview->Invalidate();
  SetColor(old_);
  // Compares the value as given, not its RGB, so a system colour finds its own entry even if
  // another one resolves to the same RGB. Without a match, -1 clears an earlier selection.
  const auto named = std::find(namedColors_.begin(), namedColors_.end(), color);
  cbStdColors->SetItemIndex(named != namedColors_.end() ? int(named - namedColors_.begin()) : -1);
}

TColor TColorSelector::ResultColor() const {
  const int index = cbStdColors->ItemIndex();
  // The list picks the name even while it is hidden: the caller gets the
  // named colour it gave.
  if (index >= 0) return namedColors_[std::size_t(index)];
  return TColor(PaletteRelative(current_));
}

void TColorSelector::SetLevel(int level) {
  if (level_ == level) return;
  // Set before the calls below, which read it. The current colour stays; the level affects later
  // picks.
  level_ = level;
  BuildPlane();
  panColor->Invalidate();
  ColorBar->Invalidate();
  PlaceMarks();
}

// A pick here puts the lightness back to 128, the value the plane is drawn with.
void TColorSelector::PlaneMouse(int x, int y) {
  x = std::clamp(x, 2, panColor->Width() - 2);
  y = std::clamp(y, 2, panColor->Height() - 2);
  const PlaneCell cell = PlaneCellAt(level_, x - 2, y - 2);
  UserChanged(HLStoRGB(cell.hue, 128, cell.saturation), cell.hue, 128, cell.saturation);
}

void TColorSelector::BarMouse(int y) {
  y = std::clamp(y, 0, ColorBar->Height());
  const int lightness = std::min(255, level_ * ((255 - y) / level_));
  // Taken from the edits, so hue and saturation survive a drag down to black and back up.
  const int hue = Edit(edHue);
  const int saturation = Edit(edSat);
  UserChanged(HLStoRGB(hue, lightness, saturation), hue, lightness, saturation);
}

void TColorSelector::RgbEdited() {
  if (updating_) return;
  // The typed colour is passed on as it is and HLS is derived for display, so no conversion there
  // and back alters it.
  const COLORREF color = RGB(BYTE(Edit(edRed)), BYTE(Edit(edGreen)), BYTE(Edit(edBlue)));
  int hue = 0, lightness = 0, saturation = 0;
  RGBtoHLS(color, hue, lightness, saturation);
  UserChanged(color, hue, lightness, saturation);
}

void TColorSelector::HlsEdited() {
  if (updating_) return;
  const int hue = Edit(edHue), lightness = Edit(edLum), saturation = Edit(edSat);
  UserChanged(HLStoRGB(hue, lightness, saturation), hue, lightness, saturation);
}

void TColorSelector::ShowSystemColors(bool show) {
  lbStdColors->SetVisible(show);
  cbStdColors->SetVisible(show);
}

void TColorSelector::HideStandardPage() {
  pageMain->SetActivePage(tshCustoms);
  // The page leaves the page control but the form still owns it, so its list stays alive for
  // SetInitialColor and ResultColor.
  tshStandard->SetPageControl(nullptr);
  tshStandard->SetParent(nullptr);
}

void TColorSelector::SetTableStyle() {
  if (PaletteHandle() != 0)
    MainColor->SetPaletteStyle(PaletteHandle(), cts_256Color);
  else
    MainColor->SetPaletteStyle(0, ScreenBitsPerPixel() <= 8 ? cts_16Color : cts_TrueColor);
}

void TColorSelector::Dispatch(TMessage& message) {
  TDecoForm::Dispatch(message);
  // The scheme may change while the form is still being made.
  if (message.Msg != CM_COLORCHANGED || cbStdColors == nullptr) return;
  // MainColor is made before cbStdColors, so a list that exists means the table does too.
  SetTableStyle();
  AdjustFontColors(this, Color());
  // Has to follow AdjustFontColors, which fits text to the form's background, while the list's
  // items lie on the window colour.
  cbStdColors->Font()->SetColor(clWindowText);
}
