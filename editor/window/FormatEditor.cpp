/*
 * Joins the editor view to a real window: it lays out the document, paints it, scrolls it, places
 * the caret and routes the window's messages. Layout x runs across the whole line and differs from
 * client x by HorzOrigin; vertical positions subtract the TopY of the first line shown. A change
 * usually goes through a relayout, then scroll bars and repaint, and ends in UpdateCaret, which
 * scrolls the caret into view and reports the state to the host. HandleMessage treats window
 * messages itself and offers the rest to the mouse, the editing and the command handlers in turn.
 */
#include "editor/window/FormatEditor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "controls/scheme/ColorScheme.h"
#include "editor/editing/CaretMoves.h"
#include "editor/editing/EditingCommands.h"
#include "editor/editing/TypedChars.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FileDialogs.h"
#include "editor/window/ObjectCommands.h"
#include "foundation/drawing/Selection.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/objects/SystemColors.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/exchange/Clipboard.h"
#include "platform/windows/input/Caret.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/messages/MessageQueue.h"
#include "platform/windows/messages/Timers.h"
#include "platform/windows/painting/Painting.h"
#include "platform/windows/window/MessageBox.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowStyles.h"

namespace vxedit {

namespace {

// A bitmap is tested first, so a clipboard holding both a picture and text counts as 2. The number
// goes to the host in the update state.
BYTE ClipboardKind() {
  if (IsClipboardFormatAvailable(CF_BITMAP)) return 2;
  if (IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT)) return 1;
  return 0;
}

// SendUpdateState steps back over these characters when it looks for the character format in
// force.
bool IsBreakChar(WCHAR c) { return c == 0 || c == kObjectChar || c == kLF || c == kCR; }

}  // namespace

TFormatEditor::TFormatEditor(HWND window) : TEditorWindow(window), TEditorView(Outside) {
  State().Objects.Settings.Window = Window;
  BackgroundBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  RECT client{};
  GetClientRect(Window, &client);
  LayoutRect = client;
  State().SetBulletSettings(State().Document.Paragraphs.GetItem(0)->Format.Bullet);
  State().SetTyping(State().Document.Fonts.GetItem(0)->Format, State().CurrentFontIndex());
  State().StoreColors(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT),
                      GetSysColor(COLOR_BTNSHADOW));
  Layout.SetObjects(&ObjectView);
  Notify(FEN_GETSYSTEMFONT, 0, reinterpret_cast<LPARAM>(SystemFontFace));
  // The host writes the face name straight into the buffer while Notify runs; this ends the string
  // even if the host filled every byte.
  SystemFontFace[sizeof SystemFontFace - 1] = 0;
  SetTimer(Window, kEditorTimer, kEditorTimerPeriod, nullptr);
  // Comes last, as it uses the layout rectangle and the objects given to Layout above.
  LayoutAll();
}

TFormatEditor::~TFormatEditor() {
  DeleteObject(BackgroundBrush);
  KillTimer(Window, kEditorTimer);
  // The palette is deleted only under FEO_OWNPALETTE; otherwise the handle is left alone.
  if ((State().Options() & FEO_OWNPALETTE) != 0 && Palette != 0) DeleteObject(Palette);
}

LRESULT TFormatEditor::Notify(UINT code, WPARAM wParam, LPARAM lParam) {
  // A host serving several editors tells by the window which one the user
  // clicked or typed in.
  if (code == FEN_CLICK) wParam = WPARAM(Window);
  if (code == FEN_KEYDOWN) lParam = LPARAM(Window);
  // Printing opens its own dialogs: the key that asked for it is done first.
  if (code == FEN_PRINT) return PostMessageW(Window, code, wParam, lParam);
  // Sent, not posted, so buffers on the caller's stack, such as the record of SendUpdateState,
  // stay valid until the host has answered. A posted FEN_PRINT returns whether posting worked, not
  // an answer.
  return SendMessageW(Window, code, wParam, lParam);
}

void TFormatEditor::TakeFocus() { SetFocus(Window); }

void TFormatEditor::SetDialogColors() {
  SetCurrentColors(Palette, TColor(State().BackColor()), TColor(State().HighColor()),
                   TColor(State().ShadowColor()));
}

void TFormatEditor::StartDrawingTool() { SendMessageW(Window, WM_COMMAND, EDC_INSERTDRAWING, 0); }

void TFormatEditor::ShowError(const std::u16string& text) {
  EditorMessageBox(Window, text, EMB_ICON_ERROR, EMB_OK);
}

bool TFormatEditor::AskYesNo(const std::u16string& text) {
  // Any result other than IDYES counts as no.
  return EditorMessageBox(Window, text, EMB_ICON_QUESTION, EMB_YES | EMB_NO) == IDYES;
}

