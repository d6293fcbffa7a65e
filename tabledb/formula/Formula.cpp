/*
 * Turns formula text into a tree of tokens and computes its value. Parsing is one recursive
 * descent with a chain of operands per operator tier. Each token keeps the operator that follows
 * it, and parentheses or tighter tiers become tokens with a list of their own. Evaluation walks a
 * list from left to right, descending into such lists, and reads table fields only then, so a
 * parsed formula gives the values its table holds at that moment. Malformed text raises no error:
 * it parses to a single plain number token.
 */
#include "tabledb/formula/Formula.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tabledb/files/ODFFile.h"
#include "tabledb/files/OpenTables.h"
#include "tabledb/formula/FormulaFunctions.h"
#include "tabledb/values/OdfDates.h"

namespace {

// Counts open parentheses, those of function calls included; the 51st open at once fails the
// parse.
constexpr int kMaxNesting = 50;
// Longer words and quoted texts are cut to this length, not refused.
constexpr std::size_t kMaxOperandLength = 255;

// Operator tiers, binding loosest first. Operands joined by operators of one
// tier form one list and combine left to right; a tighter tier inside it
// becomes a parenthesis token of its own.
constexpr int kTierJuxtaposed = 0;  // 0 and "^": combine nothing
constexpr int kTierBitwise = 1;     // & | ! @
constexpr int kTierCompare = 2;     // > < = # >= <=
constexpr int kTierAdd = 3;         // + -
constexpr int kTierMultiply = 4;    // * / % :
constexpr int kTopTier = kTierMultiply;

// Comparisons are the default, so a new operator code has to be listed here or it binds as one.
int TierOf(BYTE op) {
  switch (op) {
    case kOpAdd:
    case kOpSubtract:
      return kTierAdd;
    case kOpMultiply:
    case kOpDivide:
    case kOpRemainder:
    case kOpQuotient:
      return kTierMultiply;
    case kOpAnd:
    case kOpOr:
    case kOpNot:
    case kOpXor:
      return kTierBitwise;
    case kOpNone:
    case kOpCaret:
      return kTierJuxtaposed;
    default:
      return kTierCompare;
  }
}

// strchr also finds the terminating NUL, hence the first test. "^" is left out: within a word it
// is an ordinary character.
bool IsOperatorChar(char c) { return c != '\0' && std::strchr("!#%&+-:<=>@|*/", c) != nullptr; }

// Both quote characters count alike, so a text opened with one may be closed by the other.
bool IsQuote(char c) { return c == '"' || c == '\''; }

bool IsOperandChar(char c) {
  return c != '\0' && !IsOperatorChar(c) && !IsQuote(c) && c != '(' && c != ')' && c != ',';
}

// Digits and points only: "1e5" is taken as a field name, while "1.2.3" passes here and gets the
// value 0 in WordToken.
bool IsNumberText(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789.") == std::string::npos;
}

// Blanks outside quotes go; every quote switches between outside and inside.
std::string WithoutBlanks(const std::string& text) {
  std::string result;
  bool inside = false;
  for (char c : text) {
    if (IsQuote(c)) inside = !inside;
    // Only the space character goes, and words on both sides of it join: First Name becomes
    // FirstName before any field is looked up.
    if (c != ' ' || inside) result.push_back(c);
  }
  return result;
}

// Serves one parse. For "1+2*3" the multiply tier returns 1 alone, then a group of 2*3; the add
// tier lists both and, having two operands, becomes a group itself. The looser tiers pass that
// group on unchanged, and Unwrapped finally takes its list as the result.
class TFormulaParser final {
 public:
  TFormulaParser(TODFFile* table, std::string text) : table_(table), text_(std::move(text)) {}

  std::unique_ptr<TFormula> Parse() {
    auto list = ParseChain(kTierJuxtaposed);
    // A chain also stops at ")" and ",", so one left over at the outermost level, as in "1)", is a
    // failure.
    if (At() != '\0') failed_ = true;
    if (!failed_) return Unwrapped(std::move(list));
    auto failure = std::make_unique<TFormula>();
    failure->Add(NewToken(kFormulaNumber).release());
    return failure;
  }

