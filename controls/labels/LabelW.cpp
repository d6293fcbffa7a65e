/*
 * Breaks UTF-16 text for the base label, filling lines word by word and closing one at each line
 * feed. Break characters stay counted in the lengths, which the base adds up to find each line's
 * start; they are left out only when drawing.
 */
#include "controls/labels/LabelW.h"

#include "foundation/widetext/UnicodeFunctions.h"

TLabelW::TLabelW(TComponent* owner) : TAngleLabel(owner) {}

void TLabelW::SetContent(const std::u16string& content) {
  content_ = content;
  Perform(CM_TEXTCHANGED);
}

std::vector<int> TLabelW::BreakLines(HDC dc, const std::u16string& text, int limit) const {
  const int n = int(text.size());
  if (TextWidth(dc, text, 0, n) <= limit) return {n};
  LineFiller filler(limit);
  int wordStart = 0;
  for (int i = 0; i < n; ++i) {
    const char16_t c = text[std::size_t(i)];
    if (c != u' ' && c != u'\n') continue;
    const int wordLength = i + 1 - wordStart;
    const int wordWidth = TextWidth(dc, text, wordStart, wordLength);
    wordStart = i + 1;
    if (c == u'\n') {
      // When "ab\ncd" is too wide to stay whole, the lengths are 3 and 2.
      filler.length += wordLength;
      filler.EndLine();
    } else {
      filler.AddWord(wordLength, wordWidth);
    }
  }
  // The rest after the last break; when it is empty it adds no line.
  const int restLength = n - wordStart;
  if (filler.width + TextWidth(dc, text, wordStart, restLength) <= limit) {
    filler.length += restLength;
    if (filler.length > 0) filler.EndLine();
  } else {
    if (filler.length > 0) filler.EndLine();
    if (restLength > 0) filler.lines.push_back(restLength);
  }
  return filler.lines;
}

int TLabelW::LineHeight(HDC dc, const std::u16string& text) const {
  SIZE size{};
  // A fixed letter gives a height even for empty text.
  UGetTextExtentPoint32W(dc, u"A", 1, &size);
  return size.cy;
}

int TLabelW::DrawnLength(const std::u16string& text, int start, int length, bool last) const {
  // The test for 0 keeps the index from falling before the line. "hi\r\n" has length 4 and draws
  // 2.
  if (length == 0 || text[std::size_t(start + length - 1)] != u'\n') return length;
  --length;
  if (length > 0 && text[std::size_t(start + length - 1)] == u'\r') --length;
  return length;
}
