/*
 * A modal form edits a list of special-text entries, the list's font and the number of the correct
 * entry. Text typed in a small formatted editor is turned into an entry by the equation library,
 * stored in entries_ and shown in an owner-drawn list whose rows hold no text of their own. So
 * entries_ has to change first and the list is refilled from it afterwards. EditEqList ties it
 * together: it loads optional start data, runs the form and reads the result back only after OK.
 */
#include "ui/eqobjects/EQListFrm.h"

#include <algorithm>
#include <cstring>

#include "controls/style/StylePainter.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/windows/WinUser.h"
#include "ui/edithost/ExternalObjects.h"
#include "ui/eqobjects/EquationLibrary.h"
#include "ui/eqobjects/SpecLines.h"
#include "ui/fontdlg/ExFontDialog.h"
#include "ui/fontdlg/SelectorLook.h"

namespace vxeqobjects {

namespace {

constexpr WORD kEquationKind = 257;
// Byte offset of the signed 16-bit vertical position in the character format record: 0 is normal,
// above 0 raised.
constexpr std::size_t kVerticalPositionAt = 66;
constexpr std::size_t kMaxFaceLength = 31;
constexpr int kButtonHeight = 26;
constexpr int kListItemMargin = 4;
// Twice kListItemMargin, so that the text, drawn 4 pixels below the row's top, also keeps 4 below
// it: a 20-pixel line gets a 28-pixel row.
constexpr int kListItemExtra = 8;

void PlaceLabel(TWinControl* parent, const char16_t* text, int left, int top) {
  auto label = PlaceControl<TLabelW>(parent, parent, left, top, 200, 16);
  label->SetTransparent(true);
  label->SetContent(text);
}

// The UTF-16 text of a special-text block, up to its NUL within the block.
std::u16string BlockText(HGLOBAL block) {
  // Whole units only: a 7-byte block yields 3 units and its odd last byte is ignored. The size
  // also ends the loop when the block holds no NUL.
  const std::size_t units = GlobalSize(block) / 2;
  const auto* text = static_cast<const BYTE*>(GlobalLock(block));
  std::u16string result;
  if (text == nullptr) return result;
  for (std::size_t index = 0; index < units; ++index) {
    const char16_t unit = char16_t(le::Get16(text + 2 * index));
    if (unit == 0) break;
    result.push_back(unit);
  }
  GlobalUnlock(block);
  return result;
}

// Builds the record from a font, then overwrites the position field. The cast keeps the sign bits:
// -1 is stored as 0xFFFF, which reads back as -1 in a signed field.
vxhosts::TCharFormatRecord FormatOf(const char* face, int points, SHORT verticalPosition) {
  TFont font;
  font.SetName(face);
  font.SetSize(points);
  vxhosts::TCharFormatRecord format = vxhosts::CharFormatOfFont(font);
  le::Put16(format.data() + kVerticalPositionAt, WORD(verticalPosition));
  return format;
}

}  // namespace

// One font shared by all forms of the process, created at the first call. A new form starts with
// it, and ChooseFont replaces it.
TListFont& ProcessListFont() {
  static TListFont font;
  return font;
}

TEQListFrm::TEQListFrm(TComponent* owner) : TDecoForm(owner), listFont_(std::make_unique<TFont>()) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  SetCaption(
      "\xC4\x90\xE1\xBB\x91i t\xC6\xB0\xE1\xBB\xA3ng danh s\xC3\xA1"
      "ch");
  SetBounds(0, 0, kWidth, kHeight);
  DecoCaption()->SetBounds(0, 0, kWidth, 22);
  DecoCaption()->SetCaptionW(u"Đối tượng danh sách");
  DecoCaption()->Font()->SetColor(clWhite);
  DecoCaption()->SetSysButtons(TCaptionButtons{cpClose});

  PlaceLabel(this, u"Danh sách:", 12, 32);
  panList_ = PlacePanel(12, 50, 340, 232);
  list_ = PlaceControl<TListBox>(panList_, panList_, 4, 4, 332, 224);
  list_->SetStyle(lbOwnerDrawVariable);
  list_->SetColor(clWhite);
  // Measuring happens outside painting, so it borrows the screen's device context and must release
  // it. The index into entries_ is unchecked here: an entry has to be stored before its row is
  // added.
  list_->OnMeasureItem = [this](TPersistent*, int index, int& height) {
    const HDC screen = GetDC(0);
    height = MeasureSpecLine(screen, listFont_.get(), kSpecMeasureArea, entries_[std::size_t(index)]).Height +
             kListItemExtra;
    ReleaseDC(0, screen);
  };
  list_->OnDrawItem = [this](TPersistent*, int index, const RECT& rect, TOwnerDrawState state) {
    DrawListItem(index, rect, state.Contains(odSelected));
  };

