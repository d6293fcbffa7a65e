/*
 * Turns an open document into one contiguous image and back, for memory blocks and files alike.
 * SaveImage sizes the block with ImageSize and fills it front to back; LoadWholeOrCut walks the
 * same sections with a bounded cursor and picks the record readers by the generation of the tag. A
 * load reads tables, text and links into locals and sets the old objects aside, and replaces the
 * document only after the last check has passed. LoadStyles shares the table reader, and the file
 * functions wrap the image functions.
 */
#include "editor/files/DocumentImage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "editor/model/DocumentHeader.h"
#include "editor/model/EditorBuffer.h"
#include "editor/model/EditorFonts.h"
#include "editor/model/EditorParagraphs.h"
#include "editor/model/HyperLinks.h"
#include "editor/objects/EditorObjects.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/ByteCursor.h"
#include "platform/files/FileBytes.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

namespace {

constexpr std::size_t kSpareByte = 1;

// Tags of each generation by column: normal, use template, template.
constexpr WORD kTags[5][3] = {
    {DOC1_NORMAL, DOC1_USETEMPLATE, DOC1_TEMPLATE}, {DOC2_NORMAL, DOC2_USETEMPLATE, DOC2_TEMPLATE},
    {DOC3_NORMAL, DOC3_USETEMPLATE, DOC3_TEMPLATE}, {DOC4_NORMAL, DOC4_USETEMPLATE, DOC4_TEMPLATE},
    {DOC_NORMAL, DOC_USETEMPLATE, DOC_TEMPLATE},
};
// These index the columns of kTags, so the two must keep the same order.
enum { kNormal, kUseTemplate, kTemplate };

// Generation (1..5) and column of a tag; false outside the table.
bool FindTag(WORD tag, int& generation, int& column) {
  // Leaves both outputs alone when nothing matches; ColumnOf and TagGeneration rely on that for
  // their defaults.
  for (int g = 0; g < 5; ++g) {
    for (int c = 0; c < 3; ++c) {
      if (kTags[g][c] != tag) continue;
      generation = g + 1;
      column = c;
      return true;
    }
  }
  return false;
}

// The generation-5 column of the editor's document type.
int ColumnOf(WORD docType) {
  // A type outside the table keeps kNormal, and one of an older generation gives its column only:
  // 0xFF01 is saved as 0x0501.
  int generation = 0;
  int column = kNormal;
  FindTag(docType, generation, column);
  return column;
}

std::size_t TablesSize(const TEditorContext& editor) {
  return editor.Fonts->TableSize() + editor.Paragraphs->TableSize();
}

// Both format tables of the generation from `offset`, into the tables given.
bool ReadTables(const BYTE* image, std::size_t size, std::size_t& offset, int generation, TEditorFonts& fonts,
                TEditorParagraphs& paragraphs) {
  // The header is read without a size check here: callers make sure that `image` holds
  // kDocHeaderSize bytes.
  const TDocFileHeader header = ReadDocHeader(image);
  const std::size_t fontCount = header.FontCount;
  const std::size_t paraCount = header.ParagraphCount;
  if (generation >= 4)
    return fonts.ReadTable84(image, size, offset, fontCount) &&
           paragraphs.ReadTable722(image, size, offset, paraCount);
  if (generation == 3)
    return fonts.ReadTable72(image, size, offset, fontCount) &&
           paragraphs.ReadTable580(image, size, offset, paraCount);
  return fonts.ReadTable58(image, size, offset, fontCount) &&
         paragraphs.ReadTable568(image, size, offset, paraCount);
}

template <typename Table>
void TakeOver(Table& into, Table& from) {
  // The nodes move and are not copied, so `from` ends empty. The qualified call reaches the list's
  // Add for nodes, which the Add for formats in TEditorFonts would otherwise hide.
  into.Clear();
  while (TItemNode* node = from.RemoveFirst()) into.TLinkList::Add(node);
}

// The stored text as UTF-16 without its terminator.
std::u16string ReadText(const BYTE* text, std::size_t bytes, int generation) {
  std::u16string out;
  if (generation == 5) {
    // Stops at the first zero unit or after the last whole pair: of 5 bytes, the units at 0 and 2
    // are read and the odd byte is left.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      const WCHAR c = le::Get16(text + i);
      if (c == 0) break;
      out += c;
    }
    return out;
  }
  // The last stated byte is the terminator's place, whatever it holds.
  const auto* ansi = reinterpret_cast<const char*>(text);
  // The test for 0 keeps `bytes - 1` from wrapping. Five letters without a zero give 4 characters,
  // a single byte gives none.
  const int count = int(std::find(ansi, ansi + (bytes == 0 ? 0 : bytes - 1), '\0') - ansi);
  out.resize(std::size_t(count));
  MultiByteToWideChar(CP_ACP, 0, ansi, count, out.data(), count);
  return out;
}

