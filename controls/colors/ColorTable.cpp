/*
 * Fills a table with 16 or 256 colours, derives the control's size from it and turns mouse
 * messages into a hot mark and then a choice. Dispatch feeds MouseMoved, ButtonDown and ButtonUp;
 * a chosen cell or recent colour ends in Commit, which raises Click on an embedded table, or hands
 * the colour to control_ and closes the pop-up. A non-null control_ is what makes a table a
 * pop-up. Hot marks are drawn straight onto the window between paints, and Paint repeats them from
 * hotCell_ and hotBox_.
 */
#include "controls/colors/ColorTable.h"

#include <algorithm>

#include "controls/colors/ColorControl.h"
#include "controls/colors/ColorDialog.h"
#include "controls/scheme/ColorScheme.h"
#include "controls/scheme/PaletteMessages.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/ColorGradients.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/forms/Application.h"
#include "platform/windows/WinUser.h"

const std::array<COLORREF, 16> kStandardColors = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// clang-format off
const std::array<COLORREF, 256> kTrueColorTable = {
    0xC10000, 0xFE3000, 0xFF6C00, 0xFF8B00, 0xFFA800, 0xFFE900, 0xFFFF00, 0xFFFF00, 0xFFE200, 0xFFA200, 0xFF8500, 0xFF6800, 0xFE2F00, 0xC10000, 0xC10000, 0xFD2900,
    0xFF6100, 0xFF7D00, 0xFF9800, 0xFFD500, 0xFFFF00, 0xFFFF00, 0xFFC500, 0xFF8900, 0xFF6F00, 0xFF5400, 0xFD1E00, 0xC10000, 0xC10000, 0xFD0000, 0xFF3E00, 0xFF5A00,
    0xFF7400, 0xFFB038, 0xFFEEE4, 0xFFD0FF, 0xFF90E0, 0xFF4E59, 0xFF0000, 0xFD0000, 0xC10000, 0xC00000, 0xFC004D, 0xFF009C, 0xFF00E3, 0xFF4AFF, 0xFF9CFF, 0xFF66FF,
    0xFF00FF, 0xFF00FF, 0xFF00D0, 0xFC0086, 0xC00030, 0x5E0077, 0x9000BA, 0xC700FF, 0xFF00FF, 0xFF00FF, 0xFF67FF, 0xFF9DFF, 0xFF58FF, 0xFF00FF, 0xC800DC, 0x91009A,
    0x5F005E, 0x600026, 0x92005A, 0xC92793, 0xFF60CF, 0xFF97FF, 0xFFD0FF, 0xFFEFE9, 0xFFB5AC, 0xFF8071, 0xCA4F31, 0x932200, 0x600000, 0x600000, 0x933300, 0xCB6100,
    0xFF9300, 0xFFCA00, 0xFFFF00, 0xFFFF00, 0xFFD900, 0xFFA100, 0xCB6C00, 0x933B00, 0x600000, 0x600000, 0x933F00, 0xCB7200, 0xFFAA00, 0xFFE600, 0xFFFF00, 0xFFFF00,
    0xFFED00, 0xFFB000, 0xCC7500, 0x933F00, 0x600000, 0x0A0000, 0x374400, 0x637A00, 0x95B400, 0xCCF100, 0xFFFF00, 0xFFFF00, 0xCBEA00, 0x94AF00, 0x637600, 0x374300,
    0x0A0000, 0x0A0000, 0x374000, 0x627000, 0x93A500, 0xCADE00, 0xFFFF00, 0xFFFFC6, 0xC8CF8E, 0x929859, 0x616628, 0x363A00, 0x0A0000, 0x0A0027, 0x342C4D, 0x5F557D,
    0x9086B3, 0xC6BBEC, 0xFFF4FF, 0xFED7FF, 0xC49EFF, 0x8E68F6, 0x5D34B7, 0x33007B, 0x000047, 0x00006D, 0x2E00AE, 0x5A00F3, 0x8A00FF, 0xC065FF, 0xFAA6FF, 0xF876FF,
    0xBE00FF, 0x8800FF, 0x5700FF, 0x2B00CA, 0x000083, 0x000083, 0x0000CD, 0x0000FF, 0x0000FF, 0x1900FF, 0x647DFF, 0x6BABFF, 0x2C6BFF, 0x0000FF, 0x0000F9, 0x0000B1,
    0x00006E, 0x000047, 0x00007F, 0x0037BF, 0x006BFF, 0x3CA1FF, 0x74DBFF, 0x7BF7FF, 0x46BDFF, 0x0088C5, 0x00578A, 0x002C54, 0x000028, 0x000000, 0x003A1A, 0x00674A,
    0x129A7D, 0x4CD1B5, 0x80FFF0, 0x84FF69, 0x51E000, 0x1FA700, 0x007100, 0x004100, 0x000000, 0x000000, 0x004400, 0x007800, 0x25B000, 0x55EC00, 0x87FF00, 0x89FF00,
    0x57F300, 0x29B500, 0x007B00, 0x004500, 0x000000, 0x000000, 0x004500, 0x007B00, 0x00B600, 0x00F400, 0x00FF00, 0x00FF00, 0x00ED00, 0x00B000, 0x007800, 0x004400,
    0x000000, 0x000000, 0x004100, 0x007100, 0x00A700, 0x00E13C, 0x00FF8B, 0x00FFFF, 0x00D2BE, 0x009A82, 0x00674C, 0x003A1A, 0x000000, 0x000028, 0x002C54, 0x00578A,
    0x0088C8, 0x00BEFF, 0x00F8FF, 0x00DCFF, 0x00A2FF, 0x006CFF, 0x0037C0, 0x00007F, 0x000047, 0x00006E, 0x0000B1, 0x0000FA, 0x000AFF, 0x006CFF, 0x00ADFF, 0x0080FF,
    0x0000FF, 0x0000FF, 0x0000FF, 0x0000CD, 0x000083, 0x000000, 0x212223, 0x343434, 0x494949, 0x5F5E5E, 0x777777, 0x8F8F8F, 0xABAAAB, 0xC5C5C5, 0xE2E2E2, 0xFFFFFF,
};
// clang-format on

