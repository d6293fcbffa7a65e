/*
 * Turns script text into statement records and back. ParseScript cuts the text into lines and
 * hands them to ParseStatement, which splits off a comment, collapses blanks and then reads either
 * an assignment or a command word, whose form in the command table picks the operand parser. One
 * line that cannot be read fails the whole script. ScriptToText goes the other way: Content writes
 * a record so that the parsers can split it again, and the indentation is worked out from the
 * command codes. ReadScript and WriteScript join the two to the stored form.
 */
#include "scenes/script/Statements.h"

#include <strings.h>

#include <algorithm>

#include "scenes/core/SceneStream.h"
#include "scenes/script/ExpressionScanner.h"
#include "scenes/script/commands/CommandTable.h"

namespace vxscene::script {
namespace {

// Control characters count as blanks. Without the unsigned cast, bytes from 0x80 up could be
// negative and would pass as blanks too.
bool IsSpace(char c) { return std::uint8_t(c) <= ' '; }

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The first occurrence of what outside double quotes, or npos.
std::size_t FindOutsideQuotes(std::string_view text, std::string_view what) {
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A doubled quote inside a literal switches the state off and on again, so it needs no case of
    // its own.
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && text.substr(i, what.size()) == what) return i;
  }
  return std::string_view::npos;
}

// Runs of blanks outside double quotes become one blank.
std::string CollapsedBlanks(std::string_view line) {
  std::string out;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    // Tabs outside quotes also become a plain blank, which is why FirstWord need look for nothing
    // but ' '.
    if (!quoted && IsSpace(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += c;
  }
  return std::string(Trimmed(out));
}

// The text up to the first blank, and what follows that blank.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), text.substr(blank + 1)};
}

// The lengths are compared first because strncasecmp over a.size() characters would accept a mere
// beginning of b.
bool SameWord(std::string_view a, const char* b) {
  return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// Command target [expr1 [, expr2]]: parentheses must balance outside quotes,
// and a comma needs something after it.
bool ParseGeneral(std::string_view rest, TMacroRec& record) {
  const auto [target, remainder] = FirstWord(rest);
  // NULL is kept as an empty target, and Content writes an empty one back as NULL.
  record.Target = SameWord(target, "NULL") ? "" : std::string(target);
  int depth = 0;
  bool quoted = false;
  std::size_t comma = std::string_view::npos;
  for (std::size_t i = 0; i < remainder.size(); ++i) {
    const char c = remainder[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    // Failing as soon as the depth drops below zero refuses `)(`, whose final depth would be 0.
    if (c == ')' && --depth < 0) return false;
    // The first comma outside parentheses splits the operands: `f(1,2), 3` gives `f(1,2)` and `3`.
    // Later commas stay in the second operand.
    if (c == ',' && depth == 0 && comma == std::string_view::npos) comma = i;
  }
  if (depth != 0) return false;
  if (comma == std::string_view::npos) {
    record.Expr1 = Trimmed(remainder);
    return true;
  }
  record.Expr1 = Trimmed(remainder.substr(0, comma));
  record.Expr2 = Trimmed(remainder.substr(comma + 1));
  return !record.Expr2.empty();
}

// For $v = expr1 to expr2, with " to " in lower case.
bool ParseFor(std::string_view rest, TMacroRec& record) {
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return false;
  record.Target = Trimmed(rest.substr(0, equals));
  if (record.Target.empty() || record.Target[0] != '$') return false;
  const std::string_view bounds = rest.substr(equals + 1);
  // The blanks on both sides keep a name such as `total` from splitting the bounds. The first
  // match is taken, so a later " to " falls into the second bound.
  const std::size_t to = bounds.find(" to ");
  if (to == std::string_view::npos) return false;
  record.Expr1 = Trimmed(bounds.substr(0, to));
  record.Expr2 = Trimmed(bounds.substr(to + 4));
  return true;
}

// Command name NUMBER|STRING.
bool ParseDeclaration(std::string_view rest, TMacroRec& record) {
  const auto [name, after] = FirstWord(rest);
  // One word is taken as the type, and whatever follows it is dropped.
  const std::string_view type = FirstWord(after).first;
  const TValueType declared = DeclaredType(type);
  if (name.empty() || declared == kNone) return false;
  record.Target = name;
  // `count NUMBER` is kept as `$count` with type `Number`, so the `$` is optional in the text.
  if (name[0] != '$') record.Target.insert(record.Target.begin(), '$');
  record.Expr1 = declared == kNumber ? "Number" : "String";
  return true;
}

// For a line without a blank, ParseStatement passes the command word itself as rest. hasBlank lets
// the declaration and Do forms refuse such a line instead of taking that word for a name.
bool ParseOperands(TOperandForm form, std::string_view rest, bool hasBlank, TMacroRec& record) {
  switch (form) {
    case TOperandForm::kExpression:
    case TOperandForm::kCase:
      record.Expr1 = rest;
      return true;
    case TOperandForm::kNone:
      return true;
    case TOperandForm::kFor:
      return ParseFor(rest, record);
    case TOperandForm::kTarget:
      record.Target = rest;
      return true;
    case TOperandForm::kDeclaration:
      return hasBlank && ParseDeclaration(rest, record);
    case TOperandForm::kDo: {
      if (!hasBlank) return false;
      const auto [name, arguments] = FirstWord(rest);
      record.Target = name;
      record.Expr1 = Trimmed(arguments);
      return !record.Target.empty();
    }
    case TOperandForm::kGeneral:
      return ParseGeneral(rest, record);
  }
  return false;
}

// Outside string literals, one blank on each side of every operator
// character (`<=` and `>=` kept together), except an operator that starts
// the operand. A `:=` inside an operand is written apart, or the line would
// read back as an assignment.
std::string Spaced(std::string_view operand) {
  static constexpr std::string_view kOperatorChars = "#%&*+-/|~:<>=";
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < operand.size(); ++i) {
    const char c = operand[i];
    if (c == '"') quoted = !quoted;
    // The first character is copied as it stands, so `-1+2` becomes `-1 + 2`. This also means out
    // is not empty when its last character is looked at below.
    if (quoted || c == '"' || i == 0 || kOperatorChars.find(c) == std::string_view::npos) {
      out += c;
      continue;
    }
    // Neighbouring operators share one blank: `a+-b` becomes `a + - b`.
    if (out.back() != ' ') out += ' ';
    out += c;
    if ((c == '<' || c == '>') && i + 1 < operand.size() && operand[i + 1] == '=') out += operand[++i];
    out += ' ';
  }
  return std::string(Trimmed(out));
}

// Empty parts are skipped, so a missing operand leaves no double blank.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!line.empty()) line += ' ';
    line += part;
  }
  return line;
}

