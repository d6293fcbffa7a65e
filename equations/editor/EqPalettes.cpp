/*
 * Holds the item tables of the palettes and draws the buttons that show them. A table entry pairs
 * a button name with a command and up to three arguments, and `EqPalettes` hands out the tables as
 * one list. A button refers to its entry without copying it, and `HasImage` splits the buttons
 * into two kinds: text goes through `DrawCaption`, pictures through `DrawImage`. A picture is made
 * from the real item, built in a temporary row, with its empty places marked and its font size
 * fitted; `DrawInk` then renders that row off screen and puts the inked part on the button.
 */
#include "equations/editor/EqPalettes.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "equations/editor/InsertCommands.h"
#include "equations/items/LabelledMarkItems.h"
#include "equations/items/ScriptItems.h"
#include "equations/items/TextItems.h"
#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "foundation/drawing/Selection.h"
#include "platform/text/Text.h"

namespace vxeq {

namespace {

using I = EqPaletteItem;

// Item pictures keep this many pixels free along the button's edge.
constexpr int kPictureMargin = 3;
// Picture sizes are tried from 12 downwards. The smallest, 7, is never tested for fit: it is what
// remains when 8 is still too large, and `DrawInk` shrinks the result if needed.
constexpr int kLargestPictureSize = 12;
constexpr int kSmallestPictureSize = 7;
constexpr int kSmallestCaptionSize = 5;

// A character button: command 10 with the character's "Symbol" code.
constexpr I S(const char* name, int code) { return {name, kSymbolCommand, 0, code}; }

// The second value is a code in the "Symbol" font, not an ordinary character code. It travels in
// `p1`, and `DrawCaption` adds 0xF000 to it, so 163 (0xA3) is drawn as 0xF0A3.
constexpr I kLess[] = {S("s0", 163), S("s1", 185), S("s2", 187), S("s3", 62), S("s4", 61),
                       S("s5", 179), S("s6", 186), S("s7", 64),  S("s8", 60), S("s9", 126)};
// After the name come the command, `a`, `p1` and `p2`; values left out are zero. So {"t10", 39, 2}
// runs command 39 with 2, 0, 0, and {"AdvToolBox23", 38, 1, 1} runs command 38 with 1, 1, 0.
constexpr I kText[] = {{"t0", 38},
                       {"t10", 39, 2},
                       {"t1", 39, 1},
                       {"t11", 39, 3},
                       {"t6", 19},
                       {"t12", 40, 2},
                       {"t13", 40, 3},
                       {"t14", 40, 1},
                       {"t7", 20},
                       {"t18", 20, 1},
                       {"t15", 41, 2},
                       {"t16", 41, 3},
                       {"t17", 41, 1},
                       {"t2", 38, 1},
                       {"t3", 38, 2},
                       {"t4", 38, 3},
                       {"t5", 38, 4},
                       {"t8", 8},
                       {"t9", 9},
                       {"t19", 12},
                       {"AdvToolBox23", 38, 1, 1},
                       {"AdvToolBox24", 38, 2, 1},
                       {"AdvToolBox25", 39, 1, 1}};
constexpr I kFraction[] = {{"f0", 2},
                           {"f1", 17},
                           {"f2", 3},
                           {"f3", 3, 1},
                           {"f4", 4},
                           {"f5", 4, 1},
                           {"f10", 32},
                           {"f11", 32, 1},
                           {"f8", 33},
                           {"f9", 33, 1},
                           {"f6", 26, 2, 1},
                           {"AdvToolBox17", 26, 2, 0, 1},
                           {"AdvToolBox19", 26, 2, 1, 1},
                           {"f7", 26, 3, 1},
                           {"AdvToolBox18", 26, 3, 0, 1},
                           {"AdvToolBox20", 26, 3, 1, 1},
                           {"f12", 28},
                           {"f13", 30, 1, 1},
                           {"f14", 30, 1},
                           {"f15", 30, 2, 1},
                           {"f16", 30, 2}};
constexpr I kSum[] = {{"sum0", 5},
                      {"sum1", 5, 1, 1},
                      {"sum2", 6},
                      {"sum3", 6, 1, 1},
                      {"sum4", 23},
                      {"sum5", 23, 1, 1},
                      {"sum6", 7},
                      {"sum7", 7, 1, 1},
                      {"AdvToolBox3", 35, 1},
                      {"AdvToolBox4", 35, 0, 1},
                      {"AdvToolBox5", 35, 1, 1},
                      {"AdvToolBox10", 35, 1, 0, 1},
                      {"AdvToolBox11", 35, 0, 1, 1},
                      {"AdvToolBox12", 35, 1, 1, 1},
                      {"AdvToolBox13", 35, 1, 0, 2},
                      {"AdvToolBox15", 35, 0, 1, 2},
                      {"AdvToolBox16", 35, 1, 1, 2}};
constexpr I kBrackets[] = {{"b0", 11, 1},
                           {"b6", 11, 1, 1},
                           {"b7", 11, 1, 0, 1},
                           {"b8", 11, 1, 1, 1},
                           {"b1", 11, 2},
                           {"b9", 11, 2, 1},
                           {"b10", 11, 2, 0, 1},
                           {"b11", 11, 2, 1, 1},
                           {"b2", 11, 3},
                           {"b12", 11, 3, 1},
                           {"b13", 11, 3, 0, 1},
                           {"b14", 11, 3, 1, 1},
                           {"b4", 12},
                           {"b15", 12, 1, 0, 1},
                           {"b16", 12, 0, 1, 1},
                           {"b17", 12, 1, 1, 1},
                           {"b18", 18},
                           {"b19", 12, 1, 0, 2},
                           {"b20", 12, 0, 1, 2},
                           {"b21", 12, 1, 1, 2},
                           {"b5", 27, 1, 1},
                           {"b3", 11, 13},
                           {"b22", 36},
                           {"b23", 36, 1},
                           {"b24", 36, 2},
                           {"b25", 36, 3},
                           {"b26", 14, 125, 1},
                           {"AdvToolBox21", 11, 4},
                           {"AdvToolBox22", 11, 5}};
// "poAdd" inserts no item of its own, so it needs a caption: that makes `HasImage` false and keeps
// the button away from `DrawImage`, which would have to build an item.
constexpr I kPolynomical[] = {
    {"po0", 14, 123}, {"po1", 14, 91}, {"po2", 22},
    {"po3", 15, 1},   {"po4", 15, 2},  {"po5", 15, 13},
    {"po6", 15, 3},   {"po7", 16},     {"poAdd", kAddRowCommand, 0, 0, 0, u"Add Eq"}};
// The one palette whose entry in `kPalettes` asks for bold symbols.
constexpr I kGroup[] = {S("g0", 199), S("g1", 200), S("g2", 204),  S("g3", 203), S("g4", 206),
                        S("g5", 207), S("g6", 205), S("g7", 202),  S("g8", 217), S("g9", 218),
                        S("g10", 34), S("g11", 36), S("g12", 201), S("g13", 198)};
// "a6" and "a7" also use command 10, but with `a` set to 10 rather than 0. They therefore fail
// `IsCharacterButton` and are drawn as pictures, unlike the `S` entries beside them.
constexpr I kArithmetics[] = {S("a0", 43), S("a1", 45),   S("a2", 180),       S("a3", 42),
                              S("a4", 47), S("a5", 58),   {"a6", 10, 10, 37}, {"a7", 10, 10, 137},
                              {"a8", 37},  {"a9", 37, 1}, S("a10", 177),      {"a11", 37, 2}};
constexpr I kGeometry[] = {S("ge0", 68),   S("ge1", 209),  S("ge2", 208),  S("ge3", 94),  {"ge4", 25},
                           {"ge5", 25, 1}, {"ge6", 25, 2}, {"ge7", 25, 3}, {"ge8", 25, 4}};
constexpr I kArrow[] = {S("ar0", 174), S("ar1", 172), S("ar2", 222), S("ar3", 220), S("ar5", 219),
                        S("ar4", 171), S("ar6", 173), S("ar7", 175), S("ar8", 221), S("ar9", 223)};
constexpr I kAlpha[] = {
    S("al1", 97),   S("al2", 98),   S("al3", 99),           S("al4", 100),  S("al5", 101),  S("al6", 102),
    S("al7", 103),  S("al8", 104),  S("al9", 105),          S("al10", 106), S("al11", 107), S("al12", 108),
    S("al13", 109), S("al14", 110), S("al15", 111),         S("al16", 112), S("al17", 113), S("al18", 114),
    S("al19", 115), S("al20", 116), S("al21", 117),         S("al22", 118), S("al23", 119), S("al24", 120),
    S("al25", 121), S("al26", 122), S("al27", 70),          S("al28", 71),  S("al29", 81),  S("al30", 86),
    S("al31", 84),  S("al32", 88),  S("al33", 89),          S("al34", 35),  S("al35", 39),  S("al36", 38),
    S("al37", 165), S("al38", 176), {"AdvToolBox26", 37, 3}};
constexpr I kChemistry[] = {{"c0", 24, 0, 1},           {"c1", 24, 0, 2},          {"c2", 24, 0, 3},
                            {"c3", 24, 1, 1},           {"c4", 24, 2, 1},          {"c5", 24, 3, 1},
                            {"AdvToolBox14", 24, 1, 2}, {"AdvToolBox2", 24, 2, 2}, {"AdvToolBox6", 24, 3, 2},
                            {"AdvToolBox7", 24, 1, 3},  {"AdvToolBox8", 24, 2, 3}, {"AdvToolBox9", 24, 3, 3}};
// The captions are the names the items draw.
constexpr I kCos[] = {{"cs1", 29, 1, 0, 0, u"cos"},    {"cs2", 29, 2, 0, 0, u"sin"},
                      {"cs3", 29, 3, 0, 0, u"tg"},     {"cs4", 29, 4, 0, 0, u"cotg"},
                      {"cs5", 29, 5, 0, 0, u"arccos"}, {"cs6", 29, 6, 0, 0, u"arcsin"},
                      {"cs7", 29, 7, 0, 0, u"arctg"},  {"cs8", 29, 8, 0, 0, u"arccotg"}};

// The form keeps its panels and openers in arrays of 13, the number of entries here, so a palette
// added or removed changes those sizes too. The spans point at the tables above and own nothing.
constexpr EqPalette kPalettes[] = {
    {"pnlLess", "cmdLess", u"Signs", false, kLess},
    {"PnlText", "cmdText", u"Text items", false, kText},
    {"PnlFraction", "cmdFraction", u"Fractions and Roots", false, kFraction},
    {"PnlSum", "cmdSum", u"", false, kSum},
    {"PnlBrackets", "cmdBrackets", u"", false, kBrackets},
    {"PnlPolynomical", "cmdPolynomical", u"Polynomical", false, kPolynomical},
    {"PnlGroup", "cmdGroup", u"", true, kGroup},
    {"PnlArithmetics", "cmdArithmetics", u"Operator", false, kArithmetics},
    {"PnlGeometry", "cmdGeometry", u"Geometry", false, kGeometry},
    {"PnlArrow", "cmdArrow", u"Arrows", false, kArrow},
    {"PnlAlpha", "cmdAlpha", u"Greek characters", false, kAlpha},
    {"PnlChemistry", "cmdChemistry", u"", false, kChemistry},
    {"PnlCos", "cmdCos", u"", false, kCos},
};

// All three conditions matter: a nonzero `a` makes command 10 a pictured item, and a caption takes
// the place of the symbol.
bool IsCharacterButton(const EqPaletteItem& item) {
  return item.command == kSymbolCommand && item.a == 0 && item.caption == nullptr;
}

}  // namespace

// The span covers static data, so it and the item references taken from it stay valid as long as
// the program runs.
std::span<const EqPalette> EqPalettes() { return kPalettes; }

// `item_` is a reference, so the entry passed in must outlive the button. Entries of the static
// tables do; a temporary would leave it dangling.
TEqPaletteButton::TEqPaletteButton(TComponent* owner, const EqPaletteItem& item, bool boldSymbols)
    : TToolButtonBase(owner), item_(item), boldSymbols_(boldSymbols) {}

// False for a captioned entry and for a plain symbol, the two kinds `DrawCaption` can show as
// text.
bool TEqPaletteButton::HasImage() const { return item_.caption == nullptr && !IsCharacterButton(item_); }

namespace {

// An empty place of a pictured item, where the user's text goes; under a
// mark it is wider, so that a mark with two heads shows them apart.
constexpr char16_t kSlotMark[] = u"\u25A1";
constexpr char16_t kMarkedSlotMark[] = u"\u25A1\u25A1";

std::unique_ptr<TSimpleExpr> SlotMark() {
  auto mark = std::make_unique<TSimpleExpr>();
  mark->SetText(kSlotMark);
  return mark;
}

// An empty text counts as blank too, because the search then also finds no character other than a
// space.
bool IsBlank(const TSimpleExpr& text) {
  return std::u16string_view(text.GetText()).find_first_not_of(u' ') == std::u16string_view::npos;
}

// The body of a mark over a sub-row.
bool IsMarkedRow(const TEquation& row) {
  // A row without an owner gives a null pointer here; the cast passes it on as null and the test
  // stops before `GetRow`. Only row 0 counts, so other rows of a mark get the ordinary square.
  const TEquationItem* owner = row.Owner();
  return dynamic_cast<const TLabelledMark*>(owner) != nullptr && owner->GetRow(0) == &row;
}

// Marks every place the user fills: the texts a command leaves blank for
// the edit box, and rows it leaves empty.
void MarkSlots(TEquation& row) {
  // A row with no items has no blank text to replace, so it gets a square of its own.
  if (row.GetCount() == 0) row.Add(SlotMark());
  for (int i = 0; i < row.GetCount(); ++i) {
    TEquationItem& item = *row.GetItem(i);
    // Text that already holds something is kept, so letters or signs the command supplies still
    // show in the picture.
    if (auto* text = dynamic_cast<TSimpleExpr*>(&item); text != nullptr && IsBlank(*text))
      text->SetText(IsMarkedRow(row) ? kMarkedSlotMark : kSlotMark);
    // Goes down into nested rows, such as those of an item inside another item's row; items
    // without rows end the recursion.
    for (int r = 0; r < item.GetRowCount(); ++r) MarkSlots(*item.GetRow(r));
  }
}
// A script stands after the text it raises or lowers.
// The smallest rectangle holding every pixel that is not white.
RECT InkBounds(const std::uint32_t* pixels, int width, int height) {
  // Starts inside out, so the first inked pixel sets all four sides. A single pixel at (4, 6)
  // gives {4, 6, 5, 7}, one pixel wide and high. With no ink the sides stay reversed and the width
  // and height come out negative or zero, which `DrawInk` tests for.
  RECT ink{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The top byte of a 32-bit pixel carries no colour, so it is masked off before the
      // comparison with white.
      if ((pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFFu) == 0xFFFFFFu) continue;
      ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
             std::max<LONG>(ink.bottom, y + 1)};
    }
  }
  return ink;
}

