// The dialog object (type 35): plays a spoken dialogue, an ordered list of
// lines, each a scene sound with a script run as the line starts and one run
// once it has been heard. Between two lines it waits Interval frames; after
// the last it runs its end event. It draws nothing and ignores the mouse.
#pragma once

#include <vector>

#include "scenes/core/AnimateObj.h"
#include "scenes/core/scripting/ScriptedObjects.h"

namespace vxscene {

struct TDialogRec {
  std::int16_t Sound = -1;
  std::string StartScript;
  std::string EndScript;
};

struct TDialogFields {
  std::vector<TDialogRec> Items;
  std::int16_t Interval = 10;
};

class TDialogObj final : public TAnimateObj, public TItemObject, public TDialogFields {
 public:
  TDialogObj();

  std::int32_t Current = -1;
  BYTE Waiting = 0;
  std::int32_t Countdown = 0;
  std::int32_t RangeFirst = 0, RangeLast = -1;
  BYTE Pausing = 0;
  std::int32_t ItemIndex = -1;

  void SetActive(bool active) override;
  void DoSoundEnd(std::int32_t tag) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override {}
  bool MouseMove(int, int) override { return false; }
  bool MouseDown(int, int) override { return false; }
  bool MouseUp(int, int) override { return false; }

  // The sound name and number of a line; empty and -1 outside the lines.
  std::string ItemText(std::int32_t index) const override;
  std::int32_t ItemData(std::int32_t index) const override;
  // Plays lines first..last, clipped to the lines.
  void PlayLines(std::int32_t first, std::int32_t last) override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDialogObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  int LineCount() const { return int(Items.size()); }
  bool IsLine(std::int32_t index) const { return index >= 0 && index < LineCount(); }
  void StartLine();
};

}  // namespace vxscene
