// A filled and optionally framed rectangle (type 0).
#pragma once

#include "scenes/core/AnimateObj.h"

namespace vxscene {

// A type of its own, so that CopyFrom can name these fields to CopyFields as one set.
struct TBackgroundFields {
  COLORREF Color = 0;
  std::int16_t BorderWidth = 0;  // 0: no frame
  COLORREF BorderColor = 0xFFFFFF;
  // Streams before SCENE_VERSION4 don't carry it; the default keeps their rectangles filled.
  BYTE Filled = 1;
};

class TBackgroundObj final : public TAnimateObj, public TBackgroundFields {
 public:
  TBackgroundObj();

  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  // It has no frames or motion of its own, so a tick just takes the parent's move.
  void Step() override { TakeParentMove(); }
  void Draw() override;
  bool HitTest(int x, int y) const override;
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TBackgroundObj(); }
  void CopyFrom(const TAnimateObj& source) override;
};

}  // namespace vxscene
