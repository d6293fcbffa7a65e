/*
 * Flows a document's lines through side-by-side columns and scrolls it by whole lines. Drawing,
 * hit testing and selection inverting walk the lines with the same cursor rules from the top line,
 * so a point is matched to the line drawn there. UpdateLayoutRect has to run before such a walk,
 * since it sets the column rectangle, the step between columns and the count that fits. Messages
 * are looked up in a table first and otherwise go to the base editor. With a background wanted, a
 * page is composed in an off-screen bitmap; otherwise it is drawn straight into the paint context.
 */
#include "editor/window/DrawEditor.h"

#include "foundation/drawing/ScopedPen.h"
#include "platform/windows/input/Focus.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowStyles.h"

namespace vxedit {

namespace {

// A 24-bit top-down section of the size.
HBITMAP BackSection(HDC dc, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
}

}  // namespace

// The initializers rely on the members' declaration order: the context exists before the section
// made for it, and both before the selection. Destruction runs in reverse, so the selection goes
// before the bitmap and the context.
TBackBitmap::TBackBitmap(int width, int height)
    : Width(width),
      Height(height),
      bitmap_(BackSection(dc_.get(), width, height)),
      selected_(dc_.get(), bitmap_.get()) {}

TDrawEditor::TDrawEditor(HWND window) : TFormatEditor(window) {
  State().StoreOptions(FEO_NOMODIFY | FEO_CONTROL | FEO_NOSCROLLBAR);
  State().AllowEditing(false);
  CaretAllowed = false;
  FocusOnClick = false;
  // Called here because a virtual call made in the base constructor cannot reach this class's
  // override.
  UpdateLayoutRect();
}

TDrawEditor::~TDrawEditor() { FreeBackground(); }

void TDrawEditor::FreeBackground() {
  delete Background;
  Background = nullptr;
}

// Drops columns until each is at least kLeastColumnWidth wide or one is left. For a width of 300,
// spacing 10 and 5 columns, (300 - 40) / 5 = 52 is too narrow; 4 columns give 67 and a step of 77.
// LayoutRect describes the first column, and the others are reached by shifting by ColumnStep.
void TDrawEditor::UpdateLayoutRect() {
  RECT client{};
  GetClientRect(Window, &client);
  const int width = client.right - client.left;
  ColumnsPerPage = std::max(1, ColumnsPerPage);
  int column = width;
  for (;; --ColumnsPerPage) {
    column = (width - (ColumnsPerPage - 1) * Spacing) / ColumnsPerPage;
    if (column >= kLeastColumnWidth || ColumnsPerPage == 1) break;
  }
  LayoutRect = {client.left, client.top, client.left + column, client.bottom};
  ColumnStep = column + Spacing;
}

int TDrawEditor::SetColumns(int n) {
  ColumnsPerPage = n == 0 ? 1 : n;
  UpdateLayoutRect();
  Repaint();
  return ColumnsPerPage;
}

void TDrawEditor::CreateBackground() {
  FreeBackground();
  // The extra pixel keeps the bitmap from having a zero side when the client area is empty.
  // Background must be set before Repaint, which can lead to PaintWithBackground, and that calls
  // back here while the pointer is null.
  Background = new TBackBitmap(ClientWidth() + 1, ClientHeight() + 1);
  Repaint();
}

void TDrawEditor::SetBackNeeded(bool on) {
  if (on == BackNeeded) return;
  BackNeeded = on;
  if (on)
    CreateBackground();
  else
    FreeBackground();
  Repaint();
}

TDrawEditor::TColumnCursor TDrawEditor::FirstVisible() const {
  return {State().Lines.TopLine, 0, 0, State().Lines.TopY, State().Lines.TopY};
}

bool TDrawEditor::NextColumnAt(TColumnCursor& c) const {
  const int bottom = LayoutRect.bottom;
  const int h = State().Lines[c.Line].TotalHeight();
  bool opens = false;
  if (c.Column == ColumnsPerPage - 1) {
    opens = c.Y > bottom;
  } else if (c.Y > 0) {
    // A line or an object that fits no column stays where its column starts.
    const int objectBottom = State().Objects.FloatingBottomFrom(int(c.Top), h);
    opens = c.Y + h > bottom || (objectBottom != INT_MIN && objectBottom - c.ColumnTop > bottom);
  }
  if (!opens) return false;
  ++c.Column;
  c.Y = 0;
  c.ColumnTop = c.Top;
  return true;
}

void TDrawEditor::Advance(TColumnCursor& c) const {
  const int h = State().Lines[c.Line].TotalHeight();
  c.Y += h;
  c.Top += h;
  ++c.Line;
}

void TDrawEditor::DrawColumnObjects(HDC dc, int column, LONG from, LONG to) {
  // The first column also shows objects that begin above it and reach in.
  State().Objects.DrawFloating(dc, LayoutRect, int(from),
                               TTopRange{column == 0 ? INT_MIN : int(from), int(to)});
}

void TDrawEditor::DrawSeparator(HDC dc) {
  const TScopedPen pen(dc, LineColor);
  // The origin already sits at the new column's left edge, so a negative x falls in the gap: 5
  // pixels to the left for a spacing of 10.
  MoveToEx(dc, -(Spacing / 2), LayoutRect.top, nullptr);
  LineTo(dc, -(Spacing / 2), LayoutRect.bottom);
}

void TDrawEditor::DrawColumns(HDC dc) {
  RealizePaletteIn(dc);
  const bool transparent = Transparent;
  Transparent = true;
  // Setting a viewport origin replaces the old one, so the caller's is read first and added to
  // each column's offset. DrawToContext relies on this to place the page.
  POINT base{};
  GetViewportOrgEx(dc, &base);
  State().Objects.ClearDrawn();
  TColumnCursor c = FirstVisible();
  for (; c.Line < State().Lines.Count() && c.Column < ColumnsPerPage; Advance(c)) {
    // NextColumnAt overwrites ColumnTop, and the closed column still needs its old start to draw
    // its objects, which come after its lines.
    const LONG finishedTop = c.ColumnTop;
    if (NextColumnAt(c)) {
      DrawColumnObjects(dc, c.Column - 1, finishedTop, c.Top);
      SetViewportOrgEx(dc, base.x + LayoutRect.left + ColumnStep * c.Column, base.y + LayoutRect.top,
                       nullptr);
      if (LineBetween && c.Column < ColumnsPerPage) DrawSeparator(dc);
    }
    if (c.Column < ColumnsPerPage) DrawLineAt(dc, c.Line, c.Y);
  }
  const bool textEnded = c.Line >= State().Lines.Count();
  // A column is still open here when the lines ran out, so it also takes the objects below the
  // text. If the last column overflowed instead, its objects were drawn as it closed.
  if (c.Column < ColumnsPerPage) DrawColumnObjects(dc, c.Column, c.ColumnTop, textEnded ? INT_MAX : c.Top);
  SetViewportOrgEx(dc, base.x, base.y, nullptr);
  Transparent = transparent;
}

// The host paints first, the columns go over that, and the host may then add to the result before
// it is copied out. The selection is not part of the bitmap: Repaint and PaintDisplay invert it
// afterwards on the window's context.
void TDrawEditor::PaintWithBackground(HDC dc) {
  if (Background == nullptr) CreateBackground();
  RealizePaletteIn(dc);
  Notify(FEN_DRAWBACK, WPARAM(Background->Dc()), LPARAM(Window));
  DrawColumns(Background->Dc());
  Notify(FEN_POSTDRAWBACK, WPARAM(Background->Dc()), LPARAM(Window));
  if (!NoAutoDraw) BitBlt(dc, 0, 0, Background->Width, Background->Height, Background->Dc(), 0, 0, SRCCOPY);
}

void TDrawEditor::Repaint() {
  if (!BackNeeded) {
    InvalidateRect(Window, nullptr, TRUE);
    return;
  }
  const HDC dc = GetDC(Window);
  PaintWithBackground(dc);
  DWORD first = 0, second = 0;
  if (State().Selection().Range(first, second)) InvertRange(dc, first, second);
  ReleaseDC(Window, dc);
}

void TDrawEditor::ColumnOfLine(int line, int& column, int& y) const {
  for (TColumnCursor c = FirstVisible(); c.Line < State().Lines.Count(); Advance(c)) {
    NextColumnAt(c);
    if (c.Column >= ColumnsPerPage) break;
    if (c.Line == line) {
      column = c.Column;
      y = c.Y;
      return;
    }
  }
  column = ColumnsPerPage;
  y = ClientHeight();
}

int TDrawEditor::LineAt(int column, int y) const {
  TColumnCursor c = FirstVisible();
  for (; c.Line < State().Lines.Count(); Advance(c)) {
    NextColumnAt(c);
    if (c.Column >= column) break;
  }
  if (c.Line >= State().Lines.Count() || c.Column != column || column >= ColumnsPerPage) return -1;
  int line = c.Line;
  if (y >= 0) {
    for (int top = 0; line < State().Lines.Count(); top += State().Lines[line++].TotalHeight())
      if (y < top + State().Lines[line].TotalHeight()) return line;
    return -1;
  }
  for (int top = 0; --line >= 0;) {
    top -= State().Lines[line].TotalHeight();
    if (y >= top) return line;
  }
  return -1;
}

LONG TDrawEditor::HitPos(int x, int y) {
  if (x < 0 || ColumnStep <= 0) return -1;
  const int column = x / ColumnStep;
  const int line = LineAt(column, y);
  if (line < 0) return -1;
  TLayoutFields f;
  Layout.FieldsOfLine(State().Lines, line, LayoutRect.left, LayoutRect.right, f);
  const HDC dc = GetWindowDC();
  // Fields are laid out for the first column, so x is shifted back to it: with a step of 110, x
  // 250 is column 2 at 30. The gap right of a column counts as that column.
  const int n = Drawing.PositionAtX(dc, f, x - column * ColumnStep);
  ReleaseWindowDC(dc);
  return State().Lines[line].Start + n;
}

TObjectItem* TDrawEditor::ObjectAtPoint(int x, int y) const {
  return State().Objects.ObjectInColumnsAt(x, y);
}

TObjectItem* TDrawEditor::ObjectMouseDown(int x, int y) { return State().Objects.MouseDownInColumns(x, y); }

void TDrawEditor::ObjectMouseUp(int x, int y) { State().Objects.MouseUpInColumns(x, y); }

void TDrawEditor::AnimateObjects(HDC dc) {
  RECT client{};
  GetClientRect(Window, &client);
  State().Objects.TickInColumns(dc, client);
}

int TDrawEditor::LastTopLine() const {
  const int count = State().Lines.Count();
  int column = 1;
  int used = 0;
  int walked = 0;
  for (int line = count - 1; line >= 0; --line) {
    ++walked;
    const int h = State().Lines[line].TotalHeight();
    if (used + h > ClientHeight()) {
      ++column;
      used = 0;
      if (column > ColumnsPerPage) break;
    }
    used += h;
  }
  return std::clamp(count - 1 - walked + 4, 0, std::max(0, count - 1));
}

void TDrawEditor::InvertRange(HDC dc, DWORD first, DWORD second) {
  if (first > second) std::swap(first, second);
  const int from = State().Lines.LineOfPosition(LONG(first) + 1);
  const int to = State().Lines.LineOfPosition(LONG(second));
  for (TColumnCursor c = FirstVisible(); c.Line < State().Lines.Count() && c.Line <= to; Advance(c)) {
    NextColumnAt(c);
    if (c.Column >= ColumnsPerPage) break;
    // Lines before the range are still walked, because their heights decide the column and y of
    // those that follow.
    if (c.Line < from) continue;
    SetViewportOrgEx(dc, ColumnStep * c.Column, 0, nullptr);
    InvertLinePart(dc, c.Line, c.Y, first, second);
  }
  SetViewportOrgEx(dc, 0, 0, nullptr);
}

void TDrawEditor::ScrollSelectionIntoView() {
  const TTextSelection& selection = State().Selection();
  const int firstLine = State().Lines.LineOfPosition(LONG(selection.First()));
  const int secondLine = State().Lines.LineOfPosition(LONG(selection.Second()));
  int column = 0, y = 0;
  ColumnOfLine(secondLine, column, y);
  if (firstLine < State().Lines.TopLine) {
    ScrollDisplayTo(firstLine);
  } else if (ColumnStep * column > ClientWidth() || column >= ColumnsPerPage) {
    ScrollDisplayTo(secondLine);
    State().MoveCaretTo(selection.Second(), secondLine);
  }
}

void TDrawEditor::UpdateCaret() { UpdateScrollBars(); }

void TDrawEditor::ScrollDisplayTo(int line) {
  // Clamped before the comparison, so scrolling on at either end neither repaints nor notifies.
  // The top line is set before the repaint, which starts its walk there, and the host is told the
  // clamped line.
  line = std::clamp(line, 0, LastTopLine());
  if (line == State().Lines.TopLine) return;
  State().Lines.SetTopLine(line, ClientHeight());
  ScrollContents(0, 0);
  UpdateScrollBars();
  Notify(FEN_TOPLINECHANGED, 0, line);
}

void TDrawEditor::MoveEnd() { ScrollDisplayTo(LastTopLine()); }

void TDrawEditor::MovePageDown() {
  const int last = LastTopLine();
  if (State().Lines.TopLine == last) return;
  int column = 0, y = 0;
  int next = State().Lines.TopLine;
  while (next + 1 < State().Lines.Count()) {
    ColumnOfLine(next + 1, column, y);
    if (column >= ColumnsPerPage) break;
    ++next;
  }
  ScrollDisplayTo(std::min(std::max(next, State().Lines.TopLine + 1), last));
}

void TDrawEditor::VertScroll(int code, int position) {
  const int last = LastTopLine();
  switch (code) {
    case SB_LINEUP:
      ScrollDisplayTo(State().Lines.TopLine - 1);
      break;
    case SB_LINEDOWN:
      // A resize can leave the top line beyond last; without this test the clamp in
      // ScrollDisplayTo would then answer a step down by jumping up.
      if (State().Lines.TopLine < last) ScrollDisplayTo(State().Lines.TopLine + 1);
      break;
    case SB_PAGEUP:
      ScrollDisplayTo(State().Lines.TopLine - std::max(1, State().Lines.BottomLine - State().Lines.TopLine));
      break;
    case SB_PAGEDOWN:
      if (State().Lines.TopLine < last) MovePageDown();
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      ScrollDisplayTo(std::min(position, last));
      break;
    case SB_TOP:
      ScrollDisplayTo(0);
      break;
    case SB_BOTTOM:
      ScrollDisplayTo(last);
      break;
    default:
      break;
  }
}

void TDrawEditor::UpdateScrollBars() {
  if (HostVertBar != 0) SendMessageW(HostVertBar, ASB_SETMAXRANGE, 0, LastTopLine());
  TFormatEditor::UpdateScrollBars();
}

// The offsets are ignored: a new top line moves lines from one column to another, so the old
// pixels cannot simply be shifted.
void TDrawEditor::ScrollContents(int, int) { Repaint(); }

void TDrawEditor::Resize(TMessage& m) {
  // The top line is saved before the new layout and set again after it, so the same line leads at
  // the new height. A minimized window returns before the layout, leaving the text as it was laid
  // out.
  const int top = State().Lines.TopLine;
  m.Result = DefWindowProcW(Window, m.Msg, m.WParam, m.LParam);
  UpdateLayoutRect();
  if (BackNeeded) CreateBackground();
  if (m.WParam == SIZE_MINIMIZED) return;
  LayoutAll();
  State().Lines.SetTopLine(top, ClientHeight());
  Repaint();
}

void TDrawEditor::PaintDisplay() {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(Window, &ps);
  if (BackNeeded)
    PaintWithBackground(dc);
  else
    DrawColumns(dc);
  DWORD first = 0, second = 0;
  // BeginPaint clips the context to the invalid region, so selected pixels outside it are not
  // inverted a second time.
  if (State().Selection().Range(first, second)) InvertRange(dc, first, second);
  EndPaint(Window, &ps);
}

void TDrawEditor::PositionChanged(TMessage& m) {
  // The default handling comes first because it is what sends WM_SIZE, which Resize depends on.
  m.Result = DefWindowProcW(Window, m.Msg, m.WParam, m.LParam);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.LParam);
  if (pos == nullptr) return;
  if ((pos->flags & SWP_HIDEWINDOW) != 0) FreeBackground();
  if ((pos->flags & SWP_SHOWWINDOW) != 0 && BackNeeded) CreateBackground();
}

