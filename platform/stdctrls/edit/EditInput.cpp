/*
 * Carries out what the user does with keyboard, mouse and clipboard. Changes to the text, apart
 * from undo, pass through Edit, which updates the buffer, refreshes the window and then tells the
 * parent; caret moves pass through Select, which tells the parent nothing. Many functions take
 * only the window and look its state up again, doing nothing if it is gone. The read-only style is
 * checked by the callers of Edit, not by Edit itself, so a new editing command needs its own
 * check.
 */
#include "platform/stdctrls/edit/EditParts.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "platform/base/GlobalMemory.h"

namespace vxctl::edit {

void Select(HWND hwnd, int anchor, int caret) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  s->buffer.Select(anchor, caret);
  Refresh(hwnd, *s);
}

// `whole` is false when the limit cut the text short, which adds EN_MAXTEXT after the two change
// codes. The parent's code can run during each call, so nothing but the window handle is used
// here.
void NotifyChange(HWND hwnd, bool whole) {
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
  if (!whole) NotifyParent(hwnd, EN_MAXTEXT);
}

void Edit(HWND hwnd, std::u16string_view text, Undo undo) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  const EditBuffer::Replaced result = s->buffer.ReplaceSelection(text, undo, true);
  // The state is brought up to date before the parent hears of it. With room for 2, inserting
  // "abc" puts in "ab" and sends all three codes; with no room and no selection nothing changes,
  // and EN_MAXTEXT goes out alone.
  if (result.changed) {
    s->modified = true;
    Refresh(hwnd, *s);
    NotifyChange(hwnd, result.whole);
  } else if (!result.whole) {
    NotifyParent(hwnd, EN_MAXTEXT);
  }
}

void CopySelection(HWND hwnd) {
  const EditState* s = States().Find(hwnd);
  // A password never reaches the clipboard. OpenClipboard is tested last, so no other failed test
  // can return with the clipboard left open.
  if (!s || !s->buffer.HasSelection() || Password(hwnd) || !OpenClipboard(hwnd)) return;
  const std::u16string text = s->buffer.SelectedText();
  EmptyClipboard();
  // One extra character for the terminating zero, which c_str() supplies to the copy below.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    GlobalUnlock(block);
    // From here the clipboard owns the block, so it is unlocked first and not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
  }
  CloseClipboard();
}

