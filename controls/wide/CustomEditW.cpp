/*
 * A single-line Unicode edit that keeps its text zero-terminated in a locked global memory block.
 * Keys, characters, mouse and clipboard messages enter through Dispatch and change the text
 * through InsertAt and DeleteRange; ScrollToCaret then works out scroll and caret, and Paint draws
 * from the same offsets. selStart_ is both the caret and the moving end of a selection. InsertAt
 * and DeleteRange leave it alone, so their callers must move it. The length is counted up to the
 * terminator each time, so every change must carry that along.
 */
#include "controls/wide/CustomEditW.h"

#include <algorithm>
#include <cstring>

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "foundation/vietnamese/SystemBinding.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/base/GlobalMemory.h"
#include "platform/text/TextInField.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/exchange/Clipboard.h"
#include "platform/windows/input/Caret.h"
#include "platform/windows/input/VirtualKeys.h"

namespace {

constexpr SIZE_T kBlockStep = 256;
// The key data of a character composed here, as the keyboard hook marks its digits.
constexpr LPARAM kVietKeyLParam = 255;

bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

TCustomEditW::TCustomEditW(TComponent* owner) : TCustomControl256(owner) {
  SetTabStop(true);
  SetControlStyle(ControlStyle() + TControlStyle{csClickEvents, csDoubleClicks});
  SetParentColor(false);
  SetColor(clWindow);
  SetBounds(Left(), Top(), 200, 16);
  SetCursor(crIBeam);
  // GHND zeroes the block, so the text starts out empty and terminated. It stays locked for the
  // life of the edit, apart from the moment Grow resizes it; text_ is null when the allocation
  // failed.
  block_ = GlobalAlloc(GHND, kBlockStep);
  text_ = static_cast<WCHAR*>(GlobalLock(block_));
  if (text_ != nullptr) blockSize_ = kBlockStep;
}

TCustomEditW::~TCustomEditW() {
  if (block_ == 0) return;
  GlobalUnlock(block_);
  GlobalFree(block_);
}

int TCustomEditW::GetTextLenW() const { return text_ == nullptr ? 0 : UlstrlenW(text_); }

// ---- Text storage

bool TCustomEditW::Grow(int count) {
  // Sizes are in bytes, two for a UTF-16 unit, with 4 spare for the terminator. 100 characters and
  // 30 more need 264, which no longer fits 256, so the block becomes (264 / 256 + 1) * 256 = 512.
  const SIZE_T needed = SIZE_T(2 * (GetTextLenW() + count) + 4);
  if (needed < blockSize_) return true;
  const SIZE_T size = (needed / kBlockStep + 1) * kBlockStep;
  // The block can move only while unlocked. A failed GlobalReAlloc leaves the old block as it was,
  // so it is locked again in either case. Pointers into the text taken before this call may be
  // stale after it.
  GlobalUnlock(block_);
  const bool grown = GlobalReAlloc(block_, size, GMEM_MOVEABLE | GMEM_ZEROINIT) != 0;
  text_ = static_cast<WCHAR*>(GlobalLock(block_));
  if (grown) blockSize_ = size;
  return grown;
}

// The index must lie between 0 and the length, and chars must not point into the block itself,
// which Grow may move. On false the text is unchanged.
bool TCustomEditW::InsertAt(int index, const WCHAR* chars, int count) {
  if (text_ == nullptr || count <= 0) return false;
  if (!Grow(count)) return false;
  const int length = GetTextLenW();
  // The tail moves together with its terminator: inserting 2 characters at 1 in "abcd" shifts 4
  // units, "bcd" and the zero. The ranges overlap, hence memmove.
  std::memmove(text_ + index + count, text_ + index, std::size_t(length - index + 1) * sizeof(WCHAR));
  std::memcpy(text_ + index, chars, std::size_t(count) * sizeof(WCHAR));
  return true;
}

// Both ends are clamped, so asking for the character after the caret at the end of the text
// deletes nothing.
void TCustomEditW::DeleteRange(int first, int last) {
  const int length = GetTextLenW();
  first = std::clamp(first, 0, length);
  last = std::clamp(last, first, length);
  std::memmove(text_ + first, text_ + last, std::size_t(length - last + 1) * sizeof(WCHAR));
}

void TCustomEditW::DeleteSelection() {
  if (!selActive_) return;
  const int first = SelFirst();
  DeleteRange(first, SelLast());
  // The caret goes to the front of the gap whichever way the selection was made: 2 to 5 leaves it
  // at 2.
  selStart_ = first;
  ClearSelection();
}

// Unlike typing and pasting, this neither applies the maximum length nor calls Change. Null counts
// as empty text.
void TCustomEditW::SetTextW(const WCHAR* text) {
  if (text_ == nullptr) return;
  const WCHAR* source = text != nullptr ? text : u"";
  const int length = UlstrlenW(source);
  text_[0] = 0;
  if (length > 0 && !InsertAt(0, source, length)) return;
  // The old selection's indexes would refer to the new text.
  selActive_ = false;
  selStart_ = 0;
  Invalidate();
  ScrollToCaret();
}

void TCustomEditW::InsertText(const WCHAR* text) {
  if (text_ == nullptr || text == nullptr) return;
  DeleteSelection();
  const int count = UlstrlenW(text);
  if (InsertAt(selStart_, text, count)) selStart_ += count;
  // Compositions replace characters just before the caret, and those are now the inserted ones,
  // not what the composer followed.
  composer_.Forget();
  Invalidate();
  ScrollToCaret();
}

// ---- Properties

void TCustomEditW::SetSelStart(int start) {
  selStart_ = std::clamp(start, 0, GetTextLenW());
  ScrollToCaret();
  PlaceCaret();
}

void TCustomEditW::SetMargin(int margin) {
  margin_ = margin;
  Invalidate();
  PlaceCaret();
}

void TCustomEditW::SetBorderStyle(TBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  // The border lies in the window styles, which CreateParams sets only when a window is made.
  RecreateWnd();
}

void TCustomEditW::SetCtl3D(bool ctl3D) {
  if (ctl3D_ == ctl3D) return;
  ctl3D_ = ctl3D;
  RecreateWnd();
}

void TCustomEditW::SetAlignment(TYEditAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
  if (!selActive_) ScrollToCaret();
}

void TCustomEditW::SetFlat(bool flat) {
  if (flat_ == flat) return;
  flat_ = flat;
  Invalidate();
}

void TCustomEditW::SetFlatShadow(bool flatShadow) {
  if (flatShadow_ == flatShadow) return;
  flatShadow_ = flatShadow;
  Invalidate();
}

void TCustomEditW::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEditW::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  if (borderStyle_ == bsSingle && !ctl3D_) {
    params.Style |= WS_BORDER;
    return;
  }
  // The sunken border uses the system's client edge for its space; DrawBorder paints over it in
  // the scheme's colours.
  params.Style = (params.Style & ~WS_BORDER) | WS_CLIPCHILDREN;
  if (borderStyle_ == bsSingle) params.ExStyle = WS_EX_CLIENTEDGE;
}

