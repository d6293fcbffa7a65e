// The embedded objects of one document (`TEditorObjects`), in insertion
// order: ids, lookups, insertion by code, the object section of document
// images, copies between documents, timer steps, and the floating objects'
// places. It answers the text's questions about objects (`TObjectStore`).
#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <limits>

#include "editor/model/ObjectStore.h"
#include "editor/objects/DrawingObject.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/objects/ObjectItem.h"
#include "foundation/lists/LinkList.h"

namespace vxedit {

// A stored document holds at most 254 objects: readers take an object
// count of 255 or more as none.
constexpr int kMaxStoredObjects = 254;

// Insertion codes of FEM_INSERTOBJECT.
enum : WORD {
  INSERT_CLIPBOARD_PICTURE = 1,
  INSERT_PICTURE = 2,
  INSERT_ANIMATION = 3,
  INSERT_SOUND = 4,
  INSERT_VIDEO = 5,
  INSERT_JPEG = 6,
  INSERT_CAPTION = 7,
  INSERT_METAFILE = 9,
  INSERT_TEXTBOX = 10,
  INSERT_DEX = 11,
  INSERT_HOST_FIRST = 256,
};

// The insertion dialogs: a new object for the code, filled by the dialog,
// or null when it was cancelled. The object list sets its id. By default
// the dialogs the library installed (ObjectDialogs.h).
using TInsertDialog = std::function<TObjectItem*(WORD code, TObjectSettings& settings)>;

// A new object of the stored kind (kinds 1..10, any other a host object).
TObjectItem* NewObjectOfKind(WORD kind, TObjectSettings& settings);

// Document y range of the tops of the floating objects a drawing takes.
struct TTopRange {
  int From = INT_MIN;
  int To = INT_MAX;  // excluded
};

class TEditorObjects final : public TLinkList, public TObjectStore {
 public:
  // Becomes the editor's object list; its objects live in the window.
  explicit TEditorObjects(TEditorContext& editor, HWND window = 0);
  ~TEditorObjects() override;

  TObjectItem* Item(int index) const { return static_cast<TObjectItem*>(GetItem(index)); }
  TObjectItem* FindById(BYTE id) const;
  // The smallest id no object has; 0 when that would be above 254.
  BYTE NextFreeId() const;
  LONG PositionOfIndex(int index) const;
  LONG PositionOfId(BYTE id) const;

  // The object of the code (appended), or null for codes 0, 8, 12..255, a
  // cancelled dialog or no free id.
  TObjectItem* InsertObject(WORD code);
  TObjectItem* InsertDrawing(const RECT& dragged, const TDrawingData& data);

  // Bytes of all objects' records.
  std::size_t StoredSize() const;
  // The count written into a document header.
  DWORD StoredCount() const { return DWORD(Count); }
  std::size_t WriteAll(BYTE* image, std::size_t offset) const;
  // `count` objects of the generation's header form from `offset`, bounded
  // by `size`. False when a header or its data does not fit or an object
  // refuses its data: then nothing is added and `offset` stays. Records
  // of a count above 254 are passed over and none is added.
  bool ReadAll200(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);
  bool ReadAll147(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);
  bool ReadAll9(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);

  // Copies of the source's objects standing in the text range; a U+0001
  // whose object cannot be copied (or without a source) becomes a space.
  void CopyFrom(const TEditorObjects* source, DWORD position, DWORD count);

  TObjectItem* MouseDownAt(int x, int y);
  bool MouseUpAt(int x, int y);
  TObjectItem* ObjectAtPoint(int x, int y) const;
  TObjectItem* HitTestAt(int x, int y) const;
  // The timer step of every object drawn inside the client rectangle.
  void Tick(HDC dc, const RECT& client);

  // The same for objects drawn in columns: x is a client x, and each object
  // is met where it was drawn, its rectangle moved by its viewport x; the
  // object sees x less that viewport x.
  TObjectItem* MouseDownInColumns(int x, int y);
  bool MouseUpInColumns(int x, int y);
  TObjectItem* ObjectInColumnsAt(int x, int y) const;
  // Each step runs with the viewport x the object was drawn with.
  void TickInColumns(HDC dc, const RECT& client);
  void DeactivateAll();
  void HideControls();
  void EnableSounds(bool on);
  void ClearDrawn();
  void SetShowPictures(bool on);
  void FitAll(int textWidth, int pageHeight);

  int MaxFloatingBottom() const;
  TObjectItem* FloatingAt(int y, int height) const;
  // Floating objects anchored at `from` or later that stand at `top` or
  // below leave the text flow until placed again; those anchored in
  // from .. to come back at their places.
  void ExcludeFloating(LONG from = std::numeric_limits<LONG>::min(), int top = INT_MIN);
  void IncludeFloating(LONG from, LONG to);
  // The objects out of the flow anchored in start .. start + count - 1
  // stand at y from now on: once placed, an object keeps its place however
  // the line it stands beside is narrowed for it.
  bool PlaceAnchored(LONG start, LONG count, int y);
  bool MoveFloating(TObjectItem& object, int x, int y, int textWidth);
  // Each floating object's distance from its side, carried from a text
  // `from` points wide to one `to` points wide: the object keeps its share
  // of the room it can move in, so that it stands as far along its line,
  // inside the text's edges.
  void CarryFloatingAcross(double from, double to);
  // `text`: the page's text rectangle at layout resolution.
  void DrawFloating(HDC dc, const RECT& text, int verticalOffset, TTopRange tops = {});
  // The lowest bottom (Top + OuterHeight) of the floating objects whose
  // top lies in y .. y + height - 1; INT_MIN without one.
  int FloatingBottomFrom(int y, int height) const;

  // TObjectStore
  DWORD StoredSize(BYTE id) const override;
  void WriteRecord(BYTE id, BYTE* out) const override;
  BYTE AdoptRecord(const BYTE* record, std::size_t size) override;
  void RemoveById(BYTE id) override;
  void AdjustForEdit(LONG position, LONG delta) override;

  TObjectSettings Settings;
  TInsertDialog Dialogs = InsertThroughObjectDialog;
  BYTE AllowLink = 0;

 private:
  template <typename Visit>
  void ForEach(Visit visit) const;
  // The last object, searching back, for which `hit` is true.
  template <typename Hit>
  TObjectItem* LastThat(Hit hit) const;
  // Reads one record of a header form; null when it does not fit.
  using THeaderReader = TObjectInfo (*)(const BYTE*);
  bool ReadAll(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count,
               std::size_t headerSize, THeaderReader read,
               TObjectItem* (*make)(const TObjectInfo&, TObjectSettings&), bool old);
  TObjectItem* Append(TObjectItem* object);

  TEditorContext& editor_;
};

}  // namespace vxedit
