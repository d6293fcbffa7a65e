// The font selector on a headless form: records loaded into its controls
// and read back, typing and clicking in the controls, and the layouts of
// its options.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/vcl/controls/text/Edit.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/fontdlg/FontSelector.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace font_selector {

// Starts from the default record and replaces the face and height. A name too long for the field
// is cut to LF_FACESIZE - 1 characters, and the zeroed last byte still ends it.
TExLogFont Record(const char* face, LONG height) {
  TExLogFont rec = DefaultExLogFont();
  std::memset(rec.LogFont.lfFaceName, 0, LF_FACESIZE);
  std::strncpy(rec.LogFont.lfFaceName, face, LF_FACESIZE - 1);
  rec.LogFont.lfHeight = height;
  return rec;
}

// Reads the face from the record, which can differ from what the face edit shows.
std::string Face(const TFontSelector& selector) { return selector.ExLogFont().LogFont.lfFaceName; }

// Puts one selector on a shown form and counts its OnChanged calls, so tests can check both what
// the record holds and how often a change was reported.
class FontSelectorTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    form->SetBounds(0, 0, 400, 300);
    // The size of 10 by 10 has no effect, as the selector keeps the size its options call for.
    selector = Place<TFontSelector>(form.get(), 0, 0, 10, 10);
    selector->OnChanged = [this](TPersistent*) { ++changes; };
    ShowForm();
  }
  // Replaces the edit's text by typing.
  void TypeInto(TCustomEdit* edit, const std::string& keys) {
    // Moving the focus here also takes it from the edit that had it, which makes a typed size take
    // effect.
    edit->SetFocus();
    edit->SelectAll();
    Type(keys);
  }
  void Toggle(TCheckBox256* box) {
    // Flips the box from code and then handles the messages, so the record is up to date when this
    // returns.
    box->SetChecked(!box->Checked());
    Pump();
  }

  TFontSelector* selector = nullptr;
  int changes = 0;
};

TEST_F(FontSelectorTest, HeightsLoadAsWholePointSizes) {
  // Points are the height without its sign times 72 / 96, rounded, and the loaded height is worked
  // out again from them: 13 gives 9.75, so 10 points, and 10 * 96 / 72 = 13.33 gives -13 again.
  // The last rows are the extremes of LONG; the lowest has no positive counterpart, so it cannot
  // simply be negated. It is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit
  // long.
  const struct {
    LONG height, points, loaded;
  } kCases[] = {{-13, 10, -13},
                {-16, 12, -16},
                {-11, 8, -11},
                {-27, 20, -27},
                // A positive height is the cell height; its size is as large.
                {16, 12, -16},
                // A caller's record is held to the largest size offered.
                {-171, 128, -171},
                {-100000, 128, -171},
                {-2147483647 - 1, 128, -171},
                {2147483647, 128, -171}};
  for (const auto& c : kCases) {
    selector->SetExLogFont(Record("Arial", c.height));
    EXPECT_EQ(selector->FontSize(), c.points) << c.height;
    EXPECT_EQ(selector->ExLogFont().LogFont.lfHeight, c.loaded) << c.height;
    EXPECT_EQ(LONG(selector->SizeEdit()->GetValue()), c.points) << c.height;
  }
}

TEST_F(FontSelectorTest, TheSizeListShowsOnlyTheExactSize) {
  // 8 * 72 / 96 is 6 and 9 * 72 / 96 is 6.75, rounded to 7. Neither is in the list, but both are
  // the first digit of a listed size, which a search by prefix would select.
  const struct {
    LONG height;
    std::string listed;
  } kCases[] = {{-13, "10"}, {-96, "72"}, {-8, ""} /* 6 pt, not 64 */, {-9, ""} /* 7 pt, not 72 */};
  for (const auto& c : kCases) {
    selector->SetExLogFont(Record("Arial", c.height));
    const int index = selector->SizeList()->ItemIndex();
    // No selection is index -1, which is turned into empty text instead of being looked up.
    EXPECT_EQ(index >= 0 ? selector->SizeList()->Items()->Strings(index) : "", c.listed) << c.height;
  }
}

