/*
 * Builds the item for an insert command and reports where editing goes on. MakeInsertItem looks
 * the number up in a table of small functions and hands the one it finds a Context holding the
 * arguments, the caret's row and the result. The function makes the item, sets its flags and fills
 * its rows through RowFiller, which records the first new text and its row as the place to edit.
 * The item is not put into the equation here: the caller does that, and follows editText, caretRow
 * and appendTo.
 */
#include "equations/editor/InsertCommands.h"

#include <algorithm>
#include <map>

#include "equations/items/FenceItems.h"
#include "equations/items/FractionItems.h"
#include "equations/items/FunctionItems.h"
#include "equations/items/GroupMarkItems.h"
#include "equations/items/LabelledMarkItems.h"
#include "equations/items/OperatorItems.h"
#include "equations/items/Polynomials.h"
#include "equations/items/ScriptItems.h"
#include "equations/items/SquareRoot.h"
#include "equations/items/SymbolItems.h"
#include "equations/items/TextItems.h"

namespace vxeq {

namespace {

// Fills the rows of a new item and notes the first new text item.
class RowFiller final {
 public:
  // Holds a reference, so the result must outlive the filler; both live only for one
  // MakeInsertItem call.
  explicit RowFiller(InsertedItem& result) : result_(result) {}

  // A new text item at the end of the row; the first one gets the edit box.
  template <class Text = TSimpleExpr>
  Text* New(TEquation& row) {
    auto text = std::make_unique<Text>();
    text->SetText(kNewTextContent);
    Text* made = text.get();
    row.Add(std::move(text));
    // The first call wins while editText is set. LabelledBody relies on this: it clears editText
    // so that its next New takes over both the box and the caret row.
    if (result_.editText == nullptr) {
      result_.editText = made;
      result_.caretRow = &row;
    }
    return made;
  }
  // Adds a placeholder text and leaves editText and caretRow alone, so an item filled with Fixed
  // alone opens no edit box.
  template <class Text = TSimpleExpr>
  Text* Fixed(TEquation& row, const char16_t* content) {
    auto text = std::make_unique<Text>();
    text->SetText(content);
    Text* made = text.get();
    row.Add(std::move(text));
    return made;
  }
  void Symbol(TEquation& row, std::uint8_t code) {
    auto symbol = std::make_unique<TSpecialChar>();
    symbol->SetFixed(false);
    symbol->SetCharCode(code);
    row.Add(std::move(symbol));
  }

