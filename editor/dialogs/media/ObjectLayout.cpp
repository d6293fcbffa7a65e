/*
 * Provides building blocks for object dialogs: the preview, the two-page control, the file row and
 * the page that edits how an object sits in the text. Distances are typed in points while areas
 * and objects are measured in pixels, so the area's Dpi links the two. TObjectLayoutPage copies a
 * header into its controls with Load and back with Store, keeping no header itself. LeavesTextRoom
 * tests the distances as typed at that moment against the area given to the constructor.
 */
#include "editor/dialogs/media/ObjectLayout.h"

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "editor/editing/EditorMessageBox.h"
#include "editor/window/EditorClasses.h"

namespace vxedit {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kPreviewInset = 8;

TAdvSpinEdit* PlaceDistanceEdit(TComponent* owner, TWinControl* parent, int left, int top, double limit) {
  auto edit = Place<TAdvSpinEdit>(owner, parent, left, top, 72, 21);
  edit->SetNumberStyle(esReal);
  edit->SetDecimalDigits(2);
  edit->SetUnitText("pts");
  edit->SetIncreasement(1);
  edit->SetMin(0);
  edit->SetMax(float(limit));
  edit->SetValue(kDefaultDistance);
  return edit;
}

// 960 pixels at 96 dpi are 960 * 72 / 96 = 720 points. A dpi of 0 or less gives 0 instead of a
// division by zero.
double InPoints(int pixels, int dpi) { return dpi > 0 ? pixels * kPointsPerInch / dpi : 0; }

}  // namespace

TTextArea EditorTextArea(HWND editor) {
  const TFormatEditor* engine = EditorOf(editor);
  // A handle without an editor behind it gives a default TTextArea.
  if (engine == nullptr) return {};
  const RECT& rect = engine->LayoutRect;
  return {int(rect.right - rect.left), int(rect.bottom - rect.top), kScreenDpi};
}

// More than half an inch must remain beside the object. In an area 600 pixels wide at 96 dpi, two
// distances of 36 points take 96 pixels: an object of 400 leaves 104, above the 48 needed, while
// one of 456 leaves exactly 48 and fails.
bool ObjectLeavesTextRoom(const TTextArea& area, double leftDistance, double rightDistance, int objectWidth) {
  const double distances = (leftDistance + rightDistance) * area.Dpi / kPointsPerInch;
  return area.Width - objectWidth - distances > area.Dpi / 2.0;
}

void WarnMarginsTooLarge(HWND owner) {
  EditorMessageBox(owner, u"The margins are too large.\r\nPlease specify the smaller margins!", EMB_ICON_WARNING,
                   EMB_OK);
}

// Centres a picture in the area and shrinks it in proportion when it is too large; a smaller one
// keeps its size. A 400 by 200 picture in an area of 150 by 150 becomes 150 by 75, with its top at
// 37.
RECT FitIntoArea(int w, int h, int areaWidth, int areaHeight) {
  int width = w, height = h;
  if (w > areaWidth || h > areaHeight) {
    const int byHeight = ScaleNearest(areaHeight, w, h);  // width when the height fills
    const int byWidth = ScaleNearest(areaWidth, h, w);    // height when the width fills
    // A tall picture fills the height if its width then fits, and a wide one fills the width
    // unless its height would not fit. In an area of 150 by 50, 400 by 200 would need a height of
    // 75 at full width, so the height is used and the result is 100 by 50.
    const bool heightFirst = w < h ? byHeight <= areaWidth : byWidth > areaHeight;
    width = heightFirst ? byHeight : areaWidth;
    height = heightFirst ? areaHeight : byWidth;
  }
  const int left = (areaWidth - width) / 2;
  const int top = (areaHeight - height) / 2;
  return {left, top, left + width, top + height};
}

// Paints from back to front: the shadow colour, the framed picture, then the sunken edge over the
// border. A size without extent skips the picture, so draw is not called then.
void PaintObjectPreview(TPaintBox* box, int w, int h, const std::function<void(HDC, const RECT&)>& draw) {
  const HDC dc = box->Canvas()->Handle();
  const RECT whole{0, 0, box->Width(), box->Height()};
  FillRectColor(dc, whole, CurrentShadColor);
  if (w > 0 && h > 0) {
    const RECT area{kPreviewInset, kPreviewInset, whole.right - kPreviewInset, whole.bottom - kPreviewInset};
    RECT fitted = FitIntoArea(w, h, area.right - area.left, area.bottom - area.top);
    // FitIntoArea counts from 0, so the result is moved in by the inset. A box 165 wide has 149
    // pixels for the picture, from 8 to 157.
    OffsetRect(&fitted, area.left, area.top);
    // One pixel larger on each side, so the black line runs around the picture and not over its
    // edge.
    const RECT frame{fitted.left - 1, fitted.top - 1, fitted.right + 1, fitted.bottom + 1};
    const HBRUSH black = CreateSolidBrush(0);
    FrameRect(dc, &frame, black);
    DeleteObject(black);
    draw(dc, fitted);
  }
  DrawFrame3D(dc, whole, clBtnShadow, clBtnHighlight);
}

TObjectPages PlaceObjectPages(TComponent* owner, TWinControl* parent, const RECT& bounds, const std::u16string& own,
                              const std::u16string& layout) {
  TObjectPages pages{Place<TAdvPageControl>(owner, parent, bounds.left, bounds.top, bounds.right - bounds.left,
                                            bounds.bottom - bounds.top),
                     new TTabSheet(owner), new TTabSheet(owner)};
  // The sheets are attached in the same order as the captions are added below, which gives each
  // page its own caption.
  pages.Own->SetPageControl(pages.Control);
  pages.Layout->SetPageControl(pages.Control);
  TWideStringList captions;
  captions.Add(own);
  captions.Add(layout);
  pages.Control->SetUCaptions(&captions);
  return pages;
}

