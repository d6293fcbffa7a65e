/*
 * Lays out the two windows in code and turns their clicks into searches and replacements in the
 * editor. A search asks the editor to select its match and a replacement acts on the selection, so
 * a find has to come before a replace. The replace form inherits the find form's controls, moves
 * them to a wider layout and lets the edit last entered decide what the format buttons change.
 * OpenFindWindow creates either form and hands it the editor and font table before showing it.
 */
#include "editor/dialogs/find/FindForms.h"

#include <cstring>
#include <optional>

#include "controls/scheme/ColorScheme.h"
#include "editor/dialogs/kit/FormPlacing.h"
#include "editor/editing/DialogSeams.h"
#include "editor/window/EditorClasses.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FormatEditor.h"
#include "platform/base/TextEncodings.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/WindowTree.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

namespace {

constexpr int kFindWidth = 416, kFindHeight = 208;
constexpr int kReplaceWidth = 471, kReplaceHeight = 279;
constexpr int kButtonWidth = 130, kButtonHeight = 26;
constexpr std::size_t kFindPreviewLimit = 255;
constexpr std::size_t kReplacePreviewLimit = 128;
constexpr char16_t kNoFormat[] = u"(None)";

}  // namespace

TFindFrm::TFindFrm(TComponent* owner) : TDecoForm(owner) {
  SetUpDialogForm(*this, bsToolWindow, "Find", u"Tìm kiếm", kFindWidth, kFindHeight);
  // Lets the form see Escape before the focused edit does; the OnKeyDown handler below relies on
  // it.
  SetKeyPreview(true);
  Label1 = PlaceLabel(this, u"Tìm chữ:", 10, 34, 90, 16);
  edFind = PlaceControl<TYEditW>(this, this, 100, 30, 304, 22);
  Label2 = PlaceLabel(this, u"Định dạng:", 10, 60, 90, 16);
  lbFormat = PlaceLabel(this, kNoFormat, 100, 60, 304, 30);
  lbFormat->SetWordWrap(true);
  opMatchCase = Captioned<TCheckboxW>(this, u"Xét chữ hoa chữ thường", 10, 94, 200, 20);
  opWholeWord = Captioned<TCheckboxW>(this, u"Tìm cả từ", 220, 94, 180, 20);
  opMatchCase->SetEnabled(false);
  opWholeWord->SetEnabled(false);
  Label4 = PlaceLabel(this, u"Tìm", 10, 120, 30, 16);
  Bevel1 = PlaceControl<TBevel>(this, this, 40, 128, 364, 2);
  cmdFind = PlaceButton(this, u"Tìm tiếp", 0, 0, kButtonWidth, kButtonHeight);
  cmdFind->SetDefault(true);
  cmdClose = PlaceButton(this, u"Đóng", 0, 0, kButtonWidth, kButtonHeight);
  cmdClose->SetCancel(true);
  cmdNoFormat = PlaceButton(this, u"Không xét định dạng", 0, 0, kButtonWidth, kButtonHeight);
  cmdFormat = PlaceButton(this, u"Định dạng...", 0, 0, kButtonWidth, kButtonHeight);
  cmdTab = PlaceButton(this, u"Chèn ký tự tab", 0, 0, kButtonWidth, kButtonHeight);
  cmdFind->SetBounds(10, 140, kButtonWidth, kButtonHeight);
  cmdNoFormat->SetBounds(143, 140, kButtonWidth, kButtonHeight);
  cmdFormat->SetBounds(276, 140, kButtonWidth, kButtonHeight);
  cmdTab->SetBounds(10, 174, kButtonWidth, kButtonHeight);
  cmdClose->SetBounds(276, 174, kButtonWidth, kButtonHeight);

  // Emptying the text greys the two boxes but leaves Flags alone, so a search by format alone
  // still sends the bits set earlier.
  edFind->OnChange = [this](TPersistent*) {
    const bool any = edFind->GetTextLenW() > 0;
    opMatchCase->SetEnabled(any);
    opWholeWord->SetEnabled(any);
  };
  // Each box owns one bit of Flags and leaves the other as it was: with match case on (1), ticking
  // whole word gives 1 | 2 = 3, and unticking match case then gives 2.
  const auto flag = [this](TCheckboxW* box, BYTE bit) {
    box->OnClick = [this, box, bit](TPersistent*) { Flags = box->Checked() ? Flags | bit : Flags & ~bit; };
  };
  flag(opMatchCase, 0x01);
  flag(opWholeWord, 0x02);
  cmdFind->OnClick = [this](TPersistent*) { FindNext(true); };
  cmdClose->OnClick = [this](TPersistent*) { Close(); };
  // Goes through the virtual method, so in the Replace window the same button reaches the
  // override.
  cmdFormat->OnClick = [this](TPersistent*) { FormatClick(); };
  cmdNoFormat->OnClick = [this](TPersistent*) { NoFormatClick(); };
  cmdTab->OnClick = [this](TPersistent*) { TabClick(); };
  // The form is created without an owner, so closing must free it; whoever closes it may not use
  // the pointer afterwards.
  OnClose = [](TPersistent*, TCloseAction& action) { action = caFree; };
  OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE) Close();
  };
  edFind->Font()->SetName(Font()->Name());
  Loaded();
}

