/*
 * Checks the size, region and drawn pixels of the items that show a single symbol: special
 * characters, signs and arrows. AddItem puts an item in a row and has it laid out, after which its
 * height and region can be read. Drawing is checked in two ways: against the same glyph drawn
 * directly on a second canvas, and by measuring the stroke in columns of pixels. The expected
 * numbers hold for the test face at 96 dpi.
 */
#include <gtest/gtest.h>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/SymbolItems.h"
#include "platform/text/FaceCodeTables.h"
#include "testsupport/equations/EqTestCanvas.h"

namespace vxeq {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace symbol_items {

template <typename Item>
Item* AddItem(TEquation& row, std::unique_ptr<Item> item) {
  Item* held = item.get();
  row.Add(std::move(item));
  // The base point does not change; setting it again is what lays the row out with the new item in
  // it.
  row.SetBasePoint(row.BaseX, row.BaseY);
  return held;
}

TEST(SymbolItems, SpecialCharFollowsTheSizeOnlyWhenNotFixed) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 10, 0, 50);
  TSpecialChar* loose = AddItem(*row, std::make_unique<TSpecialChar>());
  loose->SetFixed(false);
  // 10 points at 96 dpi are 13.3 pixels, and 20 points further down are 26.7, hence 27. The minus
  // sign follows the GDI convention for a font height that measures the characters rather than the
  // whole cell.
  EXPECT_EQ(loose->Height, -13);
  TSpecialChar* fixed = AddItem(*row, std::make_unique<TSpecialChar>());
  fixed->SetCustomHeight(30);
  EXPECT_EQ(fixed->Height, -30);
  const int fixedHeight = fixed->GetHeight();
  row->SetFontSize(20);
  // A new font size reaches the items only with the next layout, so this has to come before the
  // heights are read again.
  row->Invalidate();
  EXPECT_EQ(loose->Height, -27);
  EXPECT_EQ(fixed->Height, -30);
  EXPECT_EQ(fixed->GetHeight(), fixedHeight);
  EXPECT_GT(loose->GetHeight(), 27);
  EXPECT_STREQ(loose->GetFace(), "Symbol");
}

struct FaceCase {
  const char* face;
  std::uint8_t code;
  FaceCodes codes;
};

// One face for each code table, and Arial for a face that has none.
const FaceCase kFaces[] = {
    {"Symbol", 0x53, FaceCodes::kSymbol},
    {"Wingdings", 0x4A, FaceCodes::kWingdings},
    {"Monotype Sorts", 0x48, FaceCodes::kDingbats},
    {"Arial", 0x41, FaceCodes::kNone},
};

// The item draws the very glyph its face's table names for the code.
TEST(SymbolItems, SpecialCharDrawsTheCharacterItsFaceNames) {
  for (const FaceCase& c : kFaces) {
    EqCanvas drawn(120, 120);
    auto row = MakeRow(drawn.dc(), 40, 10, 60);
    auto item = std::make_unique<TSpecialChar>();
    item->SetFace(c.face);
    item->SetFixed(false);
    item->CharCode = c.code;
    TSpecialChar* held = AddItem(*row, std::move(item));
    row->Paint();
    // Two blank canvases would also match, so the item must first be shown to have drawn
    // something.
    EXPECT_GT(drawn.Ink(), 20) << c.face;

    EqCanvas expected(120, 120);
    // The height and region come from the item itself, so only the choice of glyph and the way it
    // is drawn can make a difference.
    const TOwnedFont font = CreateEqFontEx(expected.dc(), c.face, held->Height, false, false, false, false);
    const char32_t character = FaceCodeToUnicode(c.codes, c.code);
    std::u16string text;
    // A char16_t holds no more than 0xFFFF, so a higher character becomes a surrogate pair:
    // 0x1F60A less 0x10000 is 0xF60A, which splits into 0xD83D and 0xDE0A.
    if (character > 0xFFFF) {
      text += char16_t(0xD800 + ((character - 0x10000) >> 10));
      text += char16_t(0xDC00 + ((character - 0x10000) & 0x3FF));
    } else {
      text += char16_t(character);
    }
    SetBkMode(expected.dc(), TRANSPARENT);
    DrawTextInRectW(expected.dc(), text.c_str(), held->Region, font.get(),
                    DT_CENTER | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
    int differing = 0;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 120; ++x) differing += drawn.At(x, y) != expected.At(x, y);
    }
    EXPECT_EQ(differing, 0) << c.face;
  }
}

