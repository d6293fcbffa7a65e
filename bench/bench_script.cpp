// The scene script language against Lua 5.4 on the same work: an arithmetic
// loop, string handling and branching, each run as a whole event script
// (ours) and as a compiled chunk in one Lua state (the peer). Then a frame
// of 200 objects each running a 10-statement action script, against the
// 25 ms frame budget of a scene at Speed 40.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "scenes/core/DibAnimator.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/SceneScriptEngine.h"

namespace {

using namespace vxscene;
using namespace vxscene::script;

// Pairs one workload in both languages, so that Ours and Peer can take the same case and report
// comparable rates. Statements has to be kept in step with the script by hand, because nothing
// counts it at run time. Loop lines such as For and EndFor are left out of it.
struct TCase {
  const char* Script;
  const char* Lua;
  double Statements;  // statements one run executes in its loop body
};

const TCase kArithmetic = {
    "Var $i Number\r\nVar $s Number\r\n"
    "For $i = 1 to 1000000\r\n"
    "  $s := $s + $i * 2 % 7\r\n"
    "EndFor",
    "local s = 0\n"
    "for i = 1, 1000000 do\n"
    "  s = s + i * 2 % 7\n"
    "end\n"
    "return s",
    1e6};

// The text gains two characters a pass and reaches 40 on pass 20; from then on each pass grows it
// to 42 and cuts it back, so the work per pass stays level. SUBSTR takes a start and a length
// while string.sub takes two inclusive positions, hence 3, 10 against 3, 12. Three assignments
// over 100,000 passes give 3e5.
const TCase kStrings = {
    "Var $i Number\r\nVar $t String\r\nVar $u String\r\n"
    "For $i = 1 to 100000\r\n"
    "  $t := $t + \"ab\"\r\n"
    "  $t := LEFT($t, 40)\r\n"
    "  $u := UPPER(SUBSTR($t, 3, 10))\r\n"
    "EndFor",
    "local t, u = '', ''\n"
    "for i = 1, 100000 do\n"
    "  t = t .. 'ab'\n"
    "  t = string.sub(t, 1, 40)\n"
    "  u = string.upper(string.sub(t, 3, 12))\n"
    "end\n"
    "return u",
    3e5};

// A remainder of 3 reaches CaseElse, so over four passes the Select takes its first branch once,
// its second twice and its last once.
const TCase kBranching = {
    "Var $i Number\r\nVar $a Number\r\nVar $b Number\r\nVar $k Number\r\n"
    "For $i = 1 to 100000\r\n"
    "  If $i % 3 = 0\r\n"
    "    $a := $a + 1\r\n"
    "  Else\r\n"
    "    $b := $b + 1\r\n"
    "  EndIf\r\n"
    "  $k := $i % 4\r\n"
    "  Select $k\r\n"
    "    Case 0\r\n"
    "      $a := $a + 2\r\n"
    "    Case 1,2\r\n"
    "      $b := $b + 2\r\n"
    "    CaseElse\r\n"
    "      $a := $a - 1\r\n"
    "  EndSelect\r\n"
    "EndFor",
    "local a, b = 0, 0\n"
    "for i = 1, 100000 do\n"
    "  if i % 3 == 0 then\n"
    "    a = a + 1\n"
    "  else\n"
    "    b = b + 1\n"
    "  end\n"
    "  local k = i % 4\n"
    "  if k == 0 then\n"
    "    a = a + 2\n"
    "  elseif k == 1 or k == 2 then\n"
    "    b = b + 2\n"
    "  else\n"
    "    a = a - 1\n"
    "  end\n"
    "end\n"
    "return a + b",
    // If, one branch, the If's end, the assignment, Select and one branch.
    6e5};

void Ours(benchmark::State& state, const TCase& work) {
  TDibAnimator scene;
  scene.SetRunning(true);
  TScript script;
  script.Text = work.Script;
  // Binding stays outside the timed loop, as loading the chunk does in Peer, so both sides time
  // execution alone.
  SceneScriptEngine().Bind(script, scene, nullptr);
  // After SkipWithError the loop below makes no passes, so an unbound script is never run.
  if (!script.Bound) state.SkipWithError("the script did not bind");
  for (auto _ : state) SceneScriptEngine().Run(scene, nullptr, script, SEV_MAINPROC);
  // kIsRate divides the total by the measured time: 10 iterations of 1e6 statements in 0.5 s show
  // as 2e7 per second.
  state.counters["statements/s"] = benchmark::Counter(work.Statements * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Peer(benchmark::State& state, const TCase& work) {
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  if (luaL_loadstring(lua, work.Lua) != LUA_OK) state.SkipWithError("the chunk did not load");
  for (auto _ : state) {
    // lua_pcall consumes the function it calls, so a copy is pushed and the compiled chunk stays
    // on the stack for the next pass.
    lua_pushvalue(lua, -1);
    lua_pcall(lua, 0, 1, 0);
    // Takes off the one value lua_pcall leaves, which keeps the stack level and the chunk on top.
    lua_pop(lua, 1);
  }
  lua_close(lua);
  state.counters["statements/s"] = benchmark::Counter(work.Statements * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Ours, arithmetic, kArithmetic)->Name("ours:arithmetic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Peer, arithmetic, kArithmetic)->Name("peer:lua:arithmetic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, strings, kStrings)->Name("ours:strings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Peer, strings, kStrings)->Name("peer:lua:strings")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, branching, kBranching)->Name("ours:branching")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Peer, branching, kBranching)->Name("peer:lua:branching")->Unit(benchmark::kMillisecond);

// Ten statements an object runs on every frame.
const char kActionScript[] =
    "THIS.XPos := THIS.XPos + 1\r\n"
    "If THIS.XPos > 300\r\n"
    "  THIS.XPos := 0\r\n"
    "EndIf\r\n"
    "THIS.YPos := THIS.YPos + THIS.Tag % 3 - 1\r\n"
    "THIS.Store1 := THIS.Store1 + 1\r\n"
    "Select THIS.Tag\r\n"
    "  Case 1\r\n"
    "    THIS.Store2 := THIS.XPos * 2\r\n"
    "EndSelect";

void BM_ActionScriptFrame(benchmark::State& state) {
  TDibAnimator scene;
  scene.ScriptEngine = &SceneScriptEngine();
  scene.Services.KeyState = [](int) -> SHORT { return 0; };
  scene.SetViewSize(320, 240);
  scene.SetRunning(true);
  // Staggered XPos values spread the script's wrap over different frames: object 199 passes 300 on
  // frame 102, object 0 on frame 301. Tag cycles through 0, 1 and 2, so 67 of the 200 objects
  // enter Case 1.
  for (int i = 0; i < 200; ++i) {
    auto* object = new TAnimateObj();
    object->XPos = std::int16_t(i);
    object->YPos = 100;
    object->Tag = i % 3;
    object->Events[SEV_ACTION] = std::make_unique<TScript>();
    object->Events[SEV_ACTION]->Text = kActionScript;
    object->SetAnimator(&scene);
    scene.Add(object);
  }
  scene.Start();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) scene.Step();
  const double frameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  // A mean frame of 2.5 ms shows as 10.
  state.counters["% of 25 ms"] = 100 * frameMs / 25;
  // Store1 goes up by one per script run, so it must equal the number of timed steps. An extra
  // Step outside the loop would break this check.
  if (scene.GetObject(0)->Store1 != std::int32_t(state.iterations())) state.SkipWithError("the action scripts did not run");
}
BENCHMARK(BM_ActionScriptFrame)->Name("frame of 200 action scripts")->Unit(benchmark::kMillisecond);

}  // namespace
