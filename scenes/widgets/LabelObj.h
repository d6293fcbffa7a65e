// The label object (type 30): shows its Text (the object's Info) or its
// numeric Value, with a Windows font (optional shadow and halo) on the
// scene's back bitmap or with a bitmap font into the back buffer. It can
// jitter between two positions.
#pragma once

#include "platform/text/DrawTextLayout.h"
#include "scenes/core/AnimateObj.h"

class TDibFont;

namespace vxscene {

enum : BYTE { SOT_LABEL = 30 };

struct TLabelFields {
  TDibFont* Font = nullptr;  // resolved, not owned
  std::int16_t Value = 0;
  BYTE UseDibFont = 0;
  BYTE UseValue = 0;
  std::string FontName = "Arial";
  std::int16_t Size = 14;
  BYTE Bold = 1, Italic = 0, Underline = 0;
  COLORREF FontColor = 0xFFFFFF;
  BYTE Outline = 0;
  COLORREF OutlineColor = 0xFFFFFF;
  BYTE Shadow = 0;
  COLORREF ShadowColor = 0;
};

class TDibLabelObj final : public TAnimateObj, public TLabelFields {
 public:
  TDibLabelObj();

  // 0 left, 2 right, anything else centred.
  std::int16_t Alignment = 1;
  std::int16_t JitterX = 0, JitterY = 0;
  std::int16_t JitterPeriod = 2, JitterCountdown = 2;

  // The decimal Value with UseValue, else Text.
  std::string Shown() const;
  int TextWidth();
  int TextHeight();

  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;
  void Prepare() override;
  bool HitTest(int x, int y) const override;
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;
  void FontChanged() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibLabelObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  // What the Windows-font text was laid out from, but for Info's letters:
  // those are marked as changed when set.
  struct TLayoutKey {
    std::string FontName;
    int Size = 0;
    BYTE Bold = 0, Italic = 0, Underline = 0;
    int Width = 0, Height = 0;
    UINT Format = 0;
    BYTE UseValue = 0;
    std::int16_t Value = 0;
    std::size_t TextSize = 0;
    bool operator==(const TLayoutKey&) const = default;
  };

  void ResolveFont();
  // The bitmap font to measure and draw with; the scene's when none is
  // resolved.
  TDibFont* DrawingFont();
  // The back bitmap's canvas with the label's font selected; null without.
  HDC PreparedCanvas();
  // The shown text laid out on the prepared canvas for the rectangle: laid
  // out again only when the text, the font, the size or the alignment
  // changed.
  const DrawTextLayout& LaidOut(HDC dc, const RECT& rect);

  DrawTextLayout layout_;
  TLayoutKey layoutKey_;
  bool textChanged_ = true;
};

}  // namespace vxscene