TEST_F(FontSelectorTest, LoadingShowsTheRecordWithoutChangingIt) {
  // The lower-case name shows that the list is searched without regard to case, while the edit and
  // the record keep the spelling they were given.
  TExLogFont rec = Record("courier new", -16);
  rec.LogFont.lfWeight = 700;
  rec.LogFont.lfItalic = 1;
  rec.LogFont.lfUnderline = 5;
  rec.LogFont.lfStrikeOut = 2;
  // The position boxes themselves write only 1, -1 or 0, so a 3 survives just if ticking the box
  // during loading does not write back to the record.
  rec.VertPos = 3;
  rec.ShadowOffset = 4;
  rec.Scale = 150;
  rec.HotLink = 1;
  rec.Color = 0x0000FF;
  rec.UnderlineColor = 0x00FF00;
  // Counting starts afresh, so that the single change expected at the end belongs to this load.
  changes = 0;
  selector->SetExLogFont(rec);

  EXPECT_EQ(selector->FaceEdit()->Text(), "courier new");
  const int face = selector->FontList()->ItemIndex();
  ASSERT_GE(face, 0);
  EXPECT_EQ(selector->FontList()->Items()->Strings(face), "Courier New");
  // The list is scrolled until the selected face is its top row.
  EXPECT_EQ(selector->FontList()->TopIndex(), face);
  EXPECT_EQ(selector->StyleEdit()->Text(), "Bold Italic");
  // The style rows are regular, bold, italic and bold italic, so both attributes together give row
  // 3.
  EXPECT_EQ(selector->StyleList()->ItemIndex(), 3);
  EXPECT_EQ(selector->UnderlineStyle()->ItemIndex(), 5);
  EXPECT_FALSE(selector->StrikeOut()->Checked());
  EXPECT_TRUE(selector->DoubleStrikeOut()->Checked());
  EXPECT_TRUE(selector->Superscript()->Checked());
  EXPECT_FALSE(selector->Subscript()->Checked());
  EXPECT_TRUE(selector->Shadow()->Checked());
  EXPECT_EQ(selector->ShadowOffset()->GetValue(), 4);
  EXPECT_EQ(selector->Scale()->GetValue(), 150);
  EXPECT_TRUE(selector->HotLink()->Checked());
  EXPECT_EQ(selector->FontColor()->SelColor(), 0x0000FFu);
  // The three colour controls are enabled because the record has an underline, a strike-out and a
  // shadow offset other than zero.
  EXPECT_TRUE(selector->UnderlineColor()->Enabled());
  EXPECT_TRUE(selector->StrikeColor()->Enabled());
  EXPECT_TRUE(selector->ShadowColor()->Enabled());

  // The controls' own events left the record as it came.
  const TExLogFont& loaded = selector->ExLogFont();
  EXPECT_EQ(loaded.VertPos, 3);
  EXPECT_EQ(loaded.LogFont.lfStrikeOut, 2);
  EXPECT_EQ(loaded.ShadowOffset, 4);
  EXPECT_EQ(loaded.Scale, 150);
  EXPECT_EQ(loaded.LogFont.lfUnderline, 5);
  EXPECT_EQ(Face(*selector), "courier new");
  // Many controls are updated by one load, yet the host hears of it once.
  EXPECT_EQ(changes, 1);
}

TEST_F(FontSelectorTest, TypedPrefixSelectsTheFirstFaceBeginningWithIt) {
  TEdit256* edit = selector->FaceEdit();
  TypeInto(edit, "TIM");
  // The typed letters arrive in lower case and stay as typed: the edit is not completed to the
  // face found.
  EXPECT_EQ(edit->Text(), "tim");
  EXPECT_EQ(Face(*selector), "Times New Roman");
  TypeInto(edit, "CO");
  // Both Courier and Courier New begin with these letters, and the earlier one in the list is
  // taken.
  EXPECT_EQ(Face(*selector), "Courier");
  // A prefix no face has changes nothing.
  const int changesBefore = changes;
  TypeInto(edit, "QZ");
  EXPECT_EQ(Face(*selector), "Courier");
  // The list keeps the last match selected, so it still agrees with the record.
  EXPECT_EQ(selector->FontList()->Items()->Strings(selector->FontList()->ItemIndex()), "Courier");
  EXPECT_EQ(changes, changesBefore);
}

