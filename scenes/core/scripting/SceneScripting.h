// A scene's side of its scripts: the script interface and the parts of the
// scene the command families act on, over one scene of the core, which
// hands it to its engine. What only scripts ask of a scene (the pen's lines
// and bars, pictures drawn or replaced by number, cursors, sounds by file or
// stopped by owner) is done here, on the scene's state.
#pragma once

#include "scenes/core/scripting/CursorLibrary.h"
#include "scenes/core/scripting/DrawingLibrary.h"
#include "scenes/core/scripting/ObjectLibrary.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/core/scripting/SoundLibrary.h"
#include "scenes/core/scripting/ViewLibrary.h"

namespace vxscene {

class TDibAnimator;

// One object stands behind six interfaces, each a base of its own. A pointer to it must be
// converted to the interface wanted before it loses its type, as the library table stores plain
// void* and casts back to that interface. A new command family means another base here and another
// Fill in the constructor.
class TSceneScripting final : public TScriptedScene,
                              public TObjectLibrary,
                              public TDrawingLibrary,
                              public TViewLibrary,
                              public TCursorLibrary,
                              public TSoundLibrary {
 public:
  // Keeps a reference to the scene and does not own it, so the scene must outlive this object.
  explicit TSceneScripting(TDibAnimator& scene);

  TAnimateObj* ScriptObject(const std::string& name) override;
  int ScriptPropertyCode(const std::string& name) const override;
  const std::vector<std::unique_ptr<TProcedureInfo>>& ScriptProcedures() const override;

  TScriptEngine* Engine() const override;
  TScript* SceneScript(int code) const override;
  TScript* ObjectEventScript(const TAnimateObj& object, int code) const override;
  void RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) override;
  // A borrowed pointer into the scene's own set; fetch it again after KeepSceneVariables instead
  // of holding on to it.
  TScriptVariables* SceneVariables() const override;
  TScriptVariables* ApplicationVariables() const override;
  // Takes the set over from the caller, whose pointer is empty afterwards.
  void KeepSceneVariables(std::unique_ptr<TScriptVariables> variables) override;
  // Shared ownership: the caller may keep its own reference, and the set lives as long as anyone
  // holds one.
  void KeepApplicationVariables(std::shared_ptr<TScriptVariables> variables) override;
  HWND ScriptOwnerWindow() const override;
  // The object may be null, for an event that comes from none.
  void RaiseUserEvent(const TAnimateObj* object, std::int32_t value1, std::int32_t value2) override;

  TPropValue SceneValue(int code) const override;
  bool SetSceneValue(int code, std::int32_t number, const std::string& text) override;
  TPropValue ObjectProperty(const TAnimateObj& object, int code) const override;
  bool ObjectNumber(const TAnimateObj& object, int code, double& number) const override;
  TPropNumberReader ObjectNumberReader(const TAnimateObj& object, int code) const override;
  void SetObjectProperty(TAnimateObj& object, int code, std::int32_t number,
                         const std::string& text) override;
  TTableObject* TableObject(TAnimateObj* object) override;
  // The two event numbers are counted from 1, not from 0.
  std::int32_t EventNumber(int index) const override;
  void SetEventNumber(int index, std::int32_t value) override;
  const std::string& EventString() const override;
  double Random() override;

  TAnimateObj* ObjectByHandle(std::uint32_t handle) const override;
  std::uint32_t HandleOf(const TAnimateObj& object) const override;
  TAnimateObj* CurrentObject() const override;
  // Replaces what CurrentObject gives; null is accepted.
  void SetCurrentObject(TAnimateObj* object) override;

  TAnimateObj* CloneObject(TAnimateObj& source) override;
  void DeleteObject(TAnimateObj& object) override;
  bool MoveFront(TAnimateObj& object) override;
  bool MoveBack(TAnimateObj& object) override;
  bool MoveAbove(TAnimateObj& object, TAnimateObj* other) override;
  bool MoveBelow(TAnimateObj& object, TAnimateObj* other) override;
  TAnimateObj* FocusedObject() const override;
  // A given object may belong to another scene and then takes the focus there, while null clears
  // the focus of this scene only.
  void SetFocusObject(TAnimateObj* object) override;
  TAnimateObj* DropTargetOf(TAnimateObj& dropped) override;

  bool ObjectFlag(const TAnimateObj& object, TObjectFlag flag) const override;
  // Setting Visible or Active can start further work in the object, whereas the other flags just
  // change a byte.
  void SetObjectFlag(TAnimateObj& object, TObjectFlag flag, bool on) override;
  void SetObjectX(TAnimateObj& object, int x) override;
  void SetObjectY(TAnimateObj& object, int y) override;
  void SetObjectPicture(TAnimateObj& object, int index) override;
  void ReleaseObject(TAnimateObj& object) override;
  void FloatObject(TAnimateObj& object) override;
  std::size_t ObjectTextSize(const TAnimateObj& object) const override;
  RECT ObjectRect(const TAnimateObj& object) const override;
  bool ObjectsOverlap(const TAnimateObj& a, const TAnimateObj& b,
                      const std::function<bool(std::size_t pixels)>& charge) const override;
  TItemObject* ItemObject(TAnimateObj* object, bool listOnly) override;
  void PlayObjectFrames(TAnimateObj& object, std::int32_t from, std::int32_t to) override;

  void ScrollBy(int dx, int dy) override;
  void ScrollTo(int x, int y) override;
  void FadeIn(int step, COLORREF color) override;
  void FadeOut(int step, COLORREF color) override;

  void GraphMoveTo(int x, int y) override;
  // Draws from the pen to the point and leaves the pen there.
  void GraphLineTo(int x, int y) override;
  void GraphBarTo(int x, int y) override;
  // Uses the pen's color and width but not its opacity, and goes through the back bitmap's canvas
  // where the other drawing calls use the back buffer.
  void GraphSmoothLineTo(int x, int y) override;
  void SetGraph(COLORREF color, int width) override;
  // 100 selects the opaque line and bar calls, and any other value the merging ones.
  void SetGraphOpacity(int percent) override;
  void DrawPicture(TDibBaseObj& picture, int x, int y) override;
  void DrawDib(int index) override;
  int TextWidth(const std::string& text) const override;

  bool HasDibEntry(int index) const override;
  // The scene's entry becomes the owner of the picture; objects only receive a plain pointer to
  // it.
  void ReplaceDib(int index, std::unique_ptr<TDibBaseObj> picture) override;

  void SetCursorVisible(bool visible) override;
  bool CursorVisible() override;
  int CursorCount() override;
  int AddCursorFromDib(int index, int frames, int delay, int hotX, int hotY) override;
  // Does nothing when the scene has no picture under index or no host; there is no result to tell
  // the caller so.
  void ReplaceCursorFromDib(int cursor, int index, int frames, int delay, int hotX, int hotY) override;

  int FindSound(const std::string& name) const override;
  void QueueSound(TAnimateObj* owner, int index, std::int32_t tag) override;
  void PlaySoundEntry(int index, bool loop) override;
  void PlaySoundData(HGLOBAL wave, TAnimateObj* owner, std::int32_t tag) override;
  // With an owner, stops that object's sounds; with null, all sounds of the scene's sound manager.
  void StopSounds(TAnimateObj* owner) override;
  void StopLooseSounds() override;
  // Gives no sign of failure: a file that cannot be loaded simply stays silent.
  void PlayWaveFile(const std::string& path, bool loop) override;

 private:
  // The only field declared here; the pen, pictures, variables and sounds all stay in the scene,
  // so changes made through this class are seen at once by the rest of it.
  TDibAnimator& scene_;
};

}  // namespace vxscene
