/*
 * Turns keystrokes and editing commands into changes of the text buffer and brings layout, caret
 * and modified flag back in step. TypeKey sorts keys by code and hands them to the methods that
 * insert, delete or compose. An edit mostly runs in one order: undo step, buffer change, relayout
 * from the changed position, caret, modified mark. A snapshot group on the stack lets methods that
 * call each other share a single undo step.
 */
#include "editor/editing/Editing.h"

#include <algorithm>
#include <vector>

#include "editor/editing/TypedChars.h"
#include "platform/windows/messages/MessageCodes.h"

namespace vxedit {

namespace {

// A null text counts as empty, which in ReplaceSelection selects the re-format or delete branch.
std::size_t TextLengthOf(const WCHAR* text) {
  return text == nullptr ? 0 : std::char_traits<char16_t>::length(text);
}

}  // namespace

// Only the outermost group touches the flags. InsertObject called from PasteFromClipboard opens a
// nested group, which must not clear groupSnapshot_, or the paste would take a second step.
TEditing::TSnapshotGroup::TSnapshotGroup(TEditing& editing) : editing_(editing), outer_(!editing.grouped_) {
  if (!outer_) return;
  editing_.grouped_ = true;
  editing_.groupSnapshot_ = false;
}

TEditing::TSnapshotGroup::~TSnapshotGroup() {
  if (outer_) editing_.grouped_ = false;
}

// The result tells the caller whether the step is its own. Callers drop a step after a failed
// change only on true, since on false an earlier change in the group may depend on it.
bool TEditing::TakeSnapshot() {
  if (grouped_) {
    if (groupSnapshot_) return false;
    groupSnapshot_ = true;
  }
  return Undo.TakeSnapshot();
}

// The burst restarts with each call, so 20 ticks of 100 ms let keys less than about two seconds
// apart share a step.
void TEditing::BurstSnapshot() {
  if (View.State().TypingBurst() == 0) TakeSnapshot();
  View.State().StartBurst(kTypingBurst);
}

void TEditing::UndoLast() {
  ResetComposition();
  Undo.Undo();
}

void TEditing::ResetComposition() { Composer.Forget(); }

BYTE TEditing::CaretParagraphIndex() {
  return BYTE(View.State().Document.Paragraphs.FormatIndexAt(View.State().Caret()));
}

// A negative current index means the typing format must first be found in or added to the font
// table. When that yields no usable index, or the current index is not negative, the nearest
// letter before the caret decides, and the current index serves only when there is no letter.
int TEditing::TypingFontIndex() {
  if (View.State().CurrentFontIndex() < 0) {
    const int index = View.State().Document.Fonts.FindOrAdd(View.State().TypingFormat());
    if (index < kTableFull) return index;
  }
  const TEditorBuffer& buffer = View.State().Document.Buffer;
  const DWORD caret = View.State().Caret();
  // Paragraph ends and placeholders hold other things than a font index
  // in their attribute bytes: the font is that of the nearest letter.
  const LONG letter = buffer.OrdinaryAtOrBefore(caret == 0 ? 0 : caret - 1);
  if (letter >= 0) return buffer.Attr[letter] & kFontBits;
  return std::max(View.State().CurrentFontIndex(), 0);
}

// Call it after the buffer has changed; the count is negative for a deletion.
void TEditing::RelayoutAt(DWORD position, LONG count) {
  // A change can pull a word back onto the line before.
  const int line = View.State().Lines.Clamp(View.State().Lines.LineOfPosition(LONG(position)) - 1);
  View.RelayoutInsert(line, count);
}

// The caret is read before the insertion because the relayout starts from the old position. False
// means the text is unchanged, which InsertObject relies on to take its object back.
bool TEditing::InsertAtCaret(const WCHAR* text, DWORD count, BYTE attribute) {
  const DWORD caret = View.State().Caret();
  if (count == 0 || !View.State().Document.Buffer.InsertText(text, attribute, caret, count)) return false;
  RelayoutAt(caret, LONG(count));
  View.SetCaret(caret + count);
  MarkModified();
  return true;
}

void TEditing::TypeChar(WCHAR c) {
  DWORD start = 0, end = 0;
  int font = 0;
  if (View.State().Selection().Range(start, end)) {
    // The font must be read before the deletion, which removes the character it comes from.
    font = View.State().Document.Buffer.FontAt(start);
    DeleteSelection();
  } else {
    font = TypingFontIndex();
  }
  View.State().SetTypingFont(font);
  InsertAtCaret(&c, 1, BYTE(font));
}

void TEditing::InsertText(const WCHAR* text, int font) {
  const DWORD count = DWORD(TextLengthOf(text));
  if (font != -1) {
    InsertAtCaret(text, count, BYTE(font & kFontBits));
    return;
  }
  // TakeSnapshot here and the one inside DeleteSelection would otherwise make two undo steps.
  TSnapshotGroup group(*this);
  TakeSnapshot();
  DeleteSelection();
  InsertAtCaret(text, count, BYTE(TypingFontIndex()));
}

void TEditing::InsertParaBreak(WORD pair) {
  DeleteSelection();
  const WCHAR paragraphEnd[] = {kCR, kLF};
  TEditorBuffer& buffer = View.State().Document.Buffer;
  const DWORD caret = View.State().Caret();
  if (!buffer.InsertText(paragraphEnd, 0, caret, 2)) return;
  // InsertText gives both characters one attribute, so their bytes are set afterwards. Format 3
  // with alignment 2 arrives as 0x0203: 3 goes to the CR, 2 to the LF.
  buffer.Attr[caret] = LOBYTE(pair);
  buffer.Attr[caret + 1] = HIBYTE(pair);
  RelayoutAt(caret, 2);
  View.SetCaret(caret + 2);
  MarkModified();
}

// An active selection wins: it is deleted and the position and count are ignored.
void TEditing::DeleteChars(DWORD position, DWORD count) {
  if (View.State().Selection().Active()) {
    DeleteSelection();
    return;
  }
  TEditorBuffer& buffer = View.State().Document.Buffer;
  if (position >= buffer.TextLength() || count == 0) return;
  // Subtracting from the length, after the check above, avoids the overflow that position + count
  // could give.
  count = std::min(count, buffer.TextLength() - position);
  BurstSnapshot();
  // Objects are removed first, while their placeholders are still in the range.
  buffer.RemoveObjectsIn(position, position + count);
  buffer.Delete(position, count);
  RelayoutAt(position, -LONG(count));
  const DWORD caret = View.State().Caret();
  // A caret at or before the position stays. Backspace at caret 7 passes position 6 and count 1,
  // which gives max(6, 6) = 6.
  View.SetCaret(caret > position ? std::max(position, caret - count) : caret);
  MarkModified();
}

void TEditing::DeleteSelection() {
  TEditorContext& context = View.State().Document.Context;
  DWORD start = 0, end = 0;
  if (!View.State().Selection().Range(start, end)) return;
  TakeSnapshot();
  // The top position is read before the deletion changes the lines; it decides below whether the
  // view must move to the deletion's start.
  const DWORD top = View.State().TopPosition();
  TEditorBuffer& buffer = View.State().Document.Buffer;
  buffer.RemoveObjectsIn(start, end);
  buffer.Delete(start, end - start);
  // The deleted range leaves no ends behind.
  View.State().CollapseSelectionAt(start);
  // An emptied document falls back to reset formats and a full layout, unless a template supplies
  // its formats.
  if (buffer.TextLength() == 0 && !context.UsesTemplate()) {
    View.State().Document.ResetFormats();
    View.LayoutAll();
    context.NotifyFormatChanged();
  } else {
    RelayoutAt(start, -LONG(end - start));
    if (start < top) View.SetCaretTop(start);
  }
  View.SetCaret(start);
  MarkModified();
  View.Repaint();
}

void TEditing::ReplaceSelection(const WCHAR* text, const TCharFormat* format) {
  DWORD start = 0, end = 0;
  if (!View.State().Selection().Range(start, end)) return;
  TEditorBuffer& buffer = View.State().Document.Buffer;
  TEditorFonts& fonts = View.State().Document.Fonts;
  // The replacement takes the font of the selection's first character, as
  // typing over a selection does.
  const BYTE base = buffer.FontAt(start);
  const DWORD count = DWORD(TextLengthOf(text));
  if (count > 0) {
    const bool took = TakeSnapshot();
    const int font = format != nullptr ? fonts.PlaceFormat(base, *format) : base;
    // The objects go only with their placeholders: a replacement the
    // buffer's limit refuses changes nothing.
    const std::vector<BYTE> objects = buffer.ObjectIdsIn(start, end);
    // A font index of kTableFull or more is no valid entry, so the text then keeps the base font.
    if (!buffer.ReplaceText(start, end - start, text, count, BYTE(font < kTableFull ? font : base))) {
      if (took) Undo.DropSnapshot();
      return;
    }
    // The ids were gathered before the replacement, since the placeholders carrying them are gone
    // by now.
    for (const BYTE id : objects) View.State().Objects.RemoveById(id);
    View.State().CollapseSelectionAt(start + count);
    RelayoutAt(start, LONG(count) - LONG(end - start));
  } else if (format != nullptr) {
    TakeSnapshot();
    const int font = fonts.PlaceFormat(base, *format);
    if (font >= kTableFull) return;
    for (DWORD p = start; p < end; ++p) {
      // Paragraph ends and placeholders keep their bytes, which hold formats, alignments and
      // object ids instead of fonts.
      if (TEditorBuffer::IsOrdinary(buffer.Text[p])) buffer.Attr[p] = BYTE(font);
    }
    View.RelayoutRange(start, end);
  } else {
    DeleteSelection();
  }
  View.SelectRange(start, start + count);
  MarkModified();
}

void TEditing::ClearAll() {
  // Both values are read before View.Clear empties the document; clearing an already empty one
  // takes no step and restores its earlier modified value.
  const bool heldAnything = View.State().TextLength() > 0 || View.State().Objects.Count > 0;
  const LONG modified = View.State().Modified();
  ResetComposition();
  if (heldAnything) TakeSnapshot();
  View.Clear();
  // What is typed next is a step of its own.
  View.State().EndBurst();
  View.State().SetModified(heldAnything ? -1 : modified);
}

bool TEditing::InsertObject(WORD code) {
  TSnapshotGroup group(*this);
  const bool took = TakeSnapshot();
  TObjectItem* object = RunObjectDialog([&] { return View.State().Objects.InsertObject(code); });
  if (object != nullptr) View.FitObjects();
  const WCHAR placeholder = kObjectChar;
  // A floating object gets no placeholder. For an inline one the next condition itself does the
  // insertion, with the object's id as the attribute byte.
  if (object != nullptr && object->Info.Floating != 0) {
    PlaceFloating(*object);
  } else if (object != nullptr && !InsertAtCaret(&placeholder, 1, object->Info.Id)) {
    // Without its placeholder an inline object would stay in the list with no place in the text.
    View.State().Objects.RemoveById(object->Info.Id);
    object = nullptr;
  }
  // Nothing changed: the step is not kept.
  if (object == nullptr && took) Undo.DropSnapshot();
  return object != nullptr;
}

void TEditing::PlaceFloating(TObjectItem& object) {
  const int line = View.State().Lines.Clamp(View.State().CaretLine());
  object.Info.Top = View.State().Lines.HeightBefore(line);
  object.Info.Anchor = View.State().Lines[line].Start;
  MarkModified();
  // No characters changed, hence the zero count, but the lines from the anchor's on are laid out
  // again.
  View.RelayoutInsert(std::max(0, line), 0);
  View.Repaint();
  View.UpdateCaret();
  View.TakeFocus();
}

void TEditing::CopyToClipboard() { View.State().Document.Buffer.Copy(); }

void TEditing::CutToClipboard() {
  if (!View.State().Selection().Active()) return;
  CopyToClipboard();
  DeleteSelection();
}

void TEditing::PasteFromClipboard() {
  if (!View.State().EditingAllowed()) return;
  TSnapshotGroup group(*this);
  DeleteSelection();
  if (View.ClipboardHoldsPicture()) {
    InsertObject(INSERT_CLIPBOARD_PICTURE);
    return;
  }
  const bool took = TakeSnapshot();
  const DWORD caret = View.State().Caret();
  const TEditorBuffer::TPasted pasted = View.State().Document.Buffer.Paste();
  const DWORD count = pasted.Count;
  if (pasted.TooLong) View.ShowError(u"The text is too long to paste!");
  if (count == 0) {
    // If a selection was deleted above, that deletion took the step, `took` is false and the step
    // stays, so the deletion can still be undone.
    if (took) Undo.DropSnapshot();
    return;
  }
  RelayoutAt(caret, LONG(count));
  View.SetCaret(caret + count);
  MarkModified();
}

void TEditing::PutComposition(const TComposition& composed) {
  if (composed.Replaced == 1) {
    // The window hears the Backspace that takes the previous letter away;
    // the Backspace it types back resets the composer, which the letter
    // composed now outlives.
    const TAccentComposer composer = Composer;
    View.Notify(WM_CHAR, 8, 0);
    Composer = composer;
  } else if (composed.Replaced > 0) {
    const DWORD caret = View.State().Caret();
    // Selecting the old letters makes the first TypeChar below replace them in their own font.
    // With 3 replaced at caret 10, the range is 7 to 10.
    View.SelectRange(caret - DWORD(composed.Replaced), caret);
  }
  for (const WCHAR c : composed.Text) TypeChar(c);
}

void TEditing::SendBreakChar(WCHAR code) {
  const LONG position = BreakCharPosition(View.State().Document.Buffer, View.State().Caret(), code);
  View.Notify(FEN_BREAKCHAR, code, position);
}

void TEditing::TypeKey(WCHAR code, BYTE keys) {
  if (!View.State().EditingAllowed()) {
    // Without editing, keys only notify the window, and Enter on a selection is reported as a
    // click.
    if (code == 13 && View.State().Selection().Active())
      View.Notify(FEN_CLICK, 0, 0);
    else
      View.Notify(FEN_KEYDOWN, code, 0);
    return;
  }
  if ((keys & kCtrlKey) != 0 && code != 15 && code != 31) return;
  TSnapshotGroup group(*this);
  WCHAR typed = code;
  if (code == 8) {
    const DWORD caret = View.State().Caret();
    // A CR LF pair goes as a whole: with the caret at 5 just after one, DeleteChars gets position
    // 3 and count 2.
    const DWORD count = caret >= 2 && View.State().Document.Buffer.CharAt(caret - 1) == kLF ? 2 : 1;
    if (View.State().Selection().Active() || caret > 0) DeleteChars(caret - std::min(caret, count), count);
    ResetComposition();
    // Deleting a selection does not pass through BurstSnapshot, so the burst is started here for
    // the keys that follow.
    View.State().StartBurst(kTypingBurst);
  } else if (code == 9) {
    BurstSnapshot();
    TypeChar(kTab);
    ResetComposition();
  } else if (code == 13) {
    if ((keys & kShiftKey) == 0) {
      const TEditorParagraphs& paragraphs = View.State().Document.Paragraphs;
      // The new break repeats the alignment and format of the paragraph the caret is in.
      const BYTE alignment =
          paragraphs.AlignmentAt(paragraphs.ParagraphStart(View.State().Caret())) & kAlignmentBits;
      InsertParaBreak(BreakPair(CaretParagraphIndex(), alignment));
    }
    ResetComposition();
  } else if (code == 15 || code >= 31) {
    typed = (View.State().Options() & FEO_SMARTQUOTES) != 0
                ? SubstituteTyped(code, keys, View.State().Document.Buffer, View.State().Caret())
                : code;
    // Ctrl+O and Ctrl+Shift+minus type control codes that only the
    // substitution turns into characters.
    if (typed == 15 || typed == 31) return;
    BurstSnapshot();
    std::optional<TComposition> composed;
    // The raw code decides whether composition applies, but the substituted character is what gets
    // composed.
    if (code >= 32 && code <= 255 && !KeypadKey && View.State().VietTyping() != 0)
      composed = Composer.Compose(typed, View.State().Caret());
    else
      Composer.Typed(typed);
    if (composed)
      PutComposition(*composed);
    else
      TypeChar(typed);
  } else {
    return;
  }
  // This runs after the insertion, so the caret is already past the new character. The test uses
  // the substituted character, while the notification carries the key's code.
  if (typed == kTab || typed == kCR || typed == ' ') SendBreakChar(code);
}

}  // namespace vxedit