bool TFormatEditor::ChooseFileToOpen(bool templates, std::string& name, int& filter) {
  return templates ? OpenTemplateDialog(Window, name, filter) : OpenDocumentDialog(Window, name, filter);
}

bool TFormatEditor::ChooseFileToSave(bool templates, std::string& name) {
  return templates ? SaveTemplateDialog(Window, name) : SaveDocumentDialog(Window, name);
}

// Null for a view that is not a TFormatEditor; WindowOf and PaletteOf then give 0.
TFormatEditor* EditorWindowOf(TEditorView& view) { return dynamic_cast<TFormatEditor*>(&view); }

HWND WindowOf(TEditorView& view) {
  const TFormatEditor* editor = EditorWindowOf(view);
  return editor != nullptr ? editor->Window : 0;
}

HPALETTE PaletteOf(TEditorView& view) {
  const TFormatEditor* editor = EditorWindowOf(view);
  return editor != nullptr ? editor->Palette : 0;
}

int TFormatEditor::ClientWidth() const {
  RECT r{};
  GetClientRect(Window, &r);
  return r.right - r.left;
}

int TFormatEditor::ClientHeight() const {
  RECT r{};
  GetClientRect(Window, &r);
  return r.bottom - r.top;
}

HDC TFormatEditor::GetWindowDC() {
  const HDC dc = GetDC(Window);
  // The mode must come first, since the extents are ignored in the fixed modes. Equal extents keep
  // one unit per pixel, and the origin shifts layout x to client x: with HorzOrigin 40, layout x
  // 50 is drawn at 10. Each DC taken here goes back through ReleaseWindowDC.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 100, 100, nullptr);
  SetViewportOrgEx(dc, -HorzOrigin, 0, nullptr);
  RealizePaletteIn(dc);
  return dc;
}

void TFormatEditor::ReleaseWindowDC(HDC dc) { ReleaseDC(Window, dc); }

void TFormatEditor::RealizePaletteIn(HDC dc) const { SelectAndRealizePalette(dc, Palette, FALSE); }

TDrawOptions TFormatEditor::DrawOptions() const {
  TDrawOptions o;
  o.Transparent = Transparent;
  o.ClearBackground = true;
  o.Background = BackgroundBrush;
  o.HighlightFirst = State().Document.Context.HighlightFirst;
  o.HighlightLast = State().Document.Context.HighlightLast;
  o.MarkSwitch = MarkSwitch;
  o.MarkValue = MarkValue;
  o.PictureMode = BitmapMode;
  return o;
}

void TFormatEditor::UpdateLayoutRect() {
  RECT client{};
  GetClientRect(Window, &client);
  // With FEO_CONTROL the text wraps at the window's width, otherwise at the column of the print
  // page.
  LayoutRect = (State().Options() & FEO_CONTROL) != 0 ? client : Print.PageColumnRect(client);
}

void TFormatEditor::EnterPrintMode() {
  // Read before the window is disabled, because a disabled window does not keep the keyboard
  // focus.
  FocusedBeforePrinting = GetFocus() == Window;
  EnableWindow(Window, FALSE);
}

void TFormatEditor::LeavePrintMode() {
  UpdateLayoutRect();
  LayoutAll();
  Repaint();
  UpdateCaret();
  EnableWindow(Window, TRUE);
  // Takes the focus back only when no window of this thread has it, so a focus that moved
  // elsewhere meanwhile stays there. The window must be enabled again before this.
  if (FocusedBeforePrinting && GetFocus() == 0) SetFocus(Window);
}

void TFormatEditor::FitObjects() {
  if (FittingObjects) State().Objects.FitAll(LayoutWidth() - 10, (LayoutRect.bottom - LayoutRect.top) - 16);
}

void TFormatEditor::LayoutAll() {
  // Kept as a text position, because the line numbers change with the layout. Selection, top line
  // and horizontal origin are reset below, so a caller that wants to keep the top line must save
  // it, as Reformat does.
  const DWORD caret = State().Caret();
  FitObjects();
  const HDC dc = GetWindowDC();
  Layout.Invalidate();
  Layout.LayoutAll(dc, LayoutRect.left, LayoutRect.right, State().Lines);
  ReleaseWindowDC(dc);
  State().Lines.SetTopLine(0, ClientHeight());
  State().MoveCaretTo(0, 0);
  HorzOrigin = 0;
  State().ClearSelection();
  UpdateScrollBars();
  SetCaret(caret);
}

void TFormatEditor::DocumentLoaded() {
  Print.ClearPages();
  State().StartLoadedDocument();
  LayoutAll();
  Repaint();
  State().Document.Context.NotifyFormatChanged();
}

void TFormatEditor::Reformat() {
  const int top = State().Lines.TopLine;
  const DWORD caret = State().Caret();
  UpdateLayoutRect();
  LayoutAll();
  // LayoutAll went back to the top. The saved line is limited to the last one, since the new
  // layout may have fewer lines.
  ScrollToLine(std::min(top, State().Lines.Count() - 1));
  Repaint();
  // May scroll again: UpdateCaret brings the caret's line into view if it lies outside the window.
  SetCaret(caret);
}

