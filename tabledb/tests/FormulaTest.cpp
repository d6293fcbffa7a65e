/*
 * Parses formula strings and evaluates them against small table files, then compares the kind of
 * the result and its number or text with a fixed expectation. The fixture writes and opens four
 * tables in a set order, because aliases such as A2 depend on the order of opening. Each row of a
 * case table moves the first table to a record, parses the formula against that table and
 * evaluates it there, so field values and RECNO() follow the record. Other tests look at the
 * parsed tokens, malformed input and the clock behind the current date.
 */
#include "tabledb/formula/Formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/Clock.h"
#include "platform/base/RealFormats.h"
#include "platform/files/Streams.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/OpenTables.h"
#include "tabledb/formula/FormulaFunctions.h"
#include "tabledb/values/OdfDates.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Six bytes is the width of the Price column. The values stored, 1.5 and 2.25, are exact in
// binary, so the narrower format loses nothing and comparisons such as Price>=1.5 have no rounding
// to allow for.
TBytes Real48(double value) {
  TBytes bytes(6);
  DoubleToReal48(value, bytes.data());
  return bytes;
}

TBytes Extended(long double value) {
  TBytes bytes(10);
  ExtendedToExtended80(value, bytes.data());
  return bytes;
}

// Puts the low byte first, as a Born field is stored. 0x050307D4 becomes D4 07 03 05: the year
// 0x07D4 = 2004 in the low word, then month 3, then day 5 in the top byte.
TBytes Packed(std::uint32_t value) {
  TBytes bytes(4);
  le::Put32(bytes.data(), value);
  return bytes;
}

// The result of TryEncodeDate is dropped, so pass only real calendar dates.
double DateOf(int year, int month, int day) {
  double date = 0;
  TryEncodeDate(year, month, day, date);
  return date;
}

// Column order matters: the token test expects Price at index 6, counted from zero. The records
// matter as a set too: the Count values 10, 20 and -7 give SUM(Count) = 23, and Qty 3, 7 and unset
// give SUM(Qty*2) = 20.
TTableImage ShopImage() {
  TTableImage image({{"Name", ODF_FT_STRING, 16},
                     {"Initial", ODF_FT_CHAR, 1},
                     {"Qty", ODF_FT_BYTE, 1},
                     {"Code", ODF_FT_WORD, 2},
                     {"Delta", ODF_FT_SMALLINT, 2},
                     {"Count", ODF_FT_INTEGER, 4},
                     {"Price", ODF_FT_REAL, 6, 2},
                     {"Flag", ODF_FT_BOOLEAN, 1},
                     {"Born", ODF_FT_DATE, 4},
                     {"Big", ODF_FT_EXTENDED, 10, 3},
                     {"Wide", ODF_FT_WIDESTRING, 8}});
  // Integers narrower than four bytes are given as raw bytes, low byte first: 2C 01 is 0x012C =
  // 300, and FB FF is -5 as a signed 16-bit value. The stored 1 in Flag is read by formulas as -1.
  image.AddRecord()
      .SetString("Name", "apple")
      .SetString("Initial", "a")
      .SetBytes("Qty", {3})
      .SetBytes("Code", {0x2C, 0x01})
      .SetBytes("Delta", {0xFB, 0xFF})
      .SetInteger("Count", 10)
      .SetBytes("Price", Real48(1.5))
      .SetBytes("Flag", {1})
      .SetBytes("Born", Packed(0x050307D4))
      .SetBytes("Big", Extended(2.5L))
      .SetBytes("Wide", {'h', 0, 'i', 0});
  // Code FF FF has to read as 65535, not -1, which tells the unsigned word from the signed
  // smallint. Flag stays unset to cover the false case, which reads as 0.
  image.AddRecord()
      .SetString("Name", "Banana")
      .SetString("Initial", "B")
      .SetBytes("Qty", {7})
      .SetBytes("Code", {0xFF, 0xFF})
      .SetInteger("Count", 20)
      .SetBytes("Price", Real48(2.25))
      .SetBytes("Born", Packed(0x010107D0))
      .SetBytes("Big", Extended(-1));
  // The blanks on both sides of the name serve the TRIM and LEN cases: seven characters stored,
  // three left after trimming.
  image.AddRecord()
      .SetString("Name", "  pad  ")
      .SetString("Initial", " ")
      .SetBytes("Delta", {100, 0})
      .SetInteger("Count", -7);
  return image;
}

