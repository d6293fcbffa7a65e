/*
 * Runs the text box dialog: one page for the text, frame, fill and alignment, one for the layout,
 * and a preview beside them. Handlers write into format_ and repaint, the text stays in its edit,
 * and the header takes the layout in Accept. Text passes in and out as a global memory block,
 * which NewTextBlock makes and TextOfBlock reads. An accepted format is remembered and becomes the
 * start of the next new box.
 */
#include "editor/dialogs/drawing/TextDlg.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "editor/dialogs/fonts/ExFontDialogW.h"
#include "editor/dialogs/kit/DialogKit.h"
#include "editor/dialogs/paragraph/BorderDlg.h"
#include "editor/layout/LineDrawing.h"
#include "editor/model/EditorFonts.h"
#include "editor/window/EditorMessageBox.h"
#include "foundation/drawing/Selection.h"
#include "foundation/widetext/FontToolW.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/TextCodec.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/painting/Painting.h"

namespace vxedit {

namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 318;
// Row i of the list stands for frame style i + 1, because style 0 means no frame.
constexpr int kFrameStyles = 10;
constexpr int kFrameItemHeight = 26;
// As wide as the two text margins together, so a box of this size has no room left inside them.
constexpr int kSmallestSide = 16;
constexpr int kFillMargin = 4;
constexpr int kTextMargin = 8;
// Added to a measured text's height: the text's margin above and below.
constexpr int kHeightAround = 2 * kTextMargin;
constexpr const char* kTextFace = "Times New Roman";

TTextBoxData FirstFormat() {
  TTextBoxData format;
  format.Format.SetFace(kTextFace);
  format.Format.Size = 12;
  format.Format.ShadowColor = 0;
  format.FillColor = 0xFFFFFF;
  format.Filled = 1;
  return format;
}

TObjectInfo NewHeader() {
  TObjectInfo header;
  header.Kind = OBJ_TEXTBOX;
  header.DataSize = kTextBoxDataSize;
  header.Floating = 1;
  return header;
}

// The font a text box's text is shown and measured in on the screen.
std::unique_ptr<TFontItem> ScreenFont(const TCharFormat& format) {
  static const TEditorContext screen;
  return std::unique_ptr<TFontItem>(TFontItem::CreateFromFormat(screen, format));
}

}  // namespace

// Holds the format for new boxes as long as the program runs. The reference is writable, and
// RunTextForm stores the accepted format through it, after an edit as well as an insertion.
TTextBoxData& StartingTextBoxFormat() {
  static TTextBoxData format = FirstFormat();
  return format;
}

// The controls must exist before the loads that write into them. Both loads supply starting
// values, which the edit path replaces with the object's own.
TTextFrm::TTextFrm(TComponent* owner)
    : TFormatDialogForm(owner, "Textbox Attributes", u"Thuộc tính đối tượng hộp chữ", kWidth, kHeight),
      header_(NewHeader()) {
  BuildControls();
  ControlsBuilt();
  Layout.Load(header_, true);
  LoadFormat(StartingTextBoxFormat());
}

void TTextFrm::BuildControls() {
  pcPages = PlaceControl<TAdvPageControl>(this, this, 10, 28, 300, 276);
  TWideStringList captions;
  for (const char16_t* caption : {u"Nội dung", u"Cách bố trí"}) captions.Add(caption);
  TTabSheet* content = AddPage(this, pcPages);
  TTabSheet* layout = AddPage(this, pcPages);
  // The captions go to the pages in order, so the list must match the two pages added above.
  pcPages->SetUCaptions(&captions);
  BuildContentPage(content);
  // With false the side and distances stay enabled even when text does not flow, which fits Accept
  // writing them in both cases.
  Layout.Build(this, layout, 8, 10, false);
  Layout.edHeight->OnEnter = [this](TPersistent*) { HeightEnter(); };
  panPreview = PlaceControl<TAdvPanel>(this, this, 320, 52, 140, 140);
  panPreview->SetBevelOuter(bvLowered);
  panPreview->SetBevelWidth(2);
  panPreview->SetColor(clWhite);
  pbPreview = PlaceControl<TPaintBox>(this, panPreview, 2, 2, 136, 136);
  pbPreview->OnPaint = [this](TPersistent*) { PaintPreview(); };
  cmdOK = PlaceButton(this, this, 320, 279, 66, u"OK");
  cmdOK->SetDefault(true);
  cmdOK->OnClick = [this](TPersistent*) {
    if (Accept()) SetModalResult(mrOk);
  };
  cmdCancel = PlaceButton(this, this, 394, 279, 66, u"Thôi", mrCancel);
}