// ---- Geometry and caret

int TCustomEditW::WidthOf(int from, int count) {
  if (count <= 0 || text_ == nullptr) return 0;
  Canvas()->SetFont(Font());
  SIZE size{};
  UGetTextExtentPoint32W(Canvas()->Handle(), text_ + from, count, &size);
  return size.cx;
}

// The offset comes on top of the margin. Centred, a client width of 200, a margin of 2 and text 60
// wide give (200 - 4 - 60) / 2 = 68. Right-aligned, the caret stands 2 pixels, its own width,
// further left, so that it stays visible at the end of the text.
int TCustomEditW::AlignOffset(int textWidth, bool forCaret) {
  switch (alignment_) {
    case TYEditAlignment::alCenter:
      return (ClientWidth() - 2 * margin_ - textWidth) / 2;
    case TYEditAlignment::alRight:
      return ClientWidth() - margin_ - textWidth - (forCaret ? 2 : 0);
    default:
      return 0;
  }
}

// Sets caretOffset_, the caret's distance from the margin, and for left-aligned text the scroll
// that keeps it in view. It must run after each change of the text or of selStart_.
void TCustomEditW::ScrollToCaret() {
  if (!HandleAllocated()) return;
  const int p = WidthOf(0, selStart_);
  caretOffset_ = AlignOffset(WidthOf(0, GetTextLenW()), true) + p - scrollOffset_;
  if (alignment_ == TYEditAlignment::alLeft) {
    const int oldScroll = scrollOffset_;
    if (caretOffset_ > ClientWidth() - 2 * margin_) {
      // The caret lands one scroll step inside the right margin, so that the next characters need
      // no new scroll. With a width of 100, a margin of 2, a step of 16 and the caret at 150, the
      // offset becomes 82 and the scroll 68.
      caretOffset_ = ClientWidth() - margin_ - scrollStep_;
      scrollOffset_ = std::max(0, p - caretOffset_);
    } else if (caretOffset_ < 0) {
      scrollOffset_ = std::max(0, p);
      caretOffset_ = 0;
    }
    if (scrollOffset_ != oldScroll) Invalidate();
  } else if (scrollOffset_ != 0) {
    // Centred and right-aligned text never scrolls.
    caretOffset_ += scrollOffset_;
    scrollOffset_ = 0;
    Invalidate();
  }
  PlaceCaret();
}

