// The scene script language against Lua 5.4 on the same work: an arithmetic
// loop, string handling, branching (If/Else and Select, the arithmetic loop
// with an If/Else, bounds checks as scenes write them), 200,000 calls of a
// procedure of three arguments that returns a value, and an array filled
// and summed against a table, each run as a whole event script (ours)
// and as a compiled chunk in one Lua state written as Lua is written at its
// best (locals, library functions held in locals). Both sides' results are
// compared before timing. Then a frame of 200 objects each running a
// 10-statement action script, against the 25 ms frame budget of a scene at
// Speed 40, and what one read of each clock of the run's time bound costs.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "bench/PeerComparison.h"
#include "platform/base/Clock.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/ScriptBinder.h"
#include "scenes/script/ScriptValues.h"

namespace {

using namespace vxscene;
using namespace vxscene::script;

// Our script leaves its result in the application variable $Result; the
// chunk returns it. Script variables keep whole numbers of 32 bits, so the
// sums stay within them.
struct TCase {
  const char* Name;
  const char* Script;
  const char* Lua;
  // A procedure the script calls: its name, parameters and body.
  const char* Procedure = nullptr;
  std::vector<TProcedureParam> Params = {};
  const char* ProcedureBody = nullptr;
};

const TCase kArithmetic = {"arithmetic",
                           "AppVar $Result Number\r\nVar $i Number\r\nVar $s Number\r\n"
                           "For $i = 1 to 1000000\r\n"
                           "  $s := $s + $i * 2 % 7\r\n"
                           "EndFor\r\n"
                           "$Result := $s",
                           "local s = 0\n"
                           "for i = 1, 1000000 do\n"
                           "  s = s + i * 2 % 7\n"
                           "end\n"
                           "return s"};

const TCase kStrings = {"strings",
                        "AppVar $Result String\r\nVar $i Number\r\nVar $t String\r\nVar $u String\r\n"
                        "For $i = 1 to 100000\r\n"
                        "  $t := $t + \"ab\"\r\n"
                        "  $t := LEFT($t, 40)\r\n"
                        "  $u := UPPER(SUBSTR($t, 3, 10))\r\n"
                        "EndFor\r\n"
                        "$Result := $u",
                        "local sub, upper = string.sub, string.upper\n"
                        "local t, u = '', ''\n"
                        "for i = 1, 100000 do\n"
                        "  t = sub(t .. 'ab', 1, 40)\n"
                        "  u = upper(sub(t, 3, 12))\n"
                        "end\n"
                        "return u"};

const TCase kBranching = {
    "branching",
    "AppVar $Result Number\r\nVar $i Number\r\nVar $a Number\r\nVar $b Number\r\nVar $k Number\r\n"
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
    "EndFor\r\n"
    "$Result := $a + $b",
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
    "return a + b"};

// The arithmetic loop with a branch on every pass and a second assignment
// after it.
const TCase kArithmeticBranches = {
    "arithmetic with If/Else",
    "AppVar $Result Number\r\nVar $i Number\r\nVar $s Number\r\nVar $n Number\r\n"
    "For $i = 1 to 1000000\r\n"
    "  If $i % 2 = 0\r\n"
    "    $s := $s + $i * 2 % 7\r\n"
    "  Else\r\n"
    "    $s := $s - $i % 5\r\n"
    "  EndIf\r\n"
    "  $n := $n + 1\r\n"
    "EndFor\r\n"
    "$Result := $s + $n",
    "local s, n = 0, 0\n"
    "for i = 1, 1000000 do\n"
    "  if i % 2 == 0 then\n"
    "    s = s + i * 2 % 7\n"
    "  else\n"
    "    s = s - i % 5\n"
    "  end\n"
    "  n = n + 1\n"
    "end\n"
    "return s + n"};

// Branches as a scene's scripts write them: a position moved on every
// pass, turned at the edges, with nested conditions on bounds and a count.
const TCase kBounds = {
    "bounds checks",
    "AppVar $Result Number\r\nVar $i Number\r\nVar $x Number\r\nVar $dx Number\r\nVar $turns Number\r\n"
    "$dx := 3\r\n"
    "For $i = 1 to 300000\r\n"
    "  $x := $x + $dx\r\n"
    "  If $x > 300\r\n"
    "    $dx := -3\r\n"
    "    $turns := $turns + 1\r\n"
    "  Else\r\n"
    "    If $x < 0\r\n"
    "      $dx := 2\r\n"
    "      If $turns % 2 = 1\r\n"
    "        $turns := $turns + 2\r\n"
    "      EndIf\r\n"
    "    EndIf\r\n"
    "  EndIf\r\n"
    "EndFor\r\n"
    "$Result := $x + $turns",
    "local x, dx, turns = 0, 3, 0\n"
    "for i = 1, 300000 do\n"
    "  x = x + dx\n"
    "  if x > 300 then\n"
    "    dx = -3\n"
    "    turns = turns + 1\n"
    "  else\n"
    "    if x < 0 then\n"
    "      dx = 2\n"
    "      if turns % 2 == 1 then\n"
    "        turns = turns + 2\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "end\n"
    "return x + turns"};

const TCase kCalls = {"procedure calls",
                      "AppVar $Result Number\r\nVar $i Number\r\nVar $s Number\r\n"
                      "For $i = 1 to 200000\r\n"
                      "  $s := $s + Mix($i % 10, 2, 3)\r\n"
                      "EndFor\r\n"
                      "$Result := $s",
                      "local function mix(a, b, c)\n"
                      "  return a + b * c\n"
                      "end\n"
                      "local s = 0\n"
                      "for i = 1, 200000 do\n"
                      "  s = s + mix(i % 10, 2, 3)\n"
                      "end\n"
                      "return s",
                      "Mix",
                      {{"$a", kNumber}, {"$b", kNumber}, {"$c", kNumber}},
                      "@Result := $a + $b * $c"};

// An array of 1000 integers filled and summed a hundred times; the table
// of the chunk is made as the array is, with its 1000 elements.
const TCase kArrays = {"arrays",
                       "AppVar $Result Number\r\nVar $a Number\r\nVar $k Number\r\nVar $i Number\r\n"
                       "Var $s Number\r\n"
                       "$a := NewIntArray(1000)\r\n"
                       "For $k = 1 to 100\r\n"
                       "  For $i = 0 to 999\r\n"
                       "    SetArray $a $i, $i * $k % 7\r\n"
                       "  EndFor\r\n"
                       "  For $i = 0 to 999\r\n"
                       "    $s := $s + Array($a, $i)\r\n"
                       "  EndFor\r\n"
                       "EndFor\r\n"
                       "FreeArray $a\r\n"
                       "$Result := $s",
                       "local t = {}\n"
                       "for i = 1, 1000 do t[i] = 0 end\n"
                       "local s = 0\n"
                       "for k = 1, 100 do\n"
                       "  for i = 1, 1000 do\n"
                       "    t[i] = (i - 1) * k % 7\n"
                       "  end\n"
                       "  for i = 1, 1000 do\n"
                       "    s = s + t[i]\n"
                       "  end\n"
                       "end\n"
                       "return s"};

// Our script bound to a running scene, with the case's procedure.
struct TOurs {
  TDibAnimator Scene;
  TScript Script;