void TFormatEditor::RelayoutInsert(int line, LONG count) {
  // Hidden so the caret leaves no pixels in the changed band. HideCaret calls add up, so the
  // ShowCaret at the end must match it under the same condition.
  if (CaretShown) HideCaret(Window);
  const HDC dc = GetWindowDC();
  const int oldCount = State().Lines.Count();
  const int last = Layout.RelayoutFrom(dc, LayoutRect.left, LayoutRect.right, State().Lines, line, count);
  ReleaseWindowDC(dc);
  const LONG top = State().Lines.HeightBefore(line) - State().Lines.TopY;
  RECT band{0, int(top), ClientWidth(), ClientHeight()};
  if (State().Lines.Count() == oldCount)
    band.bottom = int(State().Lines.HeightBefore(last + 1) - State().Lines.TopY);
  InvalidateRect(Window, &band, TRUE);
  State().KeepCaretLineInLines();
  State().Lines.UpdateBottomLine(ClientHeight());
  if (CaretShown) ShowCaret(Window);
}

void TFormatEditor::RelayoutRange(DWORD first, DWORD last) {
  // A format changed in place keeps its font's number: what was measured in
  // that font is measured again.
  Layout.Invalidate();
  // A relayout stops at the first line that comes out as it was, which can
  // lie inside the range: go on from there until the range is covered.
  const int lastLine = State().Lines.LineOfPosition(LONG(last));
  int line = State().Lines.Clamp(State().Lines.LineOfPosition(LONG(first)));
  while (line <= lastLine && line < State().Lines.Count()) {
    const HDC dc = GetWindowDC();
    const int done = Layout.RelayoutFrom(dc, LayoutRect.left, LayoutRect.right, State().Lines, line, 0);
    ReleaseWindowDC(dc);
    // The max makes each round advance by at least one line, even if the relayout stops before the
    // line it started on.
    line = std::max(done, line) + 1;
  }
  // Lines above the first one shown may have grown or shrunk, and the
  // lines may be more or fewer: the scroll bar shows them as they are now.
  State().Lines.SetTopLine(State().Lines.TopLine, ClientHeight());
  State().KeepCaretLineInLines();
  UpdateScrollBars();
  Repaint();
}

// Erased first: whatever an edit shrank or moved away leaves no pixels.
void TFormatEditor::Repaint() { InvalidateRect(Window, nullptr, TRUE); }

void TFormatEditor::DrawLineAt(HDC dc, int line, int y) {
  TLayoutFields f;
  Layout.FieldsOfLine(State().Lines, line, LayoutRect.left, LayoutRect.right, f);
  Drawing.DrawLine(dc, y, f, DrawOptions());
}

void TFormatEditor::EraseBackground(HDC dc) {
  RealizePaletteIn(dc);
  RECT client{};
  GetClientRect(Window, &client);
  FillRect(dc, &client, BackgroundBrush);
}

void TFormatEditor::PaintLines(HDC dc, const RECT& update) {
  LONG y = 0;
  for (int line = State().Lines.TopLine; line < State().Lines.Count() && y <= update.bottom; ++line) {
    const int h = State().Lines[line].TotalHeight();
    // Lines above the update area are not drawn, but their height still counts towards y.
    if (y + h >= update.top) DrawLineAt(dc, line, int(y));
    y += h;
  }
  if (!Transparent && y < update.bottom) {
    // The max stays inside the update area: text ending at 300 with an update from 320 to 400
    // fills 320 to 400.
    const RECT below{update.left, int(std::max<LONG>(y, update.top)), update.right, update.bottom};
    FillRect(dc, &below, BackgroundBrush);
  }
  // Drawn last, so floating objects lie over the text and the filled background.
  State().Objects.DrawFloating(dc, LayoutRect, int(State().Lines.TopY));
}

void TFormatEditor::Paint() {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(Window, &ps);
  RealizePaletteIn(dc);
  // This DC comes from BeginPaint and not from GetWindowDC, so the origin is set here. The update
  // rectangle arrives in client coordinates and is moved to layout coordinates to match.
  SetViewportOrgEx(dc, -HorzOrigin, 0, nullptr);
  RECT update = ps.rcPaint;
  OffsetRect(&update, HorzOrigin, 0);
  PaintLines(dc, update);
  DWORD first = 0, second = 0;
  // Inverted after the lines are drawn afresh. BeginPaint clips to the update region, so selected
  // text outside it is not inverted a second time.
  if (State().Selection().Range(first, second)) InvertRange(dc, first, second);
  EndPaint(Window, &ps);
}

