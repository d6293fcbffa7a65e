/*
 * Keeps a document's text and one attribute byte per character in two parallel global memory
 * blocks that stay locked between calls. An attribute is a font index at an ordinary character, an
 * object id at an object character and paragraph data at CR and LF; the last paragraph keeps its
 * two bytes at the NUL and right behind it. Insertions and deletions go through MakeRoom and
 * Delete, which shift both blocks alike and then tell the links, the objects and the highlight.
 * SetCapacity can move the blocks, so a pointer into Text or Attr must not be kept across an edit.
 * Copy and paste go through the clipboard blocks and the context's Outside.
 */
#include "editor/model/EditorBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "editor/model/ClipboardBlock.h"
#include "editor/model/HyperLinks.h"
#include "editor/model/ObjectStore.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/FileBytes.h"

namespace vxedit {

namespace {

constexpr DWORD kBlockChars = 512;
constexpr DWORD kInitialCapacity = 256;
constexpr DWORD kClearCapacity = 256;
// A run's length is stored in one byte.
constexpr DWORD kMaxRun = 255;
// Far below what a 32-bit text position can count.
constexpr std::uint64_t kMaxCapacity = 0x40000000;

bool IsParagraphEndOrNul(WCHAR c) { return c == 0 || c == kCR || c == kLF; }

// A separator ends a word, except a space that another space follows: a run
// of spaces counts as one separator.
bool EndsWord(const WCHAR* text, DWORD p) {
  // In "a", two spaces, "b", position 1 does not end the word and position 2 does, so the next
  // word starts at 3. Looking at p + 1 stays within the text because a space is never its last
  // unit; the NUL follows.
  return TEditorBuffer::IsWordSeparator(text[p]) && !(text[p] == ' ' && text[p + 1] == ' ');
}

// Paragraph ends are CR LF in the text; other files end lines with LF or CR alone.
std::u16string WithParagraphEnds(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const WCHAR c = text[i];
    // The document's text is NUL-terminated, so nothing behind a NUL could be reached.
    if (c == 0) break;
    if (c == kCR || c == kLF) {
      result += u"\r\n";
      // CR LF is one paragraph end; without the skip its LF would add an empty paragraph.
      if (c == kCR && i + 1 < text.size() && text[i + 1] == kLF) ++i;
      continue;
    }
    result += c;
  }
  return result;
}

}  // namespace

// Byte order marks decide first. UTF-16 is read from byte 2 on, and an odd last byte is dropped.
// Without such a mark the bytes are tried as UTF-8, and what fails the test is read as ANSI from
// the first byte: a lone E9 is not valid UTF-8, so it cannot come back from the round trip.
std::u16string DecodeTextFile(const std::vector<BYTE>& bytes) {
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool littleEndian = raw.starts_with("\xFF\xFE");
  if (littleEndian || raw.starts_with("\xFE\xFF")) {
    std::u16string text;
    for (std::size_t i = 2; i + 1 < raw.size(); i += 2)
      text += littleEndian ? le::Get16(&bytes[i]) : WCHAR(bytes[i] << 8 | bytes[i + 1]);
    return WithParagraphEnds(text);
  }
  const std::string_view body = raw.starts_with("\xEF\xBB\xBF") ? raw.substr(3) : raw;
  // UTF-8 when the decoded text encodes back to the same bytes.
  const std::u16string decoded = Utf8ToUtf16(body);
  if (Utf16ToUtf8(decoded) == body) return WithParagraphEnds(decoded);
  std::u16string text;
  for (const char c : raw) text += AnsiCharToWide(static_cast<unsigned char>(c));
  return WithParagraphEnds(text);
}

namespace {

template <typename Block>
Block* LockAs(HGLOBAL handle) {
  return static_cast<Block*>(GlobalLock(handle));
}

}  // namespace

TEditorBuffer::TEditorBuffer(TEditorContext& editor) : editor_(editor) {
  TextHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2 * kInitialCapacity);
  AttrHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kInitialCapacity);
  Text = LockAs<WCHAR>(TextHandle);
  Attr = LockAs<BYTE>(AttrHandle);
  capacity_ = kInitialCapacity;
}

TEditorBuffer::~TEditorBuffer() {
  GlobalUnlock(TextHandle);
  GlobalUnlock(AttrHandle);
  GlobalFree(TextHandle);
  GlobalFree(AttrHandle);
}

