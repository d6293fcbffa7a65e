#include "foundation/drawing/Selection.h"

#include <gtest/gtest.h>

#include <utility>

#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"

namespace {

HGDIOBJ CurrentPen(HDC dc) { return GetCurrentObject(dc, OBJ_PEN); }

// Whether the drawing returns early or runs to its end, the context holds
// what it held before once the scope is left; a null object selects nothing.
TEST(Selection, PutsThePreviousObjectBackOnEveryWayOut) {
  const TMemoryDC dc;
  const HGDIOBJ before = CurrentPen(dc.get());
  const TOwnedPen pen(CreatePen(PS_SOLID, 3, RGB(200, 0, 0)));
  const auto draw = [&](bool returnEarly) {
    const TSelection selected(dc.get(), pen.get());
    EXPECT_EQ(selected.Previous(), before);
    EXPECT_EQ(CurrentPen(dc.get()), pen.get());
    if (returnEarly) return;
    LineTo(dc.get(), 4, 4);
  };
  for (bool returnEarly : {true, false}) {
    draw(returnEarly);
    EXPECT_EQ(CurrentPen(dc.get()), before) << returnEarly;
  }
  {
    const TSelection none(dc.get(), 0);
    EXPECT_EQ(none.Previous(), HGDIOBJ(0));
    EXPECT_EQ(CurrentPen(dc.get()), before);
  }
  EXPECT_EQ(CurrentPen(dc.get()), before);
}

// An owned object is deleted once, by its last owner.
TEST(OwnedGdiObject, TheLastOwnerDeletesTheObject) {
  TOwnedBrush first(CreateSolidBrush(RGB(0, 0, 200)));
  const HGDIOBJ brush = first.get();
  {
    TOwnedBrush second(std::move(first));
    EXPECT_EQ(first.get(), HGDIOBJ(0));
    EXPECT_EQ(second.get(), brush);
  }
  EXPECT_EQ(GetObjectType(brush), 0u);
  TOwnedBrush replaced(CreateSolidBrush(RGB(0, 200, 0)));
  const HGDIOBJ old = replaced.get();
  replaced = TOwnedBrush(CreateSolidBrush(RGB(200, 200, 0)));
  EXPECT_EQ(GetObjectType(old), 0u);
  EXPECT_EQ(GetObjectType(replaced.get()), DWORD(OBJ_BRUSH));
}

}  // namespace