// A record's line without indentation or comment.
std::string Content(const TMacroRec& record) {
  if (record.Code == kCmdComment) return record.Target;
  const char* name = CommandRow(record.Code).Name;
  // A target with an open quote would hide the `:=` of an assignment.
  const bool quotesClosed = std::count(record.Target.begin(), record.Target.end(), '"') % 2 == 0;
  if (record.Code == kCmdSet && record.Expr2.empty() && quotesClosed)
    return Joined({record.Target, ":=", Spaced(record.Expr1)});
  switch (CommandRow(record.Code).Form) {
    case TOperandForm::kExpression:
      return Joined({name, Spaced(record.Expr1)});
    case TOperandForm::kNone:
      return name;
    case TOperandForm::kFor: {
      // A name "to" between operators must not look like the bounds' separator.
      const std::string from = Spaced(record.Expr1);
      // Spacing `a-to-b` gives `a - to - b`, which ParseFor would cut at the wrong place, so such
      // a bound is written unspaced. The added blanks catch a `to` at either end. The second bound
      // needs no test, as ParseFor cuts at the first match.
      const bool clear = (" " + from + " ").find(" to ") == std::string::npos;
      return Joined({name, record.Target, "=", clear ? from : record.Expr1, "to", Spaced(record.Expr2)});
    }
    case TOperandForm::kTarget:
      return Joined({name, record.Target});
    // Case values are written as they stand: blanks between them change what a Case matches.
    case TOperandForm::kCase:
      return Joined({name, record.Expr1});
    case TOperandForm::kDeclaration:
      return Joined({name, record.Target, record.Expr1});
    case TOperandForm::kDo:
      return Joined({name, record.Target, Spaced(record.Expr1)});
    case TOperandForm::kGeneral:
      break;
  }
  const std::string target = record.Target.empty() ? "NULL" : record.Target;
  if (record.Expr2.empty()) return Joined({name, target, Spaced(record.Expr1)});
  return Joined({name, target, Spaced(record.Expr1) + ",", Spaced(record.Expr2)});
}

bool Opens(int code) {
  return code == kCmdIf || code == kCmdFor || code == kCmdWhile || code == kCmdSelect || code == kCmdCase ||
         code == kCmdCaseElse || code == kCmdRepeat || code == kCmdElse;
}

