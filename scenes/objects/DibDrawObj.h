// A scene picture, optionally repeated side by side (type 1).
#pragma once

#include "scenes/core/AnimateObj.h"

namespace vxscene {

struct TDibDrawFields {
  BYTE UnloadOutOfView = 0;  // release the picture while outside the view
  std::int16_t Repeat = 1;
};

class TDibDrawObj final : public TAnimateObj, public TDibDrawFields {
 public:
  TDibDrawObj();

  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override { TakeParentMove(); }
  void Draw() override;
  bool HitTest(int x, int y) const override;
  // Every copy is tested like the first: x is taken modulo the picture width.
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibDrawObj(); }
  void CopyFrom(const TAnimateObj& source) override;
};

}  // namespace vxscene
