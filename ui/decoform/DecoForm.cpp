/*
 * Gives a popup window its own frame: the code picks the window styles, paints the border,
 * hit-tests it and runs the drag that resizes the window. CreateParams sets frameWidth_, which
 * both painting and hit-testing rely on. A drag lives in zone_, dragRect_ and outlineDrawn_:
 * StartSizing fills them, TrackSizing moves the outline, and EndSizing applies the rectangle and
 * returns zone_ to -1. Colours enter through Loaded or SetColors and are used by PaintFrame.
 * Dispatch ties this together by mapping window messages to these steps, mostly after the base
 * form has handled them.
 */
#include "ui/decoform/DecoForm.h"

#include <algorithm>

#include "controls/scheme/ColorManager.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/ScopedPen.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/resources/Cursors.h"

namespace {

// Side length in pixels of the square corner zones.
constexpr int kCorner = 16;
// Smallest width or height to drag to when the form's constraints give none.
constexpr int kDefaultMinimum = 100;
// Distance of the highlight and shadow colours from the form's colour, per component.
constexpr int kLighter = 30;

struct ZoneRect {
  int zone;
  RECT rect;
};

// Each component of rgb moved by delta, kept within 0 to 255.
COLORREF Shifted(COLORREF rgb, int delta) {
  // Without the clamp 250 + 30 would be 280, which RGB cuts to a byte as 24, turning a bright
  // colour dark.
  const auto move = [delta](int c) { return std::clamp(c + delta, 0, 255); };
  return RGB(move(GetRValue(rgb)), move(GetGValue(rgb)), move(GetBValue(rgb)));
}

// LineTo leaves out its end point, so the pixel at c is not drawn.
void Polyline3(HDC dc, COLORREF color, POINT a, POINT b, POINT c) {
  const TScopedPen pen(dc, color);
  MoveToEx(dc, a.x, a.y, nullptr);
  LineTo(dc, b.x, b.y);
  LineTo(dc, c.x, c.y);
}

// The point in window coordinates of the window under a screen point.
POINT WindowPoint(HWND window, LPARAM screenPoint) {
  // The coordinates are read as signed values, so monitors left of or above the primary one work.
  // A window at (100, 50) and a screen point (103, 60) give (3, 10).
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return {GET_X_LPARAM(screenPoint) - bounds.left, GET_Y_LPARAM(screenPoint) - bounds.top};
}

}  // namespace

// PtInRect excludes the right and bottom edges, so neighbouring zones do not overlap. In a 200 by
// 100 window with frame 3, (1, 50) lies in the left strip and gives 0, while (1, 5) lies in the
// corner square and gives 1. In a window narrower or lower than two corners the squares overlap,
// and the first match in the table wins.
int DecoSizingZone(POINT p, SIZE window, int frame) {
  const int w = window.cx;
  const int h = window.cy;
  const ZoneRect zones[] = {
      {0, {0, kCorner, frame, h - kCorner}},         {1, {0, 0, kCorner, kCorner}},
      {2, {kCorner, 0, w - kCorner, frame}},         {3, {w - kCorner, 0, w, kCorner}},
      {4, {w - frame + 1, kCorner, w, h - kCorner}}, {5, {w - kCorner, h - kCorner, w, h}},
      {6, {kCorner, h - frame + 1, w - kCorner, h}}, {7, {0, h - kCorner, kCorner, h}},
  };
  for (const ZoneRect& z : zones)
    if (PtInRect(&z.rect, p)) return z.zone;
  return -1;
}

LPCWSTR DecoZoneCursor(int zone) {
  static const LPCWSTR kCursors[] = {IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW,
                                     IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW};
  // The range check also takes the -1 that DecoSizingZone returns for "no zone".
  return zone >= 0 && zone < 8 ? kCursors[zone] : IDC_ARROW;
}