  PlaceLabel(this, u"Nhập nội dung:", 364, 32);
  panDoc_ = PlacePanel(364, 50, 348, 150);
  // The editor spans 4 to 328 and the bar 328 to 344 of the panel's 348 pixels, which leaves a
  // 4-pixel border for the painted frame.
  scDoc_ = PlaceControl<TAdvScrollbar>(panDoc_, panDoc_, 328, 4, 16, 142);
  doc_ = PlaceControl<vxhosts::TFormatEditor>(panDoc_, panDoc_, 4, 4, 324, 142);
  doc_->SetBorderStyle(bsNone);
  doc_->SetOptions({vxhosts::eoControl});
  doc_->DefFont()->SetName("Times New Roman");
  doc_->SetSystemFont("Tahoma");
  doc_->SetVScrollbar(scDoc_);

  PlaceLabel(this, u"Câu đúng:", 364, 214);
  edCorrect_ = PlaceControl<TAdvSpinEdit>(this, this, 440, 210, 64, 24);
  cmdEquation_ = PlaceButton(u"Nhập công thức (F4)", 520, 210, 192);
  cmdAdd_ = PlaceButton(u"Thêm vào danh sách", 364, 248, 192);
  cmdDelete_ = PlaceButton(u"Xóa", 12, 292, 90);
  cmdFont_ = PlaceButton(u"Font chữ", 110, 292, 110);
  cmdOK_ = PlaceButton(u"OK", 520, 292, 90);
  cmdOK_->SetDefault(true);
  cmdOK_->SetModalResult(mrOk);
  cmdCancel_ = PlaceButton(u"Thôi", 622, 292, 90);
  cmdCancel_->SetCancel(true);
  cmdCancel_->SetModalResult(mrCancel);
  cmdEquation_->OnClick = [this](TPersistent*) { InsertEquation(); };
  cmdAdd_->OnClick = [this](TPersistent*) { AddEntry(); };
  cmdDelete_->OnClick = [this](TPersistent*) { DeleteEntry(); };
  cmdFont_->OnClick = [this](TPersistent*) { ChooseFont(); };
  // With key preview on, the form sees F4 before the focused control does. Zeroing the key keeps
  // it from being handled again there.
  OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) {
    if (key != VK_F4) return;
    key = 0;
    InsertEquation();
  };

  mainColor_ = new TColorManager(this);
  mainColor_->SetColors(0, clBtnFace, clBtnHighlight, clBtnShadow);
  listFont_->SetName(ProcessListFont().Face);
  listFont_->SetSize(ProcessListFont().Size);
  Loaded();
  HandleNeeded();
  PrepareDoc();
  SetCorrectRange();
}

TAdvPanel* TEQListFrm::PlacePanel(int left, int top, int width, int height) {
  auto panel = PlaceControl<TAdvPanel>(this, this, left, top, width, height);
  panel->OnPaint = [this, panel](TPersistent*) { PaintPanelFrame(panel); };
  return panel;
}

TPicButtonW* TEQListFrm::PlaceButton(const char16_t* caption, int left, int top, int width) {
  auto button = PlaceControl<TPicButtonW>(this, this, left, top, width, kButtonHeight);
  button->SetCaptionW(caption);
  button->SetFlat(true);
  button->SetDrawFocus(true);
  button->SetTabStop(true);
  return button;
}

void TEQListFrm::PaintPanelFrame(TAdvPanel* panel) {
  const HDC dc = panel->Canvas()->Handle();
  const RECT outer = panel->ClientRect();
  DrawEdgeLines(dc, outer, HighColor(), ShadColor());
  DrawEdgeLines(dc, {outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}, clBlack, BackColor());
}

// A cleared document with the three formats the author's text takes:
// superscript and subscript in Times New Roman, and the Symbol face.
void TEQListFrm::PrepareDoc() {
  doc_->Clear();
  doc_->Characters()->AddFont(FormatOf("Times New Roman", 11, 1));
  doc_->Characters()->AddFont(FormatOf("Times New Roman", 11, -1));
  doc_->Characters()->AddFont(FormatOf("Symbol", 11, 0));
}

