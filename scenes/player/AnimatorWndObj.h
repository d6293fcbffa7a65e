// The state of one player window: the main scene and the sub-scene drawn
// into its back buffer, the DIB cursors, the scene tasks that wait for the
// end of a frame, and the handling of the window's messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scenes/core/DibAnimator.h"
#include "scenes/player/DibCursor.h"
#include "platform/base/WinTypes.h"

class TDibFont;

namespace vxscene {

struct TSceneTaskInfo {
  BYTE Task = 0;
  std::string FileName;
  std::int32_t Value1 = 0, Value2 = 0;
};

class TAnimatorWndObj {
 public:
  explicit TAnimatorWndObj(HWND window);
  ~TAnimatorWndObj();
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
  void InstallHostHooks();
  void InstallPlayerHooks();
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
  bool SceneCommand(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool PlayerCommand(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT AddCursor(LPARAM record);
  LRESULT AddLibraryCursor(const char* path, LPARAM record);

  std::string captions_[2];  // the texts given by DAM_SETCAPTION, main and sub
};

}  // namespace vxscene
