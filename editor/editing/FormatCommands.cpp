/*
 * Changes character and paragraph formats by placing the wanted format in the document's font or
 * paragraph table and writing its index over the selected letters or current paragraphs. Commands
 * and dialogs start from the format at the selection, alter a copy and pass it to
 * ApplyFormatToSelection or ApplyParagraphFormat; with no selection, character changes mostly go
 * to the typing format instead. The snapshot must come before the first write, and relayout,
 * repaint and the modified mark after it. Alignment is kept per paragraph, apart from the shared
 * formats.
 */
#include "editor/editing/FormatCommands.h"

#include <algorithm>
#include <cstring>

#include "editor/editing/DialogSeams.h"
#include "foundation/vietnamese/VietProcW.h"
#include "platform/base/ByteOrder.h"

namespace vxedit {

namespace {

constexpr std::size_t kPreviewLimit = 39;
// ModifyFormats answers with one number for both tables: 0 to 255 is a font, and from 256 on a
// paragraph format, so 258 means paragraph format 2.
constexpr int kParagraphEntries = 256;

// Characters that take no font index: a format change passes over them, and the font dialog's
// preview stops at them.
bool IsBreak(WCHAR c) { return c == 0 || c == kObjectChar || c == kCR || c == kLF; }

TEditorContext& Context(TEditing& e) { return e.View.State().Document.Context; }
const TTextSelection& Selection(TEditing& e) { return e.View.State().Selection(); }
TEditorBuffer& Buffer(TEditing& e) { return e.View.State().Document.Buffer; }
TEditorParagraphs& Paragraphs(TEditing& e) { return e.View.State().Document.Paragraphs; }

// The current paragraphs: from the one holding the selection's smaller end
// to the one holding the character before its larger end, else the caret's.
struct TParagraphSpan {
  DWORD First;  // start of the first paragraph
  DWORD Last;   // a position in the last one
};

// The larger end is exclusive, hence the step back by one: in "ab", CR, LF, "cd" a selection of 0
// to 4 ends just before "c", Last is 3, and the second paragraph stays as it is.
TParagraphSpan CurrentParagraphs(TEditing& e) {
  DWORD start = 0, end = 0;
  if (!Selection(e).Range(start, end)) start = end = Selection(e).Caret();
  return {Paragraphs(e).ParagraphStart(start), end > start ? end - 1 : start};
}

// Visits the start of each current paragraph, and the first one even when the document is empty.
// The length is read once and positions are carried over, so the visitor must not insert or delete
// text.
template <typename Visit>
void ForEachCurrentParagraph(TEditing& e, Visit visit) {
  const TParagraphSpan span = CurrentParagraphs(e);
  const DWORD length = Buffer(e).TextLength();
  for (DWORD p = span.First;;) {
    visit(p);
    const DWORD mark = Paragraphs(e).ParagraphEnd(p) - 1;
    // The mark is a CR followed by an LF, so the next paragraph starts at mark + 2. With the mark
    // at 2 that is 4, visited only when Last is 4 or more. A mark at or past the text's length
    // means the last paragraph, which has none.
    if (mark >= length || mark + 2 > span.Last) return;
    p = mark + 2;
  }
}

// The selection's characters that carry a font index.
template <typename Visit>
void ForEachSelectedLetter(TEditing& e, Visit visit) {
  DWORD start = 0, end = 0;
  if (!Selection(e).Range(start, end)) return;
  for (DWORD p = start; p < end; ++p) {
    if (!IsBreak(Buffer(e).Text[p])) visit(p);
  }
}

// For a selection, the font at its first end serves as the base entry for placing the format;
// without one the text stays as it is and only what is typed next changes.
void ApplyOrType(TEditing& e, const TCharFormat& format) {
  DWORD start = 0, end = 0;
  if (Selection(e).Range(start, end)) {
    ApplyFormatToSelection(e, Buffer(e).FontAt(Selection(e).First()), format);
    return;
  }
  e.View.State().SetTyping(format, -1);
}

// The current paragraph's format with its alignment.
TParagraphFormat CurrentParagraphFormat(TEditing& e, BYTE& alignment) {
  const DWORD position = CurrentParagraphs(e).First;
  // Handed back separately because the format in the table is shared by paragraphs that may be
  // aligned differently.
  alignment = Paragraphs(e).AlignmentAt(position);
  return Paragraphs(e).ItemAt(position)->Format;
}

void ApplyBullet(TParagraphFormat& format, const TBulletFormat& bullet) {
  // Stored before the indents are set, so that they are worked out with the new bullet in place.
  format.Bullet = bullet;
  SetBulletIndents(format);
}

// Styles 1 to 8 draw all four sides alike, with 0x10 added: 3 is stored as 0x13. Styles 9 and 10
// use 25 and 26 as a pair, one for left and top and the other for right and bottom. Any other
// number, 0 included, leaves the sides without a border. Only the style changes, not the colour.
void SetAllBorders(TParagraphFormat& format, int style) {
  constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;
  for (TBorderLine& line : format.Borders) line.Style = 0;
  if (style >= 1 && style <= 8) {
    for (TBorderLine& line : format.Borders) line.Style = BYTE(style | 0x10);
  } else if (style == 9 || style == 10) {
    const BYTE first = style == 9 ? 25 : 26, second = style == 9 ? 26 : 25;
    format.Borders[kLeft].Style = format.Borders[kTop].Style = first;
    format.Borders[kRight].Style = format.Borders[kBottom].Style = second;
  }
}

// The record holds the code in its first two bytes, the style at byte 4 and, read only for a
// single side, the colour at byte 8. Code 114 gives index 2 in kSideOfCode, which is side 0, the
// left one. An unknown code leaves the format as it was.
void BorderCommand(TParagraphFormat& format, const BYTE* record) {
  constexpr WORD kTopCode = 112, kAllCode = 117, kNoneCode = 118;
  // Side codes 112..115: top, bottom, left, right.
  constexpr int kSideOfCode[] = {1, 3, 0, 2};
  const WORD code = le::Get16(record);
  const int style = le::GetI32(record + 4);
  if (code >= kTopCode && code < kTopCode + 4) {
    format.Borders[std::size_t(kSideOfCode[code - kTopCode])] = {BYTE(style), 5.0, le::Get32(record + 8)};
  } else if (code == kAllCode) {
    SetAllBorders(format, style);
  } else if (code == kNoneCode) {
    SetAllBorders(format, 0);
  }
}

}  // namespace

// Underline and double underline are two values of one field, as superscript and subscript are two
// signs of another, so a format never has both of a pair.
bool HasStyle(const TCharFormat& format, int style) {
  switch (TStyleNumber(style)) {
    case TStyleNumber::Bold:
      return (format.Style & kStyleBold) != 0;
    case TStyleNumber::Italic:
      return (format.Style & kStyleItalic) != 0;
    case TStyleNumber::Underline:
      return format.UnderlineStyle == 1;
    case TStyleNumber::DoubleUnderline:
      return format.UnderlineStyle == 3;
    case TStyleNumber::Strikethrough:
      return format.StrikeStyle != 0;
    case TStyleNumber::Superscript:
      return format.VertPos > 0;
    case TStyleNumber::Subscript:
      return format.VertPos < 0;
    default:
      return false;
  }
}

// Setting one style of a pair replaces the other, and clearing either clears the field they share:
// turning underline off removes a double underline too.
void SetStyleOf(TCharFormat& format, int style, bool on) {
  switch (TStyleNumber(style)) {
    case TStyleNumber::Bold:
      format.Style = BYTE(on ? format.Style | kStyleBold : format.Style & ~kStyleBold);
      break;
    case TStyleNumber::Italic:
      format.Style = BYTE(on ? format.Style | kStyleItalic : format.Style & ~kStyleItalic);
      break;
    case TStyleNumber::Underline:
      format.UnderlineStyle = on ? 1 : 0;
      break;
    case TStyleNumber::DoubleUnderline:
      format.UnderlineStyle = on ? 3 : 0;
      break;
    case TStyleNumber::Strikethrough:
      format.StrikeStyle = on ? 1 : 0;
      break;
    case TStyleNumber::Superscript:
      format.VertPos = on ? 1 : 0;
      break;
    case TStyleNumber::Subscript:
      format.VertPos = on ? -1 : 0;
      break;
    default:
      break;
  }
}

TCharFormat CurrentFormat(TEditing& e) {
  if (!Selection(e).Active()) return e.View.State().TypingFormat();
  return e.View.State().Document.Fonts.GetItem(Buffer(e).FontAt(Selection(e).First()))->Format;
}

// All selected letters end up with one font index, so a selection of mixed fonts comes out
// uniform. Without a selection nothing happens and no undo step is taken.
void ApplyFormatToSelection(TEditing& e, int base, const TCharFormat& format) {
  DWORD start = 0, end = 0;
  if (!Selection(e).Range(start, end)) return;
  e.TakeSnapshot();
  const int index = e.View.State().Document.Fonts.PlaceFormat(base, format);
  // Checked before the index is narrowed to a byte: with the table full, no letter may be given a
  // number that belongs to no format.
  if (index >= kTableFull) return;
  ForEachSelectedLetter(e, [&](DWORD p) { Buffer(e).Attr[p] = BYTE(index); });
  e.View.RelayoutRange(start, end);
  e.MarkModified();
  e.View.Repaint();
}

void SetStyle(TEditing& e, int style, bool on) {
  TCharFormat format = CurrentFormat(e);
  SetStyleOf(format, style, on);
  ApplyOrType(e, format);
}

// The first end alone decides: if it is bold, the whole selection loses bold, whatever its other
// letters have.
void ToggleStyle(TEditing& e, int style) { SetStyle(e, style, !HasStyle(CurrentFormat(e), style)); }

void SetFontPart(TEditing& e, TFontPart part, const std::string& face, DWORD value) {
  // A size of zero or below, read as a signed number, is ignored.
  if (part == TFontPart::Size && LONG(value) <= 0) return;
  const auto change = [&](TCharFormat& format) {
    if (part == TFontPart::Face) format.SetFace(face.c_str());
    if (part == TFontPart::Color) format.Color = value;
    // The size field is a signed 16-bit number. 40000 is held to 32767, where a bare cast would
    // turn it into -25536.
    if (part == TFontPart::Size) format.Size = SHORT(std::min<DWORD>(value, 0x7FFF));
  };
  if (!Selection(e).Active()) {
    TCharFormat format = e.View.State().TypingFormat();
    change(format);
    e.View.State().SetTyping(format, -1);
    return;
  }
  const DWORD second = Selection(e).Second();
  // Here the base is the letter before the selection's second end, not its first end as in the
  // other commands; a second end at 0 has no letter before it, so position 0 is used.
  const int base = Buffer(e).FontAt(second == 0 ? 0 : second - 1);
  if (base >= e.View.State().Document.Fonts.Count) return;
  TCharFormat format = e.View.State().Document.Fonts.GetItem(base)->Format;
  TCharFormat changed = format;
  change(changed);
  // Setting what is already there takes no undo step and leaves the document unmodified.
  if (!SameCharFormat(format, changed)) ApplyFormatToSelection(e, base, changed);
}

// Works on a selection only; the typing format is not touched. An index outside the font table is
// ignored.
void ApplyFont(TEditing& e, int index) {
  if (!Selection(e).Active() || index < 0 || index >= e.View.State().Document.Fonts.Count) return;
  ApplyFormatToSelection(e, Buffer(e).FontAt(Selection(e).First()),
                         e.View.State().Document.Fonts.GetItem(index)->Format);
}

// Writes the alignment of each current paragraph directly, without a new format in the table, so a
// full table cannot stop it. Lines keep their breaks, hence a repaint without a relayout; a caret
// with no selection moves with its line.
void SetAlignment(TEditing& e, BYTE alignment) {
  e.TakeSnapshot();
  ForEachCurrentParagraph(e, [&](DWORD p) { Paragraphs(e).SetAlignment(p, alignment); });
  e.View.Repaint();
  if (!Selection(e).Active()) e.View.UpdateCaret();
  e.MarkModified();
}

// Gives every current paragraph the same format index, so paragraphs that differed become alike.
// With withAlignment false each keeps its own alignment.
void ApplyParagraphFormat(TEditing& e, int base, const TParagraphFormat& format, bool withAlignment) {
  e.TakeSnapshot();
  const int index = Paragraphs(e).PlaceFormat(base, format);
  if (index >= kTableFull) return;
  DWORD last = 0;
  ForEachCurrentParagraph(e, [&](DWORD p) {
    Paragraphs(e).SetFormatIndex(p, BYTE(index));
    if (withAlignment) Paragraphs(e).SetAlignment(p, format.Alignment);
    // At least one paragraph is always visited, so last holds the start of the final one when the
    // range to lay out again is worked out.
    last = p;
  });
  e.View.RelayoutRange(CurrentParagraphs(e).First, Paragraphs(e).ParagraphEnd(last));
  e.View.Repaint();
  // New indents move the text under the caret.
  if (!Selection(e).Active()) e.View.UpdateCaret();
  e.MarkModified();
}

void ApplyParagraphIndex(TEditing& e, int index) {
  if (index < 0 || index >= Paragraphs(e).Count) return;
  // The entry serves as its own base, and the paragraphs keep their alignment.
  ApplyParagraphFormat(e, index, Paragraphs(e).GetItem(index)->Format, false);
}

// Starts from the first current paragraph's format, changes the part that kind names and applies
// the result to all current paragraphs. For kinds 1, 3 and 4 value is a pointer to a record, and
// null is ignored; for 2 and 5 it is the number itself.
void ParaCommand(TEditing& e, int kind, LPARAM value) {
  BYTE alignment = 0;
  TParagraphFormat format = CurrentParagraphFormat(e, alignment);
  const auto* record = reinterpret_cast<const BYTE*>(value);
  switch (kind) {
    case 1:
      if (record == nullptr) return;
      BorderCommand(format, record);
      break;
    case 2: {
      // Shape and other details come from the settings last kept by the bullet dialog; value only
      // turns the bullet on or off.
      TBulletFormat bullet = e.View.State().BulletSettings();
      bullet.On = value != 0 ? 1 : 0;
      ApplyBullet(format, bullet);
      break;
    }
    case 3:
      if (record == nullptr) return;
      format.FirstIndent = le::GetF64(record);
      format.LeftIndent = le::GetF64(record + 8);
      format.RightIndent = le::GetF64(record + 16);
      break;
    case 4:
      if (record == nullptr) return;
      format.Tabs = ReadTabStops(record);
      break;
    case 5:
      format.Borders[3].Color = COLORREF(value);
      break;
    default:
      return;
  }
  // Indents and tab stops come from the host as raw numbers, so they pass through here before the
  // format enters the table.
  MakeLengthsSound(format);
  ApplyParagraphFormat(e, Paragraphs(e).FormatIndexAt(CurrentParagraphs(e).First), format, false);
}

void FormatFontDialog(TEditing& e) {
  TEditorDialogs& dialogs = EditorDialogs();
  if (Context(e).UsesTemplate()) {
    // With a template in use the author picks an existing entry instead of composing a format;
    // false asks for the fonts, true for the paragraph formats. No dialog counts as -1, which the
    // range check drops.
    const int index = dialogs.TemplateFormat ? dialogs.TemplateFormat(e.View, false) : -1;
    if (index >= 0 && index < e.View.State().Document.Fonts.Count)
      ApplyOrType(e, e.View.State().Document.Fonts.GetItem(index)->Format);
    return;
  }
  if (!dialogs.CharFormat) return;
  std::u16string preview;
  DWORD start = 0, end = 0;
  if (Selection(e).Range(start, end)) {
    // The limit counts characters as they stand, breaks included. The preview is then cut at its
    // first break: "ab", CR, LF, "cd" shows as "ab", and a selection that starts with a break
    // shows nothing.
    for (DWORD p = start; p < end && preview.size() < kPreviewLimit; ++p) preview += Buffer(e).Text[p];
    while (!preview.empty() && IsBreak(preview.back())) preview.pop_back();
    preview = preview.substr(
        0, std::size_t(std::find_if(preview.begin(), preview.end(), IsBreak) - preview.begin()));
  }
  TCharFormat format = CurrentFormat(e);
  if (dialogs.CharFormat(e.View, format, preview)) ApplyOrType(e, format);
}

void FormatParagraphDialog(TEditing& e) {
  TEditorDialogs& dialogs = EditorDialogs();
  if (Context(e).UsesTemplate()) {
    const int index = dialogs.TemplateFormat ? dialogs.TemplateFormat(e.View, true) : -1;
    if (index >= 0 && index < Paragraphs(e).Count)
      ApplyParagraphFormat(e, index, Paragraphs(e).GetItem(index)->Format, true);
    return;
  }
  BYTE alignment = 0;
  TParagraphFormat format = CurrentParagraphFormat(e, alignment);
  BYTE chosen = alignment;
  if (!dialogs.Paragraph || !dialogs.Paragraph(e.View, format, chosen)) return;
  // Both calls below take a snapshot of their own; the group makes them one undo step.
  TEditing::TSnapshotGroup group(e);
  format.Alignment = chosen;
  ApplyParagraphFormat(e, Paragraphs(e).FormatIndexAt(CurrentParagraphs(e).First), format, true);
  if (chosen != alignment) SetAlignment(e, chosen);
}

void FormatParagraphPart(TEditing& e, TParagraphPart part) {
  if (Context(e).UsesTemplate()) return;
  TEditorDialogs& dialogs = EditorDialogs();
  const auto& dialog = part == TParagraphPart::Tabs      ? dialogs.Tabs
                       : part == TParagraphPart::Borders ? dialogs.Borders
                                                         : dialogs.Bullets;
  BYTE alignment = 0;
  TParagraphFormat format = CurrentParagraphFormat(e, alignment);
  if (!dialog || !dialog(e.View, format)) return;
  int base = Paragraphs(e).FormatIndexAt(CurrentParagraphs(e).First);
  // The chosen bullet also sets the indents and is kept as the setting that ParaCommand's kind 2
  // uses later. Its format is placed from entry 0 rather than from the paragraph's own.
  if (part == TParagraphPart::Bullets) {
    ApplyBullet(format, format.Bullet);
    e.View.State().SetBulletSettings(format.Bullet);
    base = 0;
  }
  ApplyParagraphFormat(e, base, format, false);
}

void ModifyFormatsDialog(TEditing& e) {
  TEditorDialogs& dialogs = EditorDialogs();
  const int entry = dialogs.ModifyFormats ? dialogs.ModifyFormats(e.View) : -1;
  if (entry < 0) return;
  if (entry >= kParagraphEntries)
    ApplyParagraphIndex(e, entry - kParagraphEntries);
  else
    ApplyFont(e, entry);
  // Done whatever was applied, since ApplyFont does nothing without a selection while the dialog
  // works on the formats themselves.
  e.MarkModified();
  e.View.Repaint();
  e.View.UpdateCaret();
  Context(e).NotifyFormatChanged();
}

void InsertSymbol(TEditing& e) {
  TEditorDialogs& dialogs = EditorDialogs();
  std::string face = "Symbol";
  WCHAR code = 32;
  if (!dialogs.Symbol || !dialogs.Symbol(e.View, face, code)) return;
  TEditing::TSnapshotGroup group(e);
  e.TakeSnapshot();
  TCharFormat format = CurrentFormat(e);
  format.SetFace(face.c_str());
  const DWORD at = Selection(e).Active() ? Selection(e).First() : Selection(e).Caret();
  // The font is placed before the selection is deleted, because its base is read from the text
  // there, and so that a full table leaves the selection in place.
  const int font = e.View.State().Document.Fonts.PlaceFormat(Buffer(e).FontAt(at), format);
  if (font >= kTableFull) return;
  e.DeleteSelection();
  e.InsertText(std::u16string(1, code).c_str(), font);
}

// Repeated use goes round: "hello world" becomes "Hello World", then "HELLO WORLD", then "hello
// world" again. Only the first two characters decide, so a shorter selection is left alone.
void ChangeCase(TEditing& e) {
  DWORD start = 0, end = 0;
  if (!Selection(e).Range(start, end) || end - start < 2) return;
  WCHAR* text = Buffer(e).Text;
  enum { kTitle, kUpper, kLower } mode = kLower;
  if (IsWLower(text[start]) && IsWLower(text[start + 1]))
    mode = kTitle;
  else if (IsWUpper(text[start]) && IsWLower(text[start + 1]))
    mode = kUpper;
  e.TakeSnapshot();
  for (DWORD p = start; p < end; ++p) {
    bool upper = mode == kUpper;
    if (mode == kTitle) {
      const WCHAR before = p == start ? 0 : text[p - 1];
      // In title case a letter is raised at the selection's start and after one of these
      // characters. An apostrophe is not among them, so "o'neil" gives "O'neil". A new paragraph
      // is recognised by the LF that ends the CR LF pair.
      upper = p == start || std::u16string_view(u"\x01\x0A !,.:;?").find(before) != std::u16string_view::npos;
    }
    // One character replaces one, so the text keeps its length and a relayout of the range is
    // enough.
    text[p] = upper ? WUpCase(text[p]) : WLowCase(text[p]);
  }
  e.View.RelayoutRange(start, end);
  e.MarkModified();
  e.View.Repaint();
}

}  // namespace vxedit
