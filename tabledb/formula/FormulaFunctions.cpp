#include "tabledb/formula/FormulaFunctions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "tabledb/values/Collation.h"
#include "tabledb/formula/Formula.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/values/OdfDates.h"
#include "tabledb/values/OdfStrings.h"

namespace {

enum TFunction {
  fnInt = 1, fnRound, fnSum, fnRecCount, fnSin, fnCos, fnTan, fnCotan, fnAbs, fnPi, fnArcTan,
  fnArcSin, fnArcCos, fnSqr, fnSqrt, fnLn, fnRadian, fnLeft, fnRight, fnIif, fnLen, fnSpace,
  fnReplicate, fnUpper, fnLower, fnHex, fnBin, fnAt, fnRAt, fnSubStr, fnReplace, fnStr, fnVal,
  fnLTrim, fnRTrim, fnTrim, fnRecNo, fnStrVChange, fnStrAChange, fnVUpper, fnVLower, fnToday,
  fnDateStr, fnStrDate, fnDay, fnMonth, fnYear, fnDow, fnDowName, fnDowVName, fnMonthName,
  fnVMonthName
};

constexpr BYTE kFirstFunctionKind = 6;

constexpr const char* kFunctionNames[] = {
    "INT",     "ROUND",     "SUM",    "RECCOUNT", "SIN",        "COS",        "TAN",
    "COTAN",   "ABS",       "PI",     "ARCTAN",   "ARCSIN",     "ARCCOS",     "SQR",
    "SQRT",    "LN",        "RADIAN", "LEFT",     "RIGHT",      "IIF",        "LEN",
    "SPACE",   "REPLICATE", "UPPER",  "LOWER",    "HEX",        "BIN",        "AT",
    "RAT",     "SUBSTR",    "REPLACE", "STR",     "VAL",        "LTRIM",      "RTRIM",
    "TRIM",    "RECNO",     "STRVCHANGE", "STRACHANGE", "VUPPER", "VLOWER",   "TODAY",
    "DATESTR", "STRDATE",   "DAY",    "MONTH",    "YEAR",       "DOW",        "DOWNAME",
    "DOWVNAME", "MONTHNAME", "VMONTHNAME"};

constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",
                                       "May",     "June",     "July",      "August",
                                       "September", "October", "November", "December"};
// In the 8-bit Vietnamese font code.
constexpr const char* kVietDayNames[] = {
    "\x43\x68\xD4\x20\x6E\x68\xE2\x74", "\x54\x68\xF7\x20\x48\x61\x69", "\x54\x68\xF6\x20\x42\x61",
    "\x54\x68\xF6\x20\x54\xF5",         "\x54\x68\xF6\x20\x4E\xD7\x6D", "\x54\x68\xF6\x20\x53\xBE\x75",
    "\x54\x68\xF6\x20\x42\xC0\x79"};
constexpr const char* kVietMonthNames[] = {
    "\x54\x68\xBE\x6E\x67\x20\x47\x69\xE3\x6E\x67", "\x54\x68\xBE\x6E\x67\x20\x48\x61\x69",
    "\x54\x68\xBE\x6E\x67\x20\x42\x61",             "\x54\x68\xBE\x6E\x67\x20\x54\xF5",
    "\x54\x68\xBE\x6E\x67\x20\x4E\xD7\x6D",         "\x54\x68\xBE\x6E\x67\x20\x53\xBE\x75",
    "\x54\x68\xBE\x6E\x67\x20\x42\xC0\x79",         "\x54\x68\xBE\x6E\x67\x20\x54\xBE\x6D",
    "\x54\x68\xBE\x6E\x67\x20\x43\x68\xC8\x6E",     "\x54\x68\xBE\x6E\x67\x20\x4D\xF5\xF1\x69",
    "\x54\x68\xBE\x6E\x67\x20\x4D\xF5\xF1\x69\x20\x4D\xEE\x74",
    "\x54\x68\xBE\x6E\x67\x20\x4D\xF5\xF1\x69\x20\x48\x61\x69"};

