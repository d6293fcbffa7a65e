/*
 * Shows a document's character and paragraph formats as one owner-drawn list and edits the tables
 * behind it. Rows cover the font table first and the paragraph table after it, so a row's kind and
 * index follow from Fonts.Count, and Attach must supply the view before the list is used. An edit
 * works on a copy that is stored only when its dialog is accepted; the row is then measured again
 * and the editor told to lay out its text. A new format extends its table and the list together,
 * without a new layout.
 */
#include "editor/dialogs/formats/FormatDlg.h"

#include <algorithm>
#include <string>

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "editor/dialogs/paragraph/BorderDlg.h"
#include "editor/dialogs/paragraph/ParaDlg.h"
#include "editor/dialogs/paragraph/ParagraphDialogs.h"
#include "editor/dialogs/paragraph/TabDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/layout/ParagraphPreview.h"
#include "editor/window/FormatEditor.h"
#include "foundation/drawing/Selection.h"
#include "platform/base/TextEncodings.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinUser.h"

namespace vxedit {

namespace {

constexpr int kWidth = 369;
constexpr int kHeight = 350;
constexpr int kMinCharacterHeight = 20;
constexpr int kParagraphHeight = 52;
constexpr int kNumberColumn = 40;
constexpr int kDarkLevel = 128;
constexpr int kNewCharacterPoints = 10;

struct TMenuRow {
  TFormatCommand Command;
  const char16_t* Caption;
  int Image;
};

// Looked up as command - fcCharacter, so the rows must keep the order of TFormatCommand: fcTabs is
// 3 and finds row 2.
constexpr TMenuRow kMenuRows[] = {
    {fcCharacter, u"Định dạng chữ...", kCharacterFormatImage},
    {fcParagraph, u"Định dạng đoạn...", kParagraphFormatImage},
    {fcTabs, u"Vị trí tab...", kTabsImage},
    {fcBorders, u"Khung...", kBordersImage},
    {fcBullet, u"Hoa thị...", kBulletImage},
};

TLabelW* BoldLabel(TFormatDlg* form, int top, const std::u16string& text) {
  TLabelW* label = PlaceLabel(form, form, 8, top, 200, text);
  label->Font()->SetStyle(TFontStyles{fsBold});
  return label;
}

void DrawNumber(HDC dc, int number, int x, int y, UINT align) {
  const std::string text = std::to_string(number) + ".";
  SetTextColor(dc, 0);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, align);
  TextOutA(dc, x, y, text.c_str(), int(text.size()));
  // Put back because the caller goes on to draw the sample on the same device context, with
  // positions that mean the left top corner.
  SetTextAlign(dc, TA_LEFT | TA_TOP);
}

}  // namespace

TFormatDlg::TFormatDlg(TComponent* owner)
    : TFormatDialogForm(owner, "Modify Formats", u"Hiệu chỉnh các định dạng", kWidth, kHeight) {
  BuildControls();
  ControlsBuilt();
}

void TFormatDlg::BuildControls() {
  lbFormatsCaption = BoldLabel(this, 28, u"Các định dạng:");
  lbFormats = PlaceControl<TListBox>(this, this, 8, 44, kWidth - 16, 160);
  // Variable height makes the list box ask MeasureItem for the height of a row when the row is
  // added.
  lbFormats->SetStyle(lbOwnerDrawVariable);
  lbFormats->OnMeasureItem = [this](TPersistent*, int item, int& height) { MeasureItem(item, height); };
  lbFormats->OnDrawItem = [this](TPersistent*, int item, const RECT& rect, TOwnerDrawState) {
    DrawItem(item, rect);
  };
  lbFormats->OnClick = [this](TPersistent*) { Describe(); };
  lbFormats->OnDblClick = [this](TPersistent*) { ListDblClick(); };
  lbDescriptCaption = BoldLabel(this, 208, u"Mô tả");
  Descript = PlaceLabel(this, this, 8, 224, kWidth - 16, u"");
  Descript->SetHeight(88);
  Descript->SetWordWrap(true);
  cmdModify = PlaceButton(this, this, 8, 316, 84, u"  Hiệu chỉnh ");
  // The menu is read when the button is clicked, so it may be created further down.
  cmdModify->OnClick = [this](TPersistent*) { PopupBelow(mnuModify, cmdModify); };
  cmdNew = PlaceButton(this, this, 96, 316, 84, u"    Tạo mới");
  cmdNew->OnClick = [this](TPersistent*) { PopupBelow(mnuNew, cmdNew); };
  cmdApply = PlaceButton(this, this, 201, 316, 76, u"   Dùng", mrOk);
  Button4 = PlaceButton(this, this, 285, 316, 76, u"Đóng", mrCancel);
  // Describe relies on this order: the character command at position 0, the paragraph commands
  // after it.
  mnuModify = MakeMenu({fcCharacter, fcParagraph, fcTabs, fcBorders, fcBullet});
  mnuModify->OnCommand = [this](TPersistent*, int command) { ModifyCommand(command); };
  mnuNew = MakeMenu({fcCharacter, fcParagraph});
  mnuNew->OnCommand = [this](TPersistent*, int command) { NewCommand(command); };
}