// Must run before the first search. The font table is borrowed, not copied, so it has to outlive
// the form.
void TFindFrm::SetEditor(HWND editor, const TEditorFonts* fonts, HPALETTE palette) {
  Editor = editor;
  Fonts = fonts;
  Palette = palette;
}

bool TFindFrm::FindNext(bool tellTheEnd) {
  const std::u16string text = edFind->TextW();
  if (text.empty()) {
    Found = false;
    // With neither text nor format (-1) there is nothing to look for: no message is sent and the
    // result is not found.
    if (FindFormat >= 0) {
      TFindFontRunRec rec;
      rec.Select = 1;
      rec.Flags = Flags;
      Found = SendMessageW(Editor, FEM_FINDFONTRUN, WPARAM(FindFormat), reinterpret_cast<LPARAM>(&rec)) != -1;
    }
  } else {
    TFindTextRec rec;
    rec.Text = text.c_str();
    // Has the editor select the match, which is what Replace later overwrites.
    rec.Select = 1;
    rec.Flags = Flags;
    // The record points into the local text; that holds because SendMessageW returns only after
    // the editor has handled it. FindFormat goes along even when it is -1, for no format.
    Found = SendMessageW(Editor, FEM_FINDTEXT, WPARAM(FindFormat), reinterpret_cast<LPARAM>(&rec)) != -1;
  }
  if (!Found && tellTheEnd)
    EditorMessageBox(Handle(), u"Find has searched to the end of document!", EMB_ICON_INFORMATION, EMB_OK);
  // Runs after hits and misses alike, so the Replace button follows the latest search.
  FoundChanged();
  return Found;
}

int TFindFrm::PickFormat(TYEditW&, std::size_t) const {
  TFormatEditor* editor = EditorOf(Editor);
  if (Fonts == nullptr || editor == nullptr || !EditorDialogs().TemplateFormat) return -1;
  const int index = EditorDialogs().TemplateFormat(*editor, false);
  // Limits the index to the font table, so callers may pass it to GetItem unchecked: with 5 fonts,
  // 4 is accepted and 5 becomes -1.
  return index >= 0 && index < Fonts->Count ? index : -1;
}

void TFindFrm::FormatClick() {
  const int index = PickFormat(*edFind, kFindPreviewLimit);
  // A cancelled picker gives -1 and keeps the format chosen before.
  if (index >= 0) {
    FindFormat = index;
    lbFormat->SetContent(Fonts->GetItem(index)->GetDescription());
  }
  edFind->SetFocus();
}

void TFindFrm::NoFormatClick() {
  FindFormat = -1;
  lbFormat->SetContent(kNoFormat);
  edFind->SetFocus();
}

void TFindFrm::TabClick() {
  TYEditW& edit = *ActiveEdit();
  edit.SetFocus();
  edit.InsertText(u"\t");
  // Runs the change handler by hand so that a tab entered as the first character enables the check
  // boxes. The replacement edit is given no handler here, hence the test.
  if (edit.OnChange) edit.OnChange(&edit);
}

