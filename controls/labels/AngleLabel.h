// What the advanced label and the wide label share: the palette pattern, a
// caption turned by 0, 90, 180 or 270 degrees in a font of its own, a drop
// shadow, an outline, line breaking in the turned direction, and the
// automatic size across the lines.
#pragma once

#include <string>
#include <vector>

#include "controls/scheme/PaletteAware.h"
#include "platform/vcl/controls/text/Label.h"

enum TLabelAngle { lboNormal, lbo90d, lbo180d, lbo270d };

class TAngleLabel : public TPaletteAware<TCustomLabel> {
 public:
  explicit TAngleLabel(TComponent* owner);
  ~TAngleLabel() override;

  TLabelAngle Angle() const { return angle_; }
  void SetAngle(TLabelAngle angle);
  bool Shadow() const { return shadow_; }
  void SetShadow(bool shadow);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor color);
  // 0 is ignored.
  int ShadowX() const { return shadowX_; }
  void SetShadowX(int offset);
  int ShadowY() const { return shadowY_; }
  void SetShadowY(int offset);
  bool Outline() const { return outline_; }
  void SetOutline(bool outline);
  TColor OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(TColor color);

  // With AutoSize and a caption, the height (0 and 180 degrees) or the width
  // (90 and 270 degrees) becomes 2 + lines x line height.
  void SetBounds(int left, int top, int width, int height) override;
  void Dispatch(TMessage& message) override;

 protected:
  // The caption as UTF-16 code units (an 8-bit caption byte by byte).
  virtual std::u16string LabelText() const = 0;
  // Whether LabelText holds 8-bit bytes, drawn and measured as 8-bit text.
  virtual bool EightBit() const = 0;
  // Line lengths in characters, adding up to the text's length.
  virtual std::vector<int> BreakLines(HDC dc, const std::u16string& text, int limit) const = 0;
  virtual int LineHeight(HDC dc, const std::u16string& text) const = 0;
  // The characters of a line that are drawn (the break character left out).
  virtual int DrawnLength(const std::u16string& text, int start, int length, bool last) const = 0;

  // Lines filled word by word: a word that fits joins the line; one that
  // does not starts the next line, or stands alone when the line is empty.
  struct LineFiller {
    explicit LineFiller(int lineLimit) : limit(lineLimit) {}
    int limit;
    std::vector<int> lines;
    int length = 0;
    int width = 0;
    void AddWord(int wordLength, int wordWidth);
    void EndLine();
  };

  int TextWidth(HDC dc, const std::u16string& text, int start, int count) const;
  // Draws count characters from start at (x, y) in the selected font.
  virtual void OutText(HDC dc, int x, int y, const std::u16string& text, int start, int count) const;
  std::u16string AccelCaption() const override { return LabelText(); }
  bool TakesSchemeGradients() const override { return false; }
  void PaletteObjectChanged() override { Invalidate(); }
  void DoDrawText(RECT& rect, UINT flags) override;

 private:
  void CreateRotatedFont();
  void RepaintWhile(bool on);
  int LineLimit() const;
  std::vector<int> Lines(HDC dc, const std::u16string& text) const;
  void DrawLines(HDC dc, const std::u16string& text, const std::vector<int>& lines, RECT rect, TColor color);

  TLabelAngle angle_ = lboNormal;
  bool shadow_ = false;
  TColor shadowColor_ = clBlack;
  int shadowX_ = 1;
  int shadowY_ = 1;
  bool outline_ = false;
  TColor outlineColor_ = clWhite;
  HFONT rotatedFont_ = 0;
};
