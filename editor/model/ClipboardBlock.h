// The editor's private clipboard block: a reduced document image holding
// the selection with both format tables and its objects, so that a paste
// keeps fonts, paragraph formats and objects.
//
// Layout (little-endian): the 23-byte document header (u16 tag DOC_NORMAL,
// u32 text bytes 2n + 2, u32 attribute bytes n + 2, u16 font count, u16
// paragraph-format count, u32 23 + 84 × fonts + 722 × paragraph formats,
// u32 object count, u8 0: no links); the font table (84 bytes an entry);
// the paragraph-format table (722 bytes an entry); the n text units and a
// NUL; the n raw attribute bytes and two zero bytes; then the stored record
// of each object in the range, in text order.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "editor/model/CharFormat.h"
#include "editor/model/DocumentHeader.h"
#include "editor/model/EditorContext.h"
#include "editor/model/ParagraphFormat.h"
#include "platform/files/ReadRefusal.h"

namespace vxedit {

class TEditorBuffer;

// What a private block holds. The text, its attributes and the objects'
// records are views of the block, valid while the block is.
struct TClipboardContent {
  std::vector<TCharFormat> Fonts;
  std::vector<TParagraphFormat> Paragraphs;
  std::span<const BYTE> Text;                  // little-endian UTF-16 units, no NUL
  std::span<const BYTE> Attributes;            // one a character of Text
  std::vector<std::span<const BYTE>> Objects;  // stored records, each with its id at byte 2
};

// A shared, zero-filled block of the positions [start, end); 0 when it
// cannot be had.
HGLOBAL BuildClipboardBlock(const TEditorContext& editor, DWORD start, DWORD end);
// The positions [start, end) and a NUL; objects stand as spaces.
HGLOBAL BuildUnicodeTextBlock(const TEditorBuffer& buffer, DWORD start, DWORD end);

// The checks of ReadClipboardBlock; the one that refused a block is
// LastRefusal<TClipboardGuard>().
enum class TClipboardGuard {
  None,
  Header,   // no block, or fewer bytes than the header
  Tag,      // the tag of another kind of image
  Text,     // a text without room for its NUL, or fewer attributes than characters
  Cut,      // a table, the text, the attributes or an object run past the end
  Objects,  // more objects than a block holds
};

// False for a block shorter than its header, another tag, or sections that
// do not fit; `content` is then unchanged.
bool ReadClipboardBlock(const BYTE* block, std::size_t size, TClipboardContent& content);
// Inserts a private block at the caret, giving its characters, paragraph
// ends and objects entries of this document. The count of characters
// inserted: 0 for a block that does not read or for no room.
DWORD PasteClipboardBlock(TEditorContext& editor, const BYTE* block, std::size_t size);

// The characters of a text block up to its NUL or its end, counted without
// converting: UTF-16 (little-endian) or 8-bit text of the ANSI code page.
std::size_t UnicodeLengthOfBlock(std::span<const BYTE> block);
std::size_t AnsiLengthOfBlock(std::span<const BYTE> block);
// The first out.size() of those characters, converted into `out`.
void ReadUnicodeText(std::span<const BYTE> block, std::span<WCHAR> out);
void ReadAnsiText(std::span<const BYTE> block, std::span<WCHAR> out);

}  // namespace vxedit