struct TValue {
  BYTE Kind = kFormulaNumber;
  long double Number = 0;
  std::string Text;

  bool IsNumber() const {
    return Kind == kFormulaNumber || Kind == kFormulaDate || Kind == kFormulaBoolean;
  }
  bool IsText() const { return Kind == kFormulaText; }
};

TValue Evaluate(const TFormula& list) {
  TValue value;
  value.Kind = EvalFormula(list, value.Number, value.Text);
  return value;
}

std::vector<TValue> Arguments(const TFormula& list) {
  std::vector<TValue> values;
  for (TItemNode* node = list.First; node != nullptr; node = node->Next) {
    TValue value;
    value.Kind = EvalToken(*static_cast<const TToken*>(node), value.Number, value.Text);
    values.push_back(std::move(value));
  }
  return values;
}

std::uint8_t ByteOf(long double value) { return static_cast<std::uint8_t>(RoundToInt64(value)); }

struct TResult {
  long double& Number;
  std::string& Str;

  BYTE Nothing() const { return kFormulaNone; }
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
  BYTE Value(const TValue& value) const {
    Number = value.Number;
    Str = value.Text;
    return value.Kind;
  }
};

// Functions of one number; nothing outside their domain.
std::optional<long double> MathFunction(int function, long double x) {
  switch (function) {
    case fnInt: return std::trunc(x);
    case fnRound: return std::nearbyint(x);
    case fnSin: return std::sin(x);
    case fnCos: return std::cos(x);
    case fnTan: return std::cos(x) == 0 ? 0.0L : std::sin(x) / std::cos(x);
    case fnCotan: return std::sin(x) == 0 ? 0.0L : std::cos(x) / std::sin(x);
    case fnAbs: return std::fabs(x);
    case fnArcTan: return std::atan(x);
    case fnArcSin:
      if (std::fabs(x) > 1) return std::nullopt;
      return std::asin(x);
    case fnArcCos:
      if (std::fabs(x) > 1) return std::nullopt;
      return std::acos(x);
    case fnSqr: return x * x;
    case fnSqrt:
      if (x < 0) return std::nullopt;
      return std::sqrt(x);
    case fnLn:
      if (x <= 0) return std::nullopt;
      return std::log(x);
    default: return x * 3.141592653589793238462643383279502884L / 180;
  }
}

// The sort-key maps work up to a NUL on at most 255 characters.
std::string Mapped(const std::string& text, char* (*map)(char*)) {
  std::string copy = text.substr(0, 255);
  copy.push_back('\0');
  map(copy.data());
  copy.pop_back();
  return copy;
}

