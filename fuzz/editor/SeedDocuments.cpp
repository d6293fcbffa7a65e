/*
 * Builds complete document images in memory as starting inputs for the editor's fuzz targets. Two
 * of the builders fill a document model and its object list, then have the editor's own writer
 * serialize both, so their bytes follow that writer. The generation-2 image is assembled by hand
 * at fixed offsets. Every call starts from fresh objects and returns its own bytes.
 */
#include "fuzz/editor/SeedDocuments.h"

#include <vector>

#include "editor/files/DocumentImage.h"
#include "editor/model/CharFormat.h"
#include "editor/model/DocumentModel.h"
#include "editor/model/ParagraphFormat.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/EditorObjects.h"
#include "editor/objects/ImageObjects.h"
#include "editor/objects/SoundObject.h"
#include "editor/objects/TextObjects.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"

using namespace vxedit;

namespace {

vxfuzz::Bytes ImageOf(const TDocumentModel& doc, const TEditorObjects& objects) {
  // The block is owned here, so its bytes are copied out while it is locked and before it is
  // freed.
  const HGLOBAL block = SaveImage(doc.Context, objects);
  const auto* p = static_cast<const std::uint8_t*>(GlobalLock(block));
  vxfuzz::Bytes bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return bytes;
}

// A 4 × 2 24-bit packed DIB.
std::vector<BYTE> SmallDib() {
  // Two rows of 4 pixels at 3 bytes each take 12 bytes, already a multiple of four, so no padding
  // is needed: 40 + 24 = 64 bytes.
  std::vector<BYTE> dib(40 + 2 * 12, 0x5A);
  std::fill(dib.begin(), dib.begin() + 40, BYTE(0));
  le::Put32(&dib[0], 40);
  le::Put32(&dib[4], 4);
  le::Put32(&dib[8], 2);
  le::Put16(&dib[12], 1);
  le::Put16(&dib[14], 24);
  return dib;
}

// Ties an object to the text: the character appended at the end carries the object's id in its
// attribute. The length is read before the insert, so it is the new character's index, 13 for the
// first object after a 13-character text.
void Place(TDocumentModel& doc, TEditorObjects& objects, TObjectItem* object, WORD kind) {
  object->Info.Kind = kind;
  object->Info.Id = objects.NextFreeId();
  objects.Add(object);
  const DWORD at = doc.Buffer.TextLength();
  const WCHAR c = kObjectChar;
  doc.Buffer.InsertText(&c, 0, at, 1);
  doc.Buffer.Attr[at] = object->Info.Id;
}

}  // namespace

vxfuzz::Bytes vxfuzz::FullDocument() {
  TDocumentModel doc;
  TEditorObjects objects(doc.Context);
  doc.Buffer.InsertText(u"Hello\r\nworld ", 0, 0, 13);
  doc.Links.AddLink(0, 4, 1, "page");
  const std::vector<BYTE> dib = SmallDib();
  auto* picture = new TPictureObj(objects.Settings);
  picture->LoadData(dib);
  Place(doc, objects, picture, OBJ_PICTURE);
  auto* animation = new vxedit::TAnimateObj(objects.Settings);
  animation->Info.KindParam = (2u << 16) | 1;
  animation->LoadData(dib);
  Place(doc, objects, animation, OBJ_ANIMATION);
  auto* caption = new TCaptionObject(objects.Settings);
  caption->SetCaption(TCaptionData{});
  Place(doc, objects, caption, OBJ_CAPTION);
  auto* box = new TTextObject(objects.Settings);
  box->SetTextBox(TTextBoxData{}, u"box");
  Place(doc, objects, box, OBJ_TEXTBOX);
  auto* metafile = new TMetaObject(objects.Settings);
  metafile->SetBytes({1, 2, 3, 4});
  Place(doc, objects, metafile, OBJ_METAFILE);
  Place(doc, objects, NewObjectOfKind(EXOBJ_KIND_EQUATION, objects.Settings), EXOBJ_KIND_EQUATION);
  objects.InsertDrawing(RECT{0, 0, 20, 10}, TDrawingData{});
  return ImageOf(doc, objects);
}

vxfuzz::Bytes vxfuzz::DocumentOfType(WORD type) {
  TDocumentModel doc;
  TEditorObjects objects(doc.Context);
  doc.Buffer.InsertText(u"text", 0, 0, 4);
  doc.Context.DocType = type;
  return ImageOf(doc, objects);
}

// Sections are appended in layout order, so moving an insert changes the format: 23 + 58 + 568 + 2
// + 9 + 64 + 4 = 728 bytes.
vxfuzz::Bytes vxfuzz::SecondGeneration() {
  const std::vector<BYTE> dib = SmallDib();
  vxfuzz::Bytes image(23);
  le::Put16(&image[0], 0xFF00);
  le::Put32(&image[2], 2);  // text: U+0001 as ANSI and its NUL
  le::Put32(&image[6], 4);
  le::Put16(&image[10], 1);
  le::Put16(&image[12], 1);
  le::Put32(&image[18], 1);
  // The 58-byte character format is the front of the current record; an
  // all-zero paragraph format reads as the plain one.
  TCharFormat font;
  font.SetFace("Arial");
  font.Size = 12;
  // The writer fills a whole record, so the buffer has full size though only its front is kept.
  BYTE record[kCharFormatSize];
  WriteCharFormat84(font, record);
  image.insert(image.end(), record, record + kCharFormat58Size);
  image.insert(image.end(), kParagraphFormat568Size, 0);
  image.insert(image.end(), {1, 0});
  vxfuzz::Bytes header(9);
  // The 4 and 2 repeat the bitmap's width and height, and the last field gives the 64 bytes that
  // follow.
  header[0] = 1;
  le::Put16(&header[1], 4);
  le::Put16(&header[3], 2);
  le::Put32(&header[5], DWORD(dib.size()));
  image.insert(image.end(), header.begin(), header.end());
  image.insert(image.end(), dib.begin(), dib.end());
  image.insert(image.end(), {1, 1, 2, 0});
  return image;
}