void TEditorBuffer::Clear() {
  ++changes_;
  // Comes before the wiping because it may change both pointers and the capacity.
  SetCapacity(kClearCapacity);
  length_ = 0;
  std::memset(Text, 0, 2 * std::size_t(capacity_));
  std::memset(Attr, 0, capacity_);
}

// Rounds up to whole blocks and always ends above n, which callers rely on: for n = 1000, 1512 /
// 512 gives 2 blocks, raised to 3, so 1536 characters. A MaxBytes of 0 sets no limit. A refused
// size leaves everything as it was.
bool TEditorBuffer::SetCapacity(DWORD n) {
  if (MaxBytes != 0 && MaxBytes < 2 * std::uint64_t(n)) return false;
  std::uint64_t blocks = (std::uint64_t(n) + kBlockChars) / kBlockChars;
  if (blocks % kBlockChars != 0) ++blocks;
  const std::uint64_t wanted = kBlockChars * blocks;
  if (wanted > kMaxCapacity) return false;
  if (wanted == capacity_) return true;

  ++changes_;
  GlobalUnlock(TextHandle);
  GlobalUnlock(AttrHandle);
  const UINT flags = GMEM_MOVEABLE | GMEM_ZEROINIT;
  // The text block is resized only if the attribute block was, so a failure leaves at most one of
  // them changed. Both are locked again in either case, since resizing may have moved them.
  const bool attrDone = GlobalReAlloc(AttrHandle, SIZE_T(wanted), flags) != 0;
  const bool textDone = attrDone && GlobalReAlloc(TextHandle, SIZE_T(2 * wanted), flags) != 0;
  Text = LockAs<WCHAR>(TextHandle);
  Attr = LockAs<BYTE>(AttrHandle);
  // After a half-done change the smaller block decides.
  capacity_ = DWORD(std::min<SIZE_T>(GlobalSize(AttrHandle), GlobalSize(TextHandle) / 2));
  // The text must leave room for its NUL and for the attribute byte behind that; a text that no
  // longer fits is cut.
  if (length_ + 2 > capacity_) {
    length_ = capacity_ - 2;
    Text[length_] = 0;
    ClearBehind(length_);
  }
  return textDone;
}

// A position at a paragraph end, an object or the end of the text takes the font of the nearest
// ordinary character before it, so text typed there continues in that font. Without one it is
// entry 0.
BYTE TEditorBuffer::FontAt(DWORD position) const {
  const LONG p = OrdinaryAtOrBefore(position);
  return p < 0 ? 0 : Attr[p] & kFontBits;
}

LONG TEditorBuffer::OrdinaryAtOrBefore(DWORD position) const {
  for (DWORD p = std::min(position, length_);; --p) {
    if (IsOrdinary(Text[p])) return LONG(p);
    // Tested before the decrement, because the unsigned position would wrap below 0.
    if (p == 0) return -1;
  }
}

// Keeps the unit and attribute at `from` and one more attribute behind it, since the last
// paragraph owns two attribute bytes but only one text unit, the NUL.
void TEditorBuffer::ClearBehind(DWORD from) {
  std::fill(Text + from + 1, Text + capacity_, WCHAR(0));
  if (from + 2 < capacity_) std::fill(Attr + from + 2, Attr + capacity_, BYTE(0));
}

// Counts in 64 bits so that a large count cannot wrap. With 9 characters and a MaxBytes of 30,
// needed is 10 and at most 5 more characters fit.
bool TEditorBuffer::HasRoomFor(std::uint64_t count) const {
  const std::uint64_t needed = std::uint64_t(length_) + 1;
  return (MaxBytes == 0 || MaxBytes >= 2 * needed + 2 * count) && needed + count <= kMaxCapacity;
}

