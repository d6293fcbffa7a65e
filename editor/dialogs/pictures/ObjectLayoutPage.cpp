/*
 * Builds the shared layout controls on a tab page and moves their values to and from an object's
 * header. One check box decides whether the others are enabled, both on a click and on loading.
 * Distances stay in points throughout; pixels matter only for the upper limits and for the test of
 * how much text width remains.
 */
#include "editor/dialogs/pictures/ObjectLayoutPage.h"

#include "editor/dialogs/paragraph/DialogKit.h"
#include "editor/objects/ObjectItem.h"

namespace vxedit {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kEditWidth = 70;

TCheckboxW* PlaceCheck(TComponent* owner, TWinControl* parent, int left, int top, int width,
                       const std::u16string& caption) {
  auto box = Place<TCheckboxW>(owner, parent, left, top, width, 17);
  box->SetCaptionW(caption);
  return box;
}

TAdvSpinEdit* PlaceDistance(TComponent* owner, TWinControl* parent, int left, int top, double limit) {
  auto edit = Place<TAdvSpinEdit>(owner, parent, left, top, kEditWidth, 21);
  edit->SetNumberStyle(esReal);
  edit->SetUnitText("pts");
  edit->SetIncreasement(1);
  edit->SetMin(0);
  edit->SetMax(float(limit));
  edit->SetValue(kDefaultDistance);
  return edit;
}

// At 96 dpi a text area 624 pixels wide gives a limit of 468 points.
double Points(int pixels) { return pixels * kPointsPerInch / kScreenDpi; }

}  // namespace

bool ObjectLeavesTextRoom(double left, double right, int objectWidth, int textWidth, int dpi) {
  // Points become pixels first. At 96 dpi, 2 + 2 points are 5.33 pixels: in a width of 624 an
  // object of 570 leaves 48.67, more than the 48 required, while one of 571 leaves 47.67 and
  // fails.
  const double distances = (left + right) * dpi / kPointsPerInch;
  return textWidth - objectWidth - distances > dpi / 2.0;
}

TObjectInfo ZeroedObjectInfo() {
  TObjectInfo info;
  // Fields not assigned here keep what constructing TObjectInfo gives them.
  info.Kind = 0;
  info.LeftDistance = info.TopDistance = info.RightDistance = info.BottomDistance = 0;
  info.InFlow = 0;
  return info;
}

TObjectLayoutPage::TObjectLayoutPage(TComponent* owner, TTabSheet* page, const TTextArea& area) {
  chkFloat = PlaceCheck(owner, page, 8, 4, 120, u"N\u1ed5i");
  lbSide = PlaceLabel(owner, page, 8, 24, 64, u"Canh theo:");
  rbLeft = PlaceRadio(owner, page, 76, 24, 60, u"Tr\u00e1i");
  rbRight = PlaceRadio(owner, page, 140, 24, 60, u"Ph\u1ea3i");
  rbLeft->SetChecked(true);
  chkWrap = PlaceCheck(owner, page, 8, 43, 120, u"D\u1ed3n ch\u1eef");
  chkWrap->SetChecked(true);
  lbMargins = PlaceLabel(owner, page, 8, 63, 64, u"C\u00e1c l\u1ec1:");
  lbLeft = PlaceLabel(owner, page, 16, 83, 36, u"Tr\u00e1i:");
  edLeft = PlaceDistance(owner, page, 52, 80, Points(area.Width));
  lbTop = PlaceLabel(owner, page, 130, 83, 36, u"Tr\u00ean:");
  edTop = PlaceDistance(owner, page, 166, 80, Points(area.Height));
  lbRight = PlaceLabel(owner, page, 16, 106, 36, u"Ph\u1ea3i:");
  edRight = PlaceDistance(owner, page, 52, 103, Points(area.Width));
  lbBottom = PlaceLabel(owner, page, 130, 106, 36, u"D\u01b0\u1edbi:");
  edBottom = PlaceDistance(owner, page, 166, 103, Points(area.Height));
  // The handler holds this page object, which is not a control itself, so it must live as long as
  // the check box can be clicked.
  chkFloat->OnClick = [this](TPersistent*) { EnableFloating(chkFloat->Checked()); };
  EnableFloating(false);
}

void TObjectLayoutPage::EnableFloating(bool on) {
  // The floating check box is left out, as it is the way to turn the others on again.
  for (TControl* control : std::initializer_list<TControl*>{lbSide, rbLeft, rbRight, chkWrap, lbMargins, lbLeft, lbTop,
                                                           lbRight, lbBottom, edLeft, edTop, edRight, edBottom})
    control->SetEnabled(on);
}

void TObjectLayoutPage::Load(const TObjectInfo& info) {
  chkFloat->SetChecked(info.Floating != 0);
  // Called directly, so the enabled state does not depend on SetChecked raising a click.
  EnableFloating(info.Floating != 0);
  (info.Side == 0 ? rbLeft : rbRight)->SetChecked(true);
  chkWrap->SetChecked(info.InFlow != 0);
  edLeft->SetValue(info.LeftDistance);
  edTop->SetValue(info.TopDistance);
  edRight->SetValue(info.RightDistance);
  edBottom->SetValue(info.BottomDistance);
}

void TObjectLayoutPage::Store(TObjectInfo& info) const {
  info.Floating = chkFloat->Checked() ? 1 : 0;
  // Load treats any side other than 0 as right, so a header with side 2 comes back with 1.
  info.Side = rbLeft->Checked() ? 0 : 1;
  info.KindParam = 0;
  // Distances are written even when floating is off and their fields are disabled.
  info.LeftDistance = double(edLeft->GetValue());
  info.TopDistance = double(edTop->GetValue());
  info.RightDistance = double(edRight->GetValue());
  info.BottomDistance = double(edBottom->GetValue());
  info.InFlow = chkWrap->Checked() ? 1 : 0;
}

}  // namespace vxedit
