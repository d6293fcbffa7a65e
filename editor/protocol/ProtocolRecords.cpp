/*
 * Converts between the editor's structures and byte records laid out at fixed offsets, through
 * little-endian helpers and plain byte copies. The functions keep no state and check no lengths,
 * so the caller's buffer must have the full size given by the matching constant in the header.
 * Offsets are spelled out because some fields stand at odd addresses, such as the columns at 55,
 * where a plain structure would be padded.
 */
#include "editor/protocol/ProtocolRecords.h"

#include <algorithm>
#include <cstring>

#include "platform/base/ByteOrder.h"

namespace vxedit {

// The text is copied, so the result does not depend on the host's buffer afterwards.
std::string HostText(LPARAM text) {
  const char* chars = reinterpret_cast<const char*>(text);
  return chars != nullptr ? std::string(chars) : std::string();
}

namespace {

// A field filled to its capacity has no NUL; strnlen then stops at the capacity instead of running
// into the next field.
std::string FixedString(const BYTE* p, std::size_t capacity) {
  const char* text = reinterpret_cast<const char*>(p);
  return std::string(text, strnlen(text, capacity));
}

void PutRect(BYTE* p, const RECT& r) {
  le::Put32(p, DWORD(r.left));
  le::Put32(p + 4, DWORD(r.top));
  le::Put32(p + 8, DWORD(r.right));
  le::Put32(p + 12, DWORD(r.bottom));
}

}  // namespace

// Values are taken as they come, out-of-range ones too; EffectiveScale and EffectiveColumns
// correct them on use, so writing the record back preserves what the host sent.
TPageSetup ReadPageSetupRec(const BYTE* record) {
  TPageSetup s;
  s.TopMargin = le::GetF64(record);
  s.BottomMargin = le::GetF64(record + 8);
  s.LeftMargin = le::GetF64(record + 16);
  s.RightMargin = le::GetF64(record + 24);
  std::copy_n(record + 32, s.HostBytes.size(), s.HostBytes.begin());
  s.Scale = le::Get16(record + 52);
  s.HostByte = record[54];
  s.Columns = le::GetI16(record + 55);
  return s;
}

// Mirrors ReadPageSetupRec offset for offset; change both together.
void WritePageSetupRec(const TPageSetup& s, BYTE* record) {
  le::PutF64(record, s.TopMargin);
  le::PutF64(record + 8, s.BottomMargin);
  le::PutF64(record + 16, s.LeftMargin);
  le::PutF64(record + 24, s.RightMargin);
  std::copy(s.HostBytes.begin(), s.HostBytes.end(), record + 32);
  le::Put16(record + 52, s.Scale);
  record[54] = s.HostByte;
  le::Put16(record + 55, WORD(s.Columns));
}

void WriteUpdateStateRec(const TUpdateState& s, BYTE* record) {
  WriteCharFormat84(s.CharFormat, record);
  // The paragraph format's 722 bytes end at 806, where the single fields begin.
  WriteParagraphFormat722(s.ParagraphFormat, record + 84);
  record[806] = s.Alignment;
  record[807] = s.Selection;
  record[808] = s.Clipboard;
  le::Put16(record + 809, WORD(s.Origin));
  le::Put32(record + 811, DWORD(s.LayoutWidth));
  record[815] = s.Units;
}

void WriteHeaderFooterRec(const THeaderFooter& rec, BYTE* record) {
  // Bytes that no field covers go out as zero rather than as old buffer contents.
  std::memset(record, 0, kHeaderFooterRecSize);
  le::Put32(record + headerfooter::kDcAt, DWORD(rec.Dc));
  le::Put16(record + headerfooter::kPageAt, rec.Page);
  PutRect(record + headerfooter::kPrintableAt, rec.Printable);
  PutRect(record + headerfooter::kGivenAt, rec.Given);
}

TFaceReplaceRec ReadFaceReplaceRec(const BYTE* record, bool& relayout) {
  TFaceReplaceRec rec;
  rec.OldFace = FixedString(record, 129);
  // The old face's 129 bytes end where this starts; whatever follows the 50 characters up to 260
  // is ignored.
  rec.NewFace = FixedString(record + 129, 50);
  rec.Bold = le::GetI32(record + 260);
  rec.Italic = le::GetI32(record + 264);
  rec.UnderlineStyle = le::GetI32(record + 268);
  relayout = record[272] != 0;
  rec.UnderlineColor = le::Get32(record + 276);
  rec.StrikeStyle = le::GetI32(record + 280);
  rec.StrikeColor = le::Get32(record + 284);
  rec.Size = le::GetI32(record + 288);
  return rec;
}

}  // namespace vxedit