// Opens a gap of `count` characters. The gap still holds old contents afterwards, so the caller
// has to fill both its text and its attributes.
bool TEditorBuffer::MakeRoom(DWORD position, DWORD count) {
  if (count == 0) return true;
  position = std::min(position, length_);
  if (!HasRoomFor(count)) return false;
  // SetCapacity ends above the number asked for, so asking for needed + count also yields the byte
  // behind the NUL.
  const std::uint64_t needed = std::uint64_t(length_) + 1;
  // Room for the text, its NUL and the byte after the NUL.
  if (capacity_ < needed + count + 1 && !SetCapacity(DWORD(needed + count))) return false;
  ++changes_;
  std::memmove(Text + position + count, Text + position, 2 * std::size_t(length_ + 1 - position));
  std::memmove(Attr + position + count, Attr + position, length_ + 2 - position);
  length_ += count;
  if (editor_.Links != nullptr) editor_.Links->AdjustForEdit(LONG(position), LONG(count));
  if (editor_.Objects != nullptr) editor_.Objects->AdjustForEdit(LONG(position), LONG(count));
  editor_.MoveHighlight(position, LONG(count));
  return true;
}

// With 10 characters, deleting 3 at position 4 moves 4 units (three characters and the NUL) and 5
// attributes, then zeroes Text[8] to Text[10] and Attr[9] to Attr[11]. Objects in the range are
// not removed here; see RemoveObjectsIn.
void TEditorBuffer::Delete(DWORD position, DWORD count) {
  if (position >= length_ || count == 0) return;
  count = std::min(count, length_ - position);
  ++changes_;
  std::memmove(Text + position, Text + position + count, 2 * std::size_t(length_ + 1 - position - count));
  std::memmove(Attr + position, Attr + position + count, length_ + 2 - position - count);
  std::fill(Text + length_ + 1 - count, Text + length_ + 1, WCHAR(0));
  std::fill(Attr + length_ + 2 - count, Attr + length_ + 2, BYTE(0));
  // Has to come before SetCapacity, which would otherwise judge the smaller block by the old
  // length.
  length_ -= count;
  SetCapacity(length_ + 2);
  if (editor_.Links != nullptr) editor_.Links->AdjustForEdit(LONG(position), -LONG(count));
  if (editor_.Objects != nullptr) editor_.Objects->AdjustForEdit(LONG(position), -LONG(count));
  editor_.MoveHighlight(position, -LONG(count));
}

// Overwrites in place without a bounds check; the caller has made the room.
void TEditorBuffer::WriteTextAt(DWORD position, const WCHAR* text, DWORD count, BYTE attribute) {
  std::copy_n(text, count, Text + position);
  SettleWritten(position, count, attribute);
}

// A NUL inside the text would end it early, so it becomes a space. CR and LF get 0 because their
// bytes hold paragraph data, for which a font index would be mistaken.
void TEditorBuffer::SettleWritten(DWORD position, DWORD count, BYTE attribute) {
  ++changes_;
  for (DWORD p = position; p < position + count; ++p) {
    if (Text[p] == 0) Text[p] = ' ';
    Attr[p] = Text[p] == kCR || Text[p] == kLF ? 0 : attribute;
  }
}

// `text` must not point into this buffer, as MakeRoom may move the blocks before the copy.
bool TEditorBuffer::InsertText(const WCHAR* text, BYTE attribute, DWORD position, DWORD count) {
  return InsertWritten(position, count, attribute,
                       [text](std::span<WCHAR> out) { std::copy_n(text, out.size(), out.begin()); });
}

// `write` fills the gap directly, without a copy in between, and is not called when there is no
// room.
bool TEditorBuffer::InsertWritten(DWORD position, DWORD count, BYTE attribute, const TTextWriter& write) {
  position = std::min(position, length_);
  if (!MakeRoom(position, count)) return false;
  write({Text + position, count});
  SettleWritten(position, count, attribute);
  return true;
}

// Only the difference in length shifts the text behind. Replacing 3 characters at 10 by 5 opens a
// gap of 2 at 13 and writes 10 to 14; replacing 5 by 3 deletes 2 at 13 and writes 10 to 12. If
// there is no room, nothing has been changed.
bool TEditorBuffer::ReplaceText(DWORD position, DWORD removed, const WCHAR* text, DWORD count,
                                BYTE attribute) {
  position = std::min(position, length_);
  removed = std::min(removed, length_ - position);
  if (count > removed && !MakeRoom(position + removed, count - removed)) return false;
  if (count < removed) Delete(position + count, removed - count);
  WriteTextAt(position, text, count, attribute);
  return true;
}