// The column holds 10 characters, and "unit seven" fills it exactly; a longer value needs a wider
// column.
TTableImage OneName(const std::string& field, const std::string& value) {
  TTableImage image({{field, ODF_FT_STRING, 10}});
  image.AddRecord().SetString(field, value);
  return image;
}

// One row of a case table. Records count from 1. Only one expectation is compared: text for a text
// result, number for a number, date or boolean, and neither when no value is expected.
struct TCase {
  const char* formula;
  std::int32_t record;
  BYTE kind;
  long double number;
  std::string text;
};

// One-letter names keep the case tables readable. X expects an evaluation that yields no value,
// which differs from a number 0 or an empty text.
constexpr BYTE N = kFormulaNumber;
constexpr BYTE T = kFormulaText;
constexpr BYTE D = kFormulaDate;
constexpr BYTE B = kFormulaBoolean;
constexpr BYTE X = kFormulaNone;

class FormulaTest : public TTableFolder {
 protected:
  // The base fixture is set up first, since Write needs its folder. The order of the opens decides
  // the aliases, so a new table belongs after these four.
  void SetUp() override {
    TTableFolder::SetUp();
    // Slots 1 to 4: the shop, Other, Third and Unit7.
    shop_ = std::make_unique<TODFFile>(Write("Shop.odf", ShopImage().Bytes()).c_str(), fmOpenRead);
    // Its only field is Title, so A2.Name finds the table but no field, and gives 0.
    other_ =
        std::make_unique<TODFFile>(Write("Other.odf", OneName("Title", "other").Bytes()).c_str(), fmOpenRead);
    third_ =
        std::make_unique<TODFFile>(Write("Third.odf", OneName("Name", "third").Bytes()).c_str(), fmOpenRead);
    unit7_ = std::make_unique<TODFFile>(Write("Unit7.odf", OneName("Name", "unit seven").Bytes()).c_str(),
                                        fmOpenRead);
    // Cases such as A2.Title rest on these aliases. A fatal failure here keeps the test body from
    // running, instead of letting many rows fail for the wrong reason.
    ASSERT_EQ(shop_->AliasName, "A1");
    ASSERT_EQ(other_->AliasName, "A2");
    ASSERT_EQ(third_->AliasName, "A3");
  }
  // The tables are released before the base teardown; left to the member destructors, they would
  // still be open while it runs.
  void TearDown() override {
    shop_.reset();
    other_.reset();
    third_.reset();
    unit7_.reset();
    TTableFolder::TearDown();
  }

  // Parses afresh on each call, with the shop as the formula's own table, so unqualified names
  // mean its fields. Number and text are cleared first so that nothing from an earlier case can
  // pass for a result.
  BYTE Evaluate(const std::string& formula, long double& number, std::string& text) {
    std::unique_ptr<TFormula> list = ParseFormula(shop_.get(), formula);
    number = 0;
    text.clear();
    return EvalFormula(*list, number, text);
  }

