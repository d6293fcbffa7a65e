#include <gtest/gtest.h>

#include "scenes/widgets/DialogObj.h"
#include "scenes/widgets/DibFontObj.h"
#include "scenes/widgets/HotrackObj.h"
#include "scenes/widgets/LabelObj.h"
#include "scenes/widgets/ListObj.h"
#include "scenes/widgets/TableObj.h"
#include "scenes/widgets/TextBoxObj.h"
#include "scenes/files/SceneFile.h"
#include "scenes/testing/RecordCases.h"
#include "scenes/testing/SceneTesting.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/widgets/ScrollbarObj.h"
#include "scenes/widgets/TimerObj.h"
#include "scenes/widgets/WidgetObjects.h"

namespace vxscene::testing {
namespace {

// A label record up to ShadowColor; version 4 adds the four words after it.
writer::TByteWriter LabelData() {
  writer::TByteWriter data;
  data.I16(-12).U8(0).U8(1).ScriptText("Times New Roman").I16(20).U8(0).U8(1).U8(0);
  data.U32(0x00FF00).U8(1).U32(0x0000FF).U8(0).U32(0x808080);
  return data;
}

// A hot-track record: the scroll bar's name, then the page block.
writer::TBytes HotrackData() {
  auto picture = SolidPicture8(8, 30, 2);
  const std::vector<BYTE> block = WriteDibTrackPage(picture.get(), {{{1, 2, 3, 4}, "12"}});
  writer::TByteWriter data;
  data.SoundName("Bar").I32(std::int32_t(block.size())).Append(block);
  return data.Bytes();
}

// A list record with no field at its default.
writer::TBytes ListData() {
  writer::TListFields fields;
  fields.FontName = "Arial";
  fields.Size = 16;
  fields.Bold = 0;
  fields.Italic = 1;
  fields.FontColor = 0x112233;
  fields.SelectedTextColor = 0x445566;
  fields.LineColor = 0x778899;
  fields.UseDibFont = 1;
  fields.TextIndent = 12;
  fields.ShowNumbers = 0;
  fields.NumberColor = 0xAABBCC;
  fields.ShowLines = 0;
  fields.BarInNumberColor = 1;
  fields.AutoHeight = 0;
  fields.ItemHeight = 18;
  fields.ScrollBarName = "Bar";
  return writer::ListData(fields);
}

std::vector<TRecordCase> Cases() {
  return {
      {"timer", SOT_TIMER, SCENE_VERSION4, writer::TByteWriter().I16(25).U8(0).U16(0xBEEF).U16(7).Bytes(),
       [](TAnimateObj& o) {
         auto& timer = static_cast<TAniTimerObj&>(o);
         EXPECT_EQ(timer.Interval, 25);
         EXPECT_EQ(timer.AutoDie, 0);
         EXPECT_EQ(timer.Countdown, 25);
         EXPECT_EQ(timer.Active, 0);  // loaded inactive whatever the record says
         EXPECT_EQ(timer.UserEventName, "OnTimer");
       }},
      {"scroll bar", SOT_SCROLLBAR, SCENE_VERSION4,
       writer::TByteWriter().I16(1).I16(2).I16(-1).I16(30).SoundName("Page").Bytes(),
       [](TAnimateObj& o) {
         auto& bar = static_cast<TDibScrollbarObj&>(o);
         EXPECT_EQ(bar.UpIndex, 1);
         EXPECT_EQ(bar.DownIndex, 2);
         EXPECT_EQ(bar.ThumbIndex, -1);
         EXPECT_EQ(bar.Max, 30);
         EXPECT_EQ(bar.LinkName, "Page");
       }},
      {"scroll bar without a link", SOT_SCROLLBAR, SCENE_VERSION4,
       writer::TByteWriter().I16(-1).I16(-1).I16(-1).I16(0).U16(0).Bytes(),
       [](TAnimateObj& o) { EXPECT_EQ(static_cast<TDibScrollbarObj&>(o).LinkName, ""); }},
      {"dialog", SOT_DIALOG, SCENE_VERSION4,
       writer::TByteWriter().U16(2).I16(4).SoundName("Say 1").SoundName("").I16(-1).SoundName("").SoundName("x := 2").I16(12).Bytes(),
       [](TAnimateObj& o) {
         auto& dialog = static_cast<TDialogObj&>(o);
         ASSERT_EQ(dialog.Items.size(), 2u);
         EXPECT_EQ(dialog.Items[0].Sound, 4);
         EXPECT_EQ(dialog.Items[0].StartScript, "Say 1");
         EXPECT_EQ(dialog.Items[1].EndScript, "x := 2");
         EXPECT_EQ(dialog.Interval, 12);
         EXPECT_EQ(dialog.Active, 0);
       }},
      {"label v4", SOT_LABEL, SCENE_VERSION4, LabelData().I16(2).I16(3).I16(0).I16(5).Bytes(),
       [](TAnimateObj& o) {
         auto& label = static_cast<TDibLabelObj&>(o);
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
      {"label v3", SOT_LABEL, SCENE_VERSION3, LabelData().Bytes(),
       [](TAnimateObj& o) {
         auto& label = static_cast<TDibLabelObj&>(o);
         EXPECT_EQ(label.Alignment, 1);
         EXPECT_EQ(label.JitterPeriod, 2);
         EXPECT_EQ(label.ShadowColor, 0x808080u);
       }},
      {"table-bound object", 38, SCENE_VERSION4,
       writer::TByteWriter().ScriptText("Data").ScriptText("none.odf").ScriptText("").ScriptText("none.idx").U8(0).Bytes(),
       [](TAnimateObj& o) {
         auto& table = static_cast<TAniODFObj&>(o);
         EXPECT_EQ(table.ODFPath, "Data");
         EXPECT_EQ(table.IndexFilename, "none.idx");
         EXPECT_EQ(table.ReadOnly, 0);
         EXPECT_EQ(table.Active, 0);  // stored active, but the table is missing
       }},
      {"hot-track page", SOT_HOTRACK, SCENE_VERSION4, HotrackData(),
       [](TAnimateObj& o) {
         auto& page = static_cast<TDibHotrackObj&>(o);
         EXPECT_EQ(page.ScrollBarName, "Bar");
         ASSERT_TRUE(page.HasPage());
         EXPECT_EQ(page.Width, 8);
         ASSERT_EQ(page.Page.Regions.size(), 1u);
         EXPECT_EQ(page.Page.Regions[0].ID, "12");
       }},
      {"text box", SOT_TEXT, SCENE_VERSION4,
       writer::TByteWriter().SoundName("Arial").I16(18).U8(0).U8(1).U32(0x0000FF).U8(0).I16(-2).U32(0x00FF00)
           .U8(0).U32(0x123456).I16(2).U8(1).U32(0xABCDEF).U8(1).U32(0x808080).U8(1).U8(0).U8(1).U8(1).U8(1).Bytes(),
       [](TAnimateObj& o) {
         auto& box = static_cast<TDibTextObj&>(o);
         EXPECT_EQ(box.FontName, "Arial");
         EXPECT_EQ(box.Size, 18);
         EXPECT_EQ(box.Italic, 1);
         EXPECT_EQ(box.FontColor, 0x0000FFu);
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
         EXPECT_EQ(box.Text, "");
         EXPECT_EQ(box.UserEventName, "OnKeyPress");
       }},
      {"list", SOT_LIST, SCENE_VERSION4, ListData(),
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
         EXPECT_EQ(list.ItemIndex, -1);
         EXPECT_EQ(list.UserEventName, "OnDrawItem");
       }},
      {"list with empty strings", SOT_LIST, SCENE_VERSION4,
       writer::TByteWriter().U16(0).I16(14).U8(1).U8(0).U32(0).U32(0).U32(0).U8(0).I16(30).U8(1).U32(0).U8(1)
           .U8(0).U8(1).I16(20).ScriptText("").Bytes(),
       [](TAnimateObj& o) {
         auto& list = static_cast<TAniListObj&>(o);
         EXPECT_EQ(list.FontName, "");
         EXPECT_EQ(list.ScrollBarName, "");
       }},
      {"bitmap-font object", SOT_DIBFONT, SCENE_VERSION4,
       writer::TByteWriter().ScriptText("fonts\\big.dff").U32(0xFF).U8(1).U32(0xFFFF).U8(1).U32(7).I16(-2).Bytes(),
       [](TAnimateObj& o) {
         auto& fonts = static_cast<TDibFontObj&>(o);
         EXPECT_EQ(fonts.Filename, "fonts\\big.dff");
         EXPECT_EQ(fonts.OutlineColor, 0xFFFFu);
         EXPECT_EQ(fonts.Kerning, -2);
         EXPECT_EQ(fonts.Active, 0);
       }},
  };
}

class WidgetRecordsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterWidgetObjects(); }
};

TEST_F(WidgetRecordsTest, EachRecordReadsItsFields) {
  ExpectEachRecordReadsItsFields(Cases());
}

TEST_F(WidgetRecordsTest, ACutRecordFailsTheLoadAndLeavesNoObject) {
  ExpectEveryCutRecordFails(Cases());
}

TEST_F(WidgetRecordsTest, GarbageInTheClassDataNeverCrashes) {
  ExpectDamagedRecordsNeverCrash(Cases(), {0x00, 0x7F, 0xFF});
}

TEST_F(WidgetRecordsTest, AHiddenPageIsReadOnTheFirstStepAfterItIsShown) {
  TRecordCase c{"hidden page", SOT_HOTRACK, SCENE_VERSION4, HotrackData(), {}};
  writer::TSceneDescription description;
  description.Version = SCENE_VERSION4;
  writer::TObjectRecord record;
  record.TypeCode = SOT_HOTRACK;
  record.Common.Visible = 0;
  record.ClassData = c.Data;
  description.Objects.push_back(record);
  const writer::TBytes bytes = writer::WriteScene(description);
  TDibAnimator scene;
  ASSERT_TRUE(ReadSceneImage(scene, bytes.data(), bytes.size()));
  auto& page = static_cast<TDibHotrackObj&>(*scene.GetObject(0));
  EXPECT_FALSE(page.HasPage());
  page.SetVisible(true);
  page.Step();
  EXPECT_TRUE(page.HasPage());
}

}  // namespace
}  // namespace vxscene::testing
