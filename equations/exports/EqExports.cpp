/*
 * Gives a host program a flat, C-style interface to the equation objects. The host holds number
 * handles, and each call looks its handle up in one shared table through With, which runs the work
 * on the equation found or returns an empty result. Equations enter the table through Adopt, from
 * eqCreateEquation or from the formula editor, and leave it through eqFreeEquation. Items inside
 * an equation are handed out as reference numbers and searched for again before use. Colours for
 * the editor and for special text are shared by the whole library, so a setter affects later calls
 * for every equation.
 */
#include "equations/exports/EqExports.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "equations/editor/EqForm.h"
#include "equations/exports/EquationCode.h"
#include "equations/forms/EqByteForms.h"
#include "equations/forms/EqTextForm.h"
#include "equations/model/Equation.h"
#include "equations/model/EquationItem.h"
#include "equations/specialtext/SpecialText.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/HandleTable.h"

namespace vxeq {

namespace {

// The button colours of the system palette, as the formula editor's
// window starts.
constexpr COLORREF kSystemColor = 0x80000000;
constexpr COLORREF kBtnFace = kSystemColor | 15;
constexpr COLORREF kBtnShadow = kSystemColor | 16;
constexpr COLORREF kBtnHighlight = kSystemColor | 20;

// Owns the equations behind the handles. As a local static it is built on the first call, so code
// that runs during start-up can use it too.
HandleTable<TEquation>& Equations() {
  static HandleTable<TEquation> table;
  return table;
}

// The handles of the live equations, for what looks through all of them.
std::set<EqHandle>& LiveHandles() {
  // Must hold exactly the handles the table holds: eqSetParentObj dereferences what Find returns
  // for each of them without a null check. Adopt and eqFreeEquation keep the two in step.
  static std::set<EqHandle> handles;
  return handles;
}

// The host's object description the editor exports fill: the row's
// width, its height down to the base line's pixel, its data size and its
// descent; the rest stays as the host gave it.
constexpr std::size_t kInfoWidthAt = 132;
constexpr std::size_t kInfoHeightAt = 134;
constexpr std::size_t kInfoDataSizeAt = 136;
constexpr std::size_t kInfoDescentAt = 143;
// eqModifyFromEditor's record: the equation handle, then the description.
constexpr std::size_t kEditedInfoAt = 4;

EqLibraryColors& Colors() {
  // The values go in by position, highlight before shadow, so a change in the order of the fields
  // of EqLibraryColors has to be followed here.
  static EqLibraryColors colors{kBtnFace, kBtnHighlight, kBtnShadow, kDefaultSpecTextMarks.first,
                                kDefaultSpecTextMarks.second};
  return colors;
}

SpecTextMarks SpecMarks() { return {Colors().specialFirst, Colors().specialSecond}; }

// Hosts give system colours with the top bit set, as the library's own
// defaults are.
TColor AsTColor(COLORREF color) {
  // With the top bit set, the low byte is a palette index: 0x8000000F becomes SystemColor(15).
  // Without it the value passes through as a plain colour.
  return (color & kSystemColor) != 0 ? SystemColor(int(color & 0xFF)) : TColor(color);
}

// The formula editor takes the colours eqSetFormColors gave, both when it
// makes an equation and when it changes one.
EqFormColors FormColors() {
  return {AsTColor(Colors().back), AsTColor(Colors().high), AsTColor(Colors().shadow)};
}

// Takes ownership of the row and gives it its handle. A row put into the table by another way
// would be missed by the search for item owners.
EqHandle Adopt(std::unique_ptr<TEquation> row) {
  const EqHandle eq = Equations().Add(std::move(row));
  LiveHandles().insert(eq);
  return eq;
}

// Writes bytes 132 to 139 and 143 to 144 of the description and leaves 140 to 142 alone, so the
// block must have at least 145 bytes.
void FillObjectInfo(TEquation& row, std::uint8_t* info) {
  le::Put16(info + kInfoWidthAt, std::uint16_t(row.GetWidth()));
  // The base line's pixel is counted from 0, hence the 1 taken off: 20 above and a Baseline of 3
  // give 22. The field has 16 bits, so larger values keep just their low half.
  le::Put16(info + kInfoHeightAt, std::uint16_t(row.GetAboveHeight() + row.Baseline - 1));
  le::Put32(info + kInfoDataSizeAt,
            std::uint32_t(kFontRecordSize + std::size_t(row.GetDataSize(EqForm::Buffer))));
  le::Put16(info + kInfoDescentAt, std::uint16_t(row.GetBelowHeight()));
}

// Item references: numbers for item addresses, never dereferenced before
// the item is found again in a live equation's tree.
struct ItemReferences {
  std::unordered_map<const TEquationItem*, EqItemRef> byItem;
  std::unordered_map<EqItemRef, const TEquationItem*> byRef;
  // Numbering starts at 1 because 0 stands for no item.
  EqItemRef next = 1;
};

ItemReferences& References() {
  static ItemReferences references;
  return references;
}

// Gives an item the same number each time it is asked for: the first item gets 1, the next new one
// 2, and asking for the first again gives 1. Both maps are filled together so that ItemOf can go
// back from number to address.
EqItemRef ReferenceOf(const TEquationItem* item) {
  if (item == nullptr) return 0;
  ItemReferences& refs = References();
  const auto found = refs.byItem.find(item);
  if (found != refs.byItem.end()) return found->second;
  const EqItemRef ref = refs.next++;
  refs.byItem.emplace(item, ref);
  refs.byRef.emplace(ref, item);
  return ref;
}

// Searches depth first through the rows of each item and the items in those rows. Only addresses
// of items reached from the live row are followed; the wanted one is merely compared, so it may
// belong to an item already deleted.
bool TreeHolds(const TEquation& row, const TEquationItem* wanted) {
  for (int i = 0; i < row.GetCount(); ++i) {
    const TEquationItem* item = row.GetItem(i);
    if (item == wanted) return true;
    for (int r = 0; r < item->GetRowCount(); ++r) {
      if (TreeHolds(*item->GetRow(r), wanted)) return true;
    }
  }
  return false;
}

// The item behind a reference when some live equation still holds it.
TEquationItem* ItemOf(EqItemRef ref, const TEquation& within) {
  // An unknown number and a known item outside this tree both give null. The tree search has to
  // come before any use of the stored address.
  const auto found = References().byRef.find(ref);
  if (found == References().byRef.end() || !TreeHolds(within, found->second)) return nullptr;
  return const_cast<TEquationItem*>(found->second);
}

// Calls `action` on the equation behind a handle; nothing (or 0, null) for
// any other handle.
template <typename Action>
auto With(EqHandle eq, Action action) {
  using Result = std::invoke_result_t<Action, TEquation&>;
  // The table keeps ownership; the reference given to the action is meant for the length of the
  // call and must not be kept after the equation is freed.
  TEquation* row = Equations().Find(eq);
  // For an action that returns void this is the expression void(), which a void function may
  // return, so one template serves both setters and getters.
  if (row == nullptr) return Result();
  return action(*row);
}

// A C text copied out with its NUL; its length.
std::int32_t CopyOut(const std::string& text, char* dest) {
  // A null destination just measures. For "ab" the result is 2 while 3 bytes are written, so the
  // caller needs room for the returned length plus one.
  if (dest != nullptr) std::memcpy(dest, text.c_str(), text.size() + 1);
  return std::int32_t(text.size());
}

}  // namespace

EqHandle eqCreateEquation() { return Adopt(std::make_unique<TEquation>()); }

void eqFreeEquation(EqHandle eq) {
  // Both removals belong together: a handle left in the set after its equation is gone would make
  // the owner search in eqSetParentObj dereference null.
  LiveHandles().erase(eq);
  Equations().Remove(eq);
}

// Moves the caller's pointer past the bytes written, so several equations can be saved one after
// another. No size is passed, so the block must have room for the whole list.
void eqSaveTo(EqHandle eq, std::uint8_t** p) {
  if (p == nullptr || *p == nullptr) return;
  With(eq, [&](TEquation& row) {
    EqBytes bytes;
    WriteToBuffer(row, bytes);
    std::memcpy(*p, bytes.data(), bytes.size());
    *p += bytes.size();
  });
}

// The text goes to the start of dest whatever *pos holds; *pos is just raised by the length, from
// 5 to 8 for three characters. A measuring call with a null dest raises it as well.
std::int32_t eqExportTo(EqHandle eq, char* dest, std::int32_t* pos) {
  if (pos == nullptr) return 0;
  return With(eq, [&](TEquation& row) {
    std::string text;
    int at = 1;
    ExportTo(row, text, at);
    *pos += std::int32_t(text.size());
    return CopyOut(text, dest);
  });
}

void eqImportFrom(EqHandle eq, const char* text, std::int32_t* pos) {
  if (text == nullptr || pos == nullptr) return;
  With(eq, [&](TEquation& row) {
    // Works on a copy and stores it back after the import, so *pos ends where ImportFrom stopped
    // reading.
    int at = *pos;
    ImportFrom(row, text, at);
    *pos = at;
  });
}

void eqSetBasePoint(EqHandle eq, std::int32_t x, std::int32_t y) {
  With(eq, [&](TEquation& row) { row.SetBasePoint(x, y); });
}

void eqCalcRegion(EqHandle eq) {
  With(eq, [](TEquation& row) { row.CalcRegion(); });
}

void eqClear(EqHandle eq) {
  With(eq, [](TEquation& row) { row.Clear(); });
}

void eqDraw(EqHandle eq) {
  With(eq, [](TEquation& row) { row.Paint(); });
}

void eqDrawScale(EqHandle eq, std::int32_t width, std::int32_t height) {
  With(eq, [&](TEquation& row) { row.DrawScale(width, height); });
}

EqItemRef eqGetItem(EqHandle eq, std::int32_t index) {
  return With(eq, [&](TEquation& row) {
    // An index outside the row gives 0, the same answer as for an unknown handle.
    return index >= 0 && index < row.GetCount() ? ReferenceOf(row.GetItem(index)) : EqItemRef{0};
  });
}

void eqInvalidate(EqHandle eq) {
  With(eq, [](TEquation& row) { row.Invalidate(); });
}

std::int32_t eqRead(EqHandle eq, EqStream* stream) {
  if (stream == nullptr || stream->Data == nullptr || stream->Size < 0) return 0;
  return With(eq, [&](TEquation& row) {
    // A position outside the block is moved to its nearest end: with a Size of 100, 120 becomes
    // 100 and -5 becomes 0. eqWrite refuses such positions instead.
    std::size_t pos = std::size_t(std::clamp(stream->Position, 0, stream->Size));
    const bool read = ReadFromStream(row, std::span(stream->Data, std::size_t(stream->Size)), pos);
    // Stored whether or not the read succeeded, so the host must look at the result and not at the
    // position.
    stream->Position = std::int32_t(pos);
    return std::int32_t(read);
  });
}

// A list that does not fit the block is not written.
void eqWrite(EqHandle eq, EqStream* stream) {
  // A negative Size is refused here too, since any Position of 0 or more exceeds it. That keeps
  // the subtraction below from going negative before its cast to an unsigned type.
  if (stream == nullptr || stream->Data == nullptr || stream->Position < 0 || stream->Position > stream->Size)
    return;
  With(eq, [&](TEquation& row) {
    EqBytes bytes;
    WriteToStream(row, bytes);
    // With a Size of 100 and a Position of 90, a list of 12 bytes is dropped whole and Position
    // stays at 90, which is how the host can tell.
    if (bytes.size() > std::size_t(stream->Size - stream->Position)) return;
    std::memcpy(stream->Data + stream->Position, bytes.data(), bytes.size());
    stream->Position += std::int32_t(bytes.size());
  });
}

void eqSaveToBuffer(EqHandle eq, std::uint8_t* buffer) {
  if (buffer == nullptr) return;
  With(eq, [&](TEquation& row) {
    const EqBytes bytes = SaveToBuffer(row);
    std::memcpy(buffer, bytes.data(), bytes.size());
  });
}

void eqLoadFromBufferSized(EqHandle eq, const std::uint8_t* buffer, std::uint32_t size) {
  if (buffer == nullptr) return;
  With(eq, [&](TEquation& row) { LoadFromBuffer(row, std::span(buffer, size)); });
}

// For callers that cannot give a size: the cap serves as the upper bound in place of the block's
// real length.
void eqLoadFromBuffer(EqHandle eq, const std::uint8_t* buffer) {
  eqLoadFromBufferSized(eq, buffer, kUnsizedBufferCap);
}

EqBool eqLoadFromFile(EqHandle eq, const char* fileName) {
  if (fileName == nullptr) return 0;
  return With(eq, [&](TEquation& row) { return EqBool(LoadFromFile(row, fileName)); });
}

EqBool eqSaveToFile(EqHandle eq, const char* fileName) {
  if (fileName == nullptr) return 0;
  return With(eq, [&](TEquation& row) { return EqBool(SaveToFile(row, fileName)); });
}

std::int32_t eqGetTextTo(EqHandle eq, char* dest) {
  return With(eq, [&](TEquation& row) {
    std::string text;
    row.GetTextTo(text);
    return CopyOut(text, dest);
  });
}

std::int32_t eqGetWidth(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.GetWidth(); });
}

