/*
 * Draws a panel with bevels on chosen edges and a gradient, and passes its colours to the tool
 * boxes on it. New edges or a new gradient only repaint, while switching the tool window setting
 * rebuilds the window, because CreateParams reads it. Such a panel is created on the desktop, and
 * Loaded then takes it from its parent without moving it on the screen. At design time it stays an
 * ordinary panel.
 */
#include "controls/tools/AdvPanel.h"

#include <algorithm>

#include "controls/style/StylePainter.h"
#include "controls/tools/AdvToolBox.h"
#include "foundation/drawing/Selection.h"
#include "platform/modules/SystemVersion.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/Frame3D.h"

TAdvPanel::TAdvPanel(TComponent* owner) : TPaletteAware<TPanel>(owner) {}

void TAdvPanel::SetEdges(TPanelEdges edges) {
  if (edges_ == edges) return;
  edges_ = edges;
  Invalidate();
}

void TAdvPanel::SetGradient(int gradient) {
  // Limited before it is narrowed to a byte; otherwise 256 would wrap round to 0.
  const BYTE value = BYTE(std::clamp(gradient, 0, 8));
  if (gradient_ == value) return;
  gradient_ = value;
  Invalidate();
}

void TAdvPanel::SetToolWin(bool toolWin) {
  if (toolWin_ == toolWin) return;
  toolWin_ = toolWin;
  RecreateWnd();
}

void TAdvPanel::CreateParams(TCreateParams& params) {
  TPaletteAware<TPanel>::CreateParams(params);
  if (!toolWin_ || ComponentState().Contains(csDesigning)) return;
  params.WindowClass.style |= CS_SAVEBITS;
  if (WinVersionAtLeast(5, 1)) params.WindowClass.style |= CS_DROPSHADOW;
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  params.WndParent = GetDesktopWindow();
  params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  params.WinClassName = u"ZKPopupPanel";
}

void TAdvPanel::Loaded() {
  TPaletteAware<TPanel>::Loaded();
  if (!toolWin_ || ComponentState().Contains(csDesigning) || Parent() == nullptr) return;
  // Must be worked out while the panel still has its parent, since Left and Top are relative to
  // it.
  const POINT screen = Parent()->ClientToScreen({Left(), Top()});
  SetParent(nullptr);
  SetParentWindow(GetDesktopWindow());
  SetBounds(screen.x, screen.y, Width(), Height());
  SetWindowPos(Handle(), HWND_TOPMOST, screen.x, screen.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void TAdvPanel::PassColorsOn() {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto box = dynamic_cast<TAdvToolBox*>(Controls(i)))
      box->SetColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TAdvPanel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Tells Windows that erasing is done, which leaves the background to Paint.
      message.Result = 1;
      return;
    case CM_COLORCHANGED:
      SetColor(BackColor());
      PassColorsOn();
      break;
    default:
      break;
  }
  TPaletteAware<TPanel>::Dispatch(message);
}

void TAdvPanel::Paint() {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  const int bevel = BevelWidth();
  RECT rect{0, 0, Width(), Height()};
  // An edge that is not wanted is pushed out by the bevel's width, so its bevel falls outside the
  // window and is cut off.
  if (!edges_.Contains(peTop)) rect.top -= bevel;
  if (!edges_.Contains(peBottom)) rect.bottom += bevel;
  if (!edges_.Contains(peLeft)) rect.left -= bevel;
  if (!edges_.Contains(peRight)) rect.right += bevel;
  auto drawBevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    const bool lowered = cut == bvLowered;
    Frame3D(canvas, rect, lowered ? ShadColor() : HighColor(), lowered ? HighColor() : ShadColor(), bevel);
  };
  drawBevel(BevelOuter());
  // Each frame shrinks rect, so the border lies inside the outer bevel, and the gradient and
  // caption get what is left.
  Frame3D(canvas, rect, Color(), Color(), BorderWidth());
  drawBevel(BevelInner());
  canvas->Brush()->SetColor(BackColor());
  canvas->Font()->Assign(Font());
  if (OnPaint) {
    OnPaint(this);
  } else {
    PaintGradient(canvas->Handle(), canvas->Brush()->Handle(), BackColor(), HighColor(), ShadColor(), rect,
                  gradient_);
    if (!Caption().empty()) {
      // The order follows the values of Alignment(): left, right, centre.
      static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
      canvas->Brush()->SetStyle(bsClear);
      const std::string text = Caption();
      DrawTextA(canvas->Handle(), text.c_str(), int(text.size()), &rect,
                DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | kAlign[Alignment()]);
    }
  }
}
