/*
 * Turns mouse messages into caret moves, selections, object drags, link clicks and newly drawn
 * shapes. A press decides what the gesture is and usually captures the mouse; moves then go by the
 * shared state, Capturing first, then DrawingArmed, then Drag; and the release finishes the
 * gesture. Hit tests and the drawing band use x with the horizontal origin added, while object
 * drags and the popup menu use plain client x. A timer tick, run from outside, reports a pointer
 * that has come to rest.
 */
#include "editor/window/EditorMouse.h"

#include <algorithm>
#include <climits>

#include "editor/editing/CaretMoves.h"
#include "editor/editing/DialogSeams.h"
#include "editor/window/EditorPopup.h"
#include "editor/window/FormatEditor.h"
#include "editor/window/ObjectCommands.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/drawing/Selection.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/input/Focus.h"
#include "platform/windows/input/Input.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/resources/Cursors.h"
#include "platform/windows/window/UserTypes.h"
#include "platform/windows/window/WindowGeometry.h"

namespace vxedit {

bool TEditorMouse::Dispatch(TMessage& m) {
  // The coordinates are read as signed values, since a captured mouse can be left of or above the
  // window.
  const POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      Move(p.x, p.y);
      return true;
    case WM_LBUTTONDOWN:
      // Shift extends the selection, except while a shape waits to be drawn: then the press must
      // start the band.
      if ((m.WParam & MK_SHIFT) != 0 && !DrawingArmed)
        ExtendToPoint(p.x, p.y);
      else
        LeftDown(p.x, p.y);
      return true;
    case WM_LBUTTONUP:
      LeftUp(p.x, p.y);
      return true;
    case WM_LBUTTONDBLCLK:
      DoubleClick(p.x, p.y);
      return true;
    case WM_RBUTTONDOWN:
      RightDown(p.x, p.y);
      return true;
    default:
      return false;
  }
}

// Objects win over links, and links over the selection. UnderMouseId changes when an object is hit
// and keeps that id afterwards.
THitKind TEditorMouse::HitKind(int x, int y, LONG& position) {
  if (TObjectItem* object = editor_.ObjectAtPoint(x, y)) {
    UnderMouseId = object->Info.Id;
    position = editor_.HitPos(x, y);
    return THitKind::Object;
  }
  position = editor_.HitPos(x, y);
  if (position < 0 || position >= editor_.State().TextLength()) return THitKind::None;
  if (editor_.State().Document.Links.LinkAt(position) != nullptr) return THitKind::Link;
  DWORD first = 0, second = 0;
  // The range is half open: with a selection from 5 to 9, positions 5 to 8 hit it and 9 doesn't.
  if (editor_.State().Selection().Range(first, second) && DWORD(position) >= first &&
      DWORD(position) < second)
    return THitKind::Selection;
  return THitKind::None;
}

TObjectItem* TEditorMouse::UnderMouse() const {
  return UnderMouseId != 0 ? editor_.State().Objects.FindById(UnderMouseId) : nullptr;
}

void TEditorMouse::Tick() {
  // The count stops at its top value; if it wrapped, it would reach kMouseRestTicks again without
  // any move.
  if (RestTicks < 0xFFFF) ++RestTicks;
  if (RestTicks != kMouseRestTicks || RestPosition < 0) return;
  POINT cursor{};
  // The real cursor is asked for, because the window gets no move messages once an uncaptured
  // pointer has left it.
  GetCursorPos(&cursor);
  ScreenToClient(editor_.Window, &cursor);
  RECT client{};
  GetClientRect(editor_.Window, &client);
  if (PtInRect(&client, cursor) != 0) editor_.Notify(FEN_MOUSEWAIT, WPARAM(editor_.Window), RestPosition);
  // Clearing the position keeps this rest from being reported again; the next cursor choice sets a
  // new one.
  RestPosition = -1;
}

void TEditorMouse::Move(int clientX, int y) {
  RestTicks = 0;
  const int x = clientX + editor_.HorizontalOrigin();
  if (!Capturing)
    ChooseCursor(x, y);
  else if (DrawingArmed)
    MoveBand(x, y);
  else if (Drag)
    Drag->MoveTo(clientX, y);
  else
    FollowSelection(x, y);
}

void TEditorMouse::ChooseCursor(int x, int y) {
  if (DrawingArmed) {
    SetCursor(LoadCursorW(0, IDC_CROSS));
    return;
  }
  LONG position = -1;
  const THitKind kind = HitKind(x, y, position);
  RestPosition = position;
  const DWORD options = editor_.State().Options();
  OverHand =
      (kind == THitKind::Selection && (options & FEO_RESPOND) != 0) || kind == THitKind::Link ||
      (kind == THitKind::Object && (editor_.State().EditingAllowed() || (options & FEO_OBJECTCLICK) != 0));
  const int wanted = OverHand ? kCursorHand : editor_.State().EditingAllowed() ? kCursorBeam : kCursorArrow;
  // The host has the last word: it is told the wanted cursor, and its answer is the handle that
  // gets set.
  SetCursor(HCURSOR(editor_.Notify(FEN_GETCURSOR, WPARAM(wanted), 0)));
}

