// The text-room check of the object dialogs, around its limit.
#include <gtest/gtest.h>

#include "editor/dialogs/drawing/TextRoom.h"

namespace vxedit {
namespace {

TEST(TextRoomTest, AnObjectMustLeaveMoreThanHalfAnInch) {
  const struct {
    TTextArea area;
    double left, right;
    int object;
    bool leaves;
  } kCases[] = {
      {{650, 400, 96, 96}, 0, 0, 601, true},
      {{650, 400, 96, 96}, 0, 0, 602, false},
      // 6.46 inches: whole inches would have made it 6 and let it pass.
      {{650, 400, 96, 96}, 0, 0, 620, false},
      {{650, 400, 96, 96}, 36, 36, 505, true},
      {{650, 400, 96, 96}, 36, 36, 506, false},
      {{780, 400, 120, 120}, 0, 0, 719, true},
      {{780, 400, 120, 120}, 0, 0, 720, false},
      {{780, 400, 120, 120}, 9, 0, 704, true},
      {{780, 400, 120, 120}, 9, 0, 705, false},
  };
  for (const auto& c : kCases) {
    ObjectTextArea() = c.area;
    EXPECT_EQ(ObjectLeavesTextRoom(c.left, c.right, c.object), c.leaves)
        << c.area.Width << " at " << c.area.DpiX << ": " << c.object << " with " << c.left << "+" << c.right;
  }
}

TEST(TextRoomTest, TheAreaInPointsLimitsTheDistances) {
  ObjectTextArea() = {480, 300, 96, 120};
  EXPECT_DOUBLE_EQ(TextAreaWidthPoints(), 360);
  EXPECT_DOUBLE_EQ(TextAreaHeightPoints(), 180);
}

}  // namespace
}  // namespace vxedit
