#include "scenes/widgets/TimerObj.h"

#include <array>

#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

namespace {

enum : int { PROP_AUTODIE = 49, PROP_INTERVAL = 91 };
// The runner code of OnTimer, the class event.
constexpr int kTimerRunner = 10;

const std::array<TFieldRow<TAniTimerObj>, 2> kTimerFields{{
    {PROP_INTERVAL, &TAniTimerObj::Interval, nullptr},
    {PROP_AUTODIE, nullptr, &TAniTimerObj::AutoDie},
}};

}  // namespace

TAniTimerObj::TAniTimerObj() {
  TypeCode = SOT_TIMER;
  UserEventName = "OnTimer";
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
  Active = 0;
  Countdown = Interval;
}

void TAniTimerObj::SetProp(int code, std::int32_t number, const std::string& text) {
  if (const auto* row = FindField<TAniTimerObj>(kTimerFields, code)) return StoreField(*this, *row, number);
  TAnimateObj::SetProp(code, number, text);
}

TPropValue TAniTimerObj::GetProp(int code) const {
  if (const auto* row = FindField<TAniTimerObj>(kTimerFields, code)) return ReadField(*this, *row);
  return TAnimateObj::GetProp(code);
}

void TAniTimerObj::Step() {
  if (!Active || !Visible) return;
  if (--Countdown > 0) return;
  if (HasEvent(SEV_USER)) RunEvent(SEV_USER, kTimerRunner);
  if (AutoDie) Active = 0;
  Countdown = Interval;
}

void TAniTimerObj::ListProps(std::vector<TPropEntry>& list) const {
  TAnimateObj::ListProps(list);
  ListFields<TAniTimerObj>(list, kTimerFields);
}

void TAniTimerObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TTimerFields>(*this, source);
}

}  // namespace vxscene