void TEditorMouse::FollowSelection(int x, int y) {
  const LONG position = editor_.HitPos(x, y);
  if (position < 0) return;
  const DWORD from = editor_.State().Caret();
  if (DWORD(position) == from) return;
  ExtendSelection(editor_, from, DWORD(position));
}

void TEditorMouse::ExtendToPoint(int clientX, int y) {
  if (!FocusForClick()) return;
  const LONG position = editor_.HitPos(clientX + editor_.HorizontalOrigin(), y);
  if (position < 0) return;
  // Extends from the moving end, so the fixed end of an existing selection stays where it was.
  ExtendSelection(editor_, editor_.State().Selection().MovingEnd(), DWORD(position));
  Capture();
}

// False means the click is used up: it gave the window the focus while a selection was active, and
// that selection is to survive.
bool TEditorMouse::FocusForClick() {
  if (!editor_.FocusesOnClick() || GetFocus() == editor_.Window) return true;
  SetFocus(editor_.Window);
  return !editor_.State().Selection().Active();
}

void TEditorMouse::CaretToPoint(int x, int y) {
  if (editor_.State().Selection().Active()) {
    editor_.State().ClearSelection();
    editor_.Repaint();
  }
  // A point that hits no position leaves the caret where it is.
  const LONG position = editor_.HitPos(x, y);
  if (position >= 0) editor_.State().MoveCaretTo(DWORD(position));
  editor_.UpdateCaret();
}

void TEditorMouse::LeftDown(int clientX, int y) {
  const int x = clientX + editor_.HorizontalOrigin();
  if (DrawingArmed) {
    BandStart = BandEnd = POINT{x, y};
    Capture();
    return;
  }
  if (!FocusForClick()) return;
  LONG position = -1;
  // The host is asked before CaretToPoint, which clears the very selection that was clicked.
  const bool handled = HitKind(x, y, position) == THitKind::Selection &&
                       (editor_.State().Options() & FEO_RESPOND) != 0 &&
                       editor_.Notify(FEN_CLICK, WPARAM(editor_.Window), 0) != 0;
  CaretToPoint(x, y);
  Drag.reset();
  bool barred = false;
  if (TObjectItem* object = editor_.ObjectMouseDown(x, y)) {
    const bool floating = object->Info.Floating != 0;
    if (floating && editor_.State().EditingAllowed()) StartDrag(*object, clientX, y);
    // An object that can't be dragged ends the press here. One being dragged doesn't, because the
    // capture at the end is what makes Move pass the pointer on to Drag.
    barred = !floating || !editor_.State().EditingAllowed();
  }
  const DWORD caret = editor_.State().Caret();
  if (editor_.State().Document.Buffer.CharAt(caret) != kObjectChar &&
      editor_.State().Document.Links.LinkAt(LONG(caret)) != nullptr) {
    SendHyperLink(LONG(caret));
    barred = true;
  }
  if (handled || barred) return;
  if ((editor_.State().Options() & FEO_SINGLECLICKWORD) != 0) {
    SelectWordAt(x, y);
    return;
  }
  editor_.State().CollapseSelectionAt(caret);
  Capture();
}

void TEditorMouse::StartDrag(TObjectItem& object, int clientX, int clientY) {
  const int origin = editor_.HorizontalOrigin();
  Drag = std::make_unique<TDragObject>(editor_.Window);
  Drag->Object = &object;
  // Drag works in client coordinates: with an origin of 30, an object drawn at 100 starts at 70,
  // and LeftUp adds the 30 back.
  Drag->SetPosition(object.DrawX - origin, object.DrawY);
  Drag->Width = object.OuterWidth();
  Drag->Height = object.OuterHeight();
  Drag->Limits = RECT{editor_.LayoutRect.left - origin, INT_MIN, editor_.LayoutRect.right - origin, -1};
  Drag->StartAt(clientX, clientY);
}

void TEditorMouse::LeftUp(int clientX, int y) {
  const int x = clientX + editor_.HorizontalOrigin();
  if (DrawingArmed && Capturing) {
    EndBand(x, y);
    return;
  }
  Release();
  editor_.ObjectMouseUp(x, y);
  if (!Drag) return;
  // Taken out of the member first, so Drag is already empty while the object is being moved.
  const std::unique_ptr<TDragObject> drag = std::move(Drag);
  drag->EndDrag();
  // A press and release without movement leaves the object in place.
  if (drag->Moved) MoveFloatingObject(editor_, drag->X + editor_.HorizontalOrigin(), drag->Y, *drag->Object);
}

void TEditorMouse::CancelDrag() {
  if (Drag) Drag->EndDrag();
  Drag.reset();
}

