// The commands of scene scripts, one row per command: its name (found
// ignoring case), the form its operands are written in, and its entry. The
// code of a command is its place in the table. Block and declaration
// commands have no entry (the interpreter carries them out); a row of any
// other command without an entry does nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace vxscene::script {

struct TMacroRec;
struct TContext;

constexpr int kCommandCount = 102;

// How a command's operands are written after its word.
enum class TOperandForm : std::uint8_t {
  kExpression,   // Command expr
  kNone,         // Command
  kFor,          // For $v = expr1 to expr2
  kTarget,       // Command target (the rest of the line)
  kCase,         // Case values (blanks kept)
  kDeclaration,  // Command name NUMBER|STRING
  kDo,           // Do procedure [arguments]
  kGeneral,      // Command target [expr1 [, expr2]]
};

// Carries out a statement that PrepareStatement has just resolved.
using TCommandEntry = void (*)(TMacroRec& statement, TContext& context);

struct TCommandRow {
  const char* Name;
  TOperandForm Form;
  TCommandEntry Entry;
};

// The codes the parser, the binder and the interpreter act on.
enum TCommandCode : std::uint16_t {
  kCmdComment = 0,
  kCmdIf = 22,
  kCmdEndIf = 23,
  kCmdFor = 24,
  kCmdEndFor = 25,
  kCmdWhile = 26,
  kCmdEndWhile = 27,
  kCmdBreak = 28,
  kCmdSet = 29,
  kCmdElse = 45,
  kCmdSelect = 56,
  kCmdCase = 57,
  kCmdEndSelect = 58,
  kCmdCaseElse = 59,
  kCmdVar = 60,
  kCmdGlobal = 61,
  kCmdDo = 84,
  kCmdAppVar = 87,
  kCmdRepeat = 91,
  kCmdUntil = 92,
  kCmdSetArray = 93,
};

// 1..kCommandCount, 0 for a word not in the table.
int CommandCodeOf(std::string_view word);
// The row of a code in 1..kCommandCount.
const TCommandRow& CommandRow(int code);

// Carries out a prepared statement; nothing without a scene or an entry.
void ExecuteStatement(TMacroRec& statement, TContext& context);

}  // namespace vxscene::script