void TTextFrm::BuildContentPage(TWinControl* page) {
  edText = PlaceControl<TYEditW>(this, page, 8, 8, 278, 22);
  edText->SetEnableAccent(true);
  edText->Font()->SetName(kTextFace);
  edText->OnChange = [this](TPersistent*) { pbPreview->Invalidate(); };
  lstFrame = PlaceControl<TListBox>(this, page, 8, 38, 130, 134);
  lstFrame->SetStyle(lbOwnerDrawFixed);
  lstFrame->SetItemHeight(kFrameItemHeight);
  // The strings are empty because the rows draw themselves. They are added only to give the list
  // its ten rows.
  for (int i = 0; i < kFrameStyles; ++i) lstFrame->Items()->Add("");
  lstFrame->OnDrawItem = [this](TPersistent*, int index, const RECT& rect, TOwnerDrawState state) {
    DrawLineKindItem(lstFrame->Canvas()->Handle(), index, rect, state.Contains(odSelected));
  };
  lstFrame->OnClick = [this](TPersistent*) { FrameStyleClick(); };
  chkFrame = PlaceControl<TCheckboxW>(this, page, 148, 38, 130, 17);
  chkFrame->SetCaptionW(u"Có khung");
  chkFrame->OnClick = [this](TPersistent*) { FrameClick(); };
  ccFrame = PlaceControl<TColorControl>(this, page, 148, 58, 110, 22);
  ccFrame->OnClick = [this](TPersistent*) {
    format_.FrameColor = ccFrame->SelColor();
    FormatChanged();
  };
  chkFill = PlaceControl<TCheckboxW>(this, page, 148, 90, 130, 17);
  chkFill->SetCaptionW(u"Tô bên trong");
  chkFill->OnClick = [this](TPersistent*) {
    format_.Filled = chkFill->Checked() ? 1 : 0;
    FormatChanged();
  };
  ccFill = PlaceControl<TColorControl>(this, page, 148, 110, 110, 22);
  ccFill->OnClick = [this](TPersistent*) {
    format_.FillColor = ccFill->SelColor();
    FormatChanged();
  };
  for (TColorControl* picker : {ccFrame, ccFill}) {
    picker->SetStyle(ccsDropdown);
    picker->SetMoresVisible(true);
  }
  cmdFormat = PlaceButton(this, page, 148, 146, 110, u"Định dạng");
  cmdFormat->OnClick = [this](TPersistent*) { FormatClick(); };
  // Plain radio buttons on the page under the group's caption.
  PlaceLabel(this, page, 8, 180, 200, u" Cách canh ");
  const char16_t* alignments[] = {u"Trái", u"Giữa", u"Phải", u"Đều hai bên"};
  for (std::size_t i = 0; i < rbAlign.size(); ++i) {
    // Fills a grid of two columns by rows: button 3 goes to column 1, row 1, which is (152, 220).
    rbAlign[i] = PlaceRadio(this, page, 16 + int(i % 2) * 136, 200 + int(i / 2) * 20, 120, alignments[i]);
    rbAlign[i]->OnClick = [this, i](TPersistent*) {
      // Checking one button unchecks another, and an event from the one that loses its check must
      // not store its index.
      if (!rbAlign[i]->Checked()) return;
      format_.Alignment = BYTE(i);
      FormatChanged();
    };
  }
}

void TTextFrm::LoadHeader(const TObjectInfo& header) {
  header_ = header;
  // The side is not loaded, since a box is given side 0 when the result is taken over, whatever
  // the buttons show.
  Layout.Load(header, false);
}

