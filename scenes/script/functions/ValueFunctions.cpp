// Dates, colours and logic.
#include <cmath>

#include "graphics/device/ColorModel.h"
#include "scenes/script/functions/FunctionArguments.h"
#include "scenes/script/functions/FunctionEntries.h"
#include "tabledb/values/OdfDates.h"
#include "tabledb/values/OdfStrings.h"

namespace vxscene::script {
namespace {

// StrDate drops whatever follows this many characters before it parses the text.
constexpr std::size_t kDateTextLength = 20;

enum class TDatePart { Day, Month, Year };

// Shared by Day, Month and Year: the date is decoded whole and one part picked. An argument that
// is not a date gives 0, which no real day or month has.
TValueType DatePart(const TToken& call, TContext& context, TDatePart part, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kDate)) return ReturnNumber(0, out);
  int year = 0, month = 0, day = 0;
  DecodeDate(arguments.Number(0), year, month, day);
  return ReturnNumber(part == TDatePart::Day ? day : part == TDatePart::Month ? month : year, out);
}

}  // namespace

TValueType Today(const TToken&, TContext&, TValue& out) {
  // The whole part of the number is the day and the fraction the time, so truncating leaves
  // midnight. The number is stored directly because ReturnNumber is not used for values of type
  // kDate here.
  out.Number = std::trunc(CurrentDate());
  return kDate;
}

TValueType DateStr(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kDate)) return ReturnText(std::string(), out);
  // The date is repacked first, as OdfDateToStr takes the packed form and not the script's number.
  return ReturnText(OdfDateToStr(DateTimeToPackedDate(arguments.Number(0))), out);
}

TValueType StrDate(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  // An argument that is not a text still gives a value of type kDate, with the number 0.
  out.Number = arguments.Is(0, kString) ? OdfStrToDate(arguments.Text(0).substr(0, kDateTextLength)) : 0;
  return kDate;
}

TValueType Day(const TToken& call, TContext& context, TValue& out) {
  return DatePart(call, context, TDatePart::Day, out);
}
TValueType Month(const TToken& call, TContext& context, TValue& out) {
  return DatePart(call, context, TDatePart::Month, out);
}
TValueType Year(const TToken& call, TContext& context, TValue& out) {
  return DatePart(call, context, TDatePart::Year, out);
}

TValueType Dow(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  return ReturnNumber(arguments.Is(0, kDate) ? DayOfWeek(arguments.Number(0)) : 0, out);
}

TValueType Rgb(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  // The first argument fills the lowest byte, as in a Windows COLORREF: Rgb(10, 20, 30) is 10 +
  // 5120 + 1966080 = 1971210.
  return ReturnNumber(arguments.Byte(0) + 256.0 * arguments.Byte(1) + 65536.0 * arguments.Byte(2), out);
}

TValueType Hls(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  return ReturnNumber(HLStoRGB(arguments.Integer32(0), arguments.Integer32(1), arguments.Integer32(2)), out);
}

TValueType Not(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  // Numbers and logical values are accepted, and the result is logical for both: Not(5) gives 0
  // and Not(0) gives 1. A text or a date gives kNone.
  if (!arguments.Is(0, kNumber) && !arguments.Is(0, kLogical)) return kNone;
  out.Number = arguments.Number(0) == 0 ? 1 : 0;
  return kLogical;
}

}  // namespace vxscene::script
