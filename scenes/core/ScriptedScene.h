// The scene as the script language sees it: what binding and running a
// script read from a scene and change in it. The binder, the evaluator, the
// interpreter and the built-in commands and functions reach the scene
// through this interface alone, so they run against any scene that
// implements it; a scene of the core hands its own (TSceneScripting).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "scenes/core/PropertyValue.h"
#include "scenes/core/SceneScripts.h"

class TDibBaseObj;

namespace vxscene {

class TAnimateObj;
class TItemObject;
class TTableObject;

// The switches of an object scripts read and set.
enum class TObjectFlag : std::uint8_t {
  Visible,
  Active,
  CanFloat,
  EndEvent,
  ClickEvent,
  CollideEvent,
  Collision
};

class TScriptedScene {
 public:
  virtual ~TScriptedScene() = default;
  TScriptedScene(const TScriptedScene&) = delete;
  TScriptedScene& operator=(const TScriptedScene&) = delete;

  // Binding: objects by name, the property codes of names (@Value1,
  // Ball.XPos) and the scene's procedures in file order.
  virtual TAnimateObj* ScriptObject(const std::string& name) = 0;
  virtual int ScriptPropertyCode(const std::string& name) const = 0;
  virtual const std::vector<std::unique_ptr<TProcedureInfo>>& ScriptProcedures() const = 0;

  // Running: a stopped scene ends every run at its next block step. Asked
  // at every pass of a loop, it reads the scene's flag without a call.
  bool ScriptsRunning() const { return *running_ != 0; }
  // The engine the scene binds and runs its scripts with; none: they are
  // kept, not run.
  virtual TScriptEngine* Engine() const = 0;
  // A scene script by section code; null for none.
  virtual TScript* SceneScript(int code) const = 0;
  // Runs a script with THIS and a runner code as the scene runs its
  // events; nothing without a script.
  virtual void RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) = 0;
  // The variables the scene keeps (Global) and the application's (AppVar),
  // empty until the language makes them.
  virtual std::unique_ptr<TScriptVariables>& SceneVariables() = 0;
  virtual std::shared_ptr<TScriptVariables>& ApplicationVariables() = 0;

  // Objects are known to scripts by their handles; null for a stale one.
  virtual TAnimateObj* ObjectByHandle(std::uint32_t handle) const = 0;
  virtual std::uint32_t HandleOf(const TAnimateObj& object) const = 0;
  // The object CURRENT names: the last one made, or the one a script set.
  virtual TAnimateObj* CurrentObject() const = 0;
  virtual void SetCurrentObject(TAnimateObj* object) = 0;
  virtual TPropValue ObjectProperty(const TAnimateObj& object, int code) const = 0;
  // A copy of the object added to the scene; null when it cannot be copied.
  virtual TAnimateObj* CloneObject(TAnimateObj& source) = 0;
  virtual void DeleteObject(TAnimateObj& object) = 0;
  // Drawing order, changed between frames; false when the scene holds as
  // many moves as it may queue and refuses this one.
  virtual bool MoveFront(TAnimateObj& object) = 0;
  virtual bool MoveBack(TAnimateObj& object) = 0;
  virtual bool MoveAbove(TAnimateObj& object, TAnimateObj* other) = 0;
  virtual bool MoveBelow(TAnimateObj& object, TAnimateObj* other) = 0;
  virtual TAnimateObj* FocusedObject() const = 0;
  // Null takes the focus from every object.
  virtual void SetFocusObject(TAnimateObj* object) = 0;
  // The object a dropped one lies on; null for none.
  virtual TAnimateObj* DropTargetOf(TAnimateObj& dropped) = 0;