std::u16string ClipboardText() {
  std::u16string text;
  if (!OpenClipboard(0)) return text;
  const HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (const auto* p = static_cast<const char16_t*>(GlobalLock(block))) {
    // The search for the zero stops at the block's size, as another program may have left the zero
    // out. The text is copied before the clipboard closes, because the block is not ours to keep.
    const std::size_t capacity = GlobalSize(block) / sizeof(char16_t);
    text.assign(p, std::find(p, p + capacity, u'\0'));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

void Paste(HWND hwnd) {
  if (ReadOnly(hwnd)) return;
  std::u16string text = ClipboardText();
  // A single line takes what comes before the first line break.
  if (!Multi(hwnd)) text = text.substr(0, text.find_first_of(u"\r\n"));
  if (!text.empty()) Edit(hwnd, text, Undo::kStep);
}

void Clear(HWND hwnd) {
  const EditState* s = States().Find(hwnd);
  if (s && s->buffer.HasSelection() && !ReadOnly(hwnd)) Edit(hwnd, u"", Undo::kStep);
}

void UndoEdit(HWND hwnd) {
  EditState* s = States().Find(hwnd);
  if (!s || ReadOnly(hwnd) || !s->buffer.UndoStep()) return;
  // Set even when the undo brings back the text as it was before the first change.
  s->modified = true;
  Refresh(hwnd, *s);
  NotifyChange(hwnd, true);
}

void DeleteBeside(HWND hwnd, bool forward) {
  EditState* s = States().Find(hwnd);
  if (!s || ReadOnly(hwnd)) return;
  if (!s->buffer.HasSelection()) {
    const int caret = s->buffer.Caret();
    // Selecting the neighbour and then replacing it with nothing removes a "\r\n" as one
    // character. At either end of the text the selection stays empty and nothing happens. Since
    // the undo copy includes this selection, an undo brings the character back selected.
    s->buffer.Select(caret, forward ? s->buffer.Next(caret) : s->buffer.Previous(caret));
  }
  if (s->buffer.HasSelection()) Edit(hwnd, u"", Undo::kStep);
}

char16_t Cased(HWND hwnd, char16_t c) {
  if (Style(hwnd) & ES_UPPERCASE) return static_cast<char16_t>(std::towupper(c));
  if (Style(hwnd) & ES_LOWERCASE) return static_cast<char16_t>(std::towlower(c));
  return c;
}

void Character(HWND hwnd, char16_t c) {
  EditState* s = States().Find(hwnd);
  if (!s) return;
  // Ctrl with a letter arrives as the letter's place in the alphabet: A is 0x01, X is 0x18. These
  // come before the read-only test because selecting and copying still work there, and the other
  // commands test it themselves.
  switch (c) {
    case 0x01:
      Select(hwnd, 0, s->buffer.Length());
      return;
    case 0x03:
      CopySelection(hwnd);
      return;
    case 0x16:
      Paste(hwnd);
      return;
    case 0x18:
      CopySelection(hwnd);
      Clear(hwnd);
      return;
    case 0x1A:
      UndoEdit(hwnd);
      return;
    case 0x08:
      DeleteBeside(hwnd, false);
      return;
    default:
      break;
  }
  if (ReadOnly(hwnd)) return;
  if (c == u'\r' || c == u'\n') {
    // kStep makes the break an undo step of its own, and the typing after it starts another.
    if (Multi(hwnd)) Edit(hwnd, u"\r\n", Undo::kStep);
    return;
  }
  if (c == u'\t' && Multi(hwnd)) {
    Edit(hwnd, u"\t", Undo::kTyping);
    return;
  }
  // A tab in a single-line edit ends up here and is dropped with the other control characters.
  if (c < 0x20 || c == 0x7F || ((Style(hwnd) & ES_NUMBER) && (c < u'0' || c > u'9'))) return;
  const char16_t typed = Cased(hwnd, c);
  Edit(hwnd, std::u16string_view(&typed, 1), Undo::kTyping);
}

// Keeps the caret's x and moves its y by whole lines, then finds the character there. Moving above
// the first line gives the start of the text, and below the last line its end.
int VerticalTarget(HWND hwnd, EditState& s, int lines) {
  const int line = LineOf(hwnd, s, s.buffer.Caret()) + lines;
  if (line < 0) return 0;
  if (line >= static_cast<int>(Lines(hwnd, s).size())) return s.buffer.Length();
  POINT p = PosFromChar(hwnd, s, s.buffer.Caret());
  p.y += lines * s.lineHeight;
  return CharFromPoint(hwnd, s, p);
}

int LineEnd(HWND hwnd, EditState& s, int pos) {
  const EditLine line = Lines(hwnd, s)[LineOf(hwnd, s, pos)];
  return line.start + line.length;
}

// Gives the caret's new position, or -1 for a key that does not move it, since 0 is a real
// position.
int KeyTarget(HWND hwnd, EditState& s, WPARAM vk, bool ctrl) {
  const EditBuffer& b = s.buffer;
  const bool multi = Multi(hwnd);
  const int page = VisibleLines(hwnd, s);
  switch (vk) {
    case VK_LEFT:
      return ctrl ? b.WordStart(b.Previous(b.Caret())) : b.Previous(b.Caret());
    case VK_RIGHT:
      // The first WordEnd leaves the word and the second skips the spaces: in "ab cd", 0 goes to 2
      // and then to 3, the start of "cd".
      return ctrl ? b.WordEnd(b.WordEnd(b.Caret())) : b.Next(b.Caret());
    case VK_UP:
      return multi ? VerticalTarget(hwnd, s, -1) : b.Previous(b.Caret());
    case VK_DOWN:
      return multi ? VerticalTarget(hwnd, s, 1) : b.Next(b.Caret());
    case VK_PRIOR:
      return multi ? VerticalTarget(hwnd, s, -page) : -1;
    case VK_NEXT:
      return multi ? VerticalTarget(hwnd, s, page) : -1;
    case VK_HOME:
      return ctrl || !multi ? 0 : Lines(hwnd, s)[LineOf(hwnd, s, b.Caret())].start;
    case VK_END:
      return ctrl || !multi ? b.Length() : LineEnd(hwnd, s, b.Caret());
    default:
      return -1;
  }
}

LRESULT KeyDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  const WPARAM vk = m.wParam;
  EditState* s = &m.state;
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (vk == VK_DELETE) {
    if (shift)
      Character(hwnd, 0x18);
    else
      DeleteBeside(hwnd, true);
    return 0;
  }
  if (vk == VK_INSERT) {
    if (ctrl)
      CopySelection(hwnd);
    else if (shift)
      Paste(hwnd);
    return 0;
  }
  // Without Shift, Left and Right first close a selection at its end.
  if (!shift && s->buffer.HasSelection() && (vk == VK_LEFT || vk == VK_RIGHT) && !ctrl) {
    // With 2 to 5 selected, Left puts the caret at 2 and Right at 5, without a further step.
    const int end = vk == VK_LEFT ? s->buffer.SelStart() : s->buffer.SelEnd();
    Select(hwnd, end, end);
    return 0;
  }
  const int target = KeyTarget(hwnd, *s, vk, ctrl);
  if (target < 0) return 0;
  // Shift keeps the anchor and so extends the selection; otherwise both ends move together.
  Select(hwnd, shift ? s->buffer.Anchor() : target, target);
  return 0;
}

// Taking the focus may destroy the edit, so the state is looked up again.
LRESULT MouseDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  if (GetFocus() != hwnd) SetFocus(hwnd);
  EditState* s = States().Find(hwnd);
  if (!s) return 0;
  const int pos = CharFromPoint(hwnd, *s, m.Point());
  s->mouseDown = true;
  // Capture keeps mouse moves coming while the pointer is outside the window.
  SetCapture(hwnd);
  Select(hwnd, (m.wParam & MK_SHIFT) ? s->buffer.Anchor() : pos, pos);
  return 0;
}

LRESULT MouseMove(const Message& m) {
  EditState& s = m.state;
  if (s.mouseDown) Select(m.hwnd, s.buffer.Anchor(), CharFromPoint(m.hwnd, s, m.Point()));
  return 0;
}

LRESULT SelectWord(const Message& m) {
  EditState& s = m.state;
  // WordStart steps back from the end of the text, so a double click past "ab cd" selects "cd", 3
  // to 5.
  const int start = s.buffer.WordStart(CharFromPoint(m.hwnd, s, m.Point()));
  Select(m.hwnd, start, s.buffer.WordEnd(start));
  return 0;
}

LRESULT Focus(const Message& m) {
  const HWND hwnd = m.hwnd;
  const bool focused = m.id == WM_SETFOCUS;
  EditState* s = &m.state;
  // SetFont reads this flag to know whether the edit has a caret to replace.
  s->focused = focused;
  if (focused) {
    CreateCaret(hwnd, 0, 1, s->lineHeight);
    Redraw(hwnd, *s);
    ShowCaret(hwnd);
  } else {
    DestroyCaret();
    Redraw(hwnd, *s);
  }
  NotifyParent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
  return 0;
}

}  // namespace vxctl::edit
