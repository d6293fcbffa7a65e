// Equation layout: laying out and painting a flat row of text items and
// rows nested ever deeper, counting the fonts each pass makes (the helpers
// cache nothing), and drawing a large equation shrunk into a small box.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "equations/drawing/EqDrawing.h"
#include "equations/items/Polynomials.h"
#include "equations/items/ScriptItems.h"
#include "equations/items/TextItems.h"
#include "testsupport/equations/EqTestCanvas.h"

namespace {

using namespace vxeq;

std::unique_ptr<TEquation> Row(HDC dc, int size) {
  auto row = std::make_unique<TEquation>();
  TEqFontID font = DefaultFontRecord();
  font.Size = size;
  row->SetFontID(font);
  row->SetCanvas(dc);
  row->SetBasePoint(10, 300);
  return row;
}

void LayOutAndPaint(benchmark::State& state, TEquation& row) {
  const std::uint64_t before = EqFontsMade();
  for (auto _ : state) {
    row.Invalidate();
    row.Paint();
  }
  state.counters["fonts/pass"] = double(EqFontsMade() - before) / double(state.iterations());
}

void BM_FlatRow(benchmark::State& state) {
  DibCanvas canvas(4000, 600);
  auto row = Row(canvas.dc(), 12);
  for (int i = 0; i < 300; ++i) row->Add(Text(i % 2 == 0 ? u"x" : u"+"));
  LayOutAndPaint(state, *row);
}
BENCHMARK(BM_FlatRow)->Name("ours:flat row of 300 text items")->Unit(benchmark::kMillisecond);

// x to the power of x to the power of ..., `depth` scripts deep.
void NestSuperscripts(TEquation& row, HDC dc, int depth) {
  row.Add(Text(u"x"));
  if (depth == 0) return;
  auto super = std::make_unique<TSimpleSuper>();
  TEquation& inner = *super->GetRow(0);
  inner.SetCanvas(dc);
  NestSuperscripts(inner, dc, depth - 1);
  row.Add(std::move(super));
}

// A system whose second row holds a system, `depth` systems deep.
void NestSystems(TEquation& row, HDC dc, int depth) {
  row.Add(Text(u"y"));
  if (depth == 0) return;
  auto system = std::make_unique<TEquationSystem>();
  for (int i = 0; i < 2; ++i) system->GetRow(i)->SetCanvas(dc);
  system->GetRow(0)->Add(Text(u"a"));
  NestSystems(*system->GetRow(1), dc, depth - 1);
  row.Add(std::move(system));
}

void BM_Superscripts(benchmark::State& state) {
  DibCanvas canvas(800, 600);
  auto row = Row(canvas.dc(), 72);
  NestSuperscripts(*row, canvas.dc(), int(state.range(0)));
  LayOutAndPaint(state, *row);
}
BENCHMARK(BM_Superscripts)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond);

void BM_Systems(benchmark::State& state) {
  DibCanvas canvas(800, 2000);
  auto row = Row(canvas.dc(), 12);
  NestSystems(*row, canvas.dc(), int(state.range(0)));
  LayOutAndPaint(state, *row);
}
BENCHMARK(BM_Systems)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond);

void BM_DrawScale(benchmark::State& state) {
  DibCanvas canvas(200, 100);
  auto row = Row(canvas.dc(), 72);
  row->Add(Text(u"a+b="));
  auto super = std::make_unique<TSimpleSuper>();
  super->GetRow(0)->SetCanvas(canvas.dc());
  super->GetRow(0)->Add(Text(u"2"));
  row->Add(std::move(super));
  row->Invalidate();
  const std::uint64_t before = EqFontsMade();
  for (auto _ : state) row->DrawScale(100, 20);
  state.counters["fonts/pass"] = double(EqFontsMade() - before) / double(state.iterations());
}
BENCHMARK(BM_DrawScale)
    ->Name("ours:DrawScale of a 72-pt equation into 100 x 20")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