  // An object's own state, as its commands change it.
  virtual bool ObjectFlag(const TAnimateObj& object, TObjectFlag flag) const = 0;
  virtual void SetObjectFlag(TAnimateObj& object, TObjectFlag flag, bool on) = 0;
  virtual void SetObjectProperty(TAnimateObj& object, int code, std::int32_t number,
                                 const std::string& text) = 0;
  virtual void SetObjectX(TAnimateObj& object, int x) = 0;
  virtual void SetObjectY(TAnimateObj& object, int y) = 0;
  // Shows the scene's picture entry; none for an index without one.
  virtual void SetObjectPicture(TAnimateObj& object, int index) = 0;
  // Hidden, with what it holds let go.
  virtual void ReleaseObject(TAnimateObj& object) = 0;
  // Dragged from its middle when it may float.
  virtual void FloatObject(TAnimateObj& object) = 0;
  // What the texts of the object take, as a copy would copy them.
  virtual std::size_t ObjectTextSize(const TAnimateObj& object) const = 0;
  // The script of an event slot; null for none.
  virtual TScript* ObjectEventScript(const TAnimateObj& object, int code) const = 0;
  // Where the object stands, right and bottom exclusive.
  virtual RECT ObjectRect(const TAnimateObj& object) const = 0;
  // Whether both objects show a pixel at one point; the walk stops, finding
  // nothing, when charge answers false for the pixels of a row.
  virtual bool ObjectsOverlap(const TAnimateObj& a, const TAnimateObj& b,
                              const std::function<bool(std::size_t pixels)>& charge) const = 0;
  // The interfaces of the objects of their kinds; null for no object or
  // any other object.
  virtual TItemObject* ItemObject(TAnimateObj* object, bool listOnly) = 0;
  virtual TTableObject* TableObject(TAnimateObj* object) = 0;
  // Movies play their frames, dialogs their lines; other objects nothing.
  virtual void PlayObjectFrames(TAnimateObj& object, std::int32_t from, std::int32_t to) = 0;

  // The scene values scripts address with an at sign; setting one is
  // false for a code scripts cannot set.
  virtual TPropValue SceneValue(int code) const = 0;
  virtual bool SetSceneValue(int code, std::int32_t number, const std::string& text) = 0;
  // The values an event hands its script (index 1 or 2) and the script
  // hands back, and the event's text.
  virtual std::int32_t& EventNumber(int index) = 0;
  virtual const std::string& EventString() const = 0;
  // The user event of an object (or none) for the program showing the
  // scene, when it hears the scene's events.
  virtual void RaiseUserEvent(const TAnimateObj* object, std::int32_t value1, std::int32_t value2) = 0;
  // A uniform real in [0, 1).
  virtual double Random() = 0;
  // The window messages of a run are owned by.
  virtual HWND ScriptOwnerWindow() const = 0;

  // The view.
  virtual void ScrollBy(int dx, int dy) = 0;
  virtual void ScrollTo(int x, int y) = 0;
  virtual void FadeIn(int step, COLORREF color) = 0;
  virtual void FadeOut(int step, COLORREF color) = 0;

  // Drawing on the frame being made, with the scene's pen.
  virtual void GraphMoveTo(int x, int y) = 0;
  virtual void GraphLineTo(int x, int y) = 0;
  virtual void GraphBarTo(int x, int y) = 0;
  virtual void GraphSmoothLineTo(int x, int y) = 0;
  virtual void SetGraph(COLORREF color, int width) = 0;
  virtual void SetGraphOpacity(int percent) = 0;
  virtual void DrawPicture(TDibBaseObj& picture, int x, int y) = 0;
  // Picture entry index at the pen.
  virtual void DrawDib(int index) = 0;
  // The width of a text in the scene's font; 0 without one.
  virtual int TextWidth(const std::string& text) const = 0;

  // The scene's picture entries: the picture of one, null for none.
  virtual TDibBaseObj* GetDib(int index) = 0;
  virtual bool HasDibEntry(int index) const = 0;
  virtual void ReplaceDib(int index, std::unique_ptr<TDibBaseObj> picture) = 0;

  // The cursors of the program showing the scene; AddCursorFromDib is the
  // number of the added one, or -1.
  virtual void SetCursorVisible(bool visible) = 0;
  virtual bool CursorVisible() = 0;
  virtual int CursorCount() = 0;
  virtual int AddCursorFromDib(int index, int frames, int delay, int hotX, int hotY) = 0;
  virtual void ReplaceCursorFromDib(int cursor, int index, int frames, int delay, int hotX, int hotY) = 0;

  // Sounds: the scene's entries by number or name (-1 for none), queued
  // for an owner to start with the next frame or played at once with none.
  virtual int FindSound(const std::string& name) const = 0;
  virtual void QueueSound(TAnimateObj* owner, int index, std::int32_t tag) = 0;
  virtual void PlaySoundEntry(int index, bool loop) = 0;
  virtual void PlaySoundData(HGLOBAL wave, TAnimateObj* owner, std::int32_t tag) = 0;
  // Null stops every sound.
  virtual void StopSounds(TAnimateObj* owner) = 0;
  virtual void StopLooseSounds() = 0;
  // A wave file by its path, else by its name in the scene's data folder.
  virtual void PlayWaveFile(const std::string& path, bool loop) = 0;

 protected:
  // running: the scene's own flag, nonzero while it runs.
  explicit TScriptedScene(const BYTE& running) : running_(&running) {}

 private:
  const BYTE* running_;
};

}  // namespace vxscene
