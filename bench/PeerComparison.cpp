// The main of every benchmark program. Benchmarks named "ours:<case>" and
// "peer:<peer>:<case>" are paired after the run, and each pair ends the
// output with one line: vs <peer> <case>: ours <time> peer <time> ratio <r>.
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

void PrintComparisons(const std::map<std::string, double>& times) {
  for (const auto& [name, peerTime] : times) {
    if (name.rfind("peer:", 0) != 0) continue;
    const std::size_t colon = name.find(':', 5);
    if (colon == std::string::npos) continue;
    const std::string peer = name.substr(5, colon - 5);
    const std::string label = name.substr(colon + 1);
    auto ours = times.find("ours:" + label);
    if (ours == times.end() || peerTime <= 0) continue;
    std::printf("vs %s %s: ours %s peer %s ratio %.3g\n", peer.c_str(), label.c_str(),
                Format(ours->second).c_str(), Format(peerTime).c_str(), ours->second / peerTime);
  }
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
