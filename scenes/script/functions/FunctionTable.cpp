/*
 * Turns a function's name into a number and calls the function by that number, both through one
 * constant table. FunctionNumber searches the names and gives a row's place counted from 1,
 * leaving 0 for an unknown name. CallFunction takes such a number, fetches the row through
 * FunctionRow, checks that the call fits it and hands the token, context and output to the row's
 * entry. The table is the only state here and never changes, so a name's number can be looked up
 * once and used for later calls.
 */
#include "scenes/script/functions/FunctionTable.h"

#include <strings.h>

#include "scenes/script/Evaluator.h"
#include "scenes/script/functions/FunctionEntries.h"

namespace vxscene::script {
namespace {

// A short name that keeps the rows below readable.
constexpr int kAny = kAnyCount;

// A row's place is its number, so inserting or moving a row renumbers those after it; ARRAY has to
// stay the 76th to match kArrayFunction. The row count must equal kFunctionCount: extra rows do
// not compile, while missing ones would be filled with null names, which the search in
// FunctionNumber would then read. Names are in capitals, but the search ignores case. Entries
// wrapped in Through need a part of the scene as well as the call.
const TFunctionRow kFunctions[kFunctionCount] = {
    {"INT", "Int (number)", kAny, kAny, Math<TMathFunction::Int>},
    {"ROUND", "Round (number)", kAny, kAny, Math<TMathFunction::Round>},
    {"SIN", "Sin (radian)", kAny, kAny, Math<TMathFunction::Sin>},
    {"COS", "Cos (radian)", kAny, kAny, Math<TMathFunction::Cos>},
    {"TAN", "Tan (radian)", kAny, kAny, Math<TMathFunction::Tan>},
    {"COTAN", "Cotan (radian)", kAny, kAny, Math<TMathFunction::Cotan>},
    {"ABS", "Abs (number)", kAny, kAny, Math<TMathFunction::Abs>},
    {"PI", "Pi ()", kAny, kAny, Math<TMathFunction::Pi>},
    {"ARCTAN", "ArcTan (number)", kAny, kAny, Math<TMathFunction::ArcTan>},
    {"ARCSIN", "ArcSin (number)", kAny, kAny, Math<TMathFunction::ArcSin>},
    {"ARCCOS", "ArcCos (number)", kAny, kAny, Math<TMathFunction::ArcCos>},
    {"SQR", "Sqr (number)", kAny, kAny, Math<TMathFunction::Sqr>},
    {"SQRT", "Sqrt (number)", kAny, kAny, Math<TMathFunction::Sqrt>},
    {"LN", "Ln (number)", kAny, kAny, Math<TMathFunction::Ln>},
    {"RADIAN", "Radian (degree)", kAny, kAny, Math<TMathFunction::Radian>},
    {"LEFT", "Left (string, len)", 2, 2, Left},
    {"RIGHT", "Right (string, len)", 2, 2, Right},
    {"IIF", "Iif (expr, Value1, Value2)", 3, 3, Iif},
    {"LEN", "Len (string)", kAny, kAny, Len},
    {"SPACE", "Space (length)", kAny, kAny, Space},
    {"REPLICATE", "Replicate (string, len)", 2, 2, Replicate},
    {"UPPER", "Upper (string)", kAny, kAny, Upper},
    {"LOWER", "Lower (string)", kAny, kAny, Lower},
    {"HEX", "Hex (number)", kAny, kAny, Hex},
    {"BIN", "Bin (number)", kAny, kAny, Bin},
    {"AT", "At (string, substring)", 2, 2, At},
    {"RAT", "RAt (string, substring)", 2, 2, RAt},
    {"SUBSTR", "SubStr (string, start, length)", 3, 3, SubStr},
    {"REPLACE", "Replace (string, substring, number)", 3, 3, Replace},
    {"STR", "Str (number [,length [,decimal]])", 1, 3, Str},
    {"VAL", "Val (string)", kAny, kAny, Val},
    {"LTRIM", "LTrim (string)", kAny, kAny, LTrim},
    {"RTRIM", "RTrim (string)", kAny, kAny, RTrim},
    {"TRIM", "Trim (string)", kAny, kAny, Trim},
    {"VUPPER", "VUpper (string)", kAny, kAny, VUpper},
    {"VLOWER", "VLower (string)", kAny, kAny, VLower},
    {"TODAY", "Today ()", kAny, kAny, Today},
    {"DATESTR", "DateStr (date)", kAny, kAny, DateStr},
    {"STRDATE", "StrDate (string)", kAny, kAny, StrDate},
    {"DAY", "Day (date)", kAny, kAny, Day},
    {"MONTH", "Month (date)", kAny, kAny, Month},
    {"YEAR", "Year (date)", kAny, kAny, Year},
    {"DOW", "DOW (date)", kAny, kAny, Dow},
    {"RGB", "RGB (red, green, blue)", 3, 3, Rgb},
    {"HLS", "HLS (hue, light, saturate)", 3, 3, Hls},
    {"NOT", "Not (expr)", kAny, kAny, Not},
    {"SEEK", "Seek (odf, string)", 2, 2, Seek},
    {"FIND", "Find (odf, string)", 2, 2, Find},
    {"GETMEMODIB", "GetMemoDib (odf, fieldname)", 2, 2, GetMemoDibOf},
    {"GETMEMOTEXT", "GetMemoText (odf, fieldname)", 2, 2, GetMemoTextOf},
    {"GETMEMODATA", "GetMemoData (odf, fieldname)", 2, 2, GetMemoDataOf},
    {"COLLIDED", "Collided (object1, object2)", 2, 2, Through<Collided>},
    {"LEADSTR", "LeadStr (i, Len)", 2, 2, LeadStr},
    {"GETOBJECT", "GetObject (Name)", kAny, kAny, GetObjectOf},
    {"SCALEDIB", "ScaleDib (Dib, NewWidth, NewHeight)", 3, 3, ScaleDib},
    {"GETDIBWIDTH", "GetDibWidth (Dib)", kAny, kAny, GetDibWidth},
    {"GETDIBHEIGHT", "GetDibHeight (Dib)", kAny, kAny, GetDibHeight},
    {"DIBFROMLIB", "DibFromLib (Libname, ID)", 2, 2, DibFromLib},
    {"DIBFROMJPGLIB", "DibFromJPGLib (Libname, ID)", 2, 2, DibFromJpgLib},
    {"ITEMS", "Items (List, Index)", 2, 2, Through<Items>},
    {"ITEMDATA", "ItemData (List, Index)", 2, 2, Through<ItemData>},
    {"DIBTEXTWIDTH", "DibTextWidth (String)", kAny, kAny, Through<DibTextWidth>},
    {"CHR", "Chr (Number)", kAny, kAny, Chr},
    {"ORD", "Ord (string)", kAny, kAny, Ord},
    {"STRINGS", "Strings (string, index)", 2, 2, Strings},
    {"SHUFFLESTR", "ShuffleStr (string)", kAny, kAny, ShuffleStr},
    {"GETCONTAINER", "GetContainer (Obj)", kAny, kAny, Through<GetContainer>},
    {"GETFOCUS", "GetFocus ()", kAny, kAny, Through<GetFocusOf>},
    {"CURSORVISIBLE", "CursorVisible ()", kAny, kAny, Through<CursorVisible>},
    {"CURSORCOUNT", "CursorCount ()", kAny, kAny, Through<CursorCount>},
    {"ADDCURSOR", "AddCursor (DibID, Frames, Speed, X, Y)", kAny, kAny, Through<AddCursor>},
    {"REPLACECURSOR", "ReplaceCursor (Index, DibID, Frames, Speed, X, Y)", kAny, kAny,
     Through<ReplaceCursor>},
    {"APPVAREXISTS", "AppVarExists (string)", kAny, kAny, AppVarExists},
    {"NEWBYTEARRAY", "NewByteArray (elements)", kAny, kAny, NewByteArray},
    {"NEWINTARRAY", "NewIntArray (elements)", kAny, kAny, NewIntArray},
    {"ARRAY", "Array (array, index)", 2, kAny, ArrayOf},
    {"RND", "Rnd (Min, Max)", 2, 2, Rnd},
    {"INTERSECT", "Intersect (Obj1, Obj2)", 2, 2, Through<Intersect>},
    {"PROC", "Proc", kAny, kAny, nullptr},
    {"FUNC1", "Func1", kAny, kAny, nullptr},
    {"FUNC2", "Func2", kAny, kAny, nullptr},
};

// Each bound is checked on its own, so a row can leave just one open. STR, with 1 and 3, takes one
// to three arguments; ARRAY, with 2 and kAny, takes two or more.
bool FitsArity(const TFunctionRow& row, std::size_t count) {
  // kAny is -1 and must be tested before the cast, which would turn it into a huge count that no
  // call reaches.
  if (row.MinArgs != kAny && count < std::size_t(row.MinArgs)) return false;
  return row.MaxArgs == kAny || count <= std::size_t(row.MaxArgs);
}

}  // namespace

// A linear search from the first row, so if two rows shared a name the earlier one would be found.
int FunctionNumber(std::string_view name) {
  for (int i = 0; i < kFunctionCount; ++i) {
    const char* row = kFunctions[i].Name;
    // The lengths are compared first because a string_view need not end in a zero, and because
    // strncasecmp alone would accept a mere beginning: "Sub" would match SUBSTR. "SubStr" matches
    // at index 27 and gives 28.
    if (name.size() == std::char_traits<char>::length(row) && strncasecmp(name.data(), row, name.size()) == 0)
      return i + 1;
  }
  return 0;
}

// The number must be 1 to kFunctionCount, as no check is made here; the 0 that FunctionNumber
// gives for an unknown name must be sorted out by the caller.
const TFunctionRow& FunctionRow(int number) { return kFunctions[number - 1]; }

TValueType CallFunction(int number, const TToken& call, TContext& context, TValue& out) {
  const TFunctionRow& row = FunctionRow(number);
  // The order matters: the sub-formula is tested before its tokens are counted. A refused call
  // evaluates none of its arguments and leaves out untouched. PROC, FUNC1 and FUNC2 have no entry,
  // so they end here whatever their arguments.
  if (!row.Entry || !call.SubFormula || !FitsArity(row, call.SubFormula->Tokens.size())) return kNone;
  // The entry evaluates the arguments itself, and the type it returns tells the caller what out
  // holds.
  return row.Entry(call, context, out);
}

}  // namespace vxscene::script
