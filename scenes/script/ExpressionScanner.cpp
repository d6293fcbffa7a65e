/*
 * Builds the token tree of an expression in one pass over text that has lost its blanks outside
 * quotes. Characters gather in a buffer until an operator, comma or parenthesis ends the operand,
 * which then goes as a token into the innermost open formula. A token carries the operator that
 * follows it, not the one before. Parentheses and calls push formulas on a stack that closing
 * pops, and a second stack marks which of them are argument lists, so both must change together.
 */
#include "scenes/script/ExpressionScanner.h"

#include <charconv>

#include "scenes/script/functions/FunctionTable.h"

namespace vxscene::script {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True for an empty piece too, which then reads as 0. The check is loose: "1.2.3" passes and reads
// as 1.2, while "1e5" fails and becomes a name.
bool IsNumberText(std::string_view piece) {
  for (char c : piece)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  return true;
}

// The longest decimal number at the start; 0 when there is none.
double ReadNumber(std::string_view piece) {
  double value = 0;
  std::from_chars(piece.data(), piece.data() + piece.size(), value, std::chars_format::fixed);
  return value;
}

bool IsMultiplicative(char c) { return LevelOf(c) == TOperatorLevel::kMultiplicative; }

// The walk over one text: a pending-text buffer, the stack of open formulas
// (the first is the result) and the stack of open argument lists.
class TScanner final {
 public:
  explicit TScanner(std::string_view text) : text_(text) { formulas_.push_back(root_.get()); }

  std::unique_ptr<TFormula> Run();

 private:
  TFormula& Current() { return *formulas_.back(); }
  bool Push(TFormula* formula);
  void Pop() { formulas_.pop_back(); }
  void Flush(TOperator op);
  void AddOperand(TFormula& into, std::string_view piece, TOperator op);
  TOperator TakeOperator(std::size_t& i);
  bool OpenParenthesis(std::size_t i);
  void NextArgument();
  void CloseParenthesis(std::size_t& i);

  std::string_view text_;
  std::string buffer_;
  std::unique_ptr<TFormula> root_ = std::make_unique<TFormula>();
  // Plain pointers, as each formula is owned by its token or by root_. A growing token vector
  // moves the tokens but not the formulas they own, so the pointers stay valid.
  std::vector<TFormula*> formulas_;
  std::vector<TFormula*> argLists_;
};

// Grammar: expression = operand { additive-operator operand }
//          operand    = piece { multiplicative-operator piece } | group | call | "text"
std::unique_ptr<TFormula> TScanner::Run() {
  bool inString = false;
  // Goes one step past the end: the '\0' made up there flushes the last operand.
  for (std::size_t i = 0; i <= text_.size(); ++i) {
    const char c = i < text_.size() ? text_[i] : '\0';
    if (inString) {
      if (c == '\0') break;
      if (c != '"') {
        buffer_ += c;
        continue;
      }
      inString = false;
      // Added even when the quotes hold nothing, so an empty string still counts as an operand.
      TToken& literal = Current().Tokens.emplace_back();
      literal.Kind = kTokenString;
      literal.Text = std::move(buffer_);
      buffer_.clear();
      std::size_t length;
      literal.Operator = OperatorAt(text_, i + 1, length);
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '\0' || LevelOf(c) == TOperatorLevel::kAdditive) {
      // With nothing pending, a minus is a sign: 5-3 gives 5 and 3 joined by subtraction, -5 a
      // single number.
      if (c == '-' && buffer_.empty()) {
        buffer_ += c;
        continue;
      }
      Flush(TakeOperator(i));
    } else if (c == '(') {
      if (!OpenParenthesis(i)) return nullptr;
    } else if (c == ',') {
      NextArgument();
    } else if (c == ')') {
      CloseParenthesis(i);
    } else {
      buffer_ += c;
    }
  }
  // Groups still open need no closing, as their tokens already hang from the root.
  return std::move(root_);
}

bool TScanner::Push(TFormula* formula) {
  // The root takes one entry, so kMaxExpressionNesting levels fit above it. A call with arguments
  // takes two, its list and the current argument, so 25 such calls can nest.
  if (formulas_.size() > kMaxExpressionNesting) return false;
  formulas_.push_back(formula);
  return true;
}

TOperator TScanner::TakeOperator(std::size_t& i) {
  std::size_t length;
  const TOperator op = OperatorAt(text_, i, length);
  // Leaves i on the operator's last character, as the loop's own ++i then steps past it.
  i += length - 1;
  return op;
}

void TScanner::Flush(TOperator op) {
  if (buffer_.empty()) return;
  const std::string_view text = buffer_;
  std::size_t start = 0;
  std::size_t cut = start;
  while (cut < text.size() && !IsMultiplicative(text[cut])) ++cut;
  if (cut == text.size()) {
    AddOperand(Current(), text, op);
  } else {
    // A run of multiplicative pieces becomes one operand: 2*3+4 gives a group of 2 and 3, carrying
    // the +, and then 4.
    TToken& group = Current().Tokens.emplace_back();
    group.Kind = kTokenNumber;
    group.Operator = op;
    group.SubFormula = std::make_unique<TFormula>();
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && !IsMultiplicative(text[i])) continue;
      std::size_t length;
      const TOperator pieceOp = i < text.size() ? OperatorAt(text, i, length) : kOpNone;
      AddOperand(*group.SubFormula, text.substr(start, i - start), pieceOp);
      start = i + 1;
    }
  }
  buffer_.clear();
}

