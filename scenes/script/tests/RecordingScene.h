// A scene of the script tests' own making: named objects, one scene value
// (@Value1) and the variables, and a line in Calls for each change a script
// asks of it ("MoveAbove Ball Box"; "-" names no object). It answers the
// questions scripts ask with fixed values, so that a test can tell them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/core/AnimateObj.h"
#include "scenes/core/ScriptedScene.h"
#include "scenes/script/ScriptValues.h"

namespace vxscene::script {

class TRecordingScene final : public TScriptedScene {
 public:
  TRecordingScene() : TScriptedScene(Running) {}
  static constexpr int kValue1Code = 78;
  // What the questions are answered with.
  static constexpr double kRandom = 0.5;
  static constexpr int kCursorCount = 3;
  static constexpr int kBellSound = 4;
  // Each character of a text is this wide.
  static constexpr int kCharWidth = 7;

  BYTE Running = 1;
  std::int32_t Value1 = 0;
  std::int32_t EventNumbers[2] = {0, 0};
  TScriptEngine* ScriptEngine = nullptr;
  TAnimateObj* Focused = nullptr;
  TAnimateObj* DropTarget = nullptr;
  std::vector<std::string> Calls;

  TAnimateObj* Add(const std::string& name) {
    objects_.push_back(std::make_unique<TAnimateObj>());
    objects_.back()->Name = name;
    return objects_.back().get();
  }

  const TVariableRec* App(const std::string& name) const {
    auto* list = static_cast<TVariableList*>(application_.get());
    return list ? list->Find(NameKey(name)) : nullptr;
  }

  TAnimateObj* ScriptObject(const std::string& name) override {
    for (const auto& object : objects_)
      if (object->Name == name) return object.get();
    return nullptr;
  }
  int ScriptPropertyCode(const std::string& name) const override {
    return name == "@Value1" ? kValue1Code : 0;
  }
  const std::vector<std::unique_ptr<TProcedureInfo>>& ScriptProcedures() const override {
    return procedures_;
  }

  TScriptEngine* Engine() const override { return ScriptEngine; }
  TScript* SceneScript(int) const override { return nullptr; }
  void RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) override {
    Record("RunEventScript", NameOf(self), script ? "script" : "-", runnerCode);
  }
  std::unique_ptr<TScriptVariables>& SceneVariables() override { return variables_; }
  std::shared_ptr<TScriptVariables>& ApplicationVariables() override { return application_; }

  TAnimateObj* ObjectByHandle(std::uint32_t handle) const override { return FindObjectByHandle(handle); }
  std::uint32_t HandleOf(const TAnimateObj& object) const override { return object.Handle; }
  TAnimateObj* CurrentObject() const override { return current_; }
  void SetCurrentObject(TAnimateObj* object) override {
    current_ = object;
    Record("SetCurrentObject", NameOf(object));
  }
  TPropValue ObjectProperty(const TAnimateObj&, int) const override { return {}; }
  TAnimateObj* CloneObject(TAnimateObj& source) override {
    Record("CloneObject", NameOf(&source));
    return Add(source.Name + "Copy");
  }
  void DeleteObject(TAnimateObj& object) override { Record("DeleteObject", NameOf(&object)); }
  bool MoveFront(TAnimateObj& object) override {
    Record("MoveFront", NameOf(&object));
    return true;
  }
  bool MoveBack(TAnimateObj& object) override {
    Record("MoveBack", NameOf(&object));
    return true;
  }
  bool MoveAbove(TAnimateObj& object, TAnimateObj* other) override {
    Record("MoveAbove", NameOf(&object), NameOf(other));
    return true;
  }
  bool MoveBelow(TAnimateObj& object, TAnimateObj* other) override {
    Record("MoveBelow", NameOf(&object), NameOf(other));
    return true;
  }
  TAnimateObj* FocusedObject() const override { return Focused; }
  void SetFocusObject(TAnimateObj* object) override { Record("SetFocusObject", NameOf(object)); }
  TAnimateObj* DropTargetOf(TAnimateObj&) override { return DropTarget; }

