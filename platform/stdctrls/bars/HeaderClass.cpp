/*
 * Runs a row of column sections whose captions, widths and formats sit in a vector kept per
 * window. kRows routes each window message to a handler, and RegisterHeaderClass ties that table
 * to the class name. No section position is stored: SectionRect adds up widths whenever painting,
 * hit testing or dragging needs one, so a changed width moves the later sections by itself. A
 * mouse press sets either pressed or tracking; MouseMove acts on tracking alone, and MouseUp
 * clears both before it tells the parent.
 */
#include "platform/stdctrls/bars/HeaderClass.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/MessageRows.h"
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
  // Pointer x minus divider x at the press, so the divider keeps its distance to the pointer and
  // does not jump on the first move.
  int grabOffset = 0;
};

using Message = ControlMessage<HeaderState>;

// WPARAM is unsigned, so a negative index from a sender arrives as a huge number and fails here
// too.
bool Valid(const HeaderState& s, WPARAM index) { return index < s.sections.size(); }

// The index must be valid, as it is not checked. With widths 50 and 80, section 1 spans x 50 to
// 130.
RECT SectionRect(HWND hwnd, const HeaderState& s, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int left = 0;
  for (int i = 0; i < index; ++i) left += s.sections[std::size_t(i)].width;
  return RECT{left, 0, left + s.sections[std::size_t(index)].width, client.bottom};
}

// The loop runs to the end on purpose: a divider beats a section body, and a later divider beats
// an earlier one. With widths 100 and 0 both dividers lie at x 100, and section 1 wins, so a
// section dragged to nothing can be pulled open again. A miss leaves iItem at -1.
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

// The parent gets a pointer to a local item, valid only while the notification runs. The index
// must name an existing section.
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
  // Moving the caption one pixel right and down makes the section look pushed in.
  if (pressed) OffsetRect(&r, 1, 1);
  DrawTextW(dc, section.text.c_str(), int(section.text.size()), &r,
            TextAlignment(section.format) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

LRESULT Paint(const Message& m) {
  const HWND hwnd = m.hwnd;
  const HeaderState& s = m.state;
  const PaintDc paint(hwnd, m.wParam);
  const HDC dc = paint.Handle();
  RECT client;
  GetClientRect(hwnd, &client);
  const HGDIOBJ oldFont = SelectObject(dc, FontOrDefault(s.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  int right = 0;
  for (int i = 0; i < int(s.sections.size()); ++i) {
    const RECT r = SectionRect(hwnd, s, i);
    DrawSection(dc, s.sections[std::size_t(i)], r, i == s.pressed);
    right = r.right;
  }
  // The space after the last section is drawn as one more raised piece. Reaching 2 pixels past the
  // client keeps its right border out of view.
  RECT rest{right, 0, client.right + 2, client.bottom};
  if (rest.left < rest.right) DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  SelectObject(dc, oldFont);
  return 0;
}

LRESULT MouseDown(const Message& m) {
  const HWND hwnd = m.hwnd;
  HeaderState& s = m.state;
  const POINT at = m.Point();
  const HDHITTESTINFO hit = HitTest(hwnd, s, at);
  if (hit.flags == HHT_NOWHERE) return 0;
  // Capture keeps moves and the release coming here when the pointer leaves the window.
  SetCapture(hwnd);
  if (hit.flags == HHT_ONDIVIDER) {
    s.tracking = hit.iItem;
    s.grabOffset = at.x - SectionRect(hwnd, s, hit.iItem).right;
    return 0;
  }
  s.pressed = hit.iItem;
  return RepaintWhole(m);
}

LRESULT MouseMove(const Message& m) {
  HeaderState& s = m.state;
  if (s.tracking < 0) return 0;
  // With the section's left at 100 and its divider at 180, a press at 182 gives an offset of 2; a
  // move to 202 then gives 202 - 2 - 100 = 100. A pointer left of the section gives 0, not a
  // negative width.
  const int width = std::max(0, int(m.Point().x - s.grabOffset - SectionRect(m.hwnd, s, s.tracking).left));
  if (width == s.sections[std::size_t(s.tracking)].width) return 0;
  s.sections[std::size_t(s.tracking)].width = width;
  InvalidateRect(m.hwnd, nullptr, TRUE);
  Notify(m.hwnd, HDN_ITEMCHANGEDW, s.tracking, s);
  return 0;
}

LRESULT MouseUp(const Message& m) {
  HeaderState& s = m.state;
  if (s.pressed < 0 && s.tracking < 0) return 0;
  // Both are copied and reset before the parent is told, since its handler may send messages back
  // to this control.
  const int pressed = s.pressed, tracked = s.tracking;
  s.pressed = s.tracking = -1;
  ReleaseCapture();
  InvalidateRect(m.hwnd, nullptr, TRUE);
  // A drag ends with its own notification and is no click. A press counts as a click only if the
  // release hits the same section; elsewhere HitTest gives another index or -1.
  if (tracked >= 0)
    Notify(m.hwnd, HDN_ENDTRACKW, tracked, s);
  else if (HitTest(m.hwnd, s, m.Point()).iItem == pressed)
    Notify(m.hwnd, HDN_ITEMCLICKW, pressed, s);
  return 0;
}

// Only the fields named in the mask change; the others keep their values. A negative width is
// stored as 0 and a null text as an empty caption.
void Store(Section& section, const HDITEMW& given) {
  if (given.mask & HDI_WIDTH) section.width = std::max(0, given.cxy);
  if (given.mask & HDI_TEXT) section.text = given.pszText != nullptr ? std::u16string(given.pszText) : u"";
  if (given.mask & HDI_FORMAT) section.format = given.fmt;
  if (given.mask & HDI_LPARAM) section.param = given.lParam;
}

// The caller's mask picks what is filled in, and text goes to the caller's own buffer of
// cchTextMax characters.
BOOL Copy(const Section& section, HDITEMW& out) {
  if (out.mask & HDI_WIDTH) out.cxy = section.width;
  if (out.mask & HDI_TEXT) CopyText(section.text, out.pszText, out.cchTextMax);
  if (out.mask & HDI_FORMAT) out.fmt = section.format;
  if (out.mask & HDI_LPARAM) out.lParam = section.param;
  return TRUE;
}

LRESULT HeaderMessage(const Message& m) {
  const HWND hwnd = m.hwnd;
  HeaderState& s = m.state;
  const WPARAM wParam = m.wParam;
  const LPARAM lParam = m.lParam;
  switch (m.id) {
    case HDM_GETITEMCOUNT:
      return LRESULT(s.sections.size());
    case HDM_INSERTITEMW: {
      if (lParam == 0) return -1;
      // An index past the end appends: with 3 sections, 10 becomes 3, which is also the result.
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

// The header redraws with a new font whether or not the sender asks.
LRESULT SetFont(const Message& m) {
  m.state.font = HFONT(m.wParam);
  return RepaintWhole(m);
}

const MessageRow<HeaderState> kRows[] = {
    {HDM_FIRST, HDM_SETITEMW, HeaderMessage},
    {WM_PAINT, Paint},
    {WM_LBUTTONDOWN, MouseDown},
    {WM_MOUSEMOVE, MouseMove},
    {WM_LBUTTONUP, MouseUp},
    {WM_SETFONT, SetFont},
};

}  // namespace

UINT TextAlignment(int format) {
  // The mask drops any other format bits, so they cannot hide the justification.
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
  return RegisterControlClass(kHeaderClassName, RowProc<HeaderState, kRows>, IDC_ARROW, CS_HREDRAW);
}

}  // namespace vxctl
