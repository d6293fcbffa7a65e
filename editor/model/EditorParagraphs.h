// The paragraph-format table of a document: every paragraph names its entry
// by the attribute byte of the CR that ends it (the NUL for the last one);
// its alignment is bits 0-1 of the byte after that.
#pragma once

#include <cstddef>

#include "editor/model/EditorContext.h"
#include "editor/model/ParagraphFormat.h"
#include "foundation/lists/LinkList.h"

namespace vxedit {

class TParagraphItem final : public TItemNode {
 public:
  explicit TParagraphItem(const TParagraphFormat& format);
  ~TParagraphItem() override;

  // Copies the record and makes the shading brush again.
  void SetFormat(const TParagraphFormat& format);
  void SetShading(COLORREF color);
  bool SameFormat(const TParagraphFormat& format) const { return SameParagraphFormat(Format, format); }
  std::u16string GetDescription() const { return ParagraphFormatDescription(Format); }

  TParagraphFormat Format;
  HBRUSH Brush = 0;  // solid, of the shading colour; owned
};

class TEditorParagraphs final : public TLinkList {
 public:
  explicit TEditorParagraphs(TEditorContext& editor);

  // No indents, no borders, white shading, bullet and tabs at their defaults.
  void AddDefault();
  // Entry 0 for an index outside the table; null for an empty table.
  TParagraphItem* GetItem(int index) const;

  // The paragraph's format index; a stored index beyond the table is
  // clamped to the last one and written back.
  int FormatIndexAt(DWORD position);
  TParagraphItem* ItemAt(DWORD position) { return GetItem(FormatIndexAt(position)); }
  BYTE RawFormatIndexAt(DWORD position) const;
  void SetFormatIndex(DWORD position, BYTE index);
  BYTE AlignmentAt(DWORD position) const;
  void SetAlignment(DWORD position, BYTE alignment);
  DWORD ParagraphStart(DWORD position) const;
  // The position after the CR or NUL that ends the paragraph.
  DWORD ParagraphEnd(DWORD position) const;
  int PrevParagraphIndex(DWORD position);
  int NextParagraphIndex(DWORD position);

  int Find(const TParagraphFormat& format) const;
  // An equal entry, else an entry no paragraph uses overwritten, else a
  // new one; kTableFull when full, the last index in a template document.
  int Add(const TParagraphFormat& format);
  int FindOrAdd(const TParagraphFormat& format);
  int PlaceFormat(int preferred, const TParagraphFormat& format);
  bool IsUsedElsewhere(int index) const;
  int FirstUnusedIndex() const;

  void ChangeBulletSizes(int delta);
  void MakeMonochrome();

  std::size_t TableSize() const { return kParagraphFormatSize * std::size_t(Count); }
  std::size_t WriteTable(BYTE* image, std::size_t offset) const;
  // As the font table's readers: false, and nothing added, when the
  // records do not fit.
  bool ReadTable722(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);
  bool ReadTable580(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);
  bool ReadTable568(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);

 private:
  // The paragraph last scanned: its first character and the CR or NUL
  // ending it, as long as the text has not changed since.
  struct TKeptParagraph {
    DWORD Start = 0;
    DWORD End = 0;
    DWORD Changes = 0;
    bool Known = false;
  };

  TParagraphItem* Item(int index) const { return static_cast<TParagraphItem*>(TLinkList::GetItem(index)); }
  // The CR or NUL ending the paragraph at the position.
  DWORD EndMark(DWORD position) const;
  // The kept paragraph when it holds the position, else null.
  const TKeptParagraph* KeptAt(DWORD position) const;
  // The paragraph start found by scanning back from the position.
  DWORD ScanStart(DWORD position) const;
  // The paragraph end's position, and with it the NUL when this paragraph
  // is followed only by the empty last one.
  template <typename Change>
  void ChangeEnd(DWORD position, DWORD offset, Change change);
  bool ReadTable(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count,
                 std::size_t recordSize, TParagraphFormat (*read)(const BYTE*));

  TEditorContext& editor_;
  // Drawing asks for the paragraph of every line it draws: one scan a
  // paragraph serves them all.
  mutable TKeptParagraph kept_;
};

}  // namespace vxedit
