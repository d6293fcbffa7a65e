/*
 * Measures, copies, joins, compares and steps through NUL-terminated UTF-16 strings. Pointers
 * first become views, with null as an empty view, and one three-way comparison over those views
 * serves all the comparing functions. The copying functions write into the caller's buffer and
 * return it; except for the one that takes a capacity, they rely on the caller for enough room,
 * NUL included.
 */
#include "platform/base/WideStrings.h"

#include <algorithm>
#include <string_view>

namespace {

// The lower-case letter of a Latin or Vietnamese capital.
WCHAR FoldCase(WCHAR c) {
  // 0x00D7 is the multiplication sign, which sits among the capitals but has no lower-case form.
  if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) return c + 0x20;
  // The lower-case form of this capital lies back in Latin-1, so adding 1 would give 0x0179,
  // another capital.
  if (c == 0x0178) return 0x00FF;
  // Latin Extended-A and the Vietnamese letters: capital at the even code point.
  const bool evenPairs =
      (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) || (c >= 0x1E00 && c <= 0x1EFF);
  if (evenPairs && c % 2 == 0) return c + 1;
  // In these two runs the capitals are at odd code points: 0x0139 folds to 0x013A.
  const bool oddPairs = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
  if (oddPairs && c % 2 == 1) return c + 1;
  if (c == 0x01A0 || c == 0x01AF) return c + 1;  // O and U with horn
  return c;
}

// Any negative length means the text runs up to its NUL, which the view leaves out.
std::u16string_view View(const WCHAR* text, int length = -1) {
  if (text == nullptr) return {};
  return length < 0 ? std::u16string_view(text) : std::u16string_view(text, std::size_t(length));
}

int Compare(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const WCHAR x = ignoreCase ? FoldCase(a[i]) : a[i];
    const WCHAR y = ignoreCase ? FoldCase(b[i]) : b[i];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

WCHAR* lstrcatW(WCHAR* target, const WCHAR* source) {
  if (target == nullptr) return nullptr;
  lstrcpyW(target + lstrlenW(target), source);
  return target;
}

int lstrcmpW(const WCHAR* a, const WCHAR* b) { return Compare(View(a), View(b), false); }
int lstrcmpiW(const WCHAR* a, const WCHAR* b) { return Compare(View(a), View(b), true); }

WCHAR* lstrcpyW(WCHAR* target, const WCHAR* source) {
  if (target == nullptr) return nullptr;
  const std::u16string_view text = View(source);
  std::copy(text.begin(), text.end(), target);
  target[text.size()] = 0;
  return target;
}

WCHAR* lstrcpynW(WCHAR* target, const WCHAR* source, int capacity) {
  if (target == nullptr || capacity <= 0) return target;
  const std::u16string_view text = View(source);
  // One place is kept for the NUL: a capacity of 4 takes at most 3 characters, and 1 gives an
  // empty string. The source is measured up to its NUL first, so it needs one even when it is cut.
  const std::size_t count = std::min(text.size(), std::size_t(capacity - 1));
  std::copy_n(text.begin(), count, target);
  target[count] = 0;
  return target;
}

int lstrlenW(const WCHAR* text) { return int(View(text).size()); }

WCHAR* CharNextW(const WCHAR* at) {
  if (at == nullptr) return nullptr;
  return const_cast<WCHAR*>(*at == 0 ? at : at + 1);
}

WCHAR* CharPrevW(const WCHAR* start, const WCHAR* at) {
  if (start == nullptr || at == nullptr) return nullptr;
  return const_cast<WCHAR*>(at > start ? at - 1 : start);
}

int CompareStringW(LCID, DWORD flags, const WCHAR* a, int lengthA, const WCHAR* b, int lengthB) {
  if (a == nullptr || b == nullptr) return 0;
  // Compare gives -1, 0 or 1, which around CSTR_EQUAL (2) become CSTR_LESS_THAN (1), 2 and
  // CSTR_GREATER_THAN (3).
  return CSTR_EQUAL + Compare(View(a, lengthA), View(b, lengthB), (flags & NORM_IGNORECASE) != 0);
}
