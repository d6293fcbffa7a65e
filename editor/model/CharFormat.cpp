/*
 * Converts character formats between stored records of three layouts, the TCharFormat held in
 * memory, and a TExLogFont whose height is in pixels. The record readers build on shared steps,
 * each adding the fields its layout has, and the two older ones then put defaults in place. Size
 * and scale are bounded where they come in, from a record or a font. Two formats are compared only
 * after normalizing, and a format can also be described in Vietnamese.
 */
#include "editor/model/CharFormat.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>

#include "platform/base/ByteOrder.h"
#include "platform/base/TextEncodings.h"
#include "platform/vcl/core/SysUtils.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

namespace {

using charformat::kColorAt;
using charformat::kReservedAt;
using charformat::kScaleAt;
using charformat::kShadowAt;
using charformat::kShadowColorAt;
using charformat::kSizeAt;
using charformat::kStrikeAt;
using charformat::kStrikeColorAt;
using charformat::kStyleAt;
using charformat::kUnderlineAt;
using charformat::kUnderlineColorAt;
using charformat::kVertPosAt;

// A name that fills the whole field loses its last byte to the terminator, so later string calls
// stay inside the array.
void ReadFace(const BYTE* record, TCharFormat& format) {
  std::memcpy(format.FaceName, record, kFaceSize);
  format.FaceName[kFaceSize - 1] = 0;
}

// Face, size, style and colour: the part every generation shares.
TCharFormat ReadCommon(const BYTE* record) {
  // No length is passed: the record must reach at least through the colour field.
  TCharFormat format;
  ReadFace(record, format);
  format.Size = BoundedPointSize(le::GetI16(record + kSizeAt));
  format.Style = record[kStyleAt];
  format.Color = le::Get32(record + kColorAt);
  return format;
}

// Face to vertical position: the part generations 3 to 5 share.
TCharFormat ReadThroughPosition(const BYTE* record) {
  TCharFormat format = ReadCommon(record);
  format.ShadowOffset = le::GetI16(record + kShadowAt);
  format.ShadowColor = le::Get32(record + kShadowColorAt);
  format.Scale = BoundedScale(le::GetI16(record + kScaleAt));
  format.VertPos = le::GetI16(record + kVertPosAt);
  return format;
}

// Runs after the fields are read. A size of -12 becomes 12, and a shadow that is off gets the
// default colour whatever the record held.
void ApplyOldDefaults(TCharFormat& format) {
  format.Size = SHORT(std::abs(int(format.Size)));
  if (format.ShadowOffset == 0) format.ShadowColor = kDefaultShadowColor;
  format.Reserved = 0;
}

LONG Nearest(Extended value) { return LONG(Round(value)); }

void AppendAscii(std::u16string& text, const char* ascii) { text += WidenBytes(ascii); }

}  // namespace

// The range is symmetric, so a negative size keeps its sign.
SHORT BoundedPointSize(SHORT size) { return std::clamp(size, SHORT(-kMaxPointSize), kMaxPointSize); }

SHORT BoundedScale(SHORT scale) { return std::clamp(scale, SHORT(-kMaxScale), kMaxScale); }

void TCharFormat::SetFace(const char* face) {
  // strncpy leaves the last byte alone, so this clearing is what ends a name that is too long.
  std::memset(FaceName, 0, sizeof FaceName);
  std::strncpy(FaceName, face, kFaceSize - 1);
}

TCharFormat ReadCharFormat84(const BYTE* record) {
  TCharFormat format = ReadThroughPosition(record);
  format.UnderlineStyle = le::GetI16(record + kUnderlineAt);
  format.UnderlineColor = le::Get32(record + kUnderlineColorAt);
  format.StrikeStyle = le::GetI16(record + kStrikeAt);
  format.StrikeColor = le::Get32(record + kStrikeColorAt);
  format.Reserved = le::Get32(record + kReservedAt);
  return format;
}

