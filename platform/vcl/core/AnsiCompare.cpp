// The system's alphabetical order for 8-bit text with letter case ignored,
// as list sorting and searching of the class library use it.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/vcl/core/SysUtils.h"

namespace {

// Weight 0: ignored altogether; kWordSortMark: passed over, breaks ties.
constexpr int kWordSortMark = -1;

// Blanks, punctuation and symbols in the system's order.
constexpr std::string_view kPunctuationOrder = "\t\n\v\f\r _,;:!?.\"()[]{}@*/\\&#%`^+<=>|~$";

std::array<int, 256> MakeWeights() {
  std::array<int, 256> weights{};
  int next = 1;
  for (char c : kPunctuationOrder) weights[static_cast<unsigned char>(c)] = next++;
  for (char c = '0'; c <= '9'; ++c) weights[static_cast<unsigned char>(c)] = next++;
  for (char c = 'a'; c <= 'z'; ++c) {
    weights[static_cast<unsigned char>(c)] = next;
    weights[static_cast<unsigned char>(c - 'a' + 'A')] = next++;
  }
  for (int byte = 0x80; byte <= 0xFF; ++byte) weights[byte] = next++;
  weights['-'] = kWordSortMark;
  weights['\''] = kWordSortMark;
  return weights;
}

const std::array<int, 256>& Weights() {
  static const std::array<int, 256> weights = MakeWeights();
  return weights;
}

int WeightOf(char c) { return Weights()[static_cast<unsigned char>(c)]; }

int Sign(int value) { return (value > 0) - (value < 0); }

// Index of the next character at or after from that has a weight of its own.
std::size_t NextWeighted(std::string_view text, std::size_t from) {
  while (from < text.size() && WeightOf(text[from]) <= 0) ++from;
  return from;
}

int ComparePrimary(std::string_view a, std::string_view b) {
  std::size_t i = NextWeighted(a, 0);
  std::size_t j = NextWeighted(b, 0);
  while (i < a.size() && j < b.size()) {
    int difference = WeightOf(a[i]) - WeightOf(b[j]);
    if (difference != 0) return Sign(difference);
    i = NextWeighted(a, i + 1);
    j = NextWeighted(b, j + 1);
  }
  return Sign(int(i < a.size()) - int(j < b.size()));
}

// Position and byte of every '-' and '\'': compared only when all else ties,
// so "coop" sorts before "co-op".
std::vector<int> WordSortMarks(std::string_view text) {
  std::vector<int> marks;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (WeightOf(text[i]) == kWordSortMark) {
      marks.push_back(int(i));
      marks.push_back(static_cast<unsigned char>(text[i]));
    }
  }
  return marks;
}

int CompareMarks(const std::vector<int>& a, const std::vector<int>& b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return Sign(a[i] - b[i]);
  }
  return Sign(int(a.size()) - int(b.size()));
}

}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
  int primary = ComparePrimary(a, b);
  if (primary != 0) return primary;
  return CompareMarks(WordSortMarks(a), WordSortMarks(b));
}