DWORD TEditorBuffer::InsertPlain(DWORD count, const TTextWriter& write) {
  const DWORD at = std::min(editor_.Selection().Caret(), length_);
  if (!InsertWritten(at, count, FontAt(at), write)) return 0;
  // Plain text brings no objects, so an object character in it would carry a font index where an
  // id belongs.
  std::replace(Text + at, Text + at + count, kObjectChar, WCHAR(' '));
  return count;
}

bool TEditorBuffer::IsOrdinary(WCHAR c) { return !IsParagraphEndOrNul(c) && c != kObjectChar; }

// Digits count as separators, so the word at the start of "abc1" is "abc".
bool TEditorBuffer::IsWordSeparator(WCHAR c) {
  if (c >= 64) return false;
  if (c >= '0' && c <= '9') return true;
  switch (c) {
    case 0:
    case kObjectChar:
    case kTab:
    case kLF:
    case kCR:
    case ' ':
    case '!':
    case '(':
    case ')':
    case ',':
    case '.':
    case ':':
    case ';':
    case '?':
      return true;
    default:
      return false;
  }
}

// `end` is the word's last character, not the position behind it. On a separator the word behind
// it is taken: in "ab cd", position 2 gives start 3 and end 4. If another separator or the end of
// the text follows, `end` is start - 1, which WordAt takes as no word.
bool TEditorBuffer::WordBounds(DWORD position, DWORD& start, DWORD& end) const {
  if (length_ == 0 || position > length_) return false;
  DWORD p = position;
  while (p > 0 && !IsWordSeparator(Text[p])) --p;
  if (IsWordSeparator(Text[p])) ++p;
  DWORD q = p;
  while (q < length_ && !IsWordSeparator(Text[q])) ++q;
  start = p;
  end = q == 0 ? 0 : q - 1;
  return true;
}

std::u16string TEditorBuffer::WordAt(DWORD position) const {
  DWORD start = 0;
  DWORD end = 0;
  if (!WordBounds(position, start, end) || end < start) return {};
  return std::u16string(Text + start, Text + end + 1);
}

DWORD TEditorBuffer::NextWordStart(DWORD position) const {
  for (DWORD p = position; p < length_; ++p) {
    if (EndsWord(Text, p)) return p + 1;
  }
  return length_;
}

DWORD TEditorBuffer::PrevWordStart(DWORD position) const {
  DWORD p = std::min(position, length_);
  if (p == 0) return 0;
  // Steps over the separator right before the position, so that from the start of one word the
  // search reaches the start of the word before.
  if (IsWordSeparator(Text[p - 1])) --p;
  for (; p > 0; --p) {
    if (EndsWord(Text, p - 1)) return p;
  }
  return 0;
}

namespace {

// How many bytes from `p` on, up to `limit`, equal p[0]: eight at a time
// while they can, since a run is read for every snapshot of the document.
DWORD RunLength(const BYTE* p, DWORD limit) {
  // Repeats the first byte in all eight places: 03 becomes 0303030303030303, the same in either
  // byte order. When a group differs, the byte loop below finds where the run ends. `limit` must
  // be at least 1.
  const std::uint64_t pattern = 0x0101010101010101ull * p[0];
  DWORD run = 1;
  for (std::uint64_t word = 0; run + 8 <= limit; run += 8) {
    std::memcpy(&word, p + run, 8);
    if (word != pattern) break;
  }
  while (run < limit && p[run] == p[0]) ++run;
  return run;
}

}  // namespace

// Visits the attributes as pairs of count and value, two bytes a pair; 600 equal bytes make runs
// of 255, 255 and 90. The walk ends only once it has passed length_ + 1, so the last paragraph's
// two bytes are included. The last run may reach further, into the cleared bytes behind.
template <typename Visit>
DWORD TEditorBuffer::WalkRuns(Visit visit) const {
  DWORD bytes = 0;
  DWORD position = 0;
  while (position < capacity_) {
    const BYTE value = Attr[position];
    const DWORD run = RunLength(Attr + position, std::min(kMaxRun, capacity_ - position));
    visit(BYTE(run), value);
    bytes += 2;
    position += run;
    if (position > length_ + 1) break;
  }
  return bytes;
}

// `out` needs EncodedAttributeSize() bytes; both make the same walk, so they agree as long as
// nothing is edited in between.
DWORD TEditorBuffer::EncodeAttributes(BYTE* out) const {
  return WalkRuns([&out](BYTE run, BYTE value) {
    *out++ = run;
    *out++ = value;
  });
}

