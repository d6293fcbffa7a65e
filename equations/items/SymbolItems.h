// Items that draw one glyph or mark and have no rows: a character of a
// symbol face, the same turned, the parallel-strokes sign and small signs.
#pragma once

#include <cstdint>
#include <memory>

#include "equations/model/EquationItem.h"

namespace vxeq {

class TSpecialChar : public TEquationItem {
 public:
  TSpecialChar();
  const char* ClassName() const override { return "TSpecialChar"; }

  void SetCharCode(std::uint8_t code);
  void SetFace(const char* face);
  const char* GetFace() const { return Face; }
  void SetFixed(bool fixed);
  void SetCustomHeight(int height);

  void SetFontID(const TEqFontID& font) override;
  void SetFontSize(int size) override;
  void CalcRegion() override;
  void Draw() override;
  // Symbols are drawn in Color, not TextColor.
  void Paint() override;
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;

  std::uint8_t CharCode = 32;
  std::int32_t Height = 16;  // font height in use; negative: a character height
  std::uint8_t Fixed = 1;    // keep CustomHeight whatever the size
  char Face[129] = "Symbol";
  std::int32_t CustomHeight = 16;
  std::int16_t Narrow = 0;

 protected:
  virtual TOwnedFont MakeCharFont();

 private:
  void FollowSize();
};

// A special character turned by Angle degrees; size, not height, sets it.
class TSpecialCharEx final : public TSpecialChar {
 public:
  const char* ClassName() const override { return "TSpecialCharEx"; }
  // The turned character stays in its own region: text output turns about
  // its start point, so the start is turned about the region's centre.
  void Draw() override;

  std::int32_t Angle = 180;

 private:
  TOwnedFont MakeCharFont() override;
};

// A temporary character of a symbol face for the delimiters of other
// items: the given colour for both, the owner's context, a fixed height.
std::unique_ptr<TSpecialChar> MakeDelimiter(HDC dc, std::uint8_t code, COLORREF color, int height,
                                            bool narrow = false);
// Such a character placed at a base point and painted.
void PaintDelimiter(HDC dc, std::uint8_t code, COLORREF color, int height, bool narrow, int x, int y);

class TSpecialArrow final : public TEquationItem {
 public:
  const char* ClassName() const override { return "TSpecialArrow"; }
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override { fields.Byte(SignType); }

  std::uint8_t SignType = 1;
};

class TSign final : public TEquationItem {
 public:
  const char* ClassName() const override { return "TSign"; }
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override { fields.Byte(SignType); }

  // 0 vertical dots, 1 the dots struck through, 2 plus over minus, 3 a wave.
  std::uint8_t SignType = 1;

 private:
  void DrawDots(HFONT font);
  void DrawWave();
  struct PlusMinus {
    std::unique_ptr<TSpecialChar> plus;
    std::unique_ptr<TSpecialChar> minus;
  };
  // The plus or minus of the Symbol face at the item's size and colours.
  std::unique_ptr<TSpecialChar> SignChar(std::uint8_t code) const;
  PlusMinus PlacedSigns() const;
};

}  // namespace vxeq
