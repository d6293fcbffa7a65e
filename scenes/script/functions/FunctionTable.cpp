#include "FunctionTable.h"

#include <strings.h>

#include "Evaluator.h"
#include "OdfStrings.h"

namespace vxscene::script {
namespace {

// Argument i of a call, evaluated in the caller's context.
TValueType Argument(const TToken& call, std::size_t i, TContext& context, TValue& value) {
  return EvaluateTokenValue(call.SubFormula->Tokens[i], context, value);
}

std::uint8_t Mod256(double number) { return std::uint8_t(RoundToInt64(number)); }

TValueType ReturnText(std::string text, TValue& out) {
  out.Text = std::move(text);
  return kString;
}

TValueType Left(const TToken& call, TContext& context, TValue& out) {
  TValue text, length;
  Argument(call, 0, context, text);
  if (Argument(call, 1, context, length) != kNumber) return kNone;
  return ReturnText(OdfLeft(text.Text, Mod256(length.Number)), out);
}

TValueType Len(const TToken& call, TContext& context, TValue& out) {
  TValue text;
  const TValueType type = EvaluateExpression(*call.SubFormula, context, text);
  out.Number = type == kString ? double(text.Text.size()) : 0;
  return kNumber;
}

TValueType Upper(const TToken& call, TContext& context, TValue& out) {
  TValue text;
  if (EvaluateExpression(*call.SubFormula, context, text) != kString) return kNone;
  return ReturnText(OdfIUpper(text.Text), out);
}

TValueType SubStr(const TToken& call, TContext& context, TValue& out) {
  TValue text, start, count;
  Argument(call, 0, context, text);
  Argument(call, 1, context, start);
  Argument(call, 2, context, count);
  return ReturnText(OdfSubStr(text.Text, Mod256(start.Number), Mod256(count.Number)), out);
}

constexpr int kAny = kAnyCount;

const TFunctionRow kFunctions[kFunctionCount] = {
    {"INT", "Int (number)", kAny, kAny, nullptr},
    {"ROUND", "Round (number)", kAny, kAny, nullptr},
    {"SIN", "Sin (radian)", kAny, kAny, nullptr},
    {"COS", "Cos (radian)", kAny, kAny, nullptr},
    {"TAN", "Tan (radian)", kAny, kAny, nullptr},
    {"COTAN", "Cotan (radian)", kAny, kAny, nullptr},
    {"ABS", "Abs (number)", kAny, kAny, nullptr},
    {"PI", "Pi ()", kAny, kAny, nullptr},
    {"ARCTAN", "ArcTan (number)", kAny, kAny, nullptr},
    {"ARCSIN", "ArcSin (number)", kAny, kAny, nullptr},
    {"ARCCOS", "ArcCos (number)", kAny, kAny, nullptr},
    {"SQR", "Sqr (number)", kAny, kAny, nullptr},
    {"SQRT", "Sqrt (number)", kAny, kAny, nullptr},
    {"LN", "Ln (number)", kAny, kAny, nullptr},
    {"RADIAN", "Radian (degree)", kAny, kAny, nullptr},
    {"LEFT", "Left (string, len)", 2, 2, Left},
    {"RIGHT", "Right (string, len)", 2, 2, nullptr},
    {"IIF", "Iif (expr, Value1, Value2)", 3, 3, nullptr},
    {"LEN", "Len (string)", kAny, kAny, Len},
    {"SPACE", "Space (length)", kAny, kAny, nullptr},
    {"REPLICATE", "Replicate (string, len)", 2, 2, nullptr},
    {"UPPER", "Upper (string)", kAny, kAny, Upper},
    {"LOWER", "Lower (string)", kAny, kAny, nullptr},
    {"HEX", "Hex (number)", kAny, kAny, nullptr},
    {"BIN", "Bin (number)", kAny, kAny, nullptr},
    {"AT", "At (string, substring)", 2, 2, nullptr},
    {"RAT", "RAt (string, substring)", 2, 2, nullptr},
    {"SUBSTR", "SubStr (string, start, length)", 3, 3, SubStr},
    {"REPLACE", "Replace (string, substring, number)", 3, 3, nullptr},
    {"STR", "Str (number [,length [,decimal]])", 1, 3, nullptr},
    {"VAL", "Val (string)", kAny, kAny, nullptr},
    {"LTRIM", "LTrim (string)", kAny, kAny, nullptr},
    {"RTRIM", "RTrim (string)", kAny, kAny, nullptr},
    {"TRIM", "Trim (string)", kAny, kAny, nullptr},
    {"VUPPER", "VUpper (string)", kAny, kAny, nullptr},
    {"VLOWER", "VLower (string)", kAny, kAny, nullptr},
    {"TODAY", "Today ()", kAny, kAny, nullptr},
    {"DATESTR", "DateStr (date)", kAny, kAny, nullptr},
    {"STRDATE", "StrDate (string)", kAny, kAny, nullptr},
    {"DAY", "Day (date)", kAny, kAny, nullptr},
    {"MONTH", "Month (date)", kAny, kAny, nullptr},
    {"YEAR", "Year (date)", kAny, kAny, nullptr},
    {"DOW", "DOW (date)", kAny, kAny, nullptr},
    {"RGB", "RGB (red, green, blue)", 3, 3, nullptr},
    {"HLS", "HLS (hue, light, saturate)", 3, 3, nullptr},
    {"NOT", "Not (expr)", kAny, kAny, nullptr},
    {"SEEK", "Seek (odf, string)", 2, 2, nullptr},
    {"FIND", "Find (odf, string)", 2, 2, nullptr},
    {"GETMEMODIB", "GetMemoDib (odf, fieldname)", 2, 2, nullptr},
    {"GETMEMOTEXT", "GetMemoText (odf, fieldname)", 2, 2, nullptr},
    {"GETMEMODATA", "GetMemoData (odf, fieldname)", 2, 2, nullptr},
    {"COLLIDED", "Collided (object1, object2)", 2, 2, nullptr},
    {"LEADSTR", "LeadStr (i, Len)", 2, 2, nullptr},
    {"GETOBJECT", "GetObject (Name)", kAny, kAny, nullptr},
    {"SCALEDIB", "ScaleDib (Dib, NewWidth, NewHeight)", 3, 3, nullptr},
    {"GETDIBWIDTH", "GetDibWidth (Dib)", kAny, kAny, nullptr},
    {"GETDIBHEIGHT", "GetDibHeight (Dib)", kAny, kAny, nullptr},
    {"DIBFROMLIB", "DibFromLib (Libname, ID)", 2, 2, nullptr},
    {"DIBFROMJPGLIB", "DibFromJPGLib (Libname, ID)", 2, 2, nullptr},
    {"ITEMS", "Items (List, Index)", 2, 2, nullptr},
    {"ITEMDATA", "ItemData (List, Index)", 2, 2, nullptr},
    {"DIBTEXTWIDTH", "DibTextWidth (String)", kAny, kAny, nullptr},
    {"CHR", "Chr (Number)", kAny, kAny, nullptr},
    {"ORD", "Ord (string)", kAny, kAny, nullptr},
    {"STRINGS", "Strings (string, index)", 2, 2, nullptr},
    {"SHUFFLESTR", "ShuffleStr (string)", kAny, kAny, nullptr},
    {"GETCONTAINER", "GetContainer (Obj)", kAny, kAny, nullptr},
    {"GETFOCUS", "GetFocus ()", kAny, kAny, nullptr},
    {"CURSORVISIBLE", "CursorVisible ()", kAny, kAny, nullptr},
    {"CURSORCOUNT", "CursorCount ()", kAny, kAny, nullptr},
    {"ADDCURSOR", "AddCursor (DibID, Frames, Speed, X, Y)", 5, kAny, nullptr},
    {"REPLACECURSOR", "ReplaceCursor (Index, DibID, Frames, Speed, X, Y)", 6, kAny, nullptr},
    {"APPVAREXISTS", "AppVarExists (string)", kAny, kAny, nullptr},
    {"NEWBYTEARRAY", "NewByteArray (elements)", kAny, kAny, nullptr},
    {"NEWINTARRAY", "NewIntArray (elements)", kAny, kAny, nullptr},
    {"ARRAY", "Array (array, index)", 2, kAny, nullptr},
    {"RND", "Rnd (Min, Max)", 2, 2, nullptr},
    {"INTERSECT", "Intersect (Obj1, Obj2)", 2, 2, nullptr},
    {"PROC", "Proc", kAny, kAny, nullptr},
    {"FUNC1", "Func1", kAny, kAny, nullptr},
    {"FUNC2", "Func2", kAny, kAny, nullptr},
};

bool FitsArity(const TFunctionRow& row, std::size_t count) {
  if (row.MinArgs != kAny && count < std::size_t(row.MinArgs)) return false;
  return row.MaxArgs == kAny || count <= std::size_t(row.MaxArgs);
}

}  // namespace

int FunctionNumber(std::string_view name) {
  for (int i = 0; i < kFunctionCount; ++i) {
    const char* row = kFunctions[i].Name;
    if (name.size() == std::char_traits<char>::length(row) &&
        strncasecmp(name.data(), row, name.size()) == 0)
      return i + 1;
  }
  return 0;
}

const TFunctionRow& FunctionRow(int number) { return kFunctions[number - 1]; }

TValueType CallFunction(int number, const TToken& call, TContext& context, TValue& out) {
  const TFunctionRow& row = FunctionRow(number);
  if (!row.Entry || !call.SubFormula || !FitsArity(row, call.SubFormula->Tokens.size())) return kNone;
  return row.Entry(call, context, out);
}

}  // namespace vxscene::script
