/*
 * Sets up the editor's display window as a read-only control and keeps its layout settings. Each
 * setter stores its value and sends it through Command, which sends nothing without a window, so
 * CreateWnd sends the stored values again once the base class has sent its own. The background
 * reaches FillBack by two ways: the editor's draw-back notification when OnDrawBack is empty, and
 * the window's erase message.
 */
#include "ui/edithost/DrawDoc.h"

#include "controls/style/StylePainter.h"
#include "foundation/drawing/Selection.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/window/WindowStyles.h"

namespace vxhosts {

using namespace vxedit;

TDrawDoc::TDrawDoc(TComponent* owner) : TCustomFormatEditor(owner) {
  SetTabStop(false);
  SetBorderStyle(bsNone);
  SetOptions({eoControl, eoNoModify, eoNoScrollbar});
}

LPCWSTR TDrawDoc::EditorClass() const { return kDrawEditorClass; }

void TDrawDoc::CreateParams(TCreateParams& params) {
  TCustomFormatEditor::CreateParams(params);
  // Replaces the whole style word, so nothing the base class put there survives.
  params.Style = WS_CHILD;
}

void TDrawDoc::CreateWnd() {
  TCustomFormatEditor::CreateWnd();
  Command(FEM_SETBACKNEEDED, backNeeded_ ? 1 : 0);
  Command(FEM_SETCOLUMNS, columns_);
  SendLineBetween();
  Command(FEM_SETSPACING, spacing_);
  // The base creation has already sent this message with the control's own setting; the later 1
  // overrides it.
  Command(FEM_SETSPECIALRIGHTCLICK, 1);
  // The editor draws on its own unless told otherwise; a switch set before
  // the window is given here.
  if (!autoDraw_) Command(FEM_SETAUTODRAW, 0);
}

int TDrawDoc::ObjectCount() { return int(SendMessageW(Handle(), FEM_GETOBJECTCOUNT, 0, 0)); }

const void* TDrawDoc::ObjectRecord(int index) {
  return reinterpret_cast<const void*>(SendMessageW(Handle(), FEM_GETOBJECTRECORD, WPARAM(index), 0));
}

LRESULT TDrawDoc::ObjectHandle(int index) {
  return SendMessageW(Handle(), FEM_GETOBJECTHANDLE, WPARAM(index), 0);
}

void TDrawDoc::SetColumns(BYTE columns) {
  columns_ = columns;
  Command(FEM_SETCOLUMNS, columns);
}

void TDrawDoc::SetBackNeeded(bool needed) {
  backNeeded_ = needed;
  Command(FEM_SETBACKNEEDED, needed ? 1 : 0);
}

void TDrawDoc::SetLineBetween(bool line) {
  lineBetween_ = line;
  SendLineBetween();
}

void TDrawDoc::SetLineBetweenColor(TColor color) {
  lineBetweenColor_ = color;
  SendLineBetween();
}

void TDrawDoc::SendLineBetween() {
  // The switch and the colour travel in one message, so a change of either resends both.
  Command(FEM_SETLINEBETWEEN, lineBetween_ ? 1 : 0, LPARAM(ColorToRGB(lineBetweenColor_)));
}

void TDrawDoc::SetSpacing(WORD spacing) {
  spacing_ = spacing;
  Command(FEM_SETSPACING, spacing);
}

void TDrawDoc::SetAutoDraw(bool autoDraw) {
  autoDraw_ = autoDraw;
  Command(FEM_SETAUTODRAW, autoDraw ? 1 : 0);
}

void TDrawDoc::FillBack(HDC dc) {
  // The palette has to stay selected in dc until the fill is done, so this object must live to the
  // end of the function.
  const TPaletteSelection selectedPalette(dc, PaletteHandle(), TRUE, TRealize::Yes);
  FillRectColor(dc, ClientRect(), BackColor());
}

bool TDrawDoc::EditorNotification(TMessage& message) {
  switch (message.Msg) {
    case FEN_DRAWBACK:
      message.Result = 0;
      if (OnDrawBack)
        OnDrawBack(this, HDC(message.WParam));
      else
        FillBack(HDC(message.WParam));
      return true;
    case FEN_POSTDRAWBACK:
      message.Result = 0;
      if (OnPostDrawBack) OnPostDrawBack(this, HDC(message.WParam));
      return true;
    default:
      return TCustomFormatEditor::EditorNotification(message);
  }
}

// The document paints its background itself; without a background buffer
// the client area takes BackColor first.
void TDrawDoc::Dispatch(TMessage& message) {
  if (message.Msg != WM_ERASEBKGND) {
    TCustomFormatEditor::Dispatch(message);
    return;
  }
  // With a background buffer nothing is filled here at run time, since the editor asks through
  // FEN_DRAWBACK; in the designer it is filled either way.
  if (!backNeeded_ || ComponentState().Contains(csDesigning)) FillBack(HDC(message.WParam));
  message.Result = 1;
}

}  // namespace vxhosts