  // Uses EXPECT checks, so one failing row doesn't hide those after it; the formula is printed to
  // identify the row.
  void Check(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
      // Must come before the evaluation, which reads the current record. SUM goes over the whole
      // table yet leaves this position as it was: SUM(Qty*2)+RECNO() on record 2 is 20 + 2 = 22.
      shop_->GotoRecord(c.record);
      long double number = 0;
      std::string text;
      const BYTE kind = Evaluate(c.formula, number, text);
      EXPECT_EQ(kind, c.kind) << c.formula;
      if (c.kind == T) {
        EXPECT_EQ(text, c.text) << c.formula;
      } else if (c.kind != X) {
        // The tolerance is for the trigonometric and pi cases, where the last digits may differ;
        // whole numbers and dates in these tables still have to match.
        EXPECT_NEAR(static_cast<double>(number), static_cast<double>(c.number), 1e-12) << c.formula;
      }
    }
  }

  std::unique_ptr<TODFFile> shop_;
  std::unique_ptr<TODFFile> other_;
  std::unique_ptr<TODFFile> third_;
  std::unique_ptr<TODFFile> unit7_;  // in slot 4: "Unit7" must not mean slot 7
};

// A zero divisor leaves the left operand: 1/0 is 1 and 7%0 is 7. The colon divides and truncates
// toward zero, so -7:2 is -3, and the remainder takes the sign of the left side, so -7%3 is -1. On
// plain numbers & | @ work bit by bit (5@3 is 6), and 0!5 gives the complement of 5, which is -6.
TEST_F(FormulaTest, Operators) {
  // Comparisons bind tighter than & and |, so Qty=3&Count=10 joins two booleans and stays boolean.
  // Text compares by unsigned byte, which puts \xE0 after 'a', and a prefix sorts before the
  // longer text. Either quote mark can close a text opened by the other.
  Check({
      {"1+2", 1, N, 3, ""},
      {"1+2*3", 1, N, 7, ""},
      {"2*3+1", 1, N, 7, ""},
      {"1+6/2-1", 1, N, 3, ""},
      {"2*3*4", 1, N, 24, ""},
      {"10-2-3", 1, N, 5, ""},
      {"(1+2)-(3+4)", 1, N, -4, ""},
      {"((2))", 1, N, 2, ""},
      {"7/2", 1, N, 3.5, ""},
      {"1/0", 1, N, 1, ""},
      {"7%3", 1, N, 1, ""},
      {"-7%3", 1, N, -1, ""},
      {"7%0", 1, N, 7, ""},
      {"7:2", 1, N, 3, ""},
      {"-7:2", 1, N, -3, ""},
      {"7:-1", 1, N, -7, ""},
      {"1+7%4", 1, N, 4, ""},
      {"5&3", 1, N, 1, ""},
      {"5|3", 1, N, 7, ""},
      {"5@3", 1, N, 6, ""},
      {"0!5", 1, N, -6, ""},
      {"3>2", 1, B, 1, ""},
      {"3<2", 1, B, 0, ""},
      {"3=3", 1, B, 1, ""},
      {"3#3", 1, B, 0, ""},
      {"3>=3", 1, B, 1, ""},
      {"3<=2", 1, B, 0, ""},
      {"3<>4", 1, B, 1, ""},
      {"4<>3", 1, B, 0, ""},
      {"Count=5+5", 1, B, 1, ""},
      {"Count*2>15", 1, B, 1, ""},
      {"Qty=3&Count=10", 1, B, 1, ""},
      {"Qty=3&Count=11", 1, B, 0, ""},
      {"Qty=4|Count=10", 1, B, 1, ""},
      {"'abc'<'abd'", 1, B, 1, ""},
      {"'b'>'abc'", 1, B, 1, ""},
      {"'ab'<'abc'", 1, B, 1, ""},
      {"'\xE0'>'a'", 1, B, 1, ""},
      {"Name='apple'", 1, B, 1, ""},
      {"Name = 'apple'", 2, B, 0, ""},
      {"'a'+'b'+Name", 1, T, 0, "abapple"},
      {"'a b'", 1, T, 0, "a b"},
      {"\"it'", 1, T, 0, "it"},
      {"Flag=-1", 1, B, 1, ""},
      {"Flag=-1", 2, B, 0, ""},
      {"Count*-1", 1, N, -10, ""},
      {"-Count", 1, N, -10, ""},
      {"-Count*2", 1, N, -20, ""},
      {"-(2+3)", 1, N, -5, ""},
      {"--2", 1, N, 2, ""},
      {"+2", 1, N, 2, ""},
      {"Price >= 1.5", 1, B, 1, ""},
      {"Price>=1.5", 2, B, 1, ""},
      {"(2)^3", 1, N, 2, ""},
      {"(2)3", 1, N, 2, ""},
      {"2^3", 1, N, 0, ""},
      {"1+", 1, N, 1, ""},
  });
}

