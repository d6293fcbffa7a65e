/*
 * Routes the list view's messages so that the external scroll bars follow it, and paints its
 * header in the scheme's colours. Dispatch first turns thumb drags into LVM_SCROLL, lets the base
 * handle the other messages, and only then syncs or places the bars, since the new values exist
 * only afterwards. The header is a child window whose procedure is replaced by HeaderWindowProc,
 * which finds the list through a window property and keeps only WM_PAINT for itself. That property
 * must therefore be set while the procedure is in place and removed before the list goes.
 */
#include "controls/views/AdvListView.h"

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/bars/HeaderClass.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr LPCWSTR kHeaderProperty = u"HEADER";
constexpr int kCaptionInset = 4;

TAdvCustomListView* ListViewOf(HANDLE window) {
  return dynamic_cast<TAdvCustomListView*>(FindControl(HWND(window)));
}

// The low word of wParam holds the scroll code and the high word the thumb's position, which
// ThumbScroll reads.
bool IsThumb(WPARAM wParam) {
  const WORD code = LOWORD(DWORD(wParam));
  return code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
}

// Messages that change the items: the bars are brought in step, then placed.
bool ChangesTheItems(UINT message) {
  switch (message) {
    case LVM_SETIMAGELIST:
    case LVM_INSERTITEMW:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_SETITEMPOSITION:
    case LVM_SETITEMSTATE:
    case LVM_SETITEMTEXTW:
    case LVM_SETITEMCOUNT:
    case LVM_SETITEMPOSITION32:
      return true;
    default:
      return false;
  }
}

// Messages that change the columns: the header is taken over, then the
// bars are placed.
bool ChangesTheColumns(UINT message) {
  switch (message) {
    case LVM_SETCOLUMNW:
    case LVM_INSERTCOLUMNW:
    case LVM_DELETECOLUMN:
    case LVM_SETCOLUMNWIDTH:
    case LVM_UPDATE:
      return true;
    default:
      return false;
  }
}

bool ScrollsTheList(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case LVM_SCROLL:
    case LVM_ARRANGE:
      return true;
    default:
      return false;
  }
}

}  // namespace

LRESULT HeaderWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TAdvCustomListView* owner = ListViewOf(GetPropW(GetParent(hwnd), kHeaderProperty));
  // Without the property, as during destruction, the saved procedure cannot be reached, so the
  // default one answers.
  if (owner == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_PAINT) {
    owner->PaintHeader(hwnd);
    return 0;
  }
  return CallWindowProcW(owner->headerProc_, hwnd, message, wParam, lParam);
}

TAdvCustomListView::~TAdvCustomListView() {
  if (HandleAllocated()) RemovePropW(Handle(), kHeaderProperty);
}

void TAdvCustomListView::SetColumnTextColor(TColor color) {
  if (columnTextColor_ == color) return;
  columnTextColor_ = color;
  if (HandleAllocated()) InvalidateRect(HWND(Perform(LVM_GETHEADER)), nullptr, TRUE);
}

void TAdvCustomListView::CreateWnd() {
  TAdvView<TCustomListView>::CreateWnd();
  SubclassHeader();
}

void TAdvCustomListView::SubclassHeader() {
  const HWND header = FindWindowExW(Handle(), 0, kHeaderClassName, nullptr);
  // The check for HeaderWindowProc lets this be called again and again: a second pass would save
  // HeaderWindowProc as headerProc_, and it would then call itself without end.
  if (header == 0 || WNDPROC(GetWindowLongPtrW(header, GWLP_WNDPROC)) == HeaderWindowProc) return;
  // The property and the old procedure are stored before the new one goes in, because its first
  // message already needs both.
  SetPropW(Handle(), kHeaderProperty, Handle());
  headerProc_ = WNDPROC(GetWindowLongPtrW(header, GWLP_WNDPROC));
  SetWindowLongPtrW(header, GWLP_WNDPROC, LONG_PTR(HeaderWindowProc));
  InvalidateRect(header, nullptr, TRUE);
}

