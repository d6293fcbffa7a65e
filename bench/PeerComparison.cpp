// The main of every benchmark program: the registered benchmarks, then the
// comparisons with peers (bench/PeerComparison.h). A benchmark named
// "limit:<what>:<case>" (a memcpy of the same bytes) pairs with ours of the
// same case and gives the line:
//   limit <what> <case>: ours <time> limit <time> share <limit/ours>.
// Benchmarks named "ours:<case>" and "peer:<peer>:<case>" still pair as
// they did, their line marked as timed one after the other.
#include "bench/PeerComparison.h"

#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/base/ProcessorPath.h"

namespace peercompare {
namespace {

struct TRegistered {
  std::string Peer;
  std::string Case;
  std::function<TComparison()> Make;
  TPeerPath Path;
  // Ours capped to this processor path while the comparison is made and
  // timed; none: the machine's path under VX_CPU.
  std::optional<ProcessorPath::TPath> Cap;
};

std::vector<TRegistered>& Registry() {
  static std::vector<TRegistered> registry;
  return registry;
}

// Without colour, so that the comparison lines that follow the table start
// clean for whoever reads them.
class CollectingReporter final : public benchmark::ConsoleReporter {
 public:
  CollectingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.benchmark_name()] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }
  }
  std::map<std::string, double>& Times() { return times_; }

 private:
  std::map<std::string, double> times_;
};

std::string Format(double nanoseconds) {
  char text[32];
  if (nanoseconds >= 1e6) {
    std::snprintf(text, sizeof text, "%.3f ms", nanoseconds / 1e6);
  } else if (nanoseconds >= 1e3) {
    std::snprintf(text, sizeof text, "%.3f us", nanoseconds / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.1f ns", nanoseconds);
  }
  return text;
}

using TClock = std::chrono::steady_clock;

// Nanoseconds a repetition of Work takes, over Count repetitions.
double TimeOf(const std::function<void()>& Work, int Count) {
  const TClock::time_point start = TClock::now();
  for (int i = 0; i < Count; ++i) Work();
  return std::chrono::duration<double, std::nano>(TClock::now() - start).count() / Count;
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const std::size_t middle = samples.size() / 2;
  return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// A sample lasts about this long, and a comparison about this many samples
// of each side, within the bounds below.
constexpr double kSampleNs = 2e6;
constexpr double kComparisonNs = 1.5e9;
constexpr int kFewestSamples = 7;
constexpr int kMostSamples = 301;
constexpr std::chrono::milliseconds kWarmUp{100};

// A peer built for AVX may return with the upper halves of the vector
// registers in use (no vzeroupper); the SSE loops of ours capped to SSE2
// that run next would then wait on them, which no processor without AVX
// does. Cleared between the samples, outside the timing.
__attribute__((target("avx"))) void ClearUpperHalvesWithAvx() { __builtin_ia32_vzeroupper(); }
void ClearUpperHalves() {
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) ClearUpperHalvesWithAvx();
}

struct TMedians {
  double Ours;
  double Peer;
};

// Repetitions of a side whose repetition takes Once nanoseconds in a sample.
int CountFor(double Once) { return std::max(1, int(kSampleNs / std::max(Once, 1.0))); }

// Samples of both sides in turn, the side that goes first alternating.
TMedians Measure(const TComparison& comparison) {
  int oursCount = CountFor(TimeOf(comparison.Ours, 1));
  int peerCount = CountFor(TimeOf(comparison.Peer, 1));
  // The first comparison of a process ran slower than the same one run
  // later (the processor's clock, caches and fresh pages still settling):
  // both sides take turns untimed first. A side's first repetition may
  // build what it keeps (colours looked up once, a table): its samples are
  // sized by the last untimed turn, or they would be a few repetitions
  // each, every one starting on caches the other side left.
  double oursOnce = 0, peerOnce = 0;
  for (const TClock::time_point start = TClock::now(); TClock::now() - start < kWarmUp;) {
    oursOnce = TimeOf(comparison.Ours, oursCount);
    ClearUpperHalves();
    peerOnce = TimeOf(comparison.Peer, peerCount);
    ClearUpperHalves();
  }
  oursCount = CountFor(oursOnce);
  peerCount = CountFor(peerOnce);
  const double round = oursOnce * oursCount + peerOnce * peerCount;
  const int rounds = std::clamp(int(kComparisonNs / std::max(round, 1.0)), kFewestSamples, kMostSamples);
  std::vector<double> ours, peer;
  for (int r = 0; r < rounds; ++r) {
    if (r % 2 == 0) ours.push_back(TimeOf(comparison.Ours, oursCount));
    ClearUpperHalves();
    peer.push_back(TimeOf(comparison.Peer, peerCount));
    ClearUpperHalves();
    if (r % 2 == 1) ours.push_back(TimeOf(comparison.Ours, oursCount));
  }
  return {Median(ours), Median(peer)};
}

// Timings on one core: the scheduler moving the process between the turns
// of the two sides would weigh on one side only.
void PinToOneCore() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) == 1) return;
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  sched_setaffinity(0, sizeof one, &one);
}