// " d.ddddddddddddddE+xxxx": a blank or minus, 15 digits, a four-digit exponent.
std::string ScientificText(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.14Le", std::fabs(value));
  std::string mantissa(text);
  const std::size_t e = mantissa.find('e');
  if (e == std::string::npos) return (value < 0 ? "-" : " ") + mantissa;
  const int exponent = std::atoi(mantissa.c_str() + e + 1);
  std::snprintf(text, sizeof text, "%c%sE%c%04d", value < 0 ? '-' : ' ', mantissa.substr(0, e).c_str(),
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return text;
}

BYTE StrFunction(const std::vector<TValue>& args, const TResult& result) {
  if (args.empty() || !args[0].IsNumber()) return result.Nothing();
  if (args.size() == 1) return result.Text(ScientificText(args[0].Number));
  const std::int64_t decimals =
      args.size() >= 3 ? std::min<std::int64_t>(std::max<std::int64_t>(RoundToInt64(args[2].Number), 0), 255) : 0;
  return result.Text(OdfPadLeft(OdfFixedPoint(args[0].Number, static_cast<int>(decimals)),
                                RoundToInt64(args[1].Number)));
}

// The functions that take one token per argument.
BYTE ListFunction(int function, const std::vector<TValue>& args, const TResult& result) {
  if (function == fnStr) return StrFunction(args, result);
  const std::size_t needed = (function == fnIif || function == fnSubStr || function == fnReplace) ? 3 : 2;
  if (args.size() != needed) return result.Nothing();
  const TValue& a = args[0];
  const TValue& b = args[1];
  switch (function) {
    case fnIif: {
      const bool holds = a.IsNumber() && a.Number != 0;
      return result.Value(holds ? args[1] : args[2]);
    }
    case fnAt:
    case fnRAt: {
      if (!a.IsText() || !b.IsText()) return result.Number_(0);
      if (function == fnRAt) return result.Number_(OdfRAt(a.Text, b.Text));
      const std::size_t found = a.Text.empty() ? std::string::npos : b.Text.find(a.Text);
      return result.Number_(found == std::string::npos ? 0 : static_cast<long double>(found + 1));
    }
    case fnSubStr:
      if (!a.IsText() || !b.IsNumber() || !args[2].IsNumber()) return result.Nothing();
      return result.Text(OdfSubStr(a.Text, ByteOf(b.Number), ByteOf(args[2].Number)));
    case fnReplace:
      if (!a.IsText() || !b.IsText() || !args[2].IsNumber()) return result.Nothing();
      return result.Text(OdfOverwrite(a.Text, b.Text, ByteOf(args[2].Number)));
    default:
      break;
  }
  if (!a.IsText() || !b.IsNumber()) return result.Nothing();
  if (function == fnLeft) return result.Text(OdfLeft(a.Text, ByteOf(b.Number)));
  if (function == fnRight) return result.Text(OdfRight(a.Text, ByteOf(b.Number)));
  return result.Text(OdfReplicate(a.Text, ByteOf(b.Number)));
}

// The functions of one text argument.
BYTE TextFunction(int function, const TValue& arg, const TResult& result) {
  switch (function) {
    case fnLen: return result.Number_(arg.IsText() ? arg.Text.size() : 0);
    case fnLTrim: return result.Text(arg.IsText() ? OdfTrim(arg.Text, true, false) : std::string());
    case fnRTrim: return result.Text(arg.IsText() ? OdfTrim(arg.Text, false, true) : std::string());
    case fnTrim: return result.Text(arg.IsText() ? OdfTrim(arg.Text, true, true) : std::string());
    case fnStrVChange: return result.Text(arg.IsText() ? Mapped(arg.Text, StrToSortKey) : std::string());
    case fnStrAChange: return result.Text(arg.IsText() ? Mapped(arg.Text, SortKeyToStr) : std::string());
    case fnStrDate: return result.Date(arg.IsText() ? OdfStrToDate(arg.Text.substr(0, 23)) : 0);
    default: break;
  }
  if (!arg.IsText()) return result.Nothing();
  switch (function) {
    case fnUpper: return result.Text(OdfIUpper(arg.Text));
    case fnLower: return result.Text(OdfILower(arg.Text));
    case fnVUpper: return result.Text(OdfVUpper(arg.Text));
    case fnVLower: return result.Text(OdfVLower(arg.Text));
    default: return result.Number_(OdfValueOfText(arg.Text));
  }
}

BYTE NameFunction(int function, const TValue& arg, const TResult& result) {
  const bool days = function == fnDowName || function == fnDowVName;
  const long double last = days ? 7 : 12;
  if (!arg.IsNumber() || arg.Number < 1 || arg.Number > last) return result.Text(std::string());
  const auto index = static_cast<std::size_t>(std::min<std::int64_t>(RoundToInt64(arg.Number), last) - 1);
  switch (function) {
    case fnDowName: return result.Text(kDayNames[index]);
    case fnDowVName: return result.Text(kVietDayNames[index]);
    case fnMonthName: return result.Text(kMonthNames[index]);
    default: return result.Text(kVietMonthNames[index]);
  }
}

BYTE DateFunction(int function, const TValue& arg, const TResult& result) {
  if (function == fnDateStr) {
    return result.Text(arg.Kind == kFormulaDate ? OdfDateToStr(DateTimeToPackedDate(static_cast<double>(arg.Number)))
                                                : std::string());
  }
  if (arg.Kind != kFormulaDate) return result.Number_(0);
  if (function == fnDow) return result.Number_(DayOfWeek(static_cast<double>(arg.Number)));
  int year = 0, month = 0, day = 0;
  DecodeDate(static_cast<double>(arg.Number), year, month, day);
  return result.Number_(function == fnDay ? day : function == fnMonth ? month : year);
}

BYTE SumFunction(const TToken& Token, const TResult& result) {
  TODFFile* table = Token.Table;
  if (table == nullptr) return result.Number_(0);
  const std::int32_t standing = table->RecNo();
  long double sum = 0;
  for (std::int32_t n = 1; n <= table->RecordCount(); ++n) {
    table->GotoRecord(n);
    const TValue value = Evaluate(*Token.SubList);
    if (value.IsNumber()) sum += value.Number;
  }
  table->GotoRecord(standing);
  return result.Number_(sum);
}

BYTE TableFunction(int function, const TToken& Token, const TResult& result) {
  switch (function) {
    case fnSum: return SumFunction(Token, result);
    case fnRecCount: return result.Number_(Token.Table ? Token.Table->RecordCount() : 0);
    case fnRecNo: return result.Number_(Token.Table ? Token.Table->RecNo() : 0);
    case fnPi: return result.Number_(3.141592653589793238462643383279502884L);
    default: return result.Date(CurrentDate());
  }
}

}  // namespace

