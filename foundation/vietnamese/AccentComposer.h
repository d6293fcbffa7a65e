// Vietnamese letters typed as a letter and then at once a digit for its mark
// ("a1" gives "á", "d9" gives "đ", "Vie65t" gives "Việt"): the one rule of
// every edit that composes. The edit hands each typed character to its
// composer and applies what comes back to its own text; it tells the
// composer when the caret moved or a key broke the word.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

// What a composed key does to the text before the caret: the characters
// typed before it that give way, and what stands in their place (the key
// itself is not typed).
struct TComposition {
  std::size_t Replaced = 0;
  std::u16string Text;
};

// The letter that `key` makes of `letter`, 0 when it makes none.
using TLetterRule = std::function<WCHAR(WCHAR letter, WCHAR key)>;

class TAccentComposer final {
 public:
  // Through the code table: its trigger keys, by key sequence or by word.
  TAccentComposer() = default;
  // Through a rule of the letter and a digit 1 to 9 alone (the 8-bit codes).
  explicit TAccentComposer(TLetterRule rule) : rule_(std::move(rule)) {}

  // The edit for `key` typed with `room` characters before the caret that
  // may give way (0 while a selection stands); nothing when the key does
  // not compose, and the key then counts as typed as it is.
  std::optional<TComposition> Compose(WCHAR key, std::size_t room);
  // A character typed as it is, with no composition tried (the keypad's
  // digits, composition switched off).
  void Typed(WCHAR c);
  // The caret moved or a key broke the word: nothing typed before composes.
  void Forget();
  // The last character typed or composed; 0 when nothing can compose with it.
  WCHAR Previous() const { return previous_; }

 private:
  std::optional<TComposition> ByRule(WCHAR letter, WCHAR key) const;
  std::optional<TComposition> ByCodeTable(WCHAR letter, WCHAR key) const;

  TLetterRule rule_;
  WCHAR previous_ = 0;
  // The word typed since the last blank or composition, the key included: a
  // table of words replaces it whole.
  std::u16string word_;
};
