/*
 * Decides whether a typed answer matches an expected one by folding both to one plain form and
 * comparing the results. The fold normalises punctuation and blanks first, then lowers the case,
 * then expands contractions, because the contraction rows hold only lower-case letters and
 * straight apostrophes. Splitting a text into accepted answers and reading a number out of a text
 * are separate from that path. The only state shared here is the constant contraction table.
 */
#include "foundation/vietnamese/AnswerText.h"

#include <algorithm>

#include "foundation/vietnamese/VietProcW.h"

// No expansion contains the contraction of any row, which is what lets ExpandContractions come to
// an end; a new row must keep to that.
const std::array<TContraction, 37> ContractionTable = {{
    {u"i'm", u"i am"},
    {u"you're", u"you are"},
    {u"we're", u"we are"},
    {u"he's", u"he is"},
    {u"she's", u"she is"},
    {u"it's", u"it is"},
    {u"they're", u"they are"},
    {u"i'll", u"i will"},
    {u"i'll", u"i shall"},
    {u"he'll", u"he will"},
    {u"she'll", u"she will"},
    {u"it'll", u"it will"},
    {u"we'll", u"we will"},
    {u"we'll", u"we shall"},
    {u"you'll", u"you will"},
    {u"they'll", u"they will"},
    {u"i've", u"i have"},
    {u"we've", u"we have"},
    {u"you've", u"you have"},
    {u"they've", u"they have"},
    {u"haven't", u"have not"},
    {u"hasn't", u"has not"},
    {u"hadn't", u"had not"},
    {u"what's", u"what is"},
    {u"where's", u"where is"},
    {u"that's", u"that is"},
    {u"amn't", u"am not"},
    {u"isn't", u"is not"},
    {u"aren't", u"are not"},
    {u"doesn't", u"does not"},
    {u"didn't", u"did not"},
    {u"shouldn't", u"should not"},
    {u"wouldn't", u"would not"},
    {u"'s", u" is"},
    {u"'m", u" am"},
    {u"can't", u"can not"},
    {u"cannot", u"can not"},
}};

namespace {

bool Dropped(char16_t c) {
  // The apostrophe is not listed because the contraction rows need it.
  constexpr std::u16string_view kDropped = u"!(),.:;?[]";
  return kDropped.find(c) != std::u16string_view::npos;
}

// Line breaks and tabs typed into a box of several lines count as spaces:
// a pupil may break a line anywhere in an answer.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

char16_t Straightened(char16_t c) {
  if (c == u'\u2018' || c == u'\u2019') return u'\'';
  if (c == u'\u201C' || c == u'\u201D') return u'"';
  return c;
}

std::u16string Trimmed(const std::u16string& text) {
  auto first = std::find_if(text.begin(), text.end(), [](char16_t c) { return c > 32; });
  auto last = std::find_if(text.rbegin(), text.rend(), [](char16_t c) { return c > 32; }).base();
  // With no unit above 32, first is the end and last the beginning, so this test gives an empty
  // text instead of a reversed range.
  return first < last ? std::u16string(first, last) : std::u16string();
}

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void NormalizeAnswerText(std::u16string& text) {
  std::replace_if(text.begin(), text.end(), IsBlank, u' ');
  std::u16string work;
  std::size_t i = text.find_first_not_of(u' ');
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (Dropped(c)) continue;
    if (c == u' ' && i + 1 < text.size() && text[i + 1] == u' ') continue;
    work += Straightened(c);
  }
  work.erase(work.find_last_not_of(u' ') + 1);
  text = work;
}

void NormalizeAnswerText(WCHAR* text) {
  if (text == nullptr) return;
  std::u16string work(text);
  NormalizeAnswerText(work);
  // Each input unit yields at most one output unit, so the result and its NUL fit where the input
  // stood.
  std::copy(work.begin(), work.end(), text);
  text[work.size()] = 0;
}

std::u16string ExpandContraction(const std::u16string& text) {
  for (const TContraction& row : ContractionTable) {
    const std::u16string_view contraction(row.Contraction);
    const std::size_t at = text.find(contraction);
    if (at == std::u16string::npos) continue;
    std::u16string expanded = text;
    expanded.replace(at, contraction.size(), row.Expansion);
    return expanded;
  }
  return text;
}

std::u16string ExpandContractions(const std::u16string& text) {
  std::u16string current = text;
  // One row is applied per pass: "he's sure i'm right" first becomes "he's sure i am right", then
  // "he is sure i am right", and the third pass changes nothing.
  for (std::u16string next = ExpandContraction(current); next != current; next = ExpandContraction(current))
    current = next;
  return current;
}

bool SameAnswerText(const std::u16string& a, const std::u16string& b) {
  if (a.empty() || b.empty()) return false;
  auto fold = [](std::u16string text) {
    NormalizeAnswerText(text);
    StrWLower(text.data());
    return Trimmed(ExpandContractions(text));
  };
  return fold(a) == fold(b);
}

std::vector<std::u16string> AcceptedAnswers(const std::u16string& answers) {
  std::vector<std::u16string> accepted;
  for (std::size_t start = 0;;) {
    const std::size_t end = answers.find(u'\\', start);
    // A count of npos takes the rest. After a final backslash start equals the size, which substr
    // allows, giving an empty last piece.
    accepted.push_back(answers.substr(start, end == std::u16string::npos ? end : end - start));
    if (end == std::u16string::npos) return accepted;
    start = end + 1;
  }
}

std::int32_t WideStrToNumber(WCHAR* text) {
  if (text == nullptr || text[0] == 0) return 0;
  const int length = int(std::char_traits<char16_t>::length(text));
  int first = 0;
  while (first < length - 1 && !IsDigit(text[first])) ++first;
  int last = length - 1;
  while (last > 0 && !IsDigit(text[last])) --last;
  // For "ab12c" first is 2 and last is 3, so the text becomes "ab12" and the result 12.
  text[last + 1] = 0;
  if (first > last || !IsDigit(text[first])) return 0;
  std::int64_t value = 0;
  for (int i = first; i <= last; ++i) {
    if (!IsDigit(text[i])) return 0;
    value = value * 10 + (text[i] - u'0');
    // Checked after each digit, so the 64-bit value cannot overflow however many digits follow;
    // "2147483648" gives 0.
    if (value > INT32_MAX) return 0;
  }
  return std::int32_t(value);
}
