/*
 * Shows text items of differing heights from TopIndex downwards and keeps selection, scrolling and
 * a linked scroll bar in step with them. Adding and deleting go through MeasureFrom, which sets
 * the item heights, derives MaxTopIndex from them and resets the top and the selection; drawing,
 * hit testing and scrolling then rely on those heights. Wrapped heights are cached in
 * keptHeights_, parallel to Items, and hold only while the row in keptBasis_ stays equal.
 * Scrolling goes by whole items, not pixels. An event script run while drawing may change the
 * items.
 */
#include "scenes/widgets/ListObj.h"

#include <algorithm>
#include <functional>

#include "graphics/dib/DibObj.h"
#include "graphics/fonts/DibFont.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/windows/input/VirtualKeys.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/widgets/CanvasFont.h"
#include "scenes/widgets/DibFontObj.h"
#include "scenes/widgets/ScrollbarObj.h"

namespace vxscene {

namespace {

// The floor MeasureFrom puts under ItemHeight; wrapped heights are not bound by it, and an empty
// item is 4 high.
constexpr int kMinItemHeight = 10;
// Heights of an item without text, and of one with no font to measure it.
constexpr int kEmptyItemHeight = 4;
constexpr int kNoFontItemHeight = 10;
// Room around a measured text.
constexpr int kItemPadding = 4;
// Counted in items, however many of them are in view.
constexpr int kPageStep = 10;
constexpr int kNumberInset = 2;

// Rectangles that do not meet give a reversed result, not an empty one at zero: 0 to 10 against 20
// to 30 gives left 20 and right 10.
RECT Intersection(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// A bitmap font wraps by its advances less the kerning and stacks lines of
// its text height.
void AddFontMetrics(std::vector<LONG>& basis, const TDibFont& font) {
  basis.push_back(font.Header.TextHeight);
  basis.push_back(font.Kerning);
  // Only the advances go in, so fonts that differ just in their glyph images give equal rows and
  // share heights.
  for (const TDibFontGlyph& glyph : font.Header.Glyphs) basis.push_back(glyph.Width);
}

// The canvas wraps by the font selected into it, through its mapping.
void AddCanvasMetrics(std::vector<LONG>& basis, HDC dc) {
  LOGFONTW font{};
  // Reads whichever font is selected at the moment, so the list's own font must be selected before
  // the call, as PreparedCanvas does.
  GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
  basis.insert(basis.end(),
               {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight,
                font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily});
  for (const WCHAR c : font.lfFaceName) {
    // What follows the terminator is not part of the name and could make equal fonts look
    // different, which would throw the cached heights away.
    if (c == 0) break;
    basis.push_back(c);
  }
  POINT windowOrigin{}, viewportOrigin{};
  SIZE windowExtent{}, viewportExtent{};
  GetWindowOrgEx(dc, &windowOrigin);
  GetViewportOrgEx(dc, &viewportOrigin);
  GetWindowExtEx(dc, &windowExtent);
  GetViewportExtEx(dc, &viewportExtent);
  basis.insert(basis.end(),
               {LONG(GetMapMode(dc)), windowOrigin.x, windowOrigin.y, viewportOrigin.x, viewportOrigin.y,
                windowExtent.cx, windowExtent.cy, viewportExtent.cx, viewportExtent.cy});
}

}  // namespace

TAniListObj::TAniListObj() {
  TypeCode = SOT_LIST;
  DibID = -1;
  SetUserEventName("OnDrawItem");
}

void TAniListObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TListFields>(*this, source);
  // A copy measures by wrapping, and an item height of 0 measures as the
  // smallest one.
  AutoHeight = 1;
  ItemHeight = 0;
  DibID = -1;
}

void TAniListObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  // The reads follow the record's field order and widths. Changing one shifts every later value,
  // since the stream is read in sequence. No items are read here.
  FontName = stream.NulText();
  Size = stream.I16();
  Bold = stream.U8();
  Italic = stream.U8();
  FontColor = stream.U32();
  SelectedTextColor = stream.U32();
  LineColor = stream.U32();
  UseDibFont = stream.U8();
  TextIndent = stream.I16();
  ShowNumbers = stream.U8();
  NumberColor = stream.U32();
  ShowLines = stream.U8();
  BarInNumberColor = stream.U8();
  AutoHeight = stream.U8();
  ItemHeight = stream.I16();
  ScrollBarName = stream.NulText();
}

