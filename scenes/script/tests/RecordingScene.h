// A scene of the script tests' own making: named objects with the property
// values scripts set, the scene values scripts set (@Value1 to @Value3, the
// event values and text), scene scripts, objects' event scripts, procedures
// and the variables, and a line in Calls for each change a script asks of
// it ("MoveAbove Ball Box"; "-" names no object). It answers the other
// questions scripts ask with fixed values, so that a test can tell them.
#pragma once

#include <strings.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scenes/core/AnimateObj.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/ScriptedObjects.h"
#include "scenes/core/ScriptedScene.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/ScriptValues.h"
#include "scenes/script/tests/ScriptTestScenes.h"

namespace vxscene::script {

class TRecordingScene final : public TScriptedScene {
 public:
  TRecordingScene() : TScriptedScene(Running) {}
  static constexpr int kValue1Code = 78;
  static constexpr int kValue2Code = 79;
  static constexpr int kValue3Code = 80;
  static constexpr int kEventValue1Code = 81;
  static constexpr int kEventValue2Code = 89;
  static constexpr int kEventTextCode = 148;
  // What the questions are answered with.
  static constexpr double kRandom = 0.5;
  static constexpr int kCursorCount = 3;
  static constexpr int kBellSound = 4;
  // Each character of a text is this wide.
  static constexpr int kCharWidth = 7;

  BYTE Running = 1;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  std::int32_t EventNumbers[2] = {0, 0};
  std::string EventText;
  TScriptEngine* ScriptEngine = &SceneScriptEngine();
  // The source of chance.
  std::function<double()> Chance = [] { return kRandom; };
  TAnimateObj* Focused = nullptr;
  TAnimateObj* DropTarget = nullptr;
  // The interfaces objects show; the event scripts by object and slot.
  std::map<const TAnimateObj*, TItemObject*> Lists, Dialogs;
  std::map<const TAnimateObj*, TTableObject*> Tables;
  std::map<std::pair<const TAnimateObj*, int>, TScript*> EventScripts;
  // The property values by object and code, as scripts set them.
  std::map<std::pair<const TAnimateObj*, int>, TPropValue> Properties;
  std::vector<std::string> Calls;
  // The scene stops when it records a call that starts so.
  std::string StopOn;
  std::vector<std::unique_ptr<TProcedureInfo>> Procedures;

  TAnimateObj* Add(const std::string& name) {
    objects_.push_back(std::make_unique<TAnimateObj>());
    objects_.back()->Name = name;
    Properties[{objects_.back().get(), PropertyCode("Name")}] = {kPropText, 0, name};
    return objects_.back().get();
  }
  // An object of 4 x 4 at (x, y), its position read as its properties.
  TAnimateObj* Object(const std::string& name, int x = 0, int y = 0) {
    TAnimateObj* object = Add(name);
    object->XPos = std::int16_t(x);
    object->YPos = std::int16_t(y);
    object->Width = object->Height = 4;
    Properties[{object, PropertyCode("XPos")}] = {kPropNumber, double(x), {}};
    Properties[{object, PropertyCode("YPos")}] = {kPropNumber, double(y), {}};
    return object;
  }
  void AddProcedure(const std::string& name, std::vector<TProcedureParam> params, std::uint8_t resultType,
                    const std::string& body) {
    AddBoundProcedure(Procedures, *ScriptEngine, *this, name, std::move(params), resultType, body);
  }
  TScript& SetSceneScript(int code, const std::string& text) {
    auto& script = scripts_[code];
    script = std::make_unique<TScript>(TScript{text, nullptr});
    return *script;
  }
  // Binds the text as scene script `code` and runs it as the scene runs its
  // own, with no THIS; false when it did not bind.
  bool Run(const std::string& text, int code = SEV_MAINPROC) {
    TScript& script = SetSceneScript(code, text);
    ScriptEngine->Bind(script, *this, nullptr);
    if (script.Bound) RunSceneScript(code);
    return script.Bound != nullptr;
  }
  // Runs scene script `code` again as it was bound.
  void RunSceneScript(int code) { ScriptEngine->Run(*this, nullptr, *scripts_.at(code), code); }
  // Binds the text as the object's event script `code`, as a scene binds
  // its objects' scripts when it starts.
  void SetEventScript(TAnimateObj& object, int code, const std::string& text) {
    auto& script = eventScripts_[{&object, code}];
    script = std::make_unique<TScript>(TScript{text, nullptr});
    ScriptEngine->Bind(*script, *this, &object);
    EventScripts[{&object, code}] = script.get();
  }
  // Runs the object's event script `code`, as the object does on its event.
  void RunEvent(TAnimateObj& object, int code) {
    RunEventScript(&object, ObjectEventScript(object, code), code);
  }

