// DrawTextW and DrawTextA over long texts, with and without word breaking:
// one word of a thousand, a hundred thousand and a million characters, a
// million short lines, and a million characters of mixed words and lines.
// Each case draws into a 400 x 300 rectangle of an 800 x 600 surface in
// Arial 12 and must take less than its budget of processor time; a case
// past it is reported as an error.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/dc/SurfaceDC.h"
#include "platform/text/Text.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Well past what the linear line breaking takes for a million characters,
// and far below what a breaking that rescans its line would. It is counted
// in the thread's processor time, which a loaded machine does not stretch.
constexpr double kBudgetSeconds = 2;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::string Word(std::size_t length) { return std::string(length, 'w'); }

std::string Lines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "a\n";
  return text;
}

// Words of 1 to 12 letters, a line end now and then and a long word now and
// then, a million characters in all.
std::string Mixed() {
  std::string text;
  std::uint32_t seed = 7;
  const auto next = [&seed](std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 16) % range;
  };
  while (text.size() < 1000000) {
    const std::uint32_t kind = next(100);
    text += kind == 0 ? "\r\n" : kind == 1 ? Word(5000) + " " : Word(1 + next(12)) + " ";
  }
  text.resize(1000000);
  return text;
}

struct TCase {
  const char* name;
  std::string (*make)();
};

const TCase kCases[] = {
    {"word 10^3", [] { return Word(1000); }},    {"word 10^5", [] { return Word(100000); }},
    {"word 10^6", [] { return Word(1000000); }}, {"10^6 lines", [] { return Lines(1000000); }},
    {"mixed 10^6", [] { return Mixed(); }},
};

class TTarget {
 public:
  TTarget() {
    pixels_.Resize(kWidth, kHeight);
    dc_ = CreateSurfaceDC(&pixels_, POINT{0, 0}, Region(RECT{0, 0, kWidth, kHeight}));
    font_ =
        CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, u"Arial");
    SelectObject(dc_, font_);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~TTarget() {
    DestroySurfaceDC(dc_);
    DeleteObject(font_);
  }
  TTarget(const TTarget&) = delete;
  TTarget& operator=(const TTarget&) = delete;

  HDC Dc() const { return dc_; }

 private:
  Surface pixels_;
  HDC dc_ = 0;
  HFONT font_ = 0;
};

void DrawCase(benchmark::State& state, const TCase& c, bool wide, UINT format) {
  const std::string narrow = c.make();
  const std::u16string text(narrow.begin(), narrow.end());
  TTarget target;
  for (auto _ : state) {
    RECT box{200, 150, 600, 450};
    const double start = ThreadSeconds();
    const int height = wide ? DrawTextW(target.Dc(), text.c_str(), int(text.size()), &box, format)
                            : DrawTextA(target.Dc(), narrow.c_str(), int(narrow.size()), &box, format);
    const double took = ThreadSeconds() - start;
    benchmark::DoNotOptimize(height);
    if (took > kBudgetSeconds) {
      state.SkipWithError("past the budget");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
}

const bool kRegistered = [] {
  for (const TCase& c : kCases) {
    for (const bool wide : {true, false}) {
      for (const UINT format : {UINT(0), UINT(DT_WORDBREAK)}) {
        const std::string name = std::string("ours:") + (wide ? "DrawTextW " : "DrawTextA ") + c.name +
                                 (format == DT_WORDBREAK ? " DT_WORDBREAK" : "");
        benchmark::RegisterBenchmark(name.c_str(), DrawCase, c, wide, format)->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

}  // namespace
