/*
 * Tests the scoped selections in two ways: on a real memory context, asked what it holds before,
 * during and after a scope, and through recorded palette calls, whose log shows the flags and the
 * order of the calls. The last test follows brush ownership through moves by asking the system
 * whether a handle still names an object. The log is shared between cases, so each case empties it
 * first.
 */
#include "foundation/drawing/Selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/drawing/MemoryDC.h"
#include "foundation/drawing/OwnedGdiObject.h"
#include "testsupport/foundation/RecordedPaletteCalls.h"

namespace {

HGDIOBJ CurrentPen(HDC dc) { return GetCurrentObject(dc, OBJ_PEN); }

// Whether the drawing returns early or runs to its end, the context holds
// what it held before once the scope is left; a null object selects nothing.
TEST(Selection, PutsThePreviousObjectBackOnEveryWayOut) {
  const TMemoryDC dc;
  const HGDIOBJ before = CurrentPen(dc.get());
  // Declared outside draw, the pen outlives the selections made there and is not deleted while the
  // context holds it.
  const TOwnedPen pen(CreatePen(PS_SOLID, 3, RGB(200, 0, 0)));
  const auto draw = [&](bool returnEarly) {
    const TSelection selected(dc.get(), pen.get());
    EXPECT_EQ(selected.Previous(), before);
    EXPECT_EQ(CurrentPen(dc.get()), pen.get());
    // The destructor of selected runs on this path too.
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

HPALETTE OneColourPalette() {
  const LOGPALETTE logical{0x300, 1, {{200, 0, 0, 0}}};
  return CreatePalette(&logical);
}

HGDIOBJ CurrentPalette(HDC dc) { return GetCurrentObject(dc, OBJ_PAL); }

TEST(PaletteSelection, PutsThePreviousPaletteBackOnEveryWayOut) {
  const TMemoryDC dc;
  const HGDIOBJ before = CurrentPalette(dc.get());
  // Owns the palette, which goes only after the selections in draw have put the old one back.
  const TOwnedGdiObject palette(OneColourPalette());
  const auto draw = [&](bool returnEarly) {
    const TPaletteSelection selected(dc.get(), palette.get(), TRUE, TRealize::Yes);
    EXPECT_EQ(CurrentPalette(dc.get()), palette.get());
    if (returnEarly) return;
    SetPixel(dc.get(), 0, 0, PALETTEINDEX(0));
  };
  for (bool returnEarly : {true, false}) {
    draw(returnEarly);
    EXPECT_EQ(CurrentPalette(dc.get()), before) << returnEarly;
  }
  {
    const TPaletteSelection none(dc.get(), 0, TRUE, TRealize::Yes);
    EXPECT_EQ(CurrentPalette(dc.get()), before);
  }
  EXPECT_EQ(CurrentPalette(dc.get()), before);
}

using vxtest::kGiven;
using vxtest::kHeld;
using vxtest::kRefused;
using vxtest::TRecordedPaletteCalls;

struct TPaletteSelectionCase {
  const char* name;
  HPALETTE palette;
  BOOL forceBackground;
  TRealize realize;
  std::optional<BOOL> restoreBackground;  // none: the flag it was selected with
  std::vector<std::string> calls;
};

// With no restore flag the opening flag serves twice, as in the first row, where TRUE gives
// background on both selects. The last row expects a single call: a refused select returns 0, so
// neither realising nor restoring follows.
const TPaletteSelectionCase kPaletteSelectionCases[] = {
    {"background, realised",
     kGiven,
     TRUE,
     TRealize::Yes,
     std::nullopt,
     {"select given background", "realize", "select held background"}},
    {"foreground, not realised",
     kGiven,
     FALSE,
     TRealize::No,
     std::nullopt,
     {"select given foreground", "select held foreground"}},
    {"selected as asked, restored as background",
     kGiven,
     FALSE,
     TRealize::Yes,
     TRUE,
     {"select given foreground", "realize", "select held background"}},
    {"null palette", 0, TRUE, TRealize::Yes, std::nullopt, {}},
    {"palette the context refuses",
     kRefused,
     TRUE,
     TRealize::Yes,
     std::nullopt,
     {"select refused background"}},
};

// Each selection passes the caller's flags, realises only where asked, and
// puts back only what it replaced.
TEST(PaletteSelection, PassesTheCallersFlags) {
  using TRecordedSelection = TBasicPaletteSelection<TRecordedPaletteCalls>;
  for (const TPaletteSelectionCase& c : kPaletteSelectionCases) {
    TRecordedPaletteCalls::Log().clear();
    // Each branch ends the selection's scope, so the restoring call is in the log before the
    // comparison below.
    if (c.restoreBackground) {
      const TRecordedSelection selected(0, c.palette, c.forceBackground, c.realize, *c.restoreBackground);
    } else {
      const TRecordedSelection selected(0, c.palette, c.forceBackground, c.realize);
    }
    EXPECT_EQ(TRecordedPaletteCalls::Log(), c.calls) << c.name;
  }
}

// An owned object is deleted once, by its last owner.
TEST(OwnedGdiObject, TheLastOwnerDeletesTheObject) {
  TOwnedBrush first(CreateSolidBrush(RGB(0, 0, 200)));
  const HGDIOBJ brush = first.get();
  {
    TOwnedBrush second(std::move(first));
    // The move zeroed first, so only second deletes the brush at the end of this block.
    EXPECT_EQ(first.get(), HGDIOBJ(0));
    EXPECT_EQ(second.get(), brush);
  }
  // GetObjectType gives 0 for a handle that no longer names an object.
  EXPECT_EQ(GetObjectType(brush), 0u);
  TOwnedBrush replaced(CreateSolidBrush(RGB(0, 200, 0)));
  const HGDIOBJ old = replaced.get();
  // Move assignment deletes the green brush, takes the new handle and zeroes the temporary, whose
  // destructor then deletes nothing.
  replaced = TOwnedBrush(CreateSolidBrush(RGB(200, 200, 0)));
  EXPECT_EQ(GetObjectType(old), 0u);
  EXPECT_EQ(GetObjectType(replaced.get()), DWORD(OBJ_BRUSH));
}

}  // namespace