// Else both closes and opens, so it stands level with its If while its body stays indented.
// EndSelect is missing here because ScriptToText takes back two levels for it.
bool Closes(int code) {
  return code == kCmdEndIf || code == kCmdEndFor || code == kCmdEndWhile || code == kCmdElse ||
         code == kCmdUntil;
}

}  // namespace

std::optional<TMacroRec> ParseStatement(std::string_view line) {
  TMacroRec record;
  if (line.substr(0, 2) == "//") {
    record.Code = kCmdComment;
    record.Target = line;
    return record;
  }
  if (const std::size_t comment = line.find("//"); comment != std::string_view::npos) {
    std::size_t start = comment;
    while (start > 0 && IsSpace(line[start - 1])) --start;
    // The blanks before the comment go with it, so ScriptToText can append it directly and keep
    // the gap.
    record.Comment = line.substr(start);
    line = line.substr(0, start);
  }
  const std::string collapsed = CollapsedBlanks(line);
  // Tested before the command word, so a line with `:=` outside quotes is an assignment whatever
  // word it starts with.
  if (const std::size_t assign = FindOutsideQuotes(collapsed, ":="); assign != std::string::npos) {
    record.Code = kCmdSet;
    record.Target = Trimmed(std::string_view(collapsed).substr(0, assign));
    record.Expr1 = Trimmed(std::string_view(collapsed).substr(assign + 2));
    return record;
  }
  const bool hasBlank = collapsed.find(' ') != std::string::npos;
  // These are views into collapsed, which has to live until ParseOperands has copied them into the
  // record.
  const auto [word, after] = FirstWord(collapsed);
  const int code = CommandCodeOf(word);
  if (code == 0) return std::nullopt;
  record.Code = std::uint16_t(code);
  const std::string_view rest = hasBlank ? after : std::string_view(collapsed);
  if (!ParseOperands(CommandRow(code).Form, rest, hasBlank, record)) return std::nullopt;
  return record;
}

std::optional<TStatementList> ParseScript(std::string_view text) {
  TStatementList script;
  std::size_t start = 0;
  // A start equal to the size still makes one pass, over an empty line. There end is the size too,
  // so start moves one past it and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    if (line.empty()) continue;
    std::optional<TMacroRec> record = ParseStatement(line);
    if (!record) return std::nullopt;
    if (record->Code != kCmdCase) {
      record->Expr1 = WithoutBlanks(record->Expr1);
      record->Expr2 = WithoutBlanks(record->Expr2);
    }
    // Measured after WithoutBlanks, on the operands as the record keeps them.
    if (record->Expr1.size() > kMaxOperandLength || record->Expr2.size() > kMaxOperandLength)
      return std::nullopt;
    script.push_back(std::move(*record));
  }
  return script;
}

std::string ScriptToText(const TStatementList& script) {
  std::string text;
  int indent = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const int code = script[i].Code;
    if (Closes(code)) indent -= 2;
    // Takes back the level of the Select and that of its last Case. With Select at 0, each Case
    // stands at 2 and its body at 4, so EndSelect returns to 0.
    if (code == kCmdEndSelect) indent -= 4;
    // A later Case ends the body of the one before, while the first after Select has none to end.
    if ((code == kCmdCase || code == kCmdCaseElse) && (i == 0 || script[i - 1].Code != kCmdSelect))
      indent -= 2;
    // A closing command without its opener would otherwise give a negative count, which the cast
    // below turns into a huge one.
    if (indent < 0) indent = 0;
    if (i > 0) text += "\r\n";
    text.append(std::size_t(indent), ' ');
    // Trimmed returns a view into the temporary string of Content, which lives just to the end of
    // this statement.
    text += Trimmed(Content(script[i]));
    text += script[i].Comment;
    if (Opens(code)) indent += 2;
  }
  return text;
}

std::optional<TStatementList> ReadScript(TSceneStream& stream) { return ParseScript(stream.NulText()); }

bool WriteScript(std::vector<std::uint8_t>& out, std::uint8_t eventCode, const TStatementList& script) {
  const std::string text = ScriptToText(script);
  // The length field has 16 bits and counts the closing zero, so the text may take 65534 bytes.
  // The test precedes the first write, so a refused script leaves out unchanged.
  if (text.size() + 1 > 0xFFFF) return false;
  const std::size_t length = text.size() + 1;
  out.push_back(eventCode);
  // Low byte first: a text of 300 bytes has length 301, written as 0x2D, 0x01.
  out.push_back(std::uint8_t(length));
  out.push_back(std::uint8_t(length >> 8));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  return true;
}

}  // namespace vxscene::script
