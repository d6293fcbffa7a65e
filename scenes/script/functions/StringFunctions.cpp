/*
 * Implements the text functions of the script language: cutting, padding, searching, converting,
 * trimming and shuffling. An entry wraps its call in TArguments, reads the arguments by position,
 * works on them itself or through the Odf helpers, and returns the type of the value it leaves in
 * out. Arguments of the wrong type are answered differently from function to function, with kNone,
 * an empty text or 0, and scripts can see the difference. The shuffle draws its chance from
 * ScriptRandom, which the scene supplies.
 */
#include <algorithm>

#include "scenes/script/functions/FunctionArguments.h"
#include "scenes/script/functions/FunctionEntries.h"
#include "tabledb/values/OdfStrings.h"

namespace vxscene::script {
namespace {

// The shuffle gives up on chance after this many rounds and makes the
// smallest change instead, so a source of chance that repeats itself
// cannot hold the script.
constexpr int kShuffleRounds = 1000;

std::size_t RandomIndex(const TContext& context, std::size_t count) {
  return std::min(count - 1, std::size_t(ScriptRandom(context) * double(count)));
}

// The text must hold at least two different characters, which ShuffleStr checks first. Otherwise
// no swap could change it and the search after the loop would find no position. The result then
// always differs from the text.
std::string Shuffled(const std::string& text, const TContext& context) {
  const std::size_t length = text.size();
  std::string result = text;
  for (int round = 0; round < kShuffleRounds && result == text; ++round) {
    // The first character trades places with a later one: the added 1 keeps the partner off
    // position 0, so for three characters it is position 1 or 2.
    std::swap(result[0], result[1 + RandomIndex(context, length - 1)]);
    for (std::size_t n = 0; n < length / 2; ++n) {
      const std::size_t a = RandomIndex(context, length), b = RandomIndex(context, length);
      if (a != b) std::swap(result[a], result[b]);
    }
  }
  // Swaps the first character with the nearest one that differs from it, which is certain to
  // change the text: "aab" becomes "baa".
  if (result == text) std::swap(result[0], result[text.find_first_not_of(text[0])]);
  return result;
}

// Gives kNone when the first argument is not a text, unlike Trimmed, which gives an empty text in
// that case.
TValueType TextOrNothing(const TArguments& arguments, std::string (*convert)(const std::string&),
                         TValue& out) {
  if (!arguments.Is(0, kString)) return kNone;
  return ReturnText(convert(arguments.Text(0)), out);
}

// These wrappers fix the two end flags of OdfTrim, so that Trimmed can take each variant as a
// plain function pointer.
std::string TrimLeading(const std::string& text) { return OdfTrim(text, true, false); }
std::string TrimTrailing(const std::string& text) { return OdfTrim(text, false, true); }
std::string TrimBoth(const std::string& text) { return OdfTrim(text, true, true); }

TValueType Trimmed(const TToken& call, TContext& context, std::string (*trim)(const std::string&),
                   TValue& out) {
  const TArguments arguments(call, context);
  return ReturnText(arguments.Is(0, kString) ? trim(arguments.Text(0)) : std::string(), out);
}

}  // namespace

TValueType Left(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  // Only the count is checked for its type; the first argument is read as a text whatever it is.
  if (!arguments.Is(1, kNumber)) return kNone;
  return ReturnText(OdfLeft(arguments.Text(0), arguments.Byte(1)), out);
}

TValueType Right(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(1, kNumber)) return kNone;
  return ReturnText(OdfRight(arguments.Text(0), arguments.Byte(1)), out);
}

// The value may be of any type, so number and text are both copied and the chosen argument's own
// type is returned. Iif(0, 5, "no") takes argument 2 and gives the text.
TValueType Iif(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  const std::size_t branch = arguments.Number(0) != 0 ? 1 : 2;
  out.Number = arguments.Number(branch);
  out.Text = arguments.Text(branch);
  return arguments.Type(branch);
}

TValueType Len(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  return ReturnNumber(arguments.Is(0, kString) ? double(arguments.Text(0).size()) : 0, out);
}

TValueType Space(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  return ReturnText(arguments.Is(0, kNumber) ? OdfSpace(arguments.Byte(0)) : std::string(), out);
}

TValueType Replicate(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(1, kNumber)) return kNone;
  // The length is tested before anything is built, so 300 characters taken 200 times are weighed
  // as 60000 without being allocated. When the text does not fit, out is left as it was.
  if (!TextFits(arguments.Text(0).size() * arguments.Byte(1))) return kString;
  return ReturnText(OdfReplicate(arguments.Text(0), arguments.Byte(1)), out);
}

TValueType Upper(const TToken& call, TContext& context, TValue& out) {
  return TextOrNothing(TArguments(call, context), OdfIUpper, out);
}
TValueType Lower(const TToken& call, TContext& context, TValue& out) {
  return TextOrNothing(TArguments(call, context), OdfILower, out);
}
TValueType VUpper(const TToken& call, TContext& context, TValue& out) {
  return TextOrNothing(TArguments(call, context), OdfVUpper, out);
}
TValueType VLower(const TToken& call, TContext& context, TValue& out) {
  return TextOrNothing(TArguments(call, context), OdfVLower, out);
}