void TFormatEditor::InvertRange(HDC dc, DWORD first, DWORD second) {
  if (first > second) std::swap(first, second);
  // Both ends are looked up from behind a selected character: first + 1 lies behind the first one,
  // second behind the last.
  const int from = State().Lines.LineOfPosition(LONG(first) + 1);
  const int to = State().Lines.LineOfPosition(LONG(second));
  LONG y = State().Lines.HeightBefore(from) - State().Lines.TopY;
  for (int line = from; line <= to; ++line) {
    InvertLinePart(dc, line, int(y), first, second);
    y += State().Lines[line].TotalHeight();
  }
}

void TFormatEditor::InvertLinePart(HDC dc, int line, int y, DWORD first, DWORD second) {
  TLayoutFields f;
  Layout.FieldsOfLine(State().Lines, line, LayoutRect.left, LayoutRect.right, f);
  const TPlacedLine placed = Drawing.Place(dc, f);
  const LONG start = State().Lines[line].Start;
  // Cuts the selection to this line: for a line of 20 characters starting at 100, the range 90 to
  // 110 gives offsets 0 to 10.
  const LONG a = std::max<LONG>(LONG(first) - start, 0);
  const LONG b = std::min<LONG>(LONG(second) - start, f.CharCount);
  const RECT r{placed.XAt(a), y, placed.XAt(b), y + State().Lines[line].TotalHeight()};
  // Inverting twice restores the pixels, so a part must be inverted once per drawing.
  InvertRect(dc, &r);
}

bool TFormatEditor::SelectAndHideCaret(DWORD first, DWORD second) {
  // A false result leaves the caret as it is; SelectRange then updates the caret instead of
  // scrolling to a selection.
  if (!State().StoreSelection(first, second)) return false;
  if (CaretShown) DestroyCaret();
  CaretShown = false;
  return true;
}

void TFormatEditor::SelectRange(DWORD first, DWORD second) {
  if (SelectAndHideCaret(first, second))
    ScrollSelectionIntoView();
  else
    UpdateCaret();
  Repaint();
}

void TFormatEditor::ExtendRange(DWORD first, DWORD second) {
  SelectAndHideCaret(first, second);
  // The caret follows the second end, the one that moves, so UpdateCaret scrolls to it. PlaceCaret
  // shows no caret while the selection is active.
  State().MoveCaretTo(State().Selection().Second());
  UpdateCaret();
  Repaint();
}

void TFormatEditor::ScrollSelectionIntoView() {
  const TTextSelection& selection = State().Selection();
  const int firstLine = State().Lines.LineOfPosition(LONG(selection.First()));
  const int secondLine = State().Lines.LineOfPosition(LONG(selection.Second()));
  // The first end is checked against the top, the second against the bottom. If neither lies
  // outside, nothing scrolls.
  if (firstLine < State().Lines.TopLine) {
    ScrollToLine(firstLine);
  } else if (State().Lines.HeightBefore(secondLine + 1) - State().Lines.TopY > ClientHeight()) {
    ScrollToLine(secondLine);
    State().MoveCaretTo(selection.Second(), secondLine);
  }
}

void TFormatEditor::SetHighlight(DWORD first, DWORD last) {
  const DWORD length = DWORD(State().TextLength());
  TEditorContext& c = State().Document.Context;
  c.HighlightFirst = std::min(first, length);
  c.HighlightLast = std::min(last, length);
  if (c.HighlightFirst != c.HighlightLast) {
    // The ends may come in reverse, so the smaller one is looked up. Equal ends mean no highlight
    // and skip the scrolling.
    const int line = State().Lines.LineOfPosition(LONG(std::min(c.HighlightFirst, c.HighlightLast)) + 1);
    if (line < State().Lines.TopLine || line > State().Lines.BottomLine) ScrollToLine(line);
  }
  // On the first line shown, so that a later UpdateCaret does not scroll the highlight away again.
  State().MoveCaretTo(DWORD(State().Lines[State().Lines.TopLine].Start));
  Repaint();
}

int TFormatEditor::LargestFirstLine() const {
  // While editing is allowed, any line may become the first one shown.
  if (State().EditingAllowed()) return State().Lines.Count();
  const int height = LayoutRect.bottom - LayoutRect.top;
  int fit = 0;
  LONG used = 0;
  // Counts from the end how many lines fit: with 50 lines of 20 pixels in a height of 400, 20 fit
  // and the result is 50 - 20 + 1 = 31.
  for (int line = State().Lines.Count() - 1; line >= 0; --line) {
    used += State().Lines[line].TotalHeight();
    if (used > height) break;
    ++fit;
  }
  return std::max(0, State().Lines.Count() - fit + 1);
}

void TFormatEditor::SetCaret(DWORD position) {
  // The place behind the last character is valid; anything larger is ignored and the caret stays.
  // SetCaretTop refuses the end as well.
  if (position > DWORD(State().TextLength())) return;
  State().MoveCaretTo(position);
  HorzOrigin = 0;
  UpdateCaret();
}

