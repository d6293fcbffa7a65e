// Registration, drawing and notification helpers the standard controls share.
#pragma once

#include <string>

#include "platform/windows/messages/NotifyHeader.h"
#include "platform/windows/window/UserTypes.h"

constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_ADJUST = 0x2000;

// The outer then the inner border in the 3D colours; BF_MIDDLE fills the
// inside with the face colour, BF_ADJUST leaves the inside in `rect`.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

namespace vxctl {

// A global class of double-clicking windows with a standard cursor.
ATOM RegisterControlClass(LPCWSTR name, WNDPROC proc, LPCWSTR cursor, UINT style);
// WM_COMMAND to the parent with the control's id and `code`.
void NotifyParent(HWND control, WORD code);
// WM_NOTIFY to the parent with a bare NMHDR of `code`; the parent's answer.
LRESULT NotifyParentCode(HWND control, UINT code);
// WM_NOTIFY to the parent with the record that `header` begins, its header
// filled in for the control and `code`; the parent's answer.
LRESULT NotifyParentRecord(HWND control, UINT code, NMHDR& header);
// The brush the parent answers to WM_CTLCOLORxxx, which also sets the DC's
// colours; without an answer, `background` with `text` on it.
HBRUSH ParentColors(HWND control, HDC dc, UINT message, int background, int text);
// The font set by WM_SETFONT, or the system's dialog font for 0.
HFONT FontOrDefault(HFONT font);
// The device context a control paints into on WM_PAINT: the one handed in
// wParam (a parent that began painting already, so the update region is
// validated), else its own BeginPaint, ended when this goes.
class PaintDc final {
 public:
  PaintDc(HWND hwnd, WPARAM given);
  ~PaintDc();
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC Handle() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
  bool began_;
};
// Width of text in `font` (0 for the default).
int TextWidth(HFONT font, const std::u16string& text);
// Height of a text line in `font`.
int LineHeight(HFONT font);
std::u16string WindowText(HWND hwnd);
RECT Client(HWND hwnd);
// Copies text into a caller's buffer of `capacity` characters, cut to fit
// and ended with a NUL; nothing for no buffer.
void CopyText(const std::u16string& text, WCHAR* out, int capacity);
// Lower case, for matching without regard to case.
std::u16string Folded(std::u16string text);

}  // namespace vxctl
