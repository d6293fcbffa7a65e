// Seeds: the private block of a selection with two fonts, a paragraph end
// and a marked character, and the block of an empty selection.
#include "editor/model/ClipboardBlock.h"
#include "editor/model/DocumentModel.h"
#include "fuzz/FuzzTargets.h"
#include "platform/base/GlobalMemory.h"

using namespace vxedit;

namespace {

vxfuzz::Bytes BlockOf(const TDocumentModel& doc, DWORD start, DWORD end) {
  const HGLOBAL block = BuildClipboardBlock(doc.Context, start, end);
  const auto* p = static_cast<const std::uint8_t*>(GlobalLock(block));
  vxfuzz::Bytes bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return bytes;
}

}  // namespace

VX_FUZZ_SEEDS(EditorClipboard)() {
  TDocumentModel doc;
  TCharFormat bold;
  bold.SetFace("Arial");
  bold.Size = 12;
  bold.Style = kStyleBold;
  const int font = doc.Fonts.Add(bold);
  doc.Buffer.InsertText(u"Hello\r\nworld", BYTE(font), 0, 12);
  doc.Buffer.Attr[8] = kMarkBit;
  return {{"text", BlockOf(doc, 0, 12)}, {"empty", BlockOf(doc, 3, 3)}};
}