TDibFont* TAniListObj::DrawingFont() {
  if (!Scene) return nullptr;
  // Looked up again while it is null or the scene's own font, so a font matching FontName can
  // replace that one later.
  if (!Font || Font == Scene->DibFont()) Font = ResolveSceneFont(*Scene, UseDibFont, FontName);
  return Font;
}

HDC TAniListObj::PreparedCanvas() {
  return SelectCanvasFont(Scene, {FontName, Size, Bold != 0, Italic != 0});
}

void TAniListObj::Prepare() {
  TAnimateObj::Prepare();
  TAnimateObj* named = Scene && !ScrollBarName.empty() ? Scene->FindObject(ScrollBarName) : nullptr;
  // The type is checked once here; the static_casts of ScrollBar elsewhere depend on it.
  ScrollBar = named && named->ObjectType() == SOT_SCROLLBAR ? named : nullptr;
  if (auto* bar = static_cast<TDibScrollbarObj*>(ScrollBar.Get())) bar->Linked = this;
  UpdateScrollBar();
  DrawingFont();
}

void TAniListObj::FontChanged() {
  Font = nullptr;
  DrawingFont();
}

void TAniListObj::UpdateScrollBar() {
  auto* bar = static_cast<TDibScrollbarObj*>(ScrollBar.Get());
  if (!bar) return;
  // Zero means that the items all fit from the first one on, so there is nothing to scroll.
  if (MaxTopIndex <= 0) {
    bar->SetVisible(false);
    return;
  }
  bar->SetVisible(true);
  // Max has 16 bits: 40000 would turn negative in the cast, so it is capped at 32767.
  bar->Max = std::int16_t(std::min<int>(MaxTopIndex, INT16_MAX));
  bar->SetPosition(TopIndex);
}

// An item taller than the list shows its top only: of a longer text, only
// as many lines of characters at least a pixel wide as the list's height
// holds are wrapped or drawn.
int TAniListObj::ShowableLength(const TAniListItem& item, int lineHeight) const {
  // An upper bound on the characters that can be seen. Width 100 with an indent of 10 gives 91 per
  // line; height 50 with lines of 16 gives 3 + 2 lines, so at most 455 characters. The extra
  // character and lines allow for partly visible ones, and the max calls keep negative sizes and a
  // zero line height out of the arithmetic.
  const std::size_t perLine = std::size_t(std::max(Width - TextIndent, 0)) + 1;
  const std::size_t lines = std::size_t(std::max<int>(Height, 0) / std::max(lineHeight, 1)) + 2;
  return int(std::min(item.Text.size(), perLine * lines));
}

int TAniListObj::CanvasLineHeight(HDC dc) {
  TEXTMETRICA metrics{};
  // Falling back to 1 makes ShowableLength allow more lines, so text is not cut short when the
  // metrics cannot be read.
  return GetTextMetricsA(dc, &metrics) ? int(metrics.tmHeight) : 1;
}

int TAniListObj::MeasureItem(const TAniListItem& item, TDibFont* font, HDC dc) const {
  if (item.Text.empty()) return kEmptyItemHeight;
  RECT rect{TextIndent, 0, Width, Height};
  if (UseDibFont)
    return font ? font->CalcText(rect, item.Text.data(), ShowableLength(item, font->Header.TextHeight)) +
                      kItemPadding
                : kNoFontItemHeight;
  if (!dc) return kNoFontItemHeight;
  // DT_CALCRECT draws nothing and moves the rectangle's bottom to the end of the wrapped text:
  // three lines of 16 give 48, and 52 with the padding.
  DrawTextA(dc, item.Text.data(), ShowableLength(item, CanvasLineHeight(dc)), &rect,
            DT_WORDBREAK | DT_CALCRECT);
  return rect.bottom - rect.top + kItemPadding;
}