void TTextFrm::LoadFormat(const TTextBoxData& format) {
  // Keeps FrameStyleClick and FrameClick from answering the changes below. FrameClick would
  // otherwise reset a stored style to 1.
  loading_ = true;
  format_ = format;
  // A caller's record is bounded as one read from a document is.
  format_.Format.Size = BoundedPointSize(format.Format.Size);
  format_.Format.Scale = BoundedScale(format.Format.Scale);
  chkFrame->SetChecked(format.FrameStyle > 0);
  chkFill->SetChecked(format.Filled != 0);
  ccFrame->SetSelColor(format.FrameColor);
  ccFill->SetSelColor(format.FillColor);
  // A value past the last button picks the last one instead of reading beyond the array: 7 gives
  // button 3.
  rbAlign[std::min<std::size_t>(format.Alignment, rbAlign.size() - 1)]->SetChecked(true);
  // Style 0 gives -1, which selects no row, and style 3 selects row 2.
  lstFrame->SetItemIndex(int(format.FrameStyle) - 1);
  loading_ = false;
  pbPreview->Invalidate();
}

void TTextFrm::LoadText(const std::u16string& text) { edText->SetTextW(text.c_str()); }

void TTextFrm::FormatChanged() {
  if (!loading_) pbPreview->Invalidate();
}

// Picking a row also ticks the frame box. The flag is raised around that because FrameClick would
// answer it by going back to style 1: row 4 gives style 5, which has to stay 5.
void TTextFrm::FrameStyleClick() {
  if (loading_ || lstFrame->ItemIndex() < 0) return;
  format_.FrameStyle = WORD(lstFrame->ItemIndex() + 1);
  loading_ = true;
  chkFrame->SetChecked(true);
  loading_ = false;
  FormatChanged();
}

// Ticking starts with style 1 and selects row 0. Unticking sets style 0 and clears the selection,
// so the list and the box agree.
void TTextFrm::FrameClick() {
  if (loading_) return;
  const bool framed = chkFrame->Checked();
  format_.FrameStyle = framed ? 1 : 0;
  loading_ = true;
  lstFrame->SetItemIndex(framed ? 0 : -1);
  loading_ = false;
  FormatChanged();
}

void TTextFrm::FormatClick() {
  // The same resolution is used for both conversions, so a size the user does not change comes
  // back as it went in.
  const int dpi = ObjectTextArea().DpiY;
  TExLogFont font{};
  CharFormatToLogFont(format_.Format, font, dpi);
  TExFontDialogW dialog(this);
  dialog.SetColors(0, CurrentBackColor, CurrentHighColor, CurrentShadColor);
  const std::u16string text = Text();
  // With no text typed yet, the name of the font serves as the sample.
  dialog.SetDisplayText(text.empty() ? AnsiTextCodec().Widen(format_.Format.FaceName) : text);
  dialog.SetExLogFont(font);
  if (!dialog.Execute()) return;
  format_.Format = LogFontToCharFormat(dialog.ExLogFont(), dpi);
  pbPreview->Invalidate();
  // Only the face is passed on to the edit, so a large point size does not outgrow its one line.
  edText->Font()->SetName(format_.Format.FaceName);
}

// Proposes a height when the user enters the height edit, by wrapping the text to the width
// already given. It acts only while the height is 0 and the width is positive, so a height already
// typed is never replaced.
void TTextFrm::HeightEnter() {
  const int width = Layout.ObjectWidth();
  if (width <= 0 || int(Layout.edHeight->GetValue()) != 0) return;
  const std::u16string text = Text();
  RECT measured{0, 0, width, 0};
  if (!text.empty()) {
    const auto font = ScreenFont(format_.Format);
    const HDC dc = GetDC(0);
    {
      const TSelection selected(dc, font->Font);
      // The empty text was ruled out above, so the value passed for the length cannot become -1.
      DrawWrappedTextW(dc, measured, text.data(), int(text.size()) - 1, kAlignMeasure, 0, 0, 0, 0);
    }
    ReleaseDC(0, dc);
  }
  // A measured height of 38 gives 54. With no text the result is 16, which is just what Accept
  // still takes.
  Layout.edHeight->SetValue(measured.bottom - measured.top + kHeightAround);
}

