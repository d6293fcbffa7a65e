// Superscripts and subscripts: one sub-row at two thirds of the size of the
// text they follow.
#pragma once

#include "equations/model/EquationItem.h"

namespace vxeq {

// round(size x 2 / 3), the size of a script.
int ScriptSize(int size);

class TScriptItem : public TEquationItem {
 public:
  void SetFontID(const TEqFontID& font) final;
  void SetFontSize(int size) final;
  void SetBasePoint(int x, int y) final;
  void CalcRegion() final;
  void Draw() final;

  int FullSize = 0;  // the size of the text the script follows

 protected:
  TScriptItem();
  // The base line of the script row for the item's base line.
  virtual int RowBaseLine(int y) = 0;
};

class TSimpleSuper final : public TScriptItem {
 public:
  const char* ClassName() const override { return "TSimpleSuper"; }
  // Raises the letter or the bracketed group before it: "^~x~2~".
  void GetTextTo(std::string& text) const override;

 private:
  int RowBaseLine(int y) override;
};

class TSimpleSub final : public TScriptItem {
 public:
  const char* ClassName() const override { return "TSimpleSub"; }
  void GetTextTo(std::string&) const override {}

 private:
  int RowBaseLine(int y) override;
};

}  // namespace vxeq