namespace {

// Lies clear of the recent boxes 0 to 7, so one int can name either kind of box and -1 still means
// none.
constexpr int kMoreBox = 255;
constexpr int kMoresRow = 20;
constexpr UINT CM_CLOSEPOPUP = CM_BASE + 0x150;

void StoreEntries(const PALETTEENTRY* entries, UINT count, std::array<COLORREF, 256>& cells) {
  for (UINT i = 0; i < std::min<UINT>(count, 256); ++i)
    cells[i] = RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
}

// The 256 entries of palette, or false when it does not yield them.
bool ReadPalette(HPALETTE palette, std::array<COLORREF, 256>& cells) {
  // A palette that yields fewer than 256 entries is refused as a whole and leaves cells untouched,
  // so the caller can fall back to the system palette.
  PALETTEENTRY entries[256]{};
  if (palette == 0 || GetPaletteEntries(palette, 0, 256, entries) != 256) return false;
  StoreEntries(entries, 256, cells);
  return true;
}

// When the screen yields fewer than 256 entries, the cells beyond count keep the zero that
// BuildCells gave them.
void ReadSystemPalette(std::array<COLORREF, 256>& cells) {
  PALETTEENTRY entries[256]{};
  const HDC screen = GetDC(0);
  const UINT count = GetSystemPaletteEntries(screen, 0, 256, entries);
  ReleaseDC(0, screen);
  StoreEntries(entries, count, cells);
}

void FrameRectColor(HDC dc, const RECT& rect, TColor color) { DrawEdgeLines(dc, rect, color, color); }

}  // namespace

// recent_ starts as a copy of the module's list; colours picked here later go into the copy, not
// into the module's list. BuildCells also gives the control its first size.
TColorTable::TColorTable(TComponent* owner) : TCustomControl256(owner), recent_(ModuleRecentColors()) {
  Font()->SetSize(8);
  Font()->SetStyle(TFontStyles{fsBold});
  BuildCells();
}

TColorTable* TColorTable::CreatePopup(TComponent* owner, TColorControl* control) {
  auto table = new TColorTable(owner);
  table->SetControlStyle(table->ControlStyle().Exclude(csCaptureMouse).Exclude(csClickEvents));
  // Must be set before the window handle is created, because CreateParams and CreateWnd read it to
  // choose between a child window and a pop-up.
  table->control_ = control;
  return table;
}

