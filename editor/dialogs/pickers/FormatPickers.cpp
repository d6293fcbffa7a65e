/*
 * Builds the two modal windows that let the user pick one of the document's character or paragraph
 * formats from an owner-drawn list. The shared base lays out the window from a TPickerLayout,
 * paints each row's background, frame and image, and leaves the entry itself and its description
 * to DrawEntry and Describe in the derived forms. Those hold references to the editor's own
 * tables, which must outlive the dialog, and a list row is at the same time the index into the
 * table. FastFontDialog and FastParaDialog run a form and copy the chosen format to the caller
 * only on OK.
 */
#include "editor/dialogs/pickers/FormatPickers.h"

#include <algorithm>

#include "controls/dex/DexImageStrip.h"
#include "controls/scheme/ColorManager.h"
#include "controls/scheme/ColorScheme.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/style/StylePainter.h"
#include "editor/layout/ParagraphPreview.h"
#include "editor/resources/EditorResource.h"
#include "editor/window/EditorClasses.h"
#include "foundation/drawing/Selection.h"
#include "foundation/fonts/FontInstalled.h"
#include "foundation/widetext/FontToolW.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "ui/fontdlg/SelectorLook.h"

namespace vxedit {

namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kCalloutInset = 20;
constexpr int kNumberRight = 40;
constexpr int kSampleLeft = 45;

const TPickerLayout kFontLayout{"Format Characters", "Định dạng chữ",    "Các định dạng chữ:", 331, 407,
                                {4, 38, 197, 273},   {15, 334, 310, 65}, kCharacterFormatImage};
const TPickerLayout kParaLayout{"Format Paragraphs", "Định dạng đoạn",   "Các định dạng đoạn:", 392, 387,
                                {4, 41, 209, 237},   {20, 301, 365, 85}, kParagraphFormatImage};

// The callout's help picture from the library's resources.
std::unique_ptr<TBitmap> HelpPicture() {
  // The image strip lives only in this function, so it is drawn into a bitmap of its own, which
  // the caller then owns.
  TDEXImage image(nullptr);
  image.DEXBitmap()->LoadFromResourceName(EditorInstance(), "FORMATHELP");
  auto picture = std::make_unique<TBitmap>();
  picture->SetSize(image.Width(), image.Height());
  image.Draw(*picture->Canvas(), 0, 0, 0);
  return picture;
}

void DrawNumber(HDC dc, int index, RECT box, UINT format) {
  const std::u16string number = Utf8ToUtf16(std::to_string(index) + ".");
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextW(dc, reinterpret_cast<const WCHAR*>(number.c_str()), int(number.size()), &box,
            format | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// ---- The shared window

TFormatPickerDlg::TFormatPickerDlg(TComponent* owner, const TPickerLayout& layout, int count)
    : TDecoForm(owner), image_(layout.Image) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetFormStyle(fsStayOnTop);
  SetCaption(layout.Caption);
  SetClientWidth(layout.ClientWidth);
  SetClientHeight(layout.ClientHeight);
  if (IsFontInstalled("Tahoma")) Font()->SetName("Tahoma");
  DecoCaption()->SetBounds(0, 0, layout.ClientWidth, 18);
  DecoCaption()->Font()->SetColor(clWhite);
  DecoCaption()->SetSysButtons(TCaptionButtons{cpClose});
  DecoCaption()->SetCaptionW(Utf8ToUtf16(layout.CaptionBar));
  // The layout's rectangles hold left, top, width and height, not edges. For the font list, 4 +
  // 197 = 201 is where the scroll bar starts, and the buttons follow 40 pixels further at 241.
  const RECT& list = layout.List;
  title_ = AddWideLabel(this, {layout.ListTitle, 4, list.top - 16, list.right, 14});
  title_->Font()->SetStyle(TFontStyles{fsBold});
  lbFormats_ = PlaceControl<TAdvListBox>(this, this, list.left, list.top, list.right, list.bottom);
  // The rows may differ in height, which the derived forms give through OnMeasureItem.
  lbFormats_->SetStyle(lbOwnerDrawVariable);
  lbFormats_->SetScrollbar(
      PlaceControl<TAdvScrollbar>(this, this, list.left + list.right, list.top, 16, list.bottom));
  // The item texts are never drawn; they give the list its number of rows, and drawing goes by the
  // index.
  for (int i = 0; i < count; ++i) lbFormats_->Items()->Add(std::to_string(i));
  lbFormats_->OnDrawItem = [this](TPersistent*, int index, const RECT& rect, TOwnerDrawState) {
    DrawItem(index, rect);
  };
  lbFormats_->OnClick = [this](TPersistent*) {
    const int index = lbFormats_->ItemIndex();
    if (index >= 0) descript_->SetContent(Describe(index));
  };
  // A double click counts as pressing the apply button.
  lbFormats_->OnDblClick = [this](TPersistent*) { SetModalResult(mrOk); };
  const int buttonLeft = list.left + list.right + 40;
  cmdApply_ = AddButton({"Dùng", buttonLeft, list.top, kButtonWidth, kButtonHeight}, mrOk);
  cmdApply_->SetDefault(true);
  cmdCancel_ =
      AddButton({"Thôi", buttonLeft, list.top + kButtonHeight + 8, kButtonWidth, kButtonHeight}, mrCancel);
  cmdCancel_->SetCancel(true);
  const RECT& desc = layout.Description;
  heading_ = AddWideLabel(this, {"Mô tả", 4, desc.top - 16, 60, 14});
  heading_->Font()->SetStyle(TFontStyles{fsBold});
  descript_ = AddWideLabel(this, {"", desc.left, desc.top, desc.right, desc.bottom});
  descript_->SetWordWrap(true);
  auto colors = new TColorManager(this);
  colors->SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
  // The form keeps the picture in helpV_, because the callout only borrows the bitmap it is given.
  helpV_ = HelpPicture();
  callout_ = new TCalloutControl(this);
  callout_->SetBitmap(helpV_.get());
  Loaded();
  HandleNeeded();
}

TPicButtonW* TFormatPickerDlg::AddButton(const TCaptionPlace& place, TModalResult result) {
  return static_cast<TPicButtonW*>(AddCaptionButton(this, place, true, result));
}

// Called from the derived constructors, not from the base one: Describe belongs to the derived
// class and needs its table, and neither is available while the base is being built. An empty
// table leaves no selection.
void TFormatPickerDlg::SelectFirst() {
  if (lbFormats_->Items()->Count() == 0) return;
  lbFormats_->SetItemIndex(0);
  descript_->SetContent(Describe(0));
}

void TFormatPickerDlg::DrawItem(int index, const RECT& rect) {
  const HDC dc = lbFormats_->Canvas()->Handle();
  // Selects the form's palette for as long as this function draws and puts the old one back on
  // return.
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  FillRectColor(dc, rect, clWindow);
  const HBRUSH frame =
      CreateSolidBrush(ColorToRGB(lbFormats_->ItemIndex() == index ? clHighlight : clBtnShadow));
  FrameRect(dc, &rect, frame);
  DeleteObject(frame);
  DrawSharedToolImage(*lbFormats_->Canvas(), rect.left + 2, rect.top + 2, image_);
  DrawEntry(dc, index, rect);
}

void TFormatPickerDlg::PlaceCallout() {
  if (!lbFormats_->HandleAllocated()) return;
  // The tip lands 20 pixels inside the list's right edge, half-way down. For the font list, 197
  // wide, that is 197 - 20 = 177 from its left.
  const POINT tip =
      lbFormats_->ClientToScreen({lbFormats_->Width() - kCalloutInset, lbFormats_->Height() / 2});
  callout_->ShowAt(tip.x, tip.y);
}

void TFormatPickerDlg::Dispatch(::TMessage& message) {
  // The base class handles the message first, so the callout is placed by the window's new
  // position.
  TDecoForm::Dispatch(message);
  switch (message.Msg) {
    case WM_MOVE:
    case WM_SHOWWINDOW:
      // Moves also arrive while the window is being built or is hidden, when the callout must not
      // pop up by itself.
      if (Showing()) PlaceCallout();
      break;
    case CM_FONTCHANGED:
      // The constructor changes the font before it creates the labels, so they can still be null
      // here. Only the name is copied, which leaves them bold.
      for (TLabelW* label : {title_, heading_})
        if (label != nullptr) label->Font()->SetName(Font()->Name());
      break;
    default:
      break;
  }
}

// ---- Format Characters

TFastFontDlg::TFastFontDlg(TComponent* owner, const TEditorFonts& fonts, const std::u16string& sample)
    : TFormatPickerDlg(owner, kFontLayout, fonts.Count),
      fonts_(fonts),
      sample_(sample.substr(0, kSampleLimit)) {
  List()->OnMeasureItem = [this](TPersistent*, int index, int& height) {
    // A row is as tall as its sample needs, but no lower than kMinItemHeight, so that small fonts
    // still leave a usable row.
    height = std::max(fonts_.GetItem(index)->SampleHeight(), kMinItemHeight);
  };
  SelectFirst();
}

void TFastFontDlg::DrawEntry(HDC dc, int index, const RECT& rect) {
  // The number ends 40 pixels into the row and the sample starts at 45, so two-digit numbers grow
  // to the left and the samples stay aligned.
  DrawNumber(dc, index, {rect.left, rect.top + 2, rect.left + kNumberRight, rect.bottom}, DT_RIGHT);
  const TFontItem& item = *fonts_.GetItem(index);
  // Without a sample from the caller, each font shows its own face name.
  const std::u16string text = sample_.empty() ? WidenBytes(item.Format.FaceName) : sample_;
  item.DrawText(dc, rect.left + kSampleLeft, rect.top + 1, reinterpret_cast<const WCHAR*>(text.c_str()),
                int(text.size()));
}

std::u16string TFastFontDlg::Describe(int index) const { return fonts_.GetItem(index)->GetDescription(); }

// ---- Format Paragraphs

TFastParaDlg::TFastParaDlg(TComponent* owner, const TEditorParagraphs& paragraphs, int textWidth)
    : TFormatPickerDlg(owner, kParaLayout, paragraphs.Count), paragraphs_(paragraphs), textWidth_(textWidth) {
  // Each preview is fitted into a row of one fixed height, whatever the paragraph's format.
  List()->OnMeasureItem = [](TPersistent*, int, int& height) { height = kItemHeight; };
  SelectFirst();
}

void TFastParaDlg::DrawEntry(HDC dc, int index, const RECT& rect) {
  DrawNumber(dc, index, {rect.left, rect.top + 26, rect.left + kNumberRight, rect.bottom}, DT_CENTER);
  const RECT preview{rect.left + kNumberRight, rect.top + 2, rect.right - 2, rect.bottom - 2};
  // The preview gets the width of the real text and the device's dots per inch, as the indents are
  // stored in inches.
  DrawParagraphPreview(paragraphs_.GetItem(index)->Format, dc, preview, textWidth_,
                       GetDeviceCaps(dc, LOGPIXELSX));
}

std::u16string TFastParaDlg::Describe(int index) const {
  return paragraphs_.GetItem(index)->GetDescription();
}

// ---- Running them

namespace {

int RunPicker(TFormatPickerDlg& form) {
  // Any way of closing other than OK gives -1. OK on an empty list does too, as nothing is
  // selected there.
  if (form.ShowModal() != mrOk) return -1;
  return form.List()->ItemIndex();
}

}  // namespace

int FastFontDialog(const TEditorFonts& fonts, TCharFormat& format, const std::u16string& sample) {
  TFastFontDlg form(nullptr, fonts, sample);
  const int index = RunPicker(form);
  // A negative index leaves the caller's format untouched; otherwise it receives a copy,
  // independent of the table.
  if (index >= 0) format = fonts.GetItem(index)->Format;
  return index;
}

int FastParaDialog(const TEditorParagraphs& paragraphs, TParagraphFormat& format, int textWidth) {
  TFastParaDlg form(nullptr, paragraphs, textWidth);
  const int index = RunPicker(form);
  if (index >= 0) format = paragraphs.GetItem(index)->Format;
  return index;
}

}  // namespace vxedit
