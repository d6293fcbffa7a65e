/*
 * Owns the objects of one document as a linked list and ties them to the text by a one-byte id: an
 * object character in the buffer carries the id of its object as its attribute. Insertion, reading
 * and copying create objects and add them to the list; layout, mouse handling, drawing and
 * animation then walk it. List order matters, since floating objects are drawn from first to last
 * and hit tests run backwards. Floating objects also keep an anchor position, which layout uses to
 * set them aside and place them again, and which edits must shift.
 */
#include "editor/objects/EditorObjects.h"

#include <algorithm>

#include "editor/model/EditorBuffer.h"
#include "editor/model/HyperLinks.h"
#include "editor/model/SectionCursor.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/ExternalObject.h"
#include "editor/objects/ImageObjects.h"
#include "editor/objects/SoundObject.h"
#include "editor/objects/TextObjects.h"
#include "editor/objects/VideoObject.h"
#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/exchange/Clipboard.h"

namespace vxedit {

namespace {

// Ids are bytes and 0 means that none is free, so new objects get 1 to 254.
constexpr int kMaxId = 254;
// Height of a band asked for with height 0.
constexpr int kDefaultBand = 16;
// The room a page keeps below a fitted object.
constexpr int kFitMargin = 16;

bool IsInsertionCode(WORD code) {
  return (code >= INSERT_CLIPBOARD_PICTURE && code <= INSERT_CAPTION) ||
         (code >= INSERT_METAFILE && code <= INSERT_DEX) || code >= INSERT_HOST_FIRST;
}

TObjectItem* MakeCurrent(const TObjectInfo& info, TObjectSettings& settings) {
  return NewObjectOfKind(info.Kind, settings);
}

// Generation 3 knew pictures, animations and sounds; anything else is kept
// for the host.
TObjectItem* MakeOld(const TObjectInfo& info, TObjectSettings& settings) {
  if (info.Kind >= OBJ_PICTURE && info.Kind <= OBJ_SOUND) return NewObjectOfKind(info.Kind, settings);
  return new TExternalObj(settings);
}

TObjectItem* MakePicture(const TObjectInfo&, TObjectSettings& settings) { return new TPictureObj(settings); }

TObjectItem* ClipboardPicture(TObjectSettings& settings) {
  if (!OpenClipboard(settings.Window)) return nullptr;
  const HGLOBAL dib = GetClipboardData(CF_DIB);
  TObjectItem* object = nullptr;
  TPackedDibLayout layout;
  if (dib != 0 && PackedDibLayout(dib, layout)) {
    auto* picture = new TPictureObj(settings);
    // The clipboard keeps ownership of its handle, so the picture needs a copy, made while the
    // clipboard is still open.
    picture->SetBlock(CopyOfBlock(dib));
    object = picture;
  }
  CloseClipboard();
  return object;
}

}  // namespace

// Does not return null: an unknown kind becomes an external object. The caller owns the result
// until it is added to a list.
TObjectItem* NewObjectOfKind(WORD kind, TObjectSettings& settings) {
  switch (kind) {
    case OBJ_PICTURE:
      return new TPictureObj(settings);
    case OBJ_ANIMATION:
      return new TAnimateObj(settings);
    case OBJ_SOUND:
      return new TSoundObject(settings);
    case OBJ_VIDEO:
      return new TVideoObject(settings);
    case OBJ_JPEG:
      return new TJPEGObject(settings);
    case OBJ_CAPTION:
      return new TCaptionObject(settings);
    case OBJ_DRAWING:
      return new TDrawingObj(settings);
    case OBJ_METAFILE:
      return new TMetaObject(settings);
    case OBJ_TEXTBOX:
      return new TTextObject(settings);
    case OBJ_DEX:
      return new TDEXObject(settings);
    default:
      return new TExternalObj(settings);
  }
}

TEditorObjects::TEditorObjects(TEditorContext& editor, HWND window) : editor_(editor) {
  Settings.Editor = &editor;
  Settings.Window = window;
  editor.Objects = this;
}

TEditorObjects::~TEditorObjects() {
  // The objects were constructed with Settings, so they are cleared while it still exists.
  Clear();
  if (editor_.Objects == this) editor_.Objects = nullptr;
}

template <typename Visit>
void TEditorObjects::ForEach(Visit visit) const {
  for (TItemNode* node = First; node != nullptr;) {
    // Taken before the visit, so that a visitor may remove the node it is given.
    TItemNode* const next = node->Next;
    visit(*static_cast<TObjectItem*>(node));
    node = next;
  }
}

TObjectItem* TEditorObjects::FindById(BYTE id) const {
  for (TItemNode* node = First; node != nullptr; node = node->Next) {
    auto* object = static_cast<TObjectItem*>(node);
    if (object->Info.Id == id) return object;
  }
  return nullptr;
}

// Gives the lowest unused id, or 0 when 1 to 254 are all taken. Count objects cannot occupy all of
// the Count + 1 candidates, so one of them is free: ids 1, 2 and 4 give 3.
BYTE TEditorObjects::NextFreeId() const {
  for (int id = 1; id <= Count + 1; ++id) {
    if (FindById(BYTE(id)) != nullptr) continue;
    return id > kMaxId ? 0 : BYTE(id);
  }
  return 0;
}

LONG TEditorObjects::PositionOfIndex(int index) const {
  const TObjectItem* object = Item(index);
  return object != nullptr ? PositionOfId(object->Info.Id) : -1;
}

// Scans the text, as no position is stored for an object character. The character has to be tested
// too, because the attribute alone does not mark an object. Gives -1 when there is no buffer or no
// such character.
LONG TEditorObjects::PositionOfId(BYTE id) const {
  const TEditorBuffer* buffer = editor_.Buffer;
  if (buffer == nullptr) return -1;
  for (DWORD p = 0; p < buffer->TextLength(); ++p) {
    if (buffer->Text[p] == kObjectChar && buffer->Attr[p] == id) return LONG(p);
  }
  return -1;
}

TObjectItem* TEditorObjects::Append(TObjectItem* object) {
  object->Visible = Settings.ShowPictures;
  Add(object);
  return object;
}

// Adds the object to the list only; the object character is not written to the buffer here. Null
// means nothing was added, whether the code was unknown, the ids had run out or no object came
// about.
TObjectItem* TEditorObjects::InsertObject(WORD code) {
  if (!IsInsertionCode(code)) return nullptr;
  const BYTE id = NextFreeId();
  if (id == 0) return nullptr;
  TObjectItem* object = nullptr;
  if (code == INSERT_CLIPBOARD_PICTURE) {
    object = ClipboardPicture(Settings);
  } else if (code >= INSERT_HOST_FIRST) {
    auto* host = new TExternalObj(Settings);
    // The host object has its id before CreateNew runs; the other objects get theirs once they
    // exist.
    host->Info.Id = id;
    if (!host->CreateNew(code)) {
      delete host;
      return nullptr;
    }
    object = host;
  } else {
    object = Dialogs(code, Settings);
  }
  if (object == nullptr) return nullptr;
  object->Info.Id = id;
  return Append(object);
}

TObjectItem* TEditorObjects::InsertDrawing(const RECT& dragged, const TDrawingData& data) {
  const BYTE id = NextFreeId();
  if (id == 0) return nullptr;
  auto* drawing = new TDrawingObj(Settings);
  drawing->Place(dragged, data);
  drawing->Info.Id = id;
  return Append(drawing);
}

std::size_t TEditorObjects::StoredSize() const {
  std::size_t size = 0;
  ForEach([&](const TObjectItem& object) { size += object.GetStoredSize(); });
  return size;
}

// Writes the records one behind the other in list order and returns the offset after the last. The
// image needs StoredSize() bytes from the given offset.
std::size_t TEditorObjects::WriteAll(BYTE* image, std::size_t offset) const {
  ForEach([&](const TObjectItem& object) {
    object.WriteTo(image + offset);
    offset += object.GetStoredSize();
  });
  return offset;
}

bool TEditorObjects::ReadAll(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count,
                             std::size_t headerSize, THeaderReader read,
                             TObjectItem* (*make)(const TObjectInfo&, TObjectSettings&), bool old) {
  // A count beyond what a document may hold stands for no objects: no
  // record is read.
  if (count > std::size_t(kMaxStoredObjects)) return true;
  // The records are gathered in a list of their own and moved to the document's list only when all
  // of them have loaded. A refusal at the third record thus adds none of the first two, and the
  // caller's offset stays where it was.
  return RefusedAsFalse<TSectionGuard>([&] {
    TSectionCursor in(image, size, offset);
    TLinkList read_;
    for (std::size_t i = 0; i < count; ++i) {
      const TObjectInfo info = read(in.Bytes(headerSize));
      const std::span<const BYTE> data(in.Bytes(info.DataSize), info.DataSize);
      TObjectItem* object = make(info, Settings);
      read_.Add(object);
      // Set before the data is loaded, because loaders read the header: a picture looks at Linked,
      // a drawing at its width and height. It replaces whatever the constructor put there.
      object->Info = info;
      if (!(old ? object->LoadOldData(data) : object->LoadData(data)))
        throw ESectionFormat("object data that does not read", TSectionGuard::Object);
      object->Visible = Settings.ShowPictures;
    }
    while (TItemNode* node = read_.RemoveFirst()) Add(node);
    offset = in.Position();
    return true;
  });
}

// The three readers share ReadAll and differ in header size, header reader, the choice of class
// and whether LoadData or LoadOldData takes the data.
bool TEditorObjects::ReadAll200(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count) {
  return ReadAll(image, size, offset, count, kObjectInfoSize, ReadObjectInfo, MakeCurrent, false);
}

bool TEditorObjects::ReadAll147(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count) {
  return ReadAll(image, size, offset, count, kObjectInfo147Size, ReadObjectInfo147, MakeOld, true);
}

// Each record becomes a picture; the header is not asked for a kind.
bool TEditorObjects::ReadAll9(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count) {
  return ReadAll(image, size, offset, count, kObjectInfo9Size, ReadObjectInfo9, MakePicture, true);
}

// Run after the text has been copied into the buffer, while the attributes in the range still hold
// the source's ids. Each object character gets a copy of its object under an id free in this list:
// a source id 5 becomes 3 where 1 and 2 are in use. With no source, the object characters turn
// into spaces.
void TEditorObjects::CopyFrom(const TEditorObjects* source, DWORD position, DWORD count) {
  TEditorBuffer* buffer = editor_.Buffer;
  if (buffer == nullptr) return;
  const DWORD end = std::min(position + count, buffer->TextLength());
  for (DWORD p = position; p < end; ++p) {
    if (buffer->Text[p] != kObjectChar) continue;
    const TObjectItem* original = source != nullptr ? source->FindById(buffer->Attr[p]) : nullptr;
    const BYTE id = NextFreeId();
    TObjectItem* copy = nullptr;
    if (original != nullptr && id != 0) {
      copy = NewObjectOfKind(original->Info.Kind, Settings);
      copy->Info.Id = id;
      if (!copy->CopyFrom(*original)) {
        delete copy;
        copy = nullptr;
      }
    }
    if (copy == nullptr) {
      // A character without an object becomes a plain space rather than being removed, so the text
      // keeps its length and the loop's positions stay valid.
      buffer->Text[p] = u' ';
      buffer->Attr[p] = 0;
      continue;
    }
    // Must precede the next call of NextFreeId, which would otherwise hand out the same id again.
    Append(copy);
    buffer->Attr[p] = id;
  }
}

// Searches from the end of the list, so that of two overlapping objects the one drawn later is
// found. The test may act on the object, as MouseDown does, and objects before the first that
// accepts are not asked.
template <typename Hit>
TObjectItem* TEditorObjects::LastThat(Hit hit) const {
  for (TItemNode* node = Last; node != nullptr; node = node->Prev) {
    auto* object = static_cast<TObjectItem*>(node);
    if (hit(*object)) return object;
  }
  return nullptr;
}

TObjectItem* TEditorObjects::MouseDownAt(int x, int y) {
  return LastThat([&](TObjectItem& object) { return object.MouseDown(x, y); });
}

bool TEditorObjects::MouseUpAt(int x, int y) {
  return LastThat([&](TObjectItem& object) { return object.MouseUp(x, y); }) != nullptr;
}

TObjectItem* TEditorObjects::ObjectAtPoint(int x, int y) const {
  return LastThat([&](const TObjectItem& object) { return object.ContainsPoint(x, y); });
}

TObjectItem* TEditorObjects::HitTestAt(int x, int y) const {
  return LastThat([&](const TObjectItem& object) { return object.HitTest(POINT{x, y}); });
}

// Objects not drawn or outside the client area get no DoAction, so an animation there stays at its
// frame.
void TEditorObjects::Tick(HDC dc, const RECT& client) {
  ForEach([&](TObjectItem& object) {
    if (object.Drawn && object.IntersectsRect(client)) object.DoAction(dc);
  });
}

// ViewportX is the shift of the viewport under which the object is drawn, so it is taken off
// first: x 340 with a shift of 300 is tested as 40.
TObjectItem* TEditorObjects::MouseDownInColumns(int x, int y) {
  return LastThat([&](TObjectItem& object) { return object.MouseDown(x - object.ViewportX, y); });
}

bool TEditorObjects::MouseUpInColumns(int x, int y) {
  return LastThat([&](TObjectItem& object) { return object.MouseUp(x - object.ViewportX, y); }) != nullptr;
}

TObjectItem* TEditorObjects::ObjectInColumnsAt(int x, int y) const {
  return LastThat([&](const TObjectItem& object) { return object.ContainsPoint(x - object.ViewportX, y); });
}

void TEditorObjects::TickInColumns(HDC dc, const RECT& client) {
  // Each object ticks under its own horizontal origin; the device context's origin is kept here
  // and put back after the loop.
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  ForEach([&](TObjectItem& object) {
    if (!object.Drawn || !object.IntersectsRectShifted(client)) return;
    SetViewportOrgEx(dc, object.ViewportX, origin.y, nullptr);
    object.DoAction(dc);
  });
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

void TEditorObjects::DeactivateAll() {
  ForEach([](TObjectItem& object) { object.Deactivate(); });
}

void TEditorObjects::HideControls() {
  ForEach([](TObjectItem& object) { object.HideControl(); });
}

void TEditorObjects::EnableSounds(bool on) {
  Settings.SoundsEnabled = on;
  ForEach([&](TObjectItem& object) { object.EnableSound(on); });
}

// Tick and TickInColumns pass over an object until its Drawn is set again.
void TEditorObjects::ClearDrawn() {
  ForEach([](TObjectItem& object) { object.Drawn = 0; });
}

void TEditorObjects::SetShowPictures(bool on) {
  Settings.ShowPictures = on;
  ForEach([&](TObjectItem& object) {
    if (object.Info.Kind == OBJ_PICTURE || object.Info.Kind == OBJ_JPEG) object.Visible = on;
  });
}

void TEditorObjects::FitAll(int textWidth, int pageHeight) {
  ForEach([&](TObjectItem& object) { object.CalcSize(textWidth, pageHeight - kFitMargin); });
}

// The maximum runs over every object in the list; an empty list gives 0.
int TEditorObjects::MaxFloatingBottom() const {
  int bottom = 0;
  ForEach([&](const TObjectItem& object) { bottom = std::max(bottom, object.Top() + object.OuterHeight()); });
  return bottom;
}

TObjectItem* TEditorObjects::FloatingAt(int y, int height) const {
  if (height == 0) height = kDefaultBand;
  for (TItemNode* node = First; node != nullptr; node = node->Next) {
    auto* object = static_cast<TObjectItem*>(node);
    if (!object->Info.Floating || !object->Info.InFlow || object->Excluded) continue;
    const int top = object->Top();
    // Both ranges exclude their end: an object from 80 to 100 does not touch a band starting at
    // 100. The first match in list order is returned.
    if (top < y + height && y < top + object->OuterHeight()) return object;
  }
  return nullptr;
}

// Sets floating objects aside so that FloatingAt ignores them. PlaceAnchored brings them back at a
// new top, IncludeFloating at the one they had.
void TEditorObjects::ExcludeFloating(LONG from, int top) {
  ForEach([from, top](TObjectItem& object) {
    if (object.Info.Floating && object.Info.Anchor >= from && object.Top() >= top) object.Excluded = 1;
  });
}

void TEditorObjects::IncludeFloating(LONG from, LONG to) {
  ForEach([from, to](TObjectItem& object) {
    if (object.Info.Floating && object.Info.Anchor >= from && object.Info.Anchor <= to) object.Excluded = 0;
  });
}

// Places the excluded objects whose anchor lies in the run of text, the end not included. Clearing
// Excluded keeps a later call from moving them again, and the result tells whether any object was
// placed.
bool TEditorObjects::PlaceAnchored(LONG start, LONG count, int y) {
  const int dpi = editor_.LayoutDpiY;
  bool placed = false;
  ForEach([&](TObjectItem& object) {
    const LONG anchor = object.Info.Anchor;
    if (!object.Info.Floating || object.Excluded == 0 || anchor < start || anchor >= start + count) return;
    // Info.Top is kept in screen units while y is in layout units: if the layout has twice the
    // screen's dpi, 300 is stored as 150.
    object.Info.Top = ScaleNearest(y, kScreenDpi, dpi);
    object.Excluded = 0;
    placed = true;
  });
  return placed;
}

bool TEditorObjects::MoveFloating(TObjectItem& object, int x, int y, int textWidth) {
  // The inner max keeps the upper bound from falling below 0 for an object wider than the text,
  // since clamp requires ordered bounds.
  x = std::clamp(x, 0, std::max(0, textWidth - object.Width()));
  const double dpi = editor_.LayoutDpiX;
  double& distance = object.Info.Side == 1 ? object.Info.RightDistance : object.Info.LeftDistance;
  const double old = distance;
  // Stored in points from the side the object hangs on. With text 600 wide, an object 100 wide and
  // x 550 clamped to 500, at 96 dpi the left distance is 375 and the right distance 0.
  distance = (object.Info.Side == 1 ? textWidth - x - object.Width() : x) * 72.0 / dpi;
  const bool moved = distance != old || y != object.Info.Top;
  object.Info.Top = y;
  return moved;
}

void TEditorObjects::CarryFloatingAcross(double from, double to) {
  ForEach([&](TObjectItem& object) {
    if (!object.Info.Floating) return;
    const double width = object.Info.Width * 72.0 / kScreenDpi;
    double& offset = object.Info.Side == 1 ? object.Info.RightDistance : object.Info.LeftDistance;
    // Keeps the object's share of the free room rather than its distance: 200 points of the 400
    // free beside a 100-point object in 500 is one half, which in a width of 300 gives 100. An
    // object that fills the old width has no free room, so its share is 0 and nothing is divided
    // by zero.
    const double share = from > width ? std::clamp(offset / (from - width), 0.0, 1.0) : 0.0;
    offset = share * std::max(0.0, to - width);
  });
}

// Looks at objects whose top lies in the band, not at those reaching into it from above. INT_MIN
// means there were none, so it has to be checked before any arithmetic.
int TEditorObjects::FloatingBottomFrom(int y, int height) const {
  int bottom = INT_MIN;
  ForEach([&](const TObjectItem& object) {
    const int top = object.Top();
    if (object.Info.Floating && top >= y && top < y + height)
      bottom = std::max(bottom, top + object.OuterHeight());
  });
  return bottom;
}

void TEditorObjects::DrawFloating(HDC dc, const RECT& text, int verticalOffset, TTopRange tops) {
  ForEach([&](TObjectItem& object) {
    // The range excludes its end, so adjoining ranges do not draw an object twice. It is compared
    // with the top before scrolling; the visibility test below uses the scrolled one.
    if (!object.Info.Floating || object.Top() < tops.From || object.Top() >= tops.To) return;
    const int top = object.Top() - verticalOffset;
    if (top >= text.bottom || top + object.OuterHeight() <= text.top) return;
    // The left edge of the outer box on either side, which is why LeftDistance is added in both
    // cases.
    const int left = object.Info.Side == 1 ? text.right - object.OuterWidth() : text.left;
    const int x = left + ScaleNearest(object.Info.LeftDistance, editor_.LayoutDpiX, 72);
    const int y = top + ScaleNearest(object.Info.TopDistance, editor_.LayoutDpiY, 72);
    object.Draw(dc, x, y);
  });
}

DWORD TEditorObjects::StoredSize(BYTE id) const {
  const TObjectItem* object = FindById(id);
  return object != nullptr ? object->GetStoredSize() : 0;
}

void TEditorObjects::WriteRecord(BYTE id, BYTE* out) const {
  if (const TObjectItem* object = FindById(id)) object->WriteTo(out);
}

// Reads a single record of the current format and gives it an id of this document; 0 means nothing
// was adopted.
BYTE TEditorObjects::AdoptRecord(const BYTE* record, std::size_t size) {
  // Chosen before reading, since afterwards the record's own id would count as taken.
  const BYTE id = NextFreeId();
  if (id == 0 || size < kObjectInfoSize) return 0;
  std::size_t offset = 0;
  const int before = Count;
  if (!ReadAll200(record, size, offset, 1) || Count == before) return 0;
  // The record just read is the last in the list, and its stored id, which may belong to another
  // object here, is replaced.
  auto* object = static_cast<TObjectItem*>(Last);
  object->Info.Id = id;
  return id;
}

void TEditorObjects::RemoveById(BYTE id) {
  if (TObjectItem* object = FindById(id)) Delete(object);
}

// Only floating objects store a text position. The others are found by their character, which
// moves with the text.
void TEditorObjects::AdjustForEdit(LONG position, LONG delta) {
  ForEach([&](TObjectItem& object) {
    if (object.Info.Floating && object.Info.Anchor >= position)
      object.Info.Anchor = ShiftPosition(object.Info.Anchor, delta, position);
  });
}

}  // namespace vxedit
