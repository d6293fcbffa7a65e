// What a scene asks of the program that shows it. A scene without a host
// skips every call and answers for the cursors as kHostlessCursors says.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

class TDibBaseObj;

namespace vxscene {

class TAnimateObj;
class TDibAnimator;

// Without a host a scene has its two default cursors, shown.
inline constexpr int kHostlessCursors = 2;

class TSceneHost {
 public:
  virtual ~TSceneHost() = default;

  // Whether the host hears the scene's events (the calls up to Track): a
  // scene whose host does not, acts as one without a host there; its
  // buttons and host-drawn objects then keep the mouse to themselves.
  virtual bool TakesEvents(const TDibAnimator& scene) const = 0;
  virtual void ButtonEvent(TDibAnimator& scene, std::int32_t id) = 0;
  // Whether the host handled the mouse event of kind over the object.
  virtual bool HostObjectMouse(TDibAnimator& scene, int kind, TAnimateObj& object, std::int32_t id) = 0;
  virtual void HostObjectTask(TDibAnimator& scene, int kind, TAnimateObj& object, std::int32_t id) = 0;
  virtual void Drop(TDibAnimator& scene, TAnimateObj& dropped) = 0;
  virtual void UserEvent(TDibAnimator& scene, std::int32_t object, std::int32_t value1,
                         std::int32_t value2) = 0;
  // A hot-track object entered (HotTrack) or tracks (Track) one of its
  // regions, with the region's rectangle and text.
  virtual void HotTrack(TDibAnimator& scene, TAnimateObj& object, const RECT& rect,
                        const std::string& text) = 0;
  virtual void Track(TDibAnimator& scene, TAnimateObj& object, const RECT& rect, const std::string& text) = 0;

  virtual void FocusChanged(TDibAnimator& scene) = 0;
  virtual void Cleared(TDibAnimator& scene) = 0;
  virtual void Progress(TDibAnimator& scene, int total, int done) = 0;
  virtual void ViewChanged(TDibAnimator& scene) = 0;

  // The number of the added cursor, or -1 when the host keeps none.
  virtual int AddCursorFromDib(TDibAnimator& scene, TDibBaseObj* dib, int frames, int delay, int hotX,
                               int hotY) = 0;
  virtual void ReplaceCursorFromDib(TDibAnimator& scene, int cursor, int frames, int delay, int hotX,
                                    int hotY, TDibBaseObj* dib) = 0;
  virtual void SetCursorVisible(TDibAnimator& scene, bool visible) = 0;
  virtual int GetCursorCount(TDibAnimator& scene) = 0;
  virtual bool GetCursorVisible(TDibAnimator& scene) = 0;
};

}  // namespace vxscene
