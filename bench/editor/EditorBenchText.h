// What the editor benchmarks share: the editor library started once on the
// headless back end, and text of words of a few letters with a paragraph
// end every 80 characters or so.
#pragma once

#include <random>
#include <string>

#include "editor/window/EditorClasses.h"
#include "platform/headless/Headless.h"

inline void StartEditorBench() {
  static const bool started = [] {
    vxheadless::Install();
    vxedit::InitEditorLib();
    return true;
  }();
  (void)started;
}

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
