/*
 * Finds and changes the format of the paragraph at a text position, and keeps the table those
 * formats are shared from. Reading or setting an index or alignment first finds the end mark, the
 * CR or the closing NUL, whose attribute byte holds the index. The paragraph last scanned is kept
 * and reused until the buffer's change count moves. Which table entries are free is read from the
 * end marks in the text, not from a use count, so an entry belongs to a paragraph only once its
 * index is stored there.
 */
#include "editor/model/EditorParagraphs.h"

#include <algorithm>
#include <vector>

#include "editor/model/EditorBuffer.h"
#include "editor/model/Monochrome.h"
#include "editor/model/TableRecords.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

TParagraphItem::TParagraphItem(const TParagraphFormat& format) { SetFormat(format); }

TParagraphItem::~TParagraphItem() {
  if (Brush != 0) DeleteObject(Brush);
}

void TParagraphItem::SetFormat(const TParagraphFormat& format) {
  Format = format;
  SetShading(format.Shading);
}

void TParagraphItem::SetShading(COLORREF color) {
  Format.Shading = color;
  // The old brush is freed here, so a handle taken from Brush before this call must not be used
  // after it.
  if (Brush != 0) DeleteObject(Brush);
  Brush = CreateSolidBrush(color);
}

TEditorParagraphs::TEditorParagraphs(TEditorContext& editor) : editor_(editor) {}

void TEditorParagraphs::AddDefault() { TLinkList::Add(new TParagraphItem(TParagraphFormat())); }

TParagraphItem* TEditorParagraphs::GetItem(int index) const {
  TParagraphItem* item = index >= 0 && index < Count ? Item(index) : nullptr;
  return item != nullptr ? item : Item(0);
}

DWORD TEditorParagraphs::EndMark(DWORD position) const {
  const TEditorBuffer& buffer = *editor_.Buffer;
  // A position past the text counts as its NUL, so the scan starts inside the buffer and stops at
  // the NUL at the latest.
  DWORD p = std::min(position, buffer.TextLength());
  if (const TKeptParagraph* kept = KeptAt(p)) return kept->End;
  while (buffer.Text[p] != kCR && buffer.Text[p] != 0) ++p;
  // Keeps the whole paragraph, not only the part scanned. In "ab", CR, LF, "cd" a call with 5
  // keeps 4 to 6, and calls with 4 or 6 then need no scan.
  kept_ = {ScanStart(p), p, buffer.Changes(), true};
  return p;
}

const TEditorParagraphs::TKeptParagraph* TEditorParagraphs::KeptAt(DWORD position) const {
  const bool holds = kept_.Known && kept_.Changes == editor_.Buffer->Changes() && position >= kept_.Start &&
                     position <= kept_.End;
  return holds ? &kept_ : nullptr;
}

int TEditorParagraphs::FormatIndexAt(DWORD position) {
  if (Count == 0) return 0;
  BYTE& stored = editor_.Buffer->Attr[EndMark(position)];
  // With 3 entries a stored 7 becomes 2, in the text as well as in the answer.
  if (stored >= Count) stored = BYTE(Count - 1);
  return stored;
}

BYTE TEditorParagraphs::RawFormatIndexAt(DWORD position) const {
  return editor_.Buffer->Attr[EndMark(position)];
}

template <typename Change>
void TEditorParagraphs::ChangeEnd(DWORD position, DWORD offset, Change change) {
  TEditorBuffer& buffer = *editor_.Buffer;
  const DWORD end = EndMark(position);
  change(buffer.Attr[end + offset]);
  const DWORD length = buffer.TextLength();
  // Text that ends in CR LF has an empty last paragraph, which takes the change too. With "ab",
  // CR, LF the end is 2 and the length 4, so Attr[2 + offset] and Attr[4 + offset] both change;
  // offset 1 thus reaches one past the NUL's own byte.
  if (buffer.Text[end] == kCR && end + 2 == length && buffer.Text[end + 1] == kLF)
    change(buffer.Attr[length + offset]);
}

void TEditorParagraphs::SetFormatIndex(DWORD position, BYTE index) {
  ChangeEnd(position, 0, [index](BYTE& byte) { byte = index; });
}