// A pop-up lets go of the mouse and then reports its end to the control, whichever way it came to
// be destroyed, so that the control can drop its pointer.
TColorTable::~TColorTable() {
  if (control_ == nullptr) return;
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  control_->PopupGone(this);
}

void TColorTable::CreateParams(TCreateParams& params) {
  TCustomControl256::CreateParams(params);
  if (control_ == nullptr) return;
  params.WinClassName = u"ZKCOLORCONTROL";
  params.WindowClass.style |= CS_SAVEBITS;
  params.WndParent = 0;
  // With no parent and WS_POPUP in place of WS_CHILD, the table is a top-level window and is not
  // clipped to the form it drops from.
  params.Style = (params.Style & ~DWORD(WS_CHILD)) | WS_POPUP;
  params.ExStyle = WS_EX_TOOLWINDOW;
}

void TColorTable::CreateWnd() {
  TCustomControl256::CreateWnd();
  if (control_ == nullptr) return;
  SetPopUpKind(Handle(), PopUpKind::kDropDown);
  // Holding the mouse from the start lets a press outside the table arrive at ButtonDown, which
  // closes the pop-up.
  SetCapture(Handle());
}

void TColorTable::SetColorStyle(TColorStyle style) {
  if (colorStyle_ == style) return;
  colorStyle_ = style;
  BuildCells();
  Invalidate();
}

void TColorTable::SetBevel(TBevelCut bevel) {
  if (bevel_ == bevel) return;
  bevel_ = bevel;
  Invalidate();
}

void TColorTable::SetMoresVisible(bool visible) {
  if (moresVisible_ == visible) return;
  moresVisible_ = visible;
  Resize();
}

void TColorTable::SetCellSize(int size) {
  if (cellSize_ == size) return;
  cellSize_ = size;
  Resize();
}

void TColorTable::SetPaletteStyle(HPALETTE palette, TColorStyle style) {
  // The three scheme colours are passed back unchanged; only the palette is new. The cells are
  // rebuilt even when the style stays the same, as their colours may come from that palette.
  StoreColors(palette, BackColor(), HighColor(), ShadColor());
  colorStyle_ = style;
  BuildCells();
  Invalidate();
}

void TColorTable::SetPaletteHandle(HPALETTE palette) {
  TCustomControl256::SetPaletteHandle(palette);
  // Only the 256-colour table takes its cells from the palette; the other two are fixed and just
  // need repainting.
  if (effective_ == cts_256Color) BuildCells();
  Invalidate();
}

void TColorTable::PaletteObjectChanged() {
  if (effective_ == cts_256Color) BuildCells();
  Invalidate();
}

// Resolves cts_Auto by screen depth: 4 bits give the 16 colours, 8 bits the palette, and anything
// else, such as 32, the fixed spectrum. effective_ holds the result while colorStyle_ keeps what
// was asked for. Resize comes last because the size depends on cellCount_.
void TColorTable::BuildCells() {
  effective_ = colorStyle_;
  if (effective_ == cts_Auto) {
    const int bits = ScreenBitsPerPixel();
    effective_ = bits == 4 ? cts_16Color : bits == 8 ? cts_256Color : cts_TrueColor;
  }
  cells_.fill(0);
  if (effective_ == cts_16Color) {
    cellCount_ = 16;
    std::copy(kStandardColors.begin(), kStandardColors.end(), cells_.begin());
  } else if (effective_ == cts_256Color) {
    cellCount_ = 256;
    if (!ReadPalette(PaletteHandle(), cells_)) ReadSystemPalette(cells_);
  } else {
    cellCount_ = 256;
    cells_ = kTrueColorTable;
  }
  Resize();
}

SIZE TColorTable::FormulaSize() const {
  // The 11 pixels are the 5-pixel borders on both sides plus one closing grid line. With cells of
  // 10, 16 colours take 171 by 21 and 256 take 171 by 171; the bottom row adds 20 to the height.
  return {16 * cellSize_ + 11, Rows() * cellSize_ + 11 + (moresVisible_ ? kMoresRow : 0)};
}

void TColorTable::Resize() {
  const SIZE size = FormulaSize();
  SetBounds(Left(), Top(), size.cx, size.cy);
}

