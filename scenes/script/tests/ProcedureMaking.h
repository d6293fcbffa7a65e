// Adds a procedure to a scene's list and binds its body, as a scene's
// Start binds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenes/core/SceneScripts.h"

namespace vxscene::script {

inline void AddBoundProcedure(std::vector<std::unique_ptr<TProcedureInfo>>& procedures, TScriptEngine& engine,
                              TScriptedScene& scene, const std::string& name,
                              std::vector<TProcedureParam> params, std::uint8_t resultType,
                              const std::string& body) {
  auto procedure = std::make_unique<TProcedureInfo>();
  procedure->Name = name;
  procedure->Params = std::move(params);
  procedure->ResultType = resultType;
  procedure->Body.Text = body;
  procedures.push_back(std::move(procedure));
  // Bound after joining the list: a body may call its own procedure.
  engine.Bind(procedures.back()->Body, scene, nullptr);
}

}  // namespace vxscene::script
