/*
 * Builds the controls that place an object beside the text and carries their values to and from an
 * object's header. The constructor sets the defaults, and from then on the floating box decides
 * through EnableFloatingControls whether the rest can be used. Load and Store are the two
 * directions between header and controls. The text area given at construction limits the distances
 * and later serves the check for text room.
 */
#include "editor/dialogs/objectlayout/ObjectLayoutPage.h"

namespace vxedit {

namespace {

constexpr int kWrapWidth = 120;

TAdvSpinEdit* PlaceLayoutDistance(TComponent* owner, TWinControl* parent, POINT at, int width, double limit) {
  auto edit = PlaceDistanceEdit(owner, parent, at.x, at.y, limit, width);
  edit->SetIncreasement(1);
  edit->SetValue(kDefaultDistance);
  return edit;
}

}  // namespace

TObjectLayoutPage::TObjectLayoutPage(TComponent* owner, TWinControl* page, const TTextArea& area,
                                     const TLayoutPagePlaces& places)
    : area_(area) {
  chkFloating = PlaceCheck(owner, page, places.Floating.x, places.Floating.y, places.FloatingWidth, u"Nổi");
  // The handler keeps a pointer to this page, so the page must stay in place for as long as the
  // box can be clicked.
  chkFloating->OnClick = [this](TPersistent*) { EnableFloatingControls(); };
  lbSide =
      PlaceLabel(owner, page, places.SideLabel.x, places.SideLabel.y, places.SideLabelWidth, u"Canh theo:");
  rbLeft = PlaceRadio(owner, page, places.LeftRadio.x, places.LeftRadio.y, places.RadioWidth, u"Trái");
  rbRight = PlaceRadio(owner, page, places.RightRadio.x, places.RightRadio.y, places.RadioWidth, u"Phải");
  rbLeft->SetChecked(true);
  chkWrap = PlaceCheck(owner, page, places.Wrap.x, places.Wrap.y, kWrapWidth, u"Dồn chữ");
  chkWrap->SetChecked(true);
  lbMargins = PlaceLabel(owner, page, places.MarginsLabel.x, places.MarginsLabel.y, places.MarginsLabelWidth,
                         places.MarginsCaption);
  const char16_t* captions[] = {u"Trái:", u"Trên:", u"Phải:", u"Dưới:"};
  // Side distances are limited by the area's width and the others by its height, both in points:
  // 624 pixels at 96 dpi allow up to 468.
  for (int edge = deLeft; edge <= deBottom; ++edge) {
    const POINT at = places.Edges[edge];
    const bool across = edge == deLeft || edge == deRight;
    lbDistances[edge] = PlaceLabel(owner, page, at.x, at.y + 3, places.EdgeLabelWidth, captions[edge]);
    edDistances[edge] = PlaceLayoutDistance(owner, page, {at.x + places.EditOffset, at.y}, places.EditWidth,
                                            across ? area.WidthInPoints() : area.HeightInPoints());
  }
  // Has to come last, as it goes through the pointers of all the controls placed above.
  EnableFloatingControls();
}

void TObjectLayoutPage::EnableFloatingControls() {
  const bool on = Floating();
  for (TControl* control : std::initializer_list<TControl*>{lbSide, rbLeft, rbRight, chkWrap, lbMargins})
    control->SetEnabled(on);
  for (int edge = deLeft; edge <= deBottom; ++edge) {
    lbDistances[edge]->SetEnabled(on);
    edDistances[edge]->SetEnabled(on);
  }
}

void TObjectLayoutPage::Load(const TObjectInfo& header) {
  chkFloating->SetChecked(header.Floating != 0);
  (header.Side == 0 ? rbLeft : rbRight)->SetChecked(true);
  chkWrap->SetChecked(header.InFlow != 0);
  // The order must match TDistanceEdge, whose values index this array.
  const double distances[] = {header.LeftDistance, header.TopDistance, header.RightDistance,
                              header.BottomDistance};
  for (int edge = deLeft; edge <= deBottom; ++edge) edDistances[edge]->SetValue(distances[edge]);
  // Called directly, so the enabled state is right whether or not SetChecked raised a click.
  EnableFloatingControls();
}

// Side, text flow and distances are stored even when the object does not float, so they are there
// again when floating is switched back on.
void TObjectLayoutPage::Store(TObjectInfo& header) const {
  header.Floating = Floating() ? 1 : 0;
  header.Side = rbLeft->Checked() ? 0 : 1;
  header.InFlow = chkWrap->Checked() ? 1 : 0;
  header.LeftDistance = Distance(deLeft);
  header.TopDistance = Distance(deTop);
  header.RightDistance = Distance(deRight);
  header.BottomDistance = Distance(deBottom);
}

bool TObjectLayoutPage::ConfirmTextRoom(HWND owner, int objectWidth) const {
  // The qualification is needed: the member of the same name hides the free function.
  return vxedit::ConfirmTextRoom(owner, area_, Distance(deLeft), Distance(deRight), objectWidth);
}

}  // namespace vxedit
