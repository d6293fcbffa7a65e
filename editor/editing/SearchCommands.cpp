/*
 * Finds a pattern, a run of one font or a paragraph format in the document's text, can select what
 * it finds, and replaces matches in a loop. Positions index the buffer's Text and Attr arrays,
 * which run in parallel. With a start of -1 a search resumes from the selection or caret, so
 * repeated calls, and the loop of ReplaceAll, keep their progress in the view's state.
 */
#include "editor/editing/SearchCommands.h"

#include <array>
#include <string>

#include "foundation/vietnamese/VietProcW.h"

namespace vxedit {

namespace {

// The case table as a direct map, made again when the table changes.
WCHAR Lower(WCHAR c) {
  static std::array<WCHAR, 0x10000> map{};
  static const void* madeFrom = nullptr;
  static std::size_t madeSize = 0;
  const auto& entries = CaseTable().Entries;
  if (madeFrom != entries.data() || madeSize != entries.size()) {
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = WCHAR(i);
    // Filled from the back, so that of several entries with the same Upper the first one in the
    // table wins.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) map[it->Upper] = it->Lower;
    madeFrom = entries.data();
    madeSize = entries.size();
  }
  return map[c];
}

// A font run must not start at a CR, LF or object character: the attribute byte there is a
// paragraph format index, an alignment or an object's id, not a font.
bool IsBreak(WCHAR c) { return c == 0 || c == kObjectChar || c == kCR || c == kLF; }

// Next to a whole word stands the text's start or end, or a separator
// that is no digit.
bool BoundsWord(WCHAR c) { return TEditorBuffer::IsWordSeparator(c) && !(c >= '0' && c <= '9'); }

// The run p..end cut to the whole words it holds; false when none.
bool TrimToWholeWords(const TEditorBuffer& buffer, DWORD& p, DWORD& end) {
  while (p < end && !(p == 0 || BoundsWord(buffer.Text[p - 1]))) ++p;
  while (end > p && !BoundsWord(buffer.Text[end])) --end;
  // Both ends were moved in place: in "one two three" the run 1..9 ("ne two t") becomes 4..7,
  // "two".
  return p < end;
}

// A caret at the text's end, where NotFound leaves it, gives 0, so the search after a failed one
// starts over from the beginning.
DWORD ContinueFrom(TEditing& e) {
  const TTextSelection& selection = e.View.State().Selection();
  if (selection.Active()) return selection.Second();
  return selection.Caret() >= e.View.State().Document.Buffer.TextLength() ? 0 : selection.Caret();
}

LONG NotFound(TEditing& e) {
  e.View.State().ClearSelection();
  e.View.SetCaret(e.View.State().Document.Buffer.TextLength());
  e.View.Repaint();
  return -1;
}

// Without matchCase the pattern must already be in lower case, as only the buffer's side is folded
// here. The caller makes sure that p + pattern.size() stays within the text.
bool MatchesAt(const TEditorBuffer& buffer, DWORD p, const std::u16string& pattern, bool matchCase) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const WCHAR c = buffer.Text[p + i];
    if ((matchCase ? c : Lower(c)) != pattern[i]) return false;
  }
  return true;
}

}  // namespace

LONG FindText(TEditing& e, LONG start, const WCHAR* pattern, BYTE flags, bool select, int font) {
  const TEditorBuffer& buffer = e.View.State().Document.Buffer;
  const DWORD length = buffer.TextLength();
  if (pattern == nullptr || pattern[0] == 0) return -1;
  // A start outside the text returns -1 at once and, unlike a failed search, leaves selection and
  // caret alone.
  if (start == -1)
    start = LONG(ContinueFrom(e));
  else if (start < 0 || DWORD(start) > length)
    return -1;
  const bool matchCase = (flags & kMatchCase) != 0;
  std::u16string wanted(pattern);
  if (!matchCase) {
    for (WCHAR& c : wanted) c = Lower(c);
  }
  for (DWORD p = DWORD(start); p + wanted.size() <= length; ++p) {
    if (!MatchesAt(buffer, p, wanted, matchCase)) continue;
    // Font -1 accepts any font; otherwise the match's first character decides.
    if (font != -1 && buffer.Attr[p] != font) continue;
    const DWORD end = p + DWORD(wanted.size());
    // In "someone one" the pattern "one" is passed over at 4, after an 'e', and taken at 8. A
    // digit bounds no word, so "one2" does not match.
    if ((flags & kWholeWord) != 0 &&
        !((p == 0 || BoundsWord(buffer.Text[p - 1])) && BoundsWord(buffer.Text[end])))
      continue;
    if (select) e.View.SelectRange(p, end);
    return LONG(p);
  }
  return NotFound(e);
}

