/*
 * Plays a list of lines frame by frame. Step counts down and starts the next line, which runs its
 * start script, queues its sound and sets Waiting; DoSoundEnd then runs the end script, clears
 * Waiting and sets the pause before the next line. Current is the line being played, or the one
 * before the first until Step moves on. Past RangeLast the object turns itself off and runs its
 * end event.
 */
#include "scenes/widgets/DialogObj.h"

#include <algorithm>

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneEntries.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/script/SceneScriptEngine.h"

namespace vxscene {

namespace {

std::string ReadScriptText(TSceneStream& stream) {
  std::string text;
  stream.SoundName(text);
  return text;
}

}  // namespace

TDialogObj::TDialogObj() {
  TypeCode = SOT_DIALOG;
  Active = 0;
}

void TDialogObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TDialogFields>(*this, source);
  Active = 0;
}

void TDialogObj::SetActive(bool active) {
  TAnimateObj::SetActive(active && !Items.empty());
  Countdown = 1;
  Waiting = 0;
  Current = -1;
  RangeFirst = 0;
  RangeLast = LineCount() - 1;
  Pausing = 0;
}

// Sets Active directly, as SetActive would reset the range to all lines. With 5 lines, (-2, 99)
// becomes 0..4 with Current -1. A first line past the last, such as 7, gives an empty range, and
// the next counted Step goes straight to the end event.
void TDialogObj::PlayLines(std::int32_t first, std::int32_t last) {
  if (Items.empty()) return;
  RangeFirst = std::max(first, 0);
  RangeLast = std::min(last, LineCount() - 1);
  Active = 1;
  Countdown = 1;
  Waiting = 0;
  Pausing = 0;
  Current = RangeFirst - 1;
}

void TDialogObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  const std::uint16_t count = stream.U16();
  // A line takes at least its sound number and two empty texts.
  if (std::size_t(count) * 6 > stream.Left()) throw ESceneFormat("dialog line count beyond the file");
  Items.clear();
  for (std::uint16_t i = 0; i < count; ++i) {
    TDialogRec line;
    line.Sound = stream.I16();
    line.StartScript = ReadScriptText(stream);
    line.EndScript = ReadScriptText(stream);
    Items.push_back(std::move(line));
  }
  Interval = stream.I16();
  Active = 0;
}

void TDialogObj::StartLine() {
  const TDialogRec& line = Items[std::size_t(Current)];
  script::ExecuteCode(Scene ? &Scene->Scripting() : nullptr, this, line.StartScript);
  // The number is read after the start script has run, so a script that changes this line's sound
  // is heard at once. The line index goes along as the tag.
  if (Scene) Scene->QueueSound(this, line.Sound, Current);
  Waiting = 1;
}

void TDialogObj::Step() {
  if (!Active || !Visible || Waiting || Pausing) return;
  // With Interval 10 the next line starts on the tenth counted Step after the sound's end; hidden
  // or pausing frames do not count.
  if (--Countdown > 0) return;
  if (Current < RangeLast) {
    ++Current;
    StartLine();
    return;
  }
  // The state is cleared before the event runs, so its script can start the dialogue again with
  // PlayLines.
  Active = 0;
  Current = -1;
  if (Scene) Scene->EventValue1 = Scene->EventValue2 = 0;
  RunEvent(SEV_END);
}

void TDialogObj::DoSoundEnd(std::int32_t) {
  // Goes by Current, not by the tag; once the dialogue is over Current is -1 and a late sound end
  // does nothing.
  if (!IsLine(Current)) return;
  script::ExecuteCode(Scene ? &Scene->Scripting() : nullptr, this, Items[std::size_t(Current)].EndScript);
  Waiting = 0;
  Countdown = Interval;
}

std::string TDialogObj::ItemText(std::int32_t index) const {
  if (!IsLine(index) || !Scene) return {};
  const TSoundEntry* entry = Scene->GetSoundEntry(Items[std::size_t(index)].Sound);
  return entry ? entry->Name : std::string();
}

std::int32_t TDialogObj::ItemData(std::int32_t index) const {
  return IsLine(index) ? Items[std::size_t(index)].Sound : -1;
}

const TPropTable& TDialogObj::PropertyRows() const {
  using R = TPropRowsOf<TDialogObj>;
  static const TPropRow kRows[] = {
      R::Field<&TDialogObj::Interval>(PROP_INTERVAL),
      R::Field<&TDialogObj::ItemIndex>(PROP_ITEMINDEX),
      R::Row(
          PROP_TEXT, [](const TDialogObj& o) { return PropText(o.ItemText(o.ItemIndex)); },
          [](TDialogObj& o, const std::string& text) {
            if (o.IsLine(o.ItemIndex) && o.Scene)
              o.Items[std::size_t(o.ItemIndex)].Sound = std::int16_t(o.Scene->FindSound(text));
          }),
      R::Row(
          PROP_ITEMDATA, [](const TDialogObj& o) { return PropNumber(o.ItemData(o.ItemIndex)); },
          [](TDialogObj& o, std::int32_t number) {
            // A number outside the scene's sound list leaves the line as it was, as does an
            // ItemIndex that names no line.
            if (o.IsLine(o.ItemIndex) && o.Scene && number >= 0 && number < o.Scene->SoundCount())
              o.Items[std::size_t(o.ItemIndex)].Sound = std::int16_t(number);
          }),
      R::Field<&TDialogObj::Pausing>(PROP_PAUSING),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

}  // namespace vxscene
