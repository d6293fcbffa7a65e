/*
 * Keeps the range, page and position of scroll bars in one map keyed by window and bar, and draws
 * and tracks the bars from those records. SetScrollInfo brings the values into range, shows or
 * hides the bar to match and repaints; the position and range setters go through it. Measure turns
 * a record into pixel geometry that painting and hit testing share, so a press lands on what was
 * drawn. A drag writes only trackPos and reports it by WM_HSCROLL or WM_VSCROLL; pos changes when
 * a handler calls a setter.
 */
#include "platform/stdctrls/common/WindowScrollBars.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/input/MouseTracking.h"
#include "platform/windows/window/SystemClasses.h"

namespace vxctl {
namespace {

struct BarData {
  int min = 0;
  // SetScrollInfo keeps this at or above min.
  int max = 0;
  // 0 means no page size: the thumb is then about square and the position can reach max.
  UINT page = 0;
  int pos = 0;
  // Where the dragged thumb stands; read only while tracking is set, or just after for the final
  // message.
  int trackPos = 0;
  UINT disabledArrows = ESB_ENABLE_BOTH;
  bool tracking = false;
};

std::map<std::pair<HWND, int>, BarData>& Bars() {
  static std::map<std::pair<HWND, int>, BarData> bars;
  return bars;
}

// A window's own bars start at 0 to 100, a control at 0 to 0. Records of
// windows that are gone go when a new record is made.
BarData& Data(HWND hwnd, int bar) {
  auto& bars = Bars();
  const auto key = std::make_pair(hwnd, bar);
  if (auto it = bars.find(key); it != bars.end()) return it->second;
  // Sweeping only when a record is added keeps plain lookups cheap. A std::map leaves references
  // to its other entries valid here, so a BarData& held by a caller survives as long as its window
  // does.
  std::erase_if(bars, [](const auto& entry) { return !IsWindow(entry.first.first); });
  BarData& data = bars[key];
  if (bar != SB_CTL) data.max = 100;
  return data;
}

// SB_BOTH is refused, since it names no single record; functions that accept it test for it
// themselves.
bool ValidBar(HWND hwnd, int bar) {
  return IsWindow(hwnd) && (bar == SB_HORZ || bar == SB_VERT || bar == SB_CTL);
}

// With 0 to 100 and a page of 10 the last position is 100 - 9 = 91, where the page shows 91 to
// 100. Pages of 0 and 1 both allow max itself.
int LastPos(const BarData& d) { return std::max(d.min, d.max - std::max(static_cast<int>(d.page) - 1, 0)); }

// A control is only invalidated and repaints with its next WM_PAINT. A window's own bars lie
// outside the client area, so they are painted at once through a window DC.
void Redraw(HWND hwnd, int bar) {
  if (!IsWindowVisible(hwnd)) return;
  if (bar == SB_CTL) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  const HDC dc = GetWindowDC(hwnd);
  vxwin::PaintWindowScrollBars(hwnd, dc);
  ReleaseDC(hwnd, dc);
}

DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

bool SetBarShown(HWND hwnd, int bar, bool show) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD bits = bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : StyleBit(bar);
  const DWORD wanted = show ? style | bits : style & ~bits;
  // Without this exit each range update would have the frame recalculated although the style
  // stayed the same.
  if (wanted == style) return false;
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
  // The style alone does not move the client edge; SWP_FRAMECHANGED has it recomputed. Messages
  // sent on the way can run the window's handlers before this returns.
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// A window bar with nothing to scroll goes away unless asked to stay disabled.
void ShowAsNeeded(HWND hwnd, int bar, const BarData& d, UINT mask) {
  if (bar == SB_CTL || !(mask & (SIF_RANGE | SIF_PAGE))) return;
  // Both ends of the range count: for 0 to 99 a page of 99 still leaves one step to scroll, while
  // a page of 100 shows everything.
  const bool needed = d.max > d.min && (d.page == 0 || static_cast<int>(d.page) <= d.max - d.min);
  // SIF_DISABLENOSCROLL leaves the bar's visibility alone when there is nothing to scroll; a
  // needed bar is shown either way.
  if (needed || !(mask & SIF_DISABLENOSCROLL)) SetBarShown(hwnd, bar, needed);
}

enum class Part { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb };

// Pixel distances along the bar, measured from its start: an arrow, the track, the other arrow.
struct Layout {
  int length = 0;
  int arrow = 0;
  int thumbStart = 0;
  int thumbLength = 0;  // 0: no thumb
  int Track() const { return length - 2 * arrow; }
};

Layout Measure(const BarData& d, const RECT& area, bool vertical) {
  Layout l;
  const int thickness = vertical ? area.right - area.left : area.bottom - area.top;
  l.length = vertical ? area.bottom - area.top : area.right - area.left;
  // Arrows are square until the bar gets too short, then each takes half: a bar 30 long and 17
  // thick has two arrows of 15 and no track.
  l.arrow = std::min(thickness, l.length / 2);
  const int range = d.max - d.min;
  // Leaves thumbLength at 0, so only the arrows are drawn and PartAt answers kNone for the track.
  if (range <= 0 || d.disabledArrows == ESB_DISABLE_BOTH || static_cast<int>(d.page) > range) return l;
  constexpr int kMinThumb = 8;
  // The thumb has the share of the track that the page has of the range: a track of 200, a range
  // of 0 to 99 and a page of 25 give 200 * 25 / 100 = 50 pixels. The product is taken in long long
  // because it can exceed an int.
  int thumb =
      d.page ? std::max(static_cast<int>(static_cast<long long>(l.Track()) * d.page / (range + 1)), kMinThumb)
             : std::min(thickness, l.Track());
  if (thumb > l.Track()) return l;
  l.thumbLength = thumb;
  const int span = LastPos(d) - d.min;
  // During a drag the thumb follows the mouse even if the program has not moved pos.
  const int pos = d.tracking ? d.trackPos : d.pos;
  // The position is scaled over the track left free by the thumb. In the example above the last
  // position is 75, so position 30 starts the thumb 150 * 30 / 75 = 60 pixels past the arrow.
  l.thumbStart =
      l.arrow +
      (span > 0 ? static_cast<int>(static_cast<long long>(l.Track() - thumb) * (pos - d.min) / span) : 0);
  return l;
}

// The arrows are tested before the thumb, so a press on them is recognised even when there is no
// thumb.
Part PartAt(const Layout& l, int along) {
  if (along < 0 || along >= l.length) return Part::kNone;
  if (along < l.arrow) return Part::kLineUp;
  if (along >= l.length - l.arrow) return Part::kLineDown;
  if (!l.thumbLength) return Part::kNone;
  if (along < l.thumbStart) return Part::kPageUp;
  if (along >= l.thumbStart + l.thumbLength) return Part::kPageDown;
  return Part::kThumb;
}

// A solid triangle pointing away from the bar's middle, row by row.
void DrawArrow(HDC dc, const RECT& box, bool vertical, bool towardsEnd, bool enabled) {
  const HBRUSH brush = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const int rows = std::max(1, static_cast<int>(std::min(box.right - box.left, box.bottom - box.top)) / 4);
  for (int i = 0; i < rows; ++i) {
    // Half the width of this row. With 4 rows, an arrow towards the start has rows of 1, 3, 5 and
    // 7 pixels; one towards the end has them in reverse.
    const int step = towardsEnd ? rows - 1 - i : i;
    const int offset = i - rows / 2;
    const RECT r = vertical ? RECT{cx - step, cy + offset, cx + step + 1, cy + offset + 1}
                            : RECT{cx + offset, cy - step, cx + offset + 1, cy + step + 1};
    FillRect(dc, &r, brush);
  }
}

RECT Span(const RECT& area, bool vertical, int from, int to) {
  return vertical ? RECT{area.left, area.top + from, area.right, area.top + to}
                  : RECT{area.left + from, area.top, area.left + to, area.bottom};
}

// Meant for arrows and page areas only: the default turns any other part into SB_PAGEDOWN, so
// TrackScrollBar handles kNone and kThumb first.
WORD TrackCode(Part part) {
  switch (part) {
    case Part::kLineUp:
      return SB_LINEUP;
    case Part::kLineDown:
      return SB_LINEDOWN;
    case Part::kPageUp:
      return SB_PAGEUP;
    default:
      return SB_PAGEDOWN;
  }
}

// A control reports to its parent with its own handle in lParam; a window's own bar reports to the
// window with 0. The message carries just 16 bits of the position, so 70000 arrives as 4464;
// during SB_THUMBTRACK, GetScrollInfo gives the full value in nTrackPos.
void SendScroll(HWND hwnd, int bar, bool vertical, WORD code, int pos) {
  const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  const WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(pos));
  if (bar == SB_CTL)
    SendMessageW(GetParent(hwnd), message, wParam, static_cast<LPARAM>(hwnd));
  else
    SendMessageW(hwnd, message, wParam, 0);
}

// Where the coordinates of `area` start on the screen: the client area for
// a control, the whole window for a window's own bar.
POINT AreaOrigin(HWND hwnd, int bar) {
  POINT origin{0, 0};
  if (bar == SB_CTL) {
    ClientToScreen(hwnd, &origin);
  } else {
    RECT r;
    GetWindowRect(hwnd, &r);
    origin = {r.left, r.top};
  }
  return origin;
}

// The inverse of the thumb placement in Measure, rounded to the nearest position. With 150 pixels
// of room and a span of 75, an offset of 61 gives (61 * 75 + 75) / 150 = 31.
int TrackPosAt(const BarData& d, const Layout& l, int thumbStart) {
  const int room = l.Track() - l.thumbLength;
  const int span = LastPos(d) - d.min;
  // A thumb that fills the track cannot move, and the division below needs a room above 0.
  if (room <= 0) return d.min;
  const int offset = std::clamp(thumbStart - l.arrow, 0, room);
  return d.min + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

}  // namespace

RECT WindowScrollBarRect(HWND hwnd, int bar) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  if (bar == SB_CTL || !(style & StyleBit(bar))) return RECT{};
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // GetClientRect starts at 0, 0; shifting by the distance between the two screen corners puts it
  // in window coordinates.
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  if (bar == SB_VERT)
    return RECT{client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom};
  return RECT{client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void DrawScrollBar(HWND hwnd, int bar, HDC dc, const RECT& area, bool vertical) {
  const BarData& d = Data(hwnd, bar);
  const Layout l = Measure(d, area, vertical);
  const bool enabled = IsWindowEnabled(hwnd) && d.disabledArrows != ESB_DISABLE_BOTH;
  // The track is filled first, since the thumb is drawn over it.
  RECT track = Span(area, vertical, l.arrow, l.length - l.arrow);
  FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  for (bool towardsEnd : {false, true}) {
    RECT box =
        towardsEnd ? Span(area, vertical, l.length - l.arrow, l.length) : Span(area, vertical, 0, l.arrow);
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const UINT off = towardsEnd ? ESB_DISABLE_RTDN : ESB_DISABLE_LTUP;
    DrawArrow(dc, box, vertical, towardsEnd, enabled && !(d.disabledArrows & off) && d.max > d.min);
  }
  if (l.thumbLength) {
    RECT thumb = Span(area, vertical, l.thumbStart, l.thumbStart + l.thumbLength);
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}

void TrackScrollBar(HWND hwnd, int bar, const RECT& area, bool vertical, POINT press) {
  if (!ValidBar(hwnd, bar) || !IsWindowEnabled(hwnd)) return;
  const auto along = [&](POINT p) { return vertical ? p.y - area.top : p.x - area.left; };
  Layout l = Measure(Data(hwnd, bar), area, vertical);
  const Part part = PartAt(l, along(press));
  if (part == Part::kNone) return;
  if (part != Part::kThumb) {
    SendScroll(hwnd, bar, vertical, TrackCode(part), 0);
    // The moves need no action; the call holds on until release, so SB_ENDSCROLL comes after it.
    vxwin::FollowMouse(hwnd, [](POINT) {});
  } else {
    // How far into the thumb the press fell. Taking it off each later point keeps the thumb from
    // jumping its start to the pointer.
    const int grip = along(press) - l.thumbStart;
    const POINT origin = AreaOrigin(hwnd, bar);
    // Set before tracking, because Measure and GetScrollInfo read trackPos as soon as that flag is
    // on.
    Data(hwnd, bar).trackPos = Data(hwnd, bar).pos;
    Data(hwnd, bar).tracking = true;
    vxwin::FollowMouse(hwnd, [&](POINT screen) {
      BarData& d = Data(hwnd, bar);
      const int pos = TrackPosAt(d, l, along(POINT{screen.x - origin.x, screen.y - origin.y}) - grip);
      // Several pixels can map to one position; the owner hears only of a change.
      if (pos == d.trackPos) return;
      d.trackPos = pos;
      Redraw(hwnd, bar);
      SendScroll(hwnd, bar, vertical, SB_THUMBTRACK, pos);
    });
    // A handler may have destroyed the window during the drag, and Data would then make a record
    // for a dead handle.
    if (!IsWindow(hwnd)) return;
    BarData& d = Data(hwnd, bar);
    // Cleared before the last message, so that a handler's repaint shows the thumb at pos. If the
    // handler sets no position, the Redraw below returns the thumb to where it was before the
    // drag.
    d.tracking = false;
    SendScroll(hwnd, bar, vertical, SB_THUMBPOSITION, d.trackPos);
  }
  if (!IsWindow(hwnd)) return;
  SendScroll(hwnd, bar, vertical, SB_ENDSCROLL, 0);
  Redraw(hwnd, bar);
}

// Removes the records of all this window's bars, so a later window with the same handle starts
// from the defaults.
void ForgetScrollBars(HWND hwnd) {
  std::erase_if(Bars(), [hwnd](const auto& entry) { return entry.first.first == hwnd; });
}

// The result is not clamped: from position 2, a page of 10 upwards gives -8. SB_ENDSCROLL falls to
// the default and leaves pos as it is.
int ScrolledPosition(int pos, WPARAM code, int line, int page, int last, int thumb) {
  switch (LOWORD(DWORD(code))) {
    case SB_LINEUP:
      return pos - line;
    case SB_LINEDOWN:
      return pos + line;
    case SB_PAGEUP:
      return pos - page;
    case SB_PAGEDOWN:
      return pos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      return thumb;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return last;
    default:
      return pos;
  }
}

void ShowViewScroll(HWND hwnd, int& top, int rows, int pageRows, int& left, int width) {
  const auto show = [hwnd](int bar, int last, int page, int pos) {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = last;
    info.nPage = UINT(page);
    info.nPos = pos;
    SetScrollInfo(hwnd, bar, &info, TRUE);
  };
  // 50 rows with 20 to a page allow top to reach 30, the same limit that LastPos finds for a range
  // of 0 to 49.
  top = std::clamp(top, 0, std::max(0, rows - pageRows));
  // With no rows the last index is -1, which SetScrollInfo raises to 0; the range is then empty
  // and the bar is hidden.
  show(SB_VERT, rows - 1, pageRows, top);
  // The vertical bar may have come or gone, and the client width with it.
  const int across = std::max(0, int(Client(hwnd).right));
  left = std::clamp(left, 0, std::max(0, width - across));
  show(SB_HORZ, width - 1, across, left);
}

}  // namespace vxctl

namespace vxwin {

void PaintWindowScrollBars(HWND hwnd, HDC windowDc) {
  const RECT vertical = vxctl::WindowScrollBarRect(hwnd, SB_VERT);
  const RECT horizontal = vxctl::WindowScrollBarRect(hwnd, SB_HORZ);
  if (!IsRectEmpty(&vertical)) vxctl::DrawScrollBar(hwnd, SB_VERT, windowDc, vertical, true);
  if (!IsRectEmpty(&horizontal)) vxctl::DrawScrollBar(hwnd, SB_HORZ, windowDc, horizontal, false);
  // With both bars shown, the square where they would meet belongs to neither and is filled here.
  if (!IsRectEmpty(&vertical) && !IsRectEmpty(&horizontal)) {
    const RECT corner{vertical.left, horizontal.top, vertical.right, horizontal.bottom};
    FillRect(windowDc, &corner, GetSysColorBrush(COLOR_3DFACE));
  }
}

// Hits other than HTVSCROLL count as the horizontal bar. If that bar is not shown its rectangle is
// empty, and TrackScrollBar finds no part to act on.
void TrackWindowScrollBar(HWND hwnd, LRESULT hit, POINT screen) {
  const int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
  RECT window;
  GetWindowRect(hwnd, &window);
  const POINT press{screen.x - window.left, screen.y - window.top};
  vxctl::TrackScrollBar(hwnd, bar, vxctl::WindowScrollBarRect(hwnd, bar), bar == SB_VERT, press);
}

}  // namespace vxwin

using vxctl::BarData;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!info || !vxctl::ValidBar(hwnd, bar)) return 0;
  BarData& d = vxctl::Data(hwnd, bar);
  if (info->fMask & SIF_RANGE) {
    d.min = info->nMin;
    d.max = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) d.page = info->nPage;
  // Checked whatever the mask says, so a smaller range also pulls in an earlier page: 0 to 9 holds
  // at most 10.
  if (d.page > static_cast<UINT>(d.max - d.min) + 1) d.page = static_cast<UINT>(d.max - d.min) + 1;
  if (info->fMask & SIF_POS) d.pos = info->nPos;
  // Comes after range and page are settled, since both decide LastPos; pos can therefore move when
  // only the range was set.
  d.pos = std::clamp(d.pos, d.min, vxctl::LastPos(d));
  const int pos = d.pos;
  // Showing the bar can run the window's handlers, which may set this bar again or destroy the
  // window. The copies keep the values of this call, and d is not used after this.
  const BarData copy = d;
  vxctl::ShowAsNeeded(hwnd, bar, copy, info->fMask);
  if (redraw) vxctl::Redraw(hwnd, bar);
  return pos;
}

