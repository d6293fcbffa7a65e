/*
 * Gives a document without a host its outside: clipboard blocks are freed at once, and each
 * measuring context is a new memory context the caller returns.
 */
#include "editor/model/EditorOutside.h"

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

void TDetachedOutside::WriteClipboard(std::span<const TClipboardBlock> blocks) {
  for (const TClipboardBlock& block : blocks) GlobalFree(block.Block);
}

HDC TDetachedOutside::MeasuringDC() { return CreateCompatibleDC(0); }

void TDetachedOutside::ReleaseMeasuringDC(HDC dc) { DeleteDC(dc); }

TEditorOutside& DetachedOutside() {
  static TDetachedOutside outside;
  return outside;
}

}  // namespace vxedit