// Two kinds of miss differ. A qualifier that names no open table falls back to the formula's own
// table, so Unit3.Name is "apple"; a table that is found but lacks the field gives the number 0,
// as A2.Name does. Names match without regard to case.
TEST_F(FormulaTest, FieldReferences) {
  double born = DateOf(2004, 3, 5);
  Check({
      {"Name", 1, T, 0, "apple"},
      {"Initial", 2, T, 0, "B"},
      {"Qty", 2, N, 7, ""},
      {"Code", 1, N, 300, ""},
      {"Code", 2, N, 65535, ""},
      {"Delta", 1, N, -5, ""},
      {"Count", 3, N, -7, ""},
      {"Price", 2, N, 2.25, ""},
      {"Flag", 1, N, -1, ""},
      {"Flag", 2, N, 0, ""},
      {"Born", 1, D, born, ""},
      {"Big", 1, N, 2.5, ""},
      {"Wide", 1, N, 0, ""},
      {"Unknown", 1, N, 0, ""},
      {"name", 1, T, 0, "apple"},
      {"Shop.Name", 2, T, 0, "Banana"},
      {"A1.Name", 2, T, 0, "Banana"},
      {"A2.Title", 1, T, 0, "other"},
      {"Other.Title", 1, T, 0, "other"},
      {"other.title", 1, T, 0, "other"},
      {"A3.Name", 1, T, 0, "third"},
      {"Third.Name", 1, T, 0, "third"},
      // A table name with digits names a table, never the slot of its digits.
      {"Unit3.Name", 1, T, 0, "apple"},
      {"Unit7.Name", 1, T, 0, "unit seven"},
      {"T1b2.Name", 1, T, 0, "apple"},
      {"A41.Name", 1, T, 0, "apple"},
      {"A2.Name", 1, N, 0, ""},
      // No alias and no table name before the dot: the formula's own table.
      {".Name", 1, T, 0, "apple"},
      {"A.Name", 1, T, 0, "apple"},
      {"99999999999999999999.Name", 1, T, 0, "apple"},
  });
}

