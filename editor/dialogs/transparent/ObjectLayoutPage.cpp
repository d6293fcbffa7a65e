/*
 * Builds a page of layout controls for a picture object and moves their values to and from a
 * TObjectInfo with Load and Store. Distances are in points while the text area and object widths
 * are in pixels, so both the limits of the edits and the check for text room convert through the
 * screen's dpi. The floating box governs the other controls: FloatingClick copies its state to
 * them, and the constructor and Load both end with that call.
 */
#include "editor/dialogs/transparent/ObjectLayoutPage.h"

#include "editor/window/EditorClasses.h"
#include "editor/window/FormatEditor.h"

namespace vxedit {

namespace {

constexpr double kPointsPerInch = 72;

// 600 pixels at 96 dpi give 600 * 72 / 96 = 450 points. A dpi of zero or less gives 0 instead of a
// division by zero.
float PointsOf(int pixels, int dpi) { return dpi > 0 ? float(pixels * kPointsPerInch / dpi) : 0; }

TAdvSpinEdit* PlaceDistanceEdit(TComponent* owner, TWinControl* page, int left, int top, float max) {
  auto edit = Place<TAdvSpinEdit>(owner, page, left, top, 70, 21);
  edit->SetNumberStyle(esReal);
  edit->SetUnitText("pts");
  edit->SetIncreasement(1);
  edit->SetMin(0);
  edit->SetMax(max);
  edit->SetValue(kDefaultDistance);
  return edit;
}

}  // namespace

TTextArea TextAreaOf(HWND window) {
  const TFormatEditor* editor = EditorOf(window);
  if (editor == nullptr) return {};
  const TEditorContext& context = editor->Document.Context;
  return {int(editor->LayoutRect.right - editor->LayoutRect.left), int(editor->LayoutRect.bottom - editor->LayoutRect.top),
          context.LayoutDpiX, context.LayoutDpiY};
}

bool ObjectLeavesTextRoom(const TTextArea& area, double leftDistance, double rightDistance, int objectWidth) {
  // For a 600-pixel area at 96 dpi and a 64-pixel object, distances of 2 and 2 points take about 5
  // pixels and leave 530, well over the required 48. Distances of 400 and 2 take 536 and leave 0,
  // so the answer is false.
  const double distances = (leftDistance + rightDistance) * area.DpiX / kPointsPerInch;
  return area.Width - objectWidth - distances > area.DpiX / 2.0;
}

TObjectLayoutPage::TObjectLayoutPage(TComponent* owner, TWinControl* page, const TTextArea& area) {
  chkFloating = Place<TCheckboxW>(owner, page, 8, 6, 120, 17);
  chkFloating->SetCaptionW(u"N\u1ed5i");
  chkFloating->OnClick = [this](TPersistent*) { FloatingClick(); };
  lbSide = PlaceLabel(owner, page, 8, 28, 70, u"Canh theo:");
  rbLeft = PlaceRadio(owner, page, 80, 28, 60, u"Tr\u00e1i");
  rbRight = PlaceRadio(owner, page, 144, 28, 60, u"Ph\u1ea3i");
  rbLeft->SetChecked(true);
  chkWrap = Place<TCheckboxW>(owner, page, 8, 50, 120, 17);
  chkWrap->SetCaptionW(u"D\u1ed3n ch\u1eef");
  chkWrap->SetChecked(true);
  lbDistances = PlaceLabel(owner, page, 8, 72, 80, u"L\u1ec1:");
  const float width = PointsOf(area.Width, area.DpiX);
  const float height = PointsOf(area.Height, area.DpiY);
  // The rows follow the order of TDistanceEdge, left, top, right, bottom, because the loop below
  // uses the edge as the index. Left and right are limited by the area's width, top and bottom by
  // its height.
  const struct {
    const char16_t* caption;
    int left, top;
    float max;
  } kEdges[] = {{u"Tr\u00e1i:", 8, 90, width}, {u"Tr\u00ean:", 8, 116, height},
                {u"Ph\u1ea3i:", 124, 90, width}, {u"D\u01b0\u1edbi:", 124, 116, height}};
  for (int edge = deLeft; edge <= deBottom; ++edge) {
    const auto& e = kEdges[edge];
    lbEdges[edge] = PlaceLabel(owner, page, e.left, e.top + 3, 40, e.caption);
    edDistances[edge] = PlaceDistanceEdit(owner, page, e.left + 40, e.top, e.max);
  }
  // No click has happened yet, so this brings the other controls in line with the box's starting
  // state.
  FloatingClick();
}

// Any nonzero Floating or InFlow checks its box and any Side but 0 selects the right button, so
// Store writes such values back as 1.
void TObjectLayoutPage::Load(const TObjectInfo& info) {
  chkFloating->SetChecked(info.Floating != 0);
  (info.Side == 0 ? rbLeft : rbRight)->SetChecked(true);
  chkWrap->SetChecked(info.InFlow != 0);
  const double distances[] = {info.LeftDistance, info.TopDistance, info.RightDistance, info.BottomDistance};
  for (int edge = deLeft; edge <= deBottom; ++edge) edDistances[edge]->SetValue(distances[edge]);
  FloatingClick();
}

// Values are read from disabled controls as well, so the side and distances are stored even when
// the object does not float.
void TObjectLayoutPage::Store(TObjectInfo& info) const {
  info.Floating = chkFloating->Checked() ? 1 : 0;
  info.Side = rbLeft->Checked() ? 0 : 1;
  // No control shows KindParam, and a value that came in with Load is not kept.
  info.KindParam = 0;
  info.InFlow = chkWrap->Checked() ? 1 : 0;
  info.LeftDistance = Distance(deLeft);
  info.TopDistance = Distance(deTop);
  info.RightDistance = Distance(deRight);
  info.BottomDistance = Distance(deBottom);
}

void TObjectLayoutPage::FloatingClick() {
  const bool on = chkFloating->Checked();
  // The casts give these different control classes the one element type an initializer list needs.
  for (TControl* control : {static_cast<TControl*>(lbSide), static_cast<TControl*>(rbLeft),
                            static_cast<TControl*>(rbRight), static_cast<TControl*>(chkWrap),
                            static_cast<TControl*>(lbDistances)})
    control->SetEnabled(on);
  for (int edge = deLeft; edge <= deBottom; ++edge) {
    lbEdges[edge]->SetEnabled(on);
    edDistances[edge]->SetEnabled(on);
  }
}

}  // namespace vxedit