// These items need something in front of them to attach to; `DrawImage` adds a square before them
// for that.
bool IsScript(const TEquationItem& item) {
  return dynamic_cast<const TSimpleSuper*>(&item) != nullptr ||
         dynamic_cast<const TSimpleSub*>(&item) != nullptr;
}

}  // namespace

// Builds the item afresh for every drawing and discards it with the local row, so nothing inserted
// in the user's equation is touched.
void TEqPaletteButton::DrawImage(TCanvas& canvas, int offset) {
  TEquation row;
  InsertedItem made = MakeInsertItem(item_.command, {item_.a, item_.p1, item_.p2}, row);
  // Without an item there is nothing to measure or draw, and the button's face stays as it is.
  if (made.item == nullptr) return;
  if (IsScript(*made.item)) row.Add(SlotMark());
  row.Add(std::move(made.item));
  row.SetFontID(DefaultFontRecord());
  row.SetCanvas(canvas.Handle());
  // Comes after the item is in the row, so its nested rows are reached, and before the fitting
  // below, because the squares add to the width and height being measured.
  MarkSlots(row);
  // `offset` moves both edges alike, so the room keeps its size: a button 30 wide leaves 3 to 27
  // at offset 0 and 4 to 28 at offset 1, 24 pixels each time.
  const RECT room{kPictureMargin + offset, kPictureMargin + offset, Width() - kPictureMargin + offset,
                  Height() - kPictureMargin + offset};
  // The largest readable size at which the item fits; one wider than that
  // even at the smallest size is shrunk.
  int size = kLargestPictureSize;
  // Tests 12, 11, 10, 9 and 8 in turn, laying the row out again at each size before reading its
  // measures, and stops at the first that fits both ways.
  for (; size > kSmallestPictureSize; --size) {
    row.SetFontSize(size);
    row.Invalidate();
    row.SetBasePoint(0, 0);
    if (row.GetWidth() <= room.right - room.left && row.GetHeight() <= room.bottom - room.top) break;
  }
  // Needed when no size fitted: the loop then ends with `size` at 7 while the row still has 8.
  row.SetFontSize(size);
  DrawInk(canvas, row, room);
}