// The rectangle is one pixel smaller than the cell pitch, which leaves the grid line free. With
// cells of 10, index 17 is column 1, row 1 and gives 16, 16, 25, 25; the next column starts at 26.
RECT TColorTable::CellRect(int index) const {
  const int column = index % 16;
  const int row = index / 16;
  return {6 + column * cellSize_, 6 + row * cellSize_, 5 + (column + 1) * cellSize_,
          5 + (row + 1) * cellSize_};
}

RECT TColorTable::CellArea() const { return {5, 5, 5 + 16 * cellSize_, 5 + Rows() * cellSize_}; }

int TColorTable::CellAt(POINT p) const {
  const RECT area = CellArea();
  if (!PtInRect(&area, p)) return -1;
  // Grid lines count as part of a cell, so there are no dead pixels between cells. With cells of
  // 10, the point (27, 16) gives row 1, column 2 and so cell 18. A cell size of 0 makes the area
  // empty, and the division is not reached.
  return ((p.y - 5) / cellSize_) * 16 + (p.x - 5) / cellSize_;
}

// Boxes are 12 pixels square at a pitch of 16 and are placed from the bottom edge, so they don't
// depend on the number of cell rows.
RECT TColorTable::RecentBox(int k) const {
  const int h = ClientHeight();
  return {6 + 16 * k, h - 19, 18 + 16 * k, h - 7};
}

RECT TColorTable::MoreButton() const {
  const int w = ClientWidth();
  const int h = ClientHeight();
  return {w - 20, h - 19, w - 6, h - 5};
}

int TColorTable::BoxAt(POINT p) const {
  // Only boxes that hold a colour can be hit; the empty places after them count as background.
  for (int k = 0; k < recent_.Count(); ++k) {
    const RECT box = RecentBox(k);
    if (PtInRect(&box, p)) return k;
  }
  const RECT more = MoreButton();
  return PtInRect(&more, p) ? kMoreBox : -1;
}

RECT TColorTable::HotBoxRect(int box) const {
  if (box == kMoreBox) return MoreButton();
  RECT rect = RecentBox(box);
  // The hot frame lies in the gap around the box, so it can be wiped with the background colour
  // without touching the swatch. Frames of neighbours meet but don't overlap: box 0 ends at 20,
  // where box 1 begins.
  InflateRect(&rect, 2, 2);
  return rect;
}

// Each bevel style uses up 2 pixels, the margin 2 more and the sunken frame 1, which adds up to
// the 5-pixel offset that CellArea and CellRect count on. Changing one of these widths means
// changing those methods and FormulaSize too.
void TColorTable::Paint() {
  const HDC dc = Canvas()->Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  RECT r = ClientRect();
  FillRectColor(dc, r, BackColor());
  if (bevel_ == bvLowered) {
    DrawFrame3D(dc, r, ShadColor(), HighColor());
    InflateRect(&r, -1, -1);
    DrawFrame3D(dc, r, clBlack, BackColor());
    InflateRect(&r, -1, -1);
  } else if (bevel_ == bvRaised) {
    DrawFrame3D(dc, r, BackColor(), clBlack);
    InflateRect(&r, -1, -1);
    DrawFrame3D(dc, r, HighColor(), ShadColor());
    InflateRect(&r, -1, -1);
  } else {
    InflateRect(&r, -2, -2);
  }
  InflateRect(&r, -2, -2);
  if (moresVisible_) r.bottom -= kMoresRow;
  DrawFrame3D(dc, r, ShadColor(), HighColor());
  InflateRect(&r, -1, -1);
  // The white shows through between the cells as the grid lines, and DrawHotCell relies on that
  // colour to remove its mark.
  FillRectColor(dc, r, clWhite);
  for (int i = 0; i < cellCount_; ++i) FillRectColor(dc, CellRect(i), TColor(cells_[std::size_t(i)]));
  if (moresVisible_) DrawBottomRow(dc);
  // Hot marks go on last, since the cells and the bottom row would paint over them.
  if (hotCell_ >= 0) DrawHotCell(dc, hotCell_, true);
  if (hotBox_ >= 0) DrawHotBox(dc, hotBox_, true);
}