TStripMenuObj* TFormatDlg::MakeMenu(std::initializer_list<TFormatCommand> commands) {
  // The form owns the menu and frees it. Without a shared resource the menu gets no picture list.
  auto menu = new TStripMenuObj(this);
  if (const TEditorResource* shared = SharedEditorResource()) menu->DexImages = shared->DexImages;
  for (TFormatCommand command : commands) {
    const TMenuRow& row = kMenuRows[command - fcCharacter];
    menu->Items()->Add(row.Caption, WORD(row.Command))->ImageIndex = row.Image;
  }
  return menu;
}

void TFormatDlg::PopupBelow(TStripMenuObj* menu, TControl* button) {
  // Worked out at each popup, so the menu follows the form's present colours: a background
  // luminance of 128 or less gets white text, 129 or more black.
  const bool dark = ColorLuminance(BackColor()) <= kDarkLevel;
  menu->Font()->SetColor(dark ? clWhite : clBlack);
  menu->HighlightText = menu->Font()->Color();
  menu->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  // Button positions are relative to the form, while Popup is given screen coordinates.
  POINT corner{button->Left(), button->Top() + button->Height()};
  ::ClientToScreen(Handle(), &corner);
  menu->Popup(corner.x, corner.y);
}

void TFormatDlg::Attach(TEditorView& view, DWORD options, int layoutWidth) {
  // Kept as a plain pointer and not owned, so the view must outlive the form.
  view_ = &view;
  layoutWidth_ = layoutWidth;
  const bool readOnly = view.State().Document.Context.UsesTemplate() || (options & FEO_NOMODIFY) != 0;
  if (readOnly) {
    SetCaption("Review Formats");
    DecoCaption()->SetCaptionW(u"Review Formats");
  }
  cmdModify->SetEnabled(!readOnly);
  cmdNew->SetEnabled(!readOnly);
  // A template document still allows an entry to be applied; FEO_NOMODIFY turns this button off as
  // well.
  cmdApply->SetEnabled((options & FEO_NOMODIFY) == 0);
  FillList();
  SelectEntry(0);
}

// With 5 fonts, rows 0 to 4 are character formats and row 5 is the first paragraph format.
bool TFormatDlg::IsParagraphItem(int item) const { return item >= view_->State().Document.Fonts.Count; }

TFontItem* TFormatDlg::FontOf(int item) const { return view_->State().Document.Fonts.GetItem(item); }

// Valid for paragraph rows only. With 5 fonts, row 7 gives paragraph format 7 - 5 = 2.
TParagraphItem* TFormatDlg::ParagraphOf(int item) const {
  return view_->State().Document.Paragraphs.GetItem(item - view_->State().Document.Fonts.Count);
}

// Each row's text is its index in its own table, so the numbers start again at 0 with the
// paragraph formats. DrawItem parses this text, so it must stay numeric.
void TFormatDlg::FillList() {
  lbFormats->Items()->Clear();
  for (int i = 0; i < view_->State().Document.Fonts.Count; ++i) lbFormats->Items()->Add(std::to_string(i));
  for (int i = 0; i < view_->State().Document.Paragraphs.Count; ++i)
    lbFormats->Items()->Add(std::to_string(i));
}

int TFormatDlg::SelectedEntry() const {
  // No selection (-1) counts as row 0. With 5 fonts, row 3 returns 3 and row 7 returns 256 + 7 - 5
  // = 258.
  const int item = std::max(lbFormats->ItemIndex(), 0);
  return IsParagraphItem(item) ? kParagraphEntryBase + item - view_->State().Document.Fonts.Count : item;
}

void TFormatDlg::SelectEntry(int item) {
  lbFormats->SetItemIndex(item);
  // Setting the index from code raises no OnClick, so the description and menu are brought up to
  // date here.
  Describe();
}