void TFormatEditor::SetCaretTop(DWORD position) {
  if (position >= DWORD(State().TextLength())) return;
  State().MoveCaretTo(position);
  ScrollToLine(State().CaretLine());
  UpdateCaret();
}

int TFormatEditor::CaretX(TLayoutFields& f) {
  const int line = State().Lines.Clamp(State().CaretLine());
  Layout.FieldsOfLine(State().Lines, line, LayoutRect.left, LayoutRect.right, f);
  const HDC dc = GetWindowDC();
  // The max guards against a caret position that lies before its clamped line. The x returned is
  // in layout coordinates, and f keeps the line's fields for the caller.
  const int n = int(std::max<LONG>(0, LONG(State().Caret()) - State().Lines[line].Start));
  const int x = Drawing.XOfPosition(dc, f, n);
  ReleaseWindowDC(dc);
  return x;
}

int TFormatEditor::CaretLayoutX() {
  TLayoutFields f;
  return CaretX(f);
}

DWORD TFormatEditor::PositionOnLine(int line, int x) {
  line = State().Lines.Clamp(line);
  TLayoutFields f;
  Layout.FieldsOfLine(State().Lines, line, LayoutRect.left, LayoutRect.right, f);
  const HDC dc = GetWindowDC();
  const int n = Drawing.PositionAtX(dc, f, x);
  ReleaseWindowDC(dc);
  return DWORD(State().Lines[line].Start + n);
}

BYTE TFormatEditor::HeldKeys() const {
  BYTE keys = 0;
  // The high bit of GetKeyState marks a held key, which makes the SHORT negative. The state is
  // that of the message being handled, not of the hardware at this instant.
  if (GetKeyState(VK_SHIFT) < 0) keys |= kShiftKey;
  if (GetKeyState(VK_CONTROL) < 0) keys |= kCtrlKey;
  if (GetKeyState(VK_MENU) < 0) keys |= kAltKey;
  return keys;
}

bool TFormatEditor::ClipboardHoldsPicture() const {
  return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB);
}

DWORD TFormatEditor::PosFromPoint(int x, int y) {
  const LONG position = HitPos(x, y);
  // Without a text position under the point, the caret's own position is the answer.
  return position >= 0 ? DWORD(position) : State().Caret();
}

LONG TFormatEditor::HitPos(int x, int y) {
  if (State().Lines.Count() == 0) return -1;
  // Adding TopY turns the window's y into a document y; a point above the document counts as its
  // first line.
  const int line = State().Lines.LineAtY(std::max<LONG>(0, y + State().Lines.TopY));
  // A click right of the text stops at the line's end and does not run into the next line.
  return std::min(LONG(PositionOnLine(line, x)), State().LineEnd(line));
}

TObjectItem* TFormatEditor::ObjectAtPoint(int x, int y) const { return State().Objects.ObjectAtPoint(x, y); }

TObjectItem* TFormatEditor::ObjectMouseDown(int x, int y) { return State().Objects.MouseDownAt(x, y); }

void TFormatEditor::ObjectMouseUp(int x, int y) { State().Objects.MouseUpAt(x, y); }

POINT TFormatEditor::CaretPoint() {
  const int line = State().Lines.Clamp(State().CaretLine());
  TLayoutFields f;
  int x = CaretX(f);
  int y = int(State().Lines.HeightBefore(line) - State().Lines.TopY) + State().Lines[line].Extra;
  if (f.FirstLine) {
    const TParagraphFormat& format = *f.Format;
    // Points to pixels: 12 points at 96 dots per inch add 16. The space and the border's distance
    // push the text down, so the caret must follow.
    y += format.SpaceBefore * Layout.DpiY() / 72;
    if (HasBorder(format.Borders[1]) && !f.SamePrev)
      y += Nearest(Layout.DpiY() * format.Borders[1].Distance) / 72;
  }
  // Keeps the caret at least 3 pixels inside the right edge, for example behind trailing text that
  // reaches past it.
  x = std::min(x, HorzOrigin + ClientWidth() - 3);
  return {x - HorzOrigin, y};
}

