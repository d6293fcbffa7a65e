// The main of every test program. A program runs all of its cases in one
// process, so by the time a death test runs, earlier cases may have left
// threads behind (the service threads, a mixer): the death test then starts
// the program afresh for its case instead of forking that process, whose
// copy could wait for ever on a lock another thread held.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
