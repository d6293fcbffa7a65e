// Text leaves, and text with a mark above it: an arrow, bars, a hat or an
// arc.
#pragma once

#include <array>
#include <cstdint>

#include "equations/model/EquationItem.h"

namespace vxeq {

// Tabs and hyphens as typed become the characters the equation shows and
// stores: U+2019 and U+2014.
void ReplaceTypedChars(char16_t* text);

class TSimpleExpr : public TEquationItem {
 public:
  static constexpr int kMaxText = kMaxStoredText;

  TSimpleExpr();
  const char* ClassName() const override { return "TSimpleExpr"; }

  // Copies at most 100 characters, replaces the typed characters, and
  // measures again.
  void SetText(const char16_t* text);
  const char16_t* GetText() const { return text_.data(); }

  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;
  void GetTextTo(std::string& text) const override;

 protected:
  // Measures the text about the base line; false without a context (the
  // region stays as it was).
  bool CalcTextRegion();
  void DrawTextIn(RECT rect, UINT format);

 private:
  std::array<char16_t, kMaxText + 1> text_{};
};

// The text drawn in TextRect with a mark in the space reserved above it.
class TMarkedText : public TSimpleExpr {
 public:
  void CalcRegion() final;
  void Draw() final;
  void MoveBy(int dx, int dy) final;

  RECT TextRect{};
  int Gap = 0;

 protected:
  // Sets Gap from the height of the text and gives the space to reserve.
  virtual int MarkSpace(int textHeight) = 0;
  virtual void DrawMark() = 0;
};

class TSimpleVector final : public TMarkedText {
 public:
  const char* ClassName() const override { return "TSimpleVector"; }
  void VisitFields(EqFieldVisitor& fields) override;

  std::int32_t ArrowType = 1;  // the arrow's DrawArrow type

 private:
  int MarkSpace(int textHeight) override;
  void DrawMark() override;
};

class TSimpleValue final : public TMarkedText {
 public:
  const char* ClassName() const override { return "TSimpleValue"; }
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;

  std::int32_t BarCount = 1;  // below 1 is taken, and kept, as 1

 private:
  int MarkSpace(int textHeight) override;
  void DrawMark() override;
};

class TSimpleAngle final : public TMarkedText {
 public:
  const char* ClassName() const override { return "TSimpleAngle"; }

 private:
  int MarkSpace(int textHeight) override;
  void DrawMark() override;
};

class TSimpleArc final : public TMarkedText {
 public:
  const char* ClassName() const override { return "TSimpleArc"; }
  void VisitFields(EqFieldVisitor& fields) override;

  std::uint8_t WithArrow = 0;

 private:
  int MarkSpace(int textHeight) override;
  void DrawMark() override;
};

// The gap above text or a group of the given height: max(3, round(h / 6)).
int MarkGap(int height);

}  // namespace vxeq
