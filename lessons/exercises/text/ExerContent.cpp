/*
 * Moves exercise text between global memory blocks and strings, and cuts it into the lines and
 * numbers the exercise parsers build on. Reading copies the text out, so the result outlives the
 * block.
 */
#include "lessons/exercises/text/ExerContent.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/vietnamese/AnswerText.h"
#include "platform/base/GlobalMemory.h"

std::u16string BlockText(HGLOBAL block) {
  const auto* chars = static_cast<const char16_t*>(GlobalLock(block));
  if (chars == nullptr) return {};
  // The block's size bounds the search, so text without a NUL is still read within the block.
  const std::size_t room = GlobalSize(block) / sizeof(char16_t);
  std::size_t length = 0;
  while (length < room && chars[length] != 0) ++length;
  std::u16string text(chars, length);
  GlobalUnlock(block);
  return text;
}

std::u16string TakeBlockText(HGLOBAL block) {
  std::u16string text = BlockText(block);
  if (block != 0) GlobalFree(block);
  return text;
}

HGLOBAL TextBlock(std::u16string_view text) {
  // A view need not end in a NUL, so a string that does is made first.
  const std::u16string withNul(text);
  return BytesBlock(withNul.c_str(), (withNul.size() + 1) * sizeof(char16_t));
}

HGLOBAL BytesBlock(const void* bytes, std::size_t size) {
  // A moveable block of size 0 could not be locked, hence at least one byte.
  const HGLOBAL block = GlobalAlloc(GHND, std::max<std::size_t>(size, 1));
  void* target = GlobalLock(block);
  if (target == nullptr) return block;
  if (size > 0) std::memcpy(target, bytes, size);
  GlobalUnlock(block);
  return block;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  // There is a line from the start, so callers may use back() even for empty text.
  std::vector<std::u16string> lines(1);
  for (char16_t c : text) {
    if (c == u'\r') {
      lines.emplace_back();
    } else if (c != u'\n') {
      lines.back() += c;
    }
  }
  return lines;
}

// "12, 3" gives 12 and 3; signs and other characters just separate the runs.
std::vector<int> DigitRuns(std::u16string_view text) {
  std::vector<int> numbers;
  bool inRun = false;
  for (char16_t c : text) {
    const bool digit = c >= u'0' && c <= u'9';
    if (digit && !inRun) numbers.push_back(0);
    // A run too long for a number stands for no position at all.
    if (digit)
      numbers.back() = numbers.back() > (INT_MAX - 9) / 10 ? INT_MAX : numbers.back() * 10 + (c - u'0');
    inRun = digit;
  }
  return numbers;
}

int TextNumber(std::u16string text) {
  text.push_back(0);
  return WideStrToNumber(text.data());
}
