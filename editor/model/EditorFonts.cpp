/*
 * Keeps the character formats of one document in a linked table whose positions are the font
 * indexes that the text's attribute bytes hold, each entry pairing a format with a GDI font and
 * line metrics built from it. A wanted format is first searched for, then either overwrites an
 * entry that no text outside the selection uses or is appended, so indexes already in the text
 * stay valid. Fonts are built for the context's vertical resolution at that moment and must be
 * rebuilt when it changes. Colours play no part in building them and take effect at drawing.
 */
#include "editor/model/EditorFonts.h"

#include <cstring>

#include "editor/model/EditorBuffer.h"
#include "editor/model/Monochrome.h"
#include "editor/model/TableRecords.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "foundation/widetext/FontToolW.h"
#include "graphics/device/GdiHelpers.h"
#include "platform/vcl/core/SysUtils.h"

namespace vxedit {

namespace {

LONG Nearest(Extended value) { return LONG(Round(value)); }

// Looks at no more than kFaceSize bytes of `a`, so a name that fills its field without a NUL is
// not read past its end.
bool SameFaceIgnoringCase(const char* a, const std::string& b) {
  return SameText(std::string_view(a, strnlen(a, kFaceSize)), b);
}

// A device context for measuring: the caller's, or the outside's for the
// life of the object.
class MeasuringDC final {
 public:
  MeasuringDC(HDC dc, TEditorOutside& outside)
      : outside_(dc == 0 ? &outside : nullptr), dc_(dc != 0 ? dc : outside.MeasuringDC()) {}
  ~MeasuringDC() {
    // A non-null outside_ marks a borrowed context that has to be given back; one passed in by the
    // caller stays the caller's.
    if (outside_ != nullptr) outside_->ReleaseMeasuringDC(dc_);
  }
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  TEditorOutside* outside_;  // none: the caller's context
  HDC dc_;
};

}  // namespace

TFontItem::TFontItem(const TEditorContext& editor) : editor_(editor) {}

TFontItem::~TFontItem() {
  if (Font != 0) DeleteObject(Font);
}

// The new item belongs to the caller until it is linked into a table.
TFontItem* TFontItem::CreateFromLogFont(const TEditorContext& editor, const TExLogFont& font) {
  auto* item = new TFontItem(editor);
  TCharFormat& format = item->Format;
  format = LogFontToCharFormat(font, editor.LayoutDpiY);
  format.Style &= BYTE(~kStyleExtra);
  format.Reserved = 0;
  // Without an offset no shadow is drawn, so its colour is set to one fixed value rather than kept
  // as a difference nobody can see.
  if (format.ShadowOffset == 0) format.ShadowColor = kDefaultShadowColor;
  item->UpdateFont();
  return item;
}

// Takes the format as it stands, without the clean-up CreateFromLogFont does; UpdateFont still
// turns a Scale of 0 into 100.
TFontItem* TFontItem::CreateFromFormat(const TEditorContext& editor, const TCharFormat& format) {
  auto* item = new TFontItem(editor);
  item->Format = format;
  item->UpdateFont();
  return item;
}

void TFontItem::SetFormat(const TCharFormat& format) {
  Format = format;
  if (Format.ShadowOffset == 0) Format.ShadowColor = kDefaultShadowColor;
  UpdateFont();
}

void TFontItem::GetLogFont(TExLogFont& font) const {
  CharFormatToLogFont(Format, font, editor_.LayoutDpiY);
  font.LogFont.lfWeight = (Format.Style & kStyleBold) ? FW_BOLD : FW_NORMAL;
}

// Builds the font in two steps, because the width for a scaled font depends on the average
// character width of the unscaled one. A probe font is measured first, then the same LOGFONT, with
// a width if needed, gives the final font.
void TFontItem::UpdateFont(HDC dc) {
  if (Font != 0) DeleteObject(Font);
  Font = 0;
  const MeasuringDC measuring(dc, *editor_.Outside);
  LOGFONTA lf;
  GetFont(measuring.Get(), lf, Format.FaceName, Format.Size, Format.Style & kStyleBold,
          (Format.Style & kStyleItalic) ? 1 : 0, 0);
  lf.lfCharSet = ANSI_CHARSET;
  // Size is in points: 12 at 96 DPI gives 12 * 96 / 72 = 16, negated because a negative height
  // asks GDI for character height without internal leading. Raised or lowered text takes two
  // thirds of it, here -11.
  lf.lfHeight = -Nearest(Extended(Format.Size) * editor_.LayoutDpiY / 72);
  lf.lfWidth = 0;
  if (Format.VertPos != 0) lf.lfHeight = Nearest(Extended(lf.lfHeight) * 2 / 3);

  TEXTMETRICA tm{};
  {
    const TOwnedFont probe(CreateFontIndirectA(&lf));
    // Declared after the probe and so destroyed before it: the selection ends before the font is
    // deleted.
    const TSelection selected(measuring.Get(), probe.get());
    GetTextMetricsA(measuring.Get(), &tm);
  }

  LineHeight = SHORT(tm.tmHeight + tm.tmExternalLeading);
  if (Format.Scale == 0) Format.Scale = 100;
  // A width of 0 leaves the natural proportions to GDI. With an average width of 8, a Scale of 150
  // asks for 12.
  if (Format.Scale != 100) lf.lfWidth = Nearest(Extended(Format.Scale) / 100 * tm.tmAveCharWidth);
  // Added to y when drawing, so a positive shift lowers the text: a height of 16 gives 4 down for
  // a negative VertPos and 8 up for a positive one.
  BaseShift = Format.VertPos < 0   ? SHORT(tm.tmHeight / 4)
              : Format.VertPos > 0 ? SHORT(-(tm.tmHeight / 2))
                                   : 0;
  Font = CreateFontIndirectA(&lf);
}

void TFontItem::DrawText(HDC dc, int x, int y, const WCHAR* text, int count) const {
  const TSelection selected(dc, Font);
  // The shadow goes first so that the text covers it, with the same line styles but all in the
  // shadow's colour.
  if (Format.ShadowOffset != 0) {
    SetTextColor(dc, Format.ShadowColor);
    DecoratedTextOutW(dc, x + Format.ShadowOffset, y + Format.ShadowOffset + BaseShift, text, count,
                      WORD(Format.UnderlineStyle), Format.ShadowColor, WORD(Format.StrikeStyle),
                      Format.ShadowColor);
  }
  SetTextColor(dc, Format.Color);
  DecoratedTextOutW(dc, x, y + BaseShift, text, count, WORD(Format.UnderlineStyle), Format.UnderlineColor,
                    WORD(Format.StrikeStyle), Format.StrikeColor);
}

void TFontItem::ChangeSize(int delta) {
  TCharFormat format = Format;
  format.Size = SHORT(format.Size + delta);
  SetFormat(format);
}

void TFontItem::ReplaceSize(int oldSize, int newSize) {
  TCharFormat format = Format;
  if (format.Size == oldSize) format.Size = SHORT(newSize);
  SetFormat(format);
}

void TFontItem::MakeMonochrome() {
  Format.Color = MonochromeColor(Format.Color);
  Format.ShadowColor = MonochromeColor(Format.ShadowColor);
  Format.UnderlineColor = MonochromeColor(Format.UnderlineColor);
  Format.StrikeColor = MonochromeColor(Format.StrikeColor);
}

TEditorFonts::TEditorFonts(TEditorContext& editor) : editor_(editor) {}

// Appends straight to the list, past the search, the template check and the notification in Add.
// The height is 15 pixels at 96 DPI and grows with the resolution, to 30 at 192.
void TEditorFonts::AddDefault() {
  TExLogFont font{};
  font.LogFont.lfHeight = -Nearest(Extended(15) * editor_.LayoutDpiY / 96);
  font.LogFont.lfWeight = FW_NORMAL;
  std::strcpy(font.LogFont.lfFaceName, "Times New Roman");
  font.Scale = 100;
  TLinkList::Add(TFontItem::CreateFromLogFont(editor_, font));
}

// An index outside the table gets entry 0 instead of failing.
TFontItem* TEditorFonts::GetItem(int index) const {
  TFontItem* item = index >= 0 && index < Count ? Item(index) : nullptr;
  return item != nullptr ? item : Item(0);
}

// Stops after kTableFull entries, since 7 bits cannot address a later one; a match further back
// counts as not found.
int TEditorFonts::FindAmongFirst(TCharFormat format) {
  int index = 0;
  for (TItemNode* node = First; node != nullptr && index < kTableFull; node = node->Next, ++index) {
    if (SameCharFormat(static_cast<TFontItem*>(node)->Format, format)) return index;
  }
  return -1;
}

int TEditorFonts::Find(const TCharFormat& format) { return FindAmongFirst(format); }

int TEditorFonts::Add(const TCharFormat& format) {
  const int found = FindAmongFirst(format);
  if (found >= 0) return found;
  // kTableFull is no valid index, so callers must test for it before storing the result in an
  // attribute byte.
  if (Count >= kTableFull) return kTableFull;
  // A template document's table does not grow; its last entry stands in for the new format.
  if (editor_.UsesTemplate()) return Count - 1;
  // The entry keeps what survives the font record: no extra flag, no
  // reserved value, the size rounded through pixels. A format that differs
  // from an entry only in those is that entry.
  TExLogFont font{};
  CharFormatToLogFont(format, font, editor_.LayoutDpiY);
  auto* item = TFontItem::CreateFromLogFont(editor_, font);
  const int stored = FindAmongFirst(item->Format);
  if (stored >= 0) {
    // Not linked into the list yet, so it has to be freed here.
    delete item;
    return stored;
  }
  TLinkList::Add(item);
  editor_.NotifyFormatChanged();
  return Count - 1;
}

int TEditorFonts::FindOrAdd(const TCharFormat& format) {
  const int found = Find(format);
  return found >= 0 ? found : Add(format);
}

// Reuses the preferred entry when no text outside the selection depends on it, which saves one of
// the 128 places. With 5 entries and preferred 2, the result is 2 if only selected text uses it,
// otherwise Add appends and gives 5. Overwriting keeps the format's size as given, without Add's
// rounding through pixels.
int TEditorFonts::PlaceFormat(int preferred, const TCharFormat& format) {
  const int found = Find(format);
  if (found >= 0) return found;
  // The range tests come before IsUsedElsewhere, which narrows the index to a byte.
  if (preferred < 0 || preferred >= Count || preferred >= kTableFull || editor_.UsesTemplate() ||
      IsUsedElsewhere(preferred)) {
    return Add(format);
  }
  Item(preferred)->SetFormat(format);
  editor_.NotifyFormatChanged();
  return preferred;
}

bool TEditorFonts::IsUsedElsewhere(int index) const {
  if (editor_.UsesTemplate()) return true;
  if (editor_.Buffer == nullptr) return false;
  DWORD start = 0;
  DWORD end = 0;
  editor_.Selection().Range(start, end);
  // The end is exclusive, so when start equals end the whole text counts as outside.
  return editor_.Buffer->HoldsFontOutside(BYTE(index), start, end);
}

void TEditorFonts::ChangeSizes(int delta) {
  for (TItemNode* node = First; node != nullptr; node = node->Next)
    static_cast<TFontItem*>(node)->ChangeSize(delta);
  editor_.NotifyFormatChanged();
}

void TEditorFonts::ReplaceSize(int oldSize, int newSize) {
  for (TItemNode* node = First; node != nullptr; node = node->Next) {
    static_cast<TFontItem*>(node)->ReplaceSize(oldSize, newSize);
  }
  editor_.NotifyFormatChanged();
}

// Changes matching entries in place, so their indexes stay as they are. Negative Bold or Italic, a
// line style of -1 and a Size of 0 or less each mean that the entry keeps its own value; Bold or
// Italic of 0 clears the style. Edits collect in a copy so that the font is rebuilt once per
// entry.
void TEditorFonts::ReplaceFace(const TFaceReplaceRec& rec) {
  for (TItemNode* node = First; node != nullptr; node = node->Next) {
    auto* item = static_cast<TFontItem*>(node);
    if (!SameFaceIgnoringCase(item->Format.FaceName, rec.OldFace)) continue;
    TCharFormat format = item->Format;
    format.SetFace(rec.NewFace.c_str());
    if (rec.Bold >= 0)
      format.Style = BYTE(rec.Bold > 0 ? format.Style | kStyleBold : format.Style & ~kStyleBold);
    if (rec.Italic >= 0) {
      format.Style = BYTE(rec.Italic > 0 ? format.Style | kStyleItalic : format.Style & ~kStyleItalic);
    }
    if (rec.UnderlineStyle != -1) {
      format.UnderlineStyle = SHORT(rec.UnderlineStyle);
      format.UnderlineColor = rec.UnderlineColor;
    }
    if (rec.StrikeStyle != -1) {
      format.StrikeStyle = SHORT(rec.StrikeStyle);
      format.StrikeColor = rec.StrikeColor;
    }
    if (rec.Size > 0) format.Size = SHORT(rec.Size);
    item->SetFormat(format);
  }
  editor_.NotifyFormatChanged();
}

void TEditorFonts::SetColor(int index, COLORREF color) {
  if (index < 0 || index >= Count) return;
  Item(index)->Format.Color = color;
  editor_.NotifyFormatChanged();
}

// An index outside the table gives 0, which is also the value of black.
COLORREF TEditorFonts::GetColor(int index) const {
  return index >= 0 && index < Count ? Item(index)->Format.Color : 0;
}

void TEditorFonts::MakeMonochrome() {
  for (TItemNode* node = First; node != nullptr; node = node->Next)
    static_cast<TFontItem*>(node)->MakeMonochrome();
}

// Needed after LayoutDpiY changes, since fonts, line heights and shifts otherwise keep the old
// resolution. With a dc of 0 each item borrows a measuring context of its own.
void TEditorFonts::UpdateAll(HDC dc) {
  for (TItemNode* node = First; node != nullptr; node = node->Next)
    static_cast<TFontItem*>(node)->UpdateFont(dc);
}

// The image must have room for Count records of kCharFormatSize bytes from the offset on. Records
// follow list order, which is what keeps the font indexes in the text meaningful.
std::size_t TEditorFonts::WriteTable(BYTE* image, std::size_t offset) const {
  for (TItemNode* node = First; node != nullptr; node = node->Next) {
    WriteCharFormat84(static_cast<TFontItem*>(node)->Format, image + offset);
    offset += kCharFormatSize;
  }
  return offset;
}

// The record layouts differ only in size and decoder. Items are made with CreateFromFormat, so
// stored sizes are not rounded through pixels as in Add.
bool TEditorFonts::ReadTable(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count,
                             std::size_t recordSize, TCharFormat (*read)(const BYTE*)) {
  return ReadRecordTable(*this, image, size, offset, count, recordSize, [&](const BYTE* record) {
    return TFontItem::CreateFromFormat(editor_, read(record));
  });
}

bool TEditorFonts::ReadTable84(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count) {
  return ReadTable(image, size, offset, count, kCharFormatSize, ReadCharFormat84);
}

// Entries read from this layout or the 58 one go out in the 84 layout when WriteTable stores them.
bool TEditorFonts::ReadTable72(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count) {
  return ReadTable(image, size, offset, count, kCharFormat72Size, ReadCharFormat72);
}

bool TEditorFonts::ReadTable58(const BYTE* image, std::size_t size, std::size_t& offset, std::size_t count) {
  return ReadTable(image, size, offset, count, kCharFormat58Size, ReadCharFormat58);
}

}  // namespace vxedit
