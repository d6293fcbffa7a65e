// A scene of the script tests' own making: named objects with the property
// values scripts set, the scene values scripts set (@Value1 to @Value3, the
// event values and text), scene scripts, objects' event scripts, procedures
// and the variables, and a line in Calls for each change a script asks of
// it ("SetSceneValue 78 9"). Each part of the scene a family of commands acts
// on is a small fake of its own (RecordingLibraries.h), writing to the same
// lines; the scene has them all unless a test leaves one out.
#pragma once

#include <strings.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenes/core/AnimateObj.h"
#include "scenes/core/ObjectHandles.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/core/scripting/ScriptedScene.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/ScriptValues.h"
#include "scenes/script/tests/RecordingLibraries.h"
#include "scenes/script/tests/ScriptTestScenes.h"

namespace vxscene::script {

class TRecordingScene final : public TScriptedScene {
 public:
  static constexpr int kValue1Code = 78;
  static constexpr int kValue2Code = 79;
  static constexpr int kValue3Code = 80;
  static constexpr int kEventValue1Code = 81;
  static constexpr int kEventValue2Code = 89;
  static constexpr int kEventTextCode = 148;
  // The source of chance gives this unless a test changes it.
  static constexpr double kRandom = 0.5;

  TRecordingScene() : TScriptedScene(Running, DroppedHandleCount()) {
    TScriptLibraries& libraries = Libraries();
    libraries.Fill<TObjectLibrary>(&Objects);
    libraries.Fill<TDrawingLibrary>(&Drawing);
    libraries.Fill<TViewLibrary>(&View);
    libraries.Fill<TCursorLibrary>(&Cursors);
    libraries.Fill<TSoundLibrary>(&Sounds);
  }
  // Leaves out every part the families of commands act on.
  void LeaveOutLibraries() { Libraries().Clear(); }

  BYTE Running = 1;
  TCallLog Log{Running};
  TObjectStore Store;
  TRecordingObjects Objects{Log, Store};
  TRecordingDrawing Drawing{Log};
  TRecordingView View{Log};
  TRecordingCursors Cursors{Log};
  TRecordingSounds Sounds{Log};
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  std::int32_t EventNumbers[2] = {0, 0};
  std::string EventText;
  TScriptEngine* ScriptEngine = &SceneScriptEngine();
  // The window messages of a run are owned by.
  HWND OwnerWindow = 0;
  // The source of chance.
  std::function<double()> Chance = [] { return kRandom; };
  // The table-bound objects; the event scripts by object and slot.
  std::map<const TAnimateObj*, TTableObject*> Tables;
  std::map<std::pair<const TAnimateObj*, int>, TScript*> EventScripts;
  std::vector<std::unique_ptr<TProcedureInfo>> Procedures;