std::int32_t eqGetHeight(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.GetHeight(); });
}

std::int32_t eqGetAboveHeight(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.GetAboveHeight(); });
}

std::int32_t eqGetBelowHeight(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.GetBelowHeight(); });
}

std::int32_t eqGetCount(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.GetCount(); });
}

void eqGetRegion(RECT* rect, EqHandle eq) {
  if (rect == nullptr) return;
  With(eq, [&](TEquation& row) { *rect = row.Region; });
}

void eqGetBoundsRect(RECT* rect, EqHandle eq) {
  if (rect == nullptr) return;
  With(eq, [&](TEquation& row) { *rect = row.GetBoundsRect(); });
}

void eqGetBasePoint(POINT* point, EqHandle eq) {
  if (point == nullptr) return;
  With(eq, [&](TEquation& row) { *point = POINT{row.BaseX, row.BaseY}; });
}

HDC eqGetCanvas(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.Canvas(); });
}

void eqSetCanvas(EqHandle eq, HDC dc) {
  With(eq, [&](TEquation& row) { row.SetCanvas(dc); });
}

void eqGetFontID(TEqFontID* font, EqHandle eq) {
  if (font == nullptr) return;
  With(eq, [&](TEquation& row) { *font = row.FontID(); });
}

// A record whose name is not terminated gets a terminated copy.
void eqSetFontID(EqHandle eq, TEqFontID font) {
  // The record came by value, so the host's own copy keeps its last character.
  font.Name[sizeof font.Name - 1] = 0;
  With(eq, [&](TEquation& row) { row.SetFontID(font); });
}

