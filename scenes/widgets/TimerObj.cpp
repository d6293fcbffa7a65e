/*
 * Runs a script at a steady frame interval by counting Countdown down from Interval. Loading and
 * every change of activation refill the count, and Step uses it up one frame at a time while the
 * timer is active and visible.
 */
#include "scenes/widgets/TimerObj.h"

#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

namespace {

// The runner code of OnTimer, the class event.
constexpr int kTimerRunner = 10;

}  // namespace

TAniTimerObj::TAniTimerObj() {
  TypeCode = SOT_TIMER;
  SetUserEventName("OnTimer");
  Active = 0;
}

void TAniTimerObj::SetActive(bool active) {
  TAnimateObj::SetActive(active);
  Countdown = Interval;
}

void TAniTimerObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  Interval = stream.I16();
  AutoDie = stream.U8();
  // Two words written without meaning.
  stream.Skip(4);
  // Set after the base load, so a loaded timer waits for SetActive whatever the base class left in
  // Active.
  Active = 0;
  Countdown = Interval;
}

// With Interval 3 the count goes 2, 1, 0 and the event runs on the third step. An Interval of 0 or
// less fires on each step. The refill comes after the script, so an Interval the script changes
// already applies to the next round.
void TAniTimerObj::Step() {
  if (!Active || !Visible) return;
  if (--Countdown > 0) return;
  if (HasEvent(SEV_USER)) RunEvent(SEV_USER, kTimerRunner);
  if (AutoDie) Active = 0;
  Countdown = Interval;
}

const TPropTable& TAniTimerObj::PropertyRows() const {
  using R = TPropRowsOf<TAniTimerObj>;
  static constexpr TPropRow kRows[] = {
      R::Field<&TAniTimerObj::Interval>(PROP_INTERVAL),
      R::Field<&TAniTimerObj::AutoDie>(PROP_AUTODIE),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

void TAniTimerObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TTimerFields>(*this, source);
}

}  // namespace vxscene