void TFormatDlg::Describe() {
  const int item = lbFormats->ItemIndex();
  if (view_ == nullptr || item < 0) return;
  const bool paragraph = IsParagraphItem(item);
  Descript->SetContent(paragraph ? ParagraphOf(item)->GetDescription() : FontOf(item)->GetDescription());
  // Leaves enabled just the commands that suit the row's kind, by position in the menu.
  mnuModify->SetItemEnabled(0, !paragraph);
  for (int i = 1; i < mnuModify->Items()->Count(); ++i) mnuModify->SetItemEnabled(i, paragraph);
}

void TFormatDlg::MeasureItem(int item, int& height) const {
  // Paragraph rows share one height; a character row follows its sample, so a sample of 14 gives
  // 20 and one of 37 gives 37.
  height = IsParagraphItem(item) ? kParagraphHeight
                                 : std::max(int(FontOf(item)->SampleHeight()), kMinCharacterHeight);
}

void TFormatDlg::DrawItem(int item, const RECT& rect) {
  const HDC dc = lbFormats->Canvas()->Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::No);
  FillRectColor(dc, rect, clWindow);
  const bool selected = item == lbFormats->ItemIndex();
  // An unselected row is framed too, in the list's own colour. The brush is made for each draw and
  // must be deleted, or GDI handles would run out.
  const HBRUSH frame = CreateSolidBrush(ColorToRGB(selected ? clHighlight : lbFormats->Color()));
  FrameRect(dc, &rect, frame);
  DeleteObject(frame);
  const bool paragraph = IsParagraphItem(item);
  DrawSharedToolImage(*lbFormats->Canvas(), rect.left + 2, rect.top + 2,
                      paragraph ? kParagraphFormatImage : kCharacterFormatImage);
  const int number = std::stoi(lbFormats->Items()->Strings(item));
  if (paragraph) {
    DrawNumber(dc, number, rect.left + kNumberColumn / 2, rect.top + 26, TA_CENTER | TA_TOP);
    DrawParagraphPreview(ParagraphOf(item)->Format, dc,
                         {rect.left + 40, rect.top + 2, rect.right - 2, rect.bottom - 2}, layoutWidth_,
                         vxedit::kScreenDpi);
  } else {
    DrawNumber(dc, number, rect.left + kNumberColumn, rect.top + 1, TA_RIGHT | TA_TOP);
    const TFontItem* font = FontOf(item);
    // The sample is the face's own name, drawn in the format it stands for.
    const std::u16string face = WidenBytes(font->Format.FaceName);
    font->DrawText(dc, rect.left + 45, rect.top + 1, face.c_str(), int(face.size()));
  }
}

void TFormatDlg::Remeasure(int item) {
  // A list box asks for a variable row's height on insertion, so the same text is deleted and
  // inserted again to have the new height taken up. Deleting drops the selection, hence
  // SelectEntry.
  const std::string text = lbFormats->Items()->Strings(item);
  lbFormats->Items()->Delete(item);
  lbFormats->Items()->Insert(item, text);
  SelectEntry(item);
  if (lbFormats->HandleAllocated() && lbFormats->CanFocus()) lbFormats->SetFocus();
}

void TFormatDlg::Reformat() const { SendMessageW(WindowOf(*view_), FEM_REFORMAT, 0, 0); }

bool TFormatDlg::ModifyCharacter(TFontItem& font) {
  const auto& dialog = EditorDialogs().CharFormat;
  // The dialog gets a copy, so whatever it wrote before being cancelled never reaches the table.
  // An empty hook counts as cancelled.
  TCharFormat format = font.Format;
  if (!dialog || !dialog(*view_, format, u"")) return false;
  font.SetFormat(format);
  return true;
}

