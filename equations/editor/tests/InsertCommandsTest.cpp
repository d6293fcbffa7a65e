// Every insert command: the item it makes with its stored fields, the
// placeholders of its rows, and where the edit box and the caret go.
#include "equations/editor/InsertCommands.h"

#include <gtest/gtest.h>

#include <string>

#include "equations/forms/EqByteForms.h"
#include "equations/forms/EqTextForm.h"
#include "equations/items/OperatorItems.h"

namespace vxeq {
namespace {

// The stored fields of an item, in their stored order.
class FieldList final : public EqFieldVisitor {
 public:
  // std::to_string takes the byte as a number, so a field of 91 adds "91" and not the character
  // with that code.
  void Byte(std::uint8_t& value) override { Add(std::to_string(value)); }
  void Int(std::int32_t& value) override { Add(std::to_string(value)); }
  // Text content is left out of the field list because Describe appends it itself, in quotes,
  // after the closing parenthesis.
  void Text(char16_t*) override {}
  std::string fields;

 private:
  // A space goes before each value but the first, so the fields 242, 0, 0, 0 read "242 0 0 0".
  void Add(const std::string& value) { fields += (fields.empty() ? "" : " ") + value; }
};

// Shortens the placeholder text to "#" to keep the expected strings readable. Other text is cut to
// one char per UTF-16 unit, which keeps ASCII such as "CD" intact but would not keep wider
// characters.
std::string Narrow(const char16_t* text) {
  const std::u16string wide(text);
  return wide == kNewTextContent ? "#" : std::string(wide.begin(), wide.end());
}

// "Kind(fields)[row|row]" with each row's items joined by commas; a plain
// text item is its text in quotes, the new text "#".
std::string Describe(TEquationItem& item) {
  // The exact class name is compared, so only a plain text item takes this short form. Classes
  // derived from TSimpleExpr go on below and show their class and fields too, as in
  // "TSimpleVector(2)'#'".
  if (std::string(item.ClassName()) == "TSimpleExpr")
    return "'" + Narrow(static_cast<TSimpleExpr&>(item).GetText()) + "'";
  FieldList fields;
  item.VisitFields(fields);
  std::string text = std::string(item.ClassName()) + "(" + fields.fields + ")";
  // The cast also matches derived text items, whose text follows the fields. For other items it
  // gives null and nothing is added.
  if (auto* simple = dynamic_cast<TSimpleExpr*>(&item)) text += "'" + Narrow(simple->GetText()) + "'";
  if (item.GetRowCount() == 0) return text;
  text += "[";
  // The bar is written between rows even when a row is empty, so the row count stays visible:
  // "TSquareRoot(0)['#'|]" has two rows, the second without items. Items that have rows of their
  // own are described by recursion, to any depth.
  for (int r = 0; r < item.GetRowCount(); ++r) {
    if (r > 0) text += "|";
    for (int i = 0; i < item.GetRow(r)->GetCount(); ++i)
      text += (i > 0 ? "," : "") + Describe(*item.GetRow(r)->GetItem(i));
  }
  return text + "]";
}

// Where the edit box and caret went: "item" for the item itself, "row N"
// for a row of it, "-" for none.
std::string WhereOf(const InsertedItem& made, const TEquationItem* text) {
  // The null test must come first: commands that open no edit box have no text to look for, and
  // the later steps compare pointers only.
  if (text == nullptr) return "-";
  if (text == made.item.get()) return "item";
  for (int r = 0; r < made.item->GetRowCount(); ++r) {
    const TEquation* row = made.item->GetRow(r);
    for (int i = 0; i < row->GetCount(); ++i) {
      const TEquationItem* inner = row->GetItem(i);
      if (inner == text) return "row " + std::to_string(r);
      // One level deeper, the answer is three numbers: the row of the new item, the index of the
      // inner item in it, and the row of that inner item. "row 0.0.0" for command 40 is the first
      // row of the first vector in the first row of the TAngleVecto.
      for (int s = 0; s < inner->GetRowCount(); ++s) {
        const TEquation* sub = inner->GetRow(s);
        for (int j = 0; j < sub->GetCount(); ++j) {
          if (sub->GetItem(j) == text)
            return "row " + std::to_string(r) + "." + std::to_string(i) + "." + std::to_string(s);
        }
      }
    }
  }
  // Reached when the text lies deeper than the two levels searched or outside the new item; no
  // case expects it, so it shows up as a mismatch.
  return "elsewhere";
}

TEST(InsertCommands, EachCommandMakesItsItemWithItsPlaceholders) {
  struct Case {
    int command, a, p1, p2;
    const char* item;
    const char* editBox;
  };
  // Each line gives the command, its arguments a, p1 and p2, the expected Describe string and the
  // expected WhereOf string. An empty item string means that the command makes no item with those
  // arguments: command 31 makes none for a = 0 but a TAngleVecto for a = 1.
  const Case cases[] = {
      {1, 0, 0, 0, "'#'", "item"},
      {2, 0, 0, 0, "TFraction()['#'|'2']", "row 0"},
      {3, 0, 0, 0, "TSquareRoot(0)['#'|]", "row 0"},
      {3, 1, 0, 0, "TSquareRoot(1)['#'|'3']", "row 0"},
      {4, 0, 0, 0, "TIntegral(242 0 0 0)['#'||]", "row 0"},
      {4, 1, 0, 0, "TIntegral(242 1 1 1)['#'|'b'|'a']", "row 0"},
      {5, 1, 0, 0, "T3SubOtherwise(229 1 0)['#'|'2'|'1']", "row 0"},
      {6, 0, 1, 0, "T3SubOtherwise(213 0 1)['#'|'2'|'1']", "row 0"},
      {7, 1, 1, 0, "T3SubOtherwise(200 1 1)['#'|'2'|'1']", "row 0"},
      {23, 0, 0, 0, "T3SubOtherwise(199 0 0)['#'|'2'|'1']", "row 0"},
      {8, 0, 0, 0, "TSimpleSuper()['#']", "row 0"},
      {9, 0, 0, 0, "TSimpleSub()['#']", "row 0"},
      {10, 0, 163, 0, "TSpecialChar(163 0 0)", "-"},
      {11, 2, 1, 0, "TFence(2 0 1)['#'|'a'|'b']", "row 0"},
      {12, 1, 0, 0, "TAbsolute(1 0 1)['#'|'b'|'a']", "row 0"},
      {12, 0, 1, 2, "TAbsolute(0 1 2)['#'|'b'|'a']", "row 0"},
      {13, 2, 0, 0, "TSimpleVector(2)'#'", "item"},
      {14, 125, 1, 0, "TEquationSystem(125 1)['#'|'b']", "row 0"},
      {15, 2, 0, 0, "TArrayEquation(91 93 2)['#','b'|'c','d']", "row 0"},
      {16, 0, 0, 0, "TDeterminant()['#','b'|'c','d']", "row 0"},
      {17, 0, 0, 0, "TFractionEx()['#'|'1'|'2']", "row 0"},
      {18, 0, 0, 0, "", "-"},
      {19, 0, 0, 0, "TSimpleAngle()'#'", "item"},
      {20, 1, 0, 0, "TSimpleArc(1)'#'", "item"},
      {21, 0, 0, 0, "TSimpleValue(1)'#'", "item"},
      {21, 12, 0, 0, "TSimpleValue(10)'#'", "item"},
      {22, 0, 0, 0, "TEquationOr()['#'|'b']", "row 0"},
      {24, 0, 2, 0, "TArrow(0 2)['#'|]", "-"},
      {24, 1, 1, 0, "TArrow(1 1)['#'|]", "row 0"},
      {24, 2, 1, 0, "TArrow(2 1)['#'|'#']", "row 1"},
      {24, 3, 1, 0, "TArrow(3 1)['#'|'pt']", "row 0"},
      {25, 3, 0, 0, "TSpecialArrow(3)", "-"},
      {26, 2, 1, 0, "TMultiIntegral(0 0 2)['#'|'D'|]", "row 0"},
      {26, 3, 0, 1, "TMultiIntegral(0 0 3)['#'||'D']", "row 0"},
      {27, 1, 1, 0, "TRightIntegral(1 1)['#'|'b'|'a']", "row 0"},
      {27, 0, 1, 0, "TRightIntegral(0 1)['#'||'a']", "row 0"},
      {28, 0, 0, 0, "TLim()['#'|'x ',TSpecialChar(174 0 0),' a']", "row 0"},
      {29, 5, 0, 0, "TCos(5)['x']", "-"},
      {30, 2, 1, 0, "TLog(2 1)['#'|'a']", "row 0"},
      {31, 0, 0, 0, "", "-"},
      {31, 1, 0, 0, "TAngleVecto()[TSimpleVector(1)'#',TSpecialChar(32 0 0),TSimpleVector(1)'CD']", "row 0"},
      {34, 2, 0, 0, "TArcVecto()['#',TSpecialChar(32 0 0),'CD']", "row 0"},
      {34, 3, 0, 0, "TArcVecto()[TSimpleValue(1)'#',TSpecialChar(32 0 0),TSimpleValue(1)'CD']", "row 0"},
      {40, 1, 0, 0,
       "TAngleVecto()[TSimpleVectorEx(1 0)['#'|],TSpecialChar(32 0 0),TSimpleVectorEx(1 0)['CD'|]]",
       "row 0.0.0"},
      {41, 3, 0, 0, "TArcVecto()[TSimpleValueEx(1 0)['#'|],TSpecialChar(32 0 0),TSimpleValueEx(1 0)['CD'|]]",
       "row 0.0.0"},
      {32, 1, 0, 0, "TIntegralEx(242 1 1 1 1)['#'|'b'|'a']", "row 0"},
      {33, 0, 0, 0, "TIntegralEx(242 0 0 0 1)[TIntegralEx(242 0 0 0 0)['#'||]||]", "row 0.0.0"},
      {35, 1, 0, 2, "TMinMax(1 0 2)['#'|'b'|'a']", "row 0"},
      {36, 3, 0, 0, "TBracketHor(3)['#'|'n']", "row 0"},
      {37, 2, 0, 0, "TSign(2)", "-"},
      {38, 0, 1, 0, "TSimpleValueEx(1 1)['#'|'2']", "row 0"},
      {38, 2, 0, 0, "TSimpleValueEx(2 0)['#'|]", "row 0"},
      {39, 5, 1, 0, "TSimpleVectorEx(3 1)['#'|'2']", "row 0"},
      {42, 1, 74, 0, "TSpecialCharEx(74 0 0)", "-"},
      {43, 0, 0, 0, "", "-"},
  };
  // No made item is added to this row, so each case is built for the same empty row, which belongs
  // to no other item.
  TEquation current;
  for (const Case& c : cases) {
    const InsertedItem made = MakeInsertItem(c.command, {c.a, c.p1, c.p2}, current);
    SCOPED_TRACE(c.command);
    // Has to leave the loop body here, since Describe and WhereOf both dereference the item. A
    // command that unexpectedly makes nothing fails on the comparison with its non-empty string.
    if (made.item == nullptr) {
      EXPECT_STREQ(c.item, "");
      continue;
    }
    EXPECT_EQ(Describe(*made.item), c.item);
    EXPECT_EQ(WhereOf(made, made.editText), c.editBox);
  }
}

// An inserted integral, with limits or without, reads back from every form
// as it was made: its limit flags follow its limit count.
TEST(InsertCommands, IntegralsSaveAsTheyShow) {
  for (const int command : {4, 32, 33}) {
    for (const int a : {0, 1}) {
      TEquation current;
      TEquation row;
      // The row takes the item over from the temporary result, so that the whole row can be
      // written out.
      row.AppendRead(MakeInsertItem(command, {a, 0, 0}, current).item);
      // Taken before anything is saved, this is what all three copies are held against. It
      // includes nested items, so for command 33 the inner integral's fields are compared as well.
      const std::string made = Describe(*row.GetItem(0));
      SCOPED_TRACE(made);
      TEquation fromFile;
      ASSERT_TRUE(LoadFromFileBytes(fromFile, EquationFileBytes(row)));
      TEquation fromBuffer;
      ASSERT_TRUE(LoadFromBuffer(fromBuffer, SaveToBuffer(row)));
      std::string text;
      int pos = 1;
      ExportTo(row, text, pos);
      TEquation fromText;
      // The position is set back to 1 within the call, so reading starts where writing did,
      // whatever value the export left in it.
      ASSERT_TRUE(ImportFrom(fromText, text, pos = 1));
      for (const TEquation* back : {&fromFile, &fromBuffer, &fromText})
        EXPECT_EQ(Describe(*back->GetItem(0)), made);
    }
  }
}

TEST(InsertCommands, TheCaretGoesIntoTheRowOfTheEditedText) {
  TEquation current;
  struct Case {
    int command, a;
    int caretRow;  // of the new item; -1: the caret's row stays
  };
  // The caret's row and the edit box are separate results: command 24 with a = 2 sends the caret
  // to row 1, while command 1 is itself the edited text and has no row to enter, so the caret's
  // row stays null.
  for (const Case& c :
       {Case{1, 0, -1}, Case{2, 0, 0}, Case{24, 2, 1}, Case{24, 0, -1}, Case{29, 1, 0}, Case{10, 0, -1}}) {
    const InsertedItem made = MakeInsertItem(c.command, {c.a, 0, 0}, current);
    // The row is fetched only when one is expected, so items without rows are not asked for one.
    // The pointers are compared, so it must be that very row and not one with equal content.
    EXPECT_EQ(made.caretRow, c.caretRow < 0 ? nullptr : made.item->GetRow(c.caretRow)) << c.command;
  }
}

// The result of command 32 depends on the item that owns the row passed in, so the integrals are
// put inside each other step by step, each one added before the next is made for its first row.
TEST(InsertCommands, ExtendedIntegralsChainInsideEachOther) {
  TEquation top;
  InsertedItem outer = MakeInsertItem(32, {}, top);
  auto& outerItem = static_cast<TIntegralEx&>(*outer.item);
  EXPECT_EQ(outerItem.AutoHeight, 1);
  EXPECT_EQ(outer.appendTo, nullptr);
  // outerItem is used after this move, so it refers to the item itself and not to the pointer that
  // is emptied here.
  top.Add(std::move(outer.item));
  // Inside an integral that sizes itself, a new one takes its height.
  InsertedItem inner = MakeInsertItem(32, {}, *outerItem.GetRow(0));
  EXPECT_EQ(static_cast<TIntegralEx&>(*inner.item).AutoHeight, 0);
  EXPECT_EQ(inner.appendTo, nullptr);
  // The row already holds its placeholder text at index 0, so the inner integral lands at index 1,
  // where it is fetched next.
  outerItem.GetRow(0)->Add(std::move(inner.item));
  // Inside one that does not, the new one follows it on its row.
  auto& innerItem = static_cast<TIntegralEx&>(*outerItem.GetRow(0)->GetItem(1));
  const InsertedItem third = MakeInsertItem(32, {}, *innerItem.GetRow(0));
  // The third is made for the inner integral's row, yet it is directed to the row that holds the
  // inner one, making the two neighbours instead of nesting a third level.
  EXPECT_EQ(third.appendTo, outerItem.GetRow(0));
}

}  // namespace
}  // namespace vxeq
