// A document image loaded into a document with text, links and objects as
// the editor loads a file or a host's block; what it gives is saved again
// and every object is drawn and stepped.
#include <vector>

#include "editor/files/DocumentImage.h"
#include "editor/model/DocumentModel.h"
#include "editor/objects/EditorObjects.h"
#include "fuzz/FuzzTargets.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

using namespace vxedit;

namespace {

constexpr int kCanvasSize = 64;

void DrawObjects(TEditorObjects& objects) {
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, kCanvasSize, kCanvasSize);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  for (int i = 0; i < objects.Count; ++i) {
    TObjectItem* object = objects.Item(i);
    object->Draw(dc, 0, kCanvasSize / 2);
    object->DoAction(dc);
  }
  objects.DrawFloating(dc, RECT{0, 0, kCanvasSize, kCanvasSize}, 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

VX_FUZZ_TARGET(EditorDocumentImage)(const std::uint8_t* data, std::size_t size) {
  TDocumentModel doc;
  TEditorObjects objects(doc.Context);
  doc.Buffer.InsertText(u"kept\x01", 0, 0, 5);
  objects.InsertDrawing(RECT{0, 0, 8, 8}, TDrawingData{});
  doc.Buffer.Attr[4] = 1;
  doc.Links.AddLink(0, 2, 0, "x");
  if (LoadImage(doc.Context, objects, data, size)) DrawObjects(objects);
  const HGLOBAL image = SaveImage(doc.Context, objects);
  GlobalFree(image);
  return 0;
}
