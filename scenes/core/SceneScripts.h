// Scripts as a scene holds them, and the seam through which the script
// engine binds and runs them. Until an engine is plugged in, a scene keeps
// the texts of its scripts and runs nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vxscene {

class TScriptedScene;
class TAnimateObj;

// Object event slots.
enum : int {
  SEV_CLICK = 1,
  SEV_MOVE = 2,
  SEV_END = 3,
  SEV_MOUSEDOWN = 4,
  SEV_MOUSEUP = 5,
  SEV_COLLIDE = 6,
  SEV_ACTION = 7,
  SEV_DROP = 8,
  SEV_SOUNDEND = 9,
  SEV_USER = 10,
  SEV_PROC = 11,
  SEV_SHOW = 12,
  SEV_HIDE = 13,
  SEV_AFTERDRAW = 14,
};
constexpr int kObjectEventCount = 14;

// Runner codes of the classes' own events (run in the SEV_USER slot), each
// with its own system variables.
enum : int {
  SEV_DATA = 15,
  SEV_DRAWITEM = 16,
  SEV_FRAMECHANGE = 17,
  SEV_KEYPRESS = 18,
};

// Scene script sections: 1..10 key held, 11..20 key released (runner code
// SEV_KEY), then the scene's own slots; 254 a procedure.
enum : int {
  SEV_KEY = 0,
  SEV_MAINPROC = 30,
  SEV_SCROLL = 31,
  SEV_INIT = 32,
  SEV_FADEDONE = 33,
  SEV_APPLICATION = 34,
  SEV_SCENEMOUSEDOWN = 35,
  SEV_SCENEMOUSEMOVE = 36,
  SEV_SCENEMOUSEUP = 37,
  SEV_SCENESTOP = 38,
  SCENE_PROCEDURE = 254,
};
constexpr int kPolledKeyCount = 10;
constexpr int kLastSceneScriptCode = SEV_SCENESTOP;

// What the engine makes of a text when it binds it.
class TBoundScript {
 public:
  virtual ~TBoundScript() = default;
};

struct TScript {
  std::string Text;
  std::unique_ptr<TBoundScript> Bound;
};
using TScriptPtr = std::unique_ptr<TScript>;

struct TProcedureParam {
  std::string Name;
  std::uint8_t ValueType = 0;
};

struct TProcedureInfo {
  std::string Name;
  std::vector<TProcedureParam> Params;
  std::uint8_t ResultType = 0;
  TScript Body;
};

// Variables the script engine keeps for a scene (declared by Global) or for
// the scenes of one player window (AppVar); the engine makes them.
class TScriptVariables {
 public:
  virtual ~TScriptVariables() = default;
  virtual void Clear() = 0;
};

// The script engine's side of the seam: binding a script to its scene and
// owner, and running it with THIS and a runner code.
class TScriptEngine {
 public:
  virtual ~TScriptEngine() = default;
  virtual void Bind(TScript& script, TScriptedScene& scene, TAnimateObj* owner) = 0;
  virtual void Run(TScriptedScene& scene, TAnimateObj* self, TScript& script, int runnerCode) = 0;
};

// A fresh, unbound copy of a script (clones copy their scripts this way).
TScriptPtr CopyScript(const TScriptPtr& script);

}  // namespace vxscene