  const TVariableRec* App(const std::string& name) const { return FindAppVariable(application_, name); }
  double Number(const std::string& name) const { return NumberOrMark(App(name)); }
  std::string Text(const std::string& name) const { return TextOrMark(App(name)); }
  // A property of the object as a script reads it.
  TPropValue Property(const TAnimateObj& object, const std::string& name) const {
    return ObjectProperty(object, PropertyCode(name));
  }

  TAnimateObj* ScriptObject(const std::string& name) override {
    // Names are found in any letter case, as a scene finds them.
    for (const auto& object : objects_)
      if (strcasecmp(object->Name.c_str(), name.c_str()) == 0) return object.get();
    return nullptr;
  }
  int ScriptPropertyCode(const std::string& name) const override { return PropertyCode(name); }
  const std::vector<std::unique_ptr<TProcedureInfo>>& ScriptProcedures() const override { return Procedures; }

  TScriptEngine* Engine() const override { return ScriptEngine; }
  TScript* SceneScript(int code) const override {
    const auto found = scripts_.find(code);
    return found == scripts_.end() ? nullptr : found->second.get();
  }
  // Runs what is bound, as a scene runs its events.
  void RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) override {
    Record("RunEventScript", NameOf(self), script ? "script" : "-", runnerCode);
    if (script && script->Bound) ScriptEngine->Run(*this, self, *script, runnerCode);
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
  TPropValue ObjectProperty(const TAnimateObj& object, int code) const override {
    const auto found = Properties.find({&object, code});
    return found == Properties.end() ? TPropValue{} : found->second;
  }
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

  bool ObjectFlag(const TAnimateObj& object, TObjectFlag flag) const override {
    return flags_.contains({&object, flag});
  }
  void SetObjectFlag(TAnimateObj& object, TObjectFlag flag, bool on) override {
    Record("SetObjectFlag", NameOf(&object), kFlagNames[int(flag)], int(on));
    if (on)
      flags_.insert({&object, flag});
    else
      flags_.erase({&object, flag});
  }
  // Kept as a text when a text is given.
  void SetObjectProperty(TAnimateObj& object, int code, std::int32_t number,
                         const std::string& text) override {
    Record("SetObjectProperty", NameOf(&object), code, number, text);
    Properties[{&object, code}] = {text.empty() ? kPropNumber : kPropText, double(number), text};
  }
  void SetObjectX(TAnimateObj& object, int x) override {
    Record("SetObjectX", NameOf(&object), x);
    Properties[{&object, PropertyCode("XPos")}] = {kPropNumber, double(x), {}};
  }
  void SetObjectY(TAnimateObj& object, int y) override {
    Record("SetObjectY", NameOf(&object), y);
    Properties[{&object, PropertyCode("YPos")}] = {kPropNumber, double(y), {}};
  }
  void SetObjectPicture(TAnimateObj& object, int index) override {
    Record("SetObjectPicture", NameOf(&object), index);
  }
  void ReleaseObject(TAnimateObj& object) override { Record("ReleaseObject", NameOf(&object)); }
  void FloatObject(TAnimateObj& object) override { Record("FloatObject", NameOf(&object)); }
  std::size_t ObjectTextSize(const TAnimateObj& object) const override { return object.Info.size(); }
  TScript* ObjectEventScript(const TAnimateObj& object, int code) const override {
    const auto found = EventScripts.find({&object, code});
    return found == EventScripts.end() ? nullptr : found->second;
  }
  RECT ObjectRect(const TAnimateObj& object) const override { return object.GetRect(); }
  // Overlapping when both stand at one place; a row of one pixel is charged.
  bool ObjectsOverlap(const TAnimateObj& a, const TAnimateObj& b,
                      const std::function<bool(std::size_t pixels)>& charge) const override {
    return charge(1) && a.XPos == b.XPos && a.YPos == b.YPos;
  }
  TItemObject* ItemObject(TAnimateObj* object, bool listOnly) override {
    if (const auto list = Lists.find(object); list != Lists.end()) return list->second;
    const auto dialog = Dialogs.find(object);
    return listOnly || dialog == Dialogs.end() ? nullptr : dialog->second;
  }
  TTableObject* TableObject(TAnimateObj* object) override {
    const auto table = Tables.find(object);
    return table == Tables.end() ? nullptr : table->second;
  }
  void PlayObjectFrames(TAnimateObj& object, std::int32_t from, std::int32_t to) override {
    Record("PlayObjectFrames", NameOf(&object), from, to);
  }

  TPropValue SceneValue(int code) const override {
    if (code == kEventTextCode) return {kPropText, 0, EventText};
    const std::int32_t* value = NumberValue(code);
    return {kPropNumber, value ? double(*value) : 0, {}};
  }
  bool SetSceneValue(int code, std::int32_t number, const std::string& text) override {
    Record("SetSceneValue", code, number);
    if (code == kEventTextCode) {
      EventText = text;
      return true;
    }
    std::int32_t* value = NumberValue(code);
    if (value) *value = number;
    return value != nullptr;
  }
  std::int32_t& EventNumber(int index) override { return EventNumbers[index - 1]; }
  const std::string& EventString() const override { return EventText; }
  void RaiseUserEvent(const TAnimateObj* object, std::int32_t value1, std::int32_t value2) override {
    Record("RaiseUserEvent", NameOf(object), value1, value2);
  }
  double Random() override { return Chance(); }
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
  const std::int32_t* NumberValue(int code) const {
    switch (code) {
      case kValue1Code:
        return &Value1;
      case kValue2Code:
        return &Value2;
      case kValue3Code:
        return &Value3;
      case kEventValue1Code:
        return &EventNumbers[0];
      case kEventValue2Code:
        return &EventNumbers[1];
      default:
        return nullptr;
    }
  }
  std::int32_t* NumberValue(int code) {
    return const_cast<std::int32_t*>(std::as_const(*this).NumberValue(code));
  }

  static std::string NameOf(const TAnimateObj* object) { return object ? object->Name : "-"; }

  template <typename... Words>
  void Record(const std::string& call, const Words&... words) {
    std::string line = call;
    ((line += ' ', line += Word(words)), ...);
    if (!StopOn.empty() && line.starts_with(StopOn)) Running = 0;
    Calls.push_back(line);
  }
  static std::string Word(const std::string& word) { return word; }
  static std::string Word(const char* word) { return word; }
  static std::string Word(int number) { return std::to_string(number); }

  static constexpr const char* kFlagNames[] = {"Visible",    "Active",       "CanFloat", "EndEvent",
                                               "ClickEvent", "CollideEvent", "Collision"};

  std::vector<std::unique_ptr<TAnimateObj>> objects_;
  std::set<std::pair<const TAnimateObj*, TObjectFlag>> flags_;
  TAnimateObj* current_ = nullptr;
  std::unique_ptr<TScriptVariables> variables_;
  std::shared_ptr<TScriptVariables> application_;
  std::map<int, std::unique_ptr<TScript>> scripts_;
  std::map<std::pair<const TAnimateObj*, int>, std::unique_ptr<TScript>> eventScripts_;
};

}  // namespace vxscene::script
