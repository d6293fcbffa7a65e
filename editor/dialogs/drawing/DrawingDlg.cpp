/*
 * Lets the user set a drawing's shape, line and fill beside a live preview, with the layout
 * controls to the right. The control handlers write straight into data_ and repaint the preview,
 * while the header takes the layout only in Accept. The same form serves a new shape when CutDown
 * hides the layout part. The two functions at the end run it modally and copy the results out only
 * on OK.
 */
#include "editor/dialogs/drawing/DrawingDlg.h"

#include "controls/style/StylePainter.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

namespace {

constexpr int kWidth = 490;
constexpr int kHeight = 264;
// Less than the 256 at which the layout controls start, so a form of this width shows none of
// them.
constexpr int kCutWidth = 245;
constexpr int kButtonTop = 230;
constexpr int kButtonWidth = 66;
constexpr int kCutOkLeft = 52;
constexpr int kCutCancelLeft = 124;
constexpr int kPreviewInset = 8;
// Within the range of the 16-bit field the value is stored in.
constexpr float kLargestLineWidth = 32767;

}  // namespace

// LoadData comes last because it writes into the controls, which BuildControls has to create
// first.
TDrawingFrm::TDrawingFrm(TComponent* owner)
    : TFormatDialogForm(owner, "Drawing Attributes", u"Thuộc tính đối tượng vẽ", kWidth, kHeight) {
  BuildControls();
  ControlsBuilt();
  LoadData(data_);
}

TColorControl* TDrawingFrm::PlaceColor(int top, const std::u16string& caption) {
  PlaceLabel(this, this, 10, top + 4, 78, caption);
  auto picker = PlaceControl<TColorControl>(this, this, 90, top, 100, 22);
  picker->SetStyle(ccsDropdown);
  picker->SetMoresVisible(true);
  return picker;
}

void TDrawingFrm::BuildAttributes() {
  grpShape = PlaceControl<TRadioGroupW>(this, this, 10, 28, 110, 86);
  grpShape->SetCaptionW(u"Hình");
  for (const char16_t* shape : {u"Đường thẳng", u"Hình chữ nhật", u"Hình êlíp"})
    grpShape->Items()->Add(shape);
  grpShape->OnClick = [this](TPersistent*) {
    // A stored shape the group does not list stays as it is.
    if (loading_) return;
    data_.Shape = BYTE(grpShape->ItemIndex());
    AttributeChanged();
  };
  panPreview = PlaceControl<TAdvPanel>(this, this, 126, 32, 113, 85);
  panPreview->SetBevelOuter(bvLowered);
  panPreview->SetBevelWidth(2);
  panPreview->SetColor(clWhite);
  // The panel's bevel takes 2 pixels on each side, so 113 x 85 leaves 109 x 81 for painting.
  pbPreview = PlaceControl<TPaintBox>(this, panPreview, 2, 2, 109, 81);
  pbPreview->OnPaint = [this](TPersistent*) { PaintPreview(); };
  PlaceLabel(this, this, 10, 125, 78, u"Độ dày nét:");
  edLineWidth = PlaceControl<TAdvSpinEdit>(this, this, 90, 122, 60, 21);
  edLineWidth->SetMin(0);
  edLineWidth->SetMax(kLargestLineWidth);
  edLineWidth->OnChange = [this](TPersistent*) {
    data_.LineWidth = WORD(edLineWidth->GetValue());
    AttributeChanged();
  };
  ccLine = PlaceColor(148, u"Màu nét:");
  ccLine->OnClick = [this](TPersistent*) {
    data_.LineColor = ccLine->SelColor();
    AttributeChanged();
  };
  ccFill = PlaceColor(174, u"Màu tô:");
  ccFill->OnClick = [this](TPersistent*) {
    data_.FillColor = ccFill->SelColor();
    AttributeChanged();
  };
  chkOutline = PlaceControl<TCheckboxW>(this, this, 10, 204, 115, 17);
  chkOutline->SetCaptionW(u"Có đường viền");
  chkOutline->OnClick = [this](TPersistent*) {
    data_.Outline = chkOutline->Checked() ? 1 : 0;
    AttributeChanged();
  };
  chkFill = PlaceControl<TCheckboxW>(this, this, 130, 204, 100, 17);
  chkFill->SetCaptionW(u"Có tô");
  chkFill->OnClick = [this](TPersistent*) {
    data_.Filled = chkFill->Checked() ? 1 : 0;
    AttributeChanged();
  };
}