void TDrawEditor::KeyDown(int key) {
  // The keys only scroll: a reader pages and steps through the columns.
  constexpr struct {
    int Key;
    int Scroll;
  } kScrollKeys[] = {
      {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_UP, SB_LINEUP}, {VK_DOWN, SB_LINEDOWN}};
  for (const auto& row : kScrollKeys) {
    if (row.Key == key) VertScroll(row.Scroll, 0);
  }
  if (key == VK_END) MoveEnd();
  if (key == VK_HOME) ScrollDisplayTo(0);
}

void TDrawEditor::DrawToContext(HDC dc, LPARAM origin) {
  // The low word is x and the high word y, both signed, so a host can shift the page left or up:
  // 0xFFF6 is -10.
  SetViewportOrgEx(dc, SHORT(LOWORD(DWORD(origin))), SHORT(HIWORD(DWORD(origin))), nullptr);
  DrawColumns(dc);
  SetViewportOrgEx(dc, 0, 0, nullptr);
}

// A row has to do the whole job, since HandleMessage returns after it; the base editor sees such a
// message only if the row passes it on, as the one for WM_MOUSEMOVE does.
const TDrawEditor::TDisplayRow TDrawEditor::kDisplayRows[] = {
    {WM_PAINT, [](TDrawEditor& e, TMessage&) { e.PaintDisplay(); }},
    {WM_ERASEBKGND, [](TDrawEditor&, TMessage& m) { m.Result = 1; }},
    {WM_WINDOWPOSCHANGED, [](TDrawEditor& e, TMessage& m) { e.PositionChanged(m); }},
    {WM_KEYDOWN, [](TDrawEditor& e, TMessage& m) { e.KeyDown(int(m.WParam)); }},
    {WM_MOUSEMOVE,
     [](TDrawEditor& e, TMessage& m) {
       e.TFormatEditor::HandleMessage(m);
       // Takes the focus on hover, so the scroll keys work without a click.
       SetFocus(e.Window);
     }},
    // Nothing is typed into a display, and it has no pop-up menu.
    {WM_CHAR, [](TDrawEditor&, TMessage&) {}},
    {WM_RBUTTONUP, [](TDrawEditor&, TMessage&) {}},
    {FEM_SETCOLUMNS, [](TDrawEditor& e, TMessage& m) { m.Result = e.SetColumns(BYTE(m.WParam)); }},
    {FEM_SETLINEBETWEEN,
     [](TDrawEditor& e, TMessage& m) {
       e.LineBetween = m.WParam != 0;
       e.LineColor = COLORREF(m.LParam);
       e.Repaint();
     }},
    {FEM_SETSPACING,
     [](TDrawEditor& e, TMessage& m) {
       e.Spacing = LOWORD(DWORD(m.WParam));
       e.SetColumns(e.ColumnsPerPage);
     }},
    {FEM_PAINTTODC, [](TDrawEditor& e, TMessage& m) { e.PaintWithBackground(HDC(m.WParam)); }},
    {FEM_SETBACKNEEDED, [](TDrawEditor& e, TMessage& m) { e.SetBackNeeded(m.WParam != 0); }},
    {FEM_SETAUTODRAW, [](TDrawEditor& e, TMessage& m) { e.NoAutoDraw = m.WParam == 0; }},
    {FEM_GETBACKBITMAP,
     [](TDrawEditor& e, TMessage& m) {
       // The editor keeps ownership, and the handle is good only until the background is remade or
       // freed, as on a resize or when the window is hidden.
       m.Result = e.Background != nullptr ? LRESULT(e.Background->Bitmap()) : 0;
     }},
    {FEM_GETBACKBITMAPOBJ,
     [](TDrawEditor& e, TMessage& m) { m.Result = reinterpret_cast<LRESULT>(e.Background); }},
    {FEM_DRAWTODC, [](TDrawEditor& e, TMessage& m) { e.DrawToContext(HDC(m.WParam), m.LParam); }},
};

void TDrawEditor::HandleMessage(TMessage& m) {
  for (const TDisplayRow& row : kDisplayRows) {
    if (row.Message != m.Msg) continue;
    row.Handle(*this, m);
    return;
  }
  TFormatEditor::HandleMessage(m);
}

}  // namespace vxedit
