// The text of one document and, parallel to it, one attribute byte per
// character, in two global memory blocks that stay locked while the buffer
// lives. Behind the text's NUL everything is 0.
//
// The attribute byte of a character means:
//   ordinary character (tab and space too): bits 0-6 the font-table index,
//     bit 7 the mark bit;
//   U+0001 (an embedded object): the object's id, 1..255;
//   CR of a paragraph end: the paragraph-format index;
//   LF of a paragraph end: bits 0-1 the paragraph's alignment;
//   the NUL: the paragraph-format index of the last paragraph, and the
//   byte after it that paragraph's alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/model/EditorContext.h"
#include "editor/model/EditorOutside.h"

namespace vxedit {

constexpr WCHAR kObjectChar = 0x0001;
constexpr WCHAR kCR = 0x000D;
constexpr WCHAR kLF = 0x000A;
constexpr WCHAR kTab = 0x0009;
constexpr BYTE kMarkBit = 0x80;
constexpr BYTE kFontBits = 0x7F;
constexpr BYTE kAlignmentBits = 0x03;

// The text of a text file: UTF-16 after a byte-order mark, else UTF-8 when
// the bytes are valid UTF-8, else the ANSI code page; line ends become CR LF.
std::u16string DecodeTextFile(const std::vector<BYTE>& bytes);

class TEditorBuffer final {
 public:
  explicit TEditorBuffer(TEditorContext& editor);
  ~TEditorBuffer();
  TEditorBuffer(const TEditorBuffer&) = delete;
  TEditorBuffer& operator=(const TEditorBuffer&) = delete;

  // Capacity 256, text empty.
  void Clear();
  // Capacity 512 × b characters, b = (n + 512) div 512 plus one unless b
  // is a multiple of 512. False when MaxBytes forbids it or memory fails;
  // the blocks are then as they were.
  bool SetCapacity(DWORD n);
  void SetMaxBytes(DWORD bytes) { MaxBytes = bytes; }
  DWORD Capacity() const { return capacity_; }

  DWORD TextLength() const { return length_; }
  DWORD TextBytes() const { return length_ * 2 + 2; }
  WCHAR CharAt(DWORD position) const { return position < length_ ? Text[position] : 0; }
  // The font index in effect at the position: the nearest ordinary
  // character at or before it (0 when there is none).
  BYTE FontAt(DWORD position) const;
  // That character's position, or -1.
  LONG OrdinaryAtOrBefore(DWORD position) const;
  // Paragraph ends, placeholders and the NUL carry no font in their
  // attribute bytes; every other character does.
  static bool IsOrdinary(WCHAR c);

  // Opens a gap of `count` characters at the position, which the caller
  // fills with characters other than NUL; false when MaxBytes forbids it.
  // Links behind the position move with the text.
  bool MakeRoom(DWORD position, DWORD count);
  void Delete(DWORD position, DWORD count);
  // Each character gets `attribute`, paragraph ends 0; a NUL in the text
  // becomes a space.
  bool InsertText(const WCHAR* text, BYTE attribute, DWORD position, DWORD count);
  // Puts text into the gap a change opened: all out.size() characters.
  using TTextWriter = std::function<void(std::span<WCHAR> out)>;
  // As InsertText, with the text written straight into the buffer, so that
  // text converted from elsewhere needs no copy of its own.
  bool InsertWritten(DWORD position, DWORD count, BYTE attribute, const TTextWriter& write);
  // The `removed` characters at the position become the text, as
  // InsertText gives attributes, moving the rest of the text only by the
  // difference; false when MaxBytes forbids it, and nothing changes then.
  bool ReplaceText(DWORD position, DWORD removed, const WCHAR* text, DWORD count, BYTE attribute);
  // Text from outside the document, `count` characters written in place, at
  // the caret with the format there; U+0001 becomes a space, as it names no
  // object. The count inserted.
  DWORD InsertPlain(DWORD count, const TTextWriter& write);
  // Whether the text may grow by that many characters (MaxBytes and the
  // largest capacity).
  bool HasRoomFor(std::uint64_t count) const;

  static bool IsWordSeparator(WCHAR c);
  std::u16string WordAt(DWORD position) const;
  bool WordBounds(DWORD position, DWORD& start, DWORD& end) const;
  DWORD NextWordStart(DWORD position) const;
  DWORD PrevWordStart(DWORD position) const;

  // The attribute bytes as runs (1..255, value) covering the text, its NUL
  // and the byte after it.
  DWORD EncodeAttributes(BYTE* out) const;
  DWORD EncodedAttributeSize() const;
  // Runs cut at the capacity.
  void DecodeAttributes(const BYTE* runs, std::size_t size);

  // Appends a text with its attribute bytes (its length + 2 of them),
  // after two paragraph ends when the buffer is not empty. False when
  // MaxBytes forbids it; nothing changes then.
  bool AppendText(const WCHAR* text, const BYTE* attributes);
  // The text of a file (DecodeTextFile), cut at its first NUL.
  bool LoadTextFile(const std::string& fileName);
  // Deletes every paragraph of that format, with the objects in it.
  void DeleteParagraphsOfFormat(BYTE index);
  // True when a character outside [start, end) uses font `index`.
  bool HoldsFontOutside(BYTE index, DWORD start, DWORD end) const;
  // Takes the objects whose placeholders lie in [start, end) out of the
  // object list, before those characters are deleted.
  void RemoveObjectsIn(DWORD start, DWORD end);
  // The ids of the object placeholders in start .. end - 1.
  std::vector<BYTE> ObjectIdsIn(DWORD start, DWORD end) const;
  // For whoever writes Text directly (the document reader): the length is
  // found again and everything behind the NUL cleared.
  void TextWritten();
  // Counts the changes that can move a paragraph's end (every change of the
  // text through the buffer, and TextWritten), so that what was found in
  // the text can be kept until the next one.
  DWORD Changes() const { return changes_; }

  // The selection to the clipboard, in the private format and as UTF-16.
  void Copy();
  // What a paste did: the characters it inserted, and whether the
  // clipboard's plain text was more than the buffer may hold, found before
  // it was converted (nothing is then inserted).
  struct TPasted {
    DWORD Count = 0;
    bool TooLong = false;
  };
  // The first of the private format, UTF-16 and 8-bit text on the
  // clipboard at the caret.
  TPasted Paste();

  DWORD MaxBytes = 0;  // bound of the text in bytes; 0 none
  HGLOBAL TextHandle = 0;
  HGLOBAL AttrHandle = 0;
  WCHAR* Text = nullptr;
  BYTE* Attr = nullptr;

 private:
  template <typename Visit>
  DWORD WalkRuns(Visit visit) const;
  void ClearBehind(DWORD from);
  void WriteTextAt(DWORD position, const WCHAR* text, DWORD count, BYTE attribute);
  // Characters just written get their attributes, NULs become spaces.
  void SettleWritten(DWORD position, DWORD count, BYTE attribute);
  // The clipboard's block where it lies, at the caret.
  TPasted PasteBlock(TClipFormat format, std::span<const BYTE> block);
  // Plain text of `length` characters, refused whole when it cannot fit.
  TPasted PastePlain(std::size_t length, const TTextWriter& write);

  TEditorContext& editor_;
  DWORD capacity_ = 0;
  DWORD length_ = 0;
  DWORD changes_ = 0;
};

}  // namespace vxedit