LONG FindFontRun(TEditing& e, LONG start, BYTE font, WCHAR* out, LONG size, bool select, BYTE flags) {
  const TEditorBuffer& buffer = e.View.State().Document.Buffer;
  const DWORD length = buffer.TextLength();
  if (start == -1) {
    // The start is read before the selection is cleared, since ContinueFrom depends on it.
    start = LONG(ContinueFrom(e));
    e.View.State().ClearSelection();
  }
  if (start < 0 || DWORD(start) >= length) return -1;
  DWORD p = DWORD(start), end = p;
  for (;;) {
    while (p < length && (buffer.Attr[p] != font || IsBreak(buffer.Text[p]))) ++p;
    if (p >= length) return NotFound(e);
    end = p;
    while (end < length && buffer.Attr[end] == font && buffer.Text[end] != kLF) ++end;
    if ((flags & kWholeWord) == 0 || TrimToWholeWords(buffer, p, end)) break;
    p = end;
  }
  if (select) e.View.SelectRange(p, end);
  if (out != nullptr && size > 0) {
    // One place is kept for the NUL: a run of 10 with size 4 copies 3 characters.
    const DWORD count = std::min(end - p, DWORD(size - 1));
    std::copy_n(buffer.Text + p, count, out);
    out[count] = 0;
  }
  return LONG(p);
}

int ReplaceAll(TEditing& e, const WCHAR* pattern, int font, BYTE flags, const TCharFormat* format,
               const WCHAR* replacement) {
  const bool byText = pattern != nullptr && pattern[0] != 0;
  if (!byText && format == nullptr) return 0;
  TEditing::TSnapshotGroup group(e);
  int count = 0;
  for (;;) {
    // Each round selects its match for ReplaceSelection, and the next search goes on from the
    // selection or caret that this leaves.
    const LONG found = byText ? FindText(e, -1, pattern, flags, true, font)
                              : FindFontRun(e, -1, BYTE(font), nullptr, 0, true, flags);
    if (found < 0) return count;
    e.ReplaceSelection(replacement, format);
    ++count;
  }
}

int SelectParaOfFormat(TEditing& e, LONG start, BYTE index) {
  const TEditorBuffer& buffer = e.View.State().Document.Buffer;
  const TTextSelection& selection = e.View.State().Selection();
  const LONG length = LONG(buffer.TextLength());
  if (start == -1) start = selection.Active() ? LONG(selection.Second()) + 3 : LONG(selection.Caret());
  if (start < 0 || start >= length) return 0;
  LONG match = -1;
  for (LONG p = start; p < length && match < 0; ++p) {
    if (buffer.Text[p] == kCR && buffer.Attr[p] == index) match = p;
  }
  // The last paragraph has no CR: the byte at the text's end holds its format.
  if (match < 0 && start < length - 1 && buffer.Attr[length] == index) match = length;
  if (match < 0) return 0;
  // The selection runs from behind the previous LF up to the CR: in "ab\r\ncd\r\n" a match at 6
  // selects 4..6. A match at 0 is an empty first paragraph, which counts as found with nothing to
  // select.
  if (match > 0) {
    LONG first = match - 1;
    while (first >= 0 && buffer.Text[first] != kLF) --first;
    e.View.SelectRange(DWORD(first + 1), DWORD(match));
  }
  return 1;
}

}  // namespace vxedit