TEST_F(FontSelectorTest, ArrowKeysInTheEditsMoveTheirLists) {
  // A known start: 13 pixels are 10 points, which the last step below relies on.
  selector->SetExLogFont(Record("Arial", -13));
  TAdvFontList* faces = selector->FontList();
  const int arial = faces->ItemIndex();
  selector->FaceEdit()->SetFocus();
  Press(VK_DOWN);
  EXPECT_EQ(faces->ItemIndex(), arial + 1);
  EXPECT_EQ(Face(*selector), faces->Items()->Strings(arial + 1));
  EXPECT_EQ(selector->FaceEdit()->Text(), faces->Items()->Strings(arial + 1));
  // The arrow key moves the list's selection while the focus stays in the edit, so typing can go
  // on.
  EXPECT_TRUE(selector->FaceEdit()->Focused());

  selector->StyleEdit()->SetFocus();
  Press(VK_DOWN);
  EXPECT_EQ(selector->StyleEdit()->Text(), "Bold");
  EXPECT_EQ(selector->ExLogFont().LogFont.lfWeight, 700);

  selector->SizeEdit()->SetFocus();
  Press(VK_UP);
  // Up goes to the previous row, and the sizes ascend, so 10 becomes 9.
  EXPECT_EQ(selector->FontSize(), 9);
}

TEST_F(FontSelectorTest, ATypedSizeTakesEffectWhenTheEditLosesTheFocus) {
  TypeInto(selector->SizeEdit(), "20");
  // While the user types, the list already follows but the record keeps its 10 points.
  EXPECT_EQ(selector->FontSize(), 10);
  EXPECT_EQ(selector->ExLogFont().LogFont.lfHeight, -13);
  EXPECT_EQ(selector->SizeList()->Items()->Strings(selector->SizeList()->ItemIndex()), "20");
  TypeInto(selector->SizeEdit(), "17");
  // 17 is not a listed size, so the selection made for 20 is cleared.
  EXPECT_EQ(selector->SizeList()->ItemIndex(), -1);
  // Leaving the edit is what commits the size: 17 * 96 / 72 = 22.67, stored as -23.
  selector->FaceEdit()->SetFocus();
  Pump();
  EXPECT_EQ(selector->FontSize(), 17);
  EXPECT_EQ(selector->ExLogFont().LogFont.lfHeight, -23);
}

TEST_F(FontSelectorTest, SizeListClickSetsTheSize) {
  TAdvListBox* sizes = selector->SizeList();
  // Clicks two pixels below the top edge of the fifth row, using the list's own coordinates.
  ClickAt(sizes, {10, sizes->ItemRect(4).top + 2});  // "12"
  EXPECT_EQ(selector->FontSize(), 12);
  EXPECT_EQ(selector->ExLogFont().LogFont.lfHeight, -16);
  EXPECT_EQ(selector->SizeEdit()->GetCleanText(), "12");
}

TEST_F(FontSelectorTest, StyleListClickSetsWeightAndItalic) {
  // After the first row each case changes one attribute from the one before: bold on, italic off,
  // bold off. A click that disturbed the other attribute would therefore show.
  const struct {
    int index;
    LONG weight;
    BYTE italic;
  } kCases[] = {{2, 400, 1}, {3, 700, 1}, {1, 700, 0}, {0, 400, 0}};
  TAdvListBox* styles = selector->StyleList();
  for (const auto& c : kCases) {
    ClickAt(styles, {10, styles->ItemRect(c.index).top + 2});
    EXPECT_EQ(selector->ExLogFont().LogFont.lfWeight, c.weight) << c.index;
    EXPECT_EQ(selector->ExLogFont().LogFont.lfItalic, c.italic) << c.index;
    EXPECT_EQ(selector->StyleEdit()->Text(), styles->Items()->Strings(c.index));
  }
}

TEST_F(FontSelectorTest, StrikeAndPositionBoxesExcludeEachOther) {
  Toggle(selector->StrikeOut());
  EXPECT_EQ(selector->ExLogFont().LogFont.lfStrikeOut, 1);
  EXPECT_TRUE(selector->StrikeColor()->Enabled());
  // Both boxes share the one strike-out field, so ticking this one has to clear the other.
  Toggle(selector->DoubleStrikeOut());
  EXPECT_FALSE(selector->StrikeOut()->Checked());
  EXPECT_EQ(selector->ExLogFont().LogFont.lfStrikeOut, 2);
  Toggle(selector->DoubleStrikeOut());
  // Clearing the double strike-out gives none at all; the earlier single one does not come back.
  EXPECT_EQ(selector->ExLogFont().LogFont.lfStrikeOut, 0);
  EXPECT_FALSE(selector->StrikeColor()->Enabled());

  Toggle(selector->Superscript());
  EXPECT_EQ(selector->ExLogFont().VertPos, 1);
  Toggle(selector->Subscript());
  EXPECT_FALSE(selector->Superscript()->Checked());
  // Superscript and subscript share a signed field: 1 above the line, -1 below, 0 for neither.
  EXPECT_EQ(selector->ExLogFont().VertPos, -1);
  Toggle(selector->Subscript());
  EXPECT_EQ(selector->ExLogFont().VertPos, 0);
}

