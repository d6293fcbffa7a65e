#include "controls/views/AdvTreeView.h"

namespace {

// Messages that change what the tree holds or where it stands. The bars
// are brought in step with them too, so that a bar shown for new items
// already has their range.
bool MovesTheBars(UINT message) {
  switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case TVM_INSERTITEMW:
    case TVM_DELETEITEM:
    case TVM_EXPAND:
    case TVM_SETINDENT:
    case TVM_SETITEMW:
      return true;
    default:
      return false;
  }
}

// Messages that scroll the tree; the wheel as well as the keys and the bars.
bool ScrollsTheTree(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case TVM_SELECTITEM:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TAdvCustomTreeView::Dispatch(TMessage& message) {
  TAdvView<TCustomTreeView>::Dispatch(message);
  if (MovesTheBars(message.Msg)) {
    PlaceScrollBars();
    SyncScrollBars();
  } else if (ScrollsTheTree(message.Msg)) {
    SyncScrollBars();
  }
}
