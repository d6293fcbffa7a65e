/*
 * Turns a selection into clipboard blocks and such blocks back into document text. Copying
 * measures the private block first, allocates it once, and then writes header, tables, text,
 * attributes and objects in the order in which ReadContent takes them. Reading checks the sections
 * and yields views of the block, so the block has to outlive the TClipboardContent. Pasting
 * inserts the text, lays the block's attribute bytes over it, and then exchanges the stored
 * indexes and ids for this document's own, since those numbers have meaning only beside the tables
 * they came with.
 */
#include "editor/model/ClipboardBlock.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "editor/model/EditorBuffer.h"
#include "editor/model/EditorFonts.h"
#include "editor/model/EditorParagraphs.h"
#include "editor/model/ObjectStore.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/ByteCursor.h"

namespace vxedit {

namespace {

constexpr std::size_t kMaxObjects = 255;

constexpr UINT kSharedBlock = GMEM_MOVEABLE | GMEM_ZEROINIT;

// At an object character the attribute byte is the object's id, through which its stored size is
// found. An object with a stored size of 0 adds neither to the size nor to `count`.
std::size_t ObjectsSize(const TEditorContext& editor, const TEditorBuffer& buffer, DWORD start, DWORD end,
                        DWORD& count) {
  count = 0;
  std::size_t size = 0;
  if (editor.Objects == nullptr) return 0;
  for (DWORD p = start; p < end; ++p) {
    if (buffer.Text[p] != kObjectChar) continue;
    const DWORD stored = editor.Objects->StoredSize(buffer.Attr[p]);
    if (stored == 0) continue;
    size += stored;
    ++count;
  }
  return size;
}

using EClipboardFormat = EReadRefusal<TClipboardGuard>;
using TBlockCursor = TByteCursor<EClipboardFormat, TClipboardGuard::Cut>;

// NeedEach comes before the loop so that a count too large for the block is refused before `out`
// grows.
template <typename Record>
void ReadRecords(TBlockCursor& in, std::size_t count, std::size_t recordSize, Record (*read)(const BYTE*),
                 std::vector<Record>& out) {
  in.NeedEach(count, recordSize, TClipboardGuard::Cut);
  for (std::size_t i = 0; i < count; ++i) out.push_back(read(in.Bytes(recordSize)));
}

// A record's length is known only once its header is read: a data size of 100 gives a span of
// kObjectHeaderSize + 100 bytes. The second Bytes call is there for its bounds check and to step
// the cursor to the next record; the span relies on the data lying right behind the header.
void ReadObjects(TBlockCursor& in, std::size_t count, std::vector<std::span<const BYTE>>& out) {
  if (count > kMaxObjects)
    throw EClipboardFormat("more objects than a block holds", TClipboardGuard::Objects);
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* header = in.Bytes(kObjectHeaderSize);
    const std::size_t dataSize = le::Get32(header + kObjectDataSizeOffset);
    in.Bytes(dataSize);
    out.emplace_back(header, kObjectHeaderSize + dataSize);
  }
}

TClipboardContent ReadContent(const BYTE* block, std::size_t size) {
  using enum TClipboardGuard;
  if (block == nullptr) throw EClipboardFormat("no block", Header);
  TBlockCursor in(block, size);
  // Asked for on its own so that a short block is refused as Header and not as the cursor's usual
  // Cut.
  in.Need(kDocHeaderSize, Header);
  const TDocFileHeader header = ReadDocHeader(in.Bytes(kDocHeaderSize));
  if (header.Tag != DOC_NORMAL) throw EClipboardFormat("a tag of another kind of image", Tag);
  const std::size_t textBytes = header.TextBytes;
  const std::size_t attrBytes = header.AttrBytes;
  // Below 2 the subtraction that follows would wrap to a huge count. Otherwise 12 text bytes are 6
  // units, which less the NUL makes n = 5 characters.
  if (textBytes < 2) throw EClipboardFormat("a text without room for its NUL", Text);
  const std::size_t n = textBytes / 2 - 1;

  TClipboardContent read;
  ReadRecords(in, header.FontCount, kCharFormatSize, ReadCharFormat84, read.Fonts);
  ReadRecords(in, header.ParagraphCount, kParagraphFormatSize, ReadParagraphFormat722, read.Paragraphs);
  const BYTE* text = in.Bytes(textBytes);
  const BYTE* attributes = in.Bytes(attrBytes);
  // The writer puts two zero bytes behind the n attributes. Only the first n are used here, but
  // fewer than n would leave characters without an attribute.
  if (attrBytes < n) throw EClipboardFormat("fewer attributes than characters", Text);
  ReadObjects(in, header.ObjectCount, read.Objects);
  read.Text = {text, 2 * n};
  read.Attributes = {attributes, n};
  return read;
}

// Where the pasted block's entries land in this document's tables.
class Rebase final {
 public:
  Rebase(TEditorContext& editor, TClipboardContent& content) : editor_(editor), content_(content) {
    // -1 marks an entry not placed yet. Entries are placed at their first use and remembered, so a
    // format that no pasted character uses stays out of this document's tables.
    fonts_.fill(-1);
    paragraphs_.assign(content.Paragraphs.size(), -1);
    adopted_.assign(content.Objects.size(), false);
  }