 private:
  // Past the end this gives NUL, which ends the scanning loops, so looking ahead needs no length
  // check.
  char At(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

  // A list that is one parenthesis stands for the parenthesis' own list.
  static std::unique_ptr<TFormula> Unwrapped(std::unique_ptr<TFormula> list) {
    while (list->Count == 1) {
      auto* only = static_cast<TToken*>(list->First);
      // A function's token has a sublist too, but its kind names the function and must stay.
      // "((5))" is unwrapped twice, down to the token 5.
      if (only->Kind != kFormulaNumber || !only->SubList) break;
      std::unique_ptr<TFormula> inner = std::move(only->SubList);
      list = std::move(inner);
    }
    return list;
  }

  std::unique_ptr<TToken> NewToken(BYTE kind) {
    auto token = std::make_unique<TToken>();
    token->Table = table_;
    token->Kind = kind;
    return token;
  }

  // A number token with a sublist is how a parenthesis is represented; EvalToken then ignores the
  // token's own Value.
  std::unique_ptr<TToken> GroupToken(std::unique_ptr<TFormula> list) {
    auto token = NewToken(kFormulaNumber);
    token->SubList = std::move(list);
    return token;
  }

  // A list of one operand is that operand; a longer one becomes a group.
  std::unique_ptr<TToken> AsOperand(std::unique_ptr<TFormula> list) {
    if (list->Count == 0) return nullptr;
    // The token may still carry an operator with nothing after it, as in "5*". The outer chain
    // overwrites it, or it stays on a last token, where it is not applied.
    if (list->Count == 1) return std::unique_ptr<TToken>(static_cast<TToken*>(list->RemoveFirst()));
    return GroupToken(std::move(list));
  }

  // "8-3-2" becomes one list, 8 and 3 each carrying the minus after them, and so evaluates as
  // (8-3)-2. An operator of another tier ends the chain without being consumed and is left to the
  // caller's chain.
  std::unique_ptr<TFormula> ParseChain(int tier) {
    auto list = std::make_unique<TFormula>();
    std::unique_ptr<TToken> operand = ParseOperand(tier + 1);
    BYTE op = 0;
    std::size_t length = 0;
    while (!failed_ && PeekOperator(op, length) && TierOf(op) == tier) {
      // The length is 0 for a juxtaposed operand; reading that operand is then what moves the
      // position on.
      pos_ += length;
      if (operand) {
        operand->Operator = op;
        list->Add(operand.release());
      }
      operand = ParseOperand(tier + 1);
    }
    if (operand) list->Add(operand.release());
    return list;
  }

  // Each step goes one tier tighter, until beyond multiplication a single primary is read.
  std::unique_ptr<TToken> ParseOperand(int tier) {
    if (tier > kTopTier) return ParsePrimary();
    return AsOperand(ParseChain(tier));
  }

  // The operator after an operand. "^" is one only after ")" or a closing
  // quote; any other character that starts a new operand joins with code 0.
  bool PeekOperator(BYTE& op, std::size_t& length) const {
    const char c = At();
    length = 1;
    if (c == '\0' || c == ')' || c == ',') return false;
    if (c == '^' && closedLast_) {
      op = kOpCaret;
      return true;
    }
    if (!IsOperatorChar(c)) {
      op = kOpNone;
      length = 0;
      return true;
    }
    op = OperatorCode(c, At(1), length);
    return true;
  }

  // The length comes in as 1 and is raised only for ">=" and "<=".
  static BYTE OperatorCode(char c, char next, std::size_t& length) {
    switch (c) {
      case '+':
        return kOpAdd;
      case '-':
        return kOpSubtract;
      case '*':
        return kOpMultiply;
      case '/':
        return kOpDivide;
      case '%':
        return kOpRemainder;
      case ':':
        return kOpQuotient;
      case '&':
        return kOpAnd;
      case '|':
        return kOpOr;
      case '!':
        return kOpNot;
      case '@':
        return kOpXor;
      case '=':
        return kOpEqual;
      case '#':
        return kOpNotEqual;
      case '>':
        if (next == '=') length = 2;
        return next == '=' ? kOpGreaterEqual : kOpGreater;
      // Only "<" is left here, since PeekOperator has already checked for an operator character.
      default:
        if (next == '=') length = 2;
        return next == '=' ? kOpLessEqual : kOpLess;
    }
  }

  // Returns null where no operand can start: at the end, at ")" or at ",". The flag is cleared
  // first so that "^" counts as an operator only directly after this primary's own closing
  // character.
  std::unique_ptr<TToken> ParsePrimary() {
    closedLast_ = false;
    const char c = At();
    if (c == '-') {
      ++pos_;
      return Negated();
    }
    if (IsOperatorChar(c)) {
      // An operator where an operand belongs adds nothing ("<>" reads as "<").
      ++pos_;
      return ParsePrimary();
    }
    if (c == '(') {
      ++pos_;
      auto token = NewToken(kFormulaNumber);
      // A plain parenthesis keeps what stands before its first comma: "(1,2)" is parsed whole but
      // is worth 1.
      token->SubList = FirstArgument(ParseArguments());
      return token;
    }
    if (IsQuote(c)) return ParseText();
    if (!IsOperandChar(c)) return nullptr;
    const std::string word = ReadWord();
    // A word directly before "(" is a function name, even one made of digits. As blanks are
    // already gone, "A (B)" is a call too.
    if (At() == '(') {
      ++pos_;
      return ParseFunction(word);
    }
    return WordToken(word);
  }

  // A minus where an operand belongs: part of a number, or 0 minus the
  // operand after it.
  std::unique_ptr<TToken> Negated() {
    if (IsOperandChar(At())) {
      const std::size_t start = pos_;
      const std::string word = ReadWord();
      // "-5" becomes one token of value -5. Digits before "(" are a function name, so they are
      // read again below as a call.
      if (IsNumberText(word) && At() != '(') {
        auto token = WordToken(word);
        token->Value = -token->Value;
        return token;
      }
      pos_ = start;
    }
    // The group keeps the minus with its operand: "2*-A" is 2 times (0-A), and "--5" is 0 minus
    // -5, that is 5.
    std::unique_ptr<TToken> operand = ParsePrimary();
    if (!operand) return nullptr;
    auto list = std::make_unique<TFormula>();
    auto zero = NewToken(kFormulaNumber);
    zero->Operator = kOpSubtract;
    list->Add(zero.release());
    list->Add(operand.release());
    return GroupToken(std::move(list));
  }

  std::string ReadWord() {
    std::string word;
    while (IsOperandChar(At())) {
      // Characters beyond the limit are still consumed, so that parsing goes on after the word and
      // not inside it.
      if (word.size() < kMaxOperandLength) word.push_back(At());
      ++pos_;
    }
    return word;
  }

  std::unique_ptr<TToken> WordToken(const std::string& word) {
    if (IsNumberText(word)) {
      auto token = NewToken(kFormulaNumber);
      char* end = nullptr;
      const long double value = std::strtold(word.c_str(), &end);
      // Text that strtold does not use up to its end counts as 0.
      token->Value = *end == '\0' ? static_cast<double>(value) : 0.0;
      return token;
    }
    auto token = NewToken(kTokenField);
    // A negative result stands for no field; FieldValue evaluates it as the number 0.
    token->Value = ResolveODFField(word, token->Table);
    return token;
  }

  std::unique_ptr<TToken> ParseText() {
    ++pos_;
    std::string text;
    while (At() != '\0' && !IsQuote(At())) {
      if (text.size() < kMaxOperandLength) text.push_back(At());
      ++pos_;
    }
    if (At() == '\0') {
      // A text without a closing quote fails the whole parse.
      failed_ = true;
      return nullptr;
    }
    ++pos_;
    closedLast_ = true;
    auto token = NewToken(kFormulaText);
    token->Text = std::move(text);
    return token;
  }

  // A function that takes a list gets one number token per argument, each with the argument as its
  // sublist; for the others the first argument's list is the sublist and further arguments are
  // dropped. The sublist is set even without arguments, because EvalToken calls a function only
  // for tokens that have one.
  std::unique_ptr<TToken> ParseFunction(const std::string& name) {
    auto token = NewToken(FormulaFunctionIndex(name));
    std::vector<std::unique_ptr<TFormula>> arguments = ParseArguments();
    if (!FunctionTakesArgumentList(token->Kind)) {
      token->SubList = FirstArgument(std::move(arguments));
      return token;
    }
    token->SubList = std::make_unique<TFormula>();
    for (auto& argument : arguments) {
      auto argumentToken = NewToken(kFormulaNumber);
      argumentToken->SubList = std::move(argument);
      token->SubList->Add(argumentToken.release());
    }
    return token;
  }

  // Gives an empty list, not null, when there are no arguments.
  static std::unique_ptr<TFormula> FirstArgument(std::vector<std::unique_ptr<TFormula>> arguments) {
    return arguments.empty() ? std::make_unique<TFormula>() : std::move(arguments.front());
  }

  // After "(": the arguments up to the matching ")", which is taken too.
  std::vector<std::unique_ptr<TFormula>> ParseArguments() {
    std::vector<std::unique_ptr<TFormula>> arguments;
    if (++depth_ > kMaxNesting) failed_ = true;
    // "()" has no arguments, whereas "(,)" has two empty ones.
    if (!failed_ && At() == ')') {
      ++pos_;
    } else {
      while (!failed_) {
        arguments.push_back(ParseChain(kTierJuxtaposed));
        if (At() == ',') {
          ++pos_;
          continue;
        }
        if (At() == ')')
          ++pos_;
        else
          failed_ = true;
        break;
      }
    }
    --depth_;
    // Set last, because the primaries inside the parentheses have changed it.
    closedLast_ = true;
    return arguments;
  }

  // Not owned. Tokens keep the pointer and read through it when evaluated, so the table must
  // outlive the formula.
  TODFFile* table_;
  std::string text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  // Whether the last primary ended in ")" or a closing quote.
  bool closedLast_ = false;
  // Once set it stays set; the loops stop on it and Parse discards the list.
  bool failed_ = false;
};

// The kinds whose value lies in the number, not in the text.
bool IsNumberKind(BYTE kind) {
  return kind == kFormulaNumber || kind == kFormulaDate || kind == kFormulaBoolean;
}

int Compare(long double a, long double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Looks only at the sign of the comparison, since string compare may return any positive or
// negative value.
bool Holds(BYTE op, int comparison) {
  switch (op) {
    case kOpGreater:
      return comparison > 0;
    case kOpLess:
      return comparison < 0;
    case kOpEqual:
      return comparison == 0;
    case kOpNotEqual:
      return comparison != 0;
    case kOpGreaterEqual:
      return comparison >= 0;
    default:
      return comparison <= 0;
  }
}

// Works on 64-bit integers. Division truncates toward zero: "7:2" gives 3, and -7 by 2 gives -3
// with remainder -1.
void CombineWhole(BYTE op, long double& number, long double value) {
  const std::int64_t a = RoundToInt64(number);
  const std::int64_t b = RoundToInt64(value);
  switch (op) {
    case kOpRemainder:
    case kOpQuotient:
      // Division by 0 leaves the number as it was, as "/" does.
      if (b == 0) return;
      // The lowest 64-bit integer divided by -1 overflows, which is undefined for both / and %, so
      // this divisor is handled in floating point.
      if (b == -1)
        number = op == kOpRemainder ? 0.0L : -static_cast<long double>(a);
      else
        number = static_cast<long double>(op == kOpRemainder ? a % b : a / b);
      return;
    case kOpAnd:
      number = static_cast<long double>(a & b);
      return;
    case kOpOr:
      number = static_cast<long double>(a | b);
      return;
    case kOpXor:
      number = static_cast<long double>(a ^ b);
      return;
    // "!" between two operands drops the left one: "5!3" gives ~3, which is -4.
    default:
      number = static_cast<long double>(~b);
      return;
  }
}

// Combines one operand (kind, value, text) into the result so far.
void Combine(BYTE op, BYTE kind, long double value, const std::string& text, BYTE& resultKind,
             long double& number, std::string& str) {
  // Number and text are accumulated side by side, and the kind stays that of the first operand
  // until a comparison makes it boolean. So "a"+1 is still the text "a".
  switch (op) {
    case kOpAdd:
      if (IsNumberKind(kind))
        number += value;
      else if (kind == kFormulaText)
        str += text;
      return;
    // From here the arithmetic does not look at the kind. A quoted text brings the value 0, so
    // 5-"x" stays 5, 5*"x" is 0 and 5/"x" stays 5.
    case kOpSubtract:
      number -= value;
      return;
    case kOpMultiply:
      number *= value;
      return;
    case kOpDivide:
      if (value != 0) number /= value;
      return;
    case kOpRemainder:
    case kOpQuotient:
    case kOpAnd:
    case kOpOr:
    case kOpNot:
    case kOpXor:
      CombineWhole(op, number, value);
      return;
    // The operand is evaluated but ignored: "(2)3" is worth 2.
    case kOpNone:
    case kOpCaret:
      return;
    default:
      // The right operand's kind decides what is compared. Chains compare the previous result:
      // "3>2>1" becomes 1>1 and so 0.
      if (IsNumberKind(kind))
        number = Holds(op, Compare(number, value)) ? 1 : 0;
      else if (kind == kFormulaText)
        number = Holds(op, str.compare(text)) ? 1 : 0;
      resultKind = kFormulaBoolean;
      return;
  }
}

// Text fields fill str and return 0; for the others the return value is the field's value.
long double FieldValue(const TToken& Token, BYTE& kind, std::string& str) {
  kind = kFormulaNumber;
  if (Token.Value < 0 || Token.Table == nullptr) return 0;
  const TStructItem* item = Token.Table->Fields().Item(static_cast<std::int32_t>(Token.Value));
  if (item == nullptr) return 0;
  switch (item->Desc.FieldType) {
    case ODF_FT_STRING:
      kind = kFormulaText;
      // Stops at the first NUL or at the field's width, so a value that fills its field is not
      // read past its end.
      str.assign(item->AsString(), strnlen(item->AsString(), item->Desc.Width));
      return 0;
    case ODF_FT_CHAR:
      kind = kFormulaText;
      str.assign(1, item->AsChar());
      return 0;
    case ODF_FT_DATE:
      kind = kFormulaDate;
      return PackedDateToDateTime(item->AsDate());
    default:
      return FieldToVariant(*item);
  }
}

}  // namespace

// Blanks have to go first, since the parser would take a space as part of a word. The result is
// never null.
std::unique_ptr<TFormula> ParseFormula(TODFFile* Table, std::string Text) {
  Text = WithoutBlanks(Text);
  return TFormulaParser(Table, std::move(Text)).Parse();
}

// Number and Str belong to the caller: an empty list leaves both untouched, and a first operand
// sets only the one that fits its kind. "2+3*4" loads 2, evaluates the group to 12 and combines
// them to 14.
BYTE EvalFormula(const TFormula& List, long double& Number, std::string& Str) {
  BYTE kind = kFormulaNumber;
  BYTE op = kOpNone;
  for (TItemNode* node = List.First; node != nullptr; node = node->Next) {
    const auto& token = *static_cast<const TToken*>(node);
    // Fresh for each operand, so an empty parenthesis counts as 0 and not as the operand before
    // it.
    long double value = 0;
    std::string text;
    const BYTE tokenKind = EvalToken(token, value, text);
    if (node == List.First) {
      if (IsNumberKind(tokenKind))
        Number = value;
      else if (tokenKind == kFormulaText)
        Str = text;
      kind = tokenKind;
    } else {
      Combine(op, tokenKind, value, text, kind, Number, Str);
    }
    // Applied to the next token; the last token's operator is therefore never used.
    op = token.Operator;
  }
  return kind;
}

// A sublist takes precedence over the token's own value. Number and field kinds evaluate it as a
// formula, kinds from 6 up go to EvalFunction with their arguments unevaluated, and any other kind
// gives 0.
BYTE EvalToken(const TToken& Token, long double& Number, std::string& Str) {
  if (Token.SubList) {
    if (Token.Kind == kTokenField || Token.Kind == kFormulaNumber)
      return EvalFormula(*Token.SubList, Number, Str);
    if (Token.Kind >= 6) return EvalFunction(Token, Number, Str);
    Number = 0;
    return kFormulaNumber;
  }
  if (Token.Kind == kTokenField) {
    BYTE kind = kFormulaNumber;
    Number = FieldValue(Token, kind, Str);
    return kind;
  }
  if (Token.Kind == kFormulaText) {
    Str = Token.Text;
    return kFormulaText;
  }
  // Without a sublist, any kind but field and text is read as a plain number.
  Number = Token.Value;
  return kFormulaNumber;
}
