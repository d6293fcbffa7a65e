// The character format of a document (`TCharFormat`) in its stored forms,
// its equality, and its conversions to and from the font dialogs' record.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/fonts/ExLogFont.h"
#include "platform/text/Text.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

constexpr std::size_t kCharFormatSize = charformat::kRecordSize;  // generations 4 and 5
constexpr std::size_t kCharFormat72Size = 72;                     // generation 3
constexpr std::size_t kCharFormat58Size = 58;                     // generations 1 and 2

constexpr BYTE kStyleBold = 1;
constexpr BYTE kStyleItalic = 2;
constexpr BYTE kStyleExtra = 8;  // the font selector's flag, carried along only

constexpr COLORREF kDefaultShadowColor = charformat::kDefaultShadowColor;
// The largest point size the font dialog takes; a record's size (of either
// sign) and a bullet's are bounded by it when read.
constexpr SHORT kMaxPointSize = 128;

// A point size read from a record, bounded to kMaxPointSize either way.
SHORT BoundedPointSize(SHORT size);
// The largest horizontal scale the font dialog takes, in percent; a
// record's scale (of either sign) is bounded by it when read.
constexpr SHORT kMaxScale = 300;
SHORT BoundedScale(SHORT scale);
constexpr std::size_t kFaceSize = charformat::kFaceSize;

struct TCharFormat {
  char FaceName[kFaceSize] = {};  // NUL-terminated
  SHORT Size = 0;                 // points
  BYTE Style = 0;
  COLORREF Color = 0;
  SHORT ShadowOffset = 0;  // pixels, 0 none
  COLORREF ShadowColor = kDefaultShadowColor;
  SHORT Scale = 100;  // percent of the natural width; 0 reads as 100
  SHORT VertPos = 0;  // above 0 superscript, below 0 subscript
  SHORT UnderlineStyle = 0;
  COLORREF UnderlineColor = 0;
  SHORT StrikeStyle = 0;
  COLORREF StrikeColor = 0;
  DWORD Reserved = 0;

  void SetFace(const char* face);
};

// Field by field from and to the 84-byte record.
TCharFormat ReadCharFormat84(const BYTE* record);
void WriteCharFormat84(const TCharFormat& format, BYTE* record);
// The older records as a document image gives them: a negative size is
// taken as its size, a missing shadow has the grey shadow colour, the
// reserved field is 0, and underline and strike-out are none.
TCharFormat ReadCharFormat72(const BYTE* record);
TCharFormat ReadCharFormat58(const BYTE* record);

// Colours of decorations that are not drawn become 0 (the shadow colour
// the grey one), so that such formats compare equal.
void NormalizeCharFormat(TCharFormat& format);
// Equality after normalising both records (the normalised form is kept).
bool SameCharFormat(TCharFormat& a, TCharFormat& b);

// `dpi` is the vertical layout resolution. The face goes into the 32-byte
// LOGFONTA cut to 31 characters.
TCharFormat LogFontToCharFormat(const TExLogFont& font, int dpi);
void CharFormatToLogFont(const TCharFormat& format, TExLogFont& font, int dpi);
// The Vietnamese description shown by the format dialogs.
std::u16string CharFormatDescription(const TCharFormat& format);

// The unit itself below 256, else 255: what tests on special characters see.
inline WCHAR CharClass(WCHAR c) { return c < 256 ? c : 255; }

}  // namespace vxedit
