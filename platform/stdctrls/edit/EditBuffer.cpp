/*
 * Keeps an edit's text, selection and undo copy as plain data, with positions counted in UTF-16
 * units. An edit replaces the current selection, and the replacement also saves the copy that undo
 * later swaps back. typingEnd_ ties these steps together: typing sets it, while selecting, undoing
 * or setting the text clears it, so only an unbroken run of typing shares one undo step. Line
 * breaking stands apart from the class and works on the text and measuring function it is given.
 */
#include "platform/stdctrls/edit/EditBuffer.h"

#include <algorithm>

namespace vxctl {
namespace {

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

int CharClass(char16_t c) { return IsBreak(c) ? 2 : IsSpace(c) ? 1 : 0; }

}  // namespace

void EditBuffer::SetText(std::u16string text) {
  text_ = std::move(text);
  anchor_ = caret_ = 0;
  canUndo_ = false;
  typingEnd_ = -1;
}

std::u16string EditBuffer::SelectedText() const {
  return text_.substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelEnd() - SelStart()));
}

// In "a\r\nb", position 2 lies inside the break and becomes 1, in front of it.
int EditBuffer::Clamp(int pos) const {
  pos = std::clamp(pos, 0, Length());
  // Never between the two characters of "\r\n".
  if (pos > 0 && pos < Length() && text_[pos - 1] == u'\r' && text_[pos] == u'\n') --pos;
  return pos;
}

void EditBuffer::Select(int anchor, int caret) {
  anchor_ = Clamp(anchor);
  caret_ = Clamp(caret);
  typingEnd_ = -1;
}

EditBuffer::Replaced EditBuffer::ReplaceSelection(std::u16string_view text, Undo undo, bool limited) {
  const int start = SelStart();
  const int removed = SelEnd() - start;
  std::size_t room = text.size();
  // With a limit of 10, a length of 8 and 3 selected, room is 10 - (8 - 3) = 5. SetText does not
  // apply the limit, so the text may already exceed it; max keeps a negative difference from
  // turning into a huge size_t.
  if (limited) room = static_cast<std::size_t>(std::max(0, limit_ - (Length() - removed)));
  const bool whole = room >= text.size();
  if (!whole) text = text.substr(0, room);
  if (text.empty() && removed == 0) return {false, whole};
  // canUndo_ is tested because EmptyUndo leaves typingEnd_ set: without the test, the next
  // character would join a step that is gone and could not be undone.
  const bool joins = undo == Undo::kTyping && removed == 0 && start == typingEnd_ && canUndo_;
  if (undo != Undo::kNone && !joins) {
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    canUndo_ = true;
  }
  text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(removed), text);
  anchor_ = caret_ = start + static_cast<int>(text.size());
  typingEnd_ = undo == Undo::kTyping ? caret_ : -1;
  return {true, whole};
}

bool EditBuffer::UndoStep() {
  if (!canUndo_) return false;
  std::swap(text_, undoText_);
  std::swap(anchor_, undoAnchor_);
  std::swap(caret_, undoCaret_);
  typingEnd_ = -1;
  return true;
}

int EditBuffer::Next(int pos) const {
  if (pos >= Length()) return Length();
  if (text_[pos] == u'\r' && pos + 1 < Length() && text_[pos + 1] == u'\n') return pos + 2;
  return pos + 1;
}

int EditBuffer::Previous(int pos) const {
  if (pos <= 0) return 0;
  if (pos >= 2 && text_[pos - 1] == u'\n' && text_[pos - 2] == u'\r') return pos - 2;
  return pos - 1;
}

int EditBuffer::WordStart(int pos) const {
  pos = std::clamp(pos, 0, Length());
  // The end of the text has no character to classify, so the last one is used: in "ab cd", 5
  // becomes 4 and the result is 3.
  if (pos == Length() && pos > 0) --pos;
  if (pos == 0 || text_.empty()) return 0;
  const int kind = CharClass(text_[pos]);
  while (pos > 0 && CharClass(text_[pos - 1]) == kind) --pos;
  return pos;
}

int EditBuffer::WordEnd(int pos) const {
  pos = std::clamp(pos, 0, Length());
  if (pos == Length()) return pos;
  const int kind = CharClass(text_[pos]);
  while (pos < Length() && CharClass(text_[pos]) == kind) ++pos;
  return pos;
}

namespace {

// How many characters of `piece` fit in `wrapWidth` (at least one).
std::size_t Fitting(std::u16string_view piece, int wrapWidth,
                    const std::function<int(std::u16string_view)>& width) {
  // A binary search, so width must not shrink as the piece grows. mid rounds up: with low 1 and
  // high 2 it is 2, where rounding down would give 1 for ever. The result is 1 even if one
  // character is too wide, so WrapLine always advances.
  std::size_t low = 1, high = piece.size();
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (width(piece.substr(0, mid)) <= wrapWidth)
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

void WrapLine(std::u16string_view line, int start, int wrapWidth,
              const std::function<int(std::u16string_view)>& width, std::vector<EditLine>& out) {
  while (wrapWidth > 0 && !line.empty() && width(line) > wrapWidth) {
    std::size_t cut = Fitting(line, wrapWidth, width);
    // Spaces after the cut stay on this line; a word goes whole to the next.
    while (cut < line.size() && IsSpace(line[cut])) ++cut;
    if (cut < line.size()) {
      // If 7 characters of "hello world" fit, the last space among them is at 5, so the cut moves
      // to 6 and "world" starts the next line.
      const std::size_t space = line.substr(0, cut).find_last_of(u" \t");
      if (space != std::u16string_view::npos) cut = space + 1;
    }
    out.push_back({start, static_cast<int>(cut)});
    start += static_cast<int>(cut);
    line.remove_prefix(cut);
  }
  out.push_back({start, static_cast<int>(line.size())});
}

}  // namespace

std::vector<EditLine> BreakLines(const std::u16string& text, int wrapWidth,
                                 const std::function<int(std::u16string_view)>& width) {
  std::vector<EditLine> lines;
  const std::u16string_view all(text);
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = all.find(u'\n', start);
    std::size_t end = lf == std::u16string_view::npos ? all.size() : lf;
    // "ab\r\ncd" gives {0, 2} and {4, 2}. The end > start test keeps a text that begins with "\n"
    // from being read at index -1.
    if (lf != std::u16string_view::npos && end > start && all[end - 1] == u'\r') --end;
    WrapLine(all.substr(start, end - start), static_cast<int>(start), wrapWidth, width, lines);
    if (lf == std::u16string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

}  // namespace vxctl
