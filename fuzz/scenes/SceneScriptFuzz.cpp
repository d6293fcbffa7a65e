// Script streams from arbitrary bytes: u8 event code, u16 length counting
// the NUL, the text. What parses is written back as text and read again,
// bound to a scene, and its blocks planned. Scripts run in the scene play
// target, in a player window.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/Statements.h"

VX_FUZZ_TARGET(SceneScript)(const uint8_t* data, size_t size) {
  using namespace vxscene;
  using namespace vxscene::script;
  std::optional<TStatementList> script;
  try {
    TSceneStream stream(data, size);
    stream.U8();
    script = ReadScript(stream);
  } catch (const ESceneFormat&) {
    return 0;
  }
  if (!script) return 0;
  ParseScript(ScriptToText(*script));
  TDibAnimator scene;
  auto* ball = new TAnimateObj();
  ball->Name = "Ball";
  ball->SetAnimator(&scene);
  scene.Add(ball);
  if (BindScript(scene.Scripting(), ball, *script)) PlanBlocks(*script);
  return 0;
}