const char* eqGetFontName(EqHandle eq) {
  return With(eq, [](TEquation& row) { return static_cast<const char*>(row.FontID().Name); });
}

void eqSetFontName(EqHandle eq, const char* name) {
  if (name == nullptr) return;
  With(eq, [&](TEquation& row) { row.SetFontName(name); });
}

std::int32_t eqGetFontSize(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.FontID().Size; });
}

void eqSetFontSize(EqHandle eq, std::int32_t size) {
  With(eq, [&](TEquation& row) { row.SetFontSize(size); });
}

// A row without an owner gives 0, which eqSetParentObj takes back as no owner.
EqItemRef eqGetParentObj(EqHandle eq) {
  return With(eq, [](TEquation& row) { return ReferenceOf(row.Owner()); });
}

// Only an item of a live equation, or none, can own a row.
void eqSetParentObj(EqHandle eq, EqItemRef item) {
  With(eq, [&](TEquation& row) {
    if (item == 0) return row.SetOwner(nullptr);
    // The reference does not say which equation holds the item, so each live one is searched until
    // the first match. When none holds it, the row keeps the owner it had.
    for (const EqHandle live : LiveHandles()) {
      if (TEquationItem* owner = ItemOf(item, *Equations().Find(live))) return row.SetOwner(owner);
    }
  });
}

