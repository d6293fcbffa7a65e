/*
 * Implements the part of the script interface that needs no logic of its own: calls are passed to
 * the scene's lookups, the property table and the scene values, or answered from fields.
 */
#include "scenes/core/ScriptedScene.h"

#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneValues.h"

namespace vxscene {

TAnimateObj* TDibAnimator::ScriptObject(const std::string& name) { return FindObject(name); }

int TDibAnimator::ScriptPropertyCode(const std::string& name) const { return PropertyCode(name); }

const std::vector<std::unique_ptr<TProcedureInfo>>& TDibAnimator::ScriptProcedures() const {
  return Procedures;
}

bool TDibAnimator::ScriptsRunning() const { return Running != 0; }

// Returns the owning pointer by reference, so that the script language can place its variables in
// the empty slot.
std::unique_ptr<TScriptVariables>& TDibAnimator::SceneVariables() { return Variables; }

// Shared ownership lets several scenes hold the same application variables.
std::shared_ptr<TScriptVariables>& TDibAnimator::ApplicationVariables() { return AppVariables; }

TAnimateObj* TDibAnimator::ObjectByHandle(std::uint32_t handle) const { return FindObjectByHandle(handle); }

std::uint32_t TDibAnimator::HandleOf(const TAnimateObj& object) const { return object.Handle; }

TAnimateObj* TDibAnimator::CurrentObject() const { return LastCreated.Get(); }

TPropValue TDibAnimator::SceneValue(int code) const { return GetSceneValue(*this, code); }

TPropValue TDibAnimator::ObjectProperty(const TAnimateObj& object, int code) const {
  return object.GetProp(code);
}

// Any index other than 1 means the second value. The reference is writable, which is how a script
// hands a result back.
std::int32_t& TDibAnimator::EventNumber(int index) { return index == 1 ? EventValue1 : EventValue2; }

const std::string& TDibAnimator::EventString() const { return EventText; }

HWND TDibAnimator::ScriptOwnerWindow() const { return OwnerWindow; }

}  // namespace vxscene
