// Script statements: the record a line parses into, the parser of lines
// and scripts, the canonical text a script is written back as, and the
// stream form scripts take inside scene files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenes/script/ScriptTokens.h"

namespace vxscene {
class TAnimateObj;
class TSceneStream;
}  // namespace vxscene

namespace vxscene::script {

// An operand text holds at most this many characters.
constexpr std::size_t kMaxOperandLength = 255;
// PropCode of a target that is a variable itself.
constexpr std::int16_t kTargetIsVariable = -1;
// PropCode of @Result, a user function's result.
constexpr std::int16_t kResultPropCode = 178;
// PropCode of a table-bound object's field, `$name`.
constexpr std::int16_t kFieldCode = 149;
// Where an assignment to @Result stores.
constexpr std::uint32_t kResultSlot = UINT32_MAX;

// What a line says.
struct TStatementText {
  std::uint16_t Code = 0;  // command code; 0 for a comment line
  std::string Target;      // or the whole text of a comment line
  std::string Expr1;
  std::string Expr2;
  std::string Comment;  // a trailing comment with the blanks before it
  bool operator==(const TStatementText&) const = default;
};

// A statement: its text, what binding made of it, and its operands as the
// last preparation left them.
struct TMacroRec : TStatementText {
  // Bound once. What a run reads of nearly every statement comes first,
  // together: a frame runs the scripts of many objects, each its own copy.
  std::uint32_t BoundHandle = 0;  // the handle of a named object or THIS
  std::uint8_t ObjectKind = kNoObject;
  // `$v := expression` or `@Result := expression` with a numeric expression
  // (or none): AssignNumber may carry it out.
  bool AssignsNumber = false;
  // `SetArray $v index, value` with numeric operands, the index without
  // calls: SetArrayElement may carry it out.
  bool SetsElement = false;
  // `Object.Property := expression` with a numeric expression, the
  // property no scene value or field: StoreProperty may carry it out.
  bool StoresProperty = false;
  std::int16_t PropCode = 0;
  TNameKey TargetKey = 0;  // the variable a `$` target or a declaration names
  std::unique_ptr<TFormula> Formula1;
  std::unique_ptr<TFormula> Formula2;
  // An assignment's last store into a local number or the result, its
  // formula's variables all locals: the stamp of those locals (0 for none)
  // and where it stored.
  mutable std::uint64_t LocalStoreStamp = 0;
  mutable std::uint32_t LocalStoreSlot = 0;  // kResultSlot for the result
  // Where the object the statement acts on was last found.
  mutable THandleCache TargetObjectCache;
  mutable TVariableCache TargetCache;
  const TProcedureInfo* Procedure = nullptr;  // of Do
  std::string FieldName;
  std::string CaseList;  // "," + the values of a Case + ","
  // The numbers a Case matches: those whose decimal text is one of the
  // values as written between its commas.
  std::vector<std::int32_t> CaseValues;
  // Of a Select: its Case and CaseElse statements outside inner Selects, in
  // order, then its EndSelect when it has one.
  std::vector<std::size_t> Branches;
  std::ptrdiff_t MatchingEnd = -1;  // the EndFor of a For
  // Of SetArray: where its array was last found.
  mutable TArrayCache ArrayCache;

  // Prepared before each run.
  TAnimateObj* Object = nullptr;
  std::uint32_t ObjectNumber = 0;  // a variable target's number, taken as an object handle
  bool ObjectByNumber = false;
  std::int32_t Value1 = 0;
  std::int32_t Value2 = 0;
  std::string StrValue1;
  std::string StrValue2;
};

using TStatementList = std::vector<TMacroRec>;

// One trimmed line; nothing when it does not parse.
std::optional<TMacroRec> ParseStatement(std::string_view line);
// Every non-empty line of a text; nothing when any line fails.
std::optional<TStatementList> ParseScript(std::string_view text);
// Lines joined by CR LF, indented by block.
std::string ScriptToText(const TStatementList& script);

// The stream form after the event code: u16 length counting a closing NUL,
// then the text. Nothing when the text does not parse; ESceneFormat when
// the bytes run out.
std::optional<TStatementList> ReadScript(TSceneStream& stream);
// Appends u8 event code, u16 length, text and NUL; false (nothing
// appended) when the text is too long for the length field.
bool WriteScript(std::vector<std::uint8_t>& out, std::uint8_t eventCode, const TStatementList& script);

}  // namespace vxscene::script