void TTextFrm::PaintPreview() {
  const HDC dc = pbPreview->Canvas()->Handle();
  const RECT all{0, 0, pbPreview->Width(), pbPreview->Height()};
  FillRectColor(dc, all, clWhite);
  // In the 136 pixel square the box runs from 4 to 132 and the text from 12 to 124.
  const RECT box{all.left + kFillMargin, all.top + kFillMargin, all.right - kFillMargin,
                 all.bottom - kFillMargin};
  if (format_.Filled) FillRectColor(dc, box, TColor(format_.FillColor));
  if (format_.FrameStyle > 0) DrawBorderPreset(dc, box, format_.FrameStyle, format_.FrameColor, 1);
  const RECT inside{box.left + kTextMargin, box.top + kTextMargin, box.right - kTextMargin,
                    box.bottom - kTextMargin};
  const auto font = ScreenFont(format_.Format);
  // Declared after the font, so it is destroyed first and the font is no longer selected when it
  // is deleted.
  const TSelection selected(dc, font->Font);
  DrawTextBoxText(dc, inside, Text(), format_.Format, format_.Alignment);
}

bool TTextFrm::Accept() {
  // Checked before the header is touched. Both sides must reach 16 pixels, so the 0 of a box with
  // no size yet is turned down.
  if (Layout.ObjectWidth() < kSmallestSide || int(Layout.edHeight->GetValue()) < kSmallestSide) {
    EditorMessageBox(Handle(), u"Please specify the width and the height of textbox!", EMB_ICON_ERROR,
                     EMB_OK);
    return false;
  }
  header_.SetName("");
  Layout.WriteSize(header_);
  header_.Linked = 0;
  header_.Floating = 1;
  header_.KindParam = 0;
  // Written whether or not text flows around the box, unlike in the drawing dialog.
  Layout.WritePlacement(header_);
  Layout.WriteFlow(header_);
  return Layout.ConfirmTextRoom(Handle());
}

// Makes the block a text box dialog takes, with the low byte of each character first. Four zero
// bytes follow the text and mark its end, so a single Q takes 6 bytes. Empty text gives 0 and no
// block, and otherwise the caller has to free the result.
HGLOBAL NewTextBlock(const std::u16string& text) {
  if (text.empty()) return 0;
  std::vector<BYTE> bytes(2 * text.size() + 4, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = BYTE(text[i] & 0xFF);
    bytes[2 * i + 1] = BYTE(text[i] >> 8);
  }
  return BlockOfBytes(bytes);
}

// Copies the text out and leaves the block to its owner. A handle of 0 cannot be locked and gives
// empty text.
std::u16string TextOfBlock(HGLOBAL block) {
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (bytes == nullptr) return {};
  std::u16string text;
  const SIZE_T size = GlobalSize(block);
  // GlobalSize can report more than was asked for, so the first zero character ends the text, not
  // the size. The i + 1 keeps an odd last byte from being read as half a character.
  for (SIZE_T i = 0; i + 1 < size; i += 2) {
    const char16_t c = char16_t(bytes[i] | bytes[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  GlobalUnlock(block);
  return text;
}

namespace {

// The dialog shown; on OK the header, the format (which also starts the
// next new box) and a new text block.
bool RunTextForm(TTextFrm& form, TObjectInfo& header, TTextBoxData& format, HGLOBAL& text) {
  if (form.ShowModal() != mrOk) return false;
  header = form.Header();
  format = form.Format();
  StartingTextBoxFormat() = format;
  // Overwrites the handle without freeing the previous block, so a caller that passed one in must
  // have kept it.
  text = NewTextBlock(form.Text());
  return true;
}

}  // namespace

// Loads nothing into the form, so the box starts with the header and format set by the
// constructor. On Cancel the arguments stay unchanged.
bool InsertTextBoxDialog(TObjectInfo& header, TTextBoxData& format, HGLOBAL& text) {
  const auto form = std::make_unique<TTextFrm>(Application);
  return RunTextForm(*form, header, format, text);
}

bool EditTextBoxDialog(TObjectInfo& header, TTextBoxData& format, HGLOBAL& text) {
  const auto form = std::make_unique<TTextFrm>(Application);
  form->LoadHeader(header);
  form->LoadFormat(format);
  form->LoadText(TextOfBlock(text));
  // Kept because a successful run replaces the handle. The old block is freed only then, and after
  // Cancel the caller still owns the one it passed.
  const HGLOBAL old = text;
  if (!RunTextForm(*form, header, format, text)) return false;
  if (old != 0) GlobalFree(old);
  return true;
}

}  // namespace vxedit