  // The mask drops the mark bit, so pasted characters arrive unmarked. An index beyond the block's
  // own table gives entry 0.
  BYTE Font(BYTE stored) {
    const std::size_t index = stored & kFontBits;
    if (index >= content_.Fonts.size() || editor_.Fonts == nullptr) return 0;
    if (fonts_[index] < 0) fonts_[index] = Placed(editor_.Fonts->PlaceFormat(0, content_.Fonts[index]));
    return BYTE(fonts_[index]);
  }

  BYTE Paragraph(BYTE stored) {
    if (stored >= content_.Paragraphs.size() || editor_.Paragraphs == nullptr) return 0;
    if (paragraphs_[stored] < 0)
      paragraphs_[stored] = Placed(editor_.Paragraphs->PlaceFormat(0, content_.Paragraphs[stored]));
    return BYTE(paragraphs_[stored]);
  }

  // The object's new id, 0 when the block holds no such object or this
  // document takes none.
  BYTE Object(BYTE stored) {
    if (editor_.Objects == nullptr) return 0;
    for (std::size_t i = 0; i < content_.Objects.size(); ++i) {
      const std::span<const BYTE> record = content_.Objects[i];
      // A record is adopted once. When two characters carry id 3, the first takes the first record
      // with that id and the second takes the next such record, or gets 0 if there is none.
      if (adopted_[i] || record[kObjectIdOffset] != stored) continue;
      adopted_[i] = true;
      return editor_.Objects->AdoptRecord(record.data(), record.size());
    }
    return 0;
  }

 private:
  // A full table keeps the default entry.
  static int Placed(int index) { return index >= 0 && index < kTableFull ? index : 0; }

  TEditorContext& editor_;
  TClipboardContent& content_;
  std::array<int, kTableFull> fonts_;
  std::vector<int> paragraphs_;
  std::vector<bool> adopted_;
};

}  // namespace

// Expects start <= end, both within the text, because the count is an unsigned difference. Five
// characters with one font, one paragraph format and no objects take 23 + 84 + 722 + 12 + 7 = 848
// bytes.
HGLOBAL BuildClipboardBlock(const TEditorContext& editor, DWORD start, DWORD end) {
  const TEditorBuffer& buffer = *editor.Buffer;
  const DWORD n = end - start;
  const std::size_t fontCount = editor.Fonts != nullptr ? std::size_t(editor.Fonts->Count) : 0;
  const std::size_t paraCount = editor.Paragraphs != nullptr ? std::size_t(editor.Paragraphs->Count) : 0;
  DWORD objectCount = 0;
  const std::size_t objectsSize = ObjectsSize(editor, buffer, start, end, objectCount);
  const std::size_t size = kDocHeaderSize + kCharFormatSize * fontCount + kParagraphFormatSize * paraCount +
                           (2 * std::size_t(n) + 2) + (std::size_t(n) + 2) + objectsSize;

  const HGLOBAL block = GlobalAlloc(kSharedBlock, size);
  auto* out = static_cast<BYTE*>(GlobalLock(block));
  // A failed allocation yields no pointer either, so both failures end here.
  if (out == nullptr) {
    GlobalFree(block);
    return 0;
  }
  WriteDocHeader({.Tag = DOC_NORMAL,
                  .TextBytes = 2 * n + 2,
                  .AttrBytes = n + 2,
                  .FontCount = WORD(fontCount),
                  .ParagraphCount = WORD(paraCount),
                  .ObjectCount = objectCount},
                 out);
  std::size_t at = kDocHeaderSize;
  if (editor.Fonts != nullptr) at = editor.Fonts->WriteTable(out, at);
  if (editor.Paragraphs != nullptr) at = editor.Paragraphs->WriteTable(out, at);
  for (DWORD p = start; p < end; ++p, at += 2) le::Put16(out + at, buffer.Text[p]);
  // The NUL here and the two bytes behind the attributes need no writing, because the block was
  // allocated zero-filled.
  at += 2;
  std::memcpy(out + at, buffer.Attr + start, n);
  at += std::size_t(n) + 2;
  for (DWORD p = start; p < end && editor.Objects != nullptr; ++p) {
    if (buffer.Text[p] != kObjectChar) continue;
    const DWORD stored = editor.Objects->StoredSize(buffer.Attr[p]);
    editor.Objects->WriteRecord(buffer.Attr[p], out + at);
    at += stored;
  }
  GlobalUnlock(block);
  return block;
}

