/*
 * Draws a grid of character cells and a pop-up that magnifies the selected one. A click or arrow
 * key becomes a character code that passes through MoveTo to SetSelChar, which repaints the old
 * and new cells and gives the pop-up its caption; OnChange follows. ShowPreview then places the
 * pop-up over the cell, and releasing the button, losing the focus or moving the map hides it. The
 * map's pixel size is derived from gridSize_ and the border settings, so their setters call
 * SetBounds again, and that ignores the size it is given.
 */
#include "editor/dialogs/symbols/CharMap.h"

#include <algorithm>

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/drawing/Selection.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/ControlMessages.h"

namespace vxedit {

namespace {

// How much each of the four shadow lines darkens the picture under it,
// going outward.
constexpr int kShadowSteps[] = {128, 88, 48, 8};
// Must equal the number of entries in kShadowSteps, which TCharPreview::Paint indexes up to this
// bound.
constexpr int kShadowWidth = 4;
// From the cell's corner to the pop-up's. With 16-pixel cells the 32-pixel box inside the shadow
// runs from -9 to 23 across and from -8 to 24 down, so its middle lies within a pixel of the
// cell's.
constexpr int kPreviewDX = -9;
constexpr int kPreviewDY = -8;

// Each channel stops at 0: 100 less 128 gives 0, where a plain subtraction would wrap round to a
// bright value in RGB.
COLORREF Darker(COLORREF color, int amount) {
  const auto channel = [amount](int value) { return value > amount ? value - amount : 0; };
  return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

// The byte goes to the ANSI text call, so the font selected into dc decides its glyph. Without
// DT_NOPREFIX code 38, the "&", would be taken as an underline mark and not drawn.
void DrawCharCentred(HDC dc, RECT box, BYTE code) {
  const char text[] = {char(code), 0};
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// ---- The preview

TCharPreview::TCharPreview(TComponent* owner) : TCustomControl(owner) {
  SetVisible(false);
  SetBounds(0, 0, kSize, kSize);
  SetColor(clRed);
  Font()->SetSize(16);
  Font()->SetColor(clWhite);
  SetCaption(" ");
}

// Replacing Style outright drops the child style: the pop-up is a top-level window that can reach
// past the map and its dialog, and its bounds are screen coordinates.
void TCharPreview::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Style = WS_POPUP;
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  params.WndParent = GetDesktopWindow();
  // Lets Windows keep the covered picture and put it back when the pop-up hides, sparing the
  // windows below a repaint.
  params.WindowClass.style |= CS_SAVEBITS;
  params.WinClassName = u"CHARMAPPREVIEW";
}

// The shadow is made by reading back the pixels already on the screen, so it depends on the
// background not being erased first. At 36 pixels the box ends at 32, and the four steps darken
// columns and rows 32 to 35.
void TCharPreview::Paint() {
  const HDC dc = Canvas()->Handle();
  const RECT box{0, 0, ClientWidth() - kShadowWidth, ClientHeight() - kShadowWidth};
  for (int step = 0; step < kShadowWidth; ++step) {
    const int x = box.right + step;
    const int y = box.bottom + step;
    for (int i = box.top + kShadowWidth; i <= y; ++i)
      SetPixel(dc, x, i, Darker(GetPixel(dc, x, i), kShadowSteps[step]));
    // Stops short of x because the column loop above has already darkened the corner pixel;
    // including it would darken it twice.
    for (int i = box.left + kShadowWidth; i < x; ++i)
      SetPixel(dc, i, y, Darker(GetPixel(dc, i, y), kShadowSteps[step]));
  }
  FillRectColor(dc, box, Color());
  Canvas()->SetFont(Font());
  SelectObject(dc, Font()->Handle());
  SetTextColor(dc, ColorToRGB(Font()->Color()));
  const std::string caption = Caption();
  DrawCharCentred(dc, box, caption.empty() ? ' ' : BYTE(caption[0]));
  const HBRUSH frame = CreateSolidBrush(IsDark(Color()) ? RGB(255, 255, 255) : RGB(0, 0, 0));
  // One pixel in from the box, so a rim of the fill colour stays outside the frame.
  const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  FrameRect(dc, &inner, frame);
  DeleteObject(frame);
}

void TCharPreview::Dispatch(::TMessage& message) {
  switch (message.Msg) {
    // Reports the background as erased but leaves it alone, as Paint needs the pixels below for
    // the shadow.
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    // The base stores the new text first; the repaint then shows the new character while the
    // pop-up stays up.
    case CM_TEXTCHANGED:
      TCustomControl::Dispatch(message);
      Invalidate();
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}

// ---- The map

TCharMap::TCharMap(TComponent* owner) : TCustomControl256(owner) {
  Font()->SetName("Wingdings");
  Font()->SetSize(10);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(Left(), Top(), 0, 0);
}

// Both sides together: two pixels each for the 3D edge, one each for the plain line.
int TCharMap::BorderWidth() const {
  if (borderStyle_ != bsSingle) return 0;
  return ctl3D_ ? 4 : 2;
}

void TCharMap::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  // Both border bits are cleared first, so whatever the base class set, at most one of them is on
  // at the end.
  params.Style &= ~DWORD(WS_BORDER);
  params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
  if (borderStyle_ != bsSingle) return;
  if (ctl3D_)
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

void TCharMap::SetBounds(int left, int top, int, int) {
  // The pop-up was placed from the map's old screen position and would be left behind.
  HidePreview();
  TCustomControl256::SetBounds(left, top, kColumns * gridSize_ + BorderWidth(),
                               kRows * gridSize_ + BorderWidth());
}

void TCharMap::SetGridSize(int size) {
  gridSize_ = std::clamp(size, 12, 24);
  SetBounds(Left(), Top(), 0, 0);
  Invalidate();
}

void TCharMap::SetBorderStyle(TBorderStyle style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  SetBounds(Left(), Top(), 0, 0);
  // The border bits are read in CreateParams, so an existing window has to be made again; one not
  // yet made picks them up when it is.
  if (HandleAllocated()) RecreateWnd();
}

void TCharMap::SetCtl3D(bool ctl3D) {
  if (ctl3D_ == ctl3D) return;
  ctl3D_ = ctl3D;
  SetBounds(Left(), Top(), 0, 0);
  if (HandleAllocated()) RecreateWnd();
}

// Needs a code of at least 32. Code 100 has index 68, which is column 12 of row 2, so at 16 pixels
// the cell is {192, 32, 208, 48}.
RECT TCharMap::CellRect(BYTE code) const {
  const int index = code - kFirstChar;
  const int x = (index % kColumns) * gridSize_;
  const int y = (index / kColumns) * gridSize_;
  return {x, y, x + gridSize_, y + gridSize_};
}

void TCharMap::InvalidateCell(BYTE code) {
  if (!HandleAllocated()) return;
  const RECT cell = CellRect(code);
  InvalidateRect(Handle(), &cell, FALSE);
}

void TCharMap::SetSelChar(BYTE code) {
  // A lower code would give a negative index. The upper end needs no test, as a BYTE stops at 255.
  if (code < kFirstChar) return;
  // Done while selChar_ still names the old cell, or its highlight would stay on the screen.
  InvalidateCell(selChar_);
  selChar_ = code;
  InvalidateCell(code);
  if (preview_ != nullptr) preview_->SetCaption(std::string(1, char(code)));
}

void TCharMap::SetSelColor(TColor color) {
  selColor_ = color;
  InvalidateCell(selChar_);
  if (preview_ != nullptr) preview_->SetColor(color);
}

void TCharMap::MoveTo(BYTE code) {
  // Choosing the selected character again reports nothing. Otherwise OnChange runs after the
  // change, so a handler reads the new SelChar.
  if (code == selChar_) return;
  SetSelChar(code);
  if (OnChange) OnChange(this);
}

void TCharMap::Paint() {
  const HDC dc = Canvas()->Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  {
    const TScopedPen lines(dc, ColorToRGB(ShadColor()));
    for (int column = 1; column < kColumns; ++column) {
      MoveToEx(dc, column * gridSize_, 0, nullptr);
      LineTo(dc, column * gridSize_, kRows * gridSize_);
    }
    for (int row = 1; row < kRows; ++row) {
      MoveToEx(dc, 0, row * gridSize_, nullptr);
      LineTo(dc, kColumns * gridSize_, row * gridSize_);
    }
  }
  Canvas()->SetFont(Font());
  SelectObject(dc, Font()->Handle());
  // The counter is an int because a BYTE could never pass 255 and the loop would not end.
  for (int code = kFirstChar; code <= kLastChar; ++code) PaintCell(dc, BYTE(code));
}

void TCharMap::PaintCell(HDC dc, BYTE code) {
  const RECT cell = CellRect(code);
  // Leaves out the left and top pixel, where the grid lines run; right and bottom are exclusive
  // and belong to the next cells.
  const RECT inside{cell.left + 1, cell.top + 1, cell.right, cell.bottom};
  const bool selected = code == selChar_;
  FillRectColor(dc, inside, selected ? selColor_ : Color());
  SetTextColor(dc, ColorToRGB(selected ? selFontColor_ : Font()->Color()));
  DrawCharCentred(dc, inside, code);
}

void TCharMap::DrawBorder() {
  if (!HandleAllocated() || borderStyle_ != bsSingle || !ctl3D_) return;
  DrawBorder3D(Handle(), PaletteHandle(), BackColor(), HighColor(), ShadColor());
}

void TCharMap::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl256::MouseDown(button, shift, x, y);
  SetFocus();
  // At 16 pixels a click at (83, 19) is column 5 of row 1, index 33, character 65.
  const int index = (y / gridSize_) * kColumns + x / gridSize_;
  // An x past the last column would count as a cell of the next row, so it is tested by itself. A
  // y past the last row gives an index of 224 or more, which the last test catches.
  if (x >= 0 && y >= 0 && x < kColumns * gridSize_ && index <= kLastChar - kFirstChar)
    MoveTo(BYTE(index + kFirstChar));
  ShowPreview();
}

void TCharMap::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  HidePreview();
  TCustomControl256::MouseUp(button, shift, x, y);
}

// Edges are tested on an int before each step, so the code cannot wrap. Left and right run on
// across row ends (60 goes left to 59), while up needs at least 60 and down at most 227.
void TCharMap::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl256::KeyDown(key, shift);
  const int code = selChar_;
  switch (key) {
    case VK_LEFT:
      if (code > kFirstChar) MoveTo(BYTE(code - 1));
      break;
    case VK_RIGHT:
      if (code < kLastChar) MoveTo(BYTE(code + 1));
      break;
    case VK_UP:
      if (code >= kFirstChar + kColumns) MoveTo(BYTE(code - kColumns));
      break;
    case VK_DOWN:
      if (code <= kLastChar - kColumns) MoveTo(BYTE(code + kColumns));
      break;
    default:
      break;
  }
  // Also reached by keys that move nothing, so pressing an arrow at an edge still shows the
  // character.
  ShowPreview();
}

void TCharMap::ShowPreview() {
  if (!HandleAllocated()) return;
  if (preview_ == nullptr) {
    preview_ = new TCharPreview(this);
    // Needed just once, since SetSelColor passes later colours on. The font and caption below are
    // copied at each showing because the map's font can change without the pop-up being told.
    preview_->SetColor(selColor_);
  }
  preview_->Font()->SetName(Font()->Name());
  preview_->Font()->SetStyle(Font()->Style());
  preview_->Font()->SetColor(selFontColor_);
  preview_->SetCaption(std::string(1, char(selChar_)));
  // Hidden before it moves, because its shadow is computed from the pixels under it and a visible
  // window could carry its old ones along.
  preview_->SetVisible(false);
  const RECT cell = CellRect(selChar_);
  const POINT at = ClientToScreen({cell.left + kPreviewDX, cell.top + kPreviewDY});
  preview_->SetBounds(at.x, at.y, TCharPreview::kSize, TCharPreview::kSize);
  preview_->SetVisible(true);
  // It never takes the mouse.
  preview_->SetEnabled(false);
}

void TCharMap::HidePreview() {
  if (preview_ != nullptr) preview_->SetVisible(false);
}

void TCharMap::Dispatch(::TMessage& message) {
  switch (message.Msg) {
    // Without this answer the dialog would use the arrow keys to move the focus to another
    // control.
    case WM_GETDLGCODE:
      message.Result = DLGC_WANTARROWS;
      return;
    case WM_KILLFOCUS:
    case WM_MOVE:
    case CM_VISIBLECHANGED:
      HidePreview();
      break;
    case WM_FONTCHANGE:
      if (preview_ != nullptr) {
        preview_->Font()->SetName(Font()->Name());
        preview_->Font()->SetStyle(Font()->Style());
      }
      break;
    // The default frame painting is skipped, so it cannot draw over the border in the map's own
    // colours.
    case WM_NCPAINT:
      message.Result = 1;
      DrawBorder();
      return;
    case WM_PAINT:
      TCustomControl256::Dispatch(message);
      DrawBorder();
      return;
    default:
      break;
  }
  TCustomControl256::Dispatch(message);
}

}  // namespace vxedit