void TDrawingFrm::BuildControls() {
  BuildAttributes();
  Layout.Build(this, this, 256, 32, true);
  // Limits the size to the text area, which must have been published before the form is created.
  Layout.LimitSizes();
  cmdOK = PlaceButton(this, this, kWidth - 160, kButtonTop, 76, u"OK");
  cmdOK->SetDefault(true);
  cmdOK->OnClick = [this](TPersistent*) {
    // The button sets the modal result itself, so a failed Accept leaves the dialog open.
    if (Accept()) SetModalResult(mrOk);
  };
  cmdCancel = PlaceButton(this, this, kWidth - 84, kButtonTop, 76, u"Thôi", mrCancel);
}

// Narrows the form and moves the buttons in, as they would otherwise stand at 330 and 406, beyond
// the new width of 245. The layout controls still exist, so Accept can read them as usual.
void TDrawingFrm::CutDown() {
  cutDown_ = true;
  SetClientWidth(kCutWidth);
  cmdOK->SetBounds(kCutOkLeft, kButtonTop, kButtonWidth, cmdOK->Height());
  cmdCancel->SetBounds(kCutCancelLeft, kButtonTop, kButtonWidth, cmdCancel->Height());
}

void TDrawingFrm::LoadHeader(const TObjectInfo& header) {
  // The whole header is kept, so fields that neither the controls nor Accept touch come back as
  // they were.
  header_ = header;
  Layout.Load(header, true);
}

void TDrawingFrm::LoadData(const TDrawingData& data) {
  // Setting the controls can raise their events. The flag keeps the shape handler from replacing a
  // stored value and holds back repaints until the one at the end.
  loading_ = true;
  data_ = data;
  grpShape->SetItemIndex(data.Shape);
  ccLine->SetSelColor(data.LineColor);
  ccFill->SetSelColor(data.FillColor);
  chkOutline->SetChecked(data.Outline != 0);
  chkFill->SetChecked(data.Filled != 0);
  edLineWidth->SetValue(data.LineWidth);
  loading_ = false;
  pbPreview->Invalidate();
}

void TDrawingFrm::AttributeChanged() {
  if (!loading_) pbPreview->Invalidate();
}

void TDrawingFrm::PaintPreview() {
  const HDC dc = pbPreview->Canvas()->Handle();
  const RECT all{0, 0, pbPreview->Width(), pbPreview->Height()};
  FillRectColor(dc, all, clWhite);
  // Drawn from the top left whichever way the drawing was dragged.
  TDrawingData shown = data_;
  // Equal positive sizes stand for a drawing dragged down and to the right. For the 109 x 81 box
  // the shape then fills the rectangle from (8, 8) to (101, 73).
  shown.Width = shown.Height = 1;
  DrawShape(dc, {kPreviewInset, kPreviewInset, all.right - kPreviewInset, all.bottom - kPreviewInset}, shown,
            data_.LineWidth);
}

// Writes the layout into header_ and decides whether the form may close. The header is written
// even when the answer is false, which does no harm because callers read it only after mrOk.
bool TDrawingFrm::Accept() {
  header_.SetName("");
  Layout.WriteSize(header_);
  header_.Linked = 0;
  header_.Floating = 1;
  header_.KindParam = 0;
  Layout.WriteFlow(header_);
  // Without text flow the side and distances are disabled, so the stored ones are kept.
  if (Layout.Wraps()) Layout.WritePlacement(header_);
  // The order matters, as ConfirmTextRoom can show a message. It is reached only for a full dialog
  // with text flowing around the drawing.
  return cutDown_ || !Layout.Wraps() || Layout.ConfirmTextRoom(Handle());
}

bool NewDrawingDialog(TDrawingData& data) {
  TDrawingFrm form(nullptr);
  form.CutDown();
  form.LoadData(data);
  if (form.ShowModal() != mrOk) return false;
  data = form.Data();
  return true;
}

// The caller's records stay untouched until mrOk, since the form edits its own copies.
bool EditDrawingDialog(TDrawingData& data, TObjectInfo& header) {
  TDrawingFrm form(nullptr);
  form.LoadHeader(header);
  form.LoadData(data);
  if (form.ShowModal() != mrOk) return false;
  header = form.Header();
  data = form.Data();
  return true;
}

}  // namespace vxedit
