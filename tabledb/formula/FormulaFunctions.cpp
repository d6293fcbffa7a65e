/*
 * Evaluates one call of a built-in function inside a formula. The token's kind picks a row of the
 * function table, the row's arity decides how the sub-list becomes argument values, and the row's
 * entry turns those values into a number, date or text plus the kind it returns. Arguments go back
 * through EvalFormula and EvalToken, so nested calls recurse through here. Results leave by the
 * caller's two references, and the returned kind tells which one counts. The one state touched
 * outside a call is a table's current record, which SUM moves and puts back.
 */
#include "tabledb/formula/FormulaFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "tabledb/files/ODFFile.h"
#include "tabledb/formula/Formula.h"
#include "tabledb/values/Collation.h"
#include "tabledb/values/OdfDates.h"
#include "tabledb/values/OdfStrings.h"

namespace {

// Kinds below this one belong to values, fields and unknown names, so row 0 of the function table
// answers to kind 6.
constexpr BYTE kFirstFunctionKind = 6;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// In the 8-bit Vietnamese font code.
constexpr const char* kVietDayNames[] = {"\x43\x68\xD4\x20\x6E\x68\xE2\x74", "\x54\x68\xF7\x20\x48\x61\x69",
                                         "\x54\x68\xF6\x20\x42\x61",         "\x54\x68\xF6\x20\x54\xF5",
                                         "\x54\x68\xF6\x20\x4E\xD7\x6D",     "\x54\x68\xF6\x20\x53\xBE\x75",
                                         "\x54\x68\xF6\x20\x42\xC0\x79"};
// A hex escape takes in every hex digit that follows it, so a plain letter such as "a" typed after
// one of these would be swallowed into the escape.
constexpr const char* kVietMonthNames[] = {"\x54\x68\xBE\x6E\x67\x20\x47\x69\xE3\x6E\x67",
                                           "\x54\x68\xBE\x6E\x67\x20\x48\x61\x69",
                                           "\x54\x68\xBE\x6E\x67\x20\x42\x61",
                                           "\x54\x68\xBE\x6E\x67\x20\x54\xF5",
                                           "\x54\x68\xBE\x6E\x67\x20\x4E\xD7\x6D",
                                           "\x54\x68\xBE\x6E\x67\x20\x53\xBE\x75",
                                           "\x54\x68\xBE\x6E\x67\x20\x42\xC0\x79",
                                           "\x54\x68\xBE\x6E\x67\x20\x54\xBE\x6D",
                                           "\x54\x68\xBE\x6E\x67\x20\x43\x68\xC8\x6E",
                                           "\x54\x68\xBE\x6E\x67\x20\x4D\xF5\xF1\x69",
                                           "\x54\x68\xBE\x6E\x67\x20\x4D\xF5\xF1\x69\x20\x4D\xEE\x74",
                                           "\x54\x68\xBE\x6E\x67\x20\x4D\xF5\xF1\x69\x20\x48\x61\x69"};

// One evaluated operand. Kind says whether Number or Text carries the result; the defaults keep
// the other one at 0 or empty when the evaluator does not write it.
struct TValue {
  BYTE Kind = kFormulaNumber;
  long double Number = 0;
  std::string Text;

