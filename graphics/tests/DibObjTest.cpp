#include "DibObj.h"

#include <gtest/gtest.h>

TEST(DibObj, NewObjectIsEmpty) {
  TDib8Bits dib;
  EXPECT_EQ(dib.Handle, 0u);
  EXPECT_FALSE(dib.HasImage());
}