 private:
  InsertedItem& result_;
};

// What one command function works with. `fill` writes to the same InsertedItem as `result`, so
// both see one state.
struct Context {
  const InsertArgs& args;
  const TEquation& current;
  InsertedItem& result;
  RowFiller fill;
};

// Stores the new item in the result before its rows are filled. The returned reference stays good
// because only the owning pointer moves, not the object. A second call would destroy the first
// item, so a command calls this once and creates nested items itself.
template <class T>
T& Make(Context& c) {
  auto item = std::make_unique<T>();
  T& made = *item;
  c.result.item = std::move(item);
  return made;
}

// Turns every non-zero value into 1. A plain cast to a byte would keep the low eight bits and make
// 256 a 0.
std::uint8_t Flag(int value) { return value != 0 ? 1 : 0; }

// Commands whose item is itself the text the edit box opens on.
template <class T>
T& SelfText(Context& c) {
  // caretRow stays null here: the item has no inner row to enter, so the caret remains in the row
  // that receives the item.
  T& item = Make<T>(c);
  item.SetText(kNewTextContent);
  c.result.editText = &item;
  return item;
}

template <class T>
void SpecialChar(Context& c) {
  // A chooses the font face, with 0 leaving the item's own face and values outside 0 to 2 giving
  // Arial. P1 is the character code, cut to its low eight bits: 288 becomes 32.
  T& item = Make<T>(c);
  item.SetFixed(false);
  switch (c.args.a) {
    case 0:
      break;
    case 1:
      item.SetFace("Wingdings");
      break;
    case 2:
      item.SetFace("Monotype Sorts");
      break;
    default:
      item.SetFace("Arial");
  }
  item.SetCharCode(std::uint8_t(c.args.p1));
}

// A new text as the body (row 0) and two fixed texts in rows 1 and 2.
void BodyAndTwoRows(Context& c, TEquationItem& item, const char16_t* row1, const char16_t* row2) {
  // The item must already have rows 0 to 2, since each row pointer is dereferenced unchecked.
  c.fill.New(*item.GetRow(0));
  c.fill.Fixed(*item.GetRow(1), row1);
  c.fill.Fixed(*item.GetRow(2), row2);
}

// Items with an upper limit by A and a lower one by P1.
template <class T>
T& WithLimits(Context& c) {
  // Sets the two flags only. The callers fill both limit rows whatever the flags say, so the texts
  // are there even for a limit whose flag is 0.
  T& item = Make<T>(c);
  item.HasUpper = Flag(c.args.a);
  item.HasLower = Flag(c.args.p1);
  return item;
}

// A mark over a new text, with the label "2" when P1 is set.
template <class T>
T& LabelledText(Context& c) {
  T& item = Make<T>(c);
  item.HasLabel = Flag(c.args.p1);
  c.fill.New(*item.GetRow(0));
  if (c.args.p1 != 0) c.fill.Fixed(*item.GetRow(1), u"2");
  return item;
}

void Operator(Context& c, std::uint8_t symbol) {
  auto& item = WithLimits<T3SubOtherwise>(c);
  item.SymbolCode = symbol;
  BodyAndTwoRows(c, item, u"2", u"1");
}

// A body row and a label row, whose label is edited (mode 2), fixed
// (mode 3) or left empty; mode 0 opens nothing.
void LabelledBody(Context& c, TEquationItem& item, int mode, const char16_t* label) {
  c.fill.New(*item.GetRow(0));
  if (mode == 2) {
    // The body text has already claimed the edit box. Clearing editText lets the next New claim it
    // for the label, and that call also moves caretRow to row 1.
    c.result.editText = nullptr;
    c.fill.New(*item.GetRow(1));
  }
  if (mode == 3) c.fill.Fixed(*item.GetRow(1), label);
  // With both pointers cleared the caret stays in the row that receives the item, although the
  // body still holds its new text.
  if (mode == 0) {
    c.result.editText = nullptr;
    c.result.caretRow = nullptr;
  }
}

// Two texts in each of two rows, of which only the first cell is a new text and gets the edit box.
void Cells(Context& c, TEquationItem& item) {
  c.fill.New(*item.GetRow(0));
  c.fill.Fixed(*item.GetRow(0), u"b");
  c.fill.Fixed(*item.GetRow(1), u"c");
  c.fill.Fixed(*item.GetRow(1), u"d");
}

void Stack(Context& c, TEquationItem& item) {
  c.fill.New(*item.GetRow(0));
  c.fill.Fixed(*item.GetRow(1), u"b");
}

void IntegralLimits(Context& c, TEquationItem& item) {
  // Callers derive the limit count from the same test on A, so the limit rows hold text just when
  // the count is not 0.
  if (c.args.a == 0) return;
  c.fill.Fixed(*item.GetRow(1), u"b");
  c.fill.Fixed(*item.GetRow(2), u"a");
}

// One text under a group mark; a null `content` makes the new text. The
// labelled kinds hold their text in their first row.
void AddGroupText(Context& c, TEquation& row, std::unique_ptr<TEquationItem> item, const char16_t* content) {
  // Kept because `item` is empty after the move, while the object itself lives on in the row.
  TEquationItem* made = item.get();
  row.Add(std::move(item));
  // Kinds derived from TSimpleExpr carry the text themselves, so the edit target is set by hand
  // here. Other kinds go through RowFiller, which makes the caret row their own first row and not
  // the group's row.
  if (auto* text = dynamic_cast<TSimpleExpr*>(made)) {
    text->SetText(content != nullptr ? content : kNewTextContent);
    if (content == nullptr) {
      c.result.editText = text;
      c.result.caretRow = &row;
    }
    return;
  }
  if (content == nullptr) {
    c.fill.New(*made->GetRow(0));
  } else {
    c.fill.Fixed(*made->GetRow(0), content);
  }
}

// A group mark over a text, a space and "CD", the texts of the kind A
// chooses (1 vectors, 2 plain, 3 values); nothing for another A.
template <class Mark, class Vector, class Value>
void GroupMark(Context& c) {
  const int a = c.args.a;
  // Checked before Make, so an A outside 1 to 3 leaves the result without an item and the caller
  // inserts nothing.
  if (a < 1 || a > 3) return;
  TEquation& row = *Make<Mark>(c).GetRow(0);
  // Called once for each of the two texts, so both are of the same kind but are separate objects.
  auto text = [a]() -> std::unique_ptr<TEquationItem> {
    if (a == 2) return std::make_unique<TSimpleExpr>();
    if (a == 1) {
      auto vector = std::make_unique<Vector>();
      vector->ArrowType = 1;
      return vector;
    }
    auto value = std::make_unique<Value>();
    value->BarCount = 1;
    return value;
  };
  AddGroupText(c, row, text(), nullptr);
  c.fill.Symbol(row, 32);
  AddGroupText(c, row, text(), u"CD");
}

// Adapts an integral to the place it is inserted. If the caret's row belongs to another
// TIntegralEx, the new one gets AutoHeight 0. If that owner has AutoHeight 0 too, the new one is
// appended to the row holding the owner. With B nested in A, inserting C from inside B therefore
// puts C beside B in A's row and not one level deeper.
void ExtendedIntegral(Context& c, TIntegralEx& item, const TEquation& current) {
  item.SetLimitCount(c.args.a != 0 ? 1 : 0);
  IntegralLimits(c, item);
  auto* outer = dynamic_cast<TIntegralEx*>(current.Owner());
  if (outer == nullptr) return;
  item.AutoHeight = 0;
  if (outer->AutoHeight == 0) c.result.appendTo = outer->OwnerRow();
}

using Build = void (*)(Context&);

// Command number and what it builds.
const std::map<int, Build>& Commands() {
  // Built once, on the first call. The lambdas capture nothing, which is what lets them convert to
  // the plain function pointer Build; whatever they need has to come through Context.
  static const std::map<int, Build> commands = {
      {1, [](Context& c) { SelfText<TSimpleExpr>(c); }},
      {2,
       [](Context& c) {
         auto& item = Make<TFraction>(c);
         c.fill.New(*item.GetRow(0));
         c.fill.Fixed(*item.GetRow(1), u"2");
       }},
      {3,
       [](Context& c) {
         auto& item = Make<TSquareRoot>(c);
         // Tests for a positive A and not merely a non-zero one, so -1 gives a root without an
         // index. The index row is filled under the same test.
         item.HasIndex = c.args.a > 0 ? 1 : 0;
         c.fill.New(*item.GetRow(0));
         if (c.args.a > 0) c.fill.Fixed(*item.GetRow(1), u"3");
       }},
      {4,
       [](Context& c) {
         auto& item = Make<TIntegral>(c);
         item.SetLimitCount(c.args.a != 0 ? 1 : 0);
         c.fill.New(*item.GetRow(0));
         IntegralLimits(c, item);
       }},
      {5, [](Context& c) { Operator(c, 0xE5); }},
      {6, [](Context& c) { Operator(c, 0xD5); }},
      {7, [](Context& c) { Operator(c, 0xC8); }},
      {23, [](Context& c) { Operator(c, 0xC7); }},
      {8, [](Context& c) { c.fill.New(*Make<TSimpleSuper>(c).GetRow(0)); }},
      {9, [](Context& c) { c.fill.New(*Make<TSimpleSub>(c).GetRow(0)); }},
      {10, [](Context& c) { SpecialChar<TSpecialChar>(c); }},
      {42, [](Context& c) { SpecialChar<TSpecialCharEx>(c); }},
      {11,
       [](Context& c) {
         auto& item = Make<TFence>(c);
         item.SetFenceType(std::uint8_t(c.args.a));
         // P1 is the lower limit and P2 the upper one here because A is taken by the fence type;
         // WithLimits reads A and P1 instead.
         item.HasLower = std::uint8_t(c.args.p1);
         item.HasUpper = std::uint8_t(c.args.p2);
         BodyAndTwoRows(c, item, u"a", u"b");
       }},
      {12,
       [](Context& c) {
         auto& item = WithLimits<TAbsolute>(c);
         // P2 of 0 means a single bar; other values are passed on as the count.
         item.BarCount = std::uint8_t(c.args.p2 == 0 ? 1 : c.args.p2);
         BodyAndTwoRows(c, item, u"b", u"a");
       }},
      {13, [](Context& c) { SelfText<TSimpleVector>(c).ArrowType = c.args.a; }},
      {14,
       [](Context& c) {
         auto& item = Make<TEquationSystem>(c);
         item.BraceCode = std::uint8_t(c.args.a);
         item.BraceOnRight = std::uint8_t(c.args.p1);
         Stack(c, item);
       }},
      {15,
       [](Context& c) {
         auto& item = Make<TArrayEquation>(c);
         item.SetBracketType(c.args.a);
         Cells(c, item);
       }},
      {16, [](Context& c) { Cells(c, Make<TDeterminant>(c)); }},
      {17, [](Context& c) { BodyAndTwoRows(c, Make<TFractionEx>(c), u"1", u"2"); }},
      {19, [](Context& c) { SelfText<TSimpleAngle>(c); }},
      {20, [](Context& c) { SelfText<TSimpleArc>(c).WithArrow = std::uint8_t(c.args.a); }},
      {21, [](Context& c) { SelfText<TSimpleValue>(c).BarCount = std::clamp(c.args.a, 1, 10); }},
      {22, [](Context& c) { Stack(c, Make<TEquationOr>(c)); }},
      {24,
       [](Context& c) {
         auto& item = Make<TArrow>(c);
         // A serves both as the item's label mode and as the mode of LabelledBody, so the stored
         // mode and the filled rows agree.
         item.LabelMode = c.args.a;
         item.ArrowType = c.args.p1;
         LabelledBody(c, item, c.args.a, u"pt");
       }},
      {36,
       [](Context& c) {
         auto& item = Make<TBracketHor>(c);
         item.BraceMode = c.args.a;
         LabelledBody(c, item, c.args.a, u"n");
       }},
      {25, [](Context& c) { Make<TSpecialArrow>(c).SignType = std::uint8_t(c.args.a); }},
      {37, [](Context& c) { Make<TSign>(c).SignType = std::uint8_t(c.args.a); }},
      {26,
       [](Context& c) {
         auto& item = Make<TMultiIntegral>(c);
         item.SignCount = c.args.a;
         c.fill.New(*item.GetRow(0));
         if (c.args.p1 != 0) c.fill.Fixed(*item.GetRow(1), u"D");
         if (c.args.p2 != 0) c.fill.Fixed(*item.GetRow(2), u"D");
       }},
      {27,
       [](Context& c) {
         // A limit shows only with its flag on: each flag stays on where its
         // limit was filled.
         auto& item = Make<TRightIntegral>(c);
         c.fill.New(*item.GetRow(0));
         item.HasUpper = Flag(c.args.a);
         item.HasLower = Flag(c.args.p1);
         if (c.args.a != 0) c.fill.Fixed(*item.GetRow(1), u"b");
         if (c.args.p1 != 0) c.fill.Fixed(*item.GetRow(2), u"a");
       }},
      {28,
       [](Context& c) {
         auto& item = Make<TLim>(c);
         c.fill.New(*item.GetRow(0));
         c.fill.Fixed(*item.GetRow(1), u"x ");
         c.fill.Symbol(*item.GetRow(1), 174);
         c.fill.Fixed(*item.GetRow(1), u" a");
       }},
      {29,
       [](Context& c) {
         auto& item = Make<TCos>(c);
         item.SetFunctionType(std::uint8_t(c.args.a));
         c.fill.Fixed(*item.GetRow(0), u"x");
         // The only text is a fixed one, so no edit box opens. Setting the caret row by hand still
         // moves the caret into the argument, in front of the "x".
         c.result.caretRow = item.GetRow(0);
       }},
      {30,
       [](Context& c) {
         auto& item = Make<TLog>(c);
         item.SetLogType(std::uint8_t(c.args.a));
         item.HasBase = Flag(c.args.p1);
         c.fill.New(*item.GetRow(0));
         // The base text is added even when HasBase is 0.
         c.fill.Fixed(*item.GetRow(1), u"a");
       }},
      {31, [](Context& c) { GroupMark<TAngleVecto, TSimpleVector, TSimpleValue>(c); }},
      {34, [](Context& c) { GroupMark<TArcVecto, TSimpleVector, TSimpleValue>(c); }},
      {40, [](Context& c) { GroupMark<TAngleVecto, TSimpleVectorEx, TSimpleValueEx>(c); }},
      {41, [](Context& c) { GroupMark<TArcVecto, TSimpleVectorEx, TSimpleValueEx>(c); }},
      {32,
       [](Context& c) {
         auto& item = Make<TIntegralEx>(c);
         c.fill.New(*item.GetRow(0));
         ExtendedIntegral(c, item, c.current);
       }},
      {33,
       [](Context& c) {
         auto& outer = Make<TIntegralEx>(c);
         ExtendedIntegral(c, outer, c.current);
         auto inner = std::make_unique<TIntegralEx>();
         TIntegralEx& made = *inner;
         // The outer body holds just the inner integral. No new text was added to the outer one,
         // so the inner body's New below claims the edit box and the caret.
         outer.GetRow(0)->Add(std::move(inner));
         made.AutoHeight = 0;
         // Copies the outer count, so both integrals have limits or neither has.
         made.SetLimitCount(outer.LimitCount);
         c.fill.New(*made.GetRow(0));
         IntegralLimits(c, made);
       }},
      {35,
       [](Context& c) {
         auto& item = WithLimits<TMinMax>(c);
         item.LimitPlacement = std::uint8_t(c.args.p2);
         BodyAndTwoRows(c, item, u"b", u"a");
       }},
      {38, [](Context& c) { LabelledText<TSimpleValueEx>(c).BarCount = std::clamp(c.args.a, 1, 10); }},
      {39, [](Context& c) { LabelledText<TSimpleVectorEx>(c).ArrowType = std::clamp(c.args.a, 1, 3); }},
  };
  return commands;
}

}  // namespace

InsertedItem MakeInsertItem(int command, const InsertArgs& args, const TEquation& current) {
  InsertedItem result;
  const auto found = Commands().find(command);
  // An unknown number returns the empty result, whose null item tells the caller to change
  // nothing.
  if (found == Commands().end()) return result;
  Context context{args, current, result, RowFiller(result)};
  found->second(context);
  return result;
}

// True for classes derived from TSimpleExpr as well. The editor casts an item statically to
// TSimpleExpr after this test, so the two must keep naming the same class.
bool IsTextItem(const TEquationItem& item) { return dynamic_cast<const TSimpleExpr*>(&item) != nullptr; }

bool IsMultiRowItem(const TEquationItem& item) { return dynamic_cast<const TPolynomical*>(&item) != nullptr; }

}  // namespace vxeq
