// The formula language of the tables: a one-line expression over the fields
// of the current record, compiled once into a tree of token lists and then
// evaluated record after record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/lists/LinkList.h"
#include "platform/base/WinTypes.h"

class TODFFile;

// Result kinds of evaluation.
constexpr BYTE kFormulaNone = 0;
constexpr BYTE kFormulaNumber = 2;
constexpr BYTE kFormulaText = 3;
constexpr BYTE kFormulaDate = 4;
constexpr BYTE kFormulaBoolean = 5;

// Token kinds besides the numbers and texts above; 6..57 are the built-in
// functions (function number + 5).
constexpr BYTE kTokenUnknownFunction = 0;
constexpr BYTE kTokenField = 1;

// Codes of the operator that follows an operand.
constexpr BYTE kOpNone = 0;
constexpr BYTE kOpAdd = 1;
constexpr BYTE kOpSubtract = 2;
constexpr BYTE kOpMultiply = 3;
constexpr BYTE kOpDivide = 4;
constexpr BYTE kOpRemainder = 5;
constexpr BYTE kOpQuotient = 6;
constexpr BYTE kOpCaret = 7;
constexpr BYTE kOpAnd = 8;
constexpr BYTE kOpOr = 9;
constexpr BYTE kOpNot = 10;
constexpr BYTE kOpXor = 11;
constexpr BYTE kOpGreater = 12;
constexpr BYTE kOpLess = 13;
constexpr BYTE kOpEqual = 14;
constexpr BYTE kOpNotEqual = 15;
constexpr BYTE kOpGreaterEqual = 16;
constexpr BYTE kOpLessEqual = 17;

// The operands of one level, in text order, each combined with the result
// so far by the operator of the operand before it.
class TFormula final : public TLinkList {};

class TToken final : public TItemNode {
 public:
  TODFFile* Table = nullptr;  // the formula's own table or the one a reference names
  double Value = 0;           // a number's value or a field reference's field index
  std::string Text;           // a text literal
  BYTE Kind = kFormulaNumber;
  BYTE Operator = kOpNone;
  // A parenthesis (kind 2) stands for its sub-list's value; a function's
  // sub-list holds its argument, or one kind-2 token per argument for the
  // functions with several.
  std::unique_ptr<TFormula> SubList;
};

// Never fails: what it does not understand evaluates to 0, and a formula
// that cannot be read as a whole (an unclosed parenthesis or quote, a stray
// ")" or ",", nesting deeper than 50) becomes the single number 0.
std::unique_ptr<TFormula> ParseFormula(TODFFile* Table, std::string Text);
BYTE EvalFormula(const TFormula& List, long double& Number, std::string& Str);
BYTE EvalToken(const TToken& Token, long double& Number, std::string& Str);