void TCustomEditW::PlaceCaret() {
  // A window's caret exists only while it has the focus; before that only the offset is kept.
  if (caretCreated_) SetCaretPos(margin_ + caretOffset_, 2);
}

// Windows adds up HideCaret calls and wants as many ShowCaret calls to undo them. The flag keeps
// the two in pairs.
void TCustomEditW::ShowCaretOnce() {
  if (!caretCreated_ || caretShown_) return;
  caretShown_ = true;
  ShowCaret(Handle());
}

void TCustomEditW::HideCaretOnce() {
  if (!caretCreated_ || !caretShown_) return;
  caretShown_ = false;
  HideCaret(Handle());
}

// Adds up character widths until they reach x and puts the caret before that character: with
// widths of 10, an x of 14 gives index 1. Past the end it gives the length.
void TCustomEditW::CaretFromX(int x) {
  const int length = GetTextLenW();
  x += scrollOffset_ - AlignOffset(WidthOf(0, length), false);
  int index = 0;
  for (int sum = 0; index < length; ++index) {
    sum += WidthOf(index, 1);
    if (sum >= x) break;
  }
  selStart_ = index;
  ScrollToCaret();
  if (!selActive_) PlaceCaret();
}

// ---- Selection

void TCustomEditW::ClearSelection() {
  if (!selActive_) return;
  selActive_ = false;
  Invalidate();
  // The caret is hidden as long as a selection stands, so it comes back here.
  if (Focused()) ShowCaretOnce();
}

// The first call takes the present selStart_ as the anchor, so the caret must not have moved yet.
// The target may lie before the anchor.
void TCustomEditW::ExtendSelection(int target) {
  if (!selActive_) {
    selActive_ = true;
    selAnchor_ = selStart_;
  }
  selEnd_ = target;
  selStart_ = target;
  HideCaretOnce();
  Invalidate();
}

// Skips spaces, then the word, going left: in "ab cd" index 5 gives 3, and 3 gives 0.
int TCustomEditW::WordStartBefore(int index) const {
  int i = index - 1;
  while (i > 0 && text_[i] == u' ') --i;
  while (i >= 0 && text_[i] != u' ') --i;
  return i + 1;
}

// Goes on past the space that ends the word: in "ab cd" index 0 gives 3. Without a following space
// it gives the length.
int TCustomEditW::WordEndAfter(int index) const {
  const int length = GetTextLenW();
  int i = std::min(index + 1, length);
  while (i < length && text_[i] == u' ') ++i;
  while (i < length && text_[i] != u' ') ++i;
  return i == length ? i : i + 1;
}

// ---- Clipboard

