/*
 * Moves the document header between its struct and its packed bytes, one field at a time at fixed
 * offsets, so neither struct padding nor the machine's byte order reaches the image.
 */
#include "editor/model/DocumentHeader.h"

#include "editor/model/CharFormat.h"
#include "editor/model/ParagraphFormat.h"
#include "platform/base/ByteOrder.h"

namespace vxedit {

namespace {

// Offsets follow the field widths without gaps, so 32-bit fields may lie unaligned, as at 18
// behind the one at 14.
constexpr std::size_t kTextBytesAt = 2;
constexpr std::size_t kAttrBytesAt = 6;
constexpr std::size_t kFontCountAt = 10;
constexpr std::size_t kParaCountAt = 12;
constexpr std::size_t kTablesEndAt = 14;
constexpr std::size_t kObjectCountAt = 18;
constexpr std::size_t kHasLinksAt = 22;

}  // namespace

void WriteDocHeader(const TDocFileHeader& header, BYTE* out) {
  le::Put16(out, header.Tag);
  le::Put32(out + kTextBytesAt, header.TextBytes);
  le::Put32(out + kAttrBytesAt, header.AttrBytes);
  le::Put16(out + kFontCountAt, header.FontCount);
  le::Put16(out + kParaCountAt, header.ParagraphCount);
  // Two character formats and three paragraph formats give 23 + 168 + 2166 = 2357.
  le::Put32(out + kTablesEndAt, DWORD(kDocHeaderSize + kCharFormatSize * header.FontCount +
                                      kParagraphFormatSize * header.ParagraphCount));
  le::Put32(out + kObjectCountAt, header.ObjectCount);
  out[kHasLinksAt] = header.HasLinks;
}

// Checks neither the tag nor the counts; that is left to the caller.
TDocFileHeader ReadDocHeader(const BYTE* image) {
  TDocFileHeader header;
  header.Tag = le::Get16(image);
  header.TextBytes = le::Get32(image + kTextBytesAt);
  header.AttrBytes = le::Get32(image + kAttrBytesAt);
  header.FontCount = le::Get16(image + kFontCountAt);
  header.ParagraphCount = le::Get16(image + kParaCountAt);
  header.ObjectCount = le::Get32(image + kObjectCountAt);
  header.HasLinks = image[kHasLinksAt];
  return header;
}

}  // namespace vxedit
