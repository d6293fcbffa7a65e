// The editor's private clipboard block pasted into a document holding text,
// formats and a link; the document's runs are encoded afterwards.
#include <vector>

#include "editor/model/ClipboardBlock.h"
#include "editor/model/DocumentModel.h"
#include "fuzz/FuzzTargets.h"

using namespace vxedit;

VX_FUZZ_TARGET(EditorClipboard)(const std::uint8_t* data, std::size_t size) {
  TDocumentModel doc;
  doc.Buffer.InsertText(u"one\r\ntwo", 0, 0, 8);
  doc.Links.AddLink(1, 5, 0, "x");
  TTextSelection caret;
  caret.PlaceCaret(4);
  doc.Context.ReadSelectionFrom(caret);
  PasteClipboardBlock(doc.Context, data, size);
  std::vector<BYTE> runs(doc.Buffer.EncodedAttributeSize());
  doc.Buffer.EncodeAttributes(runs.data());
  return 0;
}