// The base constructor has already created edFind, so it can serve as the first active edit.
TReplaceFrm::TReplaceFrm(TComponent* owner) : TFindFrm(owner), active_(edFind) {
  std::strcpy(ReplaceFormat.FaceName, "Arial");
  ReplaceFormat.Size = 10;
  ReplaceFormat.ShadowColor = 0xC0C0C0;
  SetCaption("Find and Replace");
  DecoCaption()->SetCaptionW(u"Tìm và thay thế");
  Label3 = PlaceLabel(this, u"Thay bằng:", 10, 0, 90, 16);
  edReplace = PlaceControl<TYEditW>(this, this, 100, 0, 359, 22);
  // Replacements are typed in Vietnamese whatever the editor types.
  edFind->SetEnableAccent(true);
  edReplace->SetEnableAccent(true);
  Label5 = PlaceLabel(this, u"Định dạng:", 10, 0, 90, 16);
  lbRepFormat = PlaceLabel(this, kNoFormat, 100, 0, 359, 30);
  lbRepFormat->SetWordWrap(true);
  opExist = Captioned<TRadioButtonW>(this, u"Có sẵn", 100, 0, 100, 20);
  opNew = Captioned<TRadioButtonW>(this, u"Mới", 210, 0, 100, 20);
  opNew->SetChecked(true);
  cmdReplace = PlaceButton(this, u"Thay thế", 0, 0, kButtonWidth, kButtonHeight);
  // Stays off until FoundChanged reports a match, since there is no found selection to replace
  // yet.
  cmdReplace->SetEnabled(false);
  cmdRepAll = PlaceButton(this, u"Thay thế hết", 0, 0, kButtonWidth, kButtonHeight);
  // Set on entering an edit and not cleared on leaving it, so a button that takes the focus still
  // acts on the edit used last.
  edFind->OnEnter = [this](TPersistent*) { active_ = edFind; };
  edReplace->OnEnter = [this](TPersistent*) { active_ = edReplace; };
  cmdReplace->OnClick = [this](TPersistent*) { Replace(); };
  cmdRepAll->OnClick = [this](TPersistent*) { ReplaceAll(); };
  Arrange();
  Loaded();
}

// Moves the inherited controls as well as the new ones, so it must run after all of them exist.
// Controls whose left edge stays get just a new top or width.
void TReplaceFrm::Arrange() {
  SetClientWidth(kReplaceWidth);
  SetClientHeight(kReplaceHeight);
  DecoCaption()->SetBounds(0, 0, kReplaceWidth, 22);
  edFind->SetWidth(359);
  lbFormat->SetWidth(359);
  Label3->SetTop(96);
  edReplace->SetTop(92);
  Label5->SetTop(122);
  lbRepFormat->SetTop(122);
  opExist->SetTop(154);
  opNew->SetTop(154);
  opMatchCase->SetTop(180);
  opWholeWord->SetTop(180);
  Label4->SetTop(204);
  Bevel1->SetBounds(40, 212, 419, 2);
  TPicButtonW* upper[] = {cmdFind, cmdReplace, cmdRepAll, cmdClose};
  TPicButtonW* lower[] = {cmdNoFormat, cmdFormat, cmdTab};
  // Four buttons 108 wide, 114 apart, start at 10, 124, 238 and 352 and end at 460; the three
  // below start at 10, 162 and 314 and end at 459, within the 471 of the client width.
  for (int i = 0; i < 4; ++i) upper[i]->SetBounds(10 + 114 * i, 220, 108, kButtonHeight);
  for (int i = 0; i < 3; ++i) lower[i]->SetBounds(10 + 152 * i, 250, 145, kButtonHeight);
}

// Chooses the existing-format option before disabling the other, so the disabled one is never left
// checked. Turning the limit off enables opNew again without changing the choice.
void TReplaceFrm::SetExistingFormatOnly(bool on) {
  if (on) opExist->SetChecked(true);
  opNew->SetEnabled(!on);
}

void TReplaceFrm::Replace() {
  // The whole replacement: the edit's own limit is the only limit.
  const std::u16string text = edReplace->TextW();
  BYTE format[charformat::kRecordSize] = {};
  WriteCharFormat84(ReplaceFormat, format);
  TReplaceSelRec rec;
  rec.Text = text.c_str();
  // ReplaceFormat holds usable defaults from the start, so the separate flag, not its contents,
  // tells whether the user chose a format. The buffer outlives the synchronous send.
  rec.Format = ReplaceFormatSet ? format : nullptr;
  SendMessageW(Editor, FEM_REPLACESEL, 0, reinterpret_cast<LPARAM>(&rec));
}

