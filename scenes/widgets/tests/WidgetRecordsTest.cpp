/*
 * Checks that each widget class reads its own part of a scene record correctly and refuses damaged
 * ones. Sample records are shared by the tests: one pairs them with checks of the loaded members,
 * one cuts them short, and one overwrites lengths and counts with bad values. The last test builds
 * a whole scene around one sample to follow a page that is hidden when loaded. The widget classes
 * have to be registered before a record can be turned into an object.
 */
#include <gtest/gtest.h>

#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/widgets/DialogObj.h"
#include "scenes/widgets/DibFontObj.h"
#include "scenes/widgets/HotrackObj.h"
#include "scenes/widgets/LabelObj.h"
#include "scenes/widgets/ListObj.h"
#include "scenes/widgets/ScrollbarObj.h"
#include "scenes/widgets/TableObj.h"
#include "scenes/widgets/TextBoxObj.h"
#include "scenes/widgets/TimerObj.h"
#include "scenes/widgets/WidgetObjects.h"
#include "testsupport/scenes/RecordCases.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene::testing {
namespace {

std::vector<TRecordCase> Cases() {
  // Each check is tied to its sample by the name in front of it, so renaming a sample means
  // changing the name here and in the damage list below as well. The static_casts rely on the same
  // pairing: a check under the wrong name would treat the object as a class it is not.
  return WithChecks(WidgetRecordSamples(),
                    {
                        {"timer",
                         [](TAnimateObj& o) {
                           auto& timer = static_cast<TAniTimerObj&>(o);
                           EXPECT_EQ(timer.Interval, 25);
                           EXPECT_EQ(timer.AutoDie, 0);
                           // Loading also sets the running count to the full interval, so an
                           // activated timer does not start from a leftover value.
                           EXPECT_EQ(timer.Countdown, 25);
                           EXPECT_EQ(timer.Active, 0);  // loaded inactive whatever the record says
                           EXPECT_EQ(timer.UserEventName(), "OnTimer");
                         }},
                        {"scroll bar",
                         [](TAnimateObj& o) {
                           auto& bar = static_cast<TDibScrollbarObj&>(o);
                           EXPECT_EQ(bar.UpIndex, 1);
                           EXPECT_EQ(bar.DownIndex, 2);
                           // Picture indexes are signed: -1 means that the bar has no thumb
                           // picture, and must not come back as 65535.
                           EXPECT_EQ(bar.ThumbIndex, -1);
                           EXPECT_EQ(bar.Max, 30);
                           EXPECT_EQ(bar.LinkName, "Page");
                         }},
                        {"scroll bar without a link",
                         [](TAnimateObj& o) { EXPECT_EQ(static_cast<TDibScrollbarObj&>(o).LinkName, ""); }},
                        {"dialog",
                         [](TAnimateObj& o) {
                           auto& dialog = static_cast<TDialogObj&>(o);
                           // ASSERT rather than EXPECT, because the lines below index Items and
                           // would read past its end if fewer were loaded. It leaves only this
                           // lambda, not the whole test.
                           ASSERT_EQ(dialog.Items.size(), 2u);
                           EXPECT_EQ(dialog.Items[0].Sound, 4);
                           EXPECT_EQ(dialog.Items[0].StartScript, "Say 1");
                           EXPECT_EQ(dialog.Items[1].EndScript, "x := 2");
                           EXPECT_EQ(dialog.Interval, 12);
                           EXPECT_EQ(dialog.Active, 0);
                         }},
                        {"label v4",
                         [](TAnimateObj& o) {
                           auto& label = static_cast<TDibLabelObj&>(o);
                           // A negative number, so the sign has to survive on the way from the
                           // record to the shown text.
                           EXPECT_EQ(label.Shown(), "-12");
                           EXPECT_EQ(label.FontName, "Times New Roman");
                           EXPECT_EQ(label.Size, 20);
                           EXPECT_EQ(label.Italic, 1);
                           EXPECT_EQ(label.Outline, 1);
                           EXPECT_EQ(label.ShadowColor, 0x808080u);
                           EXPECT_EQ(label.Alignment, 2);
                           EXPECT_EQ(label.JitterX, 3);
                           EXPECT_EQ(label.JitterPeriod, 5);
                         }},
                        {"label v3",
                         [](TAnimateObj& o) {
                           auto& label = static_cast<TDibLabelObj&>(o);
                           // The older record version is read into the same class as v4, and the
                           // members must still end up with definite values: alignment 1 and
                           // jitter period 2 here, against 2 and 5 in the v4 sample.
                           EXPECT_EQ(label.Alignment, 1);
                           EXPECT_EQ(label.JitterPeriod, 2);
                           EXPECT_EQ(label.ShadowColor, 0x808080u);
                         }},
                        {"table-bound object",
                         [](TAnimateObj& o) {
                           auto& table = static_cast<TAniODFObj&>(o);
                           EXPECT_EQ(table.ODFPath, "Data");
                           EXPECT_EQ(table.IndexFilename, "none.idx");
                           EXPECT_EQ(table.ReadOnly, 0);
                           EXPECT_EQ(table.Active, 0);  // stored active, but the table is missing
                         }},
                        {"hot-track page",
                         [](TAnimateObj& o) {
                           auto& page = static_cast<TDibHotrackObj&>(o);
                           EXPECT_EQ(page.ScrollBarName, "Bar");
                           // Regions may be looked at only once the page itself has been read, so
                           // a missing page ends the check here.
                           ASSERT_TRUE(page.HasPage());
                           EXPECT_EQ(page.Width, 8);
                           ASSERT_EQ(page.Page.Regions.size(), 1u);
                           EXPECT_EQ(page.Page.Regions[0].ID, "12");
                         }},
                        {"text box",
                         [](TAnimateObj& o) {
                           auto& box = static_cast<TDibTextObj&>(o);
                           EXPECT_EQ(box.FontName, "Arial");
                           EXPECT_EQ(box.Size, 18);
                           EXPECT_EQ(box.Italic, 1);
                           EXPECT_EQ(box.FontColor, 0x0000FFu);
                           // A border size can be negative, so it must be read as a signed value.
                           EXPECT_EQ(box.BorderSize, -2);
                           EXPECT_EQ(box.Filled, 0);
                           EXPECT_EQ(box.Color, 0x123456u);
                           EXPECT_EQ(box.Alignment, 2);
                           EXPECT_EQ(box.OutlineColor, 0xABCDEFu);
                           EXPECT_EQ(box.ShadowColor, 0x808080u);
                           EXPECT_EQ(box.CaseSensitive, 1);
                           EXPECT_EQ(box.IgnoreSigns, 0);
                           EXPECT_EQ(box.English, 1);
                           EXPECT_EQ(box.OneChar, 1);
                           EXPECT_EQ(box.UpperCase, 1);
                           // A loaded box starts without text, whatever its font and answer
                           // settings are.
                           EXPECT_EQ(box.Text, "");
                           EXPECT_EQ(box.UserEventName(), "OnKeyPress");
                         }},
                        {"list",
                         [](TAnimateObj& o) {
                           auto& list = static_cast<TAniListObj&>(o);
                           EXPECT_EQ(list.FontName, "Arial");
                           EXPECT_EQ(list.Size, 16);
                           EXPECT_EQ(list.Bold, 0);
                           EXPECT_EQ(list.Italic, 1);
                           EXPECT_EQ(list.FontColor, 0x112233u);
                           EXPECT_EQ(list.SelectedTextColor, 0x445566u);
                           EXPECT_EQ(list.LineColor, 0x778899u);
                           EXPECT_EQ(list.UseDibFont, 1);
                           EXPECT_EQ(list.TextIndent, 12);
                           EXPECT_EQ(list.ShowNumbers, 0);
                           EXPECT_EQ(list.NumberColor, 0xAABBCCu);
                           EXPECT_EQ(list.ShowLines, 0);
                           EXPECT_EQ(list.BarInNumberColor, 1);
                           EXPECT_EQ(list.AutoHeight, 0);
                           EXPECT_EQ(list.ItemHeight, 18);
                           EXPECT_EQ(list.ScrollBarName, "Bar");
                           // No item is selected after loading; -1 cannot be a valid index.
                           EXPECT_EQ(list.ItemIndex, -1);
                           EXPECT_EQ(list.UserEventName(), "OnDrawItem");
                         }},
                        {"list with empty strings",
                         [](TAnimateObj& o) {
                           auto& list = static_cast<TAniListObj&>(o);
                           // Strings of length zero must be accepted and must not shift the
                           // members that follow them.
                           EXPECT_EQ(list.FontName, "");
                           EXPECT_EQ(list.ScrollBarName, "");
                         }},
                        {"bitmap-font object",
                         [](TAnimateObj& o) {
                           auto& fonts = static_cast<TDibFontObj&>(o);
                           EXPECT_EQ(fonts.Filename, "fonts\\big.dff");
                           EXPECT_EQ(fonts.OutlineColor, 0xFFFFu);
                           // Kerning is signed as well: -2 moves characters closer together.
                           EXPECT_EQ(fonts.Kerning, -2);
                           EXPECT_EQ(fonts.Active, 0);
                         }},
                    });
}

class WidgetRecordsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of this suite, which is enough because the tests only use the
  // registered classes and do not change them.
  static void SetUpTestSuite() { RegisterWidgetObjects(); }
};