  // Dates and booleans pass as numbers, so arithmetic functions accept them. A value of kind
  // kFormulaNone is neither number nor text and fails both tests.
  bool IsNumber() const { return Kind == kFormulaNumber || Kind == kFormulaDate || Kind == kFormulaBoolean; }
  bool IsText() const { return Kind == kFormulaText; }
};

// Treats the whole sub-list as one expression and gives its single value.
TValue Evaluate(const TFormula& list) {
  TValue value;
  value.Kind = EvalFormula(list, value.Number, value.Text);
  return value;
}

// Gives one value per token, in text order, without combining neighbours by their operators; an
// empty list gives no values.
std::vector<TValue> Arguments(const TFormula& list) {
  std::vector<TValue> values;
  for (TItemNode* node = list.First; node != nullptr; node = node->Next) {
    TValue value;
    // The cast relies on a formula's list holding nothing but TToken nodes.
    value.Kind = EvalToken(*static_cast<const TToken*>(node), value.Number, value.Text);
    values.push_back(std::move(value));
  }
  return values;
}

// Rounds, then keeps the low 8 bits: 2.5 becomes 2, 300 becomes 44 and -1 becomes 255. The counts
// and positions of the text functions pass through here.
std::uint8_t ByteOf(long double value) { return static_cast<std::uint8_t>(RoundToInt64(value)); }

// How a call holds its arguments. Own: the entry reads the call's sub-list
// itself, or ignores it. One: the sub-list is one expression (the call's
// first argument), evaluated before the entry runs. List: one token per
// argument, each evaluated; a call with fewer than Min or more than Max
// arguments gives nothing.
struct TArity {
  enum TForm { Own, One, List } Form;
  // Min and Max are consulted for the List form alone.
  std::size_t Min = 0;
  std::size_t Max = 0;
};

constexpr TArity kOwnArguments{TArity::Own};
constexpr TArity kOneArgument{TArity::One};
// Lets STR take one argument or more; it ignores those after the third.
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
constexpr TArity Listed(std::size_t min, std::size_t max) { return {TArity::List, min, max}; }
constexpr TArity Listed(std::size_t count) { return Listed(count, count); }

// A call being evaluated: its token, its arguments as its arity evaluates
// them, and where its result goes.
struct TCall {
  // The references bind to the caller's token and outputs, so a TCall must not outlive the
  // EvalFunction call that builds it.
  const TToken& Token;
  std::vector<TValue> Args;
  long double& Number;
  std::string& Str;

  // Needs at least one argument. The One form guarantees exactly one; an entry with the Own form
  // must not call this, because its Args is empty.
  const TValue& Arg() const { return Args.front(); }

