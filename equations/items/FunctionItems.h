// A body with limits in three placements (min, max), the limit, and the
// function names: a word before an argument row.
#pragma once

#include <cstdint>

#include "equations/items/LimitedRows.h"

namespace vxeq {

// A body (row 0) with an upper (row 1) and a lower (row 2) limit.
class TMinMax final : public TLimitedRows {
 public:
  TMinMax();
  const char* ClassName() const override { return "TMinMax"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
  void VisitFields(EqFieldVisitor& fields) override;

  std::uint8_t HasUpper = 0;
  std::uint8_t HasLower = 0;
  // 0 centred above and below, 1 at the right, 2 at the left.
  std::uint8_t LimitPlacement = 0;
};

// "lim " over its limit (row 1), then the expression (row 0).
class TLim final : public TLimitedRows {
 public:
  TLim();
  const char* ClassName() const override { return "TLim"; }
  void SetBasePoint(int x, int y) override;
  void CalcRegion() override;
  void Draw() override;
};

// A function's name, then its argument (row 0).
class TFunctionName : public TLimitedRows {
 public:
  void SetBasePoint(int x, int y) final;
  void CalcRegion() final;
  void Draw() final;

  const char* Name;

 protected:
  TFunctionName(int rows, const char* name);
  // Whether row 1, a base under the name's end, is shown.
  virtual bool ShowsBase() const { return false; }

 private:
  int nameWidth_ = 0;
};

class TCos final : public TFunctionName {
 public:
  TCos() : TFunctionName(1, "cos") {}
  const char* ClassName() const override { return "TCos"; }
  void VisitFields(EqFieldVisitor& fields) override { fields.Byte(FunctionType); }
  void FieldsRead(EqForm form) override;

  // 1 cos, 2 sin, 3 tg, 4 cotg, 5 arccos, 6 arcsin, 7 arctg, 8 arccotg;
  // any other keeps the name.
  void SetFunctionType(std::uint8_t type);

  std::uint8_t FunctionType = 1;
};

// A logarithm with an optional base (row 1).
class TLog final : public TFunctionName {
 public:
  TLog() : TFunctionName(2, "log") {}
  const char* ClassName() const override { return "TLog"; }
  void VisitFields(EqFieldVisitor& fields) override;
  void FieldsRead(EqForm form) override;

  // 1 log, 2 ln; any other keeps the name.
  void SetLogType(std::uint8_t type);

  std::uint8_t LogType = 1;
  std::uint8_t HasBase = 0;

 private:
  bool ShowsBase() const override { return HasBase != 0; }
};

}  // namespace vxeq
