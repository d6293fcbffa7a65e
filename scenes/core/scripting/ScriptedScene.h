// The scene as the script language sees it: what binding and running a
// script read from a scene and change in it (its objects by name and
// handle, its scripts and variables, the values of its objects and its
// own). The binder, the evaluator, the interpreter and the commands and
// functions of values, events and tasks reach the scene through this
// interface alone, so they run against any scene that implements it; a
// scene of the core hands its own (TSceneScripting). Each other family of
// commands and functions reaches the part of the scene it acts on through a
// narrow interface of its own, which the scene hands out in a table here
// (ScriptLibraries.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "scenes/core/PropertyValue.h"
#include "scenes/core/SceneScripts.h"
#include "scenes/core/scripting/ScriptLibraries.h"

namespace vxscene {

class TAnimateObj;
class TTableObject;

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
  // A scene script by section code, the script of an object's event slot;
  // null for none.
  virtual TScript* SceneScript(int code) const = 0;
  virtual TScript* ObjectEventScript(const TAnimateObj& object, int code) const = 0;
  // Runs a script with THIS and a runner code as the scene runs its
  // events; nothing without a script.
  virtual void RunEventScript(TAnimateObj* self, TScript* script, int runnerCode) = 0;
  // The variables the scene keeps (Global) and the application's (AppVar);
  // null until the language makes them and the scene keeps them.
  virtual TScriptVariables* SceneVariables() const = 0;
  virtual TScriptVariables* ApplicationVariables() const = 0;
  virtual void KeepSceneVariables(std::unique_ptr<TScriptVariables> variables) = 0;
  virtual void KeepApplicationVariables(std::shared_ptr<TScriptVariables> variables) = 0;
  // The window messages of a run are owned by.
  virtual HWND ScriptOwnerWindow() const = 0;
  // The user event of an object (or none) for the program showing the
  // scene, when it hears the scene's events.
  virtual void RaiseUserEvent(const TAnimateObj* object, std::int32_t value1, std::int32_t value2) = 0;

  // Values: the scene values scripts address with an at sign (setting one
  // is false for a code scripts cannot set) and objects' properties.
  virtual TPropValue SceneValue(int code) const = 0;
  virtual bool SetSceneValue(int code, std::int32_t number, const std::string& text) = 0;
  virtual TPropValue ObjectProperty(const TAnimateObj& object, int code) const = 0;
  // The same for a property read as a number; false, with nothing read,
  // for one that reads as anything else.
  virtual bool ObjectNumber(const TAnimateObj& object, int code, double& number) const = 0;
  // What ObjectNumber reads that property of the object with, the same
  // while the object lives, for scripts that read it in loops; null when
  // ObjectNumber must be asked each time.
  virtual TPropNumberReader ObjectNumberReader(const TAnimateObj&, int) const { return nullptr; }
  virtual void SetObjectProperty(TAnimateObj& object, int code, std::int32_t number,
                                 const std::string& text) = 0;
  // The table a table-bound object holds, whose fields scripts read and
  // write by name; null for no object or any other object.
  virtual TTableObject* TableObject(TAnimateObj* object) = 0;
  // The values an event hands its script (index 1 or 2) and the script
  // hands back, and the event's text.
  virtual std::int32_t EventNumber(int index) const = 0;
  virtual void SetEventNumber(int index, std::int32_t value) = 0;
  virtual const std::string& EventString() const = 0;
  // A uniform real in [0, 1).
  virtual double Random() = 0;

  // Objects are known to scripts by their handles; null for a stale one.
  virtual TAnimateObj* ObjectByHandle(std::uint32_t handle) const = 0;
  // Counts the handles that stopped finding their object: while it stays
  // the same, a handle that found an object finds the same one. Asked for
  // every object an expression names, it is read without a call.
  std::uint64_t DroppedHandles() const { return droppedHandles_->load(std::memory_order_relaxed); }
  virtual std::uint32_t HandleOf(const TAnimateObj& object) const = 0;
  // The object CURRENT names: the last one made, or the one a script set.
  virtual TAnimateObj* CurrentObject() const = 0;
  virtual void SetCurrentObject(TAnimateObj* object) = 0;

  // The parts of the scene the other families of commands act on, which
  // the scene's host fills.
  const TScriptLibraries& Libraries() const { return libraries_; }
  TScriptLibraries& Libraries() { return libraries_; }

 protected:
  // running: the scene's own flag, nonzero while it runs; droppedHandles:
  // the count of the table its objects' handles come from.
  TScriptedScene(const BYTE& running, const std::atomic<std::uint64_t>& droppedHandles)
      : running_(&running), droppedHandles_(&droppedHandles) {}

 private:
  const BYTE* running_;
  const std::atomic<std::uint64_t>* droppedHandles_;
  TScriptLibraries libraries_;
};

}  // namespace vxscene
