// The scene script language against Lua 5.4 on the same work: an arithmetic
// loop, string handling, branching (If/Else and Select, the arithmetic loop
// with an If/Else, bounds checks as scenes write them), 200,000 calls of a
// procedure of three arguments that returns a value, an array filled and
// summed against a table, and 200,000 passes of 7 property reads and 3
// writes (on a plain object, on a label, across two objects) against the
// fields of tables, each run as a whole event script (ours) and as a
// compiled chunk in one Lua state written as Lua is written at its best
// (locals, library functions held in locals). Then a frame of 200 objects
// each running a 10-statement action script on THIS, against a Lua function
// run on each of 200 tables, and against the 25 ms frame budget of a scene
// at Speed 40; and what one read of each clock of the run's time bound
// costs. Both sides' results are compared before timing.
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
#include "scenes/widgets/LabelObj.h"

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
  // The objects the script names, made in our scene; the chunk finds the
  // same as tables in globals of those names, which Objects makes.
  void (*MakeObjects)(TDibAnimator& scene) = nullptr;
  const char* Objects = nullptr;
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

// An object of the scene, named, at (x, y), with its tag and first store.
template <typename T = TAnimateObj>
T* AddObject(TDibAnimator& scene, const char* name, int x, int y, int tag, int store) {
  auto* object = new T();
  object->Name = name;
  object->XPos = std::int16_t(x);
  object->YPos = std::int16_t(y);
  object->Width = 20;
  object->Tag = tag;
  object->Store1 = store;
  object->SetAnimator(&scene);
  scene.Add(object);
  return object;
}

// 7 property reads and 3 writes a pass.
const TCase kPlainObject = {"properties of an object",
                            "AppVar $Result Number\r\nVar $i Number\r\n"
                            "For $i = 1 to 200000\r\n"
                            "  Ball.XPos := (Ball.XPos + Ball.Tag) % 300\r\n"
                            "  Ball.YPos := (Ball.YPos + Ball.Store1) % 200\r\n"
                            "  Ball.Store2 := Ball.XPos + Ball.YPos - Ball.Width\r\n"
                            "EndFor\r\n"
                            "$Result := Ball.XPos + Ball.YPos + Ball.Store2",
                            "local ball = Ball\n"
                            "for i = 1, 200000 do\n"
                            "  ball.XPos = (ball.XPos + ball.Tag) % 300\n"
                            "  ball.YPos = (ball.YPos + ball.Store1) % 200\n"
                            "  ball.Store2 = ball.XPos + ball.YPos - ball.Width\n"
                            "end\n"
                            "return ball.XPos + ball.YPos + ball.Store2",
                            nullptr,
                            {},
                            nullptr,
                            [](TDibAnimator& scene) { AddObject(scene, "Ball", 5, 7, 3, 11); },
                            "Ball = {XPos = 5, YPos = 7, Width = 20, Tag = 3, Store1 = 11, Store2 = 0}"};

// A label's own properties, found past the rows every object has.
const TCase kLabel = {"properties of a label",
                      "AppVar $Result Number\r\nVar $i Number\r\n"
                      "For $i = 1 to 200000\r\n"
                      "  Title.Value := (Title.Value + Title.Size) % 1000\r\n"
                      "  Title.FontColor := (Title.FontColor + Title.Alignment + 1) % 4096\r\n"
                      "  Title.Store2 := Title.Value + Title.FontColor - Title.Size\r\n"
                      "EndFor\r\n"
                      "$Result := Title.Value + Title.FontColor + Title.Store2",
                      "local title = Title\n"
                      "for i = 1, 200000 do\n"
                      "  title.Value = (title.Value + title.Size) % 1000\n"
                      "  title.FontColor = (title.FontColor + title.Alignment + 1) % 4096\n"
                      "  title.Store2 = title.Value + title.FontColor - title.Size\n"
                      "end\n"
                      "return title.Value + title.FontColor + title.Store2",
                      nullptr,
                      {},
                      nullptr,
                      [](TDibAnimator& scene) {
                        auto* label = AddObject<TDibLabelObj>(scene, "Title", 0, 0, 0, 0);
                        label->Value = 1;
                        label->FontColor = 48;
                      },
                      "Title = {Value = 1, Size = 14, FontColor = 48, Alignment = 1, Store2 = 0}"};

// Each write reads the other object.
const TCase kTwoObjects = {"properties of two objects",
                           "AppVar $Result Number\r\nVar $i Number\r\n"
                           "For $i = 1 to 200000\r\n"
                           "  Box.XPos := (Ball.XPos + Box.Tag) % 300\r\n"
                           "  Ball.XPos := (Box.XPos + Ball.Tag) % 300\r\n"
                           "  Box.Store2 := Ball.XPos + Box.YPos - Ball.YPos\r\n"
                           "EndFor\r\n"
                           "$Result := Ball.XPos + Box.XPos + Box.Store2",
                           "local ball, box = Ball, Box\n"
                           "for i = 1, 200000 do\n"
                           "  box.XPos = (ball.XPos + box.Tag) % 300\n"
                           "  ball.XPos = (box.XPos + ball.Tag) % 300\n"
                           "  box.Store2 = ball.XPos + box.YPos - ball.YPos\n"
                           "end\n"
                           "return ball.XPos + box.XPos + box.Store2",
                           nullptr,
                           {},
                           nullptr,
                           [](TDibAnimator& scene) {
                             AddObject(scene, "Ball", 5, 7, 3, 0);
                             AddObject(scene, "Box", 50, 70, 2, 0);
                           },
                           "Ball = {XPos = 5, YPos = 7, Tag = 3}\n"
                           "Box = {XPos = 50, YPos = 70, Tag = 2, Store2 = 0}"};

