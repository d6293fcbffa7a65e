// The processor path's cap: names read both ways, a cap lowers the path the
// loops take (never above the machine's) and gives the one before back.
#include "platform/base/ProcessorPath.h"

#include <gtest/gtest.h>

namespace {

using ProcessorPath::TPath;

TEST(ProcessorPath, NamesReadBothWays) {
  for (TPath path : {TPath::kSse2, TPath::kSsse3, TPath::kAvx2, TPath::kAvx512})
    EXPECT_EQ(ProcessorPath::FromName(ProcessorPath::NameOf(path)), path);
  // Lookup by name is exact: other letter case, a trailing space or a near miss gives nullopt
  // instead of the closest path.
  for (const char* unknown : {"", "AVX2", "avx", "sse2 ", "sse3", "neon"})
    EXPECT_EQ(ProcessorPath::FromName(unknown), std::nullopt) << unknown;
}

TEST(ProcessorPath, EveryPathOfTheMachineIsAvailableLowestFirst) {
  const std::vector<TPath> paths = ProcessorPath::Available();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), TPath::kSse2);
  // The list's last entry has to be the machine's own path, so a loop over Available() covers what
  // this machine can run and stops there.
  EXPECT_EQ(paths.back(), ProcessorPath::Machine());
  EXPECT_LE(ProcessorPath::Current(), ProcessorPath::Machine());
}

TEST(ProcessorPath, ACapHoldsForItsLifetimeAndNeverRaisesThePath) {
  const TPath before = ProcessorPath::Current();
  for (TPath path : {TPath::kSse2, TPath::kSsse3, TPath::kAvx2, TPath::kAvx512}) {
    {
      const ProcessorPath::TScopedCap cap(path);
      // std::min takes the lower path: where the machine stops at kAvx2, a cap of kAvx512 leaves
      // kAvx2 in force.
      EXPECT_EQ(ProcessorPath::Current(), std::min(path, ProcessorPath::Machine()));
      {
        const ProcessorPath::TScopedCap inner(TPath::kSse2);
        EXPECT_EQ(ProcessorPath::Current(), TPath::kSse2);
      }
      // Ending the inner cap brings back the outer cap's path, not the uncapped one, so caps must
      // end in reverse order of their making.
      EXPECT_EQ(ProcessorPath::Current(), std::min(path, ProcessorPath::Machine()));
    }
    EXPECT_EQ(ProcessorPath::Current(), before);
  }
}

}  // namespace
