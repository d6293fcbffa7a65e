// The main of every benchmark program. Benchmarks named "ours:<case>" and
// "peer:<peer>:<case>" are paired after the run, and each pair ends the
// output with one line: vs <peer> <case>: ours <time> peer <time> ratio <r>.
// A benchmark named "limit:<what>:<case>" (a memcpy of the same bytes) gives
// the line: limit <what> <case>: ours <time> limit <time> share <limit/ours>.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Without colour, so that the comparison lines that follow the table start
// clean for whoever reads them.
class CollectingReporter : public benchmark::ConsoleReporter {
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
  const std::map<std::string, double>& Times() const { return times_; }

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

// Every "<kind>:<who>:<case>" benchmark with its "ours:<case>" partner.
template <typename Print>
void ForEachPair(const std::map<std::string, double>& times, const std::string& kind, Print&& print) {
  for (const auto& [name, otherTime] : times) {
    if (name.rfind(kind + ":", 0) != 0) continue;
    const std::size_t colon = name.find(':', kind.size() + 1);
    if (colon == std::string::npos) continue;
    const std::string who = name.substr(kind.size() + 1, colon - kind.size() - 1);
    const std::string label = name.substr(colon + 1);
    auto ours = times.find("ours:" + label);
    if (ours == times.end() || otherTime <= 0 || ours->second <= 0) continue;
    print(who, label, ours->second, otherTime);
  }
}

void PrintComparisons(const std::map<std::string, double>& times) {
  ForEachPair(times, "peer", [](const std::string& peer, const std::string& label, double ours, double other) {
    std::printf("vs %s %s: ours %s peer %s ratio %.3g\n", peer.c_str(), label.c_str(), Format(ours).c_str(),
                Format(other).c_str(), ours / other);
  });
  ForEachPair(times, "limit", [](const std::string& what, const std::string& label, double ours, double other) {
    std::printf("limit %s %s: ours %s limit %s share %.3g\n", what.c_str(), label.c_str(), Format(ours).c_str(),
                Format(other).c_str(), other / ours);
  });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintComparisons(reporter.Times());
  benchmark::Shutdown();
  return 0;
}
