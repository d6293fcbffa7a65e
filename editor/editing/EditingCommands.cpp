/*
 * Routes window messages to the editor's operations. DispatchEditing takes characters, keys and
 * WM_COMMAND in a switch and looks up any other message in a table of host commands, while
 * WM_COMMAND ids go through a second table. The handlers hold little logic of their own: they
 * unpack WPARAM and LPARAM, drop null records, call into TEditing or the command helpers, and put
 * an answer in the message's Result where there is one. Handlers that touch the buffer directly
 * must do their own relayout and modified marking.
 */
#include "editor/editing/EditingCommands.h"

#include <algorithm>
#include <cstring>

#include "editor/editing/CaretMoves.h"
#include "editor/editing/DialogSeams.h"
#include "editor/editing/FileCommands.h"
#include "editor/editing/FormatCommands.h"
#include "editor/editing/KeyboardCommands.h"
#include "editor/editing/SearchCommands.h"
#include "editor/editing/TypedChars.h"
#include "editor/files/DocumentImage.h"
#include "editor/protocol/ProtocolRecords.h"
#include "platform/windows/messages/MessageCodes.h"

namespace vxedit {

namespace {

// The longest word FEM_GETWORDAT hands out, without its NUL.
constexpr std::size_t kWordLimit = 255;

// Reads LPARAM as an address without any check, so a handler must test for null before it uses the
// result.
template <typename T>
T* Ptr(LPARAM l) {
  return reinterpret_cast<T*>(l);
}

// SetChar neither writes nor overwrites these characters, so a single-character change cannot add
// or remove a line break, an object or the end of the text.
bool IsBreak(WCHAR c) { return c == 0 || c == kObjectChar || c == kCR || c == kLF; }

using TCommand = void (*)(TEditing&, TMessage&);

// Run is a plain function pointer, so a lambda in the table cannot capture anything; all it needs
// must come from the two arguments.
struct TCommandRow {
  UINT Value;
  TCommand Run;
};

void SetChar(TEditing& e, TMessage& m) {
  TEditorBuffer& buffer = e.View.State().Document.Buffer;
  const DWORD position = DWORD(m.LParam);
  const WCHAR c = WCHAR(m.WParam);
  // The position is checked first, because CharAt and the write below both rely on it lying within
  // the text.
  if (position > buffer.TextLength() || IsBreak(c) || IsBreak(buffer.CharAt(position))) return;
  buffer.Text[position] = c;
  // One character replaces another, so the text length stays the same and only the range of that
  // one position needs a new layout.
  e.View.RelayoutRange(position, position + 1);
  e.MarkModified();
}

// The host's buffer has no size in the message, so it must have room for 256 characters: up to 255
// of the word and the NUL. A longer word is cut, and an empty one gives just the NUL.
void GetWordAt(TEditing& e, TMessage& m) {
  auto* out = Ptr<WCHAR>(m.LParam);
  if (out == nullptr) return;
  const std::u16string word = e.View.State().Document.Buffer.WordAt(DWORD(m.WParam));
  const std::size_t count = std::min(word.size(), kWordLimit);
  std::copy_n(word.begin(), count, out);
  out[count] = 0;
}

void AddLink(TEditing& e, TMessage& m) {
  const auto* rec = Ptr<const TAddLinkRec>(m.LParam);
  if (rec == nullptr) return;
  // The length is bounded by kMaxTargetLength, so a target without a NUL is not read past that
  // limit. A null target becomes an empty string.
  const std::string target =
      rec->Target != nullptr ? std::string(rec->Target, strnlen(rec->Target, kMaxTargetLength)) : "";
  e.View.State().Document.Links.AddLink(rec->Start, rec->End, rec->Data, target);
  e.MarkModified();
}

void ReplaceSel(TEditing& e, TMessage& m) {
  const auto* rec = Ptr<const TReplaceSelRec>(m.LParam);
  if (rec == nullptr) return;
  // Without a format record a null pointer is passed on, which keeps "no format given" distinct
  // from a default TCharFormat.
  if (rec->Format == nullptr) {
    e.ReplaceSelection(rec->Text, nullptr);
    return;
  }
  const TCharFormat format = ReadCharFormat84(rec->Format);
  e.ReplaceSelection(rec->Text, &format);
}

void ResetFormats(TEditing& e, TMessage&) {
  TEditorBuffer& buffer = e.View.State().Document.Buffer;
  // The loop includes the position at TextLength, so the attribute stored there is reset too.
  for (DWORD p = 0; p <= buffer.TextLength(); ++p) {
    const WCHAR c = buffer.Text[p];
    // Codes 1 to 12 and 14 to 31 keep their attribute. So LF (10) is left alone, while CR (13),
    // NUL and everything from 32 up go to 0.
    if (!((c >= 1 && c <= 12) || (c >= 14 && c <= 31))) buffer.Attr[p] = 0;
  }
  e.View.State().Document.ResetFormats();
  // Layout comes after the attributes and formats are both reset, since it must measure with the
  // new ones; the repaint then shows the finished lines.
  e.View.LayoutAll();
  e.View.Repaint();
  e.View.State().Document.Context.NotifyFormatChanged();
}

void FindTextCommand(TEditing& e, TMessage& m) {
  const auto* rec = Ptr<const TFindTextRec>(m.LParam);
  // A missing record answers -1. WPARAM passes through LONG so that a 32-bit 0xFFFFFFFF arrives as
  // -1 also where WPARAM is 64 bits wide.
  m.Result = rec == nullptr
                 ? -1
                 : FindText(e, rec->Start, rec->Text, rec->Flags, rec->Select != 0, int(LONG(m.WParam)));
}

void FindFontRunCommand(TEditing& e, TMessage& m) {
  const auto* rec = Ptr<const TFindFontRunRec>(m.LParam);
  // Only the low byte of WPARAM reaches the search, so 0x0103 counts as 3.
  m.Result = rec == nullptr ? -1
                            : FindFontRun(e, rec->Start, BYTE(m.WParam), rec->Buffer, rec->Size,
                                          rec->Select != 0, rec->Flags);
}

void ReplaceAllCommand(TEditing& e, TMessage& m) {
  const auto* rec = Ptr<const TReplaceAllRec>(m.LParam);
  if (rec == nullptr) return;
  TCharFormat format;
  // The local format is filled only when the record brings one; otherwise it stays unused and the
  // call gets a null pointer.
  if (rec->Format != nullptr) format = ReadCharFormat84(rec->Format);
  m.Result = ReplaceAll(e, rec->Find, int(LONG(m.WParam)), rec->Flags,
                        rec->Format != nullptr ? &format : nullptr, rec->Replace);
}

// Searched from the top by message value, and the first match runs. A row that sets no Result
// leaves the one the message came with.
const TCommandRow kCommands[] = {
    {FEM_GETWORDAT, GetWordAt},
    {FEM_SETCHAR, SetChar},
    {FEM_ADDLINK, AddLink},
    {FEM_REPLACESEL, ReplaceSel},
    {FEM_INSERTTEXT,
     [](TEditing& e, TMessage& m) {
       if (const WCHAR* text = Ptr<const WCHAR>(m.LParam)) e.InsertText(text, int(LONG(m.WParam)));
     }},
    {FEM_INSERTPARABREAK,
     [](TEditing& e, TMessage& m) {
       // The -1 test must come before the unpacking, which would turn -1 into the pair 65535 and
       // 255. Otherwise the high word and the low byte make the pair: 0x00020005 gives 2 and 5.
       if (LONG(m.LParam) == -1)
         e.InsertParaBreak(e.CaretParagraphIndex());
       else
         e.InsertParaBreak(BreakPair(HIWORD(DWORD(m.LParam)), LOBYTE(LOWORD(DWORD(m.LParam)))));
     }},
    {FEM_INSERTOBJECT, [](TEditing& e, TMessage& m) { e.InsertObject(LOWORD(DWORD(m.WParam))); }},
    {FEM_MOVECARET,
     [](TEditing& e, TMessage& m) {
       // Used only when CaretMoveOfCommand accepts the command number; for any other number the
       // caret stays put. The two words of LPARAM are independent flags.
       TCaretMove move;
       if (CaretMoveOfCommand(m.WParam, move))
         MoveCaret(e, move, LOWORD(DWORD(m.LParam)) != 0, HIWORD(DWORD(m.LParam)) != 0);
     }},
    {FEM_SELECTPARAOFFORMAT,
     [](TEditing& e, TMessage& m) {
       m.Result = SelectParaOfFormat(e, LONG(m.LParam), LOBYTE(LOWORD(DWORD(m.WParam))));
     }},
    {FEM_SETCURPARAFORMAT,
     [](TEditing& e, TMessage& m) {
       // A null record changes nothing.
       if (const BYTE* rec = Ptr<const BYTE>(m.LParam))
         ApplyParagraphFormat(e, -1, ReadParagraphFormat722(rec), true);
     }},
    {FEM_APPLYFONT, [](TEditing& e, TMessage& m) { ApplyFont(e, LOBYTE(LOWORD(DWORD(m.WParam)))); }},
    {FEM_APPLYPARAFORMAT,
     [](TEditing& e, TMessage& m) { ApplyParagraphIndex(e, LOBYTE(LOWORD(DWORD(m.WParam)))); }},
    {FEM_SETSELFONTPART,
     [](TEditing& e, TMessage& m) {
       const auto part = TFontPart(int(m.WParam));
       // LPARAM is text only for the Face part and a plain number for the others, so HostText must
       // not see it in those cases.
       SetFontPart(e, part, part == TFontPart::Face ? HostText(m.LParam) : std::string(), DWORD(m.LParam));
     }},
    {FEM_GETSTYLE,
     [](TEditing& e, TMessage& m) { m.Result = HasStyle(CurrentFormat(e), int(m.WParam)) ? 1 : 0; }},
    {FEM_SETSTYLE,
     [](TEditing& e, TMessage& m) {
       // The range check and the call both use the low byte alone, so 0x0101 means style 1.
       // Numbers from kStyleCount up are ignored.
       if (LOBYTE(LOWORD(DWORD(m.WParam))) < kStyleCount)
         SetStyle(e, LOBYTE(LOWORD(DWORD(m.WParam))), m.LParam != 0);
     }},
    {FEM_PARACOMMAND, [](TEditing& e, TMessage& m) { ParaCommand(e, int(m.WParam), m.LParam); }},
    {FEM_RESETFORMATS, ResetFormats},
    {FEM_SAVEFILE, [](TEditing& e, TMessage& m) { m.Result = SaveFile(e, HostText(m.LParam)) ? 1 : 0; }},
    {FEM_LOADFILE, [](TEditing& e, TMessage& m) { m.Result = LoadFile(e, HostText(m.LParam)) ? 1 : 0; }},
    {FEM_LOADFROMMEMORY,
     [](TEditing& e, TMessage& m) {
       // When the block does not load, the undo steps are kept and the view is not told of a new
       // document.
       if (!LoadImageBlock(e.View.State().Document.Context, e.View.State().Objects, HGLOBAL(m.LParam)))
         return;
       // The recorded steps belong to the text just replaced and cannot be applied to the new one,
       // so they go before the view takes up the document.
       e.Undo.Clear();
       e.View.DocumentLoaded();
     }},
    {FEM_SETMODIFIED,
     [](TEditing& e, TMessage& m) {
       e.View.State().SetModified(LONG(m.WParam));
       // A host that sets 0 declares the present text saved, so the undo list has to note this
       // point as well.
       if (e.View.State().Modified() == 0) e.Undo.MarkSaved();
     }},
    {FEM_NEWDOC, [](TEditing& e, TMessage&) { NewDocument(e); }},
    {FEM_GETSHORTCUT, [](TEditing& e, TMessage& m) { m.Result = e.Keyboard.GetShortcut(int(m.WParam)); }},
    {FEM_SETSHORTCUT,
     [](TEditing& e, TMessage& m) { e.Keyboard.SetShortcut(int(m.WParam), LOWORD(DWORD(m.LParam))); }},
    {FEM_FINDTEXT, FindTextCommand},
    {FEM_FINDFONTRUN, FindFontRunCommand},
    {FEM_REPLACEALL, ReplaceAllCommand},
};

using TIdAction = void (*)(TEditing&);

// Like the host commands, but the action sees no message: an id carries no further arguments.
struct TIdRow {
  WPARAM Id;
  TIdAction Run;
};

// Binds the style at compile time, which gives each style a function of the plain TIdAction shape
// that the table can hold. The templates below do the same for their own values.
template <TStyleNumber Style>
void Toggle(TEditing& e) {
  ToggleStyle(e, int(Style));
}

template <BYTE Alignment>
void Align(TEditing& e) {
  SetAlignment(e, Alignment);
}

template <int InsertCode>
void Insert(TEditing& e) {
  e.InsertObject(InsertCode);
}

template <TParagraphPart Part>
void ParagraphPart(TEditing& e) {
  FormatParagraphPart(e, Part);
}

template <bool Replace>
void FindWindow(TEditing& e) {
  // The dialog hook may be unset. The command then does nothing but still counts as handled.
  if (EditorDialogs().FindReplace) EditorDialogs().FindReplace(e.View, Replace);
}

// Several ids may share one action, as EDC_FONT and EDC_FORMATFONT do, but an id should appear
// once because the search stops at the first match.
const TIdRow kIds[] = {
    {EDC_BOLD, Toggle<TStyleNumber::Bold>},
    {EDC_ITALIC, Toggle<TStyleNumber::Italic>},
    {EDC_UNDERLINE, Toggle<TStyleNumber::Underline>},
    {EDC_ALIGNLEFT, Align<kAlignLeft>},
    {EDC_ALIGNCENTER, Align<kAlignCenter>},
    {EDC_ALIGNRIGHT, Align<kAlignRight>},
    {EDC_ALIGNJUSTIFY, Align<kAlignJustify>},
    {EDC_FONT, FormatFontDialog},
    {EDC_FORMATFONT, FormatFontDialog},
    {EDC_PARAGRAPH, FormatParagraphDialog},
    {EDC_FORMATPARAGRAPH, FormatParagraphDialog},
    {EDC_FILENEW, NewDocument},
    {EDC_FILEOPEN, OpenDocument},
    {EDC_FILESAVE, SaveDocument},
    {EDC_SUPERSCRIPT, Toggle<TStyleNumber::Superscript>},
    {EDC_SUBSCRIPT, Toggle<TStyleNumber::Subscript>},
    {EDC_FIND, FindWindow<false>},
    {EDC_REPLACE, FindWindow<true>},
    {EDC_CUSTOMIZE,
     [](TEditing& e) {
       if (!EditorDialogs().CustomizeKeyboard) return;
       // The colours are set before the hook runs, so the dialog can open with them.
       e.View.SetDialogColors();
       EditorDialogs().CustomizeKeyboard(e.View);
     }},
    {EDC_FORMATTABS, ParagraphPart<TParagraphPart::Tabs>},
    {EDC_FORMATBORDER, ParagraphPart<TParagraphPart::Borders>},
    {EDC_FORMATBULLET, ParagraphPart<TParagraphPart::Bullets>},
    {EDC_MODIFYFORMATS, ModifyFormatsDialog},
    {EDC_INSERTSYMBOL, InsertSymbol},
    {EDC_INSERTPICTURE, Insert<INSERT_PICTURE>},
    {EDC_INSERTANIMATE, Insert<INSERT_ANIMATION>},
    {EDC_INSERTJPEG, Insert<INSERT_JPEG>},
    {EDC_INSERTCAPTION, Insert<INSERT_CAPTION>},
    {EDC_INSERTSOUND, Insert<INSERT_SOUND>},
    {EDC_INSERTVIDEO, Insert<INSERT_VIDEO>},
    {EDC_INSERTMETAFILE, Insert<INSERT_METAFILE>},
    {EDC_INSERTTEXTBOX, Insert<INSERT_TEXTBOX>},
    {EDC_INSERTTRANSPICTURE, Insert<INSERT_DEX>},
    {EDC_CUT, [](TEditing& e) { e.CutToClipboard(); }},
    {EDC_COPY, [](TEditing& e) { e.CopyToClipboard(); }},
    {EDC_PASTE, [](TEditing& e) { e.PasteFromClipboard(); }},
    {EDC_DELETE, [](TEditing& e) { e.DeleteSelection(); }},
    {EDC_CLEARALL, [](TEditing& e) { e.ClearAll(); }},
    {EDC_SELECTALL, [](TEditing& e) { e.View.SelectRange(0, DWORD(e.View.State().TextLength())); }},
};

// Compares the whole WPARAM, not just its low word, so an id matches only when the high word is 0.
bool RunCommandId(TEditing& e, WPARAM id) {
  for (const TIdRow& row : kIds) {
    if (row.Id != id) continue;
    row.Run(e);
    return true;
  }
  return false;
}

}  // namespace

bool DispatchEditing(TEditing& e, TMessage& m, bool& handled) {
  // Assumed true from the start, so the host commands below need not set it; only the cases in the
  // switch can clear it.
  handled = true;
  switch (m.Msg) {
    case WM_CHAR:
      e.TypeKey(WCHAR(m.WParam), e.View.HeldKeys());
      return true;
    // Alt+minus is typed as character 31 with the Alt flag added to the held keys. Other Alt
    // characters go back to the default procedure, which needs them for menu mnemonics.
    case WM_SYSCHAR:
      // Alt+minus reaches the dash of the typographic substitution.
      if (m.WParam == '-')
        e.TypeKey(31, e.View.HeldKeys() | kAltKey);
      else
        handled = false;
      return true;
    case WM_KEYDOWN:
      handled = KeyDown(e, WORD(m.WParam), e.View.HeldKeys());
      return true;
    case WM_SYSKEYDOWN:
      handled = SysKeyDown(e, WORD(m.WParam), e.View.HeldKeys());
      return true;
    case WM_COMMAND:
      // An id missing from the table clears `handled`, yet the return stays true: the message was
      // recognised here but is left to the default procedure.
      handled = RunCommandId(e, m.WParam);
      return true;
    default:
      break;
  }
  for (const TCommandRow& row : kCommands) {
    if (row.Value != m.Msg) continue;
    row.Run(e, m);
    return true;
  }
  return false;
}

}  // namespace vxedit