// The entries come before FillList, which makes one row for each, and the range before the value,
// so that the number is set against the new entry count.
void TEQListFrm::LoadFrom(const TEqListData& data) {
  ApplyEqListFont(data, *listFont_);
  entries_ = data.Entries;
  FillList();
  SetCorrectRange();
  edCorrect_->SetValue(data.Correct);
}

TEqListData TEQListFrm::Data() const {
  TEqListData data;
  StoreEqListFont(*listFont_, data);
  // Clamped before narrowing, since a plain cast would wrap: 70000 would become 4464 instead of
  // 65535.
  data.Correct = WORD(std::clamp<Extended>(edCorrect_->GetValue(), 0, 0xFFFF));
  data.Entries = entries_;
  return data;
}

// The strings stay empty because drawing and measuring look the text up in entries_ by row index.
// Row count and order must therefore match entries_.
void TEQListFrm::FillList() {
  list_->Items()->Clear();
  for (std::size_t index = 0; index < entries_.size(); ++index) list_->Items()->Add("");
}

void TEQListFrm::SetCorrectRange() {
  edCorrect_->SetMin(1);
  // Five entries give the range 1 to 5. An empty list gives 1 to 1, so the maximum does not fall
  // below the minimum.
  edCorrect_->SetMax(float(std::max<std::size_t>(entries_.size(), 1)));
}

// Without the library or a returned block, nothing changes and the typed text stays in the editor.
// Otherwise BlockText copies the text before the block is freed here, and the editor is emptied
// and focused for the next entry.
void TEQListFrm::AddEntry() {
  const TEquationExports* eqs = EquationExports();
  const HGLOBAL block = eqs != nullptr ? eqs->GetEquationCode(doc_->Handle()) : 0;
  if (block == 0) return;
  entries_.push_back(BlockText(block));
  GlobalFree(block);
  FillList();
  PrepareDoc();
  SetCorrectRange();
  doc_->SetFocus();
}

void TEQListFrm::DeleteEntry() {
  const int index = list_->ItemIndex();
  // An index of -1, as when no row is selected, leaves the list alone.
  if (index < 0 || index >= int(entries_.size())) return;
  entries_.erase(entries_.begin() + index);
  FillList();
  list_->Repaint();
}

void TEQListFrm::ChooseFont() {
  TExFontDialog dialog(nullptr);
  dialog.ResetFont();
  TExLogFont font = dialog.ExLogFont();
  std::strncpy(font.LogFont.lfFaceName, listFont_->Name().c_str(), sizeof font.LogFont.lfFaceName - 1);
  dialog.SetExLogFont(font);
  dialog.SetFontSize(listFont_->Size());
  if (!dialog.Execute()) return;
  // The length is bounded to 31 characters, so a face name that lacks its NUL is not read past the
  // array.
  const std::string face(dialog.ExLogFont().LogFont.lfFaceName,
                         strnlen(dialog.ExLogFont().LogFont.lfFaceName, kMaxFaceLength));
  listFont_->SetName(face);
  listFont_->SetSize(int(dialog.FontSize()));
  // Remembered as soon as the font dialog is accepted, even if this form is cancelled later.
  ProcessListFont() = {face, int(dialog.FontSize())};
  // Row heights depend on the font, so the rows are added again rather than merely repainted.
  FillList();
}

void TEQListFrm::InsertEquation() { doc_->InsertObject(kEquationKind); }

void TEQListFrm::DrawListItem(int index, const RECT& rect, bool selected) {
  if (index < 0 || index >= int(entries_.size())) return;
  const HDC dc = list_->Canvas()->Handle();
  FillRectColor(dc, rect, selected ? TColor(kEQListFrameColor) : clWhite);
  DrawSpecLine(dc, listFont_.get(), selected ? clWhite : clBlack,
               {rect.left + kListItemMargin, rect.top + kListItemMargin, rect.right, rect.bottom},
               entries_[std::size_t(index)]);
}

// A null start opens an empty list in the process font. Any result other than OK returns no value,
// so the caller can tell a cancelled form from an accepted empty list.
std::optional<TEqListData> EditEqList(const TEqListData* start) {
  TEQListFrm dialog(nullptr);
  dialog.SetColors(0, vxhosts::HostBackColor, vxhosts::HostHighColor, vxhosts::HostShadColor);
  if (start != nullptr) dialog.LoadFrom(*start);
  if (dialog.ShowModal() != mrOk) return std::nullopt;
  return dialog.Data();
}

}  // namespace vxeqobjects