COLORREF eqGetColor(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.Color(); });
}

void eqSetColor(EqHandle eq, COLORREF color) {
  With(eq, [&](TEquation& row) { row.SetColor(color); });
}

COLORREF eqGetTextColor(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.TextColor(); });
}

void eqSetTextColor(EqHandle eq, COLORREF color) {
  With(eq, [&](TEquation& row) { row.SetTextColor(color); });
}

// The same sum FillObjectInfo stores as the data size; the two must change together.
std::int32_t eqGetDataSize(EqHandle eq) {
  return With(eq,
              [](TEquation& row) { return std::int32_t(kFontRecordSize) + row.GetDataSize(EqForm::Buffer); });
}

std::int32_t eqGetBaseline(EqHandle eq) {
  return With(eq, [](TEquation& row) { return row.Baseline; });
}

EqBool eqCreateForEditor(EqHandle* eq, void* info) {
  if (eq == nullptr || info == nullptr) return 0;
  std::unique_ptr<TEquation> edited = EditInFormulaEditor(nullptr, FormColors());
  if (edited == nullptr) return 0;
  // Has to come before the row is moved into the table, which leaves `edited` empty. If the editor
  // returns nothing, neither the handle nor the description is touched.
  FillObjectInfo(*edited, static_cast<std::uint8_t*>(info));
  *eq = Adopt(std::move(edited));
  return 1;
}