void TColorTable::DrawBottomRow(HDC dc) {
  // The outline contrasts with the background: white on a dark one, black otherwise.
  const TColor pen = ColorLuminance(BackColor()) < DarkColorLevel ? clWhite : clBlack;
  for (int k = 0; k < recent_.Count(); ++k) {
    const RECT box = RecentBox(k);
    FillRectColor(dc, box, TColor(recent_.Color(k)));
    FrameRectColor(dc, box, pen);
  }
  const RECT more = MoreButton();
  VerticalGradient(dc, ColorToRGB(BackColor()), ColorToRGB(HighColor()), ColorToRGB(ShadColor()), more.left,
                   more.top, more.right, more.bottom, 5);
  DrawFrame3D(dc, more, HighColor(), ShadColor());
  RECT text = more;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Font()->Color()));
  const TSelection font(dc, Font()->Handle());
  DrawTextA(dc, "...", 3, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The frame runs along the grid lines around the cell, so drawing it in white puts the grid back
// without repainting the cell.
void TColorTable::DrawHotCell(HDC dc, int cell, bool hot) {
  RECT rect = CellRect(cell);
  InflateRect(&rect, 1, 1);
  FrameRectColor(dc, rect, hot ? clBlack : clWhite);
}

void TColorTable::DrawHotBox(HDC dc, int box, bool hot) {
  const RECT rect = HotBoxRect(box);
  if (hot) {
    // While the button is down the light and shadow edges swap places, which makes the box look
    // pressed in.
    if (buttonDown_)
      DrawFrame3D(dc, rect, ShadColor(), HighColor());
    else
      DrawFrame3D(dc, rect, HighColor(), ShadColor());
  } else if (box == kMoreBox) {
    // The more-colours button has a raised edge of its own even when not hot, so that edge is
    // drawn again rather than wiped.
    DrawFrame3D(dc, rect, HighColor(), ShadColor());
  } else {
    FrameRectColor(dc, rect, BackColor());
  }
}

void TColorTable::RedrawHotBox(int box, bool hot) {
  const HDC dc = GetDC(Handle());
  DrawHotBox(dc, box, hot);
  ReleaseDC(Handle(), dc);
}

void TColorTable::SetHotCell(int cell) {
  if (hotCell_ == cell) return;
  const HDC dc = GetDC(Handle());
  // The old mark is wiped before the new one is drawn because neighbouring frames share a line:
  // with cells of 10, cells 0 and 1 both draw on x = 15. The other order would cut into the new
  // frame.
  if (hotCell_ >= 0) DrawHotCell(dc, hotCell_, false);
  hotCell_ = cell;
  if (hotCell_ >= 0) DrawHotCell(dc, hotCell_, true);
  ReleaseDC(Handle(), dc);
}

void TColorTable::SetHotBox(int box) {
  if (hotBox_ == box) return;
  const HDC dc = GetDC(Handle());
  if (hotBox_ >= 0) DrawHotBox(dc, hotBox_, false);
  hotBox_ = box;
  if (hotBox_ >= 0) DrawHotBox(dc, hotBox_, true);
  ReleaseDC(Handle(), dc);
}

void TColorTable::MouseMoved(POINT p) {
  // A pop-up or a pressed table holds the mouse; a table hovered over
  // takes none (a capture taken and let go again makes the pointer move
  // once more), and un-lights its cell when the mouse leaves.
  const bool holdsMouse = IsPopup() || buttonDown_;
  const RECT area = CellArea();
  if (PtInRect(&area, p)) {
    // Takes the mouse back if something else has taken or released it since.
    if (holdsMouse && GetCapture() != Handle()) SetCapture(Handle());
    SetHotBox(-1);
    SetHotCell(CellAt(p));
  } else if (moresVisible_) {
    SetHotCell(-1);
    const int box = BoxAt(p);
    SetHotBox(box);
    if (holdsMouse && box >= 0 && GetCapture() != Handle()) SetCapture(Handle());
  } else {
    SetHotCell(-1);
  }
}

void TColorTable::ButtonDown(POINT p) {
  const RECT client = ClientRect();
  // Only a captured press can lie outside the client area; on a pop-up it means closing without a
  // choice.
  if (IsPopup() && !PtInRect(&client, p)) {
    ClosePopup();
    return;
  }
  SetCapture(Handle());
  // Set before the redraw, which reads it to draw the box pressed in.
  buttonDown_ = true;
  if (hotBox_ >= 0) RedrawHotBox(hotBox_, true);
}

void TColorTable::ButtonUp(POINT p) {
  // A release whose press did not start in this table is ignored.
  if (!buttonDown_) return;
  buttonDown_ = false;
  const int cell = CellAt(p);
  if (cell >= 0) {
    selColor_ = cells_[std::size_t(cell)];
    // The row is repainted only when the list really changed; a colour already held returns false
    // from Add.
    if (recent_.Add(selColor_) && moresVisible_) Invalidate();
    Commit();
    return;
  }
  if (!moresVisible_) return;
  const int box = BoxAt(p);
  // The box under the release must also be the hot one, so letting go elsewhere chooses nothing. A
  // recent colour is not added again, as it is in the list already.
  if (box >= 0 && box == hotBox_ && box != kMoreBox) {
    RedrawHotBox(box, true);
    selColor_ = recent_.Color(box);
    Commit();
  } else if (box == kMoreBox && hotBox_ == kMoreBox) {
    MoreColors();
  }
}

void TColorTable::Commit() {
  if (!IsPopup()) {
    Click();
    return;
  }
  // The control receives the recent list together with the colour, because the pop-up's copy is
  // lost when it is freed.
  control_->TakeFromPopup(recent_, selColor_);
  ClosePopup();
}

void TColorTable::MoreColors() {
  if (GetCapture() == Handle()) ReleaseCapture();
  if (IsPopup()) {
    // ClosePopup only hides the table and posts a message, so control_ is still valid on the next
    // line. Nothing of this object may be used after that call: a message loop run inside it could
    // deliver the message and free the table.
    ClosePopup();
    control_->MoreColors();
    return;
  }
  // Comes before the dialog, which takes its palette and colours from the current scheme.
  SetCurrentColors(PaletteHandle(), BackColor(), HighColor(), ShadColor());
  COLORREF color = selColor_;
  if (ExecuteColorDialog(Handle(), color, 0)) {
    selColor_ = color;
    recent_.Add(color);
    Click();
  }
  RedrawHotBox(kMoreBox, false);
}

void TColorTable::ClosePopup() {
  // Hiding the window can bring WM_KILLFOCUS, which calls this method again; the flag keeps a
  // second close message from being posted.
  if (closing_) return;
  closing_ = true;
  if (GetCapture() == Handle()) ReleaseCapture();
  SetVisible(false);
  PostMessageW(Handle(), CM_CLOSEPOPUP, 0, 0);
}

void TColorTable::Dispatch(TMessage& message) {
  const POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  switch (message.Msg) {
    case CM_CLOSEPOPUP:
      // The table may no longer exist when this returns, so no member is touched afterwards and
      // the message doesn't go on to the base class.
      control_->FreePopup();
      return;
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing first would only cause flicker.
      message.Result = 1;
      return;
    case WM_WINDOWPOSCHANGING: {
      // Replaces any requested size with the computed one before the window changes, while the
      // position passes through.
      auto* pos = reinterpret_cast<WINDOWPOS*>(message.LParam);
      const SIZE size = FormulaSize();
      pos->cx = size.cx;
      pos->cy = size.cy;
      break;
    }
    case WM_KILLFOCUS:
      TCustomControl256::Dispatch(message);
      if (IsPopup()) ClosePopup();
      return;
    case WM_MOUSEMOVE:
      TCustomControl256::Dispatch(message);
      MouseMoved(point);
      return;
    case CM_MOUSELEAVE:
      TCustomControl256::Dispatch(message);
      // A pop-up keeps its hot mark when the mouse leaves, as it goes on tracking through the
      // capture.
      if (!IsPopup()) {
        SetHotCell(-1);
        SetHotBox(-1);
      }
      return;
    case WM_LBUTTONDOWN:
      TCustomControl256::Dispatch(message);
      ButtonDown(point);
      return;
    case WM_LBUTTONUP:
      if (!IsPopup()) TCustomControl256::Dispatch(message);
      ButtonUp(point);
      return;
    default:
      break;
  }
  TCustomControl256::Dispatch(message);
}