// The benchmark filter's choice among comparisons, by "ours:<case>" or
// "vs <peer> <case>"; a filter that starts with '-' leaves out what it
// matches.
bool Selected(const TRegistered& entry) {
  std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "all") return true;
  const bool negative = filter[0] == '-';
  if (negative) filter.erase(0, 1);
  const std::regex pattern(filter);
  const bool matches = std::regex_search("ours:" + entry.Case, pattern) ||
                       std::regex_search("vs " + entry.Peer + " " + entry.Case, pattern);
  return matches != negative;
}

// Runs the selected comparisons, best paths first; ours' median of each
// joins the times as "ours:<case>".
void RunComparisons(std::map<std::string, double>& times) {
  std::vector<const TRegistered*> selected;
  for (const TRegistered& entry : Registry())
    if (Selected(entry)) selected.push_back(&entry);
  std::stable_partition(selected.begin(), selected.end(),
                        [](const TRegistered* entry) { return entry->Path == TPeerPath::kBest; });
  if (!selected.empty()) PinToOneCore();
  for (const TRegistered* entry : selected) {
    const char* mark = entry->Path == TPeerPath::kSlow ? " (the peer's slow path)" : "";
    std::optional<ProcessorPath::TScopedCap> cap;
    if (entry->Cap) cap.emplace(*entry->Cap);
    const TComparison comparison = entry->Make();
    if (!comparison.Mismatch.empty()) {
      std::printf("vs %s %s%s: not timed, the outputs differ: %s\n", entry->Peer.c_str(), entry->Case.c_str(),
                  mark, comparison.Mismatch.c_str());
      continue;
    }
    const TMedians medians = Measure(comparison);
    times["ours:" + entry->Case] = medians.Ours;
    std::printf("vs %s %s%s: ours %s peer %s ratio %.3g\n", entry->Peer.c_str(), entry->Case.c_str(), mark,
                Format(medians.Ours).c_str(), Format(medians.Peer).c_str(), medians.Ours / medians.Peer);
    std::fflush(stdout);
  }
}

// Every "<kind>:<who>:<case>" benchmark with ours of the same case, or of
// the case on each processor path ("<case> [<path>]").
template <typename Print>
void ForEachPair(const std::map<std::string, double>& times, const std::string& kind, Print&& print) {
  for (const auto& [name, otherTime] : times) {
    if (name.rfind(kind + ":", 0) != 0) continue;
    const std::size_t colon = name.find(':', kind.size() + 1);
    if (colon == std::string::npos) continue;
    const std::string who = name.substr(kind.size() + 1, colon - kind.size() - 1);
    const std::string label = name.substr(colon + 1);
    for (const auto& [oursName, oursTime] : times) {
      if (oursName.rfind("ours:" + label, 0) != 0) continue;
      const std::string oursLabel = oursName.substr(5);
      const bool onPath = oursLabel.size() > label.size() && oursLabel.compare(label.size(), 2, " [") == 0;
      if ((oursLabel == label || onPath) && otherTime > 0 && oursTime > 0)
        print(who, oursLabel, oursTime, otherTime);
    }
  }
}

// Limits; and pairs of plain "ours:<case>" and "peer:<peer>:<case>"
// benchmarks, which were timed one after the other and are marked so.
void PrintPairs(const std::map<std::string, double>& times) {
  ForEachPair(
      times, "peer", [](const std::string& peer, const std::string& label, double ours, double other) {
        std::printf("vs %s %s (timed one after the other): ours %s peer %s ratio %.3g\n", peer.c_str(),
                    label.c_str(), Format(ours).c_str(), Format(other).c_str(), ours / other);
      });
  ForEachPair(times, "limit",
              [](const std::string& what, const std::string& label, double ours, double limit) {
                std::printf("limit %s %s: ours %s limit %s share %.3g\n", what.c_str(), label.c_str(),
                            Format(ours).c_str(), Format(limit).c_str(), limit / ours);
              });
}

}  // namespace

bool Register(std::string Peer, std::string Case, std::function<TComparison()> Make, TPeerPath Path) {
  Registry().push_back({std::move(Peer), std::move(Case), std::move(Make), Path, std::nullopt});
  return true;
}

bool RegisterOnEveryProcessorPath(std::string Peer, std::string Case, std::function<TComparison()> Make,
                                  TPeerPath Path) {
  for (const ProcessorPath::TPath path : ProcessorPath::Available())
    if (path <= ProcessorPath::Current())
      Registry().push_back({Peer, Case + " [" + ProcessorPath::NameOf(path) + "]", Make, Path, path});
  return true;
}

}  // namespace peercompare

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  peercompare::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  peercompare::RunComparisons(reporter.Times());
  peercompare::PrintPairs(reporter.Times());
  benchmark::Shutdown();
  return 0;
}