TEST_F(FontSelectorTest, ShadowTakesTheOffsetOrOne) {
  // An offset of 0 in the record means no shadow, so switching the shadow on with 0 or an empty
  // spin has to supply 1. An offset already entered is kept.
  const struct {
    std::string spin;
    LONG offset;
  } kCases[] = {{"0", 1}, {"3", 3}, {"", 1}};
  for (const auto& c : kCases) {
    selector->ShadowOffset()->SetText(c.spin);
    Toggle(selector->Shadow());
    EXPECT_EQ(selector->ExLogFont().ShadowOffset, c.offset) << c.spin;
    // The spin is brought into line with the offset used, so 0 or empty text turns into 1 there as
    // well.
    EXPECT_EQ(LONG(selector->ShadowOffset()->GetValue()), c.offset) << c.spin;
    EXPECT_TRUE(selector->ShadowOffset()->Enabled());
    // Switching off clears the record's offset and leaves the box unticked for the next case.
    Toggle(selector->Shadow());
    EXPECT_EQ(selector->ExLogFont().ShadowOffset, 0);
    EXPECT_FALSE(selector->ShadowOffset()->Enabled());
  }
}

TEST_F(FontSelectorTest, SpinsUnderlineAndHotLinkReachTheRecord) {
  TypeInto(selector->Scale(), "150");
  // Unlike a typed size, a typed scale reaches the record without the edit losing the focus.
  EXPECT_EQ(selector->ExLogFont().Scale, 150);
  // The shadow goes on first because its offset edit is disabled without it.
  Toggle(selector->Shadow());
  TypeInto(selector->ShadowOffset(), "4");
  EXPECT_EQ(selector->ExLogFont().ShadowOffset, 4);

  TAdvComboBox* underline = selector->UnderlineStyle();
  underline->SetItemIndex(7);
  // Selecting from code is followed by a direct call of the handler, standing in for the user's
  // choice.
  underline->OnClick(underline);
  EXPECT_EQ(selector->ExLogFont().LogFont.lfUnderline, 7);
  EXPECT_TRUE(selector->UnderlineColor()->Enabled());
  underline->SetItemIndex(0);
  underline->OnClick(underline);
  EXPECT_FALSE(selector->UnderlineColor()->Enabled());

  const int changesBefore = changes;
  Toggle(selector->HotLink());
  EXPECT_EQ(selector->ExLogFont().HotLink, 1);
  // The hot link is stored in the record but does not raise OnChanged.
  EXPECT_EQ(changes, changesBefore);
}

TEST_F(FontSelectorTest, OptionsChooseTheControlsAndTheHeight) {
  // The lists alone need 130 pixels, a colour or underline row makes it 180, and the effects make
  // it 274. Shadow, scale and hot link belong to the effects: without foEffects they stay hidden
  // and add no height, as the fifth case shows.
  const struct {
    TFontSelectorOptions options;
    int height;
    bool color, underline, effects, shadow, scale, hotLink;
  } kCases[] = {
      {kDefaultFontSelectorOptions, 274, true, true, true, true, true, false},
      {TFontSelectorOptions{foColor}, 180, true, false, false, false, false, false},
      {TFontSelectorOptions{foUnderline}, 180, false, true, false, false, false, false},
      {TFontSelectorOptions{}, 130, false, false, false, false, false, false},
      {TFontSelectorOptions{foShadow, foScale, foHotLink}, 130, false, false, false, false, false, false},
      {TFontSelectorOptions{foEffects, foHotLink}, 274, false, false, true, false, false, true},
  };
  for (const auto& c : kCases) {
    // Adds the option bits to each failure message, since the checks below do not name their case.
    SCOPED_TRACE(c.options.Bits());
    selector->SetOptions(c.options);
    EXPECT_EQ(selector->LayoutHeight(), c.height);
    EXPECT_EQ(selector->Height(), c.height);
    EXPECT_EQ(selector->Width(), TFontSelector::kWidth);
    EXPECT_TRUE(selector->FontList()->Visible());
    EXPECT_TRUE(selector->SizeList()->Visible());
    EXPECT_EQ(selector->FontColor()->Visible(), c.color);
    EXPECT_EQ(selector->UnderlineStyle()->Visible(), c.underline);
    EXPECT_EQ(selector->UnderlineColor()->Visible(), c.underline);
    EXPECT_EQ(selector->StrikeOut()->Visible(), c.effects);
    EXPECT_EQ(selector->Subscript()->Visible(), c.effects);
    EXPECT_EQ(selector->StrikeColor()->Visible(), c.effects);
    EXPECT_EQ(selector->Shadow()->Visible(), c.shadow);
    EXPECT_EQ(selector->ShadowOffset()->Visible(), c.shadow);
    EXPECT_EQ(selector->Scale()->Visible(), c.scale);
    EXPECT_EQ(selector->HotLink()->Visible(), c.hotLink);
  }
  // The selector accepts a new position but not a new size; 274 is the height of the last case,
  // which includes the effects.
  selector->SetBounds(5, 6, 100, 100);
  EXPECT_EQ(selector->Width(), TFontSelector::kWidth);
  EXPECT_EQ(selector->Height(), 274);
}

