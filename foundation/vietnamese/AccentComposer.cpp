/*
 * Turns a typed key into an edit of the text before the caret. Compose first records the key as
 * typed, then asks the letter rule or, without one, the code table; a refusal leaves that record
 * standing, while a success replaces it with the composed state.
 */
#include "foundation/vietnamese/AccentComposer.h"

#include "foundation/vietnamese/VietProcW.h"

namespace {

// The longest word a table of words can replace.
constexpr std::size_t kWordLimit = 255;
// Room for a table entry's result and its end.
constexpr std::size_t kResultUnits = 16;

bool IsDigitKey(WCHAR key) { return key >= u'1' && key <= u'9'; }

}  // namespace

void TAccentComposer::Typed(WCHAR c) {
  // A control character or a blank ends the word.
  if (c <= u' ')
    word_.clear();
  else if (word_.size() < kWordLimit)
    word_ += c;
  previous_ = c;
}

void TAccentComposer::Forget() {
  previous_ = 0;
  word_.clear();
}

std::optional<TComposition> TAccentComposer::Compose(WCHAR key, std::size_t room) {
  // Saved first, because Typed overwrites previous_ with the key.
  const WCHAR letter = previous_;
  Typed(key);
  std::optional<TComposition> composed = rule_ ? ByRule(letter, key) : ByCodeTable(letter, key);
  if (!composed || composed->Replaced > room) return std::nullopt;
  // A single composed letter can take a further mark: once e and 6 make ê, a following 5 is tried
  // on ê. A longer replacement leaves no letter to build on.
  previous_ = composed->Replaced == 1 ? composed->Text.front() : 0;
  word_.clear();
  return composed;
}

std::optional<TComposition> TAccentComposer::ByRule(WCHAR letter, WCHAR key) const {
  if (!IsDigitKey(key) || letter == 0) return std::nullopt;
  const WCHAR made = rule_(letter, key);
  if (made == 0) return std::nullopt;
  return TComposition{1, std::u16string(1, made)};
}

std::optional<TComposition> TAccentComposer::ByCodeTable(WCHAR letter, WCHAR key) const {
  if (!IsAccentKey(key)) return std::nullopt;
  // Zeroed, so that an untouched out[0] means nothing was composed.
  WCHAR out[kResultUnits] = {};
  const DWORD mode = ComposeAccent(letter, key, word_.c_str(), out);
  if (out[0] == 0) return std::nullopt;
  if (mode == TCharSetList::kSequences) return TComposition{1, std::u16string(1, out[0])};
  // The word counts the key, which is not in the text yet: of five units, four give way.
  if (mode == TCharSetList::kWords) return TComposition{word_.size() - 1, std::u16string(out)};
  return std::nullopt;
}
