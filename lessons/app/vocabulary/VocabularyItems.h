// The record lists of a lesson and the texts and order of its vocabulary:
// the lesson record's lists of record numbers, the items of the glossary
// and the word-form list, and the game words' order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lessons {

// Every run of decimal digits of the text is one record number, in the
// order of the text; numbers outside 1..count are left out, so a list never
// names a record that is not there.
std::vector<std::int32_t> ReadRecordList(std::string_view text, std::int32_t count);

// A word-form entry whose record has no sound carries this on its data.
constexpr std::int32_t WORDFORM_NO_SOUND = 100000;

// "   " + word, TAB, TAB, kind, TAB, pronunciation, TAB, meaning.
std::u16string GlossaryItem(const std::u16string& word, const std::u16string& kind,
                            const std::u16string& pronunc, const std::u16string& vietnamese);
// A heading (category 1) fills the empty columns with blanks; a word
// (category 0) is set in by four blanks, a derived word by " + ".
std::u16string WordFormItem(int category, const std::u16string& detail, const std::u16string& kind,
                            const std::u16string& pronunc, const std::u16string& vietnamese);
// The item data of a word-form entry: 0 for a heading, else the record
// number, plus WORDFORM_NO_SOUND when the record has no sound.
std::int32_t WordFormData(int category, std::int32_t record, bool hasSound);
// The record a list item's data names.
std::int32_t RecordOfItemData(std::int32_t data);

// Swaps each word with one drawn by RandomRange(0, N - 1), which never
// draws the last word: stored lessons rely on the order this gives.
void ShuffleGameWords(std::vector<std::int32_t>& words);
// The index after `index` in a list of `count` words, from the start again
// after the last.
std::int32_t NextGameWordIndex(std::int32_t index, std::size_t count);
// The word count a game scene is told: at least 10.
std::int32_t GameWordCount(std::size_t count);

}  // namespace lessons