DWORD TEditorBuffer::EncodedAttributeSize() const {
  return WalkRuns([](BYTE, BYTE) {});
}

// The text must be in place first, because length_ decides what is cleared at the end, such as the
// part of a last run that reaches behind the text. Runs beyond the capacity are cut, and an odd
// last byte is ignored.
void TEditorBuffer::DecodeAttributes(const BYTE* runs, std::size_t size) {
  DWORD position = 0;
  for (std::size_t i = 0; i + 1 < size && position < capacity_; i += 2) {
    const DWORD count = std::min<DWORD>(runs[i], capacity_ - position);
    std::memset(Attr + position, runs[i + 1], count);
    position += count;
  }
  ClearBehind(length_);
}

// `attributes` holds two bytes more than `text` has characters, for the new last paragraph. A text
// that is not empty gets two CR LF first, which close its last paragraph and add an empty one: 10
// characters plus 6 make 20.
bool TEditorBuffer::AppendText(const WCHAR* text, const BYTE* attributes) {
  const DWORD count = DWORD(std::char_traits<WCHAR>::length(text));
  const DWORD breakLength = length_ > 0 ? 4 : 0;
  const std::uint64_t newLength = std::uint64_t(length_) + breakLength + count;
  if (MaxBytes != 0 && MaxBytes < 2 * (newLength + 1)) return false;
  if (capacity_ < newLength + 2 && (newLength + 2 > kMaxCapacity || !SetCapacity(DWORD(newLength + 2)))) {
    return false;
  }
  if (breakLength != 0) {
    // The old last paragraph keeps its format and alignment on its new CR LF.
    static constexpr WCHAR kBreak[] = {kCR, kLF, kCR, kLF};
    const BYTE ends[] = {Attr[length_], Attr[length_ + 1], 0, 0};
    std::memcpy(Text + length_, kBreak, sizeof kBreak);
    std::memcpy(Attr + length_, ends, sizeof ends);
  }
  ++changes_;
  const DWORD at = length_ + breakLength;
  std::memcpy(Text + at, text, 2 * std::size_t(count));
  std::memcpy(Attr + at, attributes, count + 2);
  length_ = DWORD(newLength);
  Text[length_] = 0;
  return true;
}

bool TEditorBuffer::LoadTextFile(const std::string& fileName) {
  // The largest file whose units and terminator fit the capacity.
  constexpr std::int64_t kMaxTextFile = std::int64_t(kMaxCapacity - 2) * 2 + 1;
  const std::optional<std::vector<BYTE>> read = ReadFileBytes(fileName, kMaxTextFile);
  if (!read) return false;
  // Read and decoded before the buffer is touched, so an unreadable file leaves the document as it
  // was.
  const std::u16string text = DecodeTextFile(*read);
  if (!SetCapacity(DWORD(text.size() + 2))) return false;
  ++changes_;
  std::memset(Text, 0, 2 * std::size_t(capacity_));
  std::memset(Attr, 0, capacity_);
  // A text file has no objects, so their character cannot stand for one.
  std::replace_copy(text.begin(), text.end(), Text, kObjectChar, WCHAR(' '));
  length_ = DWORD(text.size());
  return true;
}

void TEditorBuffer::RemoveObjectsIn(DWORD start, DWORD end) {
  if (editor_.Objects == nullptr) return;
  // Must run before the text is deleted, because the ids are read from the attributes at the
  // object characters.
  for (const BYTE id : ObjectIdsIn(start, end)) editor_.Objects->RemoveById(id);
}

std::vector<BYTE> TEditorBuffer::ObjectIdsIn(DWORD start, DWORD end) const {
  std::vector<BYTE> ids;
  for (DWORD p = start; p < std::min(end, length_); ++p) {
    if (Text[p] == kObjectChar) ids.push_back(Attr[p]);
  }
  return ids;
}