BYTE TEditorParagraphs::AlignmentAt(DWORD position) const {
  return editor_.Buffer->Attr[EndMark(position) + 1] & kAlignmentBits;
}

void TEditorParagraphs::SetAlignment(DWORD position, BYTE alignment) {
  ChangeEnd(position, 1, [alignment](BYTE& byte) {
    byte = BYTE((byte & ~kAlignmentBits) | (alignment & kAlignmentBits));
  });
}

DWORD TEditorParagraphs::ParagraphStart(DWORD position) const {
  position = std::min(position, editor_.Buffer->TextLength());
  if (const TKeptParagraph* kept = KeptAt(position)) return kept->Start;
  return ScanStart(position);
}

DWORD TEditorParagraphs::ScanStart(DWORD position) const {
  const TEditorBuffer& buffer = *editor_.Buffer;
  // Signed, because stepping back from a CR at position 0, or finding no CR at all, ends at -1.
  long p = long(position);
  // A CR or LF at the position belongs to the paragraph it ends, so both are stepped over before
  // the search for the CR of the paragraph before.
  if (p > 0 && buffer.Text[p] == kLF) --p;
  if (buffer.Text[p] == kCR) --p;
  while (p >= 0 && buffer.Text[p] != kCR) --p;
  return p < 0 ? 0 : DWORD(p + 2);
}

DWORD TEditorParagraphs::ParagraphEnd(DWORD position) const { return EndMark(position) + 1; }

int TEditorParagraphs::PrevParagraphIndex(DWORD position) {
  const DWORD start = ParagraphStart(position);
  // A start below 2 leaves no room for a CR LF before it; otherwise start - 2 is the CR that ends
  // the previous paragraph.
  return start < 2 ? -1 : FormatIndexAt(start - 2);
}

int TEditorParagraphs::NextParagraphIndex(DWORD position) {
  const DWORD end = EndMark(position);
  if (editor_.Buffer->Text[end] == 0) return -1;
  // Two on from the CR is the first position behind its LF; the limit keeps it on the NUL at most.
  return FormatIndexAt(std::min(end + 2, editor_.Buffer->TextLength()));
}

int TEditorParagraphs::Find(const TParagraphFormat& format) const {
  int index = 0;
  // Entries from kTableFull on are not searched, so a found index cannot be mistaken for the
  // table-full answer.
  for (TItemNode* node = First; node != nullptr && index < kTableFull; node = node->Next, ++index) {
    if (static_cast<TParagraphItem*>(node)->SameFormat(format)) return index;
  }
  return -1;
}

// Store the returned index in the text before adding another format: until an end mark names the
// entry, FirstUnusedIndex sees it as free and the next Add may overwrite it.
int TEditorParagraphs::Add(const TParagraphFormat& format) {
  const int found = Find(format);
  if (found >= 0) return found;
  if (Count >= kTableFull) return kTableFull;
  if (editor_.UsesTemplate()) return Count - 1;
  const int unused = FirstUnusedIndex();
  if (unused >= 0) {
    Item(unused)->SetFormat(format);
    return unused;
  }
  TLinkList::Add(new TParagraphItem(format));
  editor_.NotifyFormatChanged();
  return Count - 1;
}

int TEditorParagraphs::FindOrAdd(const TParagraphFormat& format) {
  const int found = Find(format);
  return found >= 0 ? found : Add(format);
}

int TEditorParagraphs::PlaceFormat(int preferred, const TParagraphFormat& format) {
  DWORD start = editor_.Selection().Caret();
  DWORD end = start;
  editor_.Selection().Range(start, end);
  // Called for its side effect: an index beyond the table at the selection's start is clamped in
  // the text before the entries are compared.
  FormatIndexAt(start);
  const int found = Find(format);
  if (found >= 0) return found;
  // Overwriting an entry changes every paragraph that names it, so it is done only when the
  // paragraphs outside the selection do not.
  if (preferred < 0 || preferred >= Count || preferred >= kTableFull || IsUsedElsewhere(preferred)) {
    return Add(format);
  }
  Item(preferred)->SetFormat(format);
  editor_.NotifyFormatChanged();
  return preferred;
}