std::int64_t RoundToInt64(long double Value) {
  if (std::isnan(Value)) return 0;
  const long double rounded = std::nearbyint(Value);
  constexpr long double kLimit = 9223372036854775807.0L;
  if (rounded >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (rounded <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(rounded);
}

BYTE FormulaFunctionIndex(const std::string& Name) {
  for (std::size_t i = 0; i < std::size(kFunctionNames); ++i) {
    if (OdfSameText(Name, kFunctionNames[i])) return static_cast<BYTE>(i + kFirstFunctionKind);
  }
  return 0;
}

bool FunctionTakesArgumentList(BYTE Kind) {
  switch (Kind - (kFirstFunctionKind - 1)) {
    case fnLeft: case fnRight: case fnIif: case fnReplicate: case fnAt: case fnRAt:
    case fnSubStr: case fnReplace: case fnStr: return true;
    default: return false;
  }
}

BYTE EvalFunction(const TToken& Token, long double& Number, std::string& Str) {
  const TResult result{Number, Str};
  const int function = Token.Kind - (kFirstFunctionKind - 1);
  if (function < fnInt || function > fnVMonthName || !Token.SubList) return result.Number_(0);
  switch (function) {
    case fnSum: case fnRecCount: case fnRecNo: case fnPi: case fnToday:
      return TableFunction(function, Token, result);
    default: break;
  }
  if (FunctionTakesArgumentList(Token.Kind)) return ListFunction(function, Arguments(*Token.SubList), result);
  const TValue arg = Evaluate(*Token.SubList);
  switch (function) {
    case fnHex:
      if (!arg.IsNumber()) return result.Nothing();
      return result.Text(OdfHex(static_cast<std::int32_t>(RoundToInt64(arg.Number))));
    case fnBin:
      if (!arg.IsNumber()) return result.Nothing();
      return result.Text(OdfBin(ByteOf(arg.Number)));
    case fnSpace: return result.Text(arg.IsNumber() ? OdfSpace(ByteOf(arg.Number)) : std::string());
    case fnDowName: case fnDowVName: case fnMonthName: case fnVMonthName:
      return NameFunction(function, arg, result);
    case fnDateStr: case fnDay: case fnMonth: case fnYear: case fnDow:
      return DateFunction(function, arg, result);
    case fnLen: case fnUpper: case fnLower: case fnVal: case fnLTrim: case fnRTrim: case fnTrim:
    case fnStrVChange: case fnStrAChange: case fnVUpper: case fnVLower: case fnStrDate:
      return TextFunction(function, arg, result);
    default: break;
  }
  if (!arg.IsNumber()) return result.Nothing();
  const std::optional<long double> value = MathFunction(function, arg.Number);
  return value ? result.Number_(*value) : result.Nothing();
}
