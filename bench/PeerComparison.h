// Ours against a peer on the same work, measured fairly: a comparison is
// made (its pictures, tables or states prepared) only when it runs, the
// outputs of both sides are compared before anything is timed, and then the
// repetitions of the two sides take turns in one process pinned to one
// core. Each comparison ends the output with one line:
//   vs <peer> <case>: ours <time> peer <time> ratio <median ours / median peer>
// A comparison with a peer's slow path (a format or a mode that is not the
// peer's best) is printed after the others and marked so. A comparison
// registered for every processor path runs once on each path the machine
// has (up to VX_CPU's cap), ours capped to it, the path named after the
// case: "<case> [avx2]".
#pragma once

#include <functional>
#include <string>

namespace peercompare {

struct TComparison {
  std::function<void()> Ours;  // one repetition of the work
  std::function<void()> Peer;
  // Empty when both sides' outputs agree; otherwise how they differ, and
  // nothing is timed.
  std::string Mismatch;
};

enum class TPeerPath { kBest, kSlow };

// Registers a comparison; Make builds it when it runs. Returns true, so
// that a registration can initialise a namespace-scope constant.
bool Register(std::string Peer, std::string Case, std::function<TComparison()> Make,
              TPeerPath Path = TPeerPath::kBest);
bool RegisterOnEveryProcessorPath(std::string Peer, std::string Case, std::function<TComparison()> Make,
                                  TPeerPath Path = TPeerPath::kBest);

}  // namespace peercompare
