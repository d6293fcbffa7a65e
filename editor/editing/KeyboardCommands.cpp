/*
 * Turns keys and command numbers into editing actions. KeyDown handles a set of fixed keys itself
 * and looks others up in the editor's keyboard, which gives a command number; ExecuteCommand finds
 * that number in kCommandRows and runs the row's action. The same table serves shortcuts and
 * direct calls of ExecuteCommand, so the check that editing is allowed stands there once for all
 * its rows. Hyperlink editing and the loading and saving of key assignments are here too.
 */
#include "editor/editing/KeyboardCommands.h"

#include "editor/editing/CaretMoves.h"
#include "editor/editing/DialogSeams.h"
#include "editor/editing/EditorKeyboard.h"
#include "editor/editing/FileCommands.h"
#include "editor/editing/FormatCommands.h"
#include "editor/editing/TypedChars.h"
#include "platform/files/FileBytes.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"

namespace vxedit {

namespace {

constexpr WORD kF1 = 0x70;
constexpr WORD kF12 = 0x7B;
constexpr int kEditorSelectionBuffer = 255;

using TCommandAction = void (*)(TEditing&, int offset);

// Commands first..last run the action with the command's offset from first.
struct TCommandRow {
  int First;
  int Last;
  bool Edit;  // only while editing is allowed
  TCommandAction Run;
};

// The table holds plain function pointers, which cannot carry a value, so the object code is fixed
// as a template argument.
template <WORD Code>
void Insert(TEditing& e, int) {
  e.InsertObject(Code);
}

// Checked by Open and Save As only; New reads and writes no file.
bool CanLoadSave(TEditing& e) { return (e.View.State().Options() & FEO_CANLOADSAVE) != 0; }

// Rows covering a range pass the command's offset on as a number, so the command codes must run in
// the order of what they select: kcBold + 2 toggles style 2, underline, and the alignment commands
// follow TAlignment. The first row that holds the command wins.
const TCommandRow kCommandRows[] = {
    {kcInsertAnimate, kcInsertAnimate, true, Insert<INSERT_ANIMATION>},
    {kcInsertPicture, kcInsertPicture, true, Insert<INSERT_PICTURE>},
    {kcInsertSound, kcInsertSound, true, Insert<INSERT_SOUND>},
    {kcInsertVideo, kcInsertVideo, true, Insert<INSERT_VIDEO>},
    {kcInsertCaption, kcInsertCaption, true, Insert<INSERT_CAPTION>},
    {kcInsertJPEG, kcInsertJPEG, true, Insert<INSERT_JPEG>},
    {kcInsertSymbol, kcInsertSymbol, true, [](TEditing& e, int) { InsertSymbol(e); }},
    {kcFormatFont, kcFormatFont, true, [](TEditing& e, int) { FormatFontDialog(e); }},
    {kcModifyFormat, kcModifyFormat, true, [](TEditing& e, int) { ModifyFormatsDialog(e); }},
    {kcFind, kcReplace, false,
     [](TEditing& e, int replace) {
       if (EditorDialogs().FindReplace) EditorDialogs().FindReplace(e.View, replace != 0);
     }},
    {kcApplyFont0, kcApplyFont20, true, [](TEditing& e, int font) { ApplyFont(e, font); }},
    {kcApplyParagraph0, kcApplyParagraph20, true,
     [](TEditing& e, int format) { ApplyParagraphIndex(e, format); }},
    {kcBold, kcSubscript, true, [](TEditing& e, int style) { ToggleStyle(e, style); }},
    {kcHyperLink, kcHyperLink, true, [](TEditing& e, int) { EditHyperLink(e); }},
    {kcFormatBorder, kcFormatBorder, true,
     [](TEditing& e, int) { FormatParagraphPart(e, TParagraphPart::Borders); }},
    {kcFormatTabs, kcFormatTabs, true,
     [](TEditing& e, int) { FormatParagraphPart(e, TParagraphPart::Tabs); }},
    {kcFormatBullet, kcFormatBullet, true,
     [](TEditing& e, int) { FormatParagraphPart(e, TParagraphPart::Bullets); }},
    {kcFormatParagraph, kcFormatParagraph, true, [](TEditing& e, int) { FormatParagraphDialog(e); }},
    {kcPrint, kcPrint, false, [](TEditing& e, int) { e.View.Notify(FEN_PRINT, 0, 0); }},
    {kcEditCopy, kcEditCopy, false, [](TEditing& e, int) { e.CopyToClipboard(); }},
    {kcEditPaste, kcEditPaste, true, [](TEditing& e, int) { e.PasteFromClipboard(); }},
    {kcEditCut, kcEditCut, true, [](TEditing& e, int) { e.CutToClipboard(); }},
    {kcFileNew, kcFileNew, true, [](TEditing& e, int) { NewDocument(e); }},
    {kcFileOpen, kcFileOpen, true,
     [](TEditing& e, int) {
       if (CanLoadSave(e)) OpenDocument(e);
     }},
    {kcFileSaveAs, kcFileSaveAs, false,
     [](TEditing& e, int) {
       if (CanLoadSave(e)) SaveDocument(e);
     }},
    {kcAlignmentLeft, kcAlignmentJustified, true,
     [](TEditing& e, int alignment) { SetAlignment(e, BYTE(alignment)); }},
    {kcChangeCase, kcChangeCase, true, [](TEditing& e, int) { ChangeCase(e); }},
    {kcEditClear, kcEditClear, true, [](TEditing& e, int) { e.ClearAll(); }},
    {kcSelectAll, kcSelectAll, false,
     [](TEditing& e, int) { e.View.SelectRange(0, DWORD(e.View.State().TextLength())); }},
    {kcBrowseHyperlinks, kcBrowseHyperlinks, false,
     [](TEditing& e, int) {
       if (EditorDialogs().BrowseHyperLinks) EditorDialogs().BrowseHyperLinks(e.View);
     }},
    {kcInsertTransPicture, kcInsertTransPicture, true, Insert<INSERT_DEX>},
    {kcInsertMetaFile, kcInsertMetaFile, true, Insert<INSERT_METAFILE>},
    {kcInsertTextBox, kcInsertTextBox, true, Insert<INSERT_TEXTBOX>},
    // The drawing tool belongs to the window's mouse.
    {kcInsertDrawing, kcInsertDrawing, true, [](TEditing& e, int) { e.View.StartDrawingTool(); }},
};

// The key keeps the low byte and the modifiers are added as bits, the form in which the keyboard's
// assignments are looked up.
WORD ShortcutOf(WORD key, BYTE keys) {
  WORD shortcut = WORD(key & 0xFF);
  if ((keys & kShiftKey) != 0) shortcut |= kShiftBit;
  if ((keys & kCtrlKey) != 0) shortcut |= kCtrlBit;
  if ((keys & kAltKey) != 0) shortcut |= kAltBit;
  return shortcut;
}

// 96 to 107 are the keypad's digits, multiply and add, and 109 is its minus; the separator, 108,
// is left out, as are the decimal point and divide.
bool IsKeypadKey(WORD key) { return (key >= 96 && key <= 107) || key == 109; }

}  // namespace

void ExecuteCommand(TEditing& e, int command) {
  for (const TCommandRow& row : kCommandRows) {
    if (command < row.First || command > row.Last) continue;
    // The command is dropped without a message, and an unknown number likewise does nothing.
    if (row.Edit && !e.View.State().EditingAllowed()) return;
    row.Run(e, command - row.First);
    return;
  }
}

bool HandleShortcut(TEditing& e, WORD shortcut) {
  const int command = e.Keyboard.CommandOf(shortcut);
  // True means the shortcut is assigned, even when the command then refused to run, so the key is
  // not handled a second time as something else.
  if (command < 0) return false;
  ExecuteCommand(e, command);
  return true;
}

bool SaveKeyboardFile(const TEditing& e, const std::string& fileName) {
  const auto bytes = e.Keyboard.FileBytes();
  return WriteFileBytes(fileName, bytes.data(), bytes.size());
}

bool LoadKeyboardFile(TEditing& e, const std::string& fileName) {
  const std::optional<std::vector<BYTE>> bytes = ReadFileBytes(fileName, kMaxFileBytes);
  // An unreadable file is reported by the result alone; only one that was read but has the wrong
  // format brings up the message.
  if (!bytes) return false;
  if (e.Keyboard.ReadFileBytes(*bytes)) return true;
  e.View.ShowError(u"File format is invalid!");
  return false;
}

// A link at the caret is edited as a whole: it is selected first, so the range read below is the
// link's own. Without a link the selection becomes a new one, and with neither nothing happens.
void EditHyperLink(TEditing& e) {
  const TLinkItem* link = e.View.State().Document.Links.LinkAt(LONG(e.View.State().Caret()));
  if (link == nullptr && !e.View.State().Selection().Active()) return;
  std::string target;
  LONG data = 0;
  if (link != nullptr) {
    e.View.SelectRange(DWORD(link->Record.Start), DWORD(link->Record.End));
    target = link->Record.Target;
    data = link->Record.Data;
  }
  DWORD start = 0, end = 0;
  if (!e.View.State().Selection().Range(start, end) || !EditorDialogs().HyperLink) return;
  // The dialog is shown at most 254 characters of the text, but the link still covers the whole
  // range.
  std::u16string shown(e.View.State().Document.Buffer.Text + start,
                       std::min<std::size_t>(end - start, kEditorSelectionBuffer - 1));
  e.View.SetDialogColors();
  switch (EditorDialogs().HyperLink(e.View, target, data, shown)) {
    case TLinkAnswer::Ok:
      e.View.State().Document.Links.AddLink(LONG(start), LONG(end), data, target);
      break;
    case TLinkAnswer::Remove:
      e.View.State().Document.Links.RemoveOverlapping(LONG(start), LONG(end));
      break;
    case TLinkAnswer::Cancel:
      return;
  }
  e.MarkModified();
}

// True means the key is dealt with. The order matters: fixed keys come before the lookup, so
// assigning F5 or Ctrl+Z to another command has no effect here.
bool KeyDown(TEditing& e, WORD key, BYTE keys) {
  const bool shift = (keys & kShiftKey) != 0;
  const bool ctrl = (keys & kCtrlKey) != 0;
  // Set anew on every key, so that a keypad key's mark does not last beyond the next one.
  e.KeypadKey = IsKeypadKey(key);
  if (ctrl) e.Composer.Forget();
  if (shift && ctrl && key == 'A') {
    if (EditorDialogs().About) EditorDialogs().About(e.View);
    return true;
  }
  if (key >= VK_PRIOR && key <= VK_DOWN) {
    // The key codes from Page Up to Down follow one another, and TCaretMove must keep their order:
    // Page Up 0, Page Down 1, End 2, Home 3, Left 4, Up 5, Right 6, Down 7.
    MoveCaret(e, TCaretMove(key - VK_PRIOR), shift, ctrl);
    return true;
  }
  if (key == VK_INSERT && shift) {
    e.PasteFromClipboard();
    return true;
  }
  if (key == VK_DELETE) {
    if (!e.View.State().EditingAllowed()) return true;
    if (shift && !ctrl) {
      e.CutToClipboard();
    } else {
      const DWORD caret = e.View.State().Caret();
      // A paragraph ends in CR LF, and both go at once; deleting one would leave half a break in
      // the text.
      e.DeleteChars(caret, e.View.State().Document.Buffer.CharAt(caret) == kCR ? 2 : 1);
    }
    return true;
  }
  if (key == 'Z' && ctrl) {
    e.UndoLast();
    return true;
  }
  if (key == VK_F5) {
    // The setting is either 0 or all bits set, while the notice tells the host 0xFFFF for on.
    e.View.State().SetVietTyping(e.View.State().VietTyping() != 0 ? 0 : 0xFFFFFFFF);
    e.View.Notify(FEN_INPUTCHANGED, e.View.State().VietTyping() != 0 ? 0xFFFF : 0, 0);
    return true;
  }
  // A simple editor has only the fixed keys above; every other key stops here as handled, without
  // a lookup.
  if ((e.View.State().Options() & FEO_SIMPLE) != 0) return true;
  // Without Ctrl only F1 to F12 are looked up, so ordinary letters return false and remain to be
  // typed. Ctrl pressed by itself is no shortcut.
  const bool lookedUp = ctrl ? key != VK_CONTROL : key >= kF1 && key <= kF12;
  return lookedUp && HandleShortcut(e, ShortcutOf(key, keys));
}

bool SysKeyDown(TEditing& e, WORD key, BYTE keys) {
  // The Alt bit is set whatever the held keys say, so a system key is looked up as an Alt
  // combination.
  return HandleShortcut(e, ShortcutOf(key, keys | kAltKey));
}

}  // namespace vxedit
