// Equation stored forms and nested fractions: the text form written and
// read for 1000 and 2000 items (linear: the list is built apart and
// inserted once), buffer round trips of a 50-item equation, and laying out
// fractions nested 1 to 12 deep. A read equation is freed outside the
// timing: freeing thousands of items lets the allocator hand its memory back
// to the system, and the next read would time taking it back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "equations/forms/EqByteForms.h"
#include "equations/forms/EqTextForm.h"
#include "equations/items/FractionItems.h"
#include "equations/items/TextItems.h"
#include "testsupport/equations/EqTestCanvas.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

using namespace vxeq;

// Text items and fractions in turn.
std::unique_ptr<TEquation> Flat(int items) {
  auto row = std::make_unique<TEquation>();
  for (int i = 0; i < items; ++i) {
    if (i % 2 == 0) {
      row->AppendRead(Text(u"x+1"));
      continue;
    }
    auto fraction = std::make_unique<TFraction>();
    fraction->GetRow(0)->AppendRead(Text(u"a"));
    fraction->GetRow(1)->AppendRead(Text(u"b"));
    row->AppendRead(std::move(fraction));
  }
  return row;
}

void BM_ExportTo(benchmark::State& state) {
  auto row = Flat(int(state.range(0)));
  for (auto _ : state) {
    std::string text;
    int pos = 1;
    ExportTo(*row, text, pos);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportTo)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ImportFrom(benchmark::State& state) {
  auto row = Flat(int(state.range(0)));
  std::string text;
  int pos = 1;
  ExportTo(*row, text, pos);
  for (auto _ : state) {
    auto back = std::make_unique<TEquation>();
    pos = 1;
    benchmark::DoNotOptimize(ImportFrom(*back, text, pos));
    state.PauseTiming();
    back.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportFrom)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_BufferRoundTrip(benchmark::State& state) {
  auto row = Flat(50);
  for (auto _ : state) {
    const EqBytes bytes = SaveToBuffer(*row);
    TEquation back;
    benchmark::DoNotOptimize(LoadFromBuffer(back, bytes));
  }
  state.counters["round_trips"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BufferRoundTrip)->Unit(benchmark::kMicrosecond);

// A fraction whose numerator holds the next one, `depth` deep.
void BM_NestedFractions(benchmark::State& state) {
  DibCanvas canvas(800, 800);
  auto row = std::make_unique<TEquation>();
  TEqFontID font = DefaultFontRecord();
  font.Size = 12;
  row->SetFontID(font);
  row->SetCanvas(canvas.dc());
  TEquation* inner = row.get();
  for (int level = 0; level < state.range(0); ++level) {
    auto fraction = std::make_unique<TFraction>();
    fraction->GetRow(1)->AppendRead(Text(u"2"));
    TEquation* next = fraction->GetRow(0);
    inner->Add(std::move(fraction));
    inner = next;
  }
  inner->Add(Text(u"x"));
  for (auto _ : state) {
    row->Invalidate();
    row->SetBasePoint(10, 400);
    benchmark::DoNotOptimize(row->Region);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NestedFractions)->DenseRange(1, 12)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