// The list's own window ignores where a thumb was dragged to: the drag is
// turned into the scroll that brings that place into view.
bool TAdvCustomListView::ThumbScroll(UINT message, WPARAM wParam) {
  if ((message != WM_VSCROLL && message != WM_HSCROLL) || !IsThumb(wParam)) return false;
  // Only 16 bits of the position travel in the message, read as signed, so drags reach at most
  // 32767.
  const int position = SHORT(HIWORD(DWORD(wParam)));
  POINT origin{};
  Perform(LVM_GETORIGIN, 0, LPARAM(&origin));
  if (message == WM_VSCROLL) {
    RECT first{};
    first.left = LVIR_BOUNDS;
    Perform(LVM_GETITEMRECT, 0, LPARAM(&first));
    const int top = int(Perform(LVM_GETTOPINDEX));
    // In the report view the bar counts rows while LVM_SCROLL wants pixels: with rows 17 high, a
    // top row of 10 and a thumb at 14 the list scrolls 4 * 17 = 68. In the other views the
    // position is taken as pixels and compared with the origin.
    const int dy =
        ViewStyle() == vsReport ? (first.bottom - first.top) * (position - top) : position - origin.y;
    Perform(LVM_SCROLL, 0, dy);
  } else {
    const bool icons = ViewStyle() == vsIcon || ViewStyle() == vsSmallIcon;
    // Outside the icon views the distance is measured from the position of the last sync: 80
    // before and 120 now scrolls by 40. Dispatch syncs after each drag, or the next one would
    // count the same distance again.
    Perform(LVM_SCROLL, WPARAM(icons ? position - origin.x : position - lastHorzPos_), 0);
  }
  return true;
}

void TAdvCustomListView::Dispatch(TMessage& message) {
  // Done before the base sees the message, so that header messages during destruction find no
  // owner.
  if (message.Msg == WM_DESTROY) RemovePropW(Handle(), kHeaderProperty);
  if (ThumbScroll(message.Msg, message.WParam)) {
    message.Result = 0;
    SyncScrollBars();
    return;
  }
  TAdvView<TCustomListView>::Dispatch(message);
  const UINT msg = message.Msg;
  if (ChangesTheItems(msg) || ScrollsTheList(msg) || msg == WM_HSCROLL || msg == WM_VSCROLL) SyncScrollBars();
  // A header that did not exist yet in CreateWnd is taken over here; for one already taken over
  // this does nothing.
  if (ChangesTheColumns(msg)) SubclassHeader();
  if (msg == WM_MOVE || msg == WM_SIZE || ChangesTheItems(msg) || ChangesTheColumns(msg)) PlaceScrollBars();
}

void TAdvCustomListView::PaintHeader(HWND header) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(header, &paint);
  {
    const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
    const TSelection font(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(columnTextColor_));
    RECT client;
    GetClientRect(header, &client);
    FillRectColor(dc, client, BackColor());
    POINT cursor;
    GetCursorPos(&cursor);
    ::ScreenToClient(header, &cursor);
    HDHITTESTINFO hit;
    hit.pt = cursor;
    // A section counts as pressed only while the header holds the mouse capture; otherwise -1
    // matches no column.
    const int pressed = GetCapture() == header ? int(SendMessageW(header, HDM_HITTEST, 0, LPARAM(&hit))) : -1;
    int left = 0;
    // Sections are laid end to end in the order of Columns: widths of 80 and 50 give 0 to 80 and
    // 80 to 130.
    for (int c = 0; c < Columns()->Count(); ++c) {
      const int right = left + Columns()->Items(c)->Width();
      DrawHeaderSection(dc, RECT{left, 0, right, client.bottom}, c, c == pressed);
      left = right;
    }
    // Reaching 2 pixels past the client area leaves the right edge of the empty section cut off.
    // The inner block ends here, so the palette and font selections are over before EndPaint takes
    // the device context back.
    DrawHeaderSection(dc, RECT{left, 0, client.right + 2, client.bottom}, -1, false);
  }
  EndPaint(header, &paint);
}

// column -1: the empty section after the last column.
void TAdvCustomListView::DrawHeaderSection(HDC dc, RECT r, int column, bool pressed) {
  if (pressed)
    DrawTwoRings(dc, r, clBlack, ShadColor(), ShadColor(), BackColor());
  else
    DrawTwoRings(dc, r, HighColor(), clBlack, BackColor(), ShadColor());
  if (column < 0) return;
  // The inset keeps the caption off the section's edges; a pressed caption moves one pixel right
  // and down with it.
  InflateRect(&r, -kCaptionInset, 0);
  if (pressed) OffsetRect(&r, 1, 1);
  const TListColumn* shown = Columns()->Items(column);
  const std::u16string caption = TextCodec().Widen(shown->Caption());
  DrawTextW(dc, caption.c_str(), int(caption.size()), &r,
            vxctl::TextAlignment(int(shown->Alignment())) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}
