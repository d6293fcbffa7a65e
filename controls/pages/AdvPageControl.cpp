/*
 * Paints a page control entirely in the scheme's colors: the page frame, tabs or buttons on any of
 * four sides, rotated captions and pictures. WM_PAINT leads to PaintControl, which draws each tab
 * through DrawTab and the selected one again on top. The sheets and the up-down that scrolls the
 * tabs are windows of their own, so Dispatch replaces their window procedures after messages that
 * may have brought new ones. Window properties lead those procedures back to the page control. A
 * color change rebuilds the checkered pattern of selected buttons before the repaint.
 */
#include "controls/pages/AdvPageControl.h"

#include <algorithm>
#include <vector>

#include "controls/scheme/ColorScheme.h"
#include "controls/style/StylePainter.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "graphics/device/ColorGradients.h"
#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/bars/TabControlClass.h"
#include "platform/stdctrls/bars/UpDownClass.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/text/Text.h"
#include "platform/windows/WinUser.h"

namespace {

constexpr LPCWSTR kUpDownProperty = u"UPDOWN";
constexpr LPCWSTR kTabSheetProperty = u"TABSHEET";
constexpr LPCWSTR kDefProcProperty = u"DEFPROC";
constexpr LPCWSTR kControlProperty = u"CONTROL";

// Window properties hold 32-bit values: a sheet's previous procedure is
// kept as its place (from 1) in this table.
std::vector<WNDPROC>& SavedProcedures() {
  static std::vector<WNDPROC> procedures;
  return procedures;
}

// Equal procedures share one place, so the table grows with the number of different procedures and
// not with the sheets. Places are never removed, which keeps handed out values valid. The first
// place is 1 because GetPropW returns 0 for a missing property.
HANDLE SaveProcedure(WNDPROC procedure) {
  auto& table = SavedProcedures();
  auto at = std::find(table.begin(), table.end(), procedure);
  if (at == table.end()) at = table.insert(table.end(), procedure);
  return HANDLE(at - table.begin() + 1);
}

// A missing property (0) or a place beyond the table falls back to the system's default procedure.
WNDPROC SavedProcedure(HANDLE handle) {
  const auto& table = SavedProcedures();
  return handle >= 1 && handle <= table.size() ? table[handle - 1] : DefWindowProcW;
}

// Null when the control found is not a page control; the window procedures then fall back to
// DefWindowProcW.
TAdvPageControl* PageControlOf(HANDLE window) {
  return dynamic_cast<TAdvPageControl*>(FindControl(HWND(window)));
}

TColor Flattened(TColor shad) { return TColor(ChangeColorLight(ColorToRGB(shad), -20)); }

void Ring(HDC dc, const RECT& r, TColor topLeft, TColor bottomRight) {
  DrawFrame3D(dc, r, topLeft, bottomRight);
}

// Paints the sheet's background and its controls into one device context.
void PaintSheet(HWND hwnd, WPARAM given, TColor back) {
  const vxctl::PaintDc paint(hwnd, given);
  const HDC dc = paint.Handle();
  RECT area;
  // Limits the fill to the part that needs painting.
  GetClipBox(dc, &area);
  FillRectColor(dc, area, back);
  TWinControl* sheet = FindControl(HWND(GetPropW(hwnd, kControlProperty)));
  if (sheet == nullptr) return;
  // In list order, so later controls are painted over earlier ones.
  for (int i = 0; i < sheet->ControlCount(); ++i) {
    TControl* control = sheet->Controls(i);
    if (control->Visible()) control->PaintTo(dc, control->Left(), control->Top());
  }
}

// Half 0 the left, 1 the right; pressed while the up-down holds the mouse
// and the cursor is over the half.
void PaintTabScroller(HWND hwnd, WPARAM given, const TAdvPageControl& owner) {
  const vxctl::PaintDc paint(hwnd, given);
  const HDC dc = paint.Handle();
  const TPaletteSelection selectedPalette(dc, owner.PaletteHandle(), TRUE, TRealize::Yes);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRectColor(dc, client, owner.BackColor());
  // Keeps the arrows visible on dark and light schemes alike.
  const TColor arrow = IsDark(owner.BackColor()) ? clWhite : clBlack;
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(hwnd, &cursor);
  const int middle = client.right / 2;
  for (int half = 0; half < 2; ++half) {
    const RECT r =
        half == 0 ? RECT{0, 0, middle, client.bottom} : RECT{middle, 0, client.right, client.bottom};
    const bool pressed = GetCapture() == hwnd && PtInRect(&r, cursor);
    if (pressed)
      DrawTwoRings(dc, r, owner.ShadColor(), owner.HighColor(), clBlack, owner.BackColor());
    else
      DrawTwoRings(dc, r, owner.BackColor(), clBlack, owner.HighColor(), owner.ShadColor());
    const int x = r.left + (r.right - r.left - 4) / 2 + (pressed ? 1 : 0);
    const int y = r.top + (r.bottom - r.top - 7) / 2 + (pressed && half == 0 ? 1 : 0);
    DrawArrow(dc, x, y, arrow, half == 0 ? kArrowLeft : kArrowRight);
  }
}

int TextWidth(HDC dc, const std::u16string& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  return size.cx;
}

}  // namespace

