/*
 * Edits a list of tab stops through a pointer that Attach sets; until then the handlers leave the
 * stops alone. Positions are stored in inches while the edit and the list show them in units_, so
 * the list is refilled after each change of stops or unit. FormatTabsDialog attaches a working
 * copy and writes it back only on OK, so Cancel drops all that was set or cleared.
 */
#include "editor/dialogs/paragraph/TabDlg.h"

#include <cstdio>
#include <cstdlib>

#include "controls/scheme/ColorScheme.h"

namespace vxedit {

namespace {

constexpr int kWidth = 330;
constexpr int kHeight = 250;
constexpr std::size_t kListedLength = 7;

std::string ListedPosition(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  // Three decimals, cut to seven characters: 1.5 is listed as 1.500, and 1234.5678 as 1234.56.
  return std::string(text).substr(0, kListedLength);
}

TRadioGroupW* PlaceGroup(TTabDlg* form, int top, int height, const std::u16string& caption,
                         std::initializer_list<const char16_t*> items) {
  auto group = PlaceControl<TRadioGroupW>(form, form, 150, top, 170, height);
  group->SetCaptionW(caption);
  group->SetColumns(2);
  for (const char16_t* item : items) group->Items()->Add(item);
  group->SetItemIndex(0);
  return group;
}

}  // namespace

TTabDlg::TTabDlg(TComponent* owner) : TFormatDialogForm(owner, "Tabs", u"Vị trí tab", kWidth, kHeight) {
  PlaceLabel(this, this, 10, 32, 100, u"Vị trí:");
  edPosition = PlaceControl<TNumEdit256>(this, this, 10, 48, 90, 21);
  edPosition->SetNumberStyle(esReal);
  edPosition->SetDecimalDigits(3);
  edPosition->SetText("0");
  lbUnit = PlaceLabel(this, this, 104, 51, 40, u"inch");
  lstTabs = PlaceControl<TAdvListBox>(this, this, 10, 74, 90, 126);
  lstTabs->OnClick = [this](TPersistent*) { ListClick(); };
  unitButtons = PlaceUnitButtons(this, 10, 210, [this](BYTE units) { UnitClick(units); });
  grpAlign = PlaceGroup(this, 28, 76, u" Kiểu canh ", {u"Trái", u"Giữa", u"Phải", u"Số", u"Gạch"});
  grpLeader = PlaceGroup(this, 108, 58, u" Dấu nối ", {u"Không có", u"..........", u"----------", u"______"});
  cmdSet = PlaceButton(this, this, 150, 174, 52, u"Đặt");
  cmdSet->OnClick = [this](TPersistent*) { SetClick(); };
  cmdClear = PlaceButton(this, this, 208, 174, 52, u"Xóa");
  cmdClear->OnClick = [this](TPersistent*) { ClearClick(); };
  cmdClearAll = PlaceButton(this, this, 266, 174, 54, u"Xóa hết");
  cmdClearAll->OnClick = [this](TPersistent*) { ClearAllClick(); };
  cmdOK = PlaceButton(this, this, 168, 214, 72, u"OK", mrOk);
  // A position typed but not yet added with "Đặt" still counts when the dialog is accepted.
  cmdOK->OnClick = [this](TPersistent*) { SetTypedPosition(); };
  cmdCancel = PlaceButton(this, this, 248, 214, 72, u"Thôi", mrCancel);
  ControlsBuilt();
}

void TTabDlg::Attach(TTabStops& tabs, BYTE units) {
  tabs_ = &tabs;
  // Set before the button is checked, so that a UnitClick coming from the check finds no change
  // and converts nothing. Any value but kUnitCm counts as inches.
  units_ = units == kUnitCm ? kUnitCm : kUnitInch;
  ShowUnit(units_);
  unitButtons.Check(units_);
  FillList();
}

void TTabDlg::ShowUnit(BYTE units) { lbUnit->SetContent(units == kUnitCm ? u"cm" : u"inch"); }

void TTabDlg::FillList() {
  lstTabs->Items()->Clear();
  if (tabs_ == nullptr) return;
  for (const TTabStop& stop : *tabs_) {
    // Default stops are not the user's own and stay out of the list.
    if (stop.Default == 0) lstTabs->Items()->Add(ListedPosition(stop.Position * UnitFactor(units_)));
  }
}

void TTabDlg::ListClick() {
  const int index = lstTabs->ItemIndex();
  if (tabs_ == nullptr || index < 0) return;
  // The list index serves as an index into the stops, which holds only while the listed stops come
  // before the default ones.
  const TTabStop& stop = (*tabs_)[std::size_t(index)];
  edPosition->SetValue(stop.Position * UnitFactor(units_));
  grpAlign->SetItemIndex(stop.Alignment);
  grpLeader->SetItemIndex(stop.Leader);
}

bool TTabDlg::SetPosition() {
  const double position = double(edPosition->GetValue()) / UnitFactor(units_);
  // Zero or less adds nothing and leaves the typed text in place.
  if (tabs_ == nullptr || position <= 0) return false;
  AddTabStop(*tabs_, BYTE(grpAlign->ItemIndex()), BYTE(grpLeader->ItemIndex()), position);
  FillList();
  edPosition->SetText("");
  return true;
}

void TTabDlg::SetClick() {
  SetPosition();
  // Only a control with a window can take the focus; the test lets the handler run without one.
  if (edPosition->HandleAllocated()) edPosition->SetFocus();
}

void TTabDlg::SetTypedPosition() {
  if (edPosition->Modified()) SetPosition();
}

void TTabDlg::ClearClick() {
  const int index = lstTabs->ItemIndex();
  if (tabs_ == nullptr || index < 0) return;
  // The stop is found by its listed text, turned back into inches: 1.270 with centimetres shown
  // gives 0.5.
  const double listed = std::strtod(lstTabs->Items()->Strings(index).c_str(), nullptr);
  DeleteTabStop(*tabs_, listed / UnitFactor(units_));
  FillList();
  if (edPosition->HandleAllocated()) edPosition->SetFocus();
}

void TTabDlg::ClearAllClick() {
  if (tabs_ == nullptr) return;
  SetDefaultTabStops(*tabs_);
  FillList();
  if (edPosition->HandleAllocated()) edPosition->SetFocus();
}

void TTabDlg::UnitClick(BYTE units) {
  if (units == units_) return;
  const double shown = double(edPosition->GetValue());
  // Only the typed number is converted, 0.5 inch to 1.27 cm. The list is rebuilt from the stored
  // inches after units_ changes, so switching back and forth does not alter the stops.
  edPosition->SetValue(units == kUnitCm ? shown * kCmPerInch : shown / kCmPerInch);
  units_ = units;
  ShowUnit(units);
  FillList();
}

bool FormatTabsDialog(TTabStops& tabs, BYTE& units) {
  TTabDlg form(nullptr);
  TTabStops working = tabs;
  form.Attach(working, units);
  const bool ok = form.ShowModal() == mrOk;
  units = form.Units();
  if (ok) tabs = working;
  return ok;
}

}  // namespace vxedit
