// The scene as the script language sees it: what binding and running a
// script read from a scene and change in it. The binder, the evaluator and
// the interpreter reach the scene through this interface alone, so they
// run against any scene that implements it; the scene core's does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "scenes/core/PropertyValue.h"
#include "scenes/core/SceneScripts.h"

namespace vxscene {

class TAnimateObj;

class TScriptedScene {
 public:
  virtual ~TScriptedScene() = default;

  // Binding: objects by name, the property codes of names (@Value1,
  // Ball.XPos) and the scene's procedures in file order.
  virtual TAnimateObj* ScriptObject(const std::string& name) = 0;
  virtual int ScriptPropertyCode(const std::string& name) const = 0;
  virtual const std::vector<std::unique_ptr<TProcedureInfo>>& ScriptProcedures() const = 0;

  // Running: a stopped scene ends every run at its next block step.
  virtual bool ScriptsRunning() const = 0;
  // The variables the scene keeps (Global) and the application's (AppVar),
  // empty until the language makes them.
  virtual std::unique_ptr<TScriptVariables>& SceneVariables() = 0;
  virtual std::shared_ptr<TScriptVariables>& ApplicationVariables() = 0;
  // Objects are known to scripts by their handles; null for a stale one.
  virtual TAnimateObj* ObjectByHandle(std::uint32_t handle) const = 0;
  virtual std::uint32_t HandleOf(const TAnimateObj& object) const = 0;
  // The object CURRENT names: the last one made.
  virtual TAnimateObj* CurrentObject() const = 0;
  virtual TPropValue SceneValue(int code) const = 0;
  virtual TPropValue ObjectProperty(const TAnimateObj& object, int code) const = 0;
  // The values an event hands its script (index 1 or 2) and the script
  // hands back, and the event's text.
  virtual std::int32_t& EventNumber(int index) = 0;
  virtual const std::string& EventString() const = 0;
  // The window messages of a run are owned by.
  virtual HWND ScriptOwnerWindow() const = 0;
};

}  // namespace vxscene