// Repeats unit until it is at least width pixels wide, rounding up: a width of 50 with an 8 pixel
// unit gives 7 copies. A width of 0 gives an empty caption. The unit is widened byte by byte,
// which suits ASCII only.
std::string PadCaption(HDC dc, const std::string& unit, int width) {
  // At least 1, since the width is divided by it below.
  const int unitWidth = std::max(1, TextWidth(dc, std::u16string(unit.begin(), unit.end())));
  const int n = width / unitWidth + (width % unitWidth != 0 ? 1 : 0);
  std::string caption;
  for (int i = 0; i < n; ++i) caption += unit;
  return caption;
}

// Runs in place of a sheet's own procedure once SubclassSheets has installed it. It finds the page
// control and the previous procedure through properties of the sheet's window and passes on
// everything but the painting.
LRESULT TabSheetWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TAdvPageControl* owner = PageControlOf(GetPropW(hwnd, kTabSheetProperty));
  if (owner == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  // Read before the message is handled, because WM_DESTROY removes the property it comes from.
  const WNDPROC previous = SavedProcedure(GetPropW(hwnd, kDefProcProperty));
  switch (message) {
    case WM_PAINT:
      PaintSheet(hwnd, wParam, owner->BackColor());
      return 0;
    case WM_NCPAINT:
      // Swallowed, so the previous procedure draws no border around the sheet.
      return 0;
    case WM_DESTROY: {
      // Passed on through the procedure before the sheet forgets it.
      const LRESULT result = CallWindowProcW(previous, hwnd, message, wParam, lParam);
      RemovePropW(hwnd, kTabSheetProperty);
      RemovePropW(hwnd, kDefProcProperty);
      return result;
    }
    default:
      return CallWindowProcW(previous, hwnd, message, wParam, lParam);
  }
}

// The property sits on the up-down's parent, the page control, and not on the up-down. The
// previous procedure is kept in the page control itself, as it has a single up-down.
LRESULT TabScrollerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TAdvPageControl* owner = PageControlOf(GetPropW(GetParent(hwnd), kUpDownProperty));
  if (owner == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_PAINT) {
    PaintTabScroller(hwnd, wParam, *owner);
    return 0;
  }
  return CallWindowProcW(owner->scrollerProc_, hwnd, message, wParam, lParam);
}

TAdvPageControl::TAdvPageControl(TComponent* owner)
    : TPaletteAware<TPageControl>(owner), uCaptions_(new TWideStringList) {
  SetColor(BackColor());
}

TAdvPageControl::~TAdvPageControl() {
  if (HandleAllocated()) RemovePropW(Handle(), kUpDownProperty);
  if (pattern_ != 0) DeleteObject(pattern_);
}