// Everything besides its text that MeasureItem reads, in one row: rows that
// are equal measure every text alike.
std::vector<LONG> TAniListObj::MeasureBasis(const TDibFont* font, HDC dc) const {
  // Width and indent set the wrapping, and Height limits the text through ShowableLength. The
  // flags keep a bitmap font row from matching a canvas row. Any new input to MeasureItem must be
  // added here, or old heights would be reused wrongly.
  std::vector<LONG> basis{TextIndent, Width, Height, UseDibFont, font != nullptr, dc != 0};
  if (UseDibFont && font) AddFontMetrics(basis, *font);
  if (!UseDibFont && dc) AddCanvasMetrics(basis, dc);
  return basis;
}

// Wrapping a text is what costs: each item keeps its wrapped height, and
// only new or changed texts, or all of them after the basis changed, are
// measured again. A text is known again by its size and hash: no copy is
// kept.
void TAniListObj::MeasureItems(TDibFont* font, HDC dc, std::size_t first) {
  // Fixed heights bypass the cache, which may therefore hold fewer entries than there are items.
  if (!AutoHeight) {
    for (TAniListItem& item : Items) item.Height = ItemHeight;
    return;
  }
  std::vector<LONG> basis = MeasureBasis(font, dc);
  if (basis != keptBasis_) {
    // A changed basis makes the kept heights worthless, so measuring starts at the first item even
    // if the caller asked only for the last.
    keptHeights_.clear();
    keptBasis_ = std::move(basis);
    first = 0;
  }
  // New items get entries without a height, which marks them as not yet measured.
  keptHeights_.resize(Items.size());
  for (std::size_t i = std::min(first, keptHeights_.size()); i < Items.size(); ++i) {
    const std::string& text = Items[i].Text;
    TKeptHeight& kept = keptHeights_[i];
    const std::size_t hash = std::hash<std::string>{}(text);
    if (!kept.Height || kept.Size != text.size() || kept.Hash != hash)
      kept = {text.size(), hash, MeasureItem(Items[i], font, dc)};
    Items[i].Height = *kept.Height;
  }
}

void TAniListObj::Measure() { MeasureFrom(0); }

void TAniListObj::MeasureFrom(std::size_t first) {
  TDibFont* font = UseDibFont ? DrawingFont() : nullptr;
  // Only the chosen kind is prepared; the other stays null, and MeasureItem falls back to a fixed
  // height if the chosen one is missing too.
  const HDC dc = UseDibFont ? 0 : PreparedCanvas();
  if (ItemHeight < kMinItemHeight) ItemHeight = kMinItemHeight;
  MeasureItems(font, dc, first);
  // Adds heights from the last item upwards until they exceed the list. Ten items of 20 in a
  // height of 50 reach 60 at index 7, so MaxTopIndex is 8 and the last two show in full. If all
  // fit it stays 0. A last item taller than the list gives Count(), and the clamp in SetTopIndex
  // still keeps the top on a real item.
  MaxTopIndex = 0;
  int sum = 0;
  for (int k = Count() - 1; k >= 0; --k) {
    sum += Items[std::size_t(k)].Height;
    if (sum > Height) {
      MaxTopIndex = k + 1;
      break;
    }
  }
  // Measuring drops the scroll position and the selection; a caller that wants an item selected
  // must set it afterwards, as AddItem does.
  TopIndex = 0;
  ItemIndex = -1;
  UpdateScrollBar();
}

// Only the new item is measured: the others keep their heights.
void TAniListObj::AddItem(const std::string& text, std::int32_t data) {
  Items.push_back({text, data, 0});
  MeasureFrom(Items.size() - 1);
  // Set directly and not through SetItemIndex, so adding an item neither runs the click event nor
  // scrolls to it.
  ItemIndex = std::int16_t(Count() - 1);
}

void TAniListObj::DeleteItem(std::int32_t index) {
  if (!IsItem(index)) return;
  Items.erase(Items.begin() + index);
  // Erasing the same position keeps the two lists parallel, so the later items find their own
  // heights and are not wrapped again. The check is needed because the cache can be shorter than
  // Items.
  if (std::size_t(index) < keptHeights_.size()) keptHeights_.erase(keptHeights_.begin() + index);
  Measure();
}