TEST_F(WidgetRecordsTest, EachRecordReadsItsFields) { ExpectEachRecordReadsItsFields(Cases()); }

// A record that ends too early has to fail the whole load, and no half-filled object may stay
// behind in the scene.
TEST_F(WidgetRecordsTest, ACutRecordFailsTheLoadAndLeavesNoObject) { ExpectEveryCutRecordFails(Cases()); }

TEST_F(WidgetRecordsTest, ADamagedCountLengthOrSizeIsRefused) {
  // Read as an unsigned 16-bit length this is 65535, far more than the small samples hold.
  const std::vector<BYTE> longText{0xFF, 0xFF};
  // Each entry names a sample, the offset in its data where the bytes are written, those bytes,
  // and the guard that must refuse the result. The two entries at offset 6 of the hot-track page
  // show the difference: as a little-endian 32-bit number the first is 2147483647, which asks for
  // more data than there is and gives Cut, while all bits set is -1 when signed and is refused as
  // a value, giving Record.
  ExpectDamagedFieldsAreRefused(WidgetRecordSamples(),
                                {
                                    {"scroll bar", 8, longText, TSceneGuard::Cut},
                                    {"dialog", 0, longText, TSceneGuard::Record},
                                    {"dialog", 4, longText, TSceneGuard::Cut},
                                    {"label v4", 4, longText, TSceneGuard::Cut},
                                    {"table-bound object", 0, longText, TSceneGuard::Cut},
                                    {"hot-track page", 0, longText, TSceneGuard::Cut},
                                    {"hot-track page", 6, {0xFF, 0xFF, 0xFF, 0x7F}, TSceneGuard::Cut},
                                    {"hot-track page", 6, {0xFF, 0xFF, 0xFF, 0xFF}, TSceneGuard::Record},
                                    {"text box", 0, longText, TSceneGuard::Cut},
                                    {"list", 0, longText, TSceneGuard::Cut},
                                    {"bitmap-font object", 0, longText, TSceneGuard::Cut},
                                });
}

