// What the script tests' two scenes, the recording one and a real one,
// share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenes/core/SceneScripts.h"
#include "scenes/script/ScriptValues.h"

namespace vxscene::script {

// Adds a procedure to a scene's list and binds its body, as a scene's
// Start binds them.
inline std::unique_ptr<TProcedureInfo> MakeProcedure(const std::string& name,
                                                     std::vector<TProcedureParam> params,
                                                     std::uint8_t resultType, const std::string& body) {
  auto procedure = std::make_unique<TProcedureInfo>();
  procedure->Name = name;
  procedure->Params = std::move(params);
  procedure->ResultType = resultType;
  procedure->Body.Text = body;
  return procedure;
}
inline void AddBoundProcedure(std::vector<std::unique_ptr<TProcedureInfo>>& procedures, TScriptEngine& engine,
                              TScriptedScene& scene, const std::string& name,
                              std::vector<TProcedureParam> params, std::uint8_t resultType,
                              const std::string& body) {
  procedures.push_back(MakeProcedure(name, std::move(params), resultType, body));
  // Bound after joining the list: a body may call its own procedure.
  engine.Bind(procedures.back()->Body, scene, nullptr);
}

// An application variable the script declared with AppVar; null when none.
inline const TVariableRec* FindAppVariable(TScriptVariables* variables, const std::string& name) {
  auto* list = static_cast<TVariableList*>(variables);
  return list ? list->Find(NameKey(name)) : nullptr;
}
// Its number or text; a value no script gives when there is none.
inline double NumberOrMark(const TVariableRec* variable) { return variable ? variable->Number : -12345; }
inline std::string TextOrMark(const TVariableRec* variable) {
  return variable ? variable->Text.str() : "<none>";
}

}  // namespace vxscene::script
