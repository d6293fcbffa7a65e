/*
 * Draws, loads and stores two floating kinds of object: a caption of a single character and a box
 * of wrapped text. A caption takes its size from the measured glyph, so Measure has to follow a
 * change of its data; a text box keeps the size it is given. Both read and write packed
 * little-endian records that begin with or contain an 84-byte character format. Fonts are created
 * anew for each measuring or drawing and freed at its end.
 */
#include "editor/objects/TextObjects.h"

#include <memory>

#include "editor/model/EditorFonts.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/Selection.h"
#include "foundation/widetext/FontToolW.h"
#include "platform/base/ByteOrder.h"
#include "platform/gdi/Gdi.h"

namespace vxedit {

namespace {

// Text box fields behind the character format.
constexpr std::size_t kFillColorAt = 84;
// The fields follow one another without padding: the two-byte frame style starts at the odd offset
// 89 and the colour behind it at 91. They are therefore read one by one and not through a struct.
constexpr std::size_t kFilledAt = 88;
constexpr std::size_t kFrameStyleAt = 89;
constexpr std::size_t kFrameColorAt = 91;
constexpr std::size_t kAlignmentAt = 95;
constexpr std::size_t kTextBytesFieldSize = 4;
// The box's text stands this many line units (half points) inside it.
constexpr int kTextInset = 8;

// A document without an editor shares one default context, built on first use.
const TEditorContext& ContextOf(const TObjectSettings& settings) {
  static const TEditorContext screen;
  return settings.Editor != nullptr ? *settings.Editor : screen;
}

std::unique_ptr<TFontItem> FontOf(const TObjectSettings& settings, const TCharFormat& format) {
  return std::unique_ptr<TFontItem>(TFontItem::CreateFromFormat(ContextOf(settings), format));
}

// Half points at the layout resolution.
int LineUnits(const TObjectSettings& settings, int units) {
  // An inch has 144 half points; the inset of 8 becomes 8 × 96 / 144 = 5.33, so 5 pixels, at 96
  // dpi.
  return ScaleNearest(units, ContextOf(settings).LayoutDpiY, 144);
}

void FillBox(HDC dc, const RECT& r, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

TCaptionObject::TCaptionObject(TObjectSettings& settings) : TObjectItem(settings) {
  Info.Kind = OBJ_CAPTION;
  Info.Floating = 1;
}

void TCaptionObject::SetCaption(const TCaptionData& data) {
  data_ = data;
  Measure();
}

// Two layouts are told apart by size alone. Data of exactly kCaptionDataSize bytes has a two-byte
// character; any other length is read as the old layout with one byte, and refused if too short
// for it.
bool TCaptionObject::LoadData(std::span<const BYTE> data) {
  const bool current = data.size() == kCaptionDataSize;
  const std::size_t size = current ? kCaptionDataSize : kOldCaptionDataSize;
  if (data.size() < size) return false;
  // Width of the character field, by which all later fields shift.
  const std::size_t c = current ? 2 : 1;
  data_.Character = current ? le::Get16(data.data()) : WCHAR(data[0]);
  data_.Format = ReadCharFormat84(data.data() + c);
  data_.Background = le::Get32(data.data() + c + kCharFormatSize);
  data_.Transparent = data[c + kCharFormatSize + 4];
  Info.Floating = 1;
  Info.Side = 0;
  // Measure is needed for the baseline, which is not stored, but it also overwrites the displayed
  // size; the stored one is put back afterwards.
  const WORD width = Info.Width;
  const WORD height = Info.Height;
  Measure();
  Info.Width = width;
  Info.Height = height;
  return true;
}

bool TCaptionObject::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  const auto& caption = static_cast<const TCaptionObject&>(source);
  data_ = caption.data_;
  // Taken over with the sizes, so the copy needs no measuring.
  baseline_ = caption.baseline_;
  return true;
}

// Sizes the object to the glyph's ink plus the shadow offset, not to the whole character cell.
void TCaptionObject::Measure() {
  const TMemoryDC measuring;
  const HDC dc = measuring.get();
  const auto font = FontOf(settings_, data_.Format);
  // Declared after the font and so destroyed before it: the font must not be deleted while it is
  // selected.
  const TSelection selected(dc, font->Font);
  GLYPHMETRICS metrics;
  // Each FIXED is written fraction first, so {0, 1} is 1.0 and the matrix leaves the glyph
  // unscaled.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  TEXTMETRICW text{};
  GetTextMetricsW(dc, &text);
  const int shadow = data_.Format.ShadowOffset;
  if (GetGlyphOutlineW(dc, data_.Character, GGO_METRICS, &metrics, 0, nullptr, &identity) != GDI_ERROR) {
    SetNaturalSize(int(metrics.gmBlackBoxX) + shadow, int(metrics.gmBlackBoxY) + shadow);
    // Gap between the top of the cell and the top of the ink. With an ascent of 30 and a glyph
    // origin of 22 it is 8, and Draw starts the text 8 pixels higher so that the ink begins at the
    // rectangle's top.
    baseline_ = text.tmAscent - metrics.gmptGlyphOrigin.y;
  } else {
    // Fonts that give no outline metrics, such as raster fonts, use the whole cell, so there is no
    // gap to take off.
    SIZE extent{};
    GetTextExtentPoint32W(dc, &data_.Character, 1, &extent);
    SetNaturalSize(extent.cx + shadow, extent.cy + shadow);
    baseline_ = 0;
  }
}

void TCaptionObject::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  const RECT r = ObjectRect();
  if (!data_.Transparent) FillBox(dc, r, data_.Background);
  const auto font = FontOf(settings_, data_.Format);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  font->DrawText(dc, r.left, r.top - baseline_, &data_.Character, 1);
  SetBkMode(dc, oldMode);
}

// Writes the layout with the two-byte character, also for a caption loaded from the old one.
void TCaptionObject::WriteData(BYTE* out) const {
  le::Put16(out, data_.Character);
  WriteCharFormat84(data_.Format, out + 2);
  le::Put32(out + 2 + kCharFormatSize, data_.Background);
  out[2 + kCharFormatSize + 4] = data_.Transparent;
}

TTextObject::TTextObject(TObjectSettings& settings) : TObjectItem(settings) {
  Info.Kind = OBJ_TEXTBOX;
  Info.Floating = 1;
}

// The text ends at its first NUL, as it does after loading; without one, find returns npos and
// substr keeps everything.
void TTextObject::SetTextBox(const TTextBoxData& data, const std::u16string& text) {
  data_ = data;
  text_ = text.substr(0, text.find(u'\0'));
}

bool TTextObject::LoadData(std::span<const BYTE> data) {
  if (data.size() < kTextBoxDataSize + kTextBytesFieldSize) return false;
  const BYTE* p = data.data();
  data_.Format = ReadCharFormat84(p);
  data_.FillColor = le::Get32(p + kFillColorAt);
  data_.Filled = p[kFilledAt];
  data_.FrameStyle = le::Get16(p + kFrameStyleAt);
  data_.FrameColor = le::Get32(p + kFrameColorAt);
  data_.Alignment = p[kAlignmentAt];
  const std::size_t n = le::Get32(p + kTextBoxDataSize);
  // The check at the top keeps this subtraction from wrapping below zero, and comparing with the
  // rest avoids a sum that could overflow.
  if (n > data.size() - kTextBoxDataSize - kTextBytesFieldSize) return false;
  const BYTE* text = p + kTextBoxDataSize + kTextBytesFieldSize;
  text_.clear();
  // An odd last byte is ignored: a size of 5 yields at most two characters.
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    const WCHAR c = le::Get16(text + i);
    if (c == 0) break;
    text_ += c;
  }
  Info.Floating = 1;
  Info.Side = 0;
  // A box has no content size, so the stored size serves as the natural one and CalcSize starts
  // from it.
  NaturalWidth = Info.Width;
  NaturalHeight = Info.Height;
  return true;
}