void TFormatEditor::SendUpdateState(POINT caret) {
  // Stored first, so PlaceCaret does not report the same spot again.
  LastCaretPoint = caret;
  const TEditorBuffer& buffer = State().Document.Buffer;
  const TTextSelection& selection = State().Selection();
  DWORD position = selection.Active() ? std::min(selection.First(), selection.Second()) : selection.Caret();
  // The format reported is that of the character before the caret or before the selection's
  // smaller end; at position 0 it is the first character's. Break characters are stepped over:
  // with caret 5 and a line feed at 4, character 3 decides. If only breaks are found, font 0 is
  // used.
  position = position > 0 ? position - 1 : 0;
  while (position > 0 && IsBreakChar(buffer.CharAt(position))) --position;
  const int font = IsBreakChar(buffer.CharAt(position)) ? 0 : buffer.Attr[position] & kFontBits;
  TUpdateState state;
  state.CharFormat = State().Document.Fonts.GetItem(font)->Format;
  state.ParagraphFormat = State().Document.Paragraphs.ItemAt(State().Caret())->Format;
  state.Alignment =
      State().Document.Paragraphs.AlignmentAt(State().Document.Paragraphs.ParagraphStart(State().Caret())) &
      kAlignmentBits;
  state.Selection = State().Selection().Active() ? 1 : 0;
  state.Clipboard = ClipboardKind();
  state.Origin = SHORT(HorzOrigin);
  state.LayoutWidth = LayoutWidth() - 10;
  state.Units = State().Units();
  // Text typed next takes the format just reported to the host.
  State().SetTyping(state.CharFormat, font);
  BYTE record[kUpdateStateRecSize] = {};
  WriteUpdateStateRec(state, record);
  Notify(FEN_UPDATESTATE, WPARAM(Window), reinterpret_cast<LPARAM>(record));
}

void TFormatEditor::PlaceCaret() {
  const POINT point = CaretPoint();
  const bool show = CaretAllowed && GetFocus() == Window && !State().Selection().Active();
  if (show) {
    // Created anew at each call, as the height depends on the line; CreateCaret replaces the
    // former caret.
    CreateCaret(Window, 0, kCaretWidth,
                State().Lines[State().Lines.Clamp(State().CaretLine())].TotalHeight());
    SetCaretPos(point.x, point.y);
    ShowCaret(Window);
  } else if (CaretShown) {
    DestroyCaret();
  }
  CaretShown = show;
  // The host hears of a new state only when the caret's point moved, so repeated calls at one spot
  // stay silent.
  if (point.x != LastCaretPoint.x || point.y != LastCaretPoint.y) SendUpdateState(point);
}

void TFormatEditor::UpdateCaret() {
  State().KeepCaretLineInLines();
  const int line = State().CaretLine();
  // A line above the window becomes the top line; one cut off below scrolls just far enough to
  // show it whole. A line taller than the window is left alone once it is the top line.
  if (line < State().Lines.TopLine)
    ScrollToLine(line);
  else if (State().Lines.HeightBefore(line + 1) - State().Lines.TopY > ClientHeight() &&
           line > State().Lines.TopLine)
    ScrollToLine(FirstLineShowing(line));
  // With FEO_CONTROL the layout is as wide as the window, so there is nothing to scroll sideways.
  if ((State().Options() & FEO_CONTROL) == 0) {
    TLayoutFields f;
    const int x = CaretX(f);
    // Leaves some room around the caret: in a 400-pixel window with origin 0, a caret at 395 fails
    // the right-hand test, the origin becomes 5 and the caret stands at 390.
    if (x - HorzOrigin - 5 < 0)
      SetHorzOrigin(x - 5);
    else if (x - HorzOrigin + 8 > ClientWidth())
      SetHorzOrigin(x - ClientWidth() + 10);
  }
  PlaceCaret();
  UpdateScrollBars();
}

int TFormatEditor::FirstLineShowing(int line) const {
  LONG used = State().Lines[line].TotalHeight();
  while (line > 0 && used + State().Lines[line - 1].TotalHeight() <= ClientHeight())
    used += State().Lines[--line].TotalHeight();
  return line;
}

void TFormatEditor::MoveEnd() { SetCaret(DWORD(State().TextLength())); }

// The last line shown becomes the first, so the reader keeps one line of context.
void TFormatEditor::MovePageDown() { ScrollToLine(State().Lines.BottomLine); }

void TFormatEditor::ScrollToLine(int line) {
  line = State().Lines.Clamp(line);
  // A document that cannot be edited stops scrolling near its end. The result can lie behind the
  // last line, so the line is clamped once more.
  if (!State().EditingAllowed()) line = std::min(line, std::max(0, LargestFirstLine()));
  line = State().Lines.Clamp(line);
  // A document that fits in the window has nothing to scroll.
  if (State().Lines.AllFitIn(ClientHeight())) line = 0;
  if (line == State().Lines.TopLine) return;
  // Measured before SetTopLine replaces the old top line.
  const LONG distance = State().Lines.OffsetBetween(State().Lines.TopLine, line);
  State().Lines.SetTopLine(line, ClientHeight());
  // A move shorter than the window shifts the pixels that stay visible; a longer one leaves
  // nothing to reuse and repaints.
  if (std::labs(distance) < ClientHeight())
    ScrollContents(0, int(-distance));
  else
    Repaint();
  UpdateScrollBars();
  Notify(FEN_TOPLINECHANGED, 0, line);
}