void TEditorMouse::DoubleClick(int clientX, int y) {
  const int x = clientX + editor_.HorizontalOrigin();
  TObjectItem* object = editor_.State().EditingAllowed() ? editor_.ObjectAtPoint(x, y) : nullptr;
  if (object != nullptr) {
    // Capture and drag are dropped before the properties open, so neither lasts into the dialog.
    Release();
    CancelDrag();
    ObjectProperties(editor_, *object);
    return;
  }
  if (editor_.FocusesOnClick()) SetFocus(editor_.Window);
  SelectWordAt(x, y);
}

void TEditorMouse::SelectWordAt(int x, int y) {
  CaretToPoint(x, y);
  DWORD first = 0, last = 0;
  if (editor_.State().Document.Buffer.WordBounds(editor_.State().Caret(), first, last))
    editor_.SelectRange(first, last + 1);
  editor_.Notify(FEN_CLICK, WPARAM(editor_.Window), 0);
}

void TEditorMouse::RightDown(int clientX, int y) {
  if ((editor_.State().Options() & FEO_SIMPLE) != 0) return;
  // An active selection is kept, so the menu can act on it; otherwise the caret moves to the click
  // first.
  if (!editor_.State().Selection().Active()) {
    if (!FocusForClick()) return;
    CaretToPoint(clientX + editor_.HorizontalOrigin(), y);
  }
  if (editor_.RightClickIsSpecial())
    editor_.Notify(FEN_RIGHTCLICK, WPARAM(editor_.Window), LPARAM(editor_.State().Caret()));
  else
    ShowPopupMenu(editor_, POINT{clientX, y});
}

void TEditorMouse::SendHyperLink(LONG position) {
  // The record lives on the stack, so the host may read it during the notification but must not
  // keep the pointer. The caller must have checked that a link exists at the position.
  BYTE record[kLinkRecordSize] = {};
  WriteLinkRecord(editor_.State().Document.Links.LinkAt(position)->Record, record);
  editor_.Notify(FEN_HYPERLINK, WPARAM(editor_.Window), reinterpret_cast<LPARAM>(record));
}

void TEditorMouse::StartDrawing() {
  if (!EditorDialogs().DrawingTool) return;
  // The dialog fills in DrawingTool, and the next press draws a shape only if it was accepted.
  if (editor_.Editing.RunObjectDialog([this] { return EditorDialogs().DrawingTool(editor_, DrawingTool); }))
    DrawingArmed = true;
}

void TEditorMouse::DrawBand() const {
  const HDC dc = editor_.GetWindowDC();
  {
    const TScopedPen pen(dc, 0, PS_INSIDEFRAME);
    const TSelection hollow(dc, GetStockObject(NULL_BRUSH));
    // R2_NOT inverts the pixels, so drawing the same band twice restores the screen. MoveBand
    // relies on this to erase.
    const int mode = SetROP2(dc, R2_NOT);
    switch (DrawingTool.Shape) {
      case SHAPE_LINE:
        MoveToEx(dc, BandStart.x, BandStart.y, nullptr);
        LineTo(dc, BandEnd.x, BandEnd.y);
        break;
      case SHAPE_RECTANGLE:
        Rectangle(dc, BandStart.x, BandStart.y, BandEnd.x, BandEnd.y);
        break;
      default:
        Ellipse(dc, BandStart.x, BandStart.y, BandEnd.x, BandEnd.y);
        break;
    }
    SetROP2(dc, mode);
  }
  editor_.ReleaseWindowDC(dc);
}

void TEditorMouse::MoveBand(int x, int y) {
  // LeftDown sets both ends to the same point, which means that no band is on screen yet and none
  // has to be erased.
  if (BandStart.x != BandEnd.x || BandStart.y != BandEnd.y) DrawBand();
  BandEnd = POINT{x, y};
  DrawBand();
}

void TEditorMouse::EndBand(int x, int y) {
  MoveBand(x, y);
  Release();
  DrawingArmed = false;
  // The corners are sorted, so a drag in any direction works, and x is made relative to the
  // layout's left edge. From (120, 80) to (60, 40) with that edge at 20, the rectangle is 40, 40,
  // 100, 80.
  const RECT dragged{
      std::min(BandStart.x, BandEnd.x) - editor_.LayoutRect.left, std::min(BandStart.y, BandEnd.y),
      std::max(BandStart.x, BandEnd.x) - editor_.LayoutRect.left, std::max(BandStart.y, BandEnd.y)};
  if (TObjectItem* drawing = editor_.State().Objects.InsertDrawing(dragged, DrawingTool))
    editor_.Editing.PlaceFloating(*drawing);
}

void TEditorMouse::Capture() {
  Capturing = true;
  SetCapture(editor_.Window);
}

void TEditorMouse::Release() {
  // Capture held by another window is left alone, but the flag is cleared in either case.
  if (GetCapture() == editor_.Window) ReleaseCapture();
  Capturing = false;
}

}  // namespace vxedit