TValueType Hex(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kNumber)) return kNone;
  return ReturnText(OdfHex(arguments.Integer32(0)), out);
}

TValueType Bin(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kNumber)) return kNone;
  return ReturnText(OdfBin(arguments.Byte(0)), out);
}

TValueType At(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  // The search is paid for before it runs, in proportion to the first text. OdfAt takes the two
  // texts in the opposite order to the script.
  ChargeWork(arguments.Text(0).size());
  return ReturnNumber(OdfAt(arguments.Text(1), arguments.Text(0)), out);
}

TValueType RAt(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  ChargeWork(2 * arguments.Text(0).size());
  // The cast keeps the low eight bits of the position, so 300 would be returned as 44.
  return ReturnNumber(std::uint8_t(OdfRAt(arguments.Text(1), arguments.Text(0))), out);
}

TValueType SubStr(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  return ReturnText(OdfSubStr(arguments.Text(0), arguments.Byte(1), arguments.Byte(2)), out);
}

TValueType Replace(const TToken& call, TContext& context, TValue& out) {
  // The arguments are built by LastFirst and not by the usual constructor, and the indices below
  // depend on that order; change them only together.
  const TArguments arguments = TArguments::LastFirst(call, context);
  return ReturnText(OdfOverwrite(arguments.Text(1), arguments.Text(0), arguments.Byte(2)), out);
}

// Fixed-point text: width 0 and no decimals unless given.
TValueType Str(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  // Clamped while still 64 bits wide, so the narrowing to int cannot change the value: -3 becomes
  // 0 and 1000 becomes 255.
  const std::int64_t decimals = std::clamp<std::int64_t>(arguments.Integer(2), 0, 255);
  return ReturnText(OdfPadLeft(OdfFixedPoint(arguments.Number(0), int(decimals)), arguments.Integer(1)), out);
}

// A text is parsed, a number passes through unchanged, and any other type gives 0.
TValueType Val(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (arguments.Is(0, kString)) return ReturnNumber(double(OdfValueOfText(arguments.Text(0))), out);
  return ReturnNumber(arguments.Is(0, kNumber) ? arguments.Number(0) : 0, out);
}

TValueType LTrim(const TToken& call, TContext& context, TValue& out) {
  return Trimmed(call, context, TrimLeading, out);
}
TValueType RTrim(const TToken& call, TContext& context, TValue& out) {
  return Trimmed(call, context, TrimTrailing, out);
}
TValueType Trim(const TToken& call, TContext& context, TValue& out) {
  return Trimmed(call, context, TrimBoth, out);
}

TValueType LeadStr(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Are({kNumber, kNumber})) return kNone;
  std::string text = std::to_string(arguments.Integer(0));
  const std::int64_t length = std::min<std::int64_t>(arguments.Integer(1), 255);
  // LeadStr(7, 3) gives "007", while a number already long enough is not cut. The comparison is
  // signed, so a negative length adds nothing instead of wrapping to a huge one.
  if (std::int64_t(text.size()) < length) text.insert(0, std::size_t(length) - text.size(), '0');
  return ReturnText(std::move(text), out);
}

TValueType Chr(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  const std::uint8_t code = arguments.Is(0, kNumber) ? arguments.Byte(0) : 0;
  // Code 0 gives an empty text and not a text holding a zero character.
  return ReturnText(code ? std::string(1, char(code)) : std::string(), out);
}

TValueType Ord(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  const bool has = arguments.Is(0, kString) && !arguments.Text(0).empty();
  // The cast keeps bytes above 127 positive: 0xE9 gives 233 even where char is signed.
  return ReturnNumber(has ? std::uint8_t(arguments.Text(0)[0]) : 0, out);
}

TValueType Strings(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Are({kString, kNumber})) return kNone;
  const std::string& text = arguments.Text(0);
  const std::int64_t index = arguments.Integer(1);
  // Positions count from 1: Strings("abc", 2) gives "b", while 0 and 4 give an empty text.
  if (index < 1 || index > std::int64_t(text.size())) return ReturnText(std::string(), out);
  return ReturnText(std::string(1, text[std::size_t(index - 1)]), out);
}

TValueType ShuffleStr(const TToken& call, TContext& context, TValue& out) {
  const TArguments arguments(call, context);
  if (!arguments.Is(0, kString)) return ReturnText(std::string(), out);
  const std::string& text = arguments.Text(0);
  // An empty text, or one that repeats a single character, has no other arrangement and comes back
  // unchanged. This also secures what Shuffled needs.
  if (text.find_first_not_of(text.empty() ? '\0' : text[0]) == std::string::npos)
    return ReturnText(text, out);
  return ReturnText(Shuffled(text, context), out);
}

}  // namespace vxscene::script