void TAniListObj::Clear() {
  Items.clear();
  keptHeights_.clear();
  MaxTopIndex = 0;
}

// Measuring the emptied list also resets the top and the selection and hides the bar, which Clear
// alone does not do.
void TAniListObj::ClearItems() {
  Clear();
  Measure();
}

std::string TAniListObj::ItemText(std::int32_t index) const {
  return IsItem(index) ? Items[std::size_t(index)].Text.str() : "";
}

std::int32_t TAniListObj::ItemData(std::int32_t index) const {
  return IsItem(index) ? Items[std::size_t(index)].Data : 0;
}

// Takes y relative to the list's top and walks down from the first item shown. Both edges count,
// so with heights of 20 a y of 20 still belongs to the upper item. Below the last item the result
// is -1, which SetItemIndex takes as no selection.
int TAniListObj::ItemAt(int y) const {
  int top = 0;
  for (int i = std::max(TopIndex, 0); i < Count(); ++i) {
    const int height = Items[std::size_t(i)].Height;
    if (top <= y && y <= top + height) return i;
    top += height;
  }
  return -1;
}

void TAniListObj::SetTopIndex(int index) {
  if (Items.empty()) return;
  index = std::clamp(index, 0, Count() - 1);
  if (index == TopIndex) return;
  // The second limit keeps the last page filled: with ten items and MaxTopIndex 8, a page down
  // from 3 asks for 13, is clamped to 9 and ends at 8.
  TopIndex = std::min(index, MaxTopIndex);
  if (auto* bar = static_cast<TDibScrollbarObj*>(ScrollBar.Get())) bar->SetPosition(TopIndex);
}

// Finds the smallest scroll down that brings the item fully into view. With a height of 50, items
// of 20 and the top at 0, item 4 ends at 100; taking off three items leaves 40, so the top becomes
// 3. The loop ends at the last item even if that is taller than the list. The index must not lie
// above TopIndex.
int TAniListObj::TopToShow(int index) const {
  int bottom = 0;
  for (int i = TopIndex; i <= index; ++i) bottom += Items[std::size_t(i)].Height;
  if (bottom <= Height) return TopIndex;
  int top = TopIndex;
  // Each step takes the item leaving the top off the bottom's distance.
  while (bottom >= Height && top < Count() - 1) bottom -= Items[std::size_t(top++)].Height;
  return top;
}

void TAniListObj::SetItemIndex(int index) {
  // An index past the end is ignored, whereas a negative one clears the selection. Choosing the
  // current item again does nothing, so the event does not repeat.
  if (index > Count() - 1) return;
  if (index < 0) index = -1;
  if (index == ItemIndex) return;
  ItemIndex = std::int16_t(index);
  if (index >= 0) SetTopIndex(index < TopIndex ? index : TopToShow(index));
  // Runs after the index and the scroll position are set, so the script sees the new state;
  // clearing the selection runs it as well.
  if (EnableClickEvent && HasEvent(SEV_CLICK) && Scene) RunEvent(SEV_CLICK);
}

void TAniListObj::ScrollBy(int, int dy) {
  // Here dy counts items, and a hidden list does not scroll.
  if (Visible) SetTopIndex(TopIndex + dy);
}

void TAniListObj::DrawItemText(const TAniListItem& item, const RECT& rect, COLORREF color) {
  if (UseDibFont) {
    if (TDibFont* font = DrawingFont()) {
      font->TextColor = color;
      font->DrawTextEx(item.Text.data(), ShowableLength(item, font->Header.TextHeight), 0,
                       Scene->BackBuffer(), rect, WORD(Opacity));
    }
    return;
  }
  if (!Scene->BackBitmap()) return;
  Scene->BackBitmap()->Canvas()->Font()->SetColor(TColor(color));
  const HDC dc = PreparedCanvas();
  // DrawTextA takes a rectangle it may write to, so it gets a copy of the caller's.
  RECT drawn = rect;
  DrawTextA(dc, item.Text.data(), ShowableLength(item, CanvasLineHeight(dc)), &drawn,
            DT_WORDBREAK | DT_VCENTER);
}