  explicit TOurs(const TCase& work) {
    Scene.SetRunning(true);
    if (work.Procedure != nullptr) {
      auto procedure = std::make_unique<TProcedureInfo>();
      procedure->Name = work.Procedure;
      procedure->Params = work.Params;
      procedure->ResultType = kNumber;
      procedure->Body.Text = work.ProcedureBody;
      Scene.Procedures.push_back(std::move(procedure));
      SceneScriptEngine().Bind(Scene.Procedures.back()->Body, Scene.Scripting, nullptr);
    }
    Script.Text = work.Script;
    SceneScriptEngine().Bind(Script, Scene.Scripting, nullptr);
  }
  void Run() { SceneScriptEngine().Run(Scene.Scripting, nullptr, Script, SEV_MAINPROC); }
  // $Result as text, numbers without a fraction written as integers.
  std::string Result() const {
    auto* variables = static_cast<TVariableList*>(Scene.AppVariables.get());
    const TVariableRec* result = variables ? variables->Find(NameKey("$Result")) : nullptr;
    if (result == nullptr) return "<no result>";
    return result->Type == kString ? result->Text : std::to_string(std::int64_t(result->Number));
  }
};

struct TPeer {
  lua_State* Lua = luaL_newstate();

  explicit TPeer(const TCase& work) {
    luaL_openlibs(Lua);
    if (luaL_loadstring(Lua, work.Lua) != LUA_OK) lua_pushnil(Lua);
  }
  ~TPeer() { lua_close(Lua); }
  TPeer(const TPeer&) = delete;
  TPeer& operator=(const TPeer&) = delete;

