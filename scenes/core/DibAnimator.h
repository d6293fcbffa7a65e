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

// The caption the scene draws over its objects: a text it does not own,
// the number of its characters drawn, where and how.
struct TSceneCaption {
  WORD Alignment = 0;       // 0 left, 1 centre, 2 right
  std::int16_t Layout = 0;  // 1 vertically centred, 8 bottom, else top
  RECT Rect{0, 0, 320, 200};
  const char* Text = nullptr;
  WORD Length = 0;
};

// The pen of the drawing commands of scripts.
struct TScenePen {
  std::int16_t X = 0, Y = 0;
  COLORREF Color = 0;
  std::int16_t Width = 1;
  std::int16_t Opacity = 100;
};

class TDibAnimator final : public TLinkList {
 public:
  TDibAnimator();
  ~TDibAnimator() override;

  struct TSoundRequest {
    TObjRef Owner;
    std::int32_t Tag;
    TSoundEntry* Entry;
  };
  static constexpr std::size_t kMaxQueuedMoves = std::size_t(1) << 16;

  // The scene's values that scripts read and write by name (@EventValue1,
  // @EventValue2, @EventString, @Value1..3, @DataPath, @CharPath,
  // @ScenePath, @ThisIsSubScene).
  std::int32_t EventValue1 = 0, EventValue2 = 0;
  std::string EventText;
  std::string DataPath, CharPath, ScenePath;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  BYTE IsSubScene = 0;

  // Content.
  void Clear();
  void ResetState();
  void SetSceneSize(int width, int height);
  void SetViewSize(int width, int height);
  // Each stores one size alone, as the host's protocol asks: no scrolling
  // is reset and the back buffer keeps its size.
  void SetSceneWidth(int width) { sceneWidth_ = width; }
  void SetSceneHeight(int height) { sceneHeight_ = height; }
  void SetViewWidth(int width) { viewWidth_ = width; }
  void SetViewHeight(int height) { viewHeight_ = height; }
  void ShareBackBuffer(TDibAnimator& other);
  void PaintTo(HDC dc, int x, int y);
  // The back buffer as an 8-bit RGB PNG file.
  bool SaveFramePng(const std::string& path) const;
  // What the scene file reader fills in: the pictures and sounds (the scene
  // owns each entry added), the scene's scripts by section code and its
  // procedures, and the file read from.
  void AddDibEntry(TDibEntry* entry) { dibs_.Add(entry); }
  void AddSoundEntry(TSoundEntry* entry) { sounds_.Add(entry); }
  void SetSceneScript(int code, TScriptPtr script);
  void AddProcedure(std::unique_ptr<TProcedureInfo> procedure) {
    procedures_.push_back(std::move(procedure));
  }
  void SetFileName(const std::string& path) { fileName_ = path; }

  // What the scene draws into and its sizes.
  TDib24Bits* BackBuffer() const { return backBuffer_; }
  TBitmap* BackBitmap() const { return backBitmap_.get(); }
  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  int SceneWidth() const { return sceneWidth_; }
  int SceneHeight() const { return sceneHeight_; }
  int ViewWidth() const { return viewWidth_; }
  int ViewHeight() const { return viewHeight_; }
  int DibCount() const { return dibs_.Count; }
  int SoundCount() const { return sounds_.Count; }
  const std::string& FileName() const { return fileName_; }
  const std::vector<std::unique_ptr<TProcedureInfo>>& Procedures() const { return procedures_; }

  // Frame.
  void Start();
  void Stop();
  void SetRunning(bool running);
  void SetPaused(bool paused);
  bool Running() const { return running_ != 0; }
  bool Paused() const { return paused_ != 0; }
  // Set while an event script runs: a frame then does nothing.
  bool ScriptRunning() const { return scriptRunning_ != 0; }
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
  // The state of a virtual key, from the scene's source of key state; the
  // high bit means down.
  SHORT KeyState(int vk) const { return services_.KeyState ? services_.KeyState(vk) : 0; }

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
  TAnimateObj* FocusObject() const { return focusObject_.Get(); }
  // The object that last reported a hit on mouse move.
  TAnimateObj* HotObject() const { return hotObject_.Get(); }
  // The object made by the last NewFrom or chosen by SetCurrent.
  TAnimateObj* LastCreated() const { return lastCreated_.Get(); }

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
  // The fade that FadeIn and FadeOut start: a positive step fades in, a
  // negative one out, 0 is none; the level runs 0..100. The frame
  // benchmark holds a fade at one level.
  std::int16_t FadeStep = 0;
  WORD FadeLevel = 0;
  COLORREF FadeColor = 0;
  void ScrollBy(int dx, int dy);
  void ScrollTo(int x, int y);
  void SetScrollX(int x);
  void SetScrollY(int y);
  void GraphMoveTo(int x, int y);
  const TScenePen& Pen() const { return pen_; }
  void ReleaseDib(int index, const TAnimateObj* asker);
  TDibBaseObj* ReloadDib(int index) { return GetDib(index); }
  void QueueSound(TAnimateObj* owner, int index, std::int32_t tag);
  TDXSoundManger& SoundManager() { return soundManager_; }
  void SetFocusObject(TAnimateObj* object);
  // An object of a group reported a hit on mouse move.
  void SetHotObject(TAnimateObj* object) { hotObject_ = object; }
  std::int32_t ApplicationEvent(std::int32_t id, std::int32_t value);
  void FontChanged();

