/*
 * Shows a line of hint text in a small bordered pop-up that floats above other windows.
 * CalcHintRect measures the text, and the rectangle, moved to screen coordinates, goes to
 * ActivateHint, which stores the text as the caption for Paint to draw.
 */
#include "platform/vcl/forms/HintWindow.h"

#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

THintWindowClass HintWindowClass = [](TComponent* owner) { return new THintWindow(owner); };

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  SetVisible(false);
  SetParentColor(false);
  SetColor(clInfoBk);
  Font()->SetColor(clInfoText);
  Canvas()->Font()->Assign(Font());
}

void THintWindow::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // A window cannot be both child and pop-up, so the child bit goes before the pop-up bit is set.
  params.Style = (params.Style & ~DWORD(WS_CHILD)) | WS_POPUP | WS_BORDER;
  params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  params.WindowClass.style |= CS_SAVEBITS;
}

void THintWindow::CreateWnd() {
  TCustomControl::CreateWnd();
  SetPopUpKind(Handle(), PopUpKind::kHint);
}

RECT THintWindow::CalcHintRect(int maxWidth, const std::string& hint, void* data) {
  Canvas()->Font()->Assign(Font());
  SIZE size = Canvas()->TextExtent(hint);
  // The width limit applies before the padding: text 50 by 13 with maxWidth 40 gives 46 by 15.
  return {0, 0, std::min(size.cx, maxWidth) + 6, size.cy + 2};
}

void THintWindow::ActivateHint(RECT rect, const std::string& hint) {
  SetCaption(hint);
  SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  HWND window = Handle();
  SetWindowPos(window, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  Invalidate();
}

void THintWindow::ReleaseHandle() {
  // Only hides: the handle stays allocated, so a later ActivateHint can show the same window.
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

void THintWindow::Paint() {
  RECT rect = ClientRect();
  Canvas()->Font()->Assign(Font());
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(rect);
  Canvas()->Brush()->SetStyle(bsClear);
  DrawTextA(Canvas()->Handle(), Caption().c_str(), -1, &rect,
            DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}
