/*
 * Turns a lesson's stored list text and table fields into what the vocabulary lists and games use:
 * record numbers, TAB-separated item texts with their data, and the order of the game words. The
 * functions keep no state, but the shuffle draws from the shared random generator, so its result
 * depends on the seed.
 */
#include "lessons/app/vocabulary/VocabularyItems.h"

#include <algorithm>
#include <limits>

#include "platform/vcl/core/SysUtils.h"

namespace lessons {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::int32_t> ReadRecordList(std::string_view text, std::int32_t count) {
  std::vector<std::int32_t> records;
  for (std::size_t at = 0; at < text.size();) {
    if (!IsDigit(text[at])) {
      ++at;
      continue;
    }
    // A run too long for a record number names no record.
    std::int64_t value = 0;
    // The value is held at 2147483648, so the next multiplication by 10 cannot overflow 64 bits
    // and the result still fails the test against any 32-bit count.
    for (; at < text.size() && IsDigit(text[at]); ++at)
      value = std::min<std::int64_t>(value * 10 + (text[at] - '0'),
                                     std::numeric_limits<std::int32_t>::max() + 1LL);
    if (value >= 1 && value <= count) records.push_back(std::int32_t(value));
  }
  return records;
}

std::u16string GlossaryItem(const std::u16string& word, const std::u16string& kind,
                            const std::u16string& pronunc, const std::u16string& vietnamese) {
  return u"   " + word + u"\t\t" + kind + u"\t" + pronunc + u"\t" + vietnamese;
}

std::u16string WordFormItem(int category, const std::u16string& detail, const std::u16string& kind,
                            const std::u16string& pronunc, const std::u16string& vietnamese) {
  if (category == 1) return detail + u"\t\t   \t   \t   ";
  return (category == 0 ? u"    " : u" + ") + detail + u"\t\t" + kind + u"\t" + pronunc + u"\t" + vietnamese;
}

std::int32_t WordFormData(int category, std::int32_t record, bool hasSound) {
  if (category == 1) return 0;
  return hasSound ? record : record + WORDFORM_NO_SOUND;
}

// Undoes the lift of WordFormData: 100004 gives 4, while 99999 stays. Record numbers must
// therefore stay below 100000.
std::int32_t RecordOfItemData(std::int32_t data) {
  return data > WORDFORM_NO_SOUND - 1 ? data - WORDFORM_NO_SOUND : data;
}

void ShuffleGameWords(std::vector<std::int32_t>& words) {
  const auto n = std::int32_t(words.size());
  for (std::int32_t i = 0; i < n; ++i) {
    std::int32_t j = RandomRange(0, n - 1);
    if (j < 0 || j > n - 1) j = 0;
    std::swap(words[std::size_t(i)], words[std::size_t(j)]);
  }
}

// Counts in 64 bits so that index 0x7FFFFFFF does not overflow. A count of 0 also gives 0, so
// callers must rule out an empty list first.
std::int32_t NextGameWordIndex(std::int32_t index, std::size_t count) {
  const std::int64_t next = std::int64_t(index) + 1;
  return next < 0 || next >= std::int64_t(count) ? 0 : std::int32_t(next);
}

std::int32_t GameWordCount(std::size_t count) { return std::int32_t(std::max<std::size_t>(count, 10)); }

}  // namespace lessons