void TCustomEditW::CopyToClipboard() {
  if (!selActive_ || SelLast() == SelFirst()) return;
  const int count = SelLast() - SelFirst();
  // Two units more than the text, zeroed by GHND, end the copy.
  const HGLOBAL data = GlobalAlloc(GHND, SIZE_T(count + 2) * 2);
  auto* chars = static_cast<WCHAR*>(GlobalLock(data));
  if (chars == nullptr) return;
  std::memcpy(chars, text_ + SelFirst(), std::size_t(count) * sizeof(WCHAR));
  GlobalUnlock(data);
  if (!OpenClipboard(Handle())) {
    // Freed only here: a block the clipboard has accepted belongs to the system.
    GlobalFree(data);
    return;
  }
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
}

void TCustomEditW::PasteFromClipboard() {
  if (readOnly_ || text_ == nullptr || !IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
  if (!OpenClipboard(Handle())) return;
  std::u16string pasted;
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (const auto* chars = static_cast<const WCHAR*>(GlobalLock(data))) {
    // The block's size bounds the search for the terminator, so data without one is not read past
    // its end. The text is copied out so that the clipboard is closed again before Change runs
    // foreign code.
    const std::size_t capacity = GlobalSize(data) / sizeof(WCHAR);
    pasted.assign(chars, std::find(chars, chars + capacity, u'\0'));
    GlobalUnlock(data);
  }
  CloseClipboard();
  DeleteSelection();
  int count = int(pasted.size());
  // Counted after the selection is gone, so its room can be used: with a limit of 10, 8 characters
  // and 3 of them selected, 5 can be pasted. A negative rest inserts nothing.
  if (maxLength_ > 0) count = std::min(count, maxLength_ - GetTextLenW());
  if (count > 0 && InsertAt(selStart_, pasted.data(), count)) selStart_ += count;
  Invalidate();
  ScrollToCaret();
  Change();
}

// ---- Keys and characters

bool TCustomEditW::EditingKeyDown(TMessage& message) {
  const WORD key = WORD(message.WParam);
  // Kept for the WM_CHAR that follows this key: CharTyped composes nothing from keypad digits.
  keypadDigit_ = key >= VK_NUMPAD0 && key <= VK_NUMPAD9;
  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);
  const int length = GetTextLenW();
  auto moveTo = [&](int target) {
    composer_.Forget();
    if (shift) {
      ExtendSelection(target);
    } else {
      ClearSelection();
      selStart_ = target;
    }
  };
  switch (key) {
    case VK_END:
      moveTo(length);
      break;
    case VK_HOME:
      moveTo(0);
      break;
    case VK_LEFT:
      if (selStart_ > 0) moveTo(ctrl ? WordStartBefore(selStart_) : selStart_ - 1);
      break;
    case VK_RIGHT:
      if (selStart_ < length) moveTo(ctrl ? WordEndAfter(selStart_) : selStart_ + 1);
      break;
    case VK_INSERT:
      if (shift) PasteFromClipboard();
      break;
    case VK_DELETE:
      if (readOnly_) break;
      composer_.Forget();
      // Shift with Delete cuts: the selection is copied before it is removed.
      if (shift && selActive_) CopyToClipboard();
      if (selActive_) {
        DeleteSelection();
      } else {
        DeleteRange(selStart_, selStart_ + 1);
      }
      Invalidate();
      Change();
      break;
    case 'C':
      if (!ctrl) return false;
      CopyToClipboard();
      break;
    case 'V':
      if (ctrl) PasteFromClipboard();
      break;
    default:
      return false;
  }
  ScrollToCaret();
  return true;
}

// Puts the composed text in place of the characters before the caret. With the caret at 5,
// Replaced 3 and a text of 4, it deletes 2 to 5 and leaves the caret at 6. When one character is
// replaced the text must not be empty, since its first character goes into the message.
void TCustomEditW::PutComposition(const TComposition& composed, TMessage& message) {
  const int replaced = int(composed.Replaced);
  DeleteRange(selStart_ - replaced, selStart_);
  selStart_ -= replaced;
  const int count = int(composed.Text.size());
  if (InsertAt(selStart_, composed.Text.data(), count)) selStart_ += count;
  // The owner hears a composed letter as the keyboard hook marks its digits;
  // a replaced word as no character.
  const bool letter = replaced == 1;
  message.WParam = letter ? composed.Text.front() : 0;
  message.LParam = letter ? kVietKeyLParam : 0;
  Invalidate();
  Change();
}

