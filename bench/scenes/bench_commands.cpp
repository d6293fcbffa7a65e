// Built-in function calls per second (LEFT, STR, RND, a table FIND over 200
// records), the ExecuteCode round trip a host makes (run a line, read the
// property back), and the 8-bit reduction of an 800 x 600 picture.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/JpegReduction.h"
#include "platform/files/Streams.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/scripting/ScriptedObjects.h"
#include "scenes/exports/ScriptExports.h"
#include "scenes/script/Evaluator.h"
#include "scenes/script/ExpressionScanner.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/script/ScriptBinder.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/TableWriter.h"

namespace {

using namespace vxscene;
using namespace vxscene::script;

// Times single script function calls, a script line run through the exported entry point, and a
// colour reduction. The call benchmarks share one routine that writes a table file, wraps it in a
// scene object which scripts reach by handle, and evaluates one formula over and over. Scanning
// and binding the formula come before that loop, so only evaluation is timed. The other two
// benchmarks build their own scene or picture.
class TBenchTable final : public TAnimateObj, public TTableObject {
 public:
  explicit TBenchTable(const std::string& path) : table_(path.c_str(), 0) { TypeCode = SOT_ODF; }
  TODFFile* Table() override { return &table_; }
  void SetField(const std::string&, std::int32_t, const std::string&) override {}

 private:
  TODFFile table_;
};

std::string WordsTable() {
  // The process id in the name keeps two benchmark processes running at once from writing the same
  // file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vx_bench_words_" + std::to_string(getpid()) + ".odf"))
          .string();
  TTableWriter writer({{"WORD", 0, 16}});
  for (int i = 0; i < 200; ++i) writer.AddRecord().SetString("WORD", "word" + std::to_string(i));
  writer.SaveToFile(path);
  return path;
}

void Calls(benchmark::State& state, const std::string& text) {
  TDibAnimator scene;
  const std::string path = WordsTable();
  auto* table = new TBenchTable(path);
  table->SetAnimator(&scene);
  scene.Add(table);
  TVariableList locals;
  locals.Add("$s", kString).Text = "the quick brown fox";
  // A script sees the table as a number: $t holds the object's handle, and FIND gets it as its
  // first argument.
  locals.Add("$t", kNumber).Number = table->Handle();
  std::unique_ptr<script::TFormula> formula = ScanExpression(text);
  BindExpression(*formula, scene.Scripting());
  TContext context{&scene.Scripting(), nullptr, &locals};
  TValue value;
  for (auto _ : state) {
    EvaluateExpression(*formula, context, value);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove(path);
}

void BM_Left(benchmark::State& state) { Calls(state, "LEFT($s, 9)"); }
void BM_Str(benchmark::State& state) { Calls(state, "STR(3.14159, 8, 2)"); }
void BM_Rnd(benchmark::State& state) { Calls(state, "RND(1, 6)"); }
// word150 is the 151st of the 200 records written, so the match is neither the first nor the last.
void BM_TableFind(benchmark::State& state) { Calls(state, "FIND($t, \"WORD = 'word150'\")"); }

void BM_ExecuteCodeRoundTrip(benchmark::State& state) {
  TDibAnimator scene;
  scene.SetScriptEngine(&SceneScriptEngine());
  scene.SetRunning(true);
  auto* ball = new TAnimateObj();
  ball->Name = "Ball";
  ball->SetAnimator(&scene);
  scene.Add(ball);
  // The property code is looked up once here, which keeps the name lookup for the read out of the
  // timed loop.
  const int xPos = PropertyCode("XPos");
  for (auto _ : state) {
    // The modulus takes 99 back to (99 + 1) % 100 = 0, so XPos does not grow with the iteration
    // count.
    ExecuteCodeExport(&scene, ball->Handle(), "THIS.XPos := (THIS.XPos + 1) % 100");
    benchmark::DoNotOptimize(DAGet(ball->Handle(), xPos));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ReduceTo8Bit800x600(benchmark::State& state) {
  for (auto _ : state) {
    // The reduction gets the owning pointer itself and may replace the picture, so each pass
    // paints a new 24-bit one with the timer stopped.
    state.PauseTiming();
    std::unique_ptr<TDibBaseObj> picture = std::make_unique<TDib24Bits>();
    picture->SetSize(800, 600);
    // Paints 40 x 30 tiles of differing colour. The tile at (400, 300) gets red 127, green 127 and
    // blue 700 & 0xFF = 188.
    for (int y = 0; y < 600; y += 20)
      for (int x = 0; x < 800; x += 20)
        picture->Bar(x, y, x + 20, y + 20, RGB(x * 255 / 800, y * 255 / 600, (x + y) & 0xFF));
    state.ResumeTiming();
    benchmark::DoNotOptimize(ReduceTo8Bit(picture));
  }
}

BENCHMARK(BM_Left);
BENCHMARK(BM_Str);
BENCHMARK(BM_Rnd);
BENCHMARK(BM_TableFind);
BENCHMARK(BM_ExecuteCodeRoundTrip);
BENCHMARK(BM_ReduceTo8Bit800x600)->Unit(benchmark::kMillisecond);

}  // namespace
