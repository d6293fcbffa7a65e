// A label of UTF-16 text (Content): turned, shadowed, outlined, broken into
// lines at spaces and line feeds.
#pragma once

#include "controls/labels/AngleLabel.h"

class TLabelW : public TAngleLabel {
 public:
  explicit TLabelW(TComponent* owner);
  const std::u16string& Content() const { return content_; }
  // CM_TEXTCHANGED follows: the label repaints and sizes itself again.
  void SetContent(const std::u16string& content);

 protected:
  std::u16string LabelText() const override { return content_; }
  bool EightBit() const override { return false; }
  // Words end at spaces and line feeds; a line feed always ends the line.
  std::vector<int> BreakLines(HDC dc, const std::u16string& text, int limit) const override;
  // The height of "A".
  int LineHeight(HDC dc, const std::u16string& text) const override;
  // A line ending in a line feed without it and the carriage return before it.
  int DrawnLength(const std::u16string& text, int start, int length, bool last) const override;

 private:
  std::u16string content_;
};