  TAnimateObj* Add(const std::string& name) { return Store.Add(name); }
  // An object of 4 x 4 at (x, y), its position read as its properties.
  TAnimateObj* Object(const std::string& name, int x = 0, int y = 0) {
    TAnimateObj* object = Add(name);
    object->XPos = std::int16_t(x);
    object->YPos = std::int16_t(y);
    object->Width = object->Height = 4;
    Store.SetNumber(*object, "XPos", x);
    Store.SetNumber(*object, "YPos", y);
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

  const TVariableRec* App(const std::string& name) const { return FindAppVariable(application_.get(), name); }
  double Number(const std::string& name) const { return NumberOrMark(App(name)); }
  std::string Text(const std::string& name) const { return TextOrMark(App(name)); }
  // A property of the object as a script reads it.
  TPropValue Property(const TAnimateObj& object, const std::string& name) const {
    return ObjectProperty(object, PropertyCode(name));
  }

  TAnimateObj* ScriptObject(const std::string& name) override {
    // Names are found in any letter case, as a scene finds them.
    for (const auto& object : Store.Objects)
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
  TScript* ObjectEventScript(const TAnimateObj& object, int code) const override {
    const auto found = EventScripts.find({&object, code});
    return found == EventScripts.end() ? nullptr : found->second;
  }
  // Runs what is bound, as a scene runs its events.
  void RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) override {
    Log.Record("RunEventScript", TCallLog::NameOf(self), script ? "script" : "-", runnerCode);
    if (script && script->Bound) ScriptEngine->Run(*this, self, *script, runnerCode);
  }
  TScriptVariables* SceneVariables() const override { return variables_.get(); }
  TScriptVariables* ApplicationVariables() const override { return application_.get(); }
  void KeepSceneVariables(std::unique_ptr<TScriptVariables> variables) override {
    variables_ = std::move(variables);
  }
  void KeepApplicationVariables(std::shared_ptr<TScriptVariables> variables) override {
    application_ = std::move(variables);
  }
  HWND ScriptOwnerWindow() const override { return OwnerWindow; }
  // The host's handling of a user event, where a test gives one.
  std::function<void()> OnUserEvent;
  void RaiseUserEvent(const TAnimateObj* object, std::int32_t value1, std::int32_t value2) override {
    Log.Record("RaiseUserEvent", TCallLog::NameOf(object), value1, value2);
    if (OnUserEvent) OnUserEvent();
  }

  TPropValue SceneValue(int code) const override {
    if (code == kEventTextCode) return {kPropText, 0, EventText};
    const std::int32_t* value = NumberValue(code);
    return {kPropNumber, value ? double(*value) : 0, {}};
  }
  bool SetSceneValue(int code, std::int32_t number, const std::string& text) override {
    Log.Record("SetSceneValue", code, number);
    if (code == kEventTextCode) {
      EventText = text;
      return true;
    }
    std::int32_t* value = NumberValue(code);
    if (value) *value = number;
    return value != nullptr;
  }
  TPropValue ObjectProperty(const TAnimateObj& object, int code) const override {
    const auto found = Store.Properties.find({&object, code});
    return found == Store.Properties.end() ? TPropValue{} : found->second;
  }
  bool ObjectNumber(const TAnimateObj& object, int code, double& number) const override {
    const TPropValue value = ObjectProperty(object, code);
    if (value.Kind != kPropNumber) return false;
    number = value.Number;
    return true;
  }
  // Kept as a text when a text is given.
  void SetObjectProperty(TAnimateObj& object, int code, std::int32_t number,
                         const std::string& text) override {
    Log.Record("SetObjectProperty", TCallLog::NameOf(&object), code, number, text);
    Store.Properties[{&object, code}] = {text.empty() ? kPropNumber : kPropText, double(number), text};
  }
  TTableObject* TableObject(TAnimateObj* object) override {
    const auto table = Tables.find(object);
    return table == Tables.end() ? nullptr : table->second;
  }
  std::int32_t EventNumber(int index) const override { return EventNumbers[index - 1]; }
  void SetEventNumber(int index, std::int32_t value) override { EventNumbers[index - 1] = value; }
  const std::string& EventString() const override { return EventText; }
  double Random() override { return Chance(); }

  TAnimateObj* ObjectByHandle(std::uint32_t handle) const override { return FindObjectByHandle(handle); }
  std::uint32_t HandleOf(const TAnimateObj& object) const override { return object.Handle(); }
  TAnimateObj* CurrentObject() const override { return current_; }
  void SetCurrentObject(TAnimateObj* object) override {
    current_ = object;
    Log.Record("SetCurrentObject", TCallLog::NameOf(object));
  }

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

  TAnimateObj* current_ = nullptr;
  std::unique_ptr<TScriptVariables> variables_;
  std::shared_ptr<TScriptVariables> application_;
  std::map<int, std::unique_ptr<TScript>> scripts_;
  std::map<std::pair<const TAnimateObj*, int>, std::unique_ptr<TScript>> eventScripts_;
};

}  // namespace vxscene::script
