#include "AdvLabel.h"

#include "Text.h"

TAdvLabel::TAdvLabel(TComponent* owner) : TAngleLabel(owner) {}

std::u16string TAdvLabel::LabelText() const {
  const std::string caption = Caption();
  std::u16string units(caption.size(), u'\0');
  for (std::size_t i = 0; i < caption.size(); ++i) units[i] = char16_t(static_cast<unsigned char>(caption[i]));
  return units;
}

std::vector<int> TAdvLabel::BreakLines(HDC dc, const std::u16string& text, int limit) const {
  const int n = int(text.size());
  if (TextWidth(dc, text, 0, n) <= limit) return {n};
  std::vector<int> lines;
  int lineLength = 0;
  int lineWidth = 0;
  int wordStart = 0;
  for (int i = 0; i <= n; ++i) {
    if (i < n && text[std::size_t(i)] != u' ') continue;
    const int wordLength = std::min(i + 1, n) - wordStart;
    const int wordWidth = TextWidth(dc, text, wordStart, wordLength);
    if (lineWidth + wordWidth <= limit) {
      lineLength += wordLength;
      lineWidth += wordWidth;
    } else if (lineLength == 0) {
      lines.push_back(wordLength);
    } else {
      lines.push_back(lineLength);
      lineLength = wordLength;
      lineWidth = wordWidth;
    }
    wordStart += wordLength;
  }
  if (lineLength > 0) lines.push_back(lineLength);
  return lines;
}

int TAdvLabel::LineHeight(HDC dc, const std::u16string& text) const {
  SIZE size{};
  const std::string bytes(text.begin(), text.end());
  GetTextExtentPoint32A(dc, bytes.data(), int(bytes.size()), &size);
  return size.cy;
}

int TAdvLabel::DrawnLength(const std::u16string& text, int start, int length, bool last) const {
  return last ? length : length - 1;
}
