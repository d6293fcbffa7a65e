/*
 * Keeps a number in an edit whose text is the only store of the value: GetValue parses it and
 * FormatValue writes it. On focus the text is stripped to the bare number; each typed character
 * must then pass Accepts and each digit DigitFits; on leaving, the value is brought into range and
 * formatted again. Typing is checked against the maximum but not the minimum, since the first
 * digits of a good number can still be below it.
 */
#include "controls/std/NumEdit256.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "foundation/widetext/NumberText.h"
#include "platform/windows/input/VirtualKeys.h"

namespace {

// Whole numbers of the integer style are 64-bit: longer digit runs are
// refused while typing rather than read as 0.
bool ParseInteger(const std::string& text, std::int64_t& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole text must be used up and in range: a lone minus fails, and so does
  // 9223372036854775808.
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseReal(const std::string& text, Extended& value) {
  try {
    value = StrToFloat(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// Currency units of 1/10000, kept inside the 64-bit range.
std::int64_t ToCurrency(Extended value) {
  // Limiting to half the range before rounding keeps the conversion to 64 bits from overflowing.
  // 12.34567 becomes 123457 units.
  constexpr Extended kLimit = Extended(std::numeric_limits<std::int64_t>::max() / 2);
  const Extended units = value * 10000;
  if (units > kLimit) return std::int64_t(kLimit);
  if (units < -kLimit) return -std::int64_t(kLimit);
  return Round(units);
}

}  // namespace

TNumEdit256::TNumEdit256(TComponent* owner) : TCustomEdit256(owner) {}

void TNumEdit256::CreateParams(TCreateParams& params) {
  TCustomEdit256::CreateParams(params);
  params.Style |= ES_RIGHT | WS_CLIPCHILDREN;
}

void TNumEdit256::SetFlat(bool flat) {
  TCustomEdit256::SetFlat(flat);
  if (flat) SetColor(BackColor());
}

void TNumEdit256::SetUnitText(const std::string& text) {
  if (unitText_ == text) return;
  unitText_ = text;
  // The number is read back from the text that still carries the old unit, which GetCleanText cuts
  // off.
  SetText(FormatValue(GetValue()));
}

void TNumEdit256::SetUseFormat(bool useFormat) {
  if (useFormat_ == useFormat) return;
  useFormat_ = useFormat;
  SetText(FormatValue(GetValue()));
}

void TNumEdit256::SetDecimalDigits(int digits) {
  if (decimalDigits_ == digits) return;
  decimalDigits_ = digits;
  SetText(FormatValue(GetValue()));
}

void TNumEdit256::SetMin(float min) {
  if (min_ == min) return;
  min_ = min;
  // An empty edit reads as 0, so without this test a Min of 5 would fill in an edit that may stay
  // empty.
  if (enableNull_ && Text().empty()) return;
  if (GetValue() < min_) SetValue(min_);
}

void TNumEdit256::SetMax(float max) {
  if (max_ == max) return;
  max_ = max;
  if (GetValue() > max_) SetValue(max_);
}

std::string TNumEdit256::GetCleanText() const {
  const std::string text = Text();
  if (text.empty()) return enableNull_ ? "" : "0";
  std::string clean;
  for (char c : text) {
    if (useFormat_ && c == ThousandSeparator) continue;
    const bool allowed =
        c == '-' || (c >= '0' && c <= '9') || (numberStyle_ == esReal && c == DecimalSeparator);
    // The first foreign character ends the number instead of being skipped. With useFormat_ on and
    // a comma as separator, "1,234 kg" gives "1234".
    if (!allowed) break;
    clean += c;
  }
  return clean;
}

Extended TNumEdit256::GetValue() const {
  const std::string clean = GetCleanText();
  if (clean.empty() && enableNull_) return 0;
  // Reached when the text is not empty but starts with no number, such as "abc".
  if (clean.empty() && min_ != max_) return min_;
  if (numberStyle_ == esReal) {
    Extended value = 0;
    return ParseReal(clean, value) ? value : 0;
  }
  std::int64_t value = 0;
  return ParseInteger(clean, value) ? Extended(value) : 0;
}

std::string TNumEdit256::FormatValue(Extended value) const {
  std::string text;
  if (numberStyle_ == esReal) {
    // Going through units of 1/10000 means decimals past the fourth are lost, whatever
    // decimalDigits_ says.
    CurrToFormattedStr(WORD(decimalDigits_), useFormat_, text, ToCurrency(value));
  } else {
    IntToGroupedStr(useFormat_, text, Round(value));
  }
  if (!unitText_.empty()) text += " " + unitText_;
  return text;
}

void TNumEdit256::SetValue(Extended value) {
  SetText(FormatValue(value));
  SetSelStart(int(Text().size()));
}

bool TNumEdit256::Accepts(char c) {
  if (c == '\b' || (c >= '0' && c <= '9')) return true;
  const std::string text = Text();
  if (c == '-') return (min_ == max_ || min_ < 0) && text.find('-') == std::string::npos && SelStart() == 0;
  return numberStyle_ == esReal && c == DecimalSeparator && text.find(DecimalSeparator) == std::string::npos;
}

bool TNumEdit256::DigitFits(char digit) {
  // GetCleanText can give "0" for an empty edit, and a typed 5 would then be tested as 50.
  std::string clean = Text().empty() ? std::string() : GetCleanText();
  // The caret can stand beyond the cleaned part, and erase and insert throw for a position past
  // the end.
  const std::size_t start = std::min(std::size_t(SelStart()), clean.size());
  clean.erase(start, std::size_t(SelLength()));
  // The text is tested as it would become: "125" with the 2 selected and a 7 typed gives "175".
  clean.insert(start, 1, digit);
  Extended value = 0;
  if (!ParseReal(clean, value)) return false;
  std::int64_t whole = 0;
  if (numberStyle_ == esInteger && !ParseInteger(clean, whole)) return false;
  if (min_ == 0 && max_ == 0) return true;
  // Compared as float because max_ is one: a Max of 0.7 is stored slightly below 0.7, and the
  // wider value would be refused.
  return float(value) <= max_;
}

void TNumEdit256::KillFocus(TMessage& message) {
  if (Text().empty() && enableNull_) {
    TCustomEdit256::Dispatch(message);
    return;
  }
  // Showing the value formatted is no change of the author's: what they
  // typed still counts as typed.
  const bool typed = Modified();
  if (min_ != max_) {
    if (GetValue() < min_) SetValue(min_);
    if (GetValue() > max_) SetValue(max_);
  }
  TCustomEdit256::Dispatch(message);
  // Read again after the inherited handling, so a change made during it is formatted too.
  SetText(FormatValue(GetValue()));
  if (typed) SetModified(true);
}

void TNumEdit256::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_KEYDOWN:
      if (AutoNextKey(WORD(message.WParam))) return;
      break;
    case WM_CHAR: {
      const char c = char(message.WParam);
      if (!Accepts(c)) return;
      if (c >= '0' && c <= '9' && !DigitFits(c)) return;
      break;
    }
    case WM_GETDLGCODE:
      // Claiming the arrows brings them to WM_KEYDOWN, where AutoNextKey can use them; Tab is left
      // to the form.
      message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_PASTE:
    case WM_RBUTTONDOWN:
      // Pasted text would go in without passing Accepts and DigitFits, which see typed characters
      // only.
      return;
    case WM_CUT:
      TCustomEdit256::Dispatch(message);
      if (Text().empty() && !enableNull_) SetText("0");
      return;
    case WM_SETFOCUS:
      SetText(GetCleanText());
      TCustomEdit256::Dispatch(message);
      // With everything selected, the first digit typed replaces the old number.
      if (!Text().empty()) SelectAll();
      return;
    case WM_KILLFOCUS:
      KillFocus(message);
      return;
    default:
      break;
  }
  TCustomEdit256::Dispatch(message);
}