// ROUND takes halves to the even neighbour: 2.5 gives 2, 3.5 gives 4. BIN keeps only the low byte,
// so 261 = 256 + 5 prints like 5, while HEX widens from four digits to eight at 65536. RAT finds
// the last match, and REPLACE writes its first argument over the second from the given position.
TEST_F(FormulaTest, Functions) {
  const double born = DateOf(2004, 3, 5);
  // A wrong argument type has no single outcome: UPPER(1) yields no value, TRIM(1) an empty text
  // and LEN(5) the number 0, so each function's choice is fixed here. DOWNAME checks the range 1
  // to 7 before it rounds: 6.6 becomes 7, Saturday, but 7.4 and 0.9 are refused although they
  // would round into range.
  Check({
      {"INT(2.7)", 1, N, 2, ""},
      {"INT(-2.7)", 1, N, -2, ""},
      {"INT('a')", 1, X, 0, ""},
      {"ROUND(2.5)", 1, N, 2, ""},
      {"ROUND(3.5)", 1, N, 4, ""},
      {"SUM(Count)", 2, N, 23, ""},
      {"SUM(Qty*2)+RECNO()", 2, N, 22, ""},
      {"RECCOUNT()", 1, N, 3, ""},
      {"SIN(0)", 1, N, 0, ""},
      {"COS(0)", 1, N, 1, ""},
      {"TAN(PI()/4)", 1, N, 1, ""},
      {"COTAN(PI()/4)", 1, N, 1, ""},
      {"COTAN(0)", 1, N, 0, ""},
      {"ABS(-3)", 1, N, 3, ""},
      {"PI()", 1, N, kPi, ""},
      {"ARCTAN(1)", 1, N, kPi / 4, ""},
      {"ARCSIN(1)", 1, N, kPi / 2, ""},
      {"ARCSIN(0.5)", 1, N, kPi / 6, ""},
      {"ARCSIN(2)", 1, X, 0, ""},
      {"ARCCOS(0.5)", 1, N, kPi / 3, ""},
      {"ARCCOS(-0.5)", 1, N, 2 * kPi / 3, ""},
      {"ARCCOS(0)", 1, N, kPi / 2, ""},
      {"SQR(3)", 1, N, 9, ""},
      {"SQRT(9)", 1, N, 3, ""},
      {"SQRT(-1)", 1, X, 0, ""},
      {"LN(1)", 1, N, 0, ""},
      {"LN(0)", 1, X, 0, ""},
      {"RADIAN(180)", 1, N, kPi, ""},
      {"LEFT('abc',2)", 1, T, 0, "ab"},
      {"LEFT('abc',300)", 1, T, 0, "abc"},
      {"LEFT('abc')", 1, X, 0, ""},
      {"LEFT('abc','x')", 1, X, 0, ""},
      {"RIGHT(Name,2)", 1, T, 0, "le"},
      {"LEFT(Name,2)+RIGHT(Name,2)", 1, T, 0, "aple"},
      {"IIF(RECNO()=1,'first','other')", 1, T, 0, "first"},
      {"IIF(RECNO()=1,'first','other')", 2, T, 0, "other"},
      {"IIF(0,1,2)", 1, N, 2, ""},
      {"IIF(1,2)", 1, X, 0, ""},
      {"LEN('abcd')", 1, N, 4, ""},
      {"LEN(5)", 1, N, 0, ""},
      {"LEN(TRIM(Name))", 3, N, 3, ""},
      {"SPACE(3)", 1, T, 0, "   "},
      {"SPACE('a')", 1, T, 0, ""},
      {"REPLICATE('ab',2)", 1, T, 0, "abab"},
      {"REPLICATE('ab','x')", 1, X, 0, ""},
      {"UPPER('abc')", 1, T, 0, "ABC"},
      {"UPPER(1)", 1, X, 0, ""},
      {"LOWER('ABC')", 1, T, 0, "abc"},
      {"HEX(255)", 1, T, 0, "00FF"},
      {"HEX(65536)", 1, T, 0, "00010000"},
      {"HEX('a')", 1, X, 0, ""},
      {"BIN(5)", 1, T, 0, "00000101"},
      {"BIN(261)", 1, T, 0, "00000101"},
      {"AT('b','abc')", 1, N, 2, ""},
      {"AT('x','abc')", 1, N, 0, ""},
      {"RAT('ab','abcab')", 1, N, 4, ""},
      {"SUBSTR('abcdef',2,3)", 1, T, 0, "bcd"},
      {"SUBSTR(Name,1,3)", 1, T, 0, "app"},
      {"REPLACE('xy','abcd',3)", 1, T, 0, "abxy"},
      {"STR(1.5)", 1, T, 0, " 1.50000000000000E+0000"},
      {"STR(-1234.5)", 1, T, 0, "-1.23450000000000E+0003"},
      {"STR(3.7,5)", 1, T, 0, "    4"},
      {"STR(3.14159,8,2)", 1, T, 0, "    3.14"},
      {"STR(1,2,3,4)", 1, T, 0, "1.000"},
      {"VAL('12.5')", 1, N, 12.5, ""},
      {"VAL(' 7')", 1, N, 7, ""},
      {"VAL('12x')", 1, N, 0, ""},
      {"VAL(1)", 1, X, 0, ""},
      {"LTRIM('  a ')", 1, T, 0, "a "},
      {"RTRIM(' a  ')", 1, T, 0, " a"},
      {"TRIM(Name)", 3, T, 0, "pad"},
      {"TRIM(1)", 1, T, 0, ""},
      {"RECNO()", 2, N, 2, ""},
      {"STRVCHANGE('A')", 1, T, 0, "\x3E"},
      {"STRACHANGE(STRVCHANGE('Hello'))", 1, T, 0, "Hello"},
      {"STRVCHANGE(1)", 1, T, 0, ""},
      {"VUPPER('a\xBE')", 1, T, 0, "A_"},
      {"VLOWER('A_')", 1, T, 0, "a\xBE"},
      {"VUPPER(1)", 1, X, 0, ""},
      {"TODAY()", 1, D, CurrentDate(), ""},
      {"DATESTR(Born)", 1, T, 0, "03-05-2004"},
      {"DATESTR(1)", 1, T, 0, ""},
      {"STRDATE('3/5/2004')", 1, D, born, ""},
      {"STRDATE(1)", 1, D, 0, ""},
      {"STRDATE('3/5/2004')=Born", 1, B, 1, ""},
      {"DAY(Born)", 1, N, 5, ""},
      {"MONTH(Born)", 1, N, 3, ""},
      {"YEAR(Born)", 1, N, 2004, ""},
      {"YEAR(2004)", 1, N, 0, ""},
      {"DOW(Born)", 1, N, 6, ""},
      {"DOW(Born)", 2, N, 7, ""},
      {"DOWNAME(1)", 1, T, 0, "Sunday"},
      {"DOWNAME(6.6)", 1, T, 0, "Saturday"},
      {"DOWNAME(7.4)", 1, T, 0, ""},
      {"DOWNAME(0.9)", 1, T, 0, ""},
      {"DOWNAME(8)", 1, T, 0, ""},
      {"DOWNAME(DOW(Born))", 1, T, 0, "Friday"},
      {"DOWVNAME(2)", 1, T, 0, "\x54\x68\xF7\x20\x48\x61\x69"},
      {"MONTHNAME(12)", 1, T, 0, "December"},
      {"MONTHNAME(13)", 1, T, 0, ""},
      {"VMONTHNAME(11)", 1, T, 0, "\x54\x68\xBE\x6E\x67\x20\x4D\xF5\xF1\x69\x20\x4D\xEE\x74"},
      {"upper('x')", 1, T, 0, "X"},
      {"FOO(1)", 1, N, 0, ""},
  });
}