HGLOBAL BuildUnicodeTextBlock(const TEditorBuffer& buffer, DWORD start, DWORD end) {
  const HGLOBAL block = GlobalAlloc(kSharedBlock, 2 * std::size_t(end - start) + 2);
  auto* out = static_cast<WCHAR*>(GlobalLock(block));
  if (out == nullptr) {
    GlobalFree(block);
    return 0;
  }
  std::replace_copy(buffer.Text + start, buffer.Text + end, out, kObjectChar, WCHAR(' '));
  GlobalUnlock(block);
  return block;
}

bool ReadClipboardBlock(const BYTE* block, std::size_t size, TClipboardContent& content) {
  TRefusal<TClipboardGuard>::Clear();
  // `content` is assigned only after ReadContent has returned, so a refusal thrown midway leaves
  // it as it was.
  return RefusedAsFalse<TClipboardGuard>([&] {
    content = ReadContent(block, size);
    return true;
  });
}

DWORD PasteClipboardBlock(TEditorContext& editor, const BYTE* block, std::size_t size) {
  TClipboardContent content;
  if (!ReadClipboardBlock(block, size, content) || content.Attributes.empty()) return 0;
  TEditorBuffer& buffer = *editor.Buffer;
  const DWORD at = std::min(editor.Selection().Caret(), buffer.TextLength());
  const DWORD count = DWORD(content.Attributes.size());
  const auto readText = [&content](std::span<WCHAR> out) { ReadUnicodeText(content.Text, out); };
  if (!buffer.InsertWritten(at, count, 0, readText)) return 0;
  // Has to follow the insertion, which sets the attributes of the new characters to 0.
  std::memcpy(buffer.Attr + at, content.Attributes.data(), count);

  // Made only once the text is in, so a paste that finds no room adds no formats or objects to the
  // document.
  Rebase rebase(editor, content);
  for (DWORD p = at; p < at + count; ++p) {
    BYTE& attribute = buffer.Attr[p];
    switch (buffer.Text[p]) {
      case kObjectChar:
        attribute = rebase.Object(attribute);
        // A space keeps the character count, and with it the positions behind, when the object
        // could not be taken over.
        if (attribute == 0) buffer.Text[p] = ' ';
        break;
      case kCR:
        attribute = rebase.Paragraph(attribute);
        break;
      // The byte at an LF is no index into a format table, so it stays as stored.
      case kLF:
        break;
      default:
        attribute = rebase.Font(attribute);
        break;
    }
  }
  return count;
}

// An odd last byte is no unit: five bytes without a NUL give a length of 2.
std::size_t UnicodeLengthOfBlock(std::span<const BYTE> block) {
  std::size_t length = 0;
  while (2 * length + 1 < block.size() && le::Get16(&block[2 * length]) != 0) ++length;
  return length;
}

std::size_t AnsiLengthOfBlock(std::span<const BYTE> block) {
  return std::size_t(std::ranges::find(block, BYTE(0)) - block.begin());
}

void ReadUnicodeText(std::span<const BYTE> block, std::span<WCHAR> out) {
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = le::Get16(&block[2 * i]);
}

void ReadAnsiText(std::span<const BYTE> block, std::span<WCHAR> out) {
  const int count = int(out.size());
  MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(block.data()), count, out.data(), count);
}

}  // namespace vxedit