bool TTextObject::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  const auto& box = static_cast<const TTextObject&>(source);
  data_ = box.data_;
  text_ = box.text_;
  return true;
}

// Text is stored with four zero bytes behind it: "Hi" takes 2 × 2 + 4 = 8 bytes, empty text none.
// WriteData works out the same count and must stay in step.
std::size_t TTextObject::DataBytes() const {
  return kTextBoxDataSize + kTextBytesFieldSize + (text_.empty() ? 0 : 2 * text_.size() + 4);
}

void TTextObject::WriteData(BYTE* out) const {
  WriteCharFormat84(data_.Format, out);
  le::Put32(out + kFillColorAt, data_.FillColor);
  out[kFilledAt] = data_.Filled;
  le::Put16(out + kFrameStyleAt, data_.FrameStyle);
  le::Put32(out + kFrameColorAt, data_.FrameColor);
  out[kAlignmentAt] = data_.Alignment;
  const std::size_t n = text_.empty() ? 0 : 2 * text_.size() + 4;
  le::Put32(out + kTextBoxDataSize, DWORD(n));
  BYTE* text = out + kTextBoxDataSize + kTextBytesFieldSize;
  for (std::size_t i = 0; i < text_.size(); ++i) le::Put16(text + 2 * i, text_[i]);
  if (n != 0) le::Put32(text + 2 * text_.size(), 0);
}

void TTextObject::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  RECT r = ObjectRect();
  if (data_.Filled) FillBox(dc, r, data_.FillColor);
  // Any style above 0 gives the same one-pixel frame, drawn after the fill so that it stays
  // visible.
  if (data_.FrameStyle > 0) {
    const HBRUSH frame = CreateSolidBrush(data_.FrameColor);
    FrameRect(dc, &r, frame);
    DeleteObject(frame);
  }
  const int inset = LineUnits(settings_, kTextInset);
  r = RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  // A box no larger than both insets together shows its fill and frame but no text.
  if (text_.empty() || r.left >= r.right || r.top >= r.bottom) return;
  const auto font = FontOf(settings_, data_.Format);
  const TSelection selected(dc, font->Font);
  DrawTextBoxText(dc, r, text_, data_.Format, data_.Alignment);
}

// The caller must have selected the font. The shadow goes first so that the text covers it, and
// its underline and strike-out take the shadow colour too. Text colour and background mode are put
// back, because the context belongs to the caller.
void DrawTextBoxText(HDC dc, const RECT& r, const std::u16string& text, const TCharFormat& format,
                     BYTE alignment) {
  if (text.empty()) return;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = GetTextColor(dc);
  // Index of the last character, not a count; empty text would make it -1 and has already
  // returned.
  const int last = int(text.size()) - 1;
  if (format.ShadowOffset != 0) {
    RECT shadow{r.left + format.ShadowOffset, r.top + format.ShadowOffset, r.right + format.ShadowOffset,
                r.bottom + format.ShadowOffset};
    SetTextColor(dc, format.ShadowColor);
    DrawWrappedTextW(dc, shadow, text.data(), last, alignment, WORD(format.UnderlineStyle),
                     format.ShadowColor, WORD(format.StrikeStyle), format.ShadowColor);
  }
  RECT body = r;
  SetTextColor(dc, format.Color);
  DrawWrappedTextW(dc, body, text.data(), last, alignment, WORD(format.UnderlineStyle), format.UnderlineColor,
                   WORD(format.StrikeStyle), format.StrikeColor);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

}  // namespace vxedit