// Pins the numbers of a few functions, so a change to their order shows up here. Lookup ignores
// case, and 0 means the name is unknown.
TEST_F(FormulaTest, FunctionNamesAndKinds) {
  EXPECT_EQ(FormulaFunctionIndex("INT"), 6);
  EXPECT_EQ(FormulaFunctionIndex("vmonthname"), 57);
  EXPECT_EQ(FormulaFunctionIndex("Recno"), 42);
  EXPECT_EQ(FormulaFunctionIndex("NOPE"), 0);
}

TEST_F(FormulaTest, BlanksOutsideQuotesMakeNoDifference) {
  auto spaced = ParseFormula(shop_.get(), "Price >= 100");
  auto tight = ParseFormula(shop_.get(), "Price>=100");
  // Two tokens for three parts: the operator has no token of its own but is kept in the operand
  // before it. The count is asserted because the loop below fetches items 0 and 1.
  ASSERT_EQ(spaced->Count, 2);
  ASSERT_EQ(tight->Count, 2);
  for (int i = 0; i < 2; ++i) {
    const auto* a = static_cast<TToken*>(spaced->GetItem(i));
    const auto* b = static_cast<TToken*>(tight->GetItem(i));
    EXPECT_EQ(a->Kind, b->Kind);
    EXPECT_EQ(a->Operator, b->Operator);
    EXPECT_EQ(a->Value, b->Value);
  }
  const auto* price = static_cast<TToken*>(tight->First);
  EXPECT_EQ(price->Kind, kTokenField);
  // The zero-based column of Price in the shop table, which is its seventh field.
  EXPECT_EQ(price->Value, 6);
  EXPECT_EQ(price->Operator, kOpGreaterEqual);
}