// Fills the document's own list directly, not a local one; LoadWholeOrCut therefore empties it
// through TObjectsAside first.
bool ReadObjects(TEditorObjects& objects, const BYTE* image, std::size_t size, std::size_t& offset,
                 int generation, std::size_t count) {
  if (generation >= 4) return objects.ReadAll200(image, size, offset, count);
  if (generation == 3) return objects.ReadAll147(image, size, offset, count);
  return objects.ReadAll9(image, size, offset, count);
}

// The document's objects set aside while an image loads, and put back
// when it does not.
class TObjectsAside final {
 public:
  explicit TObjectsAside(TEditorObjects& objects) : objects_(objects) { Move(objects_, aside_); }
  // Runs on a refusal too, as the exception unwinds: what was read so far is cleared before the
  // old objects return.
  ~TObjectsAside() {
    if (!kept_) return;
    objects_.Clear();
    Move(aside_, objects_);
  }
  void Release() { kept_ = false; }

 private:
  static void Move(TLinkList& from, TLinkList& to) {
    while (TItemNode* node = from.RemoveFirst()) to.Add(node);
  }
  TEditorObjects& objects_;
  TLinkList aside_;
  bool kept_ = true;
};

// Whether an image of the generation ends short after the sections read up
// to `at`. Generation 5, which this editor writes, ends with the spare
// byte; older generations end with their last section.
bool EndsShort(int generation, std::size_t size, std::size_t at) {
  // `at` is not past `size`, since the sections were read within it. An empty document's sections
  // end at 833: 834 bytes are whole, 833 are short.
  return generation == 5 && size - at < kSpareByte;
}

// The text as little-endian UTF-16: one copy where the host's order is that.
std::size_t PutText(BYTE* out, std::size_t at, const WCHAR* text, DWORD length) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out + at, text, std::size_t(length) * 2);
    return at + std::size_t(length) * 2;
  } else {
    for (DWORD i = 0; i < length; ++i, at += 2) le::Put16(out + at, text[i]);
    return at;
  }
}

}  // namespace

bool IsDocumentTag(WORD tag) {
  int generation = 0;
  int column = 0;
  return FindTag(tag, generation, column);
}

bool IsStyleSourceTag(WORD tag) {
  int generation = 0;
  int column = 0;
  return FindTag(tag, generation, column) && column != kUseTemplate;
}

int TagGeneration(WORD tag) {
  int generation = 5;
  int column = 0;
  FindTag(tag, generation, column);
  return generation;
}

// Must match section by section what SaveImage writes, since it sets the size of the block. An
// empty document has 23 + 84 + 722, then 2 for the text, 2 for the runs and 1 spare: 834.
std::size_t ImageSize(const TEditorContext& editor, const TEditorObjects& objects) {
  const int column = ColumnOf(editor.DocType);
  std::size_t size = kDocHeaderSize;
  if (column != kUseTemplate) size += TablesSize(editor);
  if (column == kTemplate) return size + kSpareByte;
  return size + editor.Buffer->EncodedAttributeSize() + editor.Buffer->TextBytes() + objects.StoredSize() +
         editor.Links->TableSize() + kSpareByte;
}

