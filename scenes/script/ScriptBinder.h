// Binding a parsed script to its scene and owner: expressions are compiled
// and their names resolved, targets found, and the block structure checked
// so that no run can step outside its block stacks.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "scenes/core/SceneScripts.h"
#include "scenes/script/BlockPlan.h"
#include "scenes/script/Statements.h"

namespace vxscene {
class TScriptedScene;
class TAnimateObj;
}  // namespace vxscene

namespace vxscene::script {

// What the engine makes of a script text.
class TCompiledScript final : public TBoundScript {
 public:
  TStatementList Statements;
  // How its blocks run; nothing when they cross one another.
  std::optional<TBlockPlan> Plan;
  // The scene's OnInit script: the one script in which Global may declare.
  bool IsInitScript = false;
  // Every statement stores a number into a variable or the result, and no
  // formula of it calls: a run of it starts no other run.
  bool AssignsNumbersOnly = false;
  // Of a procedure's body: the parameters as bound, their names' keys, and
  // the stamp the frames of its calls share while they hold only those.
  std::vector<TProcedureParam> Parameters;
  std::vector<TNameKey> ParameterKeys;
  std::uint64_t FrameStamp = 0;
  // The top-level run in which the parameters were last found as bound;
  // no script changes them, so one look a run does.
  std::uint64_t ParametersConfirmedIn = 0;
  // The frames of its calls, one for each level they nest to; the first
  // CallsUnderWay belong to calls under way.
  std::vector<std::unique_ptr<TVariableList>> Frames;
  std::size_t CallsUnderWay = 0;
};

// Makes the script the bound body of the procedure: its frames are laid
// out from the parameters as they are now.
void BindParameters(TCompiledScript& body, const TProcedureInfo& procedure);

// Resolves the names of a formula tree against a scene.
void BindExpression(TFormula& formula, TScriptedScene& scene);

// Binds every statement; false when an expression nests too deep or the
// blocks do not fit (a stray EndIf, EndWhile or Else, or more than
// kMaxBlockNesting levels).
bool BindScript(TScriptedScene& scene, TAnimateObj* owner, TStatementList& script);

// Parsed and bound; null when the text does not parse or bind.
std::unique_ptr<TCompiledScript> CompileScript(std::string_view text, TScriptedScene& scene,
                                               TAnimateObj* owner);

// A procedure of the scene by name, ignoring case; functions are those with
// a result type.
const TProcedureInfo* FindProcedure(const TScriptedScene& scene, std::string_view name);
const TProcedureInfo* FindFunction(const TScriptedScene& scene, std::string_view name);

}  // namespace vxscene::script
