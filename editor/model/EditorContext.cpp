#include "editor/model/EditorContext.h"

#include "platform/windows/WinUser.h"

namespace vxedit {

bool TEditorContext::SelectionRange(DWORD& start, DWORD& end) const {
  if (!SelectionActive) return false;
  start = SelFirst < SelSecond ? SelFirst : SelSecond;
  end = SelFirst < SelSecond ? SelSecond : SelFirst;
  return true;
}

void TEditorContext::NotifyFormatChanged() const {
  if (Window != 0) SendMessageW(Window, FEN_FORMATCHANGED, 0, 0);
}

}  // namespace vxedit
