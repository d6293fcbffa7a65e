// The host control of a scene player window: a sub-classed child window of
// the player's class, driven with the player's commands; the player's
// notifications become the control's events. The scene, its objects and
// its timer live in the player.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/vcl/controls/base/WinControl.h"

namespace vxhosts {

enum TAnimatorTask : BYTE { atDraw, atAction };
enum TMouseTask : BYTE { mtMove, mtDown, mtUp, mtOver, mtLeave };

// Scene objects cross the protocol as the player's object handles.
using TSceneObject = std::uint32_t;

using TAnimatorEvent = std::function<void(TPersistent* sender, std::int16_t eventId)>;
using TAnimatorTaskEvent =
    std::function<void(TPersistent* sender, TAnimatorTask task, std::int16_t id, TSceneObject object)>;
using TAnimatorMouseEvent = std::function<void(TPersistent* sender, TMouseTask task, std::int16_t id,
                                               TSceneObject object, bool& processed)>;
using TAnimatorObjectEvent = std::function<void(TPersistent* sender, TSceneObject object)>;
using TAnimatorUserEvent =
    std::function<void(TPersistent* sender, TSceneObject object, std::int32_t para1, std::int32_t para2)>;
using TAnimatorHotrackEvent =
    std::function<void(TPersistent* sender, const RECT& rect, const std::string& id)>;

class TDibanWindow final : public TWinControl {
 public:
  explicit TDibanWindow(TComponent* owner);

  std::int16_t Speed() const { return speed_; }
  void SetSpeed(std::int16_t speed);
  std::int16_t TextAlignment();
  void SetTextAlignment(std::int16_t alignment);
  std::int16_t TextLayout();
  void SetTextLayout(std::int16_t layout);
  int HotCursor();
  void SetHotCursor(int cursor);
  int AniCursor();
  void SetAniCursor(int cursor);
  bool UseDibCursor() const { return useDibCursor_; }
  void SetUseDibCursor(bool use);

  bool Running();
  void SetRunning(bool run);
  // False when the scene was not loaded; a player that runs loads it after
  // its frame and answers true.
  bool LoadScene(const std::string& fileName);
  void Redraw();
  // The player's back buffer (a DIB object the player owns) as it answers.
  LRESULT GetBackDib();
  TSceneObject FindObject(std::int16_t id);
  LRESULT SetData(std::int32_t a, std::int32_t b);

  TAnimatorEvent OnButtonEvent;
  TNotifyEvent OnAfterAction;
  TAnimatorTaskEvent OnTask;
  TAnimatorMouseEvent OnMouseEvent;
  TAnimatorObjectEvent OnDrop;
  TAnimatorUserEvent OnUserEvent;
  TAnimatorHotrackEvent OnHottrack;
  TAnimatorHotrackEvent OnTrack;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  LRESULT Command(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  bool AnswerPlayerNotification(TMessage& message);
  void HotTrack(const TMessage& message, const TAnimatorHotrackEvent& event);

  std::int16_t speed_ = 40;
  bool useDibCursor_ = false;
};

}  // namespace vxhosts