void TAniListObj::DrawNumber(int index, const RECT& textRect) {
  const std::string number = std::to_string(index + 1) + ".";
  const int x = XPos + kNumberInset;
  if (UseDibFont) {
    TDibFont* font = DrawingFont();
    if (!font) return;
    font->TextColor = NumberColor;
    // The clip rectangle is set apart from the font object and would affect later text if left in
    // place, so the reset has to follow the write. It is there to hold the number of a partly
    // visible item within the list.
    SetDibFontClipRect(GetRect());
    font->WriteTextEx(number.data(), LONG(number.size()), Scene->BackBuffer(), x, textRect.top, 100);
    ResetDibFontClipRect();
    return;
  }
  if (!Scene->BackBitmap()) return;
  TCanvas* canvas = Scene->BackBitmap()->Canvas();
  // Numbers are drawn bold, so PreparedCanvas selects the list's own weight again at the end for
  // the items that follow.
  SelectCanvasFont(Scene, {FontName, Size, true, Italic != 0});
  canvas->Font()->SetColor(TColor(NumberColor));
  canvas->TextOut(x, textRect.top, number);
  PreparedCanvas();
}

// OnDrawItem may change the items: the item is not used once it ran.
void TAniListObj::DrawItem(int index, int top) {
  const TAniListItem& item = Items[std::size_t(index)];
  // Taken by value, since it is still needed for the event after the drawing steps.
  const int height = item.Height;
  const bool selected = index == ItemIndex;
  // The bar goes in before the text so that the text lies over it, and it stops at the list's
  // bottom edge.
  if (selected)
    Scene->BackBuffer()->BarMerge(XPos + 2, YPos + top, XPos + Width - 2,
                                  std::min(YPos + top + height, YPos + Height),
                                  BarInNumberColor ? NumberColor : LineColor, WORD(Opacity));
  // Cut to the list, so the last item shown may be partly visible without its text running out
  // below.
  const RECT textRect =
      Intersection({XPos + TextIndent, YPos + top, XPos + Width, YPos + top + height}, GetRect());
  DrawItemText(item, textRect, selected ? SelectedTextColor : FontColor);
  if (ShowNumbers) DrawNumber(index, textRect);
  // No line under the selected item, the last item or one whose bottom lies below the list's edge.
  if (!selected && index != Count() - 1 && ShowLines && top + height <= Height) {
    const int y = YPos + top + height - 1;
    Scene->BackBuffer()->LineMerge(XPos + 2, y, XPos + Width - 2, y, LineColor, WORD(Opacity));
  }
  // Puts the graphics position at the item's top left corner before the script runs, which also
  // receives the height, the index and the text.
  Scene->GraphMoveTo(XPos, YPos + top);
  if (HasEvent(SEV_USER)) {
    Scene->EventValue1 = height;
    Scene->EventValue2 = index;
    Scene->EventText = item.Text;
    RunEvent(SEV_USER, SEV_DRAWITEM);
  }
}

void TAniListObj::Draw() {
  if (!Visible || !Scene || !Scene->BackBuffer()) return;
  if (UseDibFont) DrawingFont();
  // Opacity 2 draws the text on its background colour; anything else (1,
  // and the percentages the bar and lines blend at) draws it over the bar.
  // The canvas gets its own mode back for the other objects.
  const HDC dc = UseDibFont ? 0 : PreparedCanvas();
  const int oldMode = dc ? SetBkMode(dc, Opacity == OPAQUE ? OPAQUE : TRANSPARENT) : 0;
  // An OnDrawItem script may change the items: each step checks again.
  for (int i = std::max(TopIndex, 0), top = 0; i < Count() && top < Height; ++i) {
    // Read before DrawItem, because a script run there may remove or remeasure the item.
    const int height = Items[std::size_t(i)].Height;
    DrawItem(i, top);
    top += height;
  }
  if (dc) SetBkMode(dc, oldMode);
}