// Fields not asked for in fMask are left as the caller had them.
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  if (!info || !vxctl::ValidBar(hwnd, bar)) return FALSE;
  const BarData& d = vxctl::Data(hwnd, bar);
  if (info->fMask & SIF_RANGE) {
    info->nMin = d.min;
    info->nMax = d.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = d.page;
  if (info->fMask & SIF_POS) info->nPos = d.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = d.tracking ? d.trackPos : d.pos;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (!vxctl::ValidBar(hwnd, bar)) return 0;
  const int old = vxctl::Data(hwnd, bar).pos;
  SCROLLINFO info;
  info.fMask = SIF_POS;
  info.nPos = pos;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) { return vxctl::ValidBar(hwnd, bar) ? vxctl::Data(hwnd, bar).pos : 0; }

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  if (!vxctl::ValidBar(hwnd, bar)) return FALSE;
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = min;
  info.nMax = max;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  if (!min || !max || !vxctl::ValidBar(hwnd, bar)) return FALSE;
  *min = vxctl::Data(hwnd, bar).min;
  *max = vxctl::Data(hwnd, bar).max;
  return TRUE;
}

// For a window's bar only the style changes; its range and position are kept while it is hidden.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) return FALSE;
  vxctl::SetBarShown(hwnd, bar, show != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
  if (!vxctl::ValidBar(hwnd, bar) && bar != SB_BOTH) return FALSE;
  // SB_BOTH stands for the window's two own bars and leaves the control record alone.
  for (int b : {SB_HORZ, SB_VERT, SB_CTL})
    if (b == bar || (bar == SB_BOTH && b != SB_CTL)) {
      // Replaces the earlier state rather than adding to it, so ESB_ENABLE_BOTH turns both arrows
      // on again.
      vxctl::Data(hwnd, b).disabledArrows = arrows & ESB_DISABLE_BOTH;
      vxctl::Redraw(hwnd, b);
    }
  return TRUE;
}
