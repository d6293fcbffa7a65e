// The character format table of a document (the font table): every
// ordinary character names its entry by bits 0-6 of its attribute byte.
// Each entry keeps its stored format and the font made from it.
#pragma once

#include <cstddef>
#include <string>

#include "editor/model/CharFormat.h"
#include "editor/model/EditorContext.h"
#include "foundation/lists/LinkList.h"

namespace vxedit {

class TFontItem final : public TItemNode {
 public:
  explicit TFontItem(const TEditorContext& editor);
  ~TFontItem() override;

  static TFontItem* CreateFromLogFont(const TEditorContext& editor, const TExLogFont& font);
  static TFontItem* CreateFromFormat(const TEditorContext& editor, const TCharFormat& format);

  const TCharFormat& GetFormat() const { return Format; }
  // A missing shadow gets the grey shadow colour; the font is made again.
  void SetFormat(const TCharFormat& format);
  void GetLogFont(TExLogFont& font) const;
  // Makes the font, BaseShift and LineHeight again for `dc` (0: the screen).
  void UpdateFont(HDC dc = 0);
  // The text at (x, y) with its shadow, underline and strike-out.
  void DrawText(HDC dc, int x, int y, const WCHAR* text, int count) const;
  int SampleHeight() const { return LineHeight + Format.ShadowOffset + 4; }
  std::u16string GetDescription() const { return CharFormatDescription(Format); }
  void ChangeSize(int delta);
  void ReplaceSize(int oldSize, int newSize);
  void MakeMonochrome();

  TCharFormat Format;
  SHORT BaseShift = 0;  // pixels the text is moved down (subscript) or up
  HFONT Font = 0;       // owned
  SHORT LineHeight = 0;

 private:
  const TEditorContext& editor_;
};

// The font-face replacement of the replace-font command.
struct TFaceReplaceRec {
  std::string OldFace;  // compared without letter case
  std::string NewFace;
  int Bold = -1;            // -1 keep, 0 off, above 0 on
  int Italic = -1;          // the same
  int UnderlineStyle = -1;  // -1 keep
  COLORREF UnderlineColor = 0;
  int StrikeStyle = -1;  // -1 keep
  COLORREF StrikeColor = 0;
  int Size = 0;  // points; 0 or below keeps
};

class TEditorFonts final : public TLinkList {
 public:
  explicit TEditorFonts(TEditorContext& editor);

  // "Times New Roman", 11 points at 96 pixels an inch, no decorations.
  void AddDefault();
  // Entry 0 for an index outside the table; null for an empty table.
  TFontItem* GetItem(int index) const;
  // The first equal entry among the first 128, or -1.
  int Find(const TCharFormat& format);
  // An equal entry, else a new one; kTableFull when the table is full, the
  // last index in a document using a template.
  int Add(const TCharFormat& format);
  int FindOrAdd(const TCharFormat& format);
  // An equal entry, else entry `preferred` overwritten when no character
  // outside the selection uses it, else Add.
  int PlaceFormat(int preferred, const TCharFormat& format);
  bool IsUsedElsewhere(int index) const;

  void ChangeSizes(int delta);
  void ReplaceSize(int oldSize, int newSize);
  void ReplaceFace(const TFaceReplaceRec& rec);
  void SetColor(int index, COLORREF color);
  COLORREF GetColor(int index) const;
  void MakeMonochrome();
  void UpdateAll(HDC dc);

  std::size_t TableSize() const { return kCharFormatSize * std::size_t(Count); }
  // Writes every entry's 84 bytes at `offset`; the offset behind them.
  std::size_t WriteTable(BYTE* image, std::size_t offset) const;
  // Append `count` stored records of that form from `offset`. False when
  // they do not fit in `size` bytes: then nothing is added. On success
  // `offset` moves behind them.
  bool ReadTable84(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);
  bool ReadTable72(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);
  bool ReadTable58(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count);

 private:
  TFontItem* Item(int index) const { return static_cast<TFontItem*>(TLinkList::GetItem(index)); }
  int FindAmongFirst(TCharFormat format);
  bool ReadTable(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count,
                 std::size_t recordSize, TCharFormat (*read)(const BYTE*));

  TEditorContext& editor_;
};

}  // namespace vxedit
