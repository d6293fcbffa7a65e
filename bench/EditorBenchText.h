// Text of the editor benchmarks: words of a few letters and a paragraph
// end every 80 characters or so.
#pragma once

#include <random>
#include <string>

inline std::u16string BenchParagraphs(std::size_t chars, std::mt19937& random) {
  std::u16string text(chars, u'a');
  for (std::size_t i = 0; i < chars; ++i) {
    if (random() % 7 == 0) text[i] = u' ';
    if (i % 80 == 79 && i + 1 < chars) {
      text[i] = u'\r';
      text[++i] = u'\n';
    }
  }
  return text;
}