// Replaces the equation rather than changing it in place: after success the old handle is dead and
// the record's first four bytes hold the new one. When the editor returns nothing, the old
// equation and the record stay as they were.
std::int32_t eqModifyFromEditor(EqHandle eq, void* record) {
  TEquation* source = Equations().Find(eq);
  if (source == nullptr || record == nullptr) return 0;
  std::unique_ptr<TEquation> edited = EditInFormulaEditor(source, FormColors());
  if (edited == nullptr) return 0;
  auto* bytes = static_cast<std::uint8_t*>(record);
  // The description starts after the handle, so the width, at 132 within it, lands at byte 136 of
  // the record.
  FillObjectInfo(*edited, bytes + kEditedInfoAt);
  // Ends the life of `source`, so nothing below may use it.
  eqFreeEquation(eq);
  le::Put32(bytes, Adopt(std::move(edited)));
  return 1;
}

// Stores the colours as given; FormColors converts them each time the editor is opened, so the
// next opening uses them.
void eqSetFormColors(COLORREF back, COLORREF high, COLORREF shadow) {
  Colors().back = back;
  Colors().high = high;
  Colors().shadow = shadow;
}

// Returns a new memory block with the code as NUL-terminated UTF-16, or 0 when there is no code or
// the memory cannot be had. The block is the caller's to free.
HGLOBAL GetEquationCode(HWND editor) {
  const std::u16string code = EquationCodeOf(editor);
  if (code.empty()) return 0;
  // Counts the NUL: three characters take 8 bytes. The copy below relies on this to bring the
  // terminator along.
  const SIZE_T bytes = (code.size() + 1) * sizeof(char16_t);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (block == 0) return 0;
  // A movable block has no fixed address until it is locked. It is unlocked again before the
  // return, so the caller must lock it to read the text.
  void* data = GlobalLock(block);
  if (data == nullptr) {
    GlobalFree(block);
    return 0;
  }
  std::memcpy(data, code.c_str(), bytes);
  GlobalUnlock(block);
  return block;
}

// The marks' colours are read on each call, so a change by SetSpecTextColor shows at the next
// drawing, here and in DrawSpecTextDC.
std::int32_t DrawSpecText(TCanvas* canvas, RECT* rect, const char16_t* text, std::int32_t flags) {
  if (canvas == nullptr || rect == nullptr || text == nullptr) return 0;
  return DrawSpecialText(*canvas, *rect, text, flags, SpecMarks());
}

std::int32_t DrawSpecTextDC(HDC dc, RECT* rect, const char16_t* text, std::int32_t flags) {
  if (dc == 0 || rect == nullptr || text == nullptr) return 0;
  return DrawSpecialTextDC(dc, *rect, text, flags, SpecMarks());
}

void SetSpecTextColor(COLORREF first, COLORREF second) {
  Colors().specialFirst = first;
  Colors().specialSecond = second;
}

// Hands out a copy, so changing the result does not change the library's colours.
EqLibraryColors LibraryColors() { return Colors(); }

}  // namespace vxeq