// The caption bar is created in the initialiser list, so it already exists if a setter in the body
// reaches Dispatch, whose CM_TEXTCHANGED case uses it. The form owns it, which also puts it among
// the components that SetColors informs.
TDecoForm::TDecoForm(TComponent* owner) : TForm(owner), decoCaption_(new TCaptionWnd(this)) {
  SetClientWidth(538);
  SetClientHeight(347);
  SetCaption("DecoForm");
  SetColor(clBtnFace);
  Font()->SetHeight(-11);
  Font()->SetName("MS Sans Serif");
  decoCaption_->SetParent(this);
  decoCaption_->SetBounds(0, 0, 538, 22);
  decoCaption_->Font()->SetColor(clCaptionText);
  decoCaption_->Font()->SetHeight(-11);
  decoCaption_->Font()->SetName("Arial");
  decoCaption_->Font()->SetStyle(TFontStyles{fsBold});
  decoCaption_->SetCaption("DecoCaption");
}

// ColorToRGB comes first because a system colour has no components to shift. A form colour of
// (192, 192, 192) gives a highlight of (222, 222, 222) and a shadow of (162, 162, 162). A flat
// form gets a black frame instead, and without a palette object palette_ stays as it was.
void TDecoForm::Loaded() {
  if (ctl3D_ && BorderStyle() != bsNone) {
    backColor_ = Color();
    const COLORREF rgb = ColorToRGB(Color());
    highColor_ = TColor(Shifted(rgb, kLighter));
    shadColor_ = TColor(Shifted(rgb, -kLighter));
  } else {
    backColor_ = clBlack;
  }
  if (TPaletteObj* palette = FindPaletteObj()) palette_ = palette->Handle();
}

// CreateParams and FramedSize both take their styles from here. They must agree, or a client size
// set before the window exists would not match the real one.
void TDecoForm::FrameStyles(DWORD& style, DWORD& exStyle) const {
  style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  exStyle = 0;
  // Without a border the form has no frame at all.
  if (BorderStyle() == bsNone) return;
  style |= WS_BORDER;
  exStyle = WS_EX_DLGMODALFRAME;
  if (BorderStyle() == bsToolWindow || BorderStyle() == bsSizeToolWin) exStyle |= WS_EX_TOOLWINDOW;
}

void TDecoForm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  DWORD style = 0, exStyle = 0;
  FrameStyles(style, exStyle);
  // Visibility and the disabled state are all that is kept of the base form's style, so its
  // caption and sizing border bits are dropped.
  params.Style = (params.Style & (WS_VISIBLE | WS_DISABLED)) | style;
  params.ExStyle = exStyle;
  frameWidth_ = BorderStyle() == bsNone ? 0 : GetSystemMetrics(SM_CXDLGFRAME);
}

SIZE TDecoForm::FramedSize(SIZE client) const {
  DWORD style = 0, exStyle = 0;
  FrameStyles(style, exStyle);
  RECT r{0, 0, client.cx, client.cy};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return {r.right - r.left, r.bottom - r.top};
}

RECT TDecoForm::ClientRect() const {
  if (HandleAllocated()) return TForm::ClientRect();
  const SIZE frame = FramedSize({0, 0});
  // A window smaller than its frame yields an empty client area, not a negative one.
  return {0, 0, std::max(0, int(Width() - frame.cx)), std::max(0, int(Height() - frame.cy))};
}

void TDecoForm::SetClientWidth(int width) {
  if (HandleAllocated()) {
    TForm::SetClientWidth(width);
  } else {
    // Width and height are framed independently, so the other dimension can be passed as 0.
    SetWidth(FramedSize({width, 0}).cx);
  }
}

void TDecoForm::SetClientHeight(int height) {
  if (HandleAllocated()) {
    TForm::SetClientHeight(height);
  } else {
    SetHeight(FramedSize({0, height}).cy);
  }
}

// The fields are stored before the scheme is sent, so a component that asks for the palette while
// handling it gets the new one. The gradient colours sent along are the form's own.
void TDecoForm::SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
  palette_ = palette;
  backColor_ = back;
  highColor_ = high;
  shadColor_ = shad;
  TColorScheme scheme{palette, back, high, shad, gradientColor1_, gradientColor2_};
  for (int i = 0; i < ComponentCount(); ++i) SendColorScheme(Components(i), scheme);
  SetColor(back);
}