void TScanner::AddOperand(TFormula& into, std::string_view piece, TOperator op) {
  TToken& token = into.Tokens.emplace_back();
  token.Operator = op;
  if (IsNumberText(piece)) {
    token.Kind = kTokenNumber;
    token.Value = ReadNumber(piece);
  } else {
    token.Kind = kTokenName;
    token.Text = piece;
  }
}

bool TScanner::OpenParenthesis(std::size_t i) {
  // One character of lookahead is enough, since blanks inside empty parentheses are already gone.
  const bool hasArguments = i + 1 < text_.size() && text_[i + 1] != ')';
  TToken& group = Current().Tokens.emplace_back();
  group.Kind = kTokenNumber;
  const bool isCall = !buffer_.empty();
  if (isCall) {
    const int number = FunctionNumber(buffer_);
    group.Kind = std::uint8_t(number != 0 ? number + kFunctionKindOffset : kTokenUserFunction);
    if (group.Kind == kTokenUserFunction) {
      group.Name = buffer_;
      if (hasArguments) group.Kind = kTokenUserFunctionWithArgs;
    }
    buffer_.clear();
  }
  group.SubFormula = std::make_unique<TFormula>();
  TFormula* inside = group.SubFormula.get();
  if (!Push(inside)) return false;
  if (!isCall || !hasArguments) return true;
  // An argument list holds one token per argument, each with a formula of its own: f(1,2+3) gives
  // two tokens, the second holding 2 and 3.
  TToken& argument = inside->Tokens.emplace_back();
  argument.Kind = kTokenNumber;
  argument.SubFormula = std::make_unique<TFormula>();
  argLists_.push_back(inside);
  return Push(argument.SubFormula.get());
}

void TScanner::NextArgument() {
  const bool inArgument =
      !argLists_.empty() && formulas_.size() >= 2 && formulas_[formulas_.size() - 2] == argLists_.back();
  // Only a comma directly in an argument separates; inside a further plain group, as in f((a,b)),
  // it stays text.
  if (!inArgument) {
    buffer_ += ',';
    return;
  }
  Flush(kOpNone);
  Pop();
  TToken& argument = Current().Tokens.emplace_back();
  argument.Kind = kTokenNumber;
  argument.SubFormula = std::make_unique<TFormula>();
  formulas_.push_back(argument.SubFormula.get());  // replaces the level just left
}

void TScanner::CloseParenthesis(std::size_t& i) {
  Flush(kOpNone);
  // A closing parenthesis without an opening one is ignored; the root is never popped.
  if (formulas_.size() < 2) return;
  Pop();
  if (!argLists_.empty() && &Current() == argLists_.back()) {
    Pop();
    argLists_.pop_back();
  }
  // Still the token OpenParenthesis added, since everything read after it went into the formulas
  // inside it.
  TToken& pair = Current().Tokens.back();
  if (i + 1 >= text_.size()) return;
  const char next = text_[i + 1];
  if (next == ')' || next == ',') return;
  ++i;
  pair.Operator = TakeOperator(i);
}

}  // namespace

std::unique_ptr<TFormula> ScanExpression(std::string_view text) {
  // The scanner only views the text, so the temporary string must live until Run returns, as it
  // does within this one statement.
  return TScanner(WithoutBlanks(text)).Run();
}

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted || !IsBlank(c)) out += c;
  }
  return out;
}

}  // namespace vxscene::script