void TFormatEditor::SetHorzOrigin(int x) {
  // Allows 8 pixels beyond the text's width: a layout of 800 in a window of 500 gives 308. A
  // layout narrower than the window gives 0.
  const int most = std::max(0, LayoutWidth() - ClientWidth() + 8);
  x = std::clamp(x, 0, most);
  if (x == HorzOrigin) return;
  const int difference = HorzOrigin - x;
  HorzOrigin = x;
  if (std::abs(difference) < ClientWidth())
    ScrollContents(difference, 0);
  else
    Repaint();
  Notify(FEN_ORIGINCHANGE, WPARAM(LayoutWidth() - 10), HorzOrigin);
  UpdateScrollBars();
}

void TFormatEditor::UpdateScrollBars() {
  if ((State().Options() & FEO_NOSCROLLBAR) != 0) return;
  // Refreshed here for VertScroll, the mouse wheel and Resize, which read the stored value.
  LargestFirst = LargestFirstLine();
  if (HostVertBar != 0) {
    SendMessageW(HostVertBar, ASB_SETMAXRANGE, 0, LargestFirst);
    // Host bars count from 1 and the window's own bars from 0, so 1 is added here and
    // HandleMessage takes it off again.
    SendMessageW(HostVertBar, ASB_SETPOSITION, 0, State().Lines.TopLine + 1);
  } else {
    SetScrollRange(Window, SB_VERT, 0, std::max(0, LargestFirst - 1), FALSE);
    SetScrollPos(Window, SB_VERT, State().Lines.TopLine, TRUE);
  }
  if (HostHorzBar != 0)
    SendMessageW(HostHorzBar, ASB_SETPOSITION, 0, HorzOrigin + 1);
  else
    SetScrollPos(Window, SB_HORZ, HorzOrigin, TRUE);
}

void TFormatEditor::UpdateHostHorzBar() {
  if (HostHorzBar == 0) return;
  if (LayoutWidth() > ClientWidth()) {
    EnableWindow(HostHorzBar, TRUE);
    // One more than the largest origin of SetHorzOrigin, as the host's bar starts at 1.
    SendMessageW(HostHorzBar, ASB_SETMAXRANGE, 1, LayoutWidth() - ClientWidth() + 9);
    SendMessageW(HostHorzBar, ASB_SETPOSITION, 0, HorzOrigin + 1);
  } else {
    SendMessageW(HostHorzBar, ASB_SETMAXRANGE, 0, 0);
  }
}

// Without rectangles the whole client area moves, and Windows invalidates the strip left
// uncovered.
void TFormatEditor::ScrollContents(int dx, int dy) { ScrollWindow(Window, dx, dy, nullptr, nullptr); }

void TFormatEditor::VertScroll(int code, int position) {
  if (LargestFirst < 2) return;
  // At least one line, so a page up moves even when a single tall line fills the window.
  const int page = std::max(1, State().Lines.BottomLine - State().Lines.TopLine);
  switch (code) {
    case SB_LINEUP:
      ScrollToLine(State().Lines.TopLine - 1);
      // The caret goes along with a one-line scroll; paging and dragging the thumb leave it where
      // it is.
      State().MoveCaretWithLineScroll(-1);
      break;
    case SB_LINEDOWN:
      ScrollToLine(State().Lines.TopLine + 1);
      State().MoveCaretWithLineScroll(1);
      break;
    case SB_PAGEUP:
      ScrollToLine(State().Lines.TopLine - page);
      break;
    case SB_PAGEDOWN:
      MovePageDown();
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      ScrollToLine(position);
      break;
    case SB_TOP:
      ScrollToLine(0);
      break;
    case SB_BOTTOM:
      ScrollToLine(LargestFirst);
      break;
    default:
      break;
  }
}

void TFormatEditor::HorzScroll(int code, int position) {
  const int most = LayoutWidth() - ClientWidth() + 8;
  const int width = ClientWidth();
  switch (code) {
    case SB_LINELEFT:
      // The last few pixels on the left are taken in one step to the edge.
      SetHorzOrigin(HorzOrigin < 9 ? 0 : HorzOrigin - kHorzStep);
      break;
    case SB_LINERIGHT:
      SetHorzOrigin(std::min(HorzOrigin + kHorzStep, most));
      break;
    case SB_PAGELEFT:
      SetHorzOrigin(HorzOrigin > width ? HorzOrigin - width : 0);
      break;
    case SB_PAGERIGHT:
      SetHorzOrigin(std::min(HorzOrigin + width, most));
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      SetHorzOrigin(position);
      break;
    default:
      break;
  }
}

void TFormatEditor::AnimateObjects(HDC dc) {
  RECT client{};
  GetClientRect(Window, &client);
  State().Objects.Tick(dc, client);
}

void TFormatEditor::Clear() {
  Print.ClearPages();
  State().ClearDocument();
  LayoutAll();
  Repaint();
}