  // Leaves Number and Str as they were, so a caller has to look at the returned kind before using
  // either.
  BYTE Nothing() const { return kFormulaNone; }
  // Writes through the reference member, which a const method may do; Str keeps its earlier
  // content.
  BYTE Number_(long double value) const {
    Number = value;
    return kFormulaNumber;
  }
  BYTE Date(long double value) const {
    Number = value;
    return kFormulaDate;
  }
  BYTE Text(std::string value) const {
    Str = std::move(value);
    return kFormulaText;
  }
  // Passes on kind, number and text together, so IIF can return a date, a text or nothing just as
  // its branch gave it.
  BYTE Value(const TValue& value) const {
    Number = value.Number;
    Str = value.Text;
    return value.Kind;
  }
};

using TEntry = BYTE (*)(const TCall& Call);

// Functions of one number: nothing for another kind of value, or outside the
// function's domain.
template <std::optional<long double> (*Function)(long double)>
BYTE OfNumber(const TCall& call) {
  if (!call.Arg().IsNumber()) return call.Nothing();
  // An empty optional is how a function reports an argument outside its domain; it becomes
  // kFormulaNone, not 0.
  const std::optional<long double> value = Function(call.Arg().Number);
  return value ? call.Number_(*value) : call.Nothing();
}

// Cuts toward zero: -2.7 gives -2.
std::optional<long double> Truncated(long double x) { return std::trunc(x); }
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::optional<long double> Rounded(long double x) { return std::nearbyint(x); }
std::optional<long double> Sine(long double x) { return std::sin(x); }
std::optional<long double> Cosine(long double x) { return std::cos(x); }
std::optional<long double> Tangent(long double x) {
  // A cosine of exactly 0 gives 0 instead of a division by zero. Values merely close to the pole
  // still give a very large result.
  return std::cos(x) == 0 ? 0.0L : std::sin(x) / std::cos(x);
}
std::optional<long double> Cotangent(long double x) {
  // The same convention as for the tangent, so COTAN(0) is 0.
  return std::sin(x) == 0 ? 0.0L : std::cos(x) / std::sin(x);
}
std::optional<long double> Absolute(long double x) { return std::fabs(x); }
std::optional<long double> ArcTangent(long double x) { return std::atan(x); }
std::optional<long double> Square(long double x) { return x * x; }
std::optional<long double> Radians(long double x) { return x * kPi / 180; }

std::optional<long double> ArcSine(long double x) {
  // Beyond -1..1 the library's arc sine would be NaN; stopping here gives the formula nothing
  // instead.
  if (std::fabs(x) > 1) return std::nullopt;
  return std::asin(x);
}

std::optional<long double> ArcCosine(long double x) {
  if (std::fabs(x) > 1) return std::nullopt;
  return std::acos(x);
}

std::optional<long double> SquareRoot(long double x) {
  if (x < 0) return std::nullopt;
  return std::sqrt(x);
}

std::optional<long double> Logarithm(long double x) {
  // Zero is refused along with the negatives, since its logarithm is minus infinity.
  if (x <= 0) return std::nullopt;
  return std::log(x);
}

BYTE Hex(const TCall& call) {
  if (!call.Arg().IsNumber()) return call.Nothing();
  // The narrowing keeps the low 32 bits, so 4294967297 is formatted as 1.
  return call.Text(OdfHex(static_cast<std::int32_t>(RoundToInt64(call.Arg().Number))));
}

BYTE Bin(const TCall& call) {
  if (!call.Arg().IsNumber()) return call.Nothing();
  // Works on a single byte: 257 is formatted as 1.
  return call.Text(OdfBin(ByteOf(call.Arg().Number)));
}

BYTE Space(const TCall& call) {
  // A value that is no number gives an empty text here, while HEX and BIN give nothing.
  return call.Text(call.Arg().IsNumber() ? OdfSpace(ByteOf(call.Arg().Number)) : std::string());
}

// Functions of one text: nothing for another kind of value.
template <std::string (*Function)(const std::string&)>
BYTE OfText(const TCall& call) {
  if (!call.Arg().IsText()) return call.Nothing();
  return call.Text(Function(call.Arg().Text));
}

// Functions of one text that give an empty text for another kind of value.
template <std::string (*Function)(const std::string&)>
BYTE OfTextOrEmpty(const TCall& call) {
  return call.Text(call.Arg().IsText() ? Function(call.Arg().Text) : std::string());
}

// The two flags choose the sides to trim, left first and right second.
std::string TrimmedLeft(const std::string& text) { return OdfTrim(text, true, false); }
std::string TrimmedRight(const std::string& text) { return OdfTrim(text, false, true); }
std::string Trimmed(const std::string& text) { return OdfTrim(text, true, true); }

// The sort-key maps work up to a NUL on at most 255 characters.
template <char* (*Map)(char*)>
std::string Mapped(const std::string& text) {
  // A text of 300 characters is cut to 255, and the terminator then makes 256 bytes for Map to
  // change in place.
  std::string copy = text.substr(0, 255);
  copy.push_back('\0');
  Map(copy.data());
  // Removes just the terminator added above, so the result is as long as the cut input. Map must
  // therefore not lengthen the text.
  copy.pop_back();
  return copy;
}

// Counts bytes, and gives 0 for a value that is no text.
BYTE Len(const TCall& call) { return call.Number_(call.Arg().IsText() ? call.Arg().Text.size() : 0); }

BYTE Val(const TCall& call) {
  if (!call.Arg().IsText()) return call.Nothing();
  return call.Number_(OdfValueOfText(call.Arg().Text));
}

BYTE StrDate(const TCall& call) {
  // Reads at most the first 23 characters. A value that is no text still gives a date, with number
  // 0, so DAY or YEAR around it receives the kind they require.
  return call.Date(call.Arg().IsText() ? OdfStrToDate(call.Arg().Text.substr(0, 23)) : 0);
}

// Day and month names by number, from 1; an empty text outside the list.
template <const auto& kNames>
BYTE NameOf(const TCall& call) {
  constexpr long double kLast = std::size(kNames);
  const TValue& arg = call.Arg();
  // The range is tested before rounding: 0.6 gives an empty text although it would round to 1, and
  // 7.2 is already past the last day.
  if (!arg.IsNumber() || arg.Number < 1 || arg.Number > kLast) return call.Text(std::string());
  // Numbers count from 1 and the array from 0: for the day names 2.5 rounds to 2, index 1,
  // "Monday".
  const auto index = static_cast<std::size_t>(std::min<std::int64_t>(RoundToInt64(arg.Number), kLast) - 1);
  return call.Text(kNames[index]);
}

BYTE DateStr(const TCall& call) {
  // The kind must be a date; a plain number gives an empty text even if it came from a date
  // calculation that lost the kind.
  if (call.Arg().Kind != kFormulaDate) return call.Text(std::string());
  return call.Text(OdfDateToStr(DateTimeToPackedDate(static_cast<double>(call.Arg().Number))));
}

// Numbers read from a date: 0 for another kind of value.
template <int (*Part)(double)>
BYTE OfDate(const TCall& call) {
  if (call.Arg().Kind != kFormulaDate) return call.Number_(0);
  return call.Number_(Part(static_cast<double>(call.Arg().Number)));
}

// Holds the three results of DecodeDate so that one template can return whichever field it is
// given.
struct TDateParts {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};

template <int TDateParts::*Field>
int DatePart(double date) {
  TDateParts parts;
  DecodeDate(date, parts.Year, parts.Month, parts.Day);
  return parts.*Field;
}

// Evaluates its sub-list once for each record, which is why its arity is Own: a value computed
// beforehand would hold for the current record only.
BYTE Sum(const TCall& call) {
  TODFFile* table = call.Token.Table;
  if (table == nullptr) return call.Number_(0);
  // Remembered because the loop moves the table that the rest of the formula reads from.
  const std::int32_t standing = table->RecNo();
  long double sum = 0;
  for (std::int32_t n = 1; n <= table->RecordCount(); ++n) {
    // Must come before the evaluation, so that field references to this table read record n. A SUM
    // nested over the same table returns to record n when it ends, and the outer loop goes on
    // undisturbed, at the cost of a full pass per record.
    table->GotoRecord(n);
    const TValue value = Evaluate(*call.Token.SubList);
    // Texts and empty results are skipped; dates and booleans are added by their number.
    if (value.IsNumber()) sum += value.Number;
  }
  table->GotoRecord(standing);
  return call.Number_(sum);
}

BYTE RecCount(const TCall& call) {
  // A token without a table counts as 0 records.
  return call.Number_(call.Token.Table ? call.Token.Table->RecordCount() : 0);
}
BYTE RecNo(const TCall& call) { return call.Number_(call.Token.Table ? call.Token.Table->RecNo() : 0); }
BYTE Pi(const TCall& call) { return call.Number_(kPi); }
// Returned with the date kind, so DAY, MONTH, YEAR and DATESTR accept it directly.
BYTE Today(const TCall& call) { return call.Date(CurrentDate()); }

BYTE Iif(const TCall& call) {
  // A text or an empty result as the condition counts as false. Both branches have been evaluated
  // by now, so the choice does not spare the work of the other one.
  const bool holds = call.Args[0].IsNumber() && call.Args[0].Number != 0;
  return call.Value(holds ? call.Args[1] : call.Args[2]);
}

// The 1-based place of the first text inside the second; 0 when it is not
// there or an argument is no text.
template <std::int64_t (*Find)(const std::string& sub, const std::string& text)>
BYTE PlaceOf(const TCall& call) {
  if (!call.Args[0].IsText() || !call.Args[1].IsText()) return call.Number_(0);
  return call.Number_(Find(call.Args[0].Text, call.Args[1].Text));
}

std::int64_t FirstPlace(const std::string& sub, const std::string& text) {
  // An empty text would be found at offset 0 and reported as place 1, so it is ruled out first.
  // For "b" in "abc" the offset is 1 and the place 2.
  const std::size_t found = sub.empty() ? std::string::npos : text.find(sub);
  return found == std::string::npos ? 0 : static_cast<std::int64_t>(found + 1);
}

std::int64_t LastPlace(const std::string& sub, const std::string& text) { return OdfRAt(sub, text); }

// Functions of a text and a count.
template <std::string (*Function)(const std::string&, std::uint8_t)>
BYTE OfTextAndCount(const TCall& call) {
  if (!call.Args[0].IsText() || !call.Args[1].IsNumber()) return call.Nothing();
  // The count goes through ByteOf, so LEFT with 300 asks for 44 characters.
  return call.Text(Function(call.Args[0].Text, ByteOf(call.Args[1].Number)));
}

BYTE SubStr(const TCall& call) {
  const std::vector<TValue>& args = call.Args;
  if (!args[0].IsText() || !args[1].IsNumber() || !args[2].IsNumber()) return call.Nothing();
  return call.Text(OdfSubStr(args[0].Text, ByteOf(args[1].Number), ByteOf(args[2].Number)));
}

BYTE Replace(const TCall& call) {
  const std::vector<TValue>& args = call.Args;
  if (!args[0].IsText() || !args[1].IsText() || !args[2].IsNumber()) return call.Nothing();
  return call.Text(OdfOverwrite(args[0].Text, args[1].Text, ByteOf(args[2].Number)));
}

// " d.ddddddddddddddE+xxxx": a blank or minus, 15 digits, a four-digit exponent.
std::string ScientificText(long double value) {
  char text[64];
  // One digit before the point and 14 after it make the 15. The sign is left out here and put in
  // front below.
  std::snprintf(text, sizeof text, "%.14Le", std::fabs(value));
  std::string mantissa(text);
  const std::size_t e = mantissa.find('e');
  // Infinity and NaN print without an exponent and are returned with just the sign or blank in
  // front.
  if (e == std::string::npos) return (value < 0 ? "-" : " ") + mantissa;
  const int exponent = std::atoi(mantissa.c_str() + e + 1);
  // Rewrites the exponent to at least four digits: 1234.5 prints as "1.23450000000000e+03" and
  // leaves as " 1.23450000000000E+0003".
  std::snprintf(text, sizeof text, "%c%sE%c%04d", value < 0 ? '-' : ' ', mantissa.substr(0, e).c_str(),
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return text;
}

BYTE Str(const TCall& call) {
  const std::vector<TValue>& args = call.Args;
  if (!args[0].IsNumber()) return call.Nothing();
  // Without a width the number is given in scientific form; with one it takes the fixed form
  // below.
  if (args.size() == 1) return call.Text(ScientificText(args[0].Number));
  // Decimals are held within 0..255, and are 0 when only a width is given.
  const std::int64_t decimals =
      args.size() >= 3 ? std::min<std::int64_t>(std::max<std::int64_t>(RoundToInt64(args[2].Number), 0), 255)
                       : 0;
  return call.Text(
      OdfPadLeft(OdfFixedPoint(args[0].Number, static_cast<int>(decimals)), RoundToInt64(args[1].Number)));
}

// Arity and Entry have to agree: an entry that reads Args[2] needs a minimum of 3, and one that
// calls Arg() needs the One form. A row's place fixes its token kind, so inserting one in the
// middle shifts the kinds of all rows after it.
struct TFunctionRow {
  const char* Name;
  TArity Arity;
  TEntry Entry;
};

// In function-number order: a function's token kind is its place + 6.
constexpr TFunctionRow kFunctions[] = {
    {"INT", kOneArgument, OfNumber<Truncated>},
    {"ROUND", kOneArgument, OfNumber<Rounded>},
    {"SUM", kOwnArguments, Sum},
    {"RECCOUNT", kOwnArguments, RecCount},
    {"SIN", kOneArgument, OfNumber<Sine>},
    {"COS", kOneArgument, OfNumber<Cosine>},
    {"TAN", kOneArgument, OfNumber<Tangent>},
    {"COTAN", kOneArgument, OfNumber<Cotangent>},
    {"ABS", kOneArgument, OfNumber<Absolute>},
    {"PI", kOwnArguments, Pi},
    {"ARCTAN", kOneArgument, OfNumber<ArcTangent>},
    {"ARCSIN", kOneArgument, OfNumber<ArcSine>},
    {"ARCCOS", kOneArgument, OfNumber<ArcCosine>},
    {"SQR", kOneArgument, OfNumber<Square>},
    {"SQRT", kOneArgument, OfNumber<SquareRoot>},
    {"LN", kOneArgument, OfNumber<Logarithm>},
    {"RADIAN", kOneArgument, OfNumber<Radians>},
    {"LEFT", Listed(2), OfTextAndCount<OdfLeft>},
    {"RIGHT", Listed(2), OfTextAndCount<OdfRight>},
    {"IIF", Listed(3), Iif},
    {"LEN", kOneArgument, Len},
    {"SPACE", kOneArgument, Space},
    {"REPLICATE", Listed(2), OfTextAndCount<OdfReplicate>},
    {"UPPER", kOneArgument, OfText<OdfIUpper>},
    {"LOWER", kOneArgument, OfText<OdfILower>},
    {"HEX", kOneArgument, Hex},
    {"BIN", kOneArgument, Bin},
    {"AT", Listed(2), PlaceOf<FirstPlace>},
    {"RAT", Listed(2), PlaceOf<LastPlace>},
    {"SUBSTR", Listed(3), SubStr},
    {"REPLACE", Listed(3), Replace},
    {"STR", Listed(1, kNoLimit), Str},
    {"VAL", kOneArgument, Val},
    {"LTRIM", kOneArgument, OfTextOrEmpty<TrimmedLeft>},
    {"RTRIM", kOneArgument, OfTextOrEmpty<TrimmedRight>},
    {"TRIM", kOneArgument, OfTextOrEmpty<Trimmed>},
    {"RECNO", kOwnArguments, RecNo},
    {"STRVCHANGE", kOneArgument, OfTextOrEmpty<Mapped<StrToSortKey>>},
    {"STRACHANGE", kOneArgument, OfTextOrEmpty<Mapped<SortKeyToStr>>},
    {"VUPPER", kOneArgument, OfText<OdfVUpper>},
    {"VLOWER", kOneArgument, OfText<OdfVLower>},
    {"TODAY", kOwnArguments, Today},
    {"DATESTR", kOneArgument, DateStr},
    {"STRDATE", kOneArgument, StrDate},
    {"DAY", kOneArgument, OfDate<DatePart<&TDateParts::Day>>},
    {"MONTH", kOneArgument, OfDate<DatePart<&TDateParts::Month>>},
    {"YEAR", kOneArgument, OfDate<DatePart<&TDateParts::Year>>},
    {"DOW", kOneArgument, OfDate<DayOfWeek>},
    {"DOWNAME", kOneArgument, NameOf<kDayNames>},
    {"DOWVNAME", kOneArgument, NameOf<kVietDayNames>},
    {"MONTHNAME", kOneArgument, NameOf<kMonthNames>},
    {"VMONTHNAME", kOneArgument, NameOf<kVietMonthNames>},
};

// The row of a function token's kind; null for any other kind.
const TFunctionRow* RowOf(BYTE Kind) {
  // For a kind below 6 the subtraction wraps to a huge value, which the test of Kind below
  // rejects. Kind 6 gives row 0, INT, and kind 57 gives row 51, VMONTHNAME.
  const std::size_t place = static_cast<std::size_t>(Kind) - kFirstFunctionKind;
  return Kind >= kFirstFunctionKind && place < std::size(kFunctions) ? &kFunctions[place] : nullptr;
}

std::vector<TValue> EvaluatedArguments(const TArity& arity, const TFormula& list) {
  switch (arity.Form) {
    case TArity::One:
      return {Evaluate(list)};
    case TArity::List:
      return Arguments(list);
    default:
      // Own entries get an empty vector and look at the token themselves.
      return {};
  }
}

bool Fits(const TArity& arity, std::size_t count) {
  // The Own and One forms pass whatever the count, since their values do not come from a list the
  // user can make too short or too long.
  return arity.Form != TArity::List || (count >= arity.Min && count <= arity.Max);
}

}  // namespace

std::int64_t RoundToInt64(long double Value) {
  if (std::isnan(Value)) return 0;
  const long double rounded = std::nearbyint(Value);
  // Where long double cannot hold this value exactly it becomes 2^63. Comparing with >= covers
  // that too, so the cast below never meets a number outside the 64-bit range, which would be
  // undefined.
  constexpr long double kLimit = 9223372036854775807.0L;
  if (rounded >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (rounded <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(rounded);
}

BYTE FormulaFunctionIndex(const std::string& Name) {
  for (std::size_t i = 0; i < std::size(kFunctions); ++i) {
    // The kind follows from the place: SIN stands at index 4 and gives 10.
    if (OdfSameText(Name, kFunctions[i].Name)) return static_cast<BYTE>(i + kFirstFunctionKind);
  }
  return 0;
}

bool FunctionTakesArgumentList(BYTE Kind) {
  const TFunctionRow* row = RowOf(Kind);
  // True for LEFT or STR, false for INT, for SUM and for kinds that are no function. The sub-list
  // must be built to match, because the List form reads each of its tokens as a separate argument.
  return row != nullptr && row->Arity.Form == TArity::List;
}

BYTE EvalFunction(const TToken& Token, long double& Number, std::string& Str) {
  const TFunctionRow* row = RowOf(Token.Kind);
  // A token without a sub-list gives the number 0, and that holds even for functions that ignore
  // their arguments, such as PI.
  if (row == nullptr || !Token.SubList) {
    Number = 0;
    return kFormulaNumber;
  }
  // Arguments are evaluated into values of their own, so Number and Str stay untouched until the
  // entry writes its result.
  const TCall call{Token, EvaluatedArguments(row->Arity, *Token.SubList), Number, Str};
  // Has to stand before the entry runs, because entries index Args without checking its size. LEFT
  // with one argument ends here with nothing.
  if (!Fits(row->Arity, call.Args.size())) return call.Nothing();
  return row->Entry(call);
}