TEST_F(WidgetRecordsTest, AHiddenPageIsReadOnTheFirstStepAfterItIsShown) {
  const TRecordSample c = RecordSample(WidgetRecordSamples(), "hot-track page");
  writer::TSceneDescription description;
  description.Version = SCENE_VERSION4;
  writer::TObjectRecord record;
  record.TypeCode = SOT_HOTRACK;
  // The only departure from a normal record: the data is the sample's own, so a page that is not
  // there after loading is due to the object being hidden.
  record.Common.Visible = 0;
  record.ClassData = c.Data;
  description.Objects.push_back(record);
  const writer::TBytes bytes = writer::WriteScene(description);
  TDibAnimator scene;
  ASSERT_TRUE(ReadSceneImage(scene, bytes.data(), bytes.size()));
  auto& page = static_cast<TDibHotrackObj&>(*scene.GetObject(0));
  // Loading succeeds without the page. Code that uses a hidden object therefore has to ask HasPage
  // before it touches Page.
  EXPECT_FALSE(page.HasPage());
  page.SetVisible(true);
  // The page is expected after this step, so showing the object and stepping the scene object
  // belong together; code that needs the page should not count on SetVisible alone.
  page.Step();
  EXPECT_TRUE(page.HasPage());
}

}  // namespace
}  // namespace vxscene::testing
