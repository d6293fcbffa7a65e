// A scene host for tests: it records every call a scene makes of it and
// gives the answers a test sets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scenes/core/SceneHost.h"

namespace vxscene::testing {

struct THostCall {
  std::string Hook;
  // The numbers passed, a rectangle as left, top, right, bottom.
  std::vector<std::int32_t> Values;
  TAnimateObj* Object = nullptr;
  std::string Text;
};

class TRecordingHost final : public TSceneHost {
 public:
  std::vector<THostCall> Calls;
  // Runs once the call is recorded, while the scene waits for it.
  std::function<void(const THostCall&)> OnCall;
  bool HearsEvents = true;
  bool HandlesMouse = false;
  int CursorCount = kHostlessCursors;
  bool CursorVisible = true;
  int AddedCursor = -1;

  // The values of every call of the hook, in order.
  std::vector<std::vector<std::int32_t>> ValuesOf(const std::string& hook) const;

  bool TakesEvents(const TDibAnimator& scene) const override;
  void ButtonEvent(TDibAnimator& scene, std::int32_t id) override;
  bool HostObjectMouse(TDibAnimator& scene, int kind, TAnimateObj& object, std::int32_t id) override;
  void HostObjectTask(TDibAnimator& scene, int kind, TAnimateObj& object, std::int32_t id) override;
  void Drop(TDibAnimator& scene, TAnimateObj& dropped) override;
  void UserEvent(TDibAnimator& scene, std::int32_t object, std::int32_t value1, std::int32_t value2) override;
  void HotTrack(TDibAnimator& scene, TAnimateObj& object, const RECT& rect, const std::string& text) override;
  void Track(TDibAnimator& scene, TAnimateObj& object, const RECT& rect, const std::string& text) override;
  void FocusChanged(TDibAnimator& scene) override;
  void Cleared(TDibAnimator& scene) override;
  void Progress(TDibAnimator& scene, int total, int done) override;
  void ViewChanged(TDibAnimator& scene) override;
  int AddCursorFromDib(TDibAnimator& scene, TDibBaseObj* dib, int frames, int delay, int hotX,
                       int hotY) override;
  void ReplaceCursorFromDib(TDibAnimator& scene, int cursor, int frames, int delay, int hotX, int hotY,
                            TDibBaseObj* dib) override;
  void SetCursorVisible(TDibAnimator& scene, bool visible) override;
  int GetCursorCount(TDibAnimator& scene) override;
  bool GetCursorVisible(TDibAnimator& scene) override;

 private:
  void Record(std::string hook, std::vector<std::int32_t> values, TAnimateObj* object = nullptr,
              std::string text = {});
};

}  // namespace vxscene::testing