HGLOBAL SaveImage(const TEditorContext& editor, const TEditorObjects& objects) {
  const std::size_t size = ImageSize(editor, objects);
  // GHND zero-fills the block; the text's terminator and the spare byte are left to that.
  const HGLOBAL block = GlobalAlloc(GHND, size);
  auto* out = static_cast<BYTE*>(GlobalLock(block));
  if (out == nullptr) {
    GlobalFree(block);
    return 0;
  }
  const int column = ColumnOf(editor.DocType);
  const TEditorBuffer& buffer = *editor.Buffer;
  // A stored document holds at most 254 objects; the list never has more.
  WriteDocHeader({.Tag = kTags[4][column],
                  .TextBytes = buffer.TextBytes(),
                  .AttrBytes = column == kTemplate ? 0 : buffer.EncodedAttributeSize(),
                  .FontCount = WORD(editor.Fonts->Count),
                  .ParagraphCount = WORD(editor.Paragraphs->Count),
                  .ObjectCount = objects.StoredCount(),
                  .HasLinks = BYTE(editor.Links->Count != 0)},
                 out);
  std::size_t at = kDocHeaderSize;
  if (column != kUseTemplate) {
    at = editor.Fonts->WriteTable(out, at);
    at = editor.Paragraphs->WriteTable(out, at);
  }
  if (column != kTemplate) {
    at = PutText(out, at, buffer.Text, buffer.TextLength());
    at += 2;
    at = objects.WriteAll(out, at);
    at += buffer.EncodeAttributes(out + at);
    at = editor.Links->WriteTable(out, at);
  }
  GlobalUnlock(block);
  return block;
}

namespace {

using EDocumentFormat = EReadRefusal<TDocumentGuard>;
// The document's own fields each name their check; what the section
// readers take is read by them.
using TDocumentCursor = TByteCursor<EDocumentFormat, TDocumentGuard::Header>;

// A section read by its own reader from the cursor's position; the cursor
// moves past it, and `guard` refuses the image when it does not read.
template <typename Read>
void ReadSection(TDocumentCursor& in, TDocumentGuard guard, Read read) {
  // The reader advances a copy of the position; the cursor follows only when it succeeded.
  std::size_t at = in.Position();
  if (!read(at)) throw EDocumentFormat("a section that does not read", guard);
  in.Skip(at - in.Position());
}

// LoadImage; `cut` tells a generation-5 image that ends before its spare
// byte, though every section before it read.
bool LoadWholeOrCut(TEditorContext& editor, TEditorObjects& objects, const BYTE* image, std::size_t size,
                    bool& cut) {
  using enum TDocumentGuard;
  // Forgets the refusal of an earlier load, so that LastRefusal speaks of this one.
  TRefusal<TDocumentGuard>::Clear();
  return RefusedAsFalse<TDocumentGuard>([&] {
    TDocumentCursor in(image, size);
    in.Need(kDocHeaderSize, Header);
    const TDocFileHeader header = ReadDocHeader(in.Bytes(kDocHeaderSize));
    int generation = 0;
    int column = 0;
    if (!FindTag(header.Tag, generation, column)) throw EDocumentFormat("a tag outside the table", Tag);
    // Locals until the whole image has been read: a later refusal must leave the editor's tables
    // alone.
    TEditorFonts fonts(editor);
    TEditorParagraphs paragraphs(editor);
    if (column != kUseTemplate)
      ReadSection(in, Tables, [&](std::size_t& at) {
        return ReadTables(image, size, at, generation, fonts, paragraphs);
      });
    // A template has no further section to read. Its load empties the text, objects and links, and
    // no check is left that could refuse it.
    if (column == kTemplate) {
      TakeOver(*editor.Fonts, fonts);
      TakeOver(*editor.Paragraphs, paragraphs);
      objects.Clear();
      editor.Links->Clear();
      editor.Buffer->Clear();
      cut = EndsShort(generation, size, in.Position());
      return true;
    }

    // The count comes from the image, so it is checked against the bytes left before any are read.
    in.Need(header.TextBytes, Text);
    const std::u16string text = ReadText(in.Bytes(header.TextBytes), header.TextBytes, generation);
    TObjectsAside aside(objects);
    ReadSection(in, Objects, [&](std::size_t& at) {
      return ReadObjects(objects, image, size, at, generation, header.ObjectCount);
    });
    in.Need(header.AttrBytes, Attributes);
    const std::size_t attrBytes = header.AttrBytes;
    // Only a pointer for now: decoding writes into the editor's buffer, which has to stay as it is
    // until the links have been read too.
    const BYTE* runs = in.Bytes(attrBytes);
    THyperLinks links;
    // Without the flag `links` stays empty, and taking it over clears the document's old links.
    if (generation >= 4 && header.HasLinks == 1)
      ReadSection(in, Links, [&](std::size_t& at) { return links.ReadTable(image, size, at); });
    TEditorBuffer& buffer = *editor.Buffer;
    // The last step that can refuse. It asks for two units more than the text, one of them for the
    // terminator.
    if (!buffer.SetCapacity(DWORD(text.size() + 2))) throw EDocumentFormat("no room for the text", Capacity);

    // From here the new document stands; without this the destructor would put the old objects
    // back.
    aside.Release();
    if (column != kUseTemplate) {
      TakeOver(*editor.Fonts, fonts);
      TakeOver(*editor.Paragraphs, paragraphs);
    }
    TakeOver(*editor.Links, links);
    // Text and terminator go straight into the buffer, which is told by TextWritten before the
    // runs are decoded.
    std::copy(text.begin(), text.end(), buffer.Text);
    buffer.Text[text.size()] = 0;
    buffer.TextWritten();
    buffer.DecodeAttributes(runs, attrBytes);
    cut = EndsShort(generation, size, in.Position());
    return true;
  });
}

}  // namespace