// The record needs room through the reserved field. Signed values go out as their bit pattern, so
// -1 is stored as 0xFFFF and reads back as -1. Nothing is clamped here; ReadCharFormat84 bounds
// size and scale.
void WriteCharFormat84(const TCharFormat& format, BYTE* record) {
  std::memcpy(record, format.FaceName, kFaceSize);
  le::Put16(record + kSizeAt, WORD(format.Size));
  record[kStyleAt] = format.Style;
  le::Put32(record + kColorAt, format.Color);
  le::Put16(record + kShadowAt, WORD(format.ShadowOffset));
  le::Put32(record + kShadowColorAt, format.ShadowColor);
  le::Put16(record + kScaleAt, WORD(format.Scale));
  le::Put16(record + kVertPosAt, WORD(format.VertPos));
  le::Put16(record + kUnderlineAt, WORD(format.UnderlineStyle));
  le::Put32(record + kUnderlineColorAt, format.UnderlineColor);
  le::Put16(record + kStrikeAt, WORD(format.StrikeStyle));
  le::Put32(record + kStrikeColorAt, format.StrikeColor);
  le::Put32(record + kReservedAt, format.Reserved);
}

// Reading stops at the vertical position, so underline and strike keep the values a new
// TCharFormat starts with.
TCharFormat ReadCharFormat72(const BYTE* record) {
  TCharFormat format = ReadThroughPosition(record);
  ApplyOldDefaults(format);
  return format;
}

// Shadow, scale and vertical position are not read either; they too start from a new TCharFormat.
TCharFormat ReadCharFormat58(const BYTE* record) {
  TCharFormat format = ReadCommon(record);
  ApplyOldDefaults(format);
  return format;
}

// An effect that is off can still carry a colour; a fixed value keeps that leftover from making
// two otherwise equal formats differ.
void NormalizeCharFormat(TCharFormat& format) {
  if (format.UnderlineStyle == 0) format.UnderlineColor = 0;
  if (format.ShadowOffset == 0) format.ShadowColor = kDefaultShadowColor;
  if (format.StrikeStyle == 0) format.StrikeColor = 0;
}

// Both arguments are normalized in place, so the caller's formats may change. With underline off,
// underline colours 0xFF and 0 count as equal. Names compare case-sensitively and only up to the
// terminator.
bool SameCharFormat(TCharFormat& a, TCharFormat& b) {
  NormalizeCharFormat(a);
  NormalizeCharFormat(b);
  return std::strncmp(a.FaceName, b.FaceName, kFaceSize) == 0 && a.Size == b.Size && a.Style == b.Style &&
         a.Color == b.Color && a.UnderlineStyle == b.UnderlineStyle && a.UnderlineColor == b.UnderlineColor &&
         a.StrikeStyle == b.StrikeStyle && a.StrikeColor == b.StrikeColor &&
         a.ShadowOffset == b.ShadowOffset && a.ShadowColor == b.ShadowColor && a.Scale == b.Scale &&
         a.VertPos == b.VertPos && a.Reserved == b.Reserved;
}