TEST(SymbolItems, SignTypeThreeIsAWave) {
  struct Case {
    int size;
    int width, pen;
  };
  // "m" of the test face is 10 pixels at 15 points, 18 at 27.
  const Case cases[] = {{15, 12, 1}, {27, 18, 2}, {3, 6, 1}};
  // The wave need not be exactly as wide as the "m": 10 pixels become 12, while 18 stay 18.
  for (const Case& c : cases) {
    EqCanvas canvas(100, 100);
    auto row = MakeRow(canvas.dc(), c.size, 10, 50);
    auto sign = std::make_unique<TSign>();
    sign->SignType = 3;
    sign->SetTextColor(kMarkColor);
    TSign* held = AddItem(*row, std::move(sign));
    EXPECT_EQ(held->GetWidth(), c.width) << c.size;
    row->Paint();
    // A sloping stroke fills more of a column than the pen's width, so the shortest run gives the
    // pen. If nothing is drawn the value stays at 100 and the check fails.
    int thinnest = 100;
    for (int x = held->Region.left + 1; x < held->Region.right - 1; ++x) {
      const int run = canvas.ColumnRun(x, 0, 100, kMarkPixel);
      if (run > 0) thinnest = std::min(thinnest, run);
    }
    EXPECT_EQ(thinnest, c.pen) << c.size;
  }
}

TEST(SymbolItems, SignRegions) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 15, 10, 50);
  // The 20-pixel test face: ascent 16, ":" and "H" 10 wide.
  const struct {
    // Left and right count from the item's base point, top and bottom are canvas positions with
    // the base line at 50. The box is 16 high, the ascent, with 11 above the line and 5 below.
    std::uint8_t type;
    RECT region;
  } cases[] = {{0, {0, 50 - 11, 10, 50 + 5}}, {1, {0, 50 - 11, 10, 50 + 5}}, {9, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    auto sign = std::make_unique<TSign>();
    sign->SignType = c.type;
    TSign* held = AddItem(*row, std::move(sign));
    const int x = held->BaseX;
    // A type past the last known sign takes no width, and its region is not checked further.
    if (c.type > 3) {
      EXPECT_EQ(held->GetWidth(), 0);
      continue;
    }
    EXPECT_EQ(held->Region.left, x + c.region.left) << int(c.type);
    EXPECT_EQ(held->Region.top, c.region.top) << int(c.type);
    EXPECT_EQ(held->Region.right, x + c.region.right) << int(c.type);
    EXPECT_EQ(held->Region.bottom, c.region.bottom) << int(c.type);
  }
  auto plusMinus = std::make_unique<TSign>();
  plusMinus->SignType = 2;
  TSign* held = AddItem(*row, std::move(plusMinus));
  EXPECT_GT(held->GetHeight(), 0);
  // The region reaches further above the base line than below it.
  EXPECT_LT(held->Region.top, held->BaseY - held->GetBelowHeight()) << "the minus raises the top";
}

TEST(SymbolItems, SpecialArrowIsTwoThirdsOfTheAscent) {
  EqCanvas canvas(1, 1);
  auto row = MakeRow(canvas.dc(), 15, 10, 50);
  TSpecialArrow* arrow = AddItem(*row, std::make_unique<TSpecialArrow>());
  // Two thirds of the ascent of 16 are 10.7, rounded to 11.
  EXPECT_EQ(arrow->GetAboveHeight(), 11);
  EXPECT_EQ(arrow->GetWidth(), 15);
}

}  // namespace symbol_items
}  // namespace
}  // namespace vxeq