TEST_F(FontSelectorTest, DescriptionFollowsTheSelectedFace) {
  // With no face selected there is nothing to describe, so the text is empty rather than the one
  // for an unknown type.
  selector->FontList()->SetItemIndex(-1);
  EXPECT_EQ(selector->GetDescription(), "");
  selector->SetExLogFont(Record("Arial", -13));
  EXPECT_EQ(selector->GetDescription(), "This is a scalable font. It can be used on screen and printer.");
}

// A host's record of a huge height, scale and shadow offset: the preview
// draws the largest size and shadow the panel offers.
TEST_F(FontSelectorTest, AHugeRecordIsPreviewedAtTheLargestSizes) {
  constexpr LONG kMost = TFontSelector::kMaxShadowOffset;
  // Values beyond a limit are cut to it with their sign kept, so -40000 becomes the negative of
  // kMaxScale. Values within the limits, including 0 and negative ones, load unchanged.
  const struct {
    LONG scale, loaded, shadow, shadowLoaded;
  } kCases[] = {
      {100, 100, 4, 4},
      {0, 0, 0, 0},
      {300, 300, -3, -3},
      {32767, TFontSelector::kMaxScale, 2147483647, kMost},
      {-40000, -TFontSelector::kMaxScale, -2147483647 - 1, -kMost},
      {100, 100, 6, kMost},
  };
  auto box = Place<TPaintBox>(form.get(), 0, 200, 380, 100);
  selector->SetPreviewWin(box);
  for (const auto& c : kCases) {
    // The lowest LONG as height makes each case draw at the largest size, together with its scale
    // and shadow.
    TExLogFont rec = Record("Arial", -2147483647 - 1);
    rec.Scale = c.scale;
    rec.ShadowOffset = c.shadow;
    selector->SetExLogFont(rec);
    // Loading alone might not draw, so a repaint is requested and its messages handled before the
    // checks.
    box->Invalidate();
    Pump();
    EXPECT_EQ(selector->ExLogFont().LogFont.lfHeight, FontHeightOfPoints(TFontSelector::kMaxPoints))
        << c.scale;
    EXPECT_EQ(selector->ExLogFont().Scale, c.loaded) << c.scale;
    EXPECT_EQ(selector->ExLogFont().ShadowOffset, c.shadowLoaded) << c.shadow;
  }
}

TEST_F(FontSelectorTest, DisplayTextIsCutAndThePreviewBoxCanGo) {
  // 300 characters are more than kMaxDisplayText, so the text must come back at exactly that
  // length.
  selector->SetDisplayText(std::string(300, 'x'));
  EXPECT_EQ(selector->DisplayText().size(), TFontSelector::kMaxDisplayText);
  auto box = Place<TPaintBox>(form.get(), 0, 280, 100, 20);
  selector->SetPreviewWin(box);
  // The selector draws the preview by putting its own handler on the box.
  EXPECT_TRUE(bool(box->OnPaint));
  delete box;
  // The selector has to forget a box that is destroyed before it, or its next repaint would use
  // freed memory.
  EXPECT_EQ(selector->PreviewWin(), nullptr);
  selector->ResetFont();  // paints no freed box
}

}  // namespace font_selector
}  // namespace
