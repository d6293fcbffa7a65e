/*
 * Answers the messages that hosts send to an editor window. A table pairs a message value with a
 * small handler, and the dispatcher runs the first row that matches. Handlers read their arguments
 * from WParam and LParam and answer through m.Result; one that returns early on a bad argument
 * leaves m.Result as it came in. Those that change text or formats mostly lay the document out
 * again and then repaint, in that order, so that the painting uses fresh lines. Several answers
 * are pointers into the editor's own storage, which stays the editor's property.
 */
#include "editor/window/EditorCommands.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "editor/files/DocumentImage.h"
#include "editor/resources/EditorResource.h"
#include "platform/base/ByteOrder.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/input/Caret.h"

namespace vxedit {

namespace {

using Handler = void (*)(TFormatEditor&, TMessage&);

// Run is a plain function pointer, so a handler in the table can't capture anything; what it needs
// must come through the editor or the message.
struct CommandRow {
  UINT Value;
  Handler Run;
};

template <typename T>
T* Ptr(LPARAM l) {
  return reinterpret_cast<T*>(l);
}

DWORD Length(const TFormatEditor& e) { return e.State().Document.Buffer.TextLength(); }

// Characters [from, to) into a host buffer of `size` units: at most size - 1
// and a NUL; placeholders come out as spaces.
void CopyText(const TFormatEditor& e, DWORD from, DWORD to, WPARAM size, WCHAR* out) {
  // A size of 0 has to stop here, because size - 1 would wrap to a huge count.
  if (out == nullptr || size == 0) return;
  // The size is capped before it is narrowed to 32 bits, so a large 64-bit size can't shrink to a
  // small one. With size 5 and the range 10 to 20, the count is min(10, 4) = 4 and the NUL lands
  // in out[4]. The subtraction is unsigned, so from must not exceed to.
  const DWORD count = std::min<DWORD>(to - from, DWORD(std::min<WPARAM>(size - 1, 0xFFFFFFFF)));
  for (DWORD i = 0; i < count; ++i) {
    const WCHAR c = e.State().Document.Buffer.CharAt(from + i);
    out[i] = c == kObjectChar ? u' ' : c;
  }
  out[count] = 0;
}

// Sets or clears the mark bit on the characters a to b, both included and given in either order,
// and repaints even if nothing changed.
void SetMarks(TFormatEditor& e, DWORD a, DWORD b, bool on) {
  TEditorBuffer& buffer = e.State().Document.Buffer;
  if (a > b) std::swap(a, b);
  // The end is pulled back to the last character. In an empty text it becomes 0, and the length
  // test in the loop then keeps the body from running.
  b = std::min(b, Length(e) == 0 ? 0 : Length(e) - 1);
  for (DWORD p = a; p <= b && p < Length(e); ++p) {
    const WCHAR c = buffer.Text[p];
    // NULs, object placeholders and line breaks keep their attribute byte as it is, even inside a
    // marked range.
    if (c == 0 || c == kObjectChar || c == kLF || c == kCR) continue;
    // The other bits of the attribute byte are kept; just the mark bit changes.
    buffer.Attr[p] = BYTE(on ? buffer.Attr[p] | kMarkBit : buffer.Attr[p] & ~kMarkBit);
  }
  e.Repaint();
}

void MarkWord(TFormatEditor& e, DWORD pos, bool on) {
  DWORD start = 0, end = 0;
  // The end from WordBounds lies behind the word while SetMarks includes its last position, hence
  // end - 1. A word at 5 to 9 marks 5 to 8. The test end > start also keeps the subtraction from
  // wrapping at 0.
  if (e.State().Document.Buffer.WordBounds(pos, start, end) && end > start) SetMarks(e, start, end - 1, on);
}

// Some commands carry the window's handle in WParam as a check, and their handlers do nothing when
// it names another window.
bool OwnWindow(const TFormatEditor& e, const TMessage& m) { return HWND(m.WParam) == e.Window; }

// The index is judged as a signed int, so a host's -1 is refused instead of being taken for a
// large index. Null means out of range.
TObjectItem* ObjectOfIndex(const TFormatEditor& e, WPARAM index) {
  return int(index) >= 0 && int(index) < e.State().Objects.Count ? e.State().Objects.Item(int(index))
                                                                 : nullptr;
}

// With a selection, the font of its first character counts, whatever fonts follow in it; without
// one, the state's current font index does.
int CurrentFont(const TFormatEditor& e) {
  if (!e.State().Selection().Active()) return e.State().CurrentFontIndex();
  return e.State().Document.Buffer.FontAt(e.State().Selection().First());
}

DWORD ParagraphPosition(const TFormatEditor& e) { return e.State().Selection().MovingEnd(); }

}  // namespace

struct TEditorCommandRows {
  static const CommandRow kCommands[];
};

// The dispatcher stops at the first match, so a second row with the same value would never run.
// The order of the rows has no other effect.
const CommandRow TEditorCommandRows::kCommands[] = {
    {FEM_GETSELTEXT, [](TFormatEditor& e, TMessage& m) {
       DWORD a = 0, b = 0;
       // Without a selection the range becomes empty, so the host's buffer receives an empty
       // string and isn't left unwritten.
       if (!e.State().Selection().Range(a, b)) a = b = 0;
       CopyText(e, a, b, m.WParam, Ptr<WCHAR>(m.LParam));
     }},
    {FEM_SETSEL, [](TFormatEditor& e, TMessage& m) {
       // Both positions travel in one LParam, the first in the low word: 0x00140005 selects from 5
       // to 20.
       e.SelectRange(LOWORD(DWORD(m.LParam)), HIWORD(DWORD(m.LParam)));
     }},
    {FEM_GETSEL, [](TFormatEditor& e, TMessage& m) {
       const TTextSelection& selection = e.State().Selection();
       // Without a selection the caret stands in for the start.
       const DWORD a = selection.Active() ? selection.First() : selection.Caret();
       const DWORD b = selection.MovingEnd();
       // The pointer is optional. It receives the full 32-bit positions, whereas the result packs
       // the low 16 bits of each: position 70000 is 70000 in the array but 4464 in the result.
       if (auto* out = Ptr<LONG>(m.LParam)) {
         out[0] = LONG(a);
         out[1] = LONG(b);
       }
       m.Result = LRESULT(MAKELONG(LOWORD(a), LOWORD(b)));
     }},
    {FEM_GETTEXTLENGTH, [](TFormatEditor& e, TMessage& m) { m.Result = LRESULT(Length(e)); }},
    {FEM_GETTEXTPTR, [](TFormatEditor& e, TMessage& m) { m.Result = reinterpret_cast<LRESULT>(e.State().Document.Buffer.Text); }},
    {FEM_GETATTRPTR, [](TFormatEditor& e, TMessage& m) { m.Result = reinterpret_cast<LRESULT>(e.State().Document.Buffer.Attr); }},
    {FEM_SETCARET, [](TFormatEditor& e, TMessage& m) { e.SetCaret(DWORD(m.LParam)); }},
    {FEM_SETCARETSCROLL, [](TFormatEditor& e, TMessage& m) { e.SetCaretTop(DWORD(m.WParam)); }},
    {FEM_GETTOPPOS, [](TFormatEditor& e, TMessage& m) { m.Result = e.State().Lines[e.State().Lines.TopLine].Start; }},
    {FEM_HIGHLIGHT, [](TFormatEditor& e, TMessage& m) { e.SetHighlight(DWORD(m.WParam), DWORD(m.LParam)); }},
    {FEM_GETHIGHLIGHTTEXT, [](TFormatEditor& e, TMessage& m) {
       const TEditorContext& c = e.State().Document.Context;
       DWORD a = std::min(c.HighlightFirst, c.HighlightLast), b = std::max(c.HighlightFirst, c.HighlightLast);
       // The highlight includes its last character, so the end moves one further for CopyText.
       // Ends stored as 12 and 8 give a = 8 and b = 13, five characters if the text is long
       // enough. Equal ends count as no highlight and copy an empty string.
       if (a == b) b = a; else b = std::min(b + 1, Length(e));
       CopyText(e, a, b, m.WParam, Ptr<WCHAR>(m.LParam));
     }},
    {FEM_HIGHLIGHTWORD, [](TFormatEditor& e, TMessage& m) {
       DWORD start = 0, end = 0;
       const DWORD pos = DWORD(m.LParam);
       // An empty text, or a position behind the end, is turned away before the word search.
       if (Length(e) == 0 || pos > Length(e)) return;
       // SetHighlight takes the last character itself, so the end behind the word is moved back by
       // one.
       if (e.State().Document.Buffer.WordBounds(pos, start, end) && end > start) e.SetHighlight(start, end - 1);
     }},
    {FEM_MARKRANGE, [](TFormatEditor& e, TMessage& m) { SetMarks(e, DWORD(m.WParam), DWORD(m.LParam), true); }},
    {FEM_UNMARKRANGE, [](TFormatEditor& e, TMessage& m) { SetMarks(e, DWORD(m.WParam), DWORD(m.LParam), false); }},
    {FEM_MARKWORD, [](TFormatEditor& e, TMessage& m) { MarkWord(e, DWORD(m.LParam), true); }},
    {FEM_UNMARKWORD, [](TFormatEditor& e, TMessage& m) { MarkWord(e, DWORD(m.LParam), false); }},
    {FEM_UNMARKALL, [](TFormatEditor& e, TMessage&) {
       // In an empty text Length(e) - 1 would wrap to the largest DWORD.
       if (Length(e) > 0) SetMarks(e, 0, Length(e) - 1, false);
     }},
    {FEM_SETMARKSTYLE, [](TFormatEditor& e, TMessage& m) {
       // Switch and colour are kept on the editor, not with the marked characters, so one setting
       // serves all marks.
       e.MarkSwitch = BYTE(m.WParam);
       e.MarkValue = COLORREF(m.LParam);
       e.Repaint();
     }},
    {FEM_ENABLEEDIT, [](TFormatEditor& e, TMessage&) { e.State().AllowEditing(true); }},
    {FEM_DISABLEEDIT, [](TFormatEditor& e, TMessage&) { e.State().AllowEditing(false); }},
    {FEM_GETMODIFIED, [](TFormatEditor& e, TMessage& m) { m.Result = e.State().Modified(); }},
    {FEM_APPENDTEXT, [](TFormatEditor& e, TMessage& m) {
       const auto* rec = Ptr<const TAppendTextRec>(m.LParam);
       // Text and attributes must both be present; if either is missing, the command ends before
       // the snapshot is taken.
       if (rec == nullptr || rec->Text == nullptr || rec->Attributes == nullptr) return;
       TEditorBuffer& buffer = e.State().Document.Buffer;
       // The snapshot has to come before the text changes. The flag records whether this command
       // took one, so that a failed append drops its own snapshot and not an earlier one.
       const bool took = e.Editing.TakeSnapshot();
       const DWORD before = buffer.TextLength();
       if (!buffer.AppendText(rec->Text, rec->Attributes)) {
         if (took) e.Editing.Undo.DropSnapshot();
         return;
       }
       // Behind the paragraph break that joins the text to what stood before.
       const DWORD at = std::min(before > 0 ? before + 4 : 0, buffer.TextLength());
       // Objects of the appended text are copied for the new part of the buffer. If 100 units
       // stood there before and 150 stand there now, at is 104 and the length 46; in a document
       // that was empty, at is 0. Capping at to the text length keeps the subtraction from going
       // below zero.
       e.State().Objects.CopyFrom(static_cast<const TEditorObjects*>(rec->Objects), at, buffer.TextLength() - at);
       e.State().MarkModified();
       e.LayoutAll();
       e.Repaint();
     }},
    {FEM_DELETEPARASOFFORMAT, [](TFormatEditor& e, TMessage& m) {
       // The format index is cut to a byte. Removing paragraphs shifts the positions behind them,
       // so the lines must be built again before painting.
       e.State().Document.Buffer.DeleteParagraphsOfFormat(BYTE(m.WParam));
       e.LayoutAll();
       e.Repaint();
     }},
    {FEM_GETCURFONT, [](TFormatEditor& e, TMessage& m) { m.Result = CurrentFont(e); }},
    {FEM_GETFONT, [](TFormatEditor& e, TMessage& m) {
       auto* out = Ptr<BYTE>(m.LParam);
       if (out != nullptr && int(m.WParam) >= 0 && int(m.WParam) < e.State().Document.Fonts.Count)
         WriteCharFormat84(e.State().Document.Fonts.GetItem(int(m.WParam))->Format, out);
     }},
    {FEM_GETTYPINGFONT, [](TFormatEditor& e, TMessage& m) {
       // The format is copied into a member so that the returned pointer outlives this call. The
       // next request overwrites the same copy, so a host that needs both must save the first.
       e.TypingCopy = e.State().Document.Fonts.GetItem(CurrentFont(e))->Format;
       m.Result = reinterpret_cast<LRESULT>(&e.TypingCopy);
     }},
    {FEM_GETTYPINGFONTNAME, [](TFormatEditor& e, TMessage& m) {
       auto* out = Ptr<char>(m.LParam);
       if (!OwnWindow(e, m) || out == nullptr) return;
       const TCharFormat& f = e.State().Document.Fonts.GetItem(CurrentFont(e))->Format;
       // No buffer size comes with this command, so the host must provide room for kFaceSize
       // bytes: at most kFaceSize - 1 characters are copied, and the NUL follows them.
       std::memcpy(out, f.FaceName, strnlen(f.FaceName, kFaceSize - 1));
       out[strnlen(f.FaceName, kFaceSize - 1)] = 0;
     }},
    {FEM_ADDFONT, [](TFormatEditor& e, TMessage& m) {
       const auto* rec = Ptr<const BYTE>(m.LParam);
       if (!OwnWindow(e, m) || rec == nullptr) return;
       m.Result = e.State().Document.Fonts.FindOrAdd(ReadCharFormat84(rec));
     }},
    {FEM_ADDPARAFORMAT, [](TFormatEditor& e, TMessage& m) {
       const auto* rec = Ptr<const BYTE>(m.LParam);
       if (!OwnWindow(e, m) || rec == nullptr) return;
       m.Result = e.State().Document.Paragraphs.FindOrAdd(ReadParagraphFormat722(rec));
     }},
    {FEM_SETDEFFONT, [](TFormatEditor& e, TMessage& m) {
       const auto* rec = Ptr<const BYTE>(m.LParam);
       if (rec == nullptr) return;
       // Font 0 is rewritten in place, so text that already refers to index 0 takes the new
       // format, and its line breaks may change; hence the new layout.
       e.State().Document.Fonts.GetItem(0)->SetFormat(ReadCharFormat84(rec));
       e.LayoutAll();
       e.Repaint();
     }},
    {FEM_GETFONTCOUNT, [](TFormatEditor& e, TMessage& m) { m.Result = e.State().Document.Fonts.Count; }},
    {FEM_GETPARACOUNT, [](TFormatEditor& e, TMessage& m) { m.Result = e.State().Document.Paragraphs.Count; }},
    {FEM_GETFONTITEM, [](TFormatEditor& e, TMessage& m) {
       // The host gets the item itself, not a copy as from FEM_GETFONT. An index out of range
       // leaves the result alone.
       if (int(m.WParam) >= 0 && int(m.WParam) < e.State().Document.Fonts.Count)
         m.Result = reinterpret_cast<LRESULT>(e.State().Document.Fonts.GetItem(int(m.WParam)));
     }},
    {FEM_GETPARAITEM, [](TFormatEditor& e, TMessage& m) {
       if (int(m.WParam) >= 0 && int(m.WParam) < e.State().Document.Paragraphs.Count)
         m.Result = reinterpret_cast<LRESULT>(e.State().Document.Paragraphs.GetItem(int(m.WParam)));
     }},
    {FEM_GETPARAFORMAT, [](TFormatEditor& e, TMessage& m) {
       auto* out = Ptr<BYTE>(m.LParam);
       if (out != nullptr && int(m.WParam) >= 0 && int(m.WParam) < e.State().Document.Paragraphs.Count)
         WriteParagraphFormat722(e.State().Document.Paragraphs.GetItem(int(m.WParam))->Format, out);
     }},
    {FEM_GETPARAINDEX, [](TFormatEditor& e, TMessage& m) {
       m.Result = e.State().Document.Paragraphs.FormatIndexAt(ParagraphPosition(e));
     }},
    {FEM_GETCURPARAFORMAT, [](TFormatEditor& e, TMessage& m) {
       // As with the typing font, the answer points to a copy held by the editor, which the next
       // request overwrites.
       e.ParagraphCopy = e.State().Document.Paragraphs.ItemAt(ParagraphPosition(e))->Format;
       m.Result = reinterpret_cast<LRESULT>(&e.ParagraphCopy);
     }},
    {FEM_SETPARABKCOLOR, [](TFormatEditor& e, TMessage& m) {
       if (int(m.WParam) >= 0 && int(m.WParam) < e.State().Document.Paragraphs.Count)
         e.State().Document.Paragraphs.GetItem(int(m.WParam))->SetShading(COLORREF(m.LParam));
     }},
    {FEM_GETPARABKCOLOR, [](TFormatEditor& e, TMessage& m) {
       if (int(m.WParam) >= 0 && int(m.WParam) < e.State().Document.Paragraphs.Count)
         m.Result = LRESULT(e.State().Document.Paragraphs.GetItem(int(m.WParam))->Format.Shading);
     }},
    {FEM_SETFONTCOLOR, [](TFormatEditor& e, TMessage& m) {
       if (int(m.WParam) < 0 || int(m.WParam) >= e.State().Document.Fonts.Count) return;
       e.State().Document.Fonts.SetColor(int(m.WParam), COLORREF(m.LParam));
       e.State().Document.Context.NotifyFormatChanged();
     }},
    {FEM_GETFONTCOLOR, [](TFormatEditor& e, TMessage& m) {
       if (int(m.WParam) >= 0 && int(m.WParam) < e.State().Document.Fonts.Count) m.Result = LRESULT(e.State().Document.Fonts.GetColor(int(m.WParam)));
     }},
    {FEM_REPLACEFONTSIZE, [](TFormatEditor& e, TMessage& m) {
       e.State().Document.Fonts.ReplaceSize(LOWORD(DWORD(m.LParam)), HIWORD(DWORD(m.LParam)));
       e.State().Document.Context.NotifyFormatChanged();
       // WParam decides whether to reformat at once, so a host that replaces several sizes can ask
       // for it with the last message alone.
       if (m.WParam != 0) e.Reformat();
     }},
    {FEM_CHANGEFONTSIZES, [](TFormatEditor& e, TMessage& m) {
       // Going through LONG keeps the sign where LPARAM is wider than 32 bits, so a negative
       // change arrives as a negative number.
       e.State().Document.Fonts.ChangeSizes(int(LONG(m.LParam)));
       e.LayoutAll();
       e.Repaint();
     }},
    {FEM_REPLACEFONTNAME, [](TFormatEditor& e, TMessage& m) {
       const auto* rec = Ptr<const BYTE>(m.LParam);
       if (rec == nullptr) return;
       bool relayout = false;
       // Reading the record also sets relayout, so the host's record decides whether the new
       // layout happens here.
       e.State().Document.Fonts.ReplaceFace(ReadFaceReplaceRec(rec, relayout));
       e.State().Document.Context.NotifyFormatChanged();
       if (relayout) {
         e.LayoutAll();
         e.Repaint();
       }
     }},
    {FEM_MONOCHROME, [](TFormatEditor& e, TMessage&) {
       e.State().Document.Fonts.MakeMonochrome();
       e.State().Document.Paragraphs.MakeMonochrome();
       e.Repaint();
     }},
    {FEM_SETBKCOLOR, [](TFormatEditor& e, TMessage& m) {
       // The old brush belongs to the editor and must be deleted before its handle is overwritten,
       // or a GDI object would leak with each colour change.
       DeleteObject(e.BackgroundBrush);
       e.BackgroundBrush = CreateSolidBrush(COLORREF(m.LParam));
       // Paragraph format 0 is shaded with the same colour, so paragraphs in that format match the
       // background brush.
       e.State().Document.Paragraphs.GetItem(0)->SetShading(COLORREF(m.LParam));
       e.Repaint();
     }},
    {FEM_SETBITMAPMODE, [](TFormatEditor& e, TMessage& m) { e.BitmapMode = SHORT(LOWORD(DWORD(m.LParam))); }},
    {FEM_LOADSTYLES, [](TFormatEditor& e, TMessage& m) {
       // If the styles can't be loaded, neither layout nor repaint is run.
       if (!LoadStyles(e.State().Document.Context, HostText(m.LParam))) return;
       e.LayoutAll();
       e.Repaint();
     }},
    {FEM_CLEAR, [](TFormatEditor& e, TMessage&) { e.Clear(); }},
    {FEM_GETDOCSIZE, [](TFormatEditor& e, TMessage& m) { m.Result = LRESULT(ImageSize(e.State().Document.Context, e.State().Objects)); }},
    {FEM_SAVETOMEMORY, [](TFormatEditor& e, TMessage& m) { m.Result = LRESULT(SaveImage(e.State().Document.Context, e.State().Objects)); }},
    {FEM_SETDOCTYPE, [](TFormatEditor& e, TMessage& m) { e.State().Document.Context.DocType = LOWORD(DWORD(m.LParam)); }},
    {FEM_SETBUFFERSIZE, [](TFormatEditor& e, TMessage& m) { e.State().Document.Buffer.SetMaxBytes(DWORD(m.LParam)); }},
    {FEM_GETVERSION, [](TFormatEditor&, TMessage& m) { m.Result = kEditorVersion; }},
    {FEM_GETOBJECTCOUNT, [](TFormatEditor& e, TMessage& m) { m.Result = e.State().Objects.Count; }},
    {FEM_GETOBJECTHANDLE, [](TFormatEditor& e, TMessage& m) {
       if (const TObjectItem* object = ObjectOfIndex(e, m.WParam)) m.Result = LRESULT(object->GetData());
     }},
    {FEM_GETOBJECTRECORD, [](TFormatEditor& e, TMessage& m) {
       // The answer points to the record inside the object, so it must not be used once the object
       // is gone.
       if (TObjectItem* object = ObjectOfIndex(e, m.WParam)) m.Result = reinterpret_cast<LRESULT>(&object->Info);
     }},
    {FEM_GETOBJECTRECORDBYID, [](TFormatEditor& e, TMessage& m) {
       // Ids are a byte wide, unlike the indexes above: the low 8 bits of WParam are used.
       if (TObjectItem* object = e.State().Objects.FindById(BYTE(m.WParam))) m.Result = reinterpret_cast<LRESULT>(&object->Info);
     }},
    {FEM_GETOBJECTDATABYID, [](TFormatEditor& e, TMessage& m) {
       if (const TObjectItem* object = e.State().Objects.FindById(BYTE(m.WParam))) m.Result = LRESULT(object->GetData());
     }},
    {FEM_GETOBJECTPOS, [](TFormatEditor& e, TMessage& m) {
       // A bad index answers -1 here and doesn't leave the result alone, since 0 is a possible
       // text position.
       m.Result = ObjectOfIndex(e, m.WParam) != nullptr ? e.State().Objects.PositionOfIndex(int(m.WParam)) : -1;
     }},
    {FEM_GETOBJECTLIST, [](TFormatEditor& e, TMessage& m) { m.Result = reinterpret_cast<LRESULT>(&e.State().Objects); }},
    {FEM_HIDEPICTURES, [](TFormatEditor& e, TMessage& m) {
       // The argument says hide while the setting says show, hence the reversed test.
       e.State().Objects.SetShowPictures(m.WParam == 0);
       e.Repaint();
     }},
    {FEM_DEACTIVATEOBJECT, [](TFormatEditor& e, TMessage& m) {
       if (TObjectItem* object = e.State().Objects.FindById(BYTE(m.WParam))) object->Deactivate();
     }},
    {FEM_SETCOLORS, [](TFormatEditor& e, TMessage& m) {
       // LParam must point to four DWORDs: the palette handle, then three values for StoreColors.
       const auto* values = Ptr<const DWORD>(m.LParam);
       if (values == nullptr) return;
       e.Palette = HPALETTE(values[0]);
       e.State().StoreColors(values[1], values[2], values[3]);
     }},
    {FEM_SETCOLORSTYLE, [](TFormatEditor& e, TMessage& m) {
       e.Palette = HPALETTE(m.WParam);
       e.State().StoreColorStyle(BYTE(m.LParam));
     }},
    {FEM_ENABLESOUNDS, [](TFormatEditor& e, TMessage& m) {
       e.SoundsEnabled = m.WParam != 0;
       e.State().Objects.EnableSounds(e.SoundsEnabled);
     }},
    {FEM_SETFITTINGOBJECTS, [](TFormatEditor& e, TMessage& m) {
       const bool on = m.WParam != 0;
       // An unchanged setting returns early and saves a full layout.
       if (on == e.FittingObjects) return;
       e.FittingObjects = on;
       e.LayoutAll();
     }},
    {FEM_SETOPTIONS, [](TFormatEditor& e, TMessage& m) { e.ApplyOptions(DWORD(m.LParam)); }},
    {FEM_REFORMAT, [](TFormatEditor& e, TMessage&) { e.Reformat(); }},
    {FEM_GETDOCHEIGHT, [](TFormatEditor& e, TMessage& m) { m.Result = e.State().Lines.TotalHeight(); }},
    {FEM_SETVSCROLLBAR, [](TFormatEditor& e, TMessage& m) {
       e.HostVertBar = HWND(m.WParam);
       // The window's own two bars are hidden whenever the host's bar is set or taken away. A real
       // bar also clears FEO_NOSCROLLBAR; a null handle leaves that option as it stands.
       ShowScrollBar(e.Window, SB_BOTH, FALSE);
       if (e.HostVertBar != 0) e.State().StoreOptions(e.State().Options() & ~FEO_NOSCROLLBAR);
       e.UpdateScrollBars();
     }},
    {FEM_SETHSCROLLBAR, [](TFormatEditor& e, TMessage& m) {
       // An editor with FEO_CONTROL ignores a host's horizontal bar, though it accepts a vertical
       // one.
       if ((e.State().Options() & FEO_CONTROL) != 0) return;
       e.HostHorzBar = HWND(m.WParam);
       ShowScrollBar(e.Window, SB_BOTH, FALSE);
       if (e.HostHorzBar != 0) e.State().StoreOptions(e.State().Options() & ~FEO_NOSCROLLBAR);
       e.UpdateHostHorzBar();
     }},
    {FEM_SHOWSCROLLBARS, [](TFormatEditor& e, TMessage& m) {
       if (m.WParam != 0) {
         // The option is cleared before the bars are updated, so the update already works with the
         // new setting.
         e.State().StoreOptions(e.State().Options() & ~FEO_NOSCROLLBAR);
         e.UpdateScrollBars();
       } else {
         e.State().StoreOptions(e.State().Options() | FEO_NOSCROLLBAR);
         ShowScrollBar(e.Window, SB_BOTH, FALSE);
       }
     }},
    {FEM_ADDMENUITEM, [](TFormatEditor&, TMessage& m) {
       const auto* rec = Ptr<const TMenuItemRec>(m.LParam);
       TEditorResource* resource = SharedEditorResource();
       // The item goes into the shared resource and not into the editor that got the message.
       // Without a record, a caption or that resource the command does nothing.
       if (rec == nullptr || rec->Caption == nullptr || resource == nullptr) return;
       resource->AddHostItem(rec->Caption, WORD(rec->Command), int(rec->Image), int(rec->Anchor));
     }},
    {FEM_SETVIETKEY, [](TFormatEditor& e, TMessage& m) { e.State().SetVietTyping(m.WParam != 0 ? 1 : 0); }},
    {FEM_SETSPECIALRIGHTCLICK, [](TFormatEditor& e, TMessage& m) { e.SpecialRightClick = m.WParam != 0; }},
    {FEM_SETPAGESETUP, [](TFormatEditor& e, TMessage& m) {
       const auto* rec = Ptr<const BYTE>(m.LParam);
       if (rec == nullptr) return;
       // The setup is stored in either case, but an editor with FEO_CONTROL isn't reformatted for
       // it.
       e.PageSetup = ReadPageSetupRec(rec);
       if ((e.State().Options() & FEO_CONTROL) == 0) e.Reformat();
     }},
    {FEM_UPDATEPAGE, [](TFormatEditor& e, TMessage&) { e.Reformat(); }},
    {FEM_GETPAGERECT, [](TFormatEditor& e, TMessage& m) { e.Print.GetPageRect(LOWORD(DWORD(m.WParam)), Ptr<BYTE>(m.LParam)); }},
    {FEM_BEGINPRINT, [](TFormatEditor& e, TMessage& m) { m.Result = e.Print.BeginPrint() ? 1 : 0; }},
    {FEM_ENDPRINT, [](TFormatEditor& e, TMessage&) { e.Print.EndPrint(); }},
    {FEM_PAGINATE, [](TFormatEditor& e, TMessage& m) { m.Result = e.Print.Paginate(); }},
    {FEM_PRINTPAGE, [](TFormatEditor& e, TMessage& m) { e.Print.PrintPage(HDC(m.WParam), Ptr<BYTE>(m.LParam)); }},
    {FEM_PREVIEWPAGE, [](TFormatEditor& e, TMessage& m) { e.Print.PreviewPage(Ptr<const BYTE>(m.LParam)); }},
    {FEM_GETCARETPAGE, [](TFormatEditor& e, TMessage& m) { m.Result = e.Print.CaretPage(); }},
};

// Walks the table from the top and returns true once a row has run, even if its handler refused
// the arguments. False means that no row has this value and nothing was touched.
bool DispatchCommand(TFormatEditor& editor, TMessage& m) {
  for (const CommandRow& row : TEditorCommandRows::kCommands) {
    if (row.Value != m.Msg) continue;
    row.Run(editor, m);
    return true;
  }
  return false;
}

}  // namespace vxedit