void TEqPaletteButton::DrawInk(TCanvas& canvas, TEquation& row, const RECT& room) {
  // Drawn on white with room all round, as some items draw beyond their
  // region; then the inked part is put on the button.
  row.Invalidate();
  row.SetBasePoint(0, 0);
  // The margin grows with the row, as overhanging parts do. A row of 40 by 20 gets a margin of 23
  // on each side and a bitmap of 86 by 66.
  const int pad = row.GetHeight() + kPictureMargin;
  const int w = row.GetWidth() + 2 * pad, h = row.GetHeight() + 2 * pad;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // A negative height makes the bitmap top-down, so the first pixel row in memory is the top one,
  // as `InkBounds` expects.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = canvas.Handle();
  // The order of these locals matters: they are destroyed in reverse, so the bitmap is deselected
  // before it is deleted, and the memory context goes last.
  const TMemoryDC memoryDc(screen);
  const HDC memory = memoryDc.get();
  const TOwnedBitmap bitmap(CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, 0, 0));
  // Leaves before the row is switched to the memory context, so there is nothing to put back.
  if (bitmap.get() == 0 || bits == nullptr) return;
  const TSelection selected(memory, bitmap.get());
  const RECT all{0, 0, w, h};
  FillRect(memory, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  row.SetCanvas(memory);
  row.Invalidate();
  // The base point lies `GetAboveHeight` below the row's top, so this places the top at `pad` and
  // leaves the margin free above it.
  row.SetBasePoint(pad, pad + row.GetAboveHeight());
  row.Paint();
  const RECT ink = InkBounds(static_cast<const std::uint32_t*>(bits), w, h);
  const int inkW = ink.right - ink.left, inkH = ink.bottom - ink.top;
  const int roomW = room.right - room.left, roomH = room.bottom - room.top;
  if (inkW > 0 && inkH > 0) {
    // In proportion; the ink darkens the button's face beneath it.
    const double scale = std::min({1.0, double(roomW) / inkW, double(roomH) / inkH});
    // Ink of 48 by 20 in a room of 24 by 24 gets scale 0.5 and becomes 24 by 10, set 7 pixels down
    // to centre it. The lower limit of 1 keeps a thin line, such as one of height 1 at that scale,
    // from rounding to nothing.
    const int dw = std::max(1, int(inkW * scale)), dh = std::max(1, int(inkH * scale));
    const int oldMode = SetStretchBltMode(screen, HALFTONE);
    // SRCAND leaves the destination unchanged wherever the source is white, so the bitmap's
    // background does not show as a white box.
    StretchBlt(screen, room.left + (roomW - dw) / 2, room.top + (roomH - dh) / 2, dw, dh, memory, ink.left,
               ink.top, inkW, inkH, SRCAND);
    SetStretchBltMode(screen, oldMode);
  }
  // The memory context ends with this function while the row belongs to the caller, so the row
  // must not keep that handle.
  row.SetCanvas(screen);
}