  TPropValue SceneValue(int code) const override {
    return {kPropNumber, code == kValue1Code ? double(Value1) : 0, {}};
  }
  bool SetSceneValue(int code, std::int32_t number, const std::string&) override {
    Record("SetSceneValue", code, number);
    if (code != kValue1Code) return false;
    Value1 = number;
    return true;
  }
  std::int32_t& EventNumber(int index) override { return EventNumbers[index - 1]; }
  const std::string& EventString() const override { return text_; }
  void RaiseUserEvent(const TAnimateObj* object, std::int32_t value1, std::int32_t value2) override {
    Record("RaiseUserEvent", NameOf(object), value1, value2);
  }
  double Random() override { return kRandom; }
  HWND ScriptOwnerWindow() const override { return 0; }

  void ScrollBy(int dx, int dy) override { Record("ScrollBy", dx, dy); }
  void ScrollTo(int x, int y) override { Record("ScrollTo", x, y); }
  void FadeIn(int step, COLORREF color) override { Record("FadeIn", step, int(color)); }
  void FadeOut(int step, COLORREF color) override { Record("FadeOut", step, int(color)); }

  void GraphMoveTo(int x, int y) override { Record("GraphMoveTo", x, y); }
  void GraphLineTo(int x, int y) override { Record("GraphLineTo", x, y); }
  void GraphBarTo(int x, int y) override { Record("GraphBarTo", x, y); }
  void GraphSmoothLineTo(int x, int y) override { Record("GraphSmoothLineTo", x, y); }
  void SetGraph(COLORREF color, int width) override { Record("SetGraph", int(color), width); }
  void SetGraphOpacity(int percent) override { Record("SetGraphOpacity", percent); }
  void DrawPicture(TDibBaseObj&, int x, int y) override { Record("DrawPicture", x, y); }
  void DrawDib(int index) override { Record("DrawDib", index); }
  int TextWidth(const std::string& text) const override { return int(text.size()) * kCharWidth; }

  TDibBaseObj* GetDib(int) override { return nullptr; }
  bool HasDibEntry(int) const override { return false; }
  void ReplaceDib(int index, std::unique_ptr<TDibBaseObj>) override { Record("ReplaceDib", index); }

  void SetCursorVisible(bool visible) override { Record("SetCursorVisible", int(visible)); }
  bool CursorVisible() override { return true; }
  int CursorCount() override { return kCursorCount; }
  int AddCursorFromDib(int index, int frames, int delay, int hotX, int hotY) override {
    Record("AddCursorFromDib", index, frames, delay, hotX, hotY);
    return kCursorCount;
  }
  void ReplaceCursorFromDib(int cursor, int index, int frames, int delay, int hotX, int hotY) override {
    Record("ReplaceCursorFromDib", cursor, index, frames, delay, hotX, hotY);
  }

  int FindSound(const std::string& name) const override { return name == "bell" ? kBellSound : -1; }
  void QueueSound(TAnimateObj* owner, int index, std::int32_t tag) override {
    Record("QueueSound", NameOf(owner), index, tag);
  }
  void PlaySoundEntry(int index, bool loop) override { Record("PlaySoundEntry", index, int(loop)); }
  void PlaySoundData(HGLOBAL, TAnimateObj* owner, std::int32_t tag) override {
    Record("PlaySoundData", NameOf(owner), tag);
  }
  void StopSounds(TAnimateObj* owner) override { Record("StopSounds", NameOf(owner)); }
  void StopLooseSounds() override { Record("StopLooseSounds"); }
  void PlayWaveFile(const std::string& path, bool loop) override { Record("PlayWaveFile", path, int(loop)); }

 private:
  static std::string NameOf(const TAnimateObj* object) { return object ? object->Name : "-"; }

  template <typename... Words>
  void Record(const std::string& call, const Words&... words) {
    std::string line = call;
    ((line += ' ', line += Word(words)), ...);
    Calls.push_back(line);
  }
  static std::string Word(const std::string& word) { return word; }
  static std::string Word(const char* word) { return word; }
  static std::string Word(int number) { return std::to_string(number); }

  std::vector<std::unique_ptr<TAnimateObj>> objects_;
  TAnimateObj* current_ = nullptr;
  std::vector<std::unique_ptr<TProcedureInfo>> procedures_;
  std::unique_ptr<TScriptVariables> variables_;
  std::shared_ptr<TScriptVariables> application_;
  std::string text_;
};

}  // namespace vxscene::script