void TCustomEditW::TypeChar(WCHAR c) {
  if (maxLength_ > 0 && GetTextLenW() >= maxLength_) return;
  DeleteSelection();
  if (!InsertAt(selStart_, &c, 1)) return;
  Invalidate();
  // The caret passes the new character before Change, so that a handler finds text and caret in
  // step.
  ++selStart_;
  Change();
}

// The composer is asked first; only a character it does not use goes on as a backspace (8) or as
// text. Other codes below 32, and 127, insert nothing. With Control held the character is dropped,
// as the key message has done the work.
void TCustomEditW::CharTyped(TMessage& message) {
  message.Result = 0;
  if (KeyHeld(VK_CONTROL) || readOnly_ || text_ == nullptr) return;
  const WCHAR c = WCHAR(message.WParam);
  // A full edit composes nothing either.
  const bool full = maxLength_ > 0 && GetTextLenW() >= maxLength_;
  std::optional<TComposition> composed;
  // The second argument is how many characters stand before the caret for the composer to work on;
  // a selection leaves it none. Where composing is off, the composer is still told of the
  // character.
  if (!keypadDigit_ && enableAccent_ && !full)
    composed = composer_.Compose(c, selActive_ ? 0 : std::size_t(selStart_));
  else
    composer_.Typed(c);
  if (composed) {
    PutComposition(*composed, message);
  } else if (c == 8) {
    if (selActive_) {
      DeleteSelection();
      Invalidate();
      Change();
    } else if (selStart_ > 0) {
      DeleteRange(selStart_ - 1, selStart_);
      --selStart_;
      Invalidate();
      Change();
    }
  } else if (c >= 32 && c != 127) {
    TypeChar(c);
  }
  ScrollToCaret();
}

// ---- Painting

void TCustomEditW::Paint() {
  if (text_ == nullptr) return;
  TCanvas* canvas = Canvas();
  if (ownerDrawBackground_ && OnDrawBackground) {
    OnDrawBackground(this, canvas);
  } else {
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
  }
  canvas->SetFont(Font());
  const HDC dc = canvas->Handle();
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The field's own place for the line, centred or, where the line is
  // taller than the field, with its descenders inside it, is moved where
  // the marks over its capitals need it.
  const int spare = ClientHeight() - metrics.tmHeight;
  const int length = GetTextLenW();
  // In a field 20 high a line of 16 starts from 2, while a line of 24 starts from -4, which puts
  // its lower edge at 20.
  const int y = LineTopInField(dc, std::u16string_view(text_, std::size_t(length)),
                               spare >= 0 ? spare / 2 : spare, ClientHeight());
  int x = margin_ + AlignOffset(WidthOf(0, length), false) - scrollOffset_;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Font()->Color()));
  // Each run moves x on by its width, so the parts before, in and after the selection join without
  // gaps.
  auto run = [&](int from, int count) {
    UTextOutW(dc, x, y, text_ + from, count);
    x += WidthOf(from, count);
  };
  // The highlight shows only with the focus, which is why FocusChanged repaints when a selection
  // is active.
  if (selActive_ && Focused()) {
    run(0, SelFirst());
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(clHighlight));
    SetTextColor(dc, ColorToRGB(clHighlightText));
    run(SelFirst(), SelLast() - SelFirst());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    run(SelLast(), length - SelLast());
  } else {
    run(0, length);
  }
  PlaceCaret();
}

// The order of the tests decides: without Ctl3D neither flat setting counts, and the flat shadow
// goes before the underline.
void TCustomEditW::DrawBorder() {
  if (!HandleAllocated() || borderStyle_ != bsSingle) return;
  if (!ctl3D_) {
    DrawBorderFlat(Handle(), 0, ShadColor(), Color());
  } else if (flatShadow_) {
    DrawBorderFlatShadow(Handle(), PaletteHandle(), BackColor(), ShadColor());
  } else if (flat_) {
    DrawBorderUnderline(Handle(), PaletteHandle(), Color(), ShadColor());
  } else {
    DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
  }
}