// Changes the canvas font and leaves it changed. Symbols start from size 11, captions from
// whatever size the canvas arrives with.
void TEqPaletteButton::DrawCaption(TCanvas& canvas, RECT rect) {
  std::u16string text = item_.caption != nullptr ? item_.caption : u"";
  if (IsCharacterButton(item_)) {
    canvas.Font()->SetName("Symbol");
    canvas.Font()->SetSize(11);
    canvas.Font()->SetStyle(boldSymbols_ ? TFontStyles{fsBold} : TFontStyles{});
    text = std::u16string(1, char16_t(0xF000 + item_.p1));
  }
  // A caption wider than the button takes a smaller size.
  const int room = Width() - 2 * kPictureMargin;
  // Measures with the font current at the moment of the call, so each call in the loop below sees
  // the size just set.
  auto width = [&canvas, &text] {
    SIZE extent{};
    GetTextExtentPoint32W(canvas.Handle(), reinterpret_cast<const WCHAR*>(text.c_str()), int(text.size()),
                          &extent);
    return int(extent.cx);
  };
  // Stops at size 5 even if the text is still too wide. A symbol starting at 11 can thus lose at
  // most six sizes.
  while (canvas.Font()->Size() > kSmallestCaptionSize && width() > room)
    canvas.Font()->SetSize(canvas.Font()->Size() - 1);
  SetBkMode(canvas.Handle(), TRANSPARENT);
  SetTextColor(canvas.Handle(), ColorToRGB(canvas.Font()->Color()));
  DrawTextW(canvas.Handle(), reinterpret_cast<const WCHAR*>(text.c_str()), -1, &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace vxeq