bool TAniListObj::HitTest(int x, int y) const {
  return x >= XPos && y >= YPos && x < XPos + Width && y < YPos + Height;
}

// Relative to the object, unlike HitTest, which compares with XPos and YPos.
bool TAniListObj::PixelTest(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

bool TAniListObj::MouseDown(int x, int y) {
  if (Visible && HitTest(x, y)) {
    Focus();
    // ItemAt counts from the list's top edge. A press below the last item gives -1 and clears the
    // selection.
    SetItemIndex(ItemAt(y - YPos));
  }
  // Objects below still see the press.
  return false;
}

RECT TAniListObj::PixelArea() const { return {0, 0, Width, Height}; }

// The page keys scroll and leave the selection alone; the other keys move the selection, and the
// list scrolls to show it. In an empty list End asks for -1 and Home for 0, and SetItemIndex
// ignores both when nothing is selected. Down with no selection picks the first item, while Up
// does nothing.
void TAniListObj::KeyDown(WORD key) {
  switch (key) {
    case VK_PRIOR:
      SetTopIndex(TopIndex - kPageStep);
      break;
    case VK_NEXT:
      SetTopIndex(TopIndex + kPageStep);
      break;
    case VK_END:
      SetItemIndex(Count() - 1);
      break;
    case VK_HOME:
      SetItemIndex(0);
      break;
    case VK_UP:
      if (ItemIndex > 0) SetItemIndex(ItemIndex - 1);
      break;
    case VK_DOWN:
      if (ItemIndex < Count() - 1) SetItemIndex(ItemIndex + 1);
      break;
    default:
      break;
  }
}

const TPropTable& TAniListObj::PropertyRows() const {
  using R = TPropRowsOf<TAniListObj>;
  // A new font name or kind is resolved again when the list next draws.
  static const TPropRow kRows[] = {
      R::Row(
          PROP_FONTNAME, [](const TAniListObj& o) { return PropText(o.FontName); },
          [](TAniListObj& o, const std::string& text) {
            o.FontName = text;
            o.Font = nullptr;
          }),
      R::Field<&TAniListObj::Bold>(PROP_BOLD),
      R::Field<&TAniListObj::Italic>(PROP_ITALIC),
      R::Field<&TAniListObj::Size>(PROP_SIZE),
      R::Row(
          PROP_USEDIBFONT, [](const TAniListObj& o) { return PropNumber(o.UseDibFont); },
          [](TAniListObj& o, std::int32_t number) {
            o.UseDibFont = PropFlag(number);
            o.Font = nullptr;
          }),
      R::Row(
          PROP_TEXT, [](const TAniListObj& o) { return PropText(o.ItemText(o.ItemIndex)); },
          [](TAniListObj& o, const std::string& text) {
            // Without a selected item the write is dropped, and reading the property gives an
            // empty text.
            if (o.IsItem(o.ItemIndex)) o.Items[std::size_t(o.ItemIndex)].Text = text;
          }),
      R::Field<&TAniListObj::FontColor>(PROP_FONTCOLOR),
      R::Row(
          PROP_ITEMINDEX, [](const TAniListObj& o) { return PropNumber(o.ItemIndex); },
          [](TAniListObj& o, std::int32_t number) { o.SetItemIndex(number); }),
      R::Row(
          PROP_ITEMDATA, [](const TAniListObj& o) { return PropNumber(o.ItemData(o.ItemIndex)); },
          [](TAniListObj& o, std::int32_t number) {
            // Guarded like the text: with no selection the number is dropped, and reading gives 0.
            if (o.IsItem(o.ItemIndex)) o.Items[std::size_t(o.ItemIndex)].Data = number;
          }),
      R::Row(PROP_COUNT, [](const TAniListObj& o) { return PropNumber(o.Count()); }),
      R::Row(PROP_NEWITEM, nullptr, [](TAniListObj& o, const std::string& text) { o.AddItem(text, 0); }),
  };
  // Built on the first call and shared by all lists; the rows get the object as an argument and
  // hold no state of their own. The count can only be read, and the new item row only written: a
  // text written there is appended with data 0 and becomes the selected item.
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

}  // namespace vxscene