  void Run() {
    lua_pushvalue(Lua, -1);
    lua_pcall(Lua, 0, 1, 0);
    lua_pop(Lua, 1);
  }
  std::string Result() {
    lua_pushvalue(Lua, -1);
    if (lua_pcall(Lua, 0, 1, 0) != LUA_OK) {
      lua_pop(Lua, 1);
      return "<chunk failed>";
    }
    const std::string result = lua_isinteger(Lua, -1)  ? std::to_string(lua_tointeger(Lua, -1))
                               : lua_tostring(Lua, -1) ? lua_tostring(Lua, -1)
                                                       : "<nil>";
    lua_pop(Lua, 1);
    return result;
  }
};

bool RegisterCase(const TCase& work) {
  return peercompare::Register("lua", work.Name, [&work] {
    auto ours = std::make_shared<TOurs>(work);
    auto peer = std::make_shared<TPeer>(work);
    peercompare::TComparison comparison;
    ours->Run();
    const std::string expected = peer->Result();
    if (!ours->Script.Bound) {
      comparison.Mismatch = "the script did not bind";
    } else if (ours->Result() != expected) {
      comparison.Mismatch = "ours gives " + ours->Result() + ", Lua " + expected;
    }
    comparison.Ours = [ours] { ours->Run(); };
    comparison.Peer = [peer] { peer->Run(); };
    return comparison;
  });
}

const bool kRegistered = RegisterCase(kArithmetic) && RegisterCase(kStrings) && RegisterCase(kBranching) &&
                         RegisterCase(kArithmeticBranches) && RegisterCase(kBounds) && RegisterCase(kCalls) &&
                         RegisterCase(kArrays);

// What the run's time bound costs: one read of each clock it may read. The
// monotonic clock is read every kStatementsPerClockRead statements, the
// thread's own clock about once a run.
void BM_MonotonicClockRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(std::chrono::steady_clock::now());
  // Seconds the reads add to each statement.
  state.counters["a statement"] =
      benchmark::Counter(double(state.iterations()) * double(kStatementsPerClockRead),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MonotonicClockRead)->Name("time bound: monotonic clock read");

void BM_ThreadClockRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vxclock::ThreadTime());
}
BENCHMARK(BM_ThreadClockRead)->Name("time bound: thread clock read");

// Runs of the arithmetic case one by one, for counting what each reads
// (strace -c -f counts the thread clock's system calls).
void BM_ArithmeticRuns(benchmark::State& state) {
  TOurs ours(kArithmetic);
  for (auto _ : state) ours.Run();
}
BENCHMARK(BM_ArithmeticRuns)->Name("time bound: arithmetic runs")->Unit(benchmark::kMillisecond);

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
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      double(state.iterations());
  state.counters["% of 25 ms"] = 100 * frameMs / 25;
  if (scene.GetObject(0)->Store1 != std::int32_t(state.iterations()))
    state.SkipWithError("the action scripts did not run");
}
BENCHMARK(BM_ActionScriptFrame)->Name("frame of 200 action scripts")->Unit(benchmark::kMillisecond);

}  // namespace