TPaletteObj* TDecoForm::FindPaletteObj() const {
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto palette = dynamic_cast<TPaletteObj*>(Components(i))) return palette;
  return nullptr;
}

bool TDecoForm::Sizeable() const { return BorderStyle() == bsSizeable || BorderStyle() == bsSizeToolWin; }

TPaletteSelection TDecoForm::RealizeOn(HDC dc) const {
  return TPaletteSelection(dc, palette_, backgroundPalette_, TRealize::Yes, TRUE);
}

void TDecoForm::PaintFrame() {
  if (!HandleAllocated() || BorderStyle() == bsNone) return;
  // The window DC covers the frame as well, with its origin at the window's top-left corner, not
  // the client area's.
  const HDC dc = GetWindowDC(Handle());
  {
    // The inner scope ends before ReleaseDC, so the previous palette is back in the DC when it is
    // released.
    const TPaletteSelection selectedPalette = RealizeOn(dc);
    RECT ring{0, 0, Width(), Height()};
    // One-pixel rings from the outside in. With a frame of 3 they lie 0, 1 and 2 pixels from the
    // edge; the 3-D lines come later because the rings would paint over them.
    for (int i = 0; i < frameWidth_; ++i) {
      DrawEdgeLines(dc, ring, backColor_, backColor_);
      InflateRect(&ring, -1, -1);
    }
    if (ctl3D_) {
      const LONG l = 0, t = 0, r = Width(), b = Height();
      Polyline3(dc, ColorToRGB(highColor_), {l + 1, b - 1}, {l + 1, t + 1}, {r - 2, t + 1});
      Polyline3(dc, ColorToRGB(shadColor_), {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1});
      Polyline3(dc, RGB(0, 0, 0), {l, b - 1}, {r - 1, b - 1}, {r - 1, t});
    }
  }
  ReleaseDC(Handle(), dc);
}

void TDecoForm::StartSizing(LPARAM screenPoint) {
  if (!Sizeable()) return;
  const int zone = DecoSizingZone(WindowPoint(Handle(), screenPoint), {Width(), Height()}, frameWidth_);
  if (zone < 0) return;
  zone_ = zone;
  GetWindowRect(Handle(), &dragRect_);
  outlineDrawn_ = false;
  // With the capture, moves arrive as WM_MOUSEMOVE even when the pointer leaves the window.
  SetCapture(Handle());
}

void TDecoForm::TrackSizing(POINT screen) {
  const int minWidth = Constraints()->MinWidth() > 0 ? Constraints()->MinWidth() : kDefaultMinimum;
  const int minHeight = Constraints()->MinHeight() > 0 ? Constraints()->MinHeight() : kDefaultMinimum;
  // Drawing the same XOR outline twice restores the screen, so the old one must be removed before
  // dragRect_ changes.
  if (outlineDrawn_) DrawXorOutline(dragRect_);
  RECT& r = dragRect_;
  const auto moves = [this](std::initializer_list<int> zones) {
    return std::find(zones.begin(), zones.end(), zone_) != zones.end();
  };
  // A corner zone appears in two lists and moves both of its edges, each checked separately. With
  // the right edge at 400 and a minimum of 100, x = 250 moves the left edge, while x = 350 would
  // leave 50 and is ignored.
  if (moves({0, 1, 7}) && r.right - screen.x > minWidth) r.left = screen.x;
  if (moves({1, 2, 3}) && r.bottom - screen.y > minHeight) r.top = screen.y;
  if (moves({3, 4, 5}) && screen.x - r.left > minWidth) r.right = screen.x;
  if (moves({5, 6, 7}) && screen.y - r.top > minHeight) r.bottom = screen.y;
  DrawXorOutline(dragRect_);
  outlineDrawn_ = true;
  if (GetCapture() != Handle()) SetCapture(Handle());
}