bool TFormatDlg::ModifyParagraph(TParagraphItem& paragraph, int command) {
  // Every command edits this copy, and it is stored at the end only if the dialog was accepted.
  TParagraphFormat format = paragraph.Format;
  TEditorView& view = *view_;
  bool changed = false;
  switch (command) {
    case fcParagraph:
      changed = InEditorUnits(view, [&](BYTE& units) {
        return FormatParagraphDialog(format, format.Alignment, PaletteOf(view), units,
                                     view.State().ColorStyle(), ChooseSymbolFor(view));
      });
      break;
    case fcTabs:
      changed = InEditorUnits(view, [&](BYTE& units) { return FormatTabsDialog(format.Tabs, units); });
      break;
    case fcBorders:
      changed = FormatBorderDialog(format.Borders, PaletteOf(view), view.State().ColorStyle());
      break;
    case fcBullet: {
      // Removing the bullet here leaves the format as it was.
      changed =
          InEditorUnits(view,
                        [&](BYTE& units) {
                          return FormatBulletDialog(format.Bullet, PaletteOf(view), view.State().ColorStyle(),
                                                    units, ChooseSymbolFor(view));
                        }) &&
          format.Bullet.On != 0;
      if (!changed) break;
      // With an indent of 0.3, InIndent gives a first line of -0.3 and a left indent of 0.3, so
      // the bullet hangs outside the text; otherwise the first line moves in by 0.3 and the left
      // indent is 0.
      const double indent = format.Bullet.Indent;
      format.FirstIndent = format.Bullet.InIndent != 0 ? -indent : indent;
      format.LeftIndent = format.Bullet.InIndent != 0 ? indent : 0;
      break;
    }
    default:
      break;
  }
  if (changed) paragraph.SetFormat(format);
  return changed;
}

void TFormatDlg::ModifyCommand(int command) {
  const int item = lbFormats->ItemIndex();
  // Also stops a command that does not suit the row, such as fcTabs on a character format; FontOf
  // and ParagraphOf would otherwise read the wrong table.
  if (view_ == nullptr || item < 0 || IsParagraphItem(item) != (command != fcCharacter)) return;
  const bool changed =
      command == fcCharacter ? ModifyCharacter(*FontOf(item)) : ModifyParagraph(*ParagraphOf(item), command);
  if (changed) Remeasure(item);
  Describe();
  if (changed) Reformat();
}

void TFormatDlg::NewCommand(int command) {
  if (view_ == nullptr) return;
  TDocumentModel& document = view_->State().Document;
  if (command == fcCharacter) {
    const auto& dialog = EditorDialogs().CharFormat;
    TCharFormat format;
    format.SetFace("Arial");
    format.Size = kNewCharacterPoints;
    // The limit is tested first, so a full table never opens the dialog.
    if (document.Fonts.Count >= kTableFull || !dialog || !dialog(*view_, format, u"")) return;
    document.Fonts.TLinkList::Add(TFontItem::CreateFromFormat(document.Context, format));
    const int item = document.Fonts.Count - 1;
    // Goes in after the last font and ahead of the paragraph rows: the sixth font becomes row 5
    // and paragraph 0 moves to row 6. Nothing may use row numbers between the Add above and this
    // line, since Fonts.Count has already grown.
    lbFormats->Items()->Insert(item, std::to_string(item));
    SelectEntry(item);
  } else if (command == fcParagraph) {
    TParagraphFormat format;
    TEditorView& view = *view_;
    // The same order as for fonts: the || skips the dialog when the table is full.
    if (document.Paragraphs.Count >= kTableFull || !InEditorUnits(view, [&](BYTE& units) {
          return FormatParagraphDialog(format, format.Alignment, PaletteOf(view), units,
                                       view.State().ColorStyle(), ChooseSymbolFor(view));
        }))
      return;
    document.Paragraphs.TLinkList::Add(new TParagraphItem(format));
    // Paragraph formats end the list, so the new row is simply appended.
    lbFormats->Items()->Add(std::to_string(document.Paragraphs.Count - 1));
    SelectEntry(lbFormats->Items()->Count() - 1);
  }
}

void TFormatDlg::ListDblClick() {
  const int item = lbFormats->ItemIndex();
  if (item < 0 || !cmdApply->Enabled()) return;
  ModifyCommand(IsParagraphItem(item) ? fcParagraph : fcCharacter);
}

bool ModifyFormatsDialog(TEditorView& view, int& selected) {
  RECT client{};
  // The editor's client width serves as the layout width for the paragraph samples.
  GetClientRect(WindowOf(view), &client);
  TFormatDlg form(nullptr);
  form.Attach(view, view.State().Options(), client.right - client.left);
  if (form.ShowModal() != mrOk) return false;
  selected = form.SelectedEntry();
  return true;
}

void InstallFormatsDialog() {
  EditorDialogs().ModifyFormats = [](TEditorView& view) {
    view.SetDialogColors();
    int selected = -1;
    // Returns -1 on cancel, otherwise the entry, with paragraph formats counted from 256.
    return ModifyFormatsDialog(view, selected) ? selected : -1;
  };
}

}  // namespace vxedit