// Our script bound to a running scene, with the case's procedure.
struct TOurs {
  TDibAnimator Scene;
  TScript Script;

  explicit TOurs(const TCase& work) {
    Scene.SetRunning(true);
    if (work.MakeObjects != nullptr) work.MakeObjects(Scene);
    if (work.Procedure != nullptr) {
      auto procedure = std::make_unique<TProcedureInfo>();
      procedure->Name = work.Procedure;
      procedure->Params = work.Params;
      procedure->ResultType = kNumber;
      procedure->Body.Text = work.ProcedureBody;
      Scene.AddProcedure(std::move(procedure));
      SceneScriptEngine().Bind(Scene.Procedures().back()->Body, Scene.Scripting(), nullptr);
    }
    Script.Text = work.Script;
    SceneScriptEngine().Bind(Script, Scene.Scripting(), nullptr);
  }
  void Run() { SceneScriptEngine().Run(Scene.Scripting(), nullptr, Script, SEV_MAINPROC); }
  // $Result as text, numbers without a fraction written as integers.
  std::string Result() const {
    auto* variables = static_cast<TVariableList*>(Scene.Scripting().ApplicationVariables());
    const TVariableRec* result = variables ? variables->Find(NameKey("$Result")) : nullptr;
    if (result == nullptr) return "<no result>";
    return result->Type == kString ? result->Text.str() : std::to_string(std::int64_t(result->Number));
  }
};

struct TPeer {
  lua_State* Lua = luaL_newstate();

  explicit TPeer(const TCase& work) : TPeer(work.Lua, work.Objects) {}
  // The chunk of work; setup is run once first.
  TPeer(const char* work, const char* setup) {
    luaL_openlibs(Lua);
    if (setup != nullptr) luaL_dostring(Lua, setup);
    if (luaL_loadstring(Lua, work) != LUA_OK) lua_pushnil(Lua);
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
                         RegisterCase(kArrays) && RegisterCase(kPlainObject) && RegisterCase(kLabel) &&
                         RegisterCase(kTwoObjects);

// What the run's time bound costs: one read of each clock it may read. The
// coarse clock is read as a chain starts and every kStatementsPerClockRead
// statements, the thread's own clock about once a step of the coarse clock.
void BM_CoarseClockRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vxclock::CoarseTime());
  // Seconds the reads add to each statement.
  state.counters["a statement"] =
      benchmark::Counter(double(state.iterations()) * double(kStatementsPerClockRead),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoarseClockRead)->Name("time bound: coarse clock read");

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

// The same statements in a function Lua runs on each of 200 tables made as
// the objects are; Sum() adds up what they changed.
const char kLuaActionObjects[] =
    "Objects = {}\n"
    "for i = 0, 199 do\n"
    "  Objects[i + 1] = {XPos = i, YPos = 100, Tag = i % 3, Store1 = 0, Store2 = 0}\n"
    "end\n"
    "function Action(this)\n"
    "  this.XPos = this.XPos + 1\n"
    "  if this.XPos > 300 then\n"
    "    this.XPos = 0\n"
    "  end\n"
    "  this.YPos = this.YPos + this.Tag % 3 - 1\n"
    "  this.Store1 = this.Store1 + 1\n"
    "  if this.Tag == 1 then\n"
    "    this.Store2 = this.XPos * 2\n"
    "  end\n"
    "end\n"
    "function Sum()\n"
    "  local s = 0\n"
    "  for _, o in ipairs(Objects) do s = s + o.XPos + o.YPos + o.Store1 + o.Store2 end\n"
    "  return s\n"
    "end";
const char kLuaActionFrame[] =
    "local action, objects = Action, Objects\n"
    "for i = 1, #objects do action(objects[i]) end";

// A running scene of 200 objects, each with the action script.
struct TActionScene {
  TDibAnimator Scene;

  TActionScene() {
    Scene.SetScriptEngine(&SceneScriptEngine());
    Scene.UseKeyState([](int) -> SHORT { return 0; });
    Scene.SetViewSize(320, 240);
    Scene.SetRunning(true);
    for (int i = 0; i < 200; ++i) {
      auto* object = new TAnimateObj();
      object->XPos = std::int16_t(i);
      object->YPos = 100;
      object->Tag = i % 3;
      object->SetEventScript(SEV_ACTION, std::make_unique<TScript>(TScript{kActionScript, nullptr}));
      object->SetAnimator(&Scene);
      Scene.Add(object);
    }
    Scene.Start();
  }
  std::string Sum() {
    std::int64_t sum = 0;
    for (int i = 0; i < 200; ++i) {
      const TAnimateObj* object = Scene.GetObject(i);
      sum += object->XPos + object->YPos + object->Store1 + object->Store2;
    }
    return std::to_string(sum);
  }
};

const bool kFrameRegistered = peercompare::Register("lua", "a frame of 200 action scripts", [] {
  auto ours = std::make_shared<TActionScene>();
  auto peer = std::make_shared<TPeer>(kLuaActionFrame, kLuaActionObjects);
  peercompare::TComparison comparison;
  ours->Scene.Step();
  peer->Run();
  std::string expected = "<no sum>";
  if (luaL_dostring(peer->Lua, "return Sum()") == LUA_OK) {
    expected = std::to_string(lua_tointeger(peer->Lua, -1));
    lua_pop(peer->Lua, 1);
  }
  if (ours->Sum() != expected) comparison.Mismatch = "ours gives " + ours->Sum() + ", Lua " + expected;
  comparison.Ours = [ours] { ours->Scene.Step(); };
  comparison.Peer = [peer] { peer->Run(); };
  return comparison;
});

void BM_ActionScriptFrame(benchmark::State& state) {
  TActionScene frame;
  TDibAnimator& scene = frame.Scene;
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