void TAdvPageControl::Changed() {
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TAdvPageControl::SetHotColor(TColor color) {
  if (hotColor_ == color) return;
  hotColor_ = color;
  Perform(CM_COLORCHANGED);
}

void TAdvPageControl::SetOrientation(TTabCtrlOrient orientation) {
  if (orientation_ == orientation) return;
  orientation_ = orientation;
  // The orientation is a window style set in CreateParams and takes effect only in a new window.
  RecreateWnd();
}

void TAdvPageControl::SetTabFlat(bool flat) {
  if (tabFlat_ == flat) return;
  tabFlat_ = flat;
  Changed();
}

void TAdvPageControl::SetFullPaint(bool fullPaint) {
  if (fullPaint_ == fullPaint) return;
  fullPaint_ = fullPaint;
  Changed();
}

void TAdvPageControl::SetDarkInactive(bool dark) {
  if (darkInactive_ == dark) return;
  darkInactive_ = dark;
  Changed();
}

// The tabs get their width from the page captions, while TabCaption supplies the wide text that is
// drawn. Each page caption therefore becomes a row of A's at least as wide as its wide text. Pages
// beyond the list keep their captions, and an empty list changes none.
void TAdvPageControl::SetUCaptions(const TWideStringList* captions) {
  uCaptions_->Assign(captions);
  if (uCaptions_->Count() == 0) return;
  const HDC dc = GetDC(0);
  {
    // The selection ends with this block, so the font is out of the device context before the
    // context is released.
    const TSelection font(dc, Font()->Handle());
    for (int i = 0; i < std::min(PageCount(), uCaptions_->Count()); ++i)
      Pages(i)->SetCaption(PadCaption(dc, "A", TextWidth(dc, uCaptions_->Strings(i))));
  }
  ReleaseDC(0, dc);
}

void TAdvPageControl::SetBackColor(TColor color) {
  TPaletteAware<TPageControl>::SetBackColor(color);
  // Button tabs are filled with Color(), so it has to follow the scheme's back color.
  SetColor(color);
}

void TAdvPageControl::SetColors(HPALETTE palette, TColor back, TColor high, TColor shad) {
  SetColor(back);
  TPaletteAware<TPageControl>::SetColors(palette, back, high, shad);
}

// The side the tabs are on: 0 left, 1 right, 2 top, 3 bottom. It indexes kOpenSide and picks the
// case in DrawTabEdges, so all three must keep the same order.
int TAdvPageControl::TabSide() const {
  if (orientation_ == tcsVertical) return TabPosition() == tpTop ? 0 : 1;
  return TabPosition() == tpTop ? 2 : 3;
}

// A wide caption takes precedence over the page's own; an index past both lists gives an empty
// text.
std::u16string TAdvPageControl::TabCaption(int index) {
  if (index < uCaptions_->Count()) return uCaptions_->Strings(index);
  return index < PageCount() ? TextCodec().Widen(Pages(index)->Caption()) : u"";
}

void TAdvPageControl::CreateParams(TCreateParams& params) {
  TPaletteAware<TPageControl>::CreateParams(params);
  if (orientation_ == tcsVertical) params.Style |= TCS_VERTICAL;
}

void TAdvPageControl::CreateWnd() {
  TPaletteAware<TPageControl>::CreateWnd();
  UpdatePattern();
}

// Rebuilds the 8 by 8 checkerboard of HighColor and BackColor that FillPattern uses. CreateWnd and
// each CM_COLORCHANGED call it, because the colors are fixed in the bitmap's pixels.
void TAdvPageControl::UpdatePattern() {
  if (pattern_ != 0) DeleteObject(pattern_);
  const HDC screen = GetDC(0);
  // Made for the screen and not for the memory device context, which starts out monochrome and
  // would give a bitmap without colors.
  pattern_ = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(0, screen);
  const TMemoryDC dc;
  const TSelection selected(dc.get(), pattern_);
  const COLORREF back = ColorToRGB(BackColor());
  const COLORREF high = ColorToRGB(HighColor());
  // Pixel (0, 0) is high, (1, 0) and (0, 1) are back, (1, 1) is high again.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(dc.get(), x, y, (x % 2) == (y % 2) ? high : back);
}

void TAdvPageControl::FillPattern(HDC dc, const RECT& r) {
  const HBRUSH brush = CreatePatternBrush(pattern_);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The caller owns the font. Captions run level on horizontal tabs, upwards (90 degrees) on the
// left side and downwards (-90) on the right.
HFONT TAdvPageControl::CreateTabFont() const {
  LOGFONTW font{};
  GetObjectW(Font()->Handle(), sizeof(font), &font);
  const int angle = orientation_ == tcsHorizontal                         ? 0
                    : (TabPosition() == tpTop || TabPosition() == tpLeft) ? 90
                                                                          : -90;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = PROOF_QUALITY;
  // In tenths of a degree, so 90 degrees become 900.
  font.lfEscapement = angle * 10;
  font.lfOrientation = angle * 10;
  return CreateFontIndirectW(&font);
}

void TAdvPageControl::PaintControl(HDC given) {
  const vxctl::PaintDc paint(Handle(), WPARAM(given));
  const HDC dc = paint.Handle();
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  // Lends the device context to the canvas so that the event handlers can draw on it; it is taken
  // back at the end, before the paint is over.
  Canvas()->SetHandle(dc);
  RECT r = ClientRect();
  if (OnPaint)
    OnPaint(this);
  else if (fullPaint_)
    FillRectColor(dc, r, BackColor());
  r = DisplayRect();
  // Grows the page area to where the frame runs around it; the two amounts swap with the
  // orientation.
  if (orientation_ == tcsHorizontal)
    InflateRect(&r, 4, 2);
  else
    InflateRect(&r, 2, 4);
  const TOwnedFont font(CreateTabFont());
  if (fullPaint_) FillRectColor(dc, r, BackColor());
  if (OwnerDraw() && OnDrawPage)
    OnDrawPage(this, r);
  else if (Style() == tsTabs) {
    if (tabFlat_)
      Ring(dc, r, Flattened(ShadColor()), Flattened(ShadColor()));
    else
      Ring(dc, r, HighColor(), clBlack);
  }
  {
    // The inner block takes the font out of the device context before its owner deletes it.
    const TSelection tabFont(dc, font.get());
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    // Asked from the window itself, as its tabs are what gets drawn.
    const int count = int(Perform(TCM_GETITEMCOUNT));
    for (int i = 0; i < count; ++i) DrawTab(dc, i);
    const int selected = TabIndex();
    // The selected tab is drawn larger than its place and overlaps its neighbours, so it is drawn
    // again after them. A TabIndex of -1 means there is none.
    if (selected >= 0 && selected < count) DrawTab(dc, selected);
  }
  Canvas()->SetHandle(0);
}

void TAdvPageControl::DrawTab(HDC dc, int index) {
  RECT r{};
  Perform(TCM_GETITEMRECT, WPARAM(index), LPARAM(&r));
  const bool selected = index == TabIndex();
  // A selected tab stands out by 2 pixels on each side: {10, 2, 60, 20} becomes {8, 0, 62, 22}.
  if (selected && Style() == tsTabs) InflateRect(&r, 2, 2);
  const TColor brush = !selected && Style() == tsTabs && darkInactive_ ? ShadColor() : BackColor();
  if (OwnerDraw() && OnDrawTab) {
    // The handler takes over the whole tab; neither background, edges nor caption are drawn here.
    OnDrawTab(this, index, r, selected);
    return;
  }
  if (Style() == tsTabs) {
    // Insets by side that keep the fill inside the edge lines, with 0 on the side towards the
    // page. A selected top tab {8, 0, 62, 22} is filled as {9, 1, 61, 22}, so its fill reaches
    // down to the page without a line between them.
    static constexpr RECT kOpenSide[] = {{1, 1, 0, -1}, {0, 1, -1, -1}, {1, 1, -1, 0}, {1, 0, -1, -1}};
    const RECT& d = kOpenSide[TabSide()];
    FillRectColor(dc, {r.left + d.left, r.top + d.top, r.right + d.right, r.bottom + d.bottom}, brush);
    DrawTabEdges(dc, r, selected);
  } else {
    FillRectColor(dc, r, Color());
    if (Style() == tsButtons)
      DrawButtonTab(dc, r, selected);
    else
      DrawFlatButtonTab(dc, r, selected);
  }
  if (selected) {
    // The caption of a selected tab moves up and left as if raised, that of a selected button down
    // and right as if pressed.
    const int by = Style() == tsTabs ? -1 : 1;
    OffsetRect(&r, by, by);
  }
  DrawTabCaption(dc, index, r);
}

// Draws three sides with cut corners and leaves the side towards the page open. The light lines
// are at the left and top, the dark and shade ones at the right and bottom; a flat tab uses one
// color for all of them.
void TAdvPageControl::DrawTabEdges(HDC dc, const RECT& rect, bool selected) {
  const TColor light = tabFlat_ ? Flattened(ShadColor()) : HighColor();
  const TColor dark = tabFlat_ ? Flattened(ShadColor()) : clBlack;
  const TColor shade = tabFlat_ ? Flattened(ShadColor()) : ShadColor();
  // Ends the lines of a selected flat tab one pixel earlier on the page side.
  const int k = tabFlat_ && selected ? 2 : 1;
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  switch (TabSide()) {
    case 0:
      PolylineColor(dc, light, {{L, B - 3}, {L, T + 2}, {L + 2, T}, {R + 1 - k, T}});
      PolylineColor(dc, dark, {{L + 2, B - 2}, {L + 3, B - 1}, {R + 1 - k, B - 1}});
      PolylineColor(dc, shade, {{L + 1, B - 2}, {L + 2, B - 1}});
      PolylineColor(dc, shade, {{L + 3, B - 2}, {R + 1 - k, B - 2}});
      break;
    case 1:
      PolylineColor(dc, light, {{L + k - 1, T}, {R - 3, T}, {R - 1, T + 1}});
      PolylineColor(dc, dark, {{L + k - 1, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T + 1}});
      PolylineColor(dc, shade, {{L + k - 1, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T + 1}});
      break;
    case 2:
      PolylineColor(dc, light, {{L, B - k}, {L, T + 2}, {L + 2, T}, {R - 2, T}});
      PolylineColor(dc, dark, {{R - 1, B - k}, {R - 1, T + 2}, {R - 3, T}});
      PolylineColor(dc, shade, {{R - 2, B - k}, {R - 2, T + 1}});
      break;
    default:
      PolylineColor(dc, light, {{L, T + k - 1}, {L, B - 3}, {L + 2, B - 1}});
      PolylineColor(dc, dark, {{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T + k - 1}});
      PolylineColor(dc, shade, {{L + 2, B - 2}, {R - 2, B - 2}});
      PolylineColor(dc, shade, {{R - 2, B - 3}, {R - 2, T + k - 1}});
  }
}

// A selected button looks sunken: it gets the pattern, and its dark rings are at the top left
// instead of the bottom right.
void TAdvPageControl::DrawButtonTab(HDC dc, const RECT& r, bool selected) {
  if (selected) {
    FillPattern(dc, r);
    if (tabFlat_)
      Ring(dc, r, ShadColor(), HighColor());
    else
      DrawTwoRings(dc, r, clBlack, HighColor(), ShadColor(), BackColor());
  } else if (tabFlat_) {
    Ring(dc, r, HighColor(), ShadColor());
  } else {
    DrawTwoRings(dc, r, BackColor(), clBlack, HighColor(), ShadColor());
  }
}

// An unselected button is nothing but its fill and the separator line in the gap after it. With a
// right edge at 60 the line's two colors lie at 65 and 66; on vertical tabs they lie below the
// button instead.
void TAdvPageControl::DrawFlatButtonTab(HDC dc, const RECT& r, bool selected) {
  if (selected) FillPattern(dc, r);
  if (orientation_ == tcsVertical) {
    PolylineColor(dc, ShadColor(), {{r.left, r.bottom + 5}, {r.right, r.bottom + 5}});
    PolylineColor(dc, HighColor(), {{r.left, r.bottom + 6}, {r.right, r.bottom + 6}});
  } else {
    PolylineColor(dc, ShadColor(), {{r.right + 5, r.top}, {r.right + 5, r.bottom}});
    PolylineColor(dc, HighColor(), {{r.right + 6, r.top}, {r.right + 6, r.bottom}});
  }
  if (selected) DrawTwoRings(dc, r, clBlack, HighColor(), ShadColor(), BackColor());
}

void TAdvPageControl::DrawTabCaption(HDC dc, int index, RECT r) {
  POINT cursor;
  GetCursorPos(&cursor);
  ::ScreenToClient(Handle(), &cursor);
  TCHITTESTINFO hit;
  hit.pt = cursor;
  // The hit test gives -1 when the cursor is over no tab, which matches no index.
  const bool hot = Perform(TCM_HITTEST, 0, LPARAM(&hit)) == index;
  InflateRect(&r, 2, 2);
  // Comes before the text is measured against r, since it takes the picture's room out of r and
  // the caption is centered in what is left.
  DrawTabImage(dc, index, r);
  SetBkMode(dc, TRANSPARENT);
  // The hot color wins over the others. With darkInactive_ unselected tabs are filled with
  // ShadColor, so their captions take HighColor to stand out.
  const TColor color = HotTrack() && hot                      ? hotColor_
                       : darkInactive_ && index != TabIndex() ? HighColor()
                                                              : Font()->Color();
  SetTextColor(dc, ColorToRGB(color));
  const std::u16string text = TabCaption(index);
  SIZE extent{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  POINT at;
  if (orientation_ == tcsHorizontal) {
    at = {r.left + (width - extent.cx) / 2, r.top + (height - extent.cy) / 2};
  } else {
    // The extent is that of level text, so its length runs along the tab's height. Text turned by
    // 90 degrees starts at the bottom left and reads upwards, text turned by -90 starts at the top
    // right. On a 24 by 80 tab with an extent of 50 by 14, dx is 5 and dy 15: left side text
    // starts 5 pixels from the left and 15 above the bottom.
    const int dx = (width - extent.cy) / 2;
    const int dy = (height - extent.cx) / 2;
    const bool right = TabPosition() != tpTop && TabPosition() != tpLeft;
    at = right ? POINT{r.right - dx, r.top + dy} : POINT{r.left + dx, r.bottom - dy};
  }
  TextOutW(dc, at.x, at.y, text.c_str(), int(text.size()));
}

// Draws the tab's picture at its end of r and takes its room from r.
void TAdvPageControl::DrawTabImage(HDC dc, int index, RECT& r) {
  constexpr int kGap = 6;
  TCITEMW item;
  item.mask = TCIF_IMAGE;
  Perform(TCM_GETITEMW, WPARAM(index), LPARAM(&item));
  // Without a picture r stays whole, and the caption is centered over the full tab.
  if (item.iImage < 0 || Images() == nullptr) return;
  const int w = Images()->Width(), h = Images()->Height();
  if (orientation_ == tcsHorizontal) {
    Images()->DrawImage(dc, item.iImage, r.left + kGap, r.top + (r.bottom - r.top - h) / 2);
    // With a left edge of 10 and a 16 pixel picture, the caption's room starts at 32.
    r.left += w + kGap;
    return;
  }
  const int x = r.left + (r.right - r.left - w + 1) / 2;
  // Upward text begins at the bottom, so the picture goes there; for the downward text of the
  // other side it goes to the top.
  if (TabPosition() == tpTop) {
    Images()->DrawImage(dc, item.iImage, x, r.bottom - h - kGap);
    r.bottom -= h + kGap;
  } else {
    Images()->DrawImage(dc, item.iImage, x, r.top + kGap);
    r.top += h + kGap;
  }
}

void TAdvPageControl::SubclassTabScroller() {
  const HWND scroller = FindWindowExW(Handle(), 0, kUpDownClassName, nullptr);
  // The up-down need not exist, for instance while all tabs fit. One that is already replaced must
  // be left alone: saving TabScrollerWindowProc as its own predecessor would make it call itself
  // without end.
  if (scroller == 0 || WNDPROC(GetWindowLongPtrW(scroller, GWLP_WNDPROC)) == TabScrollerWindowProc) return;
  // Property and previous procedure are stored before the replacement, because the new procedure
  // needs both from its first message on.
  SetPropW(Handle(), kUpDownProperty, Handle());
  scrollerProc_ = WNDPROC(GetWindowLongPtrW(scroller, GWLP_WNDPROC));
  SetWindowLongPtrW(scroller, GWLP_WNDPROC, LONG_PTR(TabScrollerWindowProc));
  InvalidateRect(scroller, nullptr, TRUE);
}

void TAdvPageControl::SubclassSheets() {
  // The list of pages and the window's tabs can differ in number while tabs are being added or
  // removed; only indexes valid in both are used.
  const int count = std::min(PageCount(), int(Perform(TCM_GETITEMCOUNT)));
  for (int i = 0; i < count; ++i) {
    TTabSheet* sheet = Pages(i);
    const HWND window = sheet->Handle();
    const WNDPROC current = WNDPROC(GetWindowLongPtrW(window, GWLP_WNDPROC));
    // Already replaced; saving the current procedure again would make the sheet's procedure its
    // own predecessor.
    if (current == TabSheetWindowProc) continue;
    SetPropW(window, kTabSheetProperty, Handle());
    SetPropW(window, kDefProcProperty, SaveProcedure(current));
    // PaintSheet finds the sheet's control, and through it the child controls, by this window.
    SetPropW(window, kControlProperty, window);
    SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(TabSheetWindowProc));
  }
}

void TAdvPageControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND: {
      const HDC dc = HDC(message.WParam);
      const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
      // With fullPaint_ the background is left to PaintControl.
      if (!fullPaint_) FillRectColor(dc, ClientRect(), BackColor());
      message.Result = 1;
      return;
    }
    case WM_PAINT:
      PaintControl(HDC(message.WParam));
      message.Result = 0;
      return;
    case WM_DESTROY:
      // Removed while the window handle is still valid, before the inherited handling.
      RemovePropW(Handle(), kUpDownProperty);
      TPaletteAware<TPageControl>::Dispatch(message);
      return;
    case CM_COLORCHANGED:
      // Before Changed, so that the repaint already uses the new colors.
      UpdatePattern();
      TPaletteAware<TPageControl>::Dispatch(message);
      Changed();
      return;
    case CM_FONTCHANGED:
      TPaletteAware<TPageControl>::Dispatch(message);
      Changed();
      return;
    case WM_SIZE:
    case TCM_SETIMAGELIST:
    case TCM_SETITEMW:
    case TCM_INSERTITEMW:
    case TCM_DELETEITEM:
    case TCM_DELETEALLITEMS:
    case TCM_SETITEMEXTRA:
    case TCM_ADJUSTRECT:
    case TCM_SETITEMSIZE:
    case TCM_SETPADDING:
      // The window handles the message first, since that is what may create the up-down or change
      // the tabs; only then can the new windows be found. Both calls skip windows already
      // replaced, so repeating them on each message does no harm.
      TPaletteAware<TPageControl>::Dispatch(message);
      SubclassTabScroller();
      SubclassSheets();
      return;
    default:
      TPaletteAware<TPageControl>::Dispatch(message);
  }
}
