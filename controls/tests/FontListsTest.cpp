// The font lists: the faces of the screen once each, the font-type filter,
// and the kind of the selected face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "controls/fonts/AdvFontComboBox.h"
#include "controls/fonts/AdvFontList.h"
#include "platform/headless/Headless.h"
#include "platform/text/Text.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Both controls share one form, and ShowForm comes last in SetUp, so they are already placed when
// it is shown. The two pointers are plain; the tests never delete them.
class FontListsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    list = Place<TAdvFontList>(form.get(), 4, 4, 180, 120);
    combo = Place<TAdvFontComboBox>(form.get(), 190, 4, 100, 20);
    ShowForm();
  }
  // Counts exact matches instead of looking for the first, so a face listed twice gives 2 and
  // fails the check for 1.
  static int Occurrences(TStrings* items, const std::string& face) {
    int count = 0;
    for (int i = 0; i < items->Count(); ++i) count += items->Strings(i) == face ? 1 : 0;
    return count;
  }

  TAdvFontList* list = nullptr;
  TAdvFontComboBox* combo = nullptr;
};

TEST_F(FontListsTest, EveryFaceIsListedOnce) {
  for (TStrings* items : {list->Items(), combo->Items()}) {
    EXPECT_EQ(Occurrences(items, "Symbol"), 1) << "reported under both character sets";
    EXPECT_EQ(Occurrences(items, "Arial"), 1);
    EXPECT_EQ(Occurrences(items, "VX Test Fixed"), 0) << "the test face is for the tests alone";
  }
}

TEST_F(FontListsTest, TheFilterRefillsTheList) {
  // Arial and Symbol together tell the filters apart: ftSymbol keeps Symbol and drops Arial, while
  // ftTrueType, ftScalable and ftAll keep both. Three filters match no face at all, and Empty then
  // demands a count of 0.
  const struct {
    TFontTypes Type;
    bool HasArial;
    bool HasSymbol;
    bool Empty;
  } kCases[] = {
      {ftSymbol, false, true, false},     {ftTrueType, true, true, false},
      {ftScalable, true, true, false},    {ftDeviceType, false, false, true},
      {ftRasterType, false, false, true}, {ftOtherType, false, false, true},
      {ftAll, true, true, false},
  };
  for (const auto& c : kCases) {
    list->SetFontType(c.Type);
    combo->SetFontType(c.Type);
    for (TStrings* items : {list->Items(), combo->Items()}) {
      EXPECT_EQ(Occurrences(items, "Arial") == 1, c.HasArial) << c.Type;
      EXPECT_EQ(Occurrences(items, "Symbol") == 1, c.HasSymbol) << c.Type;
      EXPECT_EQ(items->Count() == 0, c.Empty) << c.Type;
    }
  }
  // The loop ended on ftAll, so this also shows that a narrower filter removes the faces already
  // listed. The count is asserted because the next lines read items 0 and 1.
  list->SetFontType(ftSymbol);
  ASSERT_EQ(list->Items()->Count(), 2);
  EXPECT_EQ(list->Items()->Strings(0), "Symbol");
  EXPECT_EQ(list->Items()->Strings(1), "Wingdings");
}

TEST_F(FontListsTest, TheSelectedFaceTellsItsKind) {
  // Has to come before the loop, which selects item 0 in each round.
  EXPECT_EQ(list->GetSelectedFontType(), 0u) << "nothing selected";
  // Combined flags give one kind: TRUETYPE_FONTTYPE is 4 and DEVICE_FONTTYPE is 2, so 6 is
  // reported and 4 is expected.
  const struct {
    DWORD Reported;
    DWORD Expected;
  } kCases[] = {{TRUETYPE_FONTTYPE, 4},
                {DEVICE_FONTTYPE, 2},
                {RASTER_FONTTYPE, 1},
                {0, 0},
                {TRUETYPE_FONTTYPE | DEVICE_FONTTYPE, 4}};
  for (const auto& c : kCases) {
    list->Items()->Clear();
    // The list gets no font data here, only the glyph as the object of its item, so the kind has
    // to be found from that handle. Even a reported 0 needs a glyph of its own.
    const HBITMAP glyph = list->Glyphs().ForType(c.Reported);
    ASSERT_NE(glyph, HBITMAP(0));
    list->Items()->AddObject("Face", reinterpret_cast<void*>(std::uintptr_t(glyph)));
    list->SetItemIndex(0);
    EXPECT_EQ(list->GetSelectedFontType(), c.Expected) << c.Reported;
  }
}

}  // namespace
