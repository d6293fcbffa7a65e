// The formula editor's window, headless, 800 x 600, showing a system whose
// second row holds a system, `depth` systems deep: each level doubles the
// box, so the laid-out equation grows far past the window while its items
// grow by two a level.
// - first paint: a tree just loaded, with no font realised and no glyph
//   drawn before it;
// - later paint: the same window painted again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "equations/editor/WinEq.h"
#include "equations/forms/EqByteForms.h"
#include "equations/items/Polynomials.h"
#include "equations/items/TextItems.h"
#include "platform/headless/Headless.h"
#include "platform/text/FontFaces.h"
#include "platform/text/FontRaster.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Forms.h"

namespace {

using namespace vxeq;

constexpr int kWindowWidth = 800, kWindowHeight = 600;

std::unique_ptr<TSimpleExpr> Text(const char16_t* text) {
  auto item = std::make_unique<TSimpleExpr>();
  item->SetText(text);
  return item;
}

void NestSystems(TEquation& row, int depth) {
  row.Add(Text(u"y"));
  if (depth == 0) return;
  auto system = std::make_unique<TEquationSystem>();
  system->GetRow(0)->Add(Text(u"a"));
  NestSystems(*system->GetRow(1), depth - 1);
  row.Add(std::move(system));
}

EqBytes NestedSystems(int depth) {
  TEquation row;
  NestSystems(row, depth);
  return SaveToBuffer(row);
}

// Realised fonts nobody holds go, least recently used first, past
// kMaxCachedFonts: as many others realised leave nothing of the last paint.
void ForgetFonts() {
  LOGFONTW lf{};
  const std::u16string face = kTestFaceName;
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  for (int i = 0; i <= int(kMaxCachedFonts); ++i) {
    lf.lfHeight = -(1000 + i);
    RealizeFont(lf);
  }
}

struct EquationWindow {
  TForm form{nullptr};
  TWinEq* eq = nullptr;
  EquationWindow() {
    vxheadless::Install();
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, kWindowWidth, kWindowHeight);
    eq = new TWinEq(&form);
    eq->SetParent(&form);
    eq->SetBounds(0, 0, kWindowWidth, kWindowHeight);
    eq->SetColor(clWhite);
    form.Show();
    Application->ProcessMessages();
  }
  double PaintSeconds() {
    eq->Invalidate();
    const auto start = std::chrono::steady_clock::now();
    UpdateWindow(eq->Handle());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

void BM_FirstPaint(benchmark::State& state) {
  EquationWindow window;
  const EqBytes bytes = NestedSystems(int(state.range(0)));
  for (auto _ : state) {
    window.eq->LoadFromBuffer(bytes.data(), bytes.size());
    ForgetFonts();
    state.SetIterationTime(window.PaintSeconds());
  }
  state.counters["items"] = double(3 * state.range(0) + 1);
  state.counters["height"] = double(window.eq->Equation()->GetHeight());
}
BENCHMARK(BM_FirstPaint)
    ->Name("ours:equation window first paint, systems deep")
    ->DenseRange(1, 12)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_LaterPaint(benchmark::State& state) {
  EquationWindow window;
  const EqBytes bytes = NestedSystems(int(state.range(0)));
  window.eq->LoadFromBuffer(bytes.data(), bytes.size());
  window.PaintSeconds();
  for (auto _ : state) state.SetIterationTime(window.PaintSeconds());
}
BENCHMARK(BM_LaterPaint)
    ->Name("ours:equation window later paint, systems deep")
    ->DenseRange(1, 12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
