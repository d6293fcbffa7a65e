/*
 * Stands in for the host of a scene: hooks turn their arguments into a list of numbers, an object
 * pointer and a text, and pass them to Record, which appends them to one log. Hooks that return
 * something then answer from public fields a test sets. Those fields are not changed by the calls
 * recorded, so the host keeps no cursor state of its own.
 */
#include "testsupport/scenes/RecordingHost.h"

#include <utility>

namespace vxscene::testing {
namespace {

std::vector<std::int32_t> Corners(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

// A call without numbers still gives an empty entry, so the size of the result is the number of
// calls: two FocusChanged calls give {{}, {}}. A hook never called gives an empty list.
std::vector<std::vector<std::int32_t>> TRecordingHost::ValuesOf(const std::string& hook) const {
  std::vector<std::vector<std::int32_t>> values;
  for (const THostCall& call : Calls)
    if (call.Hook == hook) values.push_back(call.Values);
  return values;
}

void TRecordingHost::Record(std::string hook, std::vector<std::int32_t> values, TAnimateObj* object,
                            std::string text) {
  Calls.push_back({std::move(hook), std::move(values), object, std::move(text)});
  // Runs after the append, so the callback finds this call at the end of Calls.
  if (OnCall) OnCall(Calls.back());
}

// Answers without recording, so this question leaves no entry in Calls.
bool TRecordingHost::TakesEvents(const TDibAnimator&) const { return HearsEvents; }

void TRecordingHost::ButtonEvent(TDibAnimator&, std::int32_t id) { Record("ButtonEvent", {id}); }

bool TRecordingHost::HostObjectMouse(TDibAnimator&, int kind, TAnimateObj& object, std::int32_t id) {
  Record("HostObjectMouse", {kind, id}, &object);
  // Read after Record returns, so OnCall can still set the answer to this very call.
  return HandlesMouse;
}

void TRecordingHost::HostObjectTask(TDibAnimator&, int kind, TAnimateObj& object, std::int32_t id) {
  Record("HostObjectTask", {kind, id}, &object);
}

void TRecordingHost::Drop(TDibAnimator&, TAnimateObj& dropped) { Record("Drop", {}, &dropped); }

void TRecordingHost::UserEvent(TDibAnimator&, std::int32_t object, std::int32_t value1, std::int32_t value2) {
  Record("UserEvent", {object, value1, value2});
}

void TRecordingHost::HotTrack(TDibAnimator&, TAnimateObj& object, const RECT& rect, const std::string& text) {
  Record("HotTrack", Corners(rect), &object, text);
}

void TRecordingHost::Track(TDibAnimator&, TAnimateObj& object, const RECT& rect, const std::string& text) {
  Record("Track", Corners(rect), &object, text);
}

void TRecordingHost::FocusChanged(TDibAnimator&) { Record("FocusChanged", {}); }

void TRecordingHost::Cleared(TDibAnimator&) { Record("Cleared", {}); }

void TRecordingHost::Progress(TDibAnimator&, int total, int done) { Record("Progress", {total, done}); }

void TRecordingHost::ViewChanged(TDibAnimator&) { Record("ViewChanged", {}); }

int TRecordingHost::AddCursorFromDib(TDibAnimator&, TDibBaseObj*, int frames, int delay, int hotX, int hotY) {
  // The picture is left out of the log; only the numbers are kept.
  Record("AddCursorFromDib", {frames, delay, hotX, hotY});
  return AddedCursor;
}

void TRecordingHost::ReplaceCursorFromDib(TDibAnimator&, int cursor, int frames, int delay, int hotX,
                                          int hotY, TDibBaseObj*) {
  Record("ReplaceCursorFromDib", {cursor, frames, delay, hotX, hotY});
}

// Logged as 1 or 0. CursorVisible stays as the test set it, so GetCursorVisible doesn't follow
// this call.
void TRecordingHost::SetCursorVisible(TDibAnimator&, bool visible) { Record("SetCursorVisible", {visible}); }

int TRecordingHost::GetCursorCount(TDibAnimator&) {
  Record("GetCursorCount", {});
  return CursorCount;
}

bool TRecordingHost::GetCursorVisible(TDibAnimator&) {
  Record("GetCursorVisible", {});
  return CursorVisible;
}

}  // namespace vxscene::testing