// ---- Messages

void TCustomEditW::FocusChanged(TMessage& message, bool focused) {
  if (focused) {
    TCustomControl256::Dispatch(message);
    SysSetVietnameseKey(enableAccent_);
    // Two pixels stay free above and below: at a client height of 16 the caret is 12 high, from 2
    // to 14. It is created hidden, so caretShown_ starts false.
    CreateCaret(Handle(), 0, 2, ClientHeight() - 4);
    caretCreated_ = true;
    caretShown_ = false;
    PlaceCaret();
    if (selActive_) {
      Invalidate();
    } else {
      ShowCaretOnce();
    }
    ScrollToCaret();
    return;
  }
  HideCaretOnce();
  // The system has one caret for the windows of a thread, so it is given up before the next window
  // makes its own.
  if (caretCreated_) DestroyCaret();
  caretCreated_ = false;
  TCustomControl256::Dispatch(message);
  if (selActive_) Invalidate();
  SysSetVietnameseKey(FALSE);
}

void TCustomEditW::MouseMessage(TMessage& message) {
  const int x = GET_X_LPARAM(message.LParam);
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
      // The focus comes first, so that the caret exists when CaretFromX places it.
      if (CanFocus()) SetFocus();
      composer_.Forget();
      ClearSelection();
      CaretFromX(x);
      mouseSelecting_ = true;
      // The capture keeps the moves coming when a drag leaves the window, so the selection can
      // reach either end of the text.
      SetCapture(Handle());
      break;
    case WM_MOUSEMOVE: {
      if (!mouseSelecting_) break;
      const int old = selStart_;
      CaretFromX(x);
      if (selActive_) {
        selEnd_ = selStart_;
      } else if (selStart_ != old) {
        const int now = selStart_;
        // CaretFromX has already moved selStart_, but ExtendSelection takes its anchor from there.
        // Pressed at 3 and moved to 5, it is set back to 3 first, giving an anchor of 3 and an end
        // of 5.
        selStart_ = old;
        ExtendSelection(now);
      }
      Invalidate();
      break;
    }
    case WM_LBUTTONUP:
      mouseSelecting_ = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      break;
  }
  TCustomControl256::Dispatch(message);
}

void TCustomEditW::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      TCustomControl256::Dispatch(message);
      DrawBorder();
      return;
    case WM_NCPAINT:
      // Drawn in place of the default frame, which would bring back the system's colours.
      DrawBorder();
      message.Result = 0;
      return;
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so erasing first would only flicker.
      message.Result = 1;
      return;
    case WM_SETFOCUS:
      FocusChanged(message, true);
      return;
    case WM_KILLFOCUS:
      FocusChanged(message, false);
      return;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      MouseMessage(message);
      return;
    case WM_KEYDOWN:
      if (!EditingKeyDown(message)) {
        TCustomControl256::Dispatch(message);
        ScrollToCaret();
      }
      return;
    case WM_CHAR:
      CharTyped(message);
      return;
    case WM_GETDLGCODE:
      // In a dialog the arrows and characters then reach the edit. Tab is not asked for and still
      // moves the focus.
      message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_COPY:
      CopyToClipboard();
      return;
    case WM_PASTE:
      PasteFromClipboard();
      return;
    case CM_FONTCHANGED: {
      TCustomControl256::Dispatch(message);
      Canvas()->SetFont(Font());
      // Measured on the screen: the font may change before there is a window.
      const HDC screen = GetDC(0);
      {
        const TSelection font(screen, Font()->Handle());
        TEXTMETRICW metrics{};
        // The step ScrollToCaret leaves free at the right: an average width of 6 gives 14. The
        // inner block ends the font selection before the device context is released.
        if (GetTextMetricsW(screen, &metrics)) scrollStep_ = metrics.tmAveCharWidth + 8;
      }
      ReleaseDC(0, screen);
      return;
    }
    default:
      TCustomControl256::Dispatch(message);
  }
}
