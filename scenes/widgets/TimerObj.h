// The timer object (type 37): runs its OnTimer script every Interval frames
// while it is active and visible, once per activation with AutoDie. It draws
// nothing and ignores the mouse.
#pragma once

#include "scenes/core/AnimateObj.h"

namespace vxscene {

enum : BYTE { SOT_TIMER = 37 };

struct TTimerFields {
  std::int16_t Interval = 100;
  BYTE AutoDie = 1;
};

class TAniTimerObj final : public TAnimateObj, public TTimerFields {
 public:
  TAniTimerObj();

  std::int32_t Countdown = 100;

  // Activating restarts the count.
  void SetActive(bool active) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override {}
  bool MouseMove(int, int) override { return false; }
  bool MouseDown(int, int) override { return false; }
  bool MouseUp(int, int) override { return false; }

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TAniTimerObj(); }
  void CopyFrom(const TAnimateObj& source) override;
};

}  // namespace vxscene
