// One running scene: an ordered list of scene objects (first drawn first)
// drawn into a 24-bit back buffer, with the scene's pictures and sounds, its
// event scripts and procedures, a caption, a fade, scrolling and a pen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/lists/LinkList.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/core/SceneEntries.h"
#include "scenes/core/SceneHost.h"
#include "scenes/core/SceneScripts.h"
#include "scenes/core/scripting/SceneScripting.h"
#include "scenes/sound/DXSoundManger.h"

class TBitmap;
class TDib24Bits;
class TDibFont;

namespace vxscene {

class TSceneStream;

struct TDibCaret {
  TObjRef Owner;
  std::int32_t X = 0, Y = 0;
  std::int32_t Height = 16;
  std::int32_t Period = 6;
  std::int32_t Countdown = 6;
  BYTE Shown = 0;
  BYTE Enabled = 0;
};

// Sources a scene draws on that tests replace: chance, and the key state.
struct TSceneServices {
  // A uniform real in [0, 1).
  std::function<double()> Random;
  // The state of a virtual key; the high bit means down.
  std::function<SHORT(int vk)> KeyState;
};

class TDibAnimator final : public TLinkList {
 public:
  TDibAnimator();
  ~TDibAnimator() override;

  TDXSoundManger SoundManager;
  struct TSoundRequest {
    TObjRef Owner;
    std::int32_t Tag;
    TSoundEntry* Entry;
  };
  std::unique_ptr<TBitmap> BackBitmap;
  TDib24Bits* BackBuffer = nullptr;
  std::int32_t ScrollX = 0, ScrollY = 0;
  std::int32_t SceneWidth = 320, SceneHeight = 240;
  std::int32_t ViewWidth = 0, ViewHeight = 0;
  TLinkList Dibs;
  TLinkList Sounds;
  BYTE OwnsBuffer = 1;
  WORD CaptionAlignment = 0;
  std::int16_t CaptionLayout = 0;
  RECT CaptionRect{0, 0, 320, 200};
  const char* CaptionText = nullptr;
  WORD CaptionLength = 0;
  TDibFont* DibFont = nullptr;
  TDibCaret Caret;
  TObjRef FocusObject;
  std::int32_t EventValue1 = 0, EventValue2 = 0;
  std::string EventText;
  TObjRef HotObject;
  static constexpr std::size_t kMaxQueuedMoves = std::size_t(1) << 16;
  std::int16_t FadeStep = 0;
  WORD FadeLevel = 0;
  COLORREF FadeColor = 0;
  BYTE Running = 0;
  BYTE Paused = 0;
  // The program showing the scene; none: its calls are skipped.
  TSceneHost* Host = nullptr;
  HWND OwnerWindow = 0;
  std::string DataPath, CharPath, ScenePath;
  TObjRef LastCreated;
  std::string FileName;
  std::int16_t PenX = 0, PenY = 0;
  COLORREF PenColor = 0;
  std::int16_t PenWidth = 1;
  std::int16_t PenOpacity = 100;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  // Section scripts by file code: 1..10 key held, 11..20 key released,
  // 30..38 the scene's own slots.
  std::array<TScriptPtr, kLastSceneScriptCode + 1> SceneScripts;
  std::vector<std::unique_ptr<TProcedureInfo>> Procedures;
  BYTE ScriptRunning = 0;
  // Script variables: the scene's, emptied by Clear, and the application's,
  // which the scenes of one player window share.
  std::unique_ptr<TScriptVariables> Variables;
  std::shared_ptr<TScriptVariables> AppVariables;
  BYTE IsSubScene = 0;
  // Seams: the script engine (none: scripts are kept, not run) and the
  // sources of chance and key state.
  TScriptEngine* ScriptEngine = nullptr;
  TSceneServices Services;
  // The scene as its scripts see it: what the engine binds and runs them
  // against.
  TSceneScripting Scripting{*this};

  // Content.
  void Clear();
  void ResetState();
  void SetSceneSize(int width, int height);
  void SetViewSize(int width, int height);
  void ShareBackBuffer(TDibAnimator& other);
  void PaintTo(HDC dc, int x, int y);
  // The back buffer as an 8-bit RGB PNG file.
  bool SaveFramePng(const std::string& path) const;

  // Frame.
  void Start();
  void Stop();
  void SetRunning(bool running);
  void SetPaused(bool paused);
  void Step();
  void Draw();
  // Steps or draws the visible objects of a list (the scene's, or a group's
  // members) as a frame does.
  void StepObjects(TLinkList& list);
  void DrawObjects(TLinkList& list);

