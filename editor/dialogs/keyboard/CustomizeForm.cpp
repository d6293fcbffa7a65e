/*
 * Shows a sorted list of editor commands and edits the shortcut of the selected one directly in
 * the map that editing_ points to, so closing the dialog undoes nothing. The constructor builds
 * the controls and wires their events; SetKeyboard must follow, because it fills the list and
 * gives the handlers a map to work on. A list click leads to Refresh, a key release in the key
 * field to ShowHolder, and the assign button to AssignKey. Each path that changes the map ends in
 * Refresh, which reads the display back from the map instead of keeping a copy.
 */
#include "editor/dialogs/keyboard/CustomizeForm.h"

#include <cstdint>
#include <memory>

#include "controls/scheme/ColorScheme.h"
#include "editor/dialogs/kit/FormPlacing.h"
#include "editor/editing/EditorKeyboard.h"
#include "editor/editing/KeyboardCommands.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FileDialogs.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/controls/base/ShortCuts.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/input/VirtualKeys.h"

namespace vxedit {

namespace {

// Client size. The caption bar takes the top 22 pixels, so the controls start at 28; the right
// column ends at 158 + 153 = 311, which leaves a margin of 8.
constexpr int kWidth = 319, kHeight = 281;
constexpr int kNumberedCount = kcApplyFont20 - kcApplyFont0 + 1;

// Indexed by command number, so the order is fixed. A new command needs its name here: with too
// few initializers the rest are null pointers, and KeyboardCommandName would build a std::string
// from one.
constexpr const char* kNames[kCommandCount] = {
    "InsertAnimate", "InsertPicture", "InsertSound", "InsertVideo", "InsertCaption", "InsertJPEG",
    "InsertSymbol", "FormatFont", "ModifyFormat", "Find", "Replace",
    // 11..52: the numbered font and paragraph entries, named below
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Bold", "Italic", "Underline",
    "DoubleUnderline", "Strikethrough", "Superscript", "Subscript", "HyperLink", "FormatBorder", "FormatTabs",
    "FormatBullet", "FormatParagraph", "Print", "PageSetup", "EditCopy", "EditPaste", "EditCut", "FileNew",
    "FileOpen", "FileSave", "FileSaveAs", "AlignmentLeft", "AlignmentCenter", "AlignmentRight",
    "AlignmentJustified", "ChangeCase", "EditClear", "SelectAll", "BrowseHyperlinks", "InsertTransPicture",
    "InsertMetaFile", "InsertTextBox", "InsertDrawing"};

// "ApplyFont0", "ApplyFont01" .. "ApplyFont09", "ApplyFont10" .. "ApplyFont20".
std::string Numbered(const char* stem, int n) {
  // Zero keeps a single digit; the padding below would make it "00".
  if (n == 0) return std::string(stem) + "0";
  return stem + (n < 10 ? "0" + std::to_string(n) : std::to_string(n));
}

// Shift alone does not qualify a key: Shift+Q is refused, while Shift+F5 passes because F5 needs
// no modifier. An empty key field, 0, fails both tests.
bool ValidCombination(WORD shortcut) {
  const WORD key = shortcut & 0xFF;
  return (shortcut & (kCtrlBit | kAltBit)) != 0 || (key >= VK_F1 && key <= VK_F12);
}

}  // namespace

// The two numbered ranges are tested before the table, whose entries for them are empty. Command
// 21 gives 21 - 11 = 10 and so "ApplyFont10". A number outside the map, such as the -1 used for no
// command, gives an empty string.
std::string KeyboardCommandName(int command) {
  if (command >= kcApplyFont0 && command < kcApplyFont0 + kNumberedCount)
    return Numbered("ApplyFont", command - kcApplyFont0);
  if (command >= kcApplyParagraph0 && command < kcApplyParagraph0 + kNumberedCount)
    return Numbered("ApplyParagraph", command - kcApplyParagraph0);
  return command >= 0 && command < kCommandCount ? kNames[command] : "";
}

TCustomizeFrm::TCustomizeFrm(TComponent* owner) : TDecoForm(owner) {
  SetUpDialogForm(*this, bsDialog, "Customize", u"Tùy biến", kWidth, kHeight);
  AdvLabel1 = PlaceLabel(this, u"Các lệnh:", 8, 28, 140, 16);
  listCommand = PlaceControl<TListBox>(this, this, 8, 46, 140, 226);
  // Sorting means a row's position says nothing about its command number; the number travels in
  // the item's object.
  listCommand->SetSorted(true);
  Label1 = PlaceLabel(this, u"Lệnh:", 158, 28, 40, 16);
  lbCommand = PlaceLabel(this, u"", 198, 28, 113, 16);
  lbCommand->Font()->SetStyle(TFontStyles{fsBold});
  lbCommand->SetAlignment(taRightJustify);
  AdvLabel2 = PlaceLabel(this, u"Phím gán hiện thời:", 158, 50, 153, 16);
  edCurrent = PlaceControl<TEdit256>(this, this, 158, 68, 153, 22);
  edCurrent->SetReadOnly(true);
  lbPress = PlaceLabel(this, u"Nhấn một phím mới:", 158, 96, 153, 16);
  edKey = PlaceControl<TAdvHotKey>(this, this, 158, 114, 153, 22);
  lbPrompt = PlaceLabel(this, u"Hiện thời được gán cho:", 158, 142, 153, 16);
  lbAssign = PlaceLabel(this, u"", 158, 160, 153, 16);
  lbAssign->Font()->SetStyle(TFontStyles{fsBold});
  lbAssign->SetAlignment(taRightJustify);
  cmdAssign = PlaceButton(this, u"Gán phím", 158, 182, 153, 24);
  cmdSave = PlaceButton(this, u"Lưu", 158, 212, 74, 24);
  cmdLoad = PlaceButton(this, u"Nạp", 237, 212, 74, 24);
  cmdDefault = PlaceButton(this, u"Mặc định", 158, 246, 74, 24);
  cmdClose = PlaceButton(this, u"Đóng", 237, 246, 74, 24);
  cmdClose->SetCancel(true);
  cmdClose->SetModalResult(mrCancel);
  // Nothing is selected yet, so there is nothing to assign to. Refresh switches the same five
  // controls, and the two lists have to stay alike.
  for (TControl* control :
       {static_cast<TControl*>(lbPress), static_cast<TControl*>(edKey), static_cast<TControl*>(lbPrompt),
        static_cast<TControl*>(lbAssign), static_cast<TControl*>(cmdAssign)})
    control->SetEnabled(false);
  listCommand->OnClick = [this](TPersistent*) { Refresh(); };
  // Looks up the holder on release, when the field already holds the combination.
  edKey->OnKeyUp = [this](TPersistent*, WORD&, TShiftState) { ShowHolder(); };
  cmdAssign->OnClick = [this](TPersistent*) { AssignKey(); };
  cmdDefault->OnClick = [this](TPersistent*) {
    if (editing_ != nullptr) editing_->Keyboard.SetDefaults();
    Refresh();
  };
  cmdSave->OnClick = [this](TPersistent*) { Save(); };
  cmdLoad->OnClick = [this](TPersistent*) { Load(); };
  Loaded();
}

// Keeps a pointer, not a copy, so the editing object must outlive the form's use of it. The list
// is cleared first, so a second call does not double the entries.
void TCustomizeFrm::SetKeyboard(TEditing& editing) {
  editing_ = &editing;
  listCommand->Items()->Clear();
  // The object slot holds the command number itself cast to a pointer; it is never dereferenced,
  // and SelectedCommand casts it back.
  for (int command = 0; command < kCommandCount; ++command)
    listCommand->Items()->AddObject(KeyboardCommandName(command),
                                    reinterpret_cast<void*>(std::intptr_t(command)));
}

// Returns -1 when no row is selected, which the callers test as a negative command.
int TCustomizeFrm::SelectedCommand() {
  const int index = listCommand->ItemIndex();
  return index < 0 ? -1 : int(reinterpret_cast<std::intptr_t>(listCommand->Items()->Objects(index)));
}

void TCustomizeFrm::Refresh() {
  const int command = SelectedCommand();
  for (TControl* control :
       {static_cast<TControl*>(lbPress), static_cast<TControl*>(edKey), static_cast<TControl*>(lbPrompt),
        static_cast<TControl*>(lbAssign), static_cast<TControl*>(cmdAssign)})
    control->SetEnabled(command >= 0);
  // Zero stands for no shortcut, and is also used when there is no selection or no map.
  const WORD shortcut = command >= 0 && editing_ != nullptr ? editing_->Keyboard.GetShortcut(command) : 0;
  edCurrent->SetText(shortcut == 0 ? "" : ShortCutToText(shortcut));
  lbCommand->SetContent(command >= 0 ? Utf8ToUtf16(KeyboardCommandName(command)) : u"");
  // Drops the pending key and its holder, so a combination pressed for one command is not carried
  // over to the next.
  edKey->SetHotKey(0);
  lbAssign->SetContent(u"");
}

void TCustomizeFrm::ShowHolder() {
  // FindShortcut counts from one and returns 0 for not found, hence the entry - 1 below. The
  // command comes from the entry's own field, since an entry's position need not be its command.
  const int entry = editing_ != nullptr ? editing_->Keyboard.FindShortcut(edKey->HotKey()) : 0;
  const int command = entry > 0 ? editing_->Keyboard.Entries[std::size_t(entry - 1)].Command : -1;
  lbAssign->SetContent(Utf8ToUtf16(KeyboardCommandName(command)));
}

void TCustomizeFrm::AssignKey() {
  const int command = SelectedCommand();
  const WORD shortcut = edKey->HotKey();
  if (editing_ == nullptr || command < 0) return;
  // Refused before the map is touched, so both the old shortcut and the pressed key stay.
  if (!ValidCombination(shortcut)) {
    EditorMessageBox(Handle(),
                     u"Please press a combination of Ctrl or Alt and the key\r\nor the keys from F1 to F12!",
                     EMB_ICON_WARNING, EMB_OK);
    return;
  }
  TEditorKeyboard& keyboard = editing_->Keyboard;
  // Frees the combination before giving it away. With Ctrl+B on Bold and Italic selected, Bold's
  // entry drops to 0 and Italic then gets Ctrl+B. If the holder is the selected command itself,
  // the next call simply sets it again.
  if (const int holder = keyboard.FindShortcut(shortcut); holder > 0)
    keyboard.Entries[std::size_t(holder - 1)].Shortcut = 0;
  keyboard.SetShortcut(command, shortcut);
  Refresh();
}

void TCustomizeFrm::Save() {
  std::string name;
  // A false result from the dialog ends the save silently, without an error box.
  if (editing_ == nullptr || !KeyboardFileDialog(Handle(), true, name)) return;
  if (!SaveKeyboardFile(*editing_, name))
    EditorMessageBox(Handle(), u"Cannot save the customized key to the file!", EMB_ICON_ERROR, EMB_OK);
}

void TCustomizeFrm::Load() {
  std::string name;
  if (editing_ == nullptr || !KeyboardFileDialog(Handle(), false, name)) return;
  if (!LoadKeyboardFile(*editing_, name))
    EditorMessageBox(Handle(), u"Cannot load the customized key from the file!", EMB_ICON_ERROR, EMB_OK);
  // Runs after a failed load too, so the display matches whatever the map now holds.
  Refresh();
}

void TCustomizeFrm::Dispatch(::TMessage& message) {
  TDecoForm::Dispatch(message);
  if (message.Msg != CM_COLORCHANGED) return;
  // edCurrent is null until the constructor has placed it, and a colour message can come earlier.
  // The read-only field takes the form's back colour.
  if (edCurrent != nullptr) edCurrent->SetColor(BackColor());
  AdjustFontColors(this, BackColor());
}

void CustomizeKeyboardDialog(TEditing& editing) {
  const auto form = std::make_unique<TCustomizeFrm>(Application);
  form->SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
  form->SetKeyboard(editing);
  // The modal result is ignored because accepted changes are already in the map.
  form->ShowModal();
}

}  // namespace vxedit