// A paragraph's format index lies at its CR, or at the NUL for the last one. After a deletion
// `start` stays where it is, since the next paragraph has moved there. The last paragraph loses
// its text but not the paragraph end before it.
void TEditorBuffer::DeleteParagraphsOfFormat(BYTE index) {
  DWORD start = 0;
  while (start <= length_) {
    DWORD end = start;
    while (Text[end] != kCR && Text[end] != 0) ++end;
    if (Text[end] == 0) {
      if (Attr[end] == index) {
        RemoveObjectsIn(start, end);
        Delete(start, end - start);
        Attr[length_] = 0;  // the new last paragraph takes the default format
      }
      break;
    }
    if (Attr[end] != index) {
      start = end + (Text[end + 1] == kLF ? 2 : 1);
      continue;
    }
    const DWORD stop = std::min(Text[end + 1] == kLF ? end + 2 : end + 1, length_);
    RemoveObjectsIn(start, stop);
    Delete(start, stop - start);
  }
  editor_.NotifyFormatChanged();
}

bool TEditorBuffer::HoldsFontOutside(BYTE index, DWORD start, DWORD end) const {
  start = std::min(start, length_);
  end = std::min(std::max(end, start), length_);
  const std::pair<DWORD, DWORD> ranges[] = {{0, start}, {end, length_}};
  // A marked character uses the same entry.
  const BYTE values[] = {BYTE(index & kFontBits), BYTE(index | kMarkBit)};
  for (const auto& [from, to] : ranges) {
    for (const BYTE value : values) {
      const BYTE* p = Attr + from;
      const BYTE* const stop = Attr + to;
      while ((p = static_cast<const BYTE*>(std::memchr(p, value, std::size_t(stop - p)))) != nullptr) {
        // A match at a paragraph end or an object is paragraph data or an id that happens to have
        // the same number, so the search goes on.
        if (IsOrdinary(Text[p - Attr])) return true;
        ++p;
      }
    }
  }
  return false;
}

// Brings length_ in line after Text has been written to directly. The search stops short of the
// block's end and the length is capped, so at a capacity of 1024 a text without a NUL is cut to
// 1022 characters.
void TEditorBuffer::TextWritten() {
  ++changes_;
  const WCHAR* nul = std::find(Text, Text + capacity_ - 1, WCHAR(0));
  length_ = std::min(DWORD(nul - Text), capacity_ - 2);
  Text[length_] = 0;
  ClearBehind(length_);
}

void TEditorBuffer::Copy() {
  DWORD start = 0;
  DWORD end = 0;
  if (!editor_.Selection().Range(start, end)) return;
  // The end is bounded first, so that `start` cannot pass it and the range is never negative.
  end = std::min(end, length_);
  start = std::min(start, end);
  std::vector<TClipboardBlock> blocks;
  if (const HGLOBAL block = BuildClipboardBlock(editor_, start, end))
    blocks.push_back({TClipFormat::FormattedText, block});
  if (const HGLOBAL block = BuildUnicodeTextBlock(*this, start, end))
    blocks.push_back({TClipFormat::UnicodeText, block});
  editor_.Outside->WriteClipboard(blocks);
}

// If the callback is not called, the result stays the default one.
TEditorBuffer::TPasted TEditorBuffer::Paste() {
  constexpr TClipFormat kReadable[] = {TClipFormat::FormattedText, TClipFormat::UnicodeText,
                                       TClipFormat::AnsiText};
  TPasted pasted;
  editor_.Outside->ReadClipboard(kReadable, [&](TClipFormat format, std::span<const BYTE> block) {
    pasted = PasteBlock(format, block);
  });
  return pasted;
}

TEditorBuffer::TPasted TEditorBuffer::PasteBlock(TClipFormat format, std::span<const BYTE> block) {
  switch (format) {
    case TClipFormat::FormattedText:
      return {PasteClipboardBlock(editor_, block.data(), block.size())};
    case TClipFormat::UnicodeText:
      return PastePlain(UnicodeLengthOfBlock(block),
                        [&block](std::span<WCHAR> out) { ReadUnicodeText(block, out); });
    case TClipFormat::AnsiText:
      return PastePlain(AnsiLengthOfBlock(block),
                        [&block](std::span<WCHAR> out) { ReadAnsiText(block, out); });
    case TClipFormat::None:
      break;
  }
  return {};
}

TEditorBuffer::TPasted TEditorBuffer::PastePlain(std::size_t length, const TTextWriter& write) {
  // Checked before the length is narrowed to 32 bits. The `true` tells a text that does not fit
  // from an empty one, which also inserts 0 characters.
  if (!HasRoomFor(length)) return {0, true};
  return {InsertPlain(DWORD(length), write)};
}

}  // namespace vxedit
