// The state of one player window: the main scene and the sub-scene drawn
// into its back buffer, the DIB cursors, the scene tasks that wait for the
// end of a frame, and the handling of the window's messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/player/DibCursor.h"

class TDibFont;

namespace vxscene {

struct TSceneTaskInfo {
  BYTE Task = 0;
  std::string FileName;
  std::int32_t Value1 = 0, Value2 = 0;
};

// The host of both scenes (see TakesEvents).
class TAnimatorWndObj final : public TSceneHost {
 public:
  explicit TAnimatorWndObj(HWND window);
  ~TAnimatorWndObj() override;
  TAnimatorWndObj(const TAnimatorWndObj&) = delete;
  TAnimatorWndObj& operator=(const TAnimatorWndObj&) = delete;

  HWND Window;
  TCursorList Cursors;
  TDibAnimator MainScene, SubScene;
  TDibAnimator* SelectedScene = &MainScene;
  BYTE Running = 0;
  BYTE Paused = 0;
  HWND TargetWindow;
  std::unique_ptr<TDibFont> DibFont;
  BYTE TextAlignment = 0, TextLayout = 0;
  BYTE ButtonDown = 0;
  std::int16_t HotCursor = 1;  // stored only
  BYTE CursorShown = 1;
  std::vector<TSceneTaskInfo> Tasks;
  BYTE UseDibCursor = 0;
  WORD Speed = 40;
  // The script variables both scenes share (AppVar).
  std::shared_ptr<TScriptVariables> AppVariables;

  // A command, an input or a window message; false for one the player
  // does not handle (it goes to DefWindowProc).
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void SetRunning(bool running);
  void Tick();
  // A timer tick: the frame, then the queued tasks in order.
  void Timer();
  void Redraw();

  // Messages being handled, the outermost counting 1; a scene load asked
  // for inside one of them waits for the task queue.
  int Depth = 0;
  // Set when the window went while its messages were being handled: the
  // outermost one frees the object.
  bool Orphaned = false;
  // Deferred work for when the outermost message ends while not running.
  bool TasksWaiting = false;
  void RunTasks();

 private:
  bool TakesEvents(const TDibAnimator& scene) const override;
  void ButtonEvent(TDibAnimator& scene, std::int32_t id) override;
  bool HostObjectMouse(TDibAnimator& scene, int kind, TAnimateObj& object, std::int32_t id) override;
  void HostObjectTask(TDibAnimator& scene, int kind, TAnimateObj& object, std::int32_t id) override;
  void Drop(TDibAnimator& scene, TAnimateObj& dropped) override;
  void UserEvent(TDibAnimator& scene, std::int32_t object, std::int32_t value1, std::int32_t value2) override;
  void HotTrack(TDibAnimator& scene, TAnimateObj& object, const RECT& rect, const std::string& text) override;
  void Track(TDibAnimator& scene, TAnimateObj& object, const RECT& rect, const std::string& text) override;
  void SendTrack(UINT message, const RECT& rect, const std::string& text);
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

  void LoadMainScene(const std::string& path);
  void LoadSubScene(const std::string& path);
  void QueueTask(BYTE task, WPARAM wParam, LPARAM lParam);
  void RunTask(const TSceneTaskInfo& task, bool& startSub, bool& clearSub);
  void MouseMove(int x, int y, LPARAM lParam);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void MouseWheel(int delta);
  void PointerToCursor();
  bool PointerInside() const;
  void DrawCursor(bool advance);
  void BlitView(HDC dc);
  void SetCaption(const char* text);
  // The commands of the player's protocol, one row each; false for a
  // message that is none of them.
  struct TCommands;
  bool Command(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT AddCursor(LPARAM record);
  LRESULT AddLibraryCursor(const char* path, LPARAM record);

  // Set by the first run or stop: the window hears events from then on.
  bool WindowHearsEvents = false;
  std::string captions_[2];  // the texts given by DAM_SETCAPTION, main and sub
};

}  // namespace vxscene
