/*
 * Gives the base label its text, line breaks and line height for an 8-bit caption. Bytes are
 * widened one to one, so lengths count bytes and units alike.
 */
#include "controls/labels/AdvLabel.h"

#include "platform/text/Text.h"

TAdvLabel::TAdvLabel(TComponent* owner) : TAngleLabel(owner) {}

std::u16string TAdvLabel::LabelText() const {
  const std::string caption = Caption();
  std::u16string units(caption.size(), u'\0');
  // Without the unsigned char a byte above 0x7F would be sign-extended.
  for (std::size_t i = 0; i < caption.size(); ++i)
    units[i] = char16_t(static_cast<unsigned char>(caption[i]));
  return units;
}

std::vector<int> TAdvLabel::BreakLines(HDC dc, const std::u16string& text, int limit) const {
  const int n = int(text.size());
  if (TextWidth(dc, text, 0, n) <= limit) return {n};
  LineFiller filler(limit);
  int wordStart = 0;
  // The step at n closes the last word, which has no space after it: "ab cd" gives words of 3 and
  // 2.
  for (int i = 0; i <= n; ++i) {
    if (i < n && text[std::size_t(i)] != u' ') continue;
    const int wordLength = std::min(i + 1, n) - wordStart;
    filler.AddWord(wordLength, TextWidth(dc, text, wordStart, wordLength));
    wordStart += wordLength;
  }
  if (filler.length > 0) filler.EndLine();
  return filler.lines;
}

int TAdvLabel::LineHeight(HDC dc, const std::u16string& text) const {
  SIZE size{};
  const std::string bytes(text.begin(), text.end());
  GetTextExtentPoint32A(dc, bytes.data(), int(bytes.size()), &size);
  return size.cy;
}

int TAdvLabel::DrawnLength(const std::u16string& text, int start, int length, bool last) const {
  // The dropped space would otherwise shift right-aligned and centred lines.
  return last ? length : length - 1;
}