bool LoadImage(TEditorContext& editor, TEditorObjects& objects, const BYTE* image, std::size_t size) {
  bool cut = false;
  return LoadWholeOrCut(editor, objects, image, size, cut);
}

// The block stays the caller's. Bytes behind the last section are not looked at, so a block larger
// than its image loads as well.
bool LoadImageBlock(TEditorContext& editor, TEditorObjects& objects, HGLOBAL block) {
  const auto* image = static_cast<const BYTE*>(GlobalLock(block));
  if (image == nullptr) return false;
  const bool loaded = LoadImage(editor, objects, image, GlobalSize(block));
  GlobalUnlock(block);
  return loaded;
}

bool LoadStyles(TEditorContext& editor, const std::string& fileName) {
  const std::optional<std::vector<BYTE>> read = ReadFileBytes(fileName, kMaxFileBytes);
  // The length is tested before the tag, which is read from the first two bytes.
  if (!read || read->size() <= kDocHeaderSize || !IsStyleSourceTag(le::Get16(read->data()))) return false;
  const std::vector<BYTE>& file = *read;
  TEditorFonts fonts(editor);
  TEditorParagraphs paragraphs(editor);
  std::size_t at = kDocHeaderSize;
  if (!ReadTables(file.data(), file.size(), at, TagGeneration(le::Get16(file.data())), fonts, paragraphs))
    return false;
  TakeOver(*editor.Fonts, fonts);
  TakeOver(*editor.Paragraphs, paragraphs);
  // Sent once both tables are in, and not at all when the file was refused.
  editor.NotifyFormatChanged();
  return true;
}

bool SaveDocumentFile(const TEditorContext& editor, const TEditorObjects& objects,
                      const std::string& fileName) {
  const HGLOBAL block = SaveImage(editor, objects);
  const auto* image = static_cast<const BYTE*>(GlobalLock(block));
  if (image == nullptr) return false;
  const bool written = WriteFileBytes(fileName, image, GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  return written;
}

TLoadResult LoadDocumentFile(TEditorContext& editor, TEditorObjects& objects, const std::string& fileName,
                             TKeptCopyCheck* left) {
  TKeptCopyCheck check;
  const std::optional<std::vector<BYTE>> read = ReadFileBytesWhole(fileName, kMaxFileBytes, check);
  if (left != nullptr) *left = check;
  // Asked before the result of the read, so that a half-saved file is not reported as Failed.
  if (!check.Clear) return TLoadResult::HalfSaved;
  if (!read) return TLoadResult::Failed;
  const std::vector<BYTE>& file = *read;
  if (file.size() <= kDocHeaderSize) return TLoadResult::Failed;
  // Reached only with more than 23 bytes: a text file of ten bytes has already failed and does not
  // count as NotDocument.
  if (!IsDocumentTag(le::Get16(file.data()))) return TLoadResult::NotDocument;
  bool cut = false;
  if (!LoadWholeOrCut(editor, objects, file.data(), file.size(), cut)) return TLoadResult::Failed;
  return cut ? TLoadResult::Cut : TLoadResult::Loaded;
}

}  // namespace vxedit