TFileRow PlaceFileRow(TComponent* owner, TWinControl* page, int editWidth, std::function<void()> onOpen) {
  PlaceLabel(owner, page, 8, 8, 120, u"T\u00ean file:");
  // The edit starts at 8, so editWidth + 12 puts the button 4 pixels to its right: an edit of 250
  // ends at 258 and the button starts at 262.
  TFileRow row{Place<TEdit256>(owner, page, 8, 26, editWidth, 21), PlaceButton(owner, page, editWidth + 12, 24, 30, u"...")};
  row.Edit->SetMaxLength(int(kObjectNameSize - 1));
  // onOpen is captured by value, because the parameter is gone by the time the button is clicked.
  row.Open->OnClick = [onOpen](TPersistent*) { onOpen(); };
  return row;
}

TCheckboxW* PlaceCheck(TComponent* owner, TWinControl* parent, int left, int top, int width,
                       const std::u16string& caption) {
  auto check = Place<TCheckboxW>(owner, parent, left, top, width, 17);
  check->SetCaptionW(caption);
  return check;
}

TObjectLayoutPage::TObjectLayoutPage(TComponent* owner, TWinControl* page, const std::u16string& marginsCaption,
                                     const TTextArea& area)
    : area_(area) {
  chFloating = PlaceCheck(owner, page, 8, 4, 70, u"N\u1ed5i");
  chFloating->OnClick = [this](TPersistent*) { EnableFloatingControls(); };
  lbSide = PlaceLabel(owner, page, 86, 5, 70, u"Canh theo:");
  rbLeft = PlaceRadio(owner, page, 156, 4, 56, u"Tr\u00e1i");
  rbRight = PlaceRadio(owner, page, 214, 4, 56, u"Ph\u1ea3i");
  rbLeft->SetChecked(true);
  chWrap = PlaceCheck(owner, page, 8, 24, 120, u"D\u1ed3n ch\u1eef");
  chWrap->SetChecked(true);
  lbMargins = PlaceLabel(owner, page, 8, 44, 120, marginsCaption);
  const double widthLimit = InPoints(area.Width, area.Dpi);
  const double heightLimit = InPoints(area.Height, area.Dpi);
  // The rows must stand in the order of dLeft, dTop, dRight and dBottom, since Load and Store
  // reach edDistances by those indexes. A swapped row would show a distance under the wrong
  // caption. Left and right are limited by the area's width, top and bottom by its height.
  const struct {
    const char16_t* caption;
    int left, top;
    double limit;
  } kEdits[] = {{u"Tr\u00e1i:", 8, 60, widthLimit},
                {u"Tr\u00ean:", 8, 84, heightLimit},
                {u"Ph\u1ea3i:", 140, 60, widthLimit},
                {u"D\u01b0\u1edbi:", 140, 84, heightLimit}};
  for (std::size_t i = 0; i < std::size(kEdits); ++i) {
    const auto& e = kEdits[i];
    lbDistances[i] = PlaceLabel(owner, page, e.left, e.top + 3, 44, e.caption);
    edDistances[i] = PlaceDistanceEdit(owner, page, e.left + 46, e.top, e.limit);
  }
  // Called once the controls it touches exist, to match them to the initial state of chFloating.
  EnableFloatingControls();
}

// Disabling leaves the values in place, so switching floating off and on again loses nothing.
void TObjectLayoutPage::EnableFloatingControls() {
  const bool on = chFloating->Checked();
  for (TControl* control : std::initializer_list<TControl*>{lbSide, rbLeft, rbRight, chWrap, lbMargins})
    control->SetEnabled(on);
  for (std::size_t i = 0; i < lbDistances.size(); ++i) {
    lbDistances[i]->SetEnabled(on);
    edDistances[i]->SetEnabled(on);
  }
}

void TObjectLayoutPage::Load(const TObjectInfo& header) {
  chFloating->SetChecked(header.Floating != 0);
  (header.Side == 0 ? rbLeft : rbRight)->SetChecked(true);
  chWrap->SetChecked(header.InFlow != 0);
  edDistances[dLeft]->SetValue(header.LeftDistance);
  edDistances[dTop]->SetValue(header.TopDistance);
  edDistances[dRight]->SetValue(header.RightDistance);
  edDistances[dBottom]->SetValue(header.BottomDistance);
  // Called directly, so the enabled state follows the loaded header without counting on SetChecked
  // to raise OnClick.
  EnableFloatingControls();
}

// Side, wrap and distances are written even when the object does not float. Fields that this page
// does not edit keep their values.
void TObjectLayoutPage::Store(TObjectInfo& header) const {
  header.Floating = chFloating->Checked() ? 1 : 0;
  header.Side = rbLeft->Checked() ? 0 : 1;
  header.InFlow = chWrap->Checked() ? 1 : 0;
  header.LeftDistance = double(edDistances[dLeft]->GetValue());
  header.TopDistance = double(edDistances[dTop]->GetValue());
  header.RightDistance = double(edDistances[dRight]->GetValue());
  header.BottomDistance = double(edDistances[dBottom]->GetValue());
}

// Reads the edits and not a stored header, so it can be asked before Store. The top and bottom
// distances play no part.
bool TObjectLayoutPage::LeavesTextRoom(int objectWidth) const {
  return ObjectLeavesTextRoom(area_, double(edDistances[dLeft]->GetValue()), double(edDistances[dRight]->GetValue()),
                              objectWidth);
}

}  // namespace vxedit