void TFormatEditor::Resize(TMessage& m) {
  m.Result = DefWindowProcW(Window, m.Msg, m.WParam, m.LParam);
  // A minimized window has no useful width, and while printing LeavePrintMode does the layout at
  // the end.
  if (m.WParam == SIZE_MINIMIZED || Print.Printing()) return;
  // Here the text width comes from the page and not from the window, so only the host's bar needs
  // a new range.
  if ((State().Options() & FEO_CONTROL) == 0) {
    UpdateHostHorzBar();
    return;
  }
  const int oldWidth = LayoutWidth();
  const int top = State().Lines.TopLine;
  const DWORD caret = State().Caret();
  UpdateLayoutRect();
  // A change of height alone keeps the line breaks, so the costly layout is skipped.
  if (LayoutWidth() != oldWidth) LayoutAll();
  UpdateScrollBars();
  // LayoutAll may have gone to the top, and the bottom line depends on the new height. SetCaret
  // then brings the caret into view again.
  State().Lines.SetTopLine(std::min(top, std::max(0, LargestFirst)), ClientHeight());
  SetCaret(caret);
}

void TFormatEditor::ApplyOptions(DWORD options) {
  const DWORD old = State().Options();
  // Stored before UpdateLayoutRect, which reads FEO_CONTROL from the state.
  State().StoreOptions(options);
  Transparent = (options & FEO_TRANSPARENT) != 0;
  UpdateLayoutRect();
  // The exclusive or leaves the bits that differ; zero with FEO_CONTROL masked out means that this
  // bit alone changed, or none did.
  if (((old ^ options) & ~FEO_CONTROL) == 0) {
    Reformat();
    UpdateHostHorzBar();
    return;
  }
  if ((options & FEO_NOSCROLLBAR) != 0) ShowScrollBar(Window, SB_BOTH, FALSE);
  CaretAllowed = (options & FEO_NOMODIFY) == 0;
  State().AllowEditing(CaretAllowed);
  State().Objects.AllowLink = (options & FEO_EXPERT) != 0 ? 1 : 0;
}

void TFormatEditor::OnFocus(bool gained) {
  if (gained) {
    UpdateCaret();
  } else {
    // Windows keeps one caret per message queue, so it is given up before another window needs its
    // own.
    if (CaretShown) DestroyCaret();
    CaretShown = false;
  }
}

void TFormatEditor::HandleMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_SIZE:
      Resize(m);
      return;
    case WM_SETFOCUS:
      m.Result = DefWindowProcW(Window, m.Msg, m.WParam, m.LParam);
      OnFocus(true);
      return;
    case WM_KILLFOCUS:
      // The caret goes before the default handling, while on gaining the focus the default
      // handling comes first.
      OnFocus(false);
      m.Result = DefWindowProcW(Window, m.Msg, m.WParam, m.LParam);
      return;
    case WM_PAINT:
      Paint();
      return;
    case WM_ERASEBKGND:
      EraseBackground(HDC(m.WParam));
      // Tells Windows that the background is done.
      m.Result = 1;
      return;
    case WM_GETDLGCODE:
      // Arrows, Tab and Enter move and type in the document, not between a
      // dialog's controls.
      m.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
      return;
    case WM_TIMER: {
      const HDC dc = GetWindowDC();
      AnimateObjects(dc);
      ReleaseWindowDC(dc);
      State().TickBurst();
      Mouse.Tick();
      return;
    }
    case WM_VSCROLL:
      // A host bar sends its position from 1 in the whole lParam; the window's own bar sends it
      // from 0 in the high word of wParam.
      VertScroll(LOWORD(DWORD(m.WParam)), HostVertBar != 0 ? int(m.LParam) - 1 : HIWORD(DWORD(m.WParam)));
      return;
    case WM_HSCROLL:
      HorzScroll(LOWORD(DWORD(m.WParam)), HostHorzBar != 0 ? int(m.LParam) - 1 : HIWORD(DWORD(m.WParam)));
      return;
    case WM_MOUSEWHEEL:
      if (LargestFirst >= 2)
        ScrollToLine(State().Lines.TopLine + (SHORT(HIWORD(DWORD(m.WParam))) > 0 ? -1 : 1));
      return;
    case WM_COMMAND:
      // A command that is not an object command goes on to the handlers below.
      if (RunObjectCommand(*this, m.WParam)) return;
      break;
    default:
      break;
  }
  if (Mouse.Dispatch(m)) return;
  bool handled = true;
  if (DispatchEditing(Editing, m, handled)) {
    // The editing part knew the message but left it unhandled, so Windows' default still runs, and
    // the commands below are not asked.
    if (!handled) m.Result = DefWindowProcW(Window, m.Msg, m.WParam, m.LParam);
    return;
  }
  if (!DispatchCommand(*this, m)) m.Result = DefWindowProcW(Window, m.Msg, m.WParam, m.LParam);
}

}  // namespace vxedit