TCharFormat LogFontToCharFormat(const TExLogFont& font, int dpi) {
  TCharFormat format;
  // One byte longer than the field, so a name that uses all of lfFaceName still ends in 0 when
  // SetFace reads it.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, font.LogFont.lfFaceName, LF_FACESIZE);
  format.SetFace(face);
  // lfHeight is negative for a character height: -20 at 96 dpi is 20 * 72 / 96 = 15 points.
  const Extended points = -Extended(font.LogFont.lfHeight) * 72 / dpi;
  format.Size = SHORT(Nearest(std::clamp<Extended>(points, -kMaxPointSize, kMaxPointSize)));
  // Bold means exactly FW_BOLD; any other weight leaves the bit unset.
  if (font.LogFont.lfWeight == FW_BOLD) format.Style |= kStyleBold;
  if (font.LogFont.lfItalic != 0) format.Style |= kStyleItalic;
  if (font.HotLink != 0) format.Style |= kStyleExtra;
  // The byte carries the style number rather than just on or off, and CharFormatToLogFont hands it
  // back the same way.
  format.UnderlineStyle = font.LogFont.lfUnderline;
  format.StrikeStyle = font.LogFont.lfStrikeOut;
  format.Color = font.Color;
  format.ShadowOffset = SHORT(font.ShadowOffset);
  format.ShadowColor = font.ShadowColor;
  // Bounded while still a LONG: 70000 cast straight to SHORT would become 4464.
  format.Scale = SHORT(std::clamp<LONG>(font.Scale, -kMaxScale, kMaxScale));
  format.VertPos = SHORT(font.VertPos);
  format.UnderlineColor = font.UnderlineColor;
  format.StrikeColor = font.StrikeColor;
  return format;
}

// Sets only the fields below; the others in font, such as lfCharSet, stay as the caller left them.
void CharFormatToLogFont(const TCharFormat& format, TExLogFont& font, int dpi) {
  std::memset(font.LogFont.lfFaceName, 0, LF_FACESIZE);
  // At most LF_FACESIZE - 1 bytes are copied, so the cleared last byte ends the name.
  std::memcpy(font.LogFont.lfFaceName, format.FaceName, strnlen(format.FaceName, LF_FACESIZE - 1));
  // 15 points at 96 dpi give -20; the minus sign asks GDI for character height instead of cell
  // height.
  font.LogFont.lfHeight = -Nearest(Extended(format.Size) * dpi / 72);
  font.LogFont.lfWeight = (format.Style & kStyleBold) ? FW_BOLD : 0;
  font.LogFont.lfItalic = (format.Style & kStyleItalic) ? 1 : 0;
  font.LogFont.lfUnderline = BYTE(format.UnderlineStyle);
  font.LogFont.lfStrikeOut = BYTE(format.StrikeStyle);
  font.HotLink = (format.Style & kStyleExtra) ? 1 : 0;
  font.Color = format.Color;
  font.ShadowOffset = format.ShadowOffset;
  font.ShadowColor = format.ShadowColor;
  font.Scale = format.Scale;
  font.VertPos = format.VertPos;
  font.UnderlineColor = format.UnderlineColor;
  font.StrikeColor = format.StrikeColor;
}

std::u16string CharFormatDescription(const TCharFormat& format) {
  std::u16string text = u"Định dạng chữ:\r\n     Font chữ: ";
  AppendAscii(text, format.FaceName);
  text += u"; Cỡ chữ: ";
  AppendAscii(text, IntToStr(format.Size).c_str());
  text += u";\r\n     ";
  // Tests the whole style byte, so with only kStyleExtra set the text says neither normal nor bold
  // nor italic.
  if (format.Style == 0) {
    text += u"Bình thường; ";
  } else {
    if (format.Style & kStyleBold) text += u"Đậm; ";
    if (format.Style & kStyleItalic) text += u"Nghiêng; ";
  }
  if (format.UnderlineStyle != 0) text += u"Gạch dưới; ";
  if (format.StrikeStyle != 0) text += u"Gạch giữa";
  text += u"; \r\n";
  if (format.ShadowOffset != 0) {
    text += u"     Đổ bóng: ";
    AppendAscii(text, IntToStr(format.ShadowOffset).c_str());
    text += u"; ";
  } else {
    text += u"     Không đổ bóng; ";
  }
  text += u"Co giãn: ";
  AppendAscii(text, IntToStr(format.Scale).c_str());
  text += u"%; ";
  // Above 0 reads as superscript and below 0 as subscript; at 0 the text ends after the scale.
  if (format.VertPos > 0) text += u"Chỉ số trên";
  if (format.VertPos < 0) text += u"Chỉ số dưới";
  return text;
}

}  // namespace vxedit