// The outline is removed before the window moves, while the screen under it is unchanged. A click
// without a move has drawn none and sets the old bounds again.
void TDecoForm::EndSizing() {
  if (outlineDrawn_) DrawXorOutline(dragRect_);
  outlineDrawn_ = false;
  SetBounds(dragRect_.left, dragRect_.top, dragRect_.right - dragRect_.left,
            dragRect_.bottom - dragRect_.top);
  ReleaseCapture();
  zone_ = -1;
}

void TDecoForm::Dispatch(TMessage& message) {
  switch (message.Msg) {
    // Not passed to the base form, so the system does not draw its standard frame over this one.
    case WM_NCPAINT:
      PaintFrame();
      message.Result = 0;
      return;
    case WM_PAINT:
      TForm::Dispatch(message);
      PaintFrame();
      return;
    case WM_SIZE:
      TForm::Dispatch(message);
      PaintFrame();
      return;
    case WM_ERASEBKGND: {
      const HDC dc = HDC(message.WParam);
      const TPaletteSelection selectedPalette = RealizeOn(dc);
      FillRectColor(dc, ClientRect(), Color());
      // Tells Windows that the background is erased.
      message.Result = 1;
      return;
    }
    case WM_NCMOUSEMOVE:
      TForm::Dispatch(message);
      if (Sizeable()) {
        const int zone =
            DecoSizingZone(WindowPoint(Handle(), message.LParam), {Width(), Height()}, frameWidth_);
        // Set after the base handling, which could otherwise replace the cursor.
        if (zone >= 0) SetCursor(LoadCursorW(0, DecoZoneCursor(zone)));
      }
      return;
    case WM_NCLBUTTONDOWN:
      TForm::Dispatch(message);
      StartSizing(message.LParam);
      return;
    case WM_MOUSEMOVE:
      // Without a drag the message goes on to the base form at the end.
      if (zone_ < 0) break;
      // dragRect_ is in screen coordinates, but this message carries client ones.
      TrackSizing(ClientToScreen({GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)}));
      return;
    case WM_LBUTTONUP:
      if (zone_ < 0) break;
      EndSizing();
      return;
    case WM_NCLBUTTONUP:
      TForm::Dispatch(message);
      if (GetCapture() == Handle()) ReleaseCapture();
      zone_ = -1;
      return;
    case WM_GETMINMAXINFO: {
      const int frame = GetSystemMetrics(SM_CXDLGFRAME);
      auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
      // On a 1920 by 1080 screen with frame 3 and caption height 22 this gives 1926 by 1108.
      info->ptMaxSize = {GetSystemMetrics(SM_CXSCREEN) + 2 * frame,
                         GetSystemMetrics(SM_CYSCREEN) + GetSystemMetrics(SM_CYCAPTION) + 2 * frame};
      break;
    }
    case WM_SYSCHAR:
      TForm::Dispatch(message);
      // Alt+Space arrives here as a space. The window has no system caption, so the caption bar
      // shows the menu.
      if (message.WParam == ' ') decoCaption_->ShowSysMenu();
      return;
    case WM_ACTIVATE:
      TForm::Dispatch(message);
      decoCaption_->Invalidate();
      return;
    case CM_TEXTCHANGED:
      TForm::Dispatch(message);
      decoCaption_->SetCaption(Caption());
      decoCaption_->Invalidate();
      return;
    case CM_SETCOLORSCHEME: {
      // The scheme belongs to the sender; SetColors copies what it needs, leaving the gradient
      // colours aside.
      const auto& scheme = *reinterpret_cast<const TColorScheme*>(message.LParam);
      SetColors(scheme.Palette, scheme.BackColor, scheme.HighColor, scheme.ShadColor);
      return;
    }
    case CM_GETPALETTEHANDLE:
      message.Result = LRESULT(palette_);
      return;
    default:
      break;
  }
  TForm::Dispatch(message);
}