  // The caption, its font (not owned; also the font of the text-drawing
  // objects) and the text caret, which follows its owner object.
  const TSceneCaption& Caption() const { return caption_; }
  void SetCaption(const char* text, WORD length);
  void SetCaptionLength(WORD length) { caption_.Length = length; }
  void SetCaptionRect(const RECT& rect) { caption_.Rect = rect; }
  void SetCaptionAlignment(WORD alignment) { caption_.Alignment = alignment; }
  void SetCaptionLayout(std::int16_t layout) { caption_.Layout = layout; }
  TDibFont* DibFont() const { return dibFont_; }
  void SetDibFont(TDibFont* font) { dibFont_ = font; }
  const TDibCaret& Caret() const { return caret_; }
  // The caret follows owner, height pixels high, and shows.
  void ShowCaret(TAnimateObj& owner, int height);
  // Where on its owner the caret stands; nothing for another object.
  void PlaceCaret(const TAnimateObj& owner, int x, int y);

  // The program showing the scene; none: its calls are skipped.
  TSceneHost* Host() const { return host_; }
  void SetHost(TSceneHost* host) { host_ = host; }
  // The host when it hears the scene's events, else none.
  TSceneHost* EventHost() const { return host_ && host_->TakesEvents(*this) ? host_ : nullptr; }
  void NotifyViewChanged();
  // The player window (script message boxes and task messages).
  HWND OwnerWindow() const { return ownerWindow_; }
  void SetOwnerWindow(HWND window) { ownerWindow_ = window; }

  // The scene as its scripts see it: what the engine binds and runs them
  // against.
  TSceneScripting& Scripting() { return scripting_; }
  const TSceneScripting& Scripting() const { return scripting_; }
  // The script engine (none: scripts are kept, not run).
  TScriptEngine* ScriptEngine() const { return scriptEngine_; }
  void SetScriptEngine(TScriptEngine* engine) { scriptEngine_ = engine; }
  // The application's variables, which the scenes of one player window
  // share.
  void ShareAppVariables(std::shared_ptr<TScriptVariables> variables) { AppVariables = std::move(variables); }
  // Runs a script with THIS and a runner code; does nothing without a
  // script or an engine. ScriptRunning is set meanwhile.
  void RunEventScript(TAnimateObj* self, TScript* script, int runnerCode);
  // A scene script by section code, with the event values set first.
  void RunSceneScript(int code, std::int32_t value1, std::int32_t value2);
  TScript* SceneScript(int code) const;
  // The sources of chance and of key state, replaced by tests.
  void UseRandom(std::function<double()> random) { services_.Random = std::move(random); }
  void UseKeyState(std::function<SHORT(int vk)> keyState) { services_.KeyState = std::move(keyState); }
  double Random();
  // Whole numbers from the one generator: 0..n, and 0..n-1 (0 when n <= 0).
  int RandomUpTo(int n);
  int RandomBelow(int n);

 private:
  // The scene's own half that its scripts work through: the pen's lines,
  // pictures, cursors, sounds and variables are done there on this state.
  friend class TSceneScripting;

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

  TDXSoundManger soundManager_;
  std::unique_ptr<TBitmap> backBitmap_;
  TDib24Bits* backBuffer_ = nullptr;
  // Scroll offsets, 0 or negative.
  std::int32_t scrollX_ = 0, scrollY_ = 0;
  std::int32_t sceneWidth_ = 320, sceneHeight_ = 240;
  std::int32_t viewWidth_ = 0, viewHeight_ = 0;
  TLinkList dibs_;
  TLinkList sounds_;
  // Whether the back buffer is this scene's own, or borrowed.
  BYTE OwnsBuffer = 1;
  TSceneCaption caption_;
  TDibFont* dibFont_ = nullptr;
  TDibCaret caret_;
  TObjRef focusObject_;
  TObjRef hotObject_;
  BYTE running_ = 0;
  BYTE paused_ = 0;
  TSceneHost* host_ = nullptr;
  HWND ownerWindow_ = 0;
  TObjRef lastCreated_;
  std::string fileName_;
  TScenePen pen_;
  // Section scripts by file code: 1..10 key held, 11..20 key released,
  // 30..38 the scene's own slots.
  std::array<TScriptPtr, kLastSceneScriptCode + 1> SceneScripts;
  std::vector<std::unique_ptr<TProcedureInfo>> procedures_;
  BYTE scriptRunning_ = 0;
  // Script variables: the scene's, emptied by Clear, and the application's.
  std::unique_ptr<TScriptVariables> Variables;
  std::shared_ptr<TScriptVariables> AppVariables;
  TScriptEngine* scriptEngine_ = nullptr;
  TSceneServices services_;
  TSceneScripting scripting_{*this};

  // A frame's requests, carried out as it ends or as the next one starts,
  // and the polled keys' state of the last frame.
  std::vector<TSoundRequest> SoundQueue;
  std::vector<TObjRef> DeleteQueue;
  std::vector<TReorderRequest> ReorderQueue;
  std::array<BYTE, kPolledKeyCount + 1> KeyWasDown{};
  std::mt19937 random_;
};

}  // namespace vxscene