// A formula that cannot be read as a whole gives 0; operators without an
// operand add nothing.
TEST_F(FormulaTest, BadFormulasNeverThrowAndGiveZero) {
  // Covers unclosed brackets and quotes, stray commas and nesting that is too deep: 60 brackets
  // are refused here, while 50 are accepted further down.
  const std::vector<std::string> bad = {
      "(",     "'abc",    "\"",   ",",  "a,b", "1,2",
      "LEFT(", "IIF(1,2", "((1)", "1)", ")",   std::string(60, '(') + "1" + std::string(60, ')'),
  };
  for (const std::string& formula : bad) {
    // Starts at a value other than 0, so the check below proves that the evaluation itself wrote
    // the 0.
    long double number = 5;
    std::string text;
    // Declared outside the assertion, because the macro runs its statement in a block of its own
    // and the list is needed afterwards.
    std::unique_ptr<TFormula> list;
    ASSERT_NO_THROW(list = ParseFormula(shop_.get(), formula)) << formula;
    EXPECT_EQ(EvalFormula(*list, number, text), N) << formula;
    EXPECT_EQ(number, 0) << formula;
  }
  // These parse, unlike the list above. A missing operand is skipped rather than spoiling the
  // rest, so *2 gives 2.
  const std::vector<std::pair<std::string, long double>> odd = {
      {"", 0}, {"+", 0}, {"-", 0}, {"*2", 2}, {"\x01\xFF", 0}, {std::string(400, 'x'), 0},
  };
  for (const auto& [formula, expected] : odd) {
    long double number = 0;
    std::string text;
    std::unique_ptr<TFormula> list;
    ASSERT_NO_THROW(list = ParseFormula(shop_.get(), formula)) << formula;
    EXPECT_EQ(EvalFormula(*list, number, text), N) << formula;
    EXPECT_EQ(number, expected) << formula;
  }
  long double number = 0;
  std::string text;
  // Text is cut at 255 characters: 400 go in, and the first 255 come back without an error.
  EXPECT_EQ(EvalFormula(*ParseFormula(shop_.get(), "'" + std::string(400, 'y') + "'"), number, text), T);
  EXPECT_EQ(text, std::string(255, 'y'));
  const std::string deep = std::string(50, '(') + "7" + std::string(50, ')');
  EXPECT_EQ(EvalFormula(*ParseFormula(shop_.get(), deep), number, text), N);
  EXPECT_EQ(number, 7);
  // Without a table no field can be found, so Name counts as 0 and the sum is 1.
  EXPECT_EQ(EvalFormula(*ParseFormula(nullptr, "Name+1"), number, text), N);
  EXPECT_EQ(number, 1);
}

}  // namespace

// Needs no table, so it stands outside the fixture.
TEST(OdfDates, TodayIsTheCalendarDateOfThePlatformClock) {
  vxclock::UseVirtualTime(true);
  // The third member is the weekday, 0 for Sunday, and the day of the month comes fourth: this is
  // 1 March 2009, one millisecond before midnight.
  vxclock::SetVirtualLocalTime(SYSTEMTIME{2009, 3, 0, 1, 23, 59, 59, 999});
  double expected = 0;
  ASSERT_TRUE(TryEncodeDate(2009, 3, 1, expected));
  // An exact comparison, since the date must carry no fraction for the time of day, even this late
  // in the day.
  EXPECT_EQ(CurrentDate(), expected);
  vxclock::Advance(1000);  // one millisecond: the next day
  EXPECT_EQ(CurrentDate(), expected + 1);
  // The clock setting is shared by the whole process; left on, it would give later tests a virtual
  // date.
  vxclock::UseVirtualTime(false);
}