int TReplaceFrm::ReplaceAll() {
  int count = 0;
  if (!edFind->TextW().empty() || FindFormat >= 0) {
    // One undo step for all of them: the undo list holds fewer steps than a
    // document can hold matches.
    std::optional<TEditing::TSnapshotGroup> oneStep;
    // Optional because the handle may have no editor behind it. The group ends with this block,
    // before the message box opens.
    if (TFormatEditor* editor = EditorOf(Editor)) oneStep.emplace(editor->Editing);
    // Every hit is left selected for Replace to overwrite, and the loop ends at the first miss.
    // The quiet search keeps the end-of-document message from appearing ahead of the count.
    while (FindNext(false)) {
      Replace();
      ++count;
    }
  }
  std::u16string message =
      u"Searching has completed and " + Utf8ToUtf16(std::to_string(count)) + u" replacements have made.";
  EditorMessageBox(Handle(), message, EMB_ICON_WARNING, EMB_OK);
  return count;
}

void TReplaceFrm::FormatClick() {
  if (active_ != edReplace) {
    TFindFrm::FormatClick();
    return;
  }
  bool set = false;
  if (opExist->Checked()) {
    const int index = PickFormat(*edReplace, kReplacePreviewLimit);
    // An index of 0 or more also proves that Fonts is not null, as PickFormat returns -1 without a
    // table.
    if (index >= 0) ReplaceFormat = Fonts->GetItem(index)->Format;
    set = index >= 0;
  } else if (TFormatEditor* editor = EditorOf(Editor); editor != nullptr && EditorDialogs().CharFormat) {
    // The dialog edits ReplaceFormat itself and gets the first 128 UTF-16 units of the replacement
    // as its sample text.
    set = EditorDialogs().CharFormat(*editor, ReplaceFormat,
                                     edReplace->TextW().substr(0, kReplacePreviewLimit));
    // Without a shadow offset the colour returns to the constructor's default.
    if (set && ReplaceFormat.ShadowOffset == 0) ReplaceFormat.ShadowColor = 0xC0C0C0;
    if (set) edReplace->Font()->SetName(ReplaceFormat.FaceName);
  }
  if (set) {
    ReplaceFormatSet = true;
    lbRepFormat->SetContent(CharFormatDescription(ReplaceFormat));
  }
  edReplace->SetFocus();
}

void TReplaceFrm::NoFormatClick() {
  if (active_ != edReplace) {
    TFindFrm::NoFormatClick();
    return;
  }
  // Drops just the flag; ReplaceFormat keeps its values, so the character dialog starts from them
  // next time.
  ReplaceFormatSet = false;
  lbRepFormat->SetContent(kNoFormat);
  edReplace->Font()->SetName(edFind->Font()->Name());
  edReplace->SetFocus();
}

void OpenFindWindow(TEditorView& view, bool replace) {
  char face[kSystemFontFaceSize] = "Tahoma";
  view.Notify(FEN_GETSYSTEMFONT, 0, reinterpret_cast<LPARAM>(face));
  // The notification may overwrite the whole buffer, so the last byte is forced to zero before the
  // name is read as a string. If nobody answers, Tahoma stays.
  face[sizeof face - 1] = 0;
  view.SetDialogColors();
  TFindFrm* form = replace ? new TReplaceFrm(nullptr) : new TFindFrm(nullptr);
  form->SetParentWindow(WindowOf(view));
  form->SetColors(PaletteOf(view), TColor(view.State().BackColor()), TColor(view.State().HighColor()),
                  TColor(view.State().ShadowColor()));
  form->SetEditor(WindowOf(view), &view.State().Document.Fonts, PaletteOf(view));
  form->edFind->Font()->SetName(face);
  if (auto* replacing = dynamic_cast<TReplaceFrm*>(form)) {
    // Documents of a type other than DOC_NORMAL may take replacement formats from their own table
    // only.
    replacing->SetExistingFormatOnly(view.State().Document.Context.DocType != DOC_NORMAL);
    replacing->SetColorStyle(view.State().ColorStyle());
    replacing->edReplace->Font()->SetName(face);
  } else {
    form->edFind->SetEnableAccent(view.State().VietTyping() != 0);
  }
  // Returns at once, as the window is modeless; from here the form belongs to itself and its
  // OnClose handler frees it.
  form->Show();
}

}  // namespace vxedit
