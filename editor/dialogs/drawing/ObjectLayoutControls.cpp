/*
 * Builds and runs the group of layout controls that the drawing and text box dialogs share. Sizes
 * are in pixels and distances in points, and their limits come from a single published text area.
 * The caller publishes that area, then calls Build, then Load, and reads the controls back through
 * the Write methods. These are separate so that each dialog can choose which parts of the header
 * it replaces.
 */
#include "editor/dialogs/drawing/ObjectLayoutControls.h"

namespace vxedit {

namespace {

constexpr int kEditWidth = 70;
constexpr int kEditHeight = 21;
constexpr float kLargestSize = 65535;  // a header's size field

TAdvSpinEdit* PlaceNumber(TComponent* owner, TWinControl* parent, int left, int top) {
  auto edit = PlaceControl<TAdvSpinEdit>(owner, parent, left, top, kEditWidth, kEditHeight);
  edit->SetMin(0);
  edit->SetMax(kLargestSize);
  edit->SetValue(0);
  return edit;
}

// Distances are real numbers in points with one decimal, unlike the sizes, which PlaceNumber sets
// up in whole pixels.
TAdvSpinEdit* PlaceDistance(TComponent* owner, TWinControl* parent, int left, int top, double largest) {
  auto edit = PlaceControl<TAdvSpinEdit>(owner, parent, left, top, kEditWidth, kEditHeight);
  edit->SetNumberStyle(esReal);
  edit->SetDecimalDigits(1);
  edit->SetUnitText("pts");
  edit->SetMin(0);
  edit->SetMax(float(largest));
  edit->SetValue(0);
  return edit;
}

}  // namespace

// One area for the whole process, returned by reference so that PublishTextArea can overwrite it.
// It is created on first use.
TTextArea& ObjectTextArea() {
  static TTextArea area;
  return area;
}

void PublishTextArea(HWND editorWindow) {
  if (const auto area = EditorTextArea(editorWindow)) ObjectTextArea() = *area;
}

// Reads the published text area for the distance limits here and not later, so publishing another
// area afterwards does not change controls already built.
void TObjectLayoutControls::Build(TComponent* owner, TWinControl* parent, int left, int top,
                                  bool wrapEnablesPlacement) {
  wrapEnablesPlacement_ = wrapEnablesPlacement;
  PlaceLabel(owner, parent, left, top + 3, 80, u"Chiều rộng:");
  edWidth = PlaceNumber(owner, parent, left + 84, top);
  PlaceLabel(owner, parent, left, top + 31, 80, u"Chiều cao:");
  edHeight = PlaceNumber(owner, parent, left + 84, top + 28);
  chkWrap = PlaceControl<TCheckboxW>(owner, parent, left, top + 58, 150, 17);
  chkWrap->SetCaptionW(u"Dồn chữ");
  chkWrap->OnClick = [this](TPersistent*) { ShowWrap(); };
  lbSide = PlaceLabel(owner, parent, left, top + 84, 60, u"Bên:");
  rbLeft = PlaceRadio(owner, parent, left + 64, top + 84, 60, u"Trái");
  rbRight = PlaceRadio(owner, parent, left + 130, top + 84, 60, u"Phải");
  rbLeft->SetChecked(true);
  lbDistances = PlaceLabel(owner, parent, left, top + 110, 200, u"Khoảng cách đến chữ:");
  // This order sets the meaning of the indexes: 0 left, 1 top, 2 right, 3 bottom. Load,
  // WritePlacement and ConfirmTextRoom rely on it.
  const char16_t* captions[] = {u"Trái:", u"Trên:", u"Phải:", u"Dưới:"};
  // Left and top in the first column, right and bottom in the second.
  const POINT places[] = {{0, 130}, {0, 158}, {116, 130}, {116, 158}};
  for (std::size_t i = 0; i < 4; ++i) {
    const POINT at{left + places[i].x, top + places[i].y};
    lbDistance[i] = PlaceLabel(owner, parent, at.x, at.y + 3, 40, captions[i]);
    // Left and right are bounded by the area's width, top and bottom by its height.
    const bool across = i == 0 || i == 2;
    edDistance[i] =
        PlaceDistance(owner, parent, at.x + 40, at.y,
                      across ? ObjectTextArea().WidthInPoints() : ObjectTextArea().HeightInPoints());
  }
}

// Replaces the general limit of 65535 with the text area's size. A dialog that does not call this
// accepts sizes larger than the page's text area.
void TObjectLayoutControls::LimitSizes() const {
  edWidth->SetMax(float(ObjectTextArea().Width));
  edHeight->SetMax(float(ObjectTextArea().Height));
}

void TObjectLayoutControls::Load(const TObjectInfo& header, bool withSide) {
  chkWrap->SetChecked(header.InFlow != 0);
  // Called directly, so the enabling is right whether or not setting the check raised a click.
  ShowWrap();
  // A side other than 0 shows as right. Without withSide the radio buttons keep the state they
  // had.
  if (withSide) (header.Side == 0 ? rbLeft : rbRight)->SetChecked(true);
  const double distances[] = {header.LeftDistance, header.TopDistance, header.RightDistance,
                              header.BottomDistance};
  for (std::size_t i = 0; i < 4; ++i) edDistance[i]->SetValue(distances[i]);
  edWidth->SetValue(header.Width);
  edHeight->SetValue(header.Height);
}

void TObjectLayoutControls::WriteSize(TObjectInfo& header) const {
  // The edits run from 0 to at most 65535, so the value fits the 16-bit field.
  header.Width = WORD(edWidth->GetValue());
  header.Height = WORD(edHeight->GetValue());
}

void TObjectLayoutControls::WriteFlow(TObjectInfo& header) const { header.InFlow = Wraps() ? 1 : 0; }

// Writes the side and distances even if the controls are disabled, so a caller that wants to keep
// the stored ones must check Wraps first.
void TObjectLayoutControls::WritePlacement(TObjectInfo& header) const {
  header.Side = rbLeft->Checked() ? 0 : 1;
  header.LeftDistance = double(edDistance[0]->GetValue());
  header.TopDistance = double(edDistance[1]->GetValue());
  header.RightDistance = double(edDistance[2]->GetValue());
  header.BottomDistance = double(edDistance[3]->GetValue());
}

bool TObjectLayoutControls::ConfirmTextRoom(HWND owner) const {
  // The namespace is spelled out because the method's own name hides the free function. Only the
  // left and right distances count, since room beside the object depends on width alone.
  return vxedit::ConfirmTextRoom(owner, ObjectTextArea(), double(edDistance[0]->GetValue()),
                                 double(edDistance[2]->GetValue()), ObjectWidth());
}

void TObjectLayoutControls::ShowWrap() const {
  // Without this mode the controls stay enabled whatever the check says.
  if (!wrapEnablesPlacement_) return;
  const bool wraps = Wraps();
  // The casts give the list one element type, which the loop needs to deduce it. The size edits
  // are left out, as a size applies with or without text flow.
  for (TControl* control : {static_cast<TControl*>(lbSide), static_cast<TControl*>(rbLeft),
                            static_cast<TControl*>(rbRight), static_cast<TControl*>(lbDistances)})
    control->SetEnabled(wraps);
  for (std::size_t i = 0; i < 4; ++i) {
    lbDistance[i]->SetEnabled(wraps);
    edDistance[i]->SetEnabled(wraps);
  }
}

}  // namespace vxedit