  // Input (view coordinates).
  bool MouseMove(int x, int y);
  bool MouseDown(int x, int y);
  void MouseUp(int x, int y);
  bool MouseWheel(int delta);
  bool KeyDown(WORD vk);
  bool KeyPress(char key);

  // Lookup.
  TAnimateObj* GetObject(int index) const;
  TAnimateObj* FindObject(const std::string& name);
  TAnimateObj* FindButton(std::int32_t id);
  TAnimateObj* FindExternal(std::int32_t id);
  bool GetVisible(int index) const;
  void SetVisible(int index, bool visible);
  TDibBaseObj* GetDib(int index);
  TDibEntry* GetDibEntry(int index) const;
  TSoundEntry* GetSoundEntry(int index) const;
  int FindSound(const std::string& name) const;
  TAnimateObj* FindDropTarget(TAnimateObj& dropped);

  // Changes that objects, scripts and the player ask for.
  void DeleteObject(TAnimateObj* object);
  TAnimateObj* CloneObject(TAnimateObj* source);
  // The sounds asked for in this frame, played as it ends; the moves of the
  // drawing order and the deletions that wait for the next frame.
  const std::vector<TSoundRequest>& QueuedSounds() const { return SoundQueue; }
  std::size_t QueuedMoves() const { return ReorderQueue.size(); }
  std::size_t QueuedDeletes() const { return DeleteQueue.size(); }
  // Each queues a move of the drawing order for the next frame; false when
  // kMaxQueuedMoves wait already and the move is refused.
  bool MoveFront(TAnimateObj* object);
  bool MoveBack(TAnimateObj* object);
  bool MoveAbove(TAnimateObj* object, TAnimateObj* other);
  bool MoveBelow(TAnimateObj* object, TAnimateObj* other);
  void FadeIn(int step, COLORREF color);
  void FadeOut(int step, COLORREF color);
  void ScrollBy(int dx, int dy);
  void ScrollTo(int x, int y);
  void SetScrollX(int x);
  void SetScrollY(int y);
  void GraphMoveTo(int x, int y);
  void ReleaseDib(int index, const TAnimateObj* asker);
  TDibBaseObj* ReloadDib(int index) { return GetDib(index); }
  void QueueSound(TAnimateObj* owner, int index, std::int32_t tag);
  void SetFocusObject(TAnimateObj* object);
  std::int32_t ApplicationEvent(std::int32_t id, std::int32_t value);
  void FontChanged();
  void SetCaption(const char* text, WORD length);
  // The host when it hears the scene's events, else none.
  TSceneHost* EventHost() const { return Host && Host->TakesEvents(*this) ? Host : nullptr; }
  void NotifyViewChanged();

  // Runs a script with THIS and a runner code; does nothing without a
  // script or an engine. ScriptRunning is set meanwhile.
  void RunEventScript(TAnimateObj* self, TScript* script, int runnerCode);
  // A scene script by section code, with the event values set first.
  void RunSceneScript(int code, std::int32_t value1, std::int32_t value2);
  TScript* SceneScript(int code) const;
  double Random();
  // Whole numbers from the one generator: 0..n, and 0..n-1 (0 when n <= 0).
  int RandomUpTo(int n);
  int RandomBelow(int n);

 private:
  enum TReorder : BYTE { kMoveFront, kMoveBack, kMoveAbove, kMoveBelow };
  struct TReorderRequest {
    TReorder Operation;
    TObjRef Object;
    TObjRef Other;
  };

  void FreeObjects(TLinkList& list);
  void CallDeleteHooks(TLinkList& list);
  void DeleteQueued();
  void PollKeys();
  void RunKeyScript(int code);
  void RunReorderQueue();
  bool QueueReorder(TReorder operation, TAnimateObj* object, TAnimateObj* other);
  void PlayQueuedSounds();
  void DrawCaption();
  void DrawCaret();
  void DrawFade();
  void RelinkChildren(TLinkList& list);
  void BindScripts(TLinkList& list);
  void MoveObjects(int dx, int dy);
  // Scrolls so that the view's offset is (x, y), clamped to the scene.
  void ScrollToOffset(std::int64_t x, std::int64_t y);
  int ClampScrollX(std::int64_t x) const;
  int ClampScrollY(std::int64_t y) const;
  template <typename F>
  bool WalkFromFront(F&& f);

  // A frame's requests, carried out as it ends or as the next one starts,
  // and the polled keys' state of the last frame.
  std::vector<TSoundRequest> SoundQueue;
  std::vector<TObjRef> DeleteQueue;
  std::vector<TReorderRequest> ReorderQueue;
  std::array<BYTE, kPolledKeyCount + 1> KeyWasDown{};
  std::mt19937 random_;
};

}  // namespace vxscene
