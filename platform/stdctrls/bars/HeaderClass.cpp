#include "platform/stdctrls/bars/HeaderClass.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace vxctl {
namespace {

constexpr int kDividerGrip = 3;  // pixels each side of a divider that grab it
constexpr int kTextInset = 4;

struct Section {
  std::u16string text;
  int width = 0;
  int format = HDF_LEFT;
  LPARAM param = 0;
};

struct HeaderState {
  std::vector<Section> sections;
  HFONT font = 0;
  int pressed = -1;   // the section held down by the mouse
  int tracking = -1;  // the section whose divider is dragged
  int grabOffset = 0;
};

ControlStates<HeaderState>& States() {
  static ControlStates<HeaderState> states;
  return states;
}

bool Valid(const HeaderState& s, WPARAM index) { return index < s.sections.size(); }

RECT SectionRect(HWND hwnd, const HeaderState& s, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int left = 0;
  for (int i = 0; i < index; ++i) left += s.sections[std::size_t(i)].width;
  return RECT{left, 0, left + s.sections[std::size_t(index)].width, client.bottom};
}

HDHITTESTINFO HitTest(HWND hwnd, const HeaderState& s, POINT at) {
  HDHITTESTINFO info;
  info.pt = at;
  info.flags = HHT_NOWHERE;
  for (int i = 0; i < int(s.sections.size()); ++i) {
    const RECT r = SectionRect(hwnd, s, i);
    if (std::abs(at.x - r.right) <= kDividerGrip && at.y >= r.top && at.y < r.bottom) {
      info.flags = HHT_ONDIVIDER;
      info.iItem = i;
    } else if (info.flags == HHT_NOWHERE && PtInRect(&r, at)) {
      info.flags = HHT_ONHEADER;
      info.iItem = i;
    }
  }
  return info;
}

void Notify(HWND hwnd, UINT code, int index, const HeaderState& s) {
  HDITEMW item;
  item.mask = HDI_WIDTH;
  item.cxy = s.sections[std::size_t(index)].width;
  NMHEADERW info;
  info.iItem = index;
  info.pitem = code == HDN_ITEMCLICKW ? nullptr : &item;
  NotifyParentRecord(hwnd, code, info.hdr);
}

void DrawSection(HDC dc, const Section& section, RECT r, bool pressed) {
  DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
  InflateRect(&r, -kTextInset, 0);
  if (pressed) OffsetRect(&r, 1, 1);
  DrawTextW(dc, section.text.c_str(), int(section.text.size()), &r,
            TextAlignment(section.format) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void Paint(HWND hwnd, WPARAM given) {
  const PaintDc paint(hwnd, given);
  const HDC dc = paint.Handle();
  const HeaderState* s = States().Find(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  if (s == nullptr) return;
  const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  int right = 0;
  for (int i = 0; i < int(s->sections.size()); ++i) {
    const RECT r = SectionRect(hwnd, *s, i);
    DrawSection(dc, s->sections[std::size_t(i)], r, i == s->pressed);
    right = r.right;
  }
  RECT rest{right, 0, client.right + 2, client.bottom};
  if (rest.left < rest.right) DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  SelectObject(dc, oldFont);
}

void MouseDown(HWND hwnd, HeaderState& s, POINT at) {
  const HDHITTESTINFO hit = HitTest(hwnd, s, at);
  if (hit.flags == HHT_NOWHERE) return;
  SetCapture(hwnd);
  if (hit.flags == HHT_ONDIVIDER) {
    s.tracking = hit.iItem;
    s.grabOffset = at.x - SectionRect(hwnd, s, hit.iItem).right;
    return;
  }
  s.pressed = hit.iItem;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void MouseMove(HWND hwnd, HeaderState& s, POINT at) {
  if (s.tracking < 0) return;
  const int width = std::max(0, int(at.x - s.grabOffset - SectionRect(hwnd, s, s.tracking).left));
  if (width == s.sections[std::size_t(s.tracking)].width) return;
  s.sections[std::size_t(s.tracking)].width = width;
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(hwnd, HDN_ITEMCHANGEDW, s.tracking, s);
}

void MouseUp(HWND hwnd, POINT at) {
  HeaderState* s = States().Find(hwnd);
  if (s == nullptr || (s->pressed < 0 && s->tracking < 0)) return;
  const int pressed = s->pressed, tracked = s->tracking;
  s->pressed = s->tracking = -1;
  ReleaseCapture();
  InvalidateRect(hwnd, nullptr, TRUE);
  if (tracked >= 0)
    Notify(hwnd, HDN_ENDTRACKW, tracked, *s);
  else if (HitTest(hwnd, *s, at).iItem == pressed)
    Notify(hwnd, HDN_ITEMCLICKW, pressed, *s);
}

void Store(Section& section, const HDITEMW& given) {
  if (given.mask & HDI_WIDTH) section.width = std::max(0, given.cxy);
  if (given.mask & HDI_TEXT) section.text = given.pszText != nullptr ? std::u16string(given.pszText) : u"";
  if (given.mask & HDI_FORMAT) section.format = given.fmt;
  if (given.mask & HDI_LPARAM) section.param = given.lParam;
}

BOOL Copy(const Section& section, HDITEMW& out) {
  if (out.mask & HDI_WIDTH) out.cxy = section.width;
  if (out.mask & HDI_TEXT) CopyText(section.text, out.pszText, out.cchTextMax);
  if (out.mask & HDI_FORMAT) out.fmt = section.format;
  if (out.mask & HDI_LPARAM) out.lParam = section.param;
  return TRUE;
}

LRESULT HeaderMessage(HWND hwnd, HeaderState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case HDM_GETITEMCOUNT:
      return LRESULT(s.sections.size());
    case HDM_INSERTITEMW: {
      if (lParam == 0) return -1;
      const std::size_t at = std::min<std::size_t>(wParam, s.sections.size());
      Section section;
      Store(section, *reinterpret_cast<const HDITEMW*>(lParam));
      s.sections.insert(s.sections.begin() + std::ptrdiff_t(at), section);
      InvalidateRect(hwnd, nullptr, TRUE);
      return LRESULT(at);
    }
    case HDM_DELETEITEM:
      if (!Valid(s, wParam)) return FALSE;
      s.sections.erase(s.sections.begin() + std::ptrdiff_t(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMW:
      return Valid(s, wParam) && lParam != 0 ? Copy(s.sections[wParam], *reinterpret_cast<HDITEMW*>(lParam))
                                             : FALSE;
    case HDM_SETITEMW:
      if (!Valid(s, wParam) || lParam == 0) return FALSE;
      Store(s.sections[wParam], *reinterpret_cast<const HDITEMW*>(lParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMRECT:
      if (!Valid(s, wParam) || lParam == 0) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = SectionRect(hwnd, s, int(wParam));
      return TRUE;
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (info == nullptr) return -1;
      *info = HitTest(hwnd, s, info->pt);
      return info->iItem;
    }
    default:
      return 0;
  }
}

LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) States().Create(hwnd);
  HeaderState* s = States().Find(hwnd);
  if (s == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message >= HDM_FIRST && message <= HDM_SETITEMW)
    return HeaderMessage(hwnd, *s, message, wParam, lParam);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, wParam);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      MouseDown(hwnd, *s, at);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(hwnd, *s, at);
      return 0;
    case WM_LBUTTONUP:
      MouseUp(hwnd, at);
      return 0;
    case WM_SETFONT:
      s->font = HFONT(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return s->font;
    case WM_NCDESTROY:
      States().Erase(hwnd);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

UINT TextAlignment(int format) {
  switch (format & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
      return DT_RIGHT;
    case HDF_CENTER:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

ATOM RegisterHeaderClass() {
  return RegisterControlClass(kHeaderClassName, HeaderProc, IDC_ARROW, CS_HREDRAW);
}

}  // namespace vxctl