bool TEditorParagraphs::IsUsedElsewhere(int index) const {
  if (editor_.UsesTemplate()) return true;
  const TEditorBuffer& buffer = *editor_.Buffer;
  DWORD first = editor_.Selection().Caret();
  DWORD last = first;
  editor_.Selection().Range(first, last);
  const DWORD start = ParagraphStart(first);
  const DWORD end = ParagraphEnd(last);
  const DWORD length = buffer.TextLength();
  for (DWORD p = 0; p <= length; ++p) {
    // Jumps over the selected paragraphs, whose own use of the entry does not count. The jump
    // lands behind the last one's end mark, which is past the text when that mark is the NUL,
    // hence the second test of the length.
    if (p == start) p = end;
    if (p > length) break;
    const WCHAR c = buffer.Text[p];
    if ((c == kCR || c == 0) && buffer.Attr[p] == index) return true;
  }
  return false;
}

int TEditorParagraphs::FirstUnusedIndex() const {
  const TEditorBuffer& buffer = *editor_.Buffer;
  std::vector<bool> used(std::size_t(Count), false);
  const DWORD length = buffer.TextLength();
  for (DWORD p = 0; p <= length; ++p) {
    const WCHAR c = buffer.Text[p];
    // Only end marks count, since the attribute byte of an ordinary character names a font.
    // Indexes beyond the table are passed over, as they would fall outside `used`.
    if ((c == kCR || c == 0) && buffer.Attr[p] < Count) used[buffer.Attr[p]] = true;
  }
  for (int i = 0; i < Count && i < kTableFull; ++i) {
    if (!used[std::size_t(i)]) return i;
  }
  return -1;
}

void TEditorParagraphs::ChangeBulletSizes(int delta) {
  for (TItemNode* node = First; node != nullptr; node = node->Next) {
    SHORT& size = static_cast<TParagraphItem*>(node)->Format.Bullet.Size;
    if (size > 0) size = SHORT(size + delta);
  }
}

void TEditorParagraphs::MakeMonochrome() {
  for (TItemNode* node = First; node != nullptr; node = node->Next) {
    auto* item = static_cast<TParagraphItem*>(node);
    item->Format.Bullet.Color = MonochromeColor(item->Format.Bullet.Color);
    for (TBorderLine& border : item->Format.Borders) border.Color = MonochromeColor(border.Color);
    // Shading goes through SetShading so that the brush changes with it; bullet and border colours
    // have no brush here to renew.
    item->SetShading(MonochromeColor(item->Format.Shading));
  }
}

std::size_t TEditorParagraphs::WriteTable(BYTE* image, std::size_t offset) const {
  for (TItemNode* node = First; node != nullptr; node = node->Next) {
    WriteParagraphFormat722(static_cast<TParagraphItem*>(node)->Format, image + offset);
    offset += kParagraphFormatSize;
  }
  return offset;
}

bool TEditorParagraphs::ReadTable(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count,
                                  std::size_t recordSize, TParagraphFormat (*read)(const BYTE*)) {
  return ReadRecordTable(*this, image, size, offset, count, recordSize,
                         [read](const BYTE* record) { return new TParagraphItem(read(record)); });
}

bool TEditorParagraphs::ReadTable722(const BYTE* image, std::size_t size, std::size_t& offset,
                                     std::size_t count) {
  return ReadTable(image, size, offset, count, kParagraphFormatSize, ReadParagraphFormat722);
}

bool TEditorParagraphs::ReadTable580(const BYTE* image, std::size_t size, std::size_t& offset,
                                     std::size_t count) {
  return ReadTable(image, size, offset, count, kParagraphFormat580Size, ReadParagraphFormat580);
}

bool TEditorParagraphs::ReadTable568(const BYTE* image, std::size_t size, std::size_t& offset,
                                     std::size_t count) {
  return ReadTable(image, size, offset, count, kParagraphFormat568Size, ReadParagraphFormat568);
}

}  // namespace vxedit
